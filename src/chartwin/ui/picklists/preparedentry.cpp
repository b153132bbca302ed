/*
 * Links the prepared-item rules of Picks to the windows that show them. chartEntry hands out a set
 * of callbacks through which Picks enters diagnoses and orders; each looks up the live window of
 * its screen when called, and the diagnosis and order steps have a plain rule for a screen without
 * one. The tree loaders run the Picks load on the screen first and then refresh whatever panels
 * show the result. For the pre-examination window a header click switches a grid between select
 * and edit mode, and a save refused as changed elsewhere leads to a reload that keeps both modes.
 */
#include "chartwin/ui/picklists/preparedentry.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/grids/disgrid.h"
#include "chart/grids/slipprice.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/picklists/selectitems.h"
#include "chartwin/ui/chartgridcontrols.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/notes/frm_w_yejin.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "chartwin/ui/picklists/frm_w_rtinsert.h"
#include "chartwin/ui/picklists/picklistpage.h"
#include "chartwin/ui/picklists/standingrxpanel.h"
#include "reception/ui/frontdesk/programdb.h"

#include <QHash>
#include <QTreeWidget>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin {

namespace {

// The answer comes back through the shared Public_Dim record, so the order counts: clear the
// record, set Program_I, open the form, and only then read Code_T.
QString diseasePicker()
{
    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().Program_I = 99;
    DeskRegistry::open(QStringLiteral("frm_W_Data_Dis"), true);
    return Public_Dim().Code_T.trimmed();
}

void preparedDisEnter(ChartScreen &s, int row)
{
    // Sp_W_Dis_KeyEnter takes no row, so the active cell has to be on the wanted line before the
    // call.
    s.Sp_W_Dis.setActiveCell(1, row);
    if (ChartGridControls *c = ChartGridControls::controlsOf(s)) {
        c->Sp_W_Dis_KeyEnter();
        return;
    }
    // Without controls the rule gets the row directly. The picker is passed as a function, so its
    // form opens only if the rule calls it.
    orv::chart::Sp_W_Dis_Enter(s.Sp_W_Dis, s.variant, row, s.chartYmd(), orv::chart::programDisSettings(),
                               orv::chart::programDisServices(diseasePicker));
}

void preparedSlipEnter(ChartScreen &s, int row, const QString &code, double dos, double day, const QString &yb,
                       short ps, const QString &name, bool notAddMediDis)
{
    // Dose and days are narrowed from double to float here, and the flag becomes a number: true
    // gives -1, false gives 0.
    const orv::chart::OrderArgs args{float(dos), float(day), yb, ps, name, short(notAddMediDis ? -1 : 0)};
    if (ChartWindow *w = windowOf(s))
        Slip_Code_Enter(*w, row, code, args);
    else
        enterOrderCode(s, row, code, args);
}

} // namespace

void SelectItem_Tree_Load(ChartWindow &w)
{
    // The verdict does not stop the refresh: after a failed load the page is still brought in line
    // with what the screen now holds.
    Msg::show(Picks::SelectItem_Tree_Load(w.screen(), -1, Setup_Rec().User.Cho_KwaSelect_T));
    if (auto *p = w.findChild<PickListPage *>())
        p->refresh();
}

void RtHead_Tree_Load(ChartWindow &w)
{
    Msg::show(Picks::RtHead_Tree_Load(w.screen()));
    // The window may hold several panels or none; each one rereads the same nodes from the screen.
    for (StandingRxPanel *p : w.findChildren<StandingRxPanel *>())
        p->refresh();
}

void rtInsertMenu(ChartWindow &w)
{
    // Pass_Select_I alone decides here; modeRight is asked only for the message to show.
    if (Pass().Pass_Select_I != 2) {
        Msg::show(Picks::modeRight(w.variant, Pass()));
        return;
    }
    frm_W_RtInsert dialog(&w);
    // The lines are copied in before exec, which does not return until the dialog is closed.
    Picks::RtInsert_FromChart(w.screen(), dialog.lines);
    dialog.exec();
}

// ---- The pre-examination window's pick list 1

void yejinPicksLoad(frm_W_Yejin &y)
{
    const QString kwa = Setup_Rec().User.Cho_KwaSelect_T;
    const Verdict groups = Picks::loadGroupGrid(y.selectHead, 1, kwa);
    const Verdict entries = Picks::loadEntryGrid(y.selectList, 1, kwa, ChartVariant::Doctor);
    // Both loads have run by now, but one message at most is wanted: the groups' failure goes
    // first, otherwise the entries' verdict is shown.
    Msg::show(groups.ok ? entries : groups);
    // The tree is derived from the entry grid, so it can be built only after that grid is loaded.
    fillNodeTree(y.Tree_W_Select_1, Picks::pickTreeNodes(y.selectList));
    for (int g = 0; g < 2; ++g)
        y.editMode[g] = false;
    y.Sp_W_SelectHead_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    y.Sp_W_SelectList_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

namespace {

// Grid `grid` (0 groups, 1 entries) into edit mode. The grid is laid out
// for editing before its mode is set: the colours it gets are no user's
// change to store.
void enterYejinEdit(frm_W_Yejin &y, int grid)
{
    if (grid == 0)
        Picks::enterGroupEdit(y.selectHead, ChartVariant::Doctor);
    else
        Picks::enterListEdit(y.selectList);
    y.editMode[grid] = true;
    (grid == 0 ? y.Sp_W_SelectHead_1 : y.Sp_W_SelectList_1)->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

// The list read again after a write refused as changed elsewhere, each grid
// back in the mode it was in.
void yejinPicksReadAgain(frm_W_Yejin &y)
{
    // The modes are copied first because the load sets both flags to false. With groups in edit
    // mode and entries in select mode the copy is {true, false}, and only grid 0 is put back into
    // edit mode.
    const bool editing[2] = {y.editMode[0], y.editMode[1]};
    yejinPicksLoad(y);
    for (int g = 0; g < 2; ++g)
        if (editing[g])
            enterYejinEdit(y, g);
}

} // namespace

void yejinPicksHeaderClicked(frm_W_Yejin &y, int grid)
{
    if (const Verdict v = Picks::modeRight(ChartVariant::Doctor, Pass()); !v.ok) {
        Msg::show(v);
        return;
    }
    // Leaving edit mode reloads the whole list, so the other grid falls back to select mode as
    // well.
    if (y.editMode[grid]) {
        // The title is taken before the reload, which fills the group grid anew; for grid 0 it is
        // then written back without the edit mode's suffix.
        const QString title = y.selectHead.text(0, 3);
        yejinPicksLoad(y);
        if (grid == 0)
            y.selectHead.setText(0, 3, Picks::headerWithSuffix(title, false));
        return;
    }
    enterYejinEdit(y, grid);
}

void yejinPicksCellChanged(frm_W_Yejin &y, int grid, int col, int row)
{
    // One flag for all windows: a cell change reported while a save is still running is dropped,
    // so a save that itself writes cells cannot start another.
    static bool saving = false;
    AdoConnection *db = orv::reception::openProgramDb();
    if (saving || !db)
        return;
    saving = true;
    const Verdict v = grid == 0 ? Picks::Head_Cell_Save(*db, 1, y.selectHead, col, row)
                                : Picks::List_Cell_Save(*db, 1, y.selectList, col, row, ChartVariant::Doctor,
                                                        Picks::programEntryLookups());
    saving = false;
    Msg::show(v);
    // The reload is queued so that it does not replace the rows while the grid is still handling
    // this change. With the window as context object, Qt drops the call if the window is destroyed
    // first.
    if (v == Picks::pickListChangedElsewhere())
        QMetaObject::invokeMethod(&y, [&y] { yejinPicksReadAgain(y); }, Qt::QueuedConnection);
}

// The screen argument is unused: every callback is handed its screen when it runs, so the result
// is not tied to one chart.
Picks::ChartEntry chartEntry(ChartScreen &)
{
    Picks::ChartEntry e;
    e.disEnter = preparedDisEnter;
    e.slipCodeEnter = preparedSlipEnter;
    e.totals = [](ChartScreen &s) {
        orv::chart::SlipPrice_Show(s, [](ChartScreen &x) {
            if (ChartWindow *w = windowOf(x))
                w->Chart_Screen_To_Record();
        });
    };
    return e;
}

void fillNodeTree(QTreeWidget *tree, const QList<ChartScreen::TreeNode> &nodes)
{
    if (!tree)
        return;
    tree->clear();
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const ChartScreen::TreeNode &n : nodes) {
        // A parent must stand before its children in the list. A node whose parent key is not yet
        // known becomes a top-level item: with "A" first, "A1" under "A" is nested; the other way
        // round both end up at the top.
        QTreeWidgetItem *parent = n.parent.isEmpty() ? nullptr : byKey.value(n.parent);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        byKey.insert(n.key, item);
    }
}

} // namespace orv::chartwin
