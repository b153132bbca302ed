/*
 * Registers the pick lists and standing prescriptions with the hook tables of both chart variants
 * and with the pre-examination window's pick panel. installPreparedItems has to run before a page
 * or command can be found there by name; from then on the windows reach the functions here only
 * through those tables. The commands change the ChartScreen first and then refresh the widgets of
 * its window, if it has one. Order entry goes the other way through the same hooks, by running the
 * registered "Sp_W_Slip_Enter" on a prepared row.
 */
#include "chartwin/ui/picklists/preparedhooks.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/grids/disgrid.h"
#include "chart/grids/slipgrid.h"
#include "chart/grids/slipprice.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/picklists/selectitems.h"
#include "chartwin/shell/charthooks.h"
#include "chartwin/shell/yejinpickpanel.h"
#include "chartwin/ui/chartgridcontrols.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/notes/frm_w_yejin.h"
#include "chartwin/ui/picklists/frm_w_rtinsert.h"
#include "chartwin/ui/picklists/picklistpage.h"
#include "chartwin/ui/picklists/standingrxpanel.h"

#include <QHash>
#include <QTreeWidget>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin {

namespace {

// Code_T is the only result passed back, and it is read straight after open returns, so the form
// must have put its choice into Public_Dim by then.
QString diseasePicker()
{
    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().Program_I = 99;
    DeskRegistry::open(QStringLiteral("frm_W_Data_Dis"), true);
    return Public_Dim().Code_T.trimmed();
}

// Uses the window's own grid controls when the screen has them, so that the line is entered just
// as if Enter had been pressed in the grid; otherwise the rule runs with the program's settings
// and services.
void preparedDisEnter(ChartScreen &s, int row)
{
    s.Sp_W_Dis.setActiveCell(1, row);
    if (ChartGridControls *c = ChartGridControls::controlsOf(s)) {
        c->Sp_W_Dis_KeyEnter();
        return;
    }
    orv::chart::Sp_W_Dis_Enter(s.Sp_W_Dis, s.variant, row, s.chartYmd(), orv::chart::programDisSettings(),
                               orv::chart::programDisServices(diseasePicker));
}

// Enters the code as if typed: it is put into column 1, the row is made active, and the registered
// Enter command runs on it. The handed values follow afterwards, so that they win over whatever
// the command filled in.
void preparedSlipEnter(ChartScreen &s, int row, const QString &code, double dos, double day, const QString &yb,
                       short ps, const QString &name, bool)
{
    SpreadModel &slip = s.Sp_W_Slip;
    slip.setText(row, 1, code);
    slip.setActiveCell(1, row);
    chartHooks(s.variant).run(QStringLiteral("Sp_W_Slip_Enter"), s);
    // A code cell that is blank after the command means that no order was entered, so no dose or
    // days are written to an empty line.
    if (slip.text(row, 1).trimmed().isEmpty())
        return;
    // A blank text or a zero leaves the cell as the Enter command set it. With dose 0.5, days 0
    // and a blank usage, only column 3 is overwritten, and columns 4 and 5 keep their values.
    if (!name.trimmed().isEmpty())
        slip.setText(row, 2, name.trimmed());
    if (dos != 0)
        slip.setValue(row, 3, dos);
    if (day != 0)
        slip.setValue(row, 4, day);
    if (!yb.trimmed().isEmpty())
        slip.setText(row, 5, yb.trimmed());
    if (ps != 0)
        slip.setText(row, 6, QString::number(ps));
}

// Null when the screen has no window or the window holds no pick-list page; callers then skip the
// refresh.
PickListPage *pickPageOf(ChartScreen &s)
{
    ChartWindow *w = windowOf(s);
    return w ? w->findChild<PickListPage *>() : nullptr;
}

void selectItemTreeLoad(ChartScreen &s)
{
    Picks::SelectItem_Tree_Load(s, -1, Setup_Rec().User.Cho_KwaSelect_T);
    // The load has changed only the screen, so a page that already exists must be told to show the
    // new trees.
    if (PickListPage *p = pickPageOf(s))
        p->refresh();
}

void rtHeadTreeLoad(ChartScreen &s)
{
    Picks::RtHead_Tree_Load(s);
    if (ChartWindow *w = windowOf(s))
        for (StandingRxPanel *p : w->findChildren<StandingRxPanel *>())
            p->refresh();
}

void rtInsertMenu(ChartScreen &s)
{
    if (Pass().Pass_Select_I != 2) {
        Msg::show(Picks::modeRight(s.variant, Pass()));
        return;
    }
    frm_W_RtInsert dialog(windowOf(s));
    // The dialog works on its own set of lines, filled from the order grid before it opens; it
    // lives on the stack and is gone when this function returns.
    Picks::RtInsert_FromChart(s, dialog.lines);
    dialog.exec();
}

// ---- The pre-examination window's pick list 1

void yejinLoad(frm_W_Yejin &y)
{
    const QString kwa = Setup_Rec().User.Cho_KwaSelect_T;
    Picks::loadGroupGrid(y.selectHead, 1, kwa);
    Picks::loadEntryGrid(y.selectList, 1, kwa, ChartVariant::Doctor);
    // Needs the entry grid just loaded above, as the nodes are taken from its rows.
    fillNodeTree(y.Tree_W_Select_1, Picks::pickTreeNodes(y.selectList));
    for (int g = 0; g < 2; ++g)
        y.editMode[g] = false;
    y.Sp_W_SelectHead_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    y.Sp_W_SelectList_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void yejinHeader(frm_W_Yejin &y, int grid)
{
    // Checked for both directions: without the right a click can neither enter nor leave edit
    // mode.
    if (const Verdict v = Picks::modeRight(ChartVariant::Doctor, Pass()); !v.ok) {
        Msg::show(v);
        return;
    }
    if (y.editMode[grid]) {
        // Read before the load refills the group grid. Only a click on grid 0 writes it back, with
        // the suffix for select mode.
        const QString title = y.selectHead.text(0, 3);
        yejinLoad(y);
        if (grid == 0)
            y.selectHead.setText(0, 3, Picks::headerWithSuffix(title, false));
        return;
    }
    y.editMode[grid] = true;
    if (grid == 0)
        Picks::enterGroupEdit(y.selectHead, ChartVariant::Doctor);
    else
        Picks::enterListEdit(y.selectList);
    (grid == 0 ? y.Sp_W_SelectHead_1 : y.Sp_W_SelectList_1)->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

void yejinCellChanged(frm_W_Yejin &y, int grid, int col, int row)
{
    static bool saving = false;
    Class_AdoEngine &e = AdoEngine();
    // Opens the database on first need and gives up if that fails. While a save is running the
    // test ends at the flag, so no connection is tried for a nested change.
    if (saving || (!e.Opened_Db_B && !e.Open_Db_B()))
        return;
    saving = true;
    const Verdict v = grid == 0 ? Picks::Head_Cell_Save(e.Db, 1, y.selectHead, col, row)
                                : Picks::List_Cell_Save(e.Db, 1, y.selectList, col, row, ChartVariant::Doctor,
                                                        Picks::programEntryLookups());
    saving = false;
    Msg::show(v);
}

} // namespace

// Holds plain functions and lambdas without captures, so the set may be kept or copied without
// regard to the life of a screen.
Picks::ChartEntry chartEntry(ChartScreen &)
{
    Picks::ChartEntry e;
    e.disEnter = preparedDisEnter;
    e.slipCodeEnter = preparedSlipEnter;
    e.totals = [](ChartScreen &s) {
        // The callback passes the priced screen on to the "Chart_Screen_To_Record" command of that
        // screen's own variant.
        orv::chart::SlipPrice_Show(s, [](ChartScreen &x) { chartHooks(x.variant).run(QStringLiteral("Chart_Screen_To_Record"), x); });
    };
    return e;
}

// Replaces a "*" shortcut in the active order row with the prescription of that code: "*12" looks
// up "12". NoTree is also the answer when there is nothing to do, that is for a row below 2 or a
// text without the star.
Picks::RtCodeApply RtList_To_Chart_Command(ChartScreen &s)
{
    SpreadModel &slip = s.Sp_W_Slip;
    const int row = slip.activeRow();
    const QString text = slip.text(row, 1).trimmed();
    if (row < 2 || !text.startsWith(QLatin1Char('*')))
        return Picks::RtCodeApply::NoTree;
    // The row is emptied so that the prescription's lines do not follow the shortcut itself; the
    // code survives in the copy taken above.
    orv::chart::SlipSpread_Row_Clear(slip, row);
    const Picks::RtCodeApply r = Picks::RtList_Code_Apply(s, text.mid(1), chartEntry(s));
    // An unknown code leaves its row cleared and moves the active cell to the start of the next
    // one.
    if (r == Picks::RtCodeApply::NotFound)
        slip.setActiveCell(1, row + 1);
    // Shown for every result from here on, since the shortcut row has been cleared even if nothing
    // was copied.
    if (ChartWindow *w = windowOf(s))
        w->showScreen();
    return r;
}

void fillNodeTree(QTreeWidget *tree, const QList<ChartScreen::TreeNode> &nodes)
{
    if (!tree)
        return;
    // Deletes all old items, so pointers to them taken before a refill are no longer valid.
    tree->clear();
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const ChartScreen::TreeNode &n : nodes) {
        QTreeWidgetItem *parent = n.parent.isEmpty() ? nullptr : byKey.value(n.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        // With a repeated key the later item takes its place in the table, and children that
        // follow are hung under that one.
        byKey.insert(n.key, item);
    }
}

void installPreparedItems()
{
    // Both variants share these functions; each call finds its variant from the screen or window
    // it is handed.
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartHooks &h = chartHooks(v);
        // The page is created with the given parent, which owns and deletes it as usual in Qt.
        h.setPage(QStringLiteral("SelectList"),
                  [](ChartWindow &w, QWidget *parent) -> QWidget * { return new PickListPage(w, parent); });
        h.setCommand(QStringLiteral("SelectItem_Tree_Load"), selectItemTreeLoad);
        h.setCommand(QStringLiteral("RtHead_Tree_Load"), rtHeadTreeLoad);
        // The wrapper drops the result, as it is registered as a plain command.
        h.setCommand(QStringLiteral("RtList_To_Chart"), [](ChartScreen &s) { RtList_To_Chart_Command(s); });
        h.setCommand(QStringLiteral("Menu_W_RtInsert"), rtInsertMenu);
    }
    // Only the doctor's chart gets the separate standing-prescription page.
    chartHooks(ChartVariant::Doctor)
        .setPage(QStringLiteral("RtHead"),
                 [](ChartWindow &w, QWidget *parent) -> QWidget * { return new StandingRxPanel(w, parent); });
    YejinPickPanel &y = yejinPickPanel();
    y.load = yejinLoad;
    y.headerClicked = yejinHeader;
    y.cellChanged = yejinCellChanged;
}

} // namespace orv::chartwin
