/*
 * Connects the order grid's keys and code entry to the chart window around it. The chart library
 * decides what a key or code does to the screen; this code supplies the services it calls back
 * (search window, standing prescription, previous visits, phrases) and then applies the result to
 * the widgets. SlipKeyFilter receives the grid's key presses, leaves an open editor alone, and
 * sends Enter on to the window's grid controls, except in the head cell at row 1, column 1.
 * Notices of an entry are shown here, after the library call has returned.
 */
#include "chartwin/ui/orders/orderentrywindow.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "chart/grids/slipgrid.h"
#include "chart/orders/visitkind.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/picklists/selectitems.h"
#include "chartwin/picklists/standingrx.h"
#include "chartwin/ui/chartgridcontrols.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/notes/chartnotes.h"
#include "chartwin/ui/picklists/preparedentry.h"
#include "chartwin/ui/previous/previouschartsentry.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QPlainTextEdit>

using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orv::chart::SlipKey;
using orv::chart::SlipKeyEffect;

namespace orv::chartwin {

namespace {

// Gives null when the window has registered no order grid, so callers test the result before using
// it.
orv::app::SpreadView *slipView(ChartWindow &w) { return w.grids.value(QStringLiteral("Sp_W_Slip")); }

// The window's steps after a key of the order grid.
void afterSlipKey(ChartWindow &w, const SlipKeyEffect &e)
{
    orv::app::SpreadView *slip = slipView(w);
    // The note is selected as a whole, so that typing replaces it. The order grid does not take
    // the focus back in this case.
    if (e.historyNote && w.Text_W_History) {
        w.Text_W_History->setPlainText(w.screen().Text_W_History);
        w.Text_W_History->selectAll();
    }
    // The focus goes to the diagnosis grid and, unless a history note is being shown, straight
    // back to the order grid below.
    if (e.focusBounce && slip)
        if (orv::app::SpreadView *dis = w.grids.value(QStringLiteral("Sp_W_Dis")))
            dis->setFocus();
    if (slip && !e.historyNote)
        slip->setFocus();
    // The diagnosis grid's cursor goes to the first column of its line.
    if (orv::app::SpreadModel &dis = w.screen().Sp_W_Dis; dis.activeRow() >= 1)
        dis.setActiveCell(1, dis.activeRow());
    w.showScreen();
}

SlipKey keyOf(const QKeyEvent &k)
{
    switch (k.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The modifiers are compared as a whole, not tested for a single bit: Ctrl+Shift+Enter
        // therefore counts as plain Enter.
        return k.modifiers() == Qt::ControlModifier ? SlipKey::CtrlEnter : SlipKey::Enter;
    case Qt::Key_Up:
        return SlipKey::Up;
    case Qt::Key_Down:
        return SlipKey::Down;
    case Qt::Key_Left:
        return SlipKey::Left;
    case Qt::Key_Right:
        return SlipKey::Right;
    default:
        return SlipKey::Other;
    }
}

} // namespace

orv::chart::SlipKeyServices slipKeyServices()
{
    orv::chart::SlipKeyServices k;
    k.entry = orv::chart::programOrderServices();
    k.entry.nightPanel = [](ChartScreen &s) {
        if (ChartWindow *w = windowOf(s))
            w->showNightPanel();
    };
    k.searchMedi = [] {
        // The search window answers through Code_T, which is read as soon as open returns.
        // Clearing it first keeps a code left from an earlier use from being taken for the answer.
        Public_Dim().Code_T.clear();
        orv::app::DeskRegistry::open(QStringLiteral("frm_W_Search_Medi"), true);
        return Public_Dim().Code_T;
    };
    k.standingPrescription = [](ChartScreen &s, const QString &code) {
        orv::app::AdoConnection &db = orv::app::programDb();
        switch (Picks::RtList_Code_Apply(s, code, chartEntry(s), Setup_Rec(), db)) {
        case Picks::RtCodeApply::ReadFailed:
            // The code cell is cleared all the same; the prescription's lines could not be read.
            orv::app::Msg::show(orv::app::Verdict::dbError(db.Errors));
            return orv::chart::StandingPick::Applied;
        case Picks::RtCodeApply::Copied:
            return orv::chart::StandingPick::Applied;
        case Picks::RtCodeApply::NotFound:
            return orv::chart::StandingPick::NotFound;
        case Picks::RtCodeApply::NoTree:
            // Leaves the switch for the NoTree answer below; the other cases return from inside
            // it.
            break;
        }
        return orv::chart::StandingPick::NoTree;
    };
    k.previousVisit = [](ChartScreen &s, int row) {
        s.Sp_W_SlipOld.setActiveCell(1, row);
        Previous::OldSlip_To_Chart(s);
    };
    // The phrase abbreviations are the doctor's chart's.
    k.expandPhrases = [](ChartScreen &s, const QString &text) {
        return s.variant == ChartVariant::Doctor
                   ? Picks::SelectItem_Abbrev_Expand_T(s.Sp_W_SelectList.at(1), text, Setup_Rec().User.Cho_KwaSelect_T)
                   : text;
    };
    k.saveHistory = saveHistoryNote;
    return k;
}

void showOrderNotices(const QList<orv::app::Verdict> &notices)
{
    for (const orv::app::Verdict &v : notices)
        orv::app::Msg::show(v);
}

orv::chart::OrderResult enterOrderCode(ChartScreen &screen, int row, const QString &code,
                                       const orv::chart::OrderArgs &args)
{
    // Only the entry part of the services is needed here, since no key is involved.
    const orv::chart::OrderResult r =
        orv::chart::Slip_Code_Enter(screen, row, code, args, slipKeyServices().entry);
    showOrderNotices(r.notices);
    return r;
}

orv::chart::OrderResult Slip_Code_Enter(ChartWindow &window, int row, const QString &code,
                                        const orv::chart::OrderArgs &args)
{
    ChartScreen &s = window.screen();
    const orv::chart::OrderResult r = enterOrderCode(s, row, code, args);
    // Only the doctor's chart colours its rows, and it does so after the entry, when the lines
    // have their new content.
    if (s.variant == ChartVariant::Doctor)
        orv::chart::SlipSpread_Color_Set(s.Sp_W_Slip);
    return r;
}

orv::chart::OrderArgs orderArgsOf(double dos, double day, const QString &yb, short ps, const QString &name,
                                  short notAddMediDis)
{
    // Dose and days narrow from double to float here, so a value such as 0.1 goes on with float
    // precision only.
    orv::chart::OrderArgs args;
    args.dos = float(dos);
    args.day = float(day);
    args.yb = yb;
    args.ps = ps;
    args.name = name;
    args.notAddMediDis = notAddMediDis;
    return args;
}

void Sp_W_Slip_Enter(ChartWindow &w)
{
    ChartScreen &s = w.screen();
    const SlipKeyEffect e = orv::chart::Sp_W_Slip_KeyDown(s, SlipKey::Enter, slipKeyServices());
    // Shown before afterSlipKey, so that the focus it sets is not followed by a message.
    showOrderNotices(e.notices);
    afterSlipKey(w, e);
}

// The order grid is looked up once, here, so it must already be in the window's grids when the
// filter is made; otherwise the filter watches nothing. The window is the parent and deletes the
// filter.
SlipKeyFilter::SlipKeyFilter(ChartWindow &window) : QObject(&window), m_window(window), m_slip(slipView(window))
{
    setObjectName(QStringLiteral("SlipKeyFilter"));
    orv::app::markControls(this);
    if (!m_slip)
        return;
    orv::app::watchEvents(m_slip, this);
    // A dose or days that Enter would refuse stays in the cell's editor: the
    // cell keeps its line's number, and Esc cancels what was typed.
    m_slip->setCellCheck([view = m_slip](int row, int col, const QString &text) {
        return orv::chart::slipTypedNumberCheck(*view->grid(), row, col, text);
    });
}

void SlipKeyFilter::enter()
{
    const orv::app::SpreadModel &slip = m_window.screen().Sp_W_Slip;
    // The head cell goes to the key handler with empty services, so nothing in that call can rely
    // on a search window or look-up. Every other cell goes to the ChartGridControls child, found
    // by its object name; if there is none, Enter does nothing.
    if (slip.activeRow() == 1 && slip.activeCol() == 1) {
        orv::chart::Sp_W_Slip_KeyDown(m_window.screen(), SlipKey::Enter, {});
        return;
    }
    if (ChartGridControls *controls = m_window.findChild<ChartGridControls *>(QStringLiteral("ChartGridControls")))
        controls->slipEnter(slip.activeRow(), slip.activeCol());
}

bool SlipKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_slip || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // A key that an open editor passed on stays the editor's; Enter comes
    // here once the edit has ended.
    if (m_slip->editing())
        return false;
    const SlipKey key = keyOf(*static_cast<QKeyEvent *>(event));
    ChartScreen &s = m_window.screen();
    const bool head = s.Sp_W_Slip.activeRow() == 1 && s.Sp_W_Slip.activeCol() == 1;
    // In the head cell the key handler sees every key and decides through swallowed whether the
    // grid still gets it. Down in row 1, column 1 is decided there, while Down in row 2 returns
    // false further on and moves the cursor as the grid normally does. Ctrl+Enter in the head cell
    // therefore never reaches the line insertion below.
    if (head)
        return orv::chart::Sp_W_Slip_KeyDown(s, key, {}).swallowed;
    if (key == SlipKey::CtrlEnter) {
        orv::chart::slipInsertLine(s.Sp_W_Slip, s.Sp_W_Slip.activeRow());
        // True ends the event here, so the grid does not also act on the same key press.
        return true;
    }
    if (key != SlipKey::Enter)
        return false;
    enter();
    return true;
}

// The pointer can be dropped because the filter is a child of the window.
void installSlipKeys(ChartWindow &window) { new SlipKeyFilter(window); }

} // namespace orv::chartwin
