/*
 * Puts the x-ray catalogue and the order paper of one chart window on screen and carries clicks,
 * group tabs and reloads between them and the chart's x-ray functions. Both grids live in the
 * window's ChartScreen and the panel holds views on them, so a load or a command changes the model
 * first and the panel then follows with applyLayout, applyBoxes and, after a full load, fillTabs.
 * The free functions look the panel up in the window and skip the view's part when there is none.
 * Grid rows and columns count from 1 and Qt's indexes from 0, hence the shifts by one where the
 * two meet.
 */
#include "chartwin/ui/laborders/xraypaperpanel.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "chart/grids/xraypaperline.h"
#include "chart/laborders/xrayprint.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"
#include "chartwin/menus/chartmenus.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/orders/orderentrywindow.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orv::chart::XrayCommand;

namespace orv::chartwin {

using namespace ChartWidgets;

namespace {

const QString kXraySettingDesk = QStringLiteral("frm_W_Setting_Lab");
// Columns the grids hold, the designed ones first.
constexpr int kCatalogueColumns = 25;
constexpr int kPaperColumns = 20;
// What the panel shows whole: the catalogue's columns up to "New" (the
// user ticks there), the paper's up to the item's name.
constexpr int kLastTickColumn = 12;
constexpr int kPaperNameColumn = 5;
const QString kXrayListTab = QStringLiteral("촬영결과 리스트");

// Null when the screen has no window or the window has no panel, so callers must test the result.
XrayPaperPanel *panelOf(ChartScreen &s)
{
    ChartWindow *w = windowOf(s);
    return w ? w->findChild<XrayPaperPanel *>() : nullptr;
}

} // namespace

void XrayList_Load(ChartWindow &w)
{
    orv::chart::loadXrayHistory(w.screen());
    if (auto *p = w.findChild<XrayPaperPanel *>())
        p->catalogue()->applyLayout();
}

void xrayCatalogueClear(ChartWindow &w)
{
    orv::chart::clearXrayCatalogue(w.screen());
    if (auto *p = w.findChild<XrayPaperPanel *>())
        p->applyBoxes();
}

void xraySetup(ChartWindow &w)
{
    // The administration chart's menu entry checks its own right.
    if (w.variant == ChartVariant::Doctor && Pass().Pass_Xray_I == 0) {
        Msg::show(ChartMenus::refusal(w.variant));
        return;
    }
    // Program_I is set before the desk opens, so that the desk finds Desk_Xray_I there from its
    // start. The reload follows because the catalogue may have been changed at the desk.
    Public_Dim().Program_I = Class_W_ChartModule::Desk_Xray_I;
    DeskRegistry::open(kXraySettingDesk, true);
    xrayCatalogueLoad(w.screen());
}

// The callbacks hold the window by reference, so the host must not be used after the window is
// gone. Print is set for the doctor's chart alone.
orv::chart::XrayHost xrayHost(ChartWindow &w)
{
    orv::chart::XrayHost host;
    host.enter = [&w](int row, const QString &code, double dos, double day, const QString &yb, short ps,
                      const QString &name, short notAdd) {
        Slip_Code_Enter(w, row, code, orderArgsOf(dos, day, yb, ps, name, notAdd));
    };
    if (w.variant == ChartVariant::Doctor)
        host.print = [&w](ChartScreen &s) {
            // Without the printer box the print goes out with index 0.
            orv::chart::XrayPaper_Print(s, w.Combo_W_Printer[0] ? w.Combo_W_Printer[0]->currentIndex() : 0);
        };
    host.show = [](const Verdict &v) { Msg::show(v); };
    // The same refresh as in xrayCatalogueLoad, but without fillTabs: the tabs and the chosen one
    // stay as they are.
    host.reloaded = [&w] {
        if (auto *p = w.findChild<XrayPaperPanel *>()) {
            p->catalogue()->applyLayout();
            p->applyBoxes();
        }
    };
    return host;
}

// The order matters: the rows must be in the model before the view is laid out, before applyBoxes
// asks which of them are hidden, and before fillTabs takes its captions from them. A screen
// without a panel still gets its catalogue.
void xrayCatalogueLoad(ChartScreen &s)
{
    orv::chart::loadXrayCatalogue(s);
    if (XrayPaperPanel *p = panelOf(s)) {
        p->catalogue()->applyLayout();
        p->applyBoxes();
        p->fillTabs();
    }
}

XrayPaperPanel::XrayPaperPanel(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("XrayPaperPanel"));
    ChartScreen &s = window.screen();
    // Thirteen columns are designed here and "New" is the twelfth, which is what kLastTickColumn
    // counts on. The hidden range below starts at 14, so adding a column means moving all three
    // together.
    designColumns(s.Sp_W_Xray, {{"+-", 2}, {"Group", 1}, {"Number", 2}, {"Code", 6}, {"Xray Order", 18},
                                {"Non", 2}, {"Lt", 2}, {"Rt", 2}, {"Both", 2}, {"Front", 2}, {"Back", 2}, {"New", 2},
                                {"용법코드", 4}});
    // Sixteen columns, with the item's name in the fifth (kPaperNameColumn); the hidden range
    // below starts at 17.
    designColumns(s.Sp_W_XrayOrderPaper, {{"촬영", 2}, {"Group", 1}, {"Number", 2}, {"Code", 6}, {"Xray Order Paper", 18},
                                          {"매수", 2}, {"촬영방법 명칭", 12}, {"부위", 2}, {"필름명칭", 12}, {"매수", 2},
                                          {"추가명칭", 12}, {"매수", 2}, {"용법코드", 4}, {"필름코드", 6}, {"추가코드", 6},
                                          {"결과", 8}});
    // Past the designed columns the grids keep what the commands read: the
    // usage-set names and plain item names of the catalogue, the stored
    // row's values of the paper.
    hideFrom(s.Sp_W_Xray, 14, kCatalogueColumns);
    hideFrom(s.Sp_W_XrayOrderPaper, 17, kPaperColumns);
    // Besides making the view, this enters it in the window's grids under its name, where other
    // code can look it up.
    auto view = [&](const QString &name, SpreadModel &model) {
        auto *v = named(new SpreadView(&model, this), name);
        window.grids.insert(name, v);
        return v;
    };
    m_catalogue = view(QStringLiteral("Sp_W_Xray"), s.Sp_W_Xray);
    m_paper = view(QStringLiteral("Sp_W_XrayOrderPaper"), s.Sp_W_XrayOrderPaper);
    orv::chart::setXrayPaperFields(s.Sp_W_XrayOrderPaper);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    l->addWidget(m_catalogue, 3);
    l->addWidget(m_paper, 2);
    askRoomOfTheWindow(this);
    fitContent();

    connect(m_catalogue, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { catalogueClicked(i.row() + 1, i.column() + 1); });
    // Column 1 holds the "+-" boxes, so a change that starts there may fold or unfold rows.
    // Changes starting further right, such as ticks, skip the work.
    connect(&s.Sp_W_Xray, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &) {
        if (from.column() == 0)
            applyBoxes();
    });
    orv::app::watchEvents(m_catalogue->viewport(), this);

    const ChartVariant v = window.variant;
    for (int element = 8; element <= 35; ++element) {
        // A button is recaptioned only if this chart variant has an x-ray command for the element
        // and the window really has that button; the other ribbon elements keep their text. The
        // width limit is lifted so that the new caption is not cut off.
        const std::optional<XrayCommand> command = orv::chart::xrayElement(v, element);
        QPushButton *b = command ? window.Ribbon_W_Command.value(element) : nullptr;
        if (!b)
            continue;
        b->setText(orv::chart::xrayCaption(v, *command, element == 35));
        b->setToolTip(orv::chart::xrayToolTip(v, *command, element == 35));
        b->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void XrayPaperPanel::fitContent()
{
    m_catalogue->fitColumns(kLastTickColumn);
    m_catalogue->fitRows(kCatalogueRowsShown);
    m_paper->fitColumns(kPaperNameColumn);
    m_paper->fitRows(kPaperRowsShown);
}

void XrayPaperPanel::showEvent(QShowEvent *event)
{
    fitContent();
    QWidget::showEvent(event);
}

// Clicks on other columns, and on column 1 of a row without a box, return early and leave the
// active cell where it was. After a handled click the active cell goes to the name column, and the
// rows are hidden or shown by the new box state.
void XrayPaperPanel::catalogueClicked(int row, int col)
{
    SpreadModel &cat = m_window.screen().Sp_W_Xray;
    if (row < 1 || row > cat.MaxRows())
        return;
    if (col == 5)
        orv::chart::xrayNameClick(cat, row);
    else if (col == 1 && orv::chart::xrayBoxRow(cat, row))
        orv::chart::xrayBoxPressed(cat, row);
    else
        return;
    cat.setActiveCell(5, row);
    applyBoxes();
}

void XrayPaperPanel::applyBoxes()
{
    // The list is indexed by grid row from 1, so entry 0 is unused and entry 7 governs view row 6.
    // Rows with false are set too, which brings back those hidden earlier.
    const QList<bool> hidden = orv::chart::xrayHiddenRows(m_window.screen().Sp_W_Xray, m_window.variant);
    for (int r = 1; r < hidden.size(); ++r)
        m_catalogue->setRowHidden(r - 1, hidden.at(r));
}

// Called at each fillTabs rather than in the constructor, since the tab set may not exist yet. The
// flag is raised only once the signal is connected, so an early call can be repeated and later
// ones do not make tabChosen run twice per change.
void XrayPaperPanel::connectTabs()
{
    QTabWidget *tabs = m_window.Tab_W_XrayHead;
    if (m_tabsConnected || !tabs)
        return;
    m_tabsConnected = true;
    connect(tabs, &QTabWidget::currentChanged, this, &XrayPaperPanel::tabChosen);
}

void XrayPaperPanel::fillTabs()
{
    QTabWidget *tabs = m_window.Tab_W_XrayHead;
    if (!tabs)
        return;
    connectTabs();
    // Removing and adding pages can change the current tab; unblocked, that would run tabChosen
    // and move the catalogue while the tabs are half built.
    const QSignalBlocker quiet(tabs);
    // Deleting a page also takes its tab out of the set, so the count falls each time: with four
    // tabs, 3, 2 and 1 go and tab 0 stays.
    while (tabs->count() > 1)
        delete tabs->widget(tabs->count() - 1);
    if (tabs->count() == 0)
        tabs->addTab(new QWidget(tabs), kXrayListTab);
    // tabChosen works out the same flag to find a caption's row, so the two conditions must stay
    // alike.
    const bool byGroup = m_window.variant == ChartVariant::Doctor && Setup_Rec().User.Cho_XrayHeadUse_B;
    for (const QString &caption :
         ChartModule().LabHead_Tab_In(m_window.screen().Sp_W_Xray, Class_W_ChartModule::Desk_Xray_I, byGroup))
        tabs->addTab(new QWidget(tabs), caption);
}

void XrayPaperPanel::tabChosen(int tab)
{
    ChartScreen &s = m_window.screen();
    SpreadModel &cat = s.Sp_W_Xray;
    if (cat.MaxRows() == 0 || !m_window.Tab_W_XrayHead)
        return;
    // Tab 0 aims at the kept row count of the catalogue, the last row before the patient's earlier
    // orders.
    int target = s.XraySetupMaxRow_I;
    const bool doctor = m_window.variant == ChartVariant::Doctor;
    if (tab > 0) {
        const bool byGroup = doctor && Setup_Rec().User.Cho_XrayHeadUse_B;
        target = orv::chart::xrayTabRow(cat, s.XraySetupMaxRow_I, m_window.Tab_W_XrayHead->tabText(tab), byGroup);
        // The caption matches no row, so the grid stays where it is.
        if (target == 0)
            return;
    }
    // The doctor's chart hides the grid while it moves.
    const bool hide = doctor && tab > 0;
    if (hide)
        m_catalogue->hide();
    // The grid first goes to its end and then back to the target, which lands at the top of the
    // view. With a target of 40 the index is row 39, column 4, the name column. If the target is
    // below 1, the end stays in view.
    cat.setActiveCell(5, cat.MaxRows());
    m_catalogue->scrollToBottom();
    if (target >= 1) {
        cat.setActiveCell(5, target);
        m_catalogue->scrollTo(cat.index(target - 1, 4), QAbstractItemView::PositionAtTop);
    }
    if (hide)
        m_catalogue->show();
}

bool XrayPaperPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_catalogue->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // Off the rows indexAt gives row -1, so the highlight is asked for row 0. Returning true
        // keeps the view from showing a tooltip of its own.
        orv::chart::xrayHighlight(m_window.screen().Sp_W_Xray, m_catalogue->indexAt(help->pos()).row() + 1,
                                  m_highlighted);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv::chartwin
