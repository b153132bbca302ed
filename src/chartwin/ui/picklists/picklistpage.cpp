/*
 * Builds the pick-list page of a chart window and turns clicks in its grids, trees and letter tabs
 * into entries in the chart. The grid models belong to the window's ChartScreen and the page holds
 * views on them, so the Picks functions work on the screen and refresh then brings the trees and
 * edit triggers into line. A picked row or tree node ends in focusAfter, which redraws the window
 * and places the focus. In edit mode a changed cell is saved at once, with m_saving marking the
 * changes that come from code.
 */
#include "chartwin/ui/picklists/picklistpage.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chartwin/notes/yejinpicks.h"
#include "chartwin/picklists/letterbrowser.h"
#include "chartwin/picklists/pickrules.h"
#include "chartwin/picklists/selectitems.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/picklists/preparedentry.h"
#include "chartwin/ui/picklists/standingrxpanel.h"
#include "reception/ui/frontdesk/programdb.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin {

using namespace ChartWidgets;

namespace {

// The position in both arrays is the list number used throughout the page, from 0 for Hx to 4 for
// Physic.
const char *const kListCaptions[Picks::kLists] = {"Hx", "P/I", "Dis", "Medi", "Physic"};
const char *const kHeadTitles[Picks::kLists] = {"Hx [ HeadClick-> Edit ]", "P/I [ HeadClick-> Edit ]",
                                                "Dis [ HeadClick-> Edit ]", "Medi [ HeadClick-> Edit ]",
                                                "Title [Click->Edit]"};

// Titles sit in row 0 and columns count from 1; the grid is widened when it has fewer columns than
// titles, otherwise its width is kept.
void pickHeaders(SpreadModel &grid, const QStringList &headers)
{
    grid.setMaxCols(std::max(grid.MaxCols(), int(headers.size())));
    for (int c = 1; c <= headers.size(); ++c)
        grid.setText(0, c, headers.at(c - 1));
}

void setPickHeaders(ChartScreen &s)
{
    for (int i = 0; i < Picks::kLists; ++i) {
        SpreadModel &head = s.Sp_W_SelectHead.at(std::size_t(i));
        pickHeaders(head, {QStringLiteral("L_G"), QStringLiteral("S_G"), QString::fromUtf8(kHeadTitles[i]), {}, {}});
        for (int c : {4, 5})
            head.setColumnHidden(c, true);
    }
    // Grids 0 to 4 are the "List Type" grids of the five lists; 5 to 8 are the "ABC Type" grids of
    // lists 0 to 3.
    for (int i = 0; i < 9; ++i) {
        SpreadModel &list = s.Sp_W_SelectList.at(std::size_t(i));
        // Folds an ABC grid back to its list: grid 7 gives list 2, so its third column is titled
        // "Code" like that of grid 2.
        const int listNo = i < 5 ? i : i - 5;
        pickHeaders(list, {QStringLiteral("L_G"), QStringLiteral("S_G"),
                           listNo == 2 || listNo == 3 ? QStringLiteral("Code") : QStringLiteral("No."),
                           QStringLiteral("List [ HeadClick -> Edit ]"), {}, {}, {}});
        // Hidden from the user, though still present in the model that the Picks functions read
        // and write.
        for (int c : {5, 6, 7})
            list.setColumnHidden(c, true);
    }
}

SpreadView *pickView(ChartWindow &w, SpreadModel &model, const QString &name, QWidget *parent)
{
    auto *v = named(new SpreadView(&model, parent), name);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->horizontalHeader()->setStretchLastSection(true);
    w.grids.insert(name, v);
    return v;
}

} // namespace

PickListPage::PickListPage(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    // Done before buildList connects dataChanged, so writing the titles does not reach
    // cellChanged.
    setPickHeaders(window.screen());
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    Tab_W_SelectList = named(new QTabWidget(this), QStringLiteral("Tab_W_SelectList"));
    for (int i = 0; i < Picks::kLists; ++i)
        Tab_W_SelectList->addTab(buildList(i), QString::fromUtf8(kListCaptions[i]));
    // The standing prescriptions get a tab here just for the administration chart, so refresh
    // tests rtPanel before using it.
    if (window.variant == ChartVariant::Administration) {
        rtPanel = new StandingRxPanel(window, Tab_W_SelectList);
        Tab_W_SelectList->addTab(rtPanel, QStringLiteral("약속처방"));
    }
    l->addWidget(Tab_W_SelectList, 1);
}

// Builds the tab of one list with its inner tabs "List Type", "Tree Type" and "ABC Type".
// Tab_W_SelectList must exist already, as it is the parent.
QWidget *PickListPage::buildList(int listNo)
{
    ChartScreen &s = m_window.screen();
    const auto at = std::size_t(listNo);
    auto *tabs = named(new QTabWidget(Tab_W_SelectList), indexed("SSTab_W_Select", listNo));
    auto *grids = new QWidget(tabs);
    auto *gl = new QHBoxLayout(grids);
    gl->setContentsMargins(1, 1, 1, 1);
    Sp_W_SelectHead[listNo] = pickView(m_window, s.Sp_W_SelectHead.at(at), indexed("Sp_W_SelectHead", listNo), grids);
    Sp_W_SelectList[listNo] = pickView(m_window, s.Sp_W_SelectList.at(at), indexed("Sp_W_SelectList", listNo), grids);
    gl->addWidget(Sp_W_SelectHead[listNo], 2);
    gl->addWidget(Sp_W_SelectList[listNo], 3);
    tabs->addTab(grids, QStringLiteral("List Type"));
    connect(Sp_W_SelectHead[listNo]->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, listNo] { headerClicked(listNo, true); });
    connect(Sp_W_SelectList[listNo]->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, listNo] { headerClicked(listNo, false); });
    connect(Sp_W_SelectHead[listNo], &SpreadView::clicked, this,
            [this, listNo](const QModelIndex &i) { groupRowClicked(listNo, i.row() + 1); });
    connect(Sp_W_SelectList[listNo], &SpreadView::clicked, this,
            [this, listNo](const QModelIndex &i) { listRowClicked(listNo, i.row() + 1); });
    // The signal comes from the model, so writes by code arrive here too; cellChanged sorts them
    // out. Changes covering more than one cell are dropped.
    connect(&s.Sp_W_SelectHead.at(at), &SpreadModel::dataChanged, this,
            [this, listNo](const QModelIndex &tl, const QModelIndex &br) {
                if (tl == br)
                    cellChanged(listNo, true, tl.column() + 1, tl.row() + 1);
            });
    connect(&s.Sp_W_SelectList.at(at), &SpreadModel::dataChanged, this,
            [this, listNo](const QModelIndex &tl, const QModelIndex &br) {
                if (tl == br)
                    cellChanged(listNo, false, tl.column() + 1, tl.row() + 1);
            });
    // List 4 has no tree and no letter tabs. Loops over the trees therefore stop at list 3.
    if (listNo == 4)
        return tabs;

    Tree_W_Select[listNo] = named(new QTreeWidget(tabs), indexed("Tree_W_Select", listNo));
    Tree_W_Select[listNo]->setHeaderHidden(true);
    connect(Tree_W_Select[listNo], &QTreeWidget::itemClicked, this,
            [this, listNo](QTreeWidgetItem *item) { treeNodeClicked(listNo, item); });
    tabs->addTab(Tree_W_Select[listNo], QStringLiteral("Tree Type"));

    auto *abc = new QWidget(tabs);
    auto *av = new QVBoxLayout(abc);
    av->setContentsMargins(1, 1, 1, 1);
    Tab_W_ABC[listNo] = named(new QTabBar(abc), indexed("Tab_W_ABC", listNo));
    Tab_W_ABC[listNo]->setExpanding(false);
    Tab_W_ABC[listNo]->setUsesScrollButtons(true);
    for (const QString &c : Picks::browserTabCaptions(listNo))
        Tab_W_ABC[listNo]->addTab(c);
    // tabBarClicked also fires for the tab that is already current, so the same letter can be
    // browsed again after the options have changed. Tabs are counted from 1 in letterTabChosen.
    connect(Tab_W_ABC[listNo], &QTabBar::tabBarClicked, this, [this, listNo](int t) { letterTabChosen(listNo, t + 1); });
    av->addWidget(Tab_W_ABC[listNo]);
    // Lists 2 and 3 have search options. Their controls are numbered from 0: list 3 gives box 1,
    // with radio buttons 2 and 3. Each pair sits on its own page widget, so choosing in one list
    // does not clear the choice in the other.
    if (listNo >= 2) {
        const int box = listNo - 2;
        auto *options = new QHBoxLayout;
        Check_W_ABC[box] = named(new QCheckBox(QStringLiteral("Master Database"), abc), indexed("Check_W_ABC", box));
        Option_W_ABC[box * 2] = named(new QRadioButton(QStringLiteral("List (Name)"), abc), indexed("Option_W_ABC", box * 2));
        Option_W_ABC[box * 2 + 1] = named(new QRadioButton(QStringLiteral("Code"), abc), indexed("Option_W_ABC", box * 2 + 1));
        Option_W_ABC[box * 2]->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(Check_W_ABC[box]), static_cast<QWidget *>(Option_W_ABC[box * 2]),
                           static_cast<QWidget *>(Option_W_ABC[box * 2 + 1])})
            options->addWidget(w);
        options->addStretch(1);
        av->addLayout(options);
    }
    // The letter grid has no dataChanged connection and showModes leaves it alone, so it stays
    // read-only.
    const int grid = listNo + 5;
    Sp_W_SelectList[grid] = pickView(m_window, s.Sp_W_SelectList.at(std::size_t(grid)), indexed("Sp_W_SelectList", grid), abc);
    connect(Sp_W_SelectList[grid], &SpreadView::clicked, this,
            [this, grid](const QModelIndex &i) { listRowClicked(grid, i.row() + 1); });
    av->addWidget(Sp_W_SelectList[grid], 1);
    tabs->addTab(abc, QStringLiteral("ABC Type"));
    return tabs;
}

// Brings the widgets in line with the screen after a list was read or changed. Just the trees are
// refilled here, since the grids follow their models by themselves.
void PickListPage::refresh()
{
    const ChartScreen &s = m_window.screen();
    for (int i = 0; i < 4; ++i)
        fillNodeTree(Tree_W_Select[i], s.Tree_W_Select.at(std::size_t(i)));
    if (rtPanel)
        rtPanel->refresh();
    showModes();
}

// The edit flags in the ChartScreen decide; the view's triggers merely mirror them, so this has to
// run after each change of a flag.
void PickListPage::showModes()
{
    const ChartScreen &s = m_window.screen();
    for (int i = 0; i < Picks::kLists; ++i) {
        const auto at = std::size_t(i);
        Sp_W_SelectHead[i]->setEditTriggers(s.selectHeadEdit.at(at) ? QAbstractItemView::AllEditTriggers
                                                                    : QAbstractItemView::NoEditTriggers);
        Sp_W_SelectList[i]->setEditTriggers(s.selectListEdit.at(at) ? QAbstractItemView::AllEditTriggers
                                                                    : QAbstractItemView::NoEditTriggers);
    }
}

// Picks::headerClicked may refill grids and switch their edit mode. The flag keeps those writes
// from being saved as edits, and refresh then applies the new mode to the views.
void PickListPage::headerClicked(int listNo, bool groupGrid)
{
    m_saving = true;
    const Verdict v = Picks::headerClicked(m_window.screen(), listNo, groupGrid, Pass(), Setup_Rec().User.Cho_KwaSelect_T);
    m_saving = false;
    Msg::show(v);
    refresh();
}

// Saves one edited cell at once. It stops when the change came from code or when the grid
// concerned is not in edit mode; the group grid and the list grid each have their own flag.
void PickListPage::cellChanged(int listNo, bool groupGrid, int col, int row)
{
    ChartScreen &s = m_window.screen();
    const auto at = std::size_t(listNo);
    if (m_saving || !(groupGrid ? s.selectHeadEdit.at(at) : s.selectListEdit.at(at)))
        return;
    AdoConnection *db = orv::reception::openProgramDb();
    if (!db)
        return;
    // Stays set until the save returns, lookups included, so a cell filled in during the save does
    // not start a second one.
    m_saving = true;
    Picks::EntryLookups lookups = Picks::programEntryLookups();
    // A chart that is going asks nothing: the search is as if cancelled.
    lookups.searchMedi = [this] {
        // Code_T is shared state through which the search hands back its code. It is emptied
        // first, so a search that picks nothing yields an empty text and not the code of an
        // earlier one.
        Public_Dim().Code_T.clear();
        if (!m_window.closing())
            DeskRegistry::open(QStringLiteral("frm_W_Search_Medi"), true);
        return Public_Dim().Code_T.trimmed();
    };
    const Verdict v = groupGrid ? Picks::Head_Cell_Save(*db, short(listNo), s.Sp_W_SelectHead.at(at), col, row)
                                : Picks::List_Cell_Save(*db, short(listNo), s.Sp_W_SelectList.at(at), col, row,
                                                        s.variant, lookups);
    m_saving = false;
    Msg::show(v);
    // Queued so that the list is read again after the model's change signal has run its course;
    // resetting the grid from within it would pull the rows from under the edit being committed.
    if (v == Picks::pickListChangedElsewhere())
        QMetaObject::invokeMethod(this, [this, listNo] { readListAgain(listNo); }, Qt::QueuedConnection);
}

// Reads the list again under m_saving, as the rows written into the grids must not be saved back,
// and then sets trees and edit modes from the screen.
void PickListPage::readListAgain(int listNo)
{
    m_saving = true;
    const Verdict v = Picks::readPickListAgain(m_window.screen(), listNo, Setup_Rec().User.Cho_KwaSelect_T);
    m_saving = false;
    Msg::show(v);
    refresh();
}

// Brings the clicked group to the top of the list grid. In edit mode a click is meant for the
// cell, so nothing scrolls, and the header row is ignored.
void PickListPage::groupRowClicked(int listNo, int row)
{
    ChartScreen &s = m_window.screen();
    const auto at = std::size_t(listNo);
    if (s.selectHeadEdit.at(at) || row < 1)
        return;
    const SpreadModel &head = s.Sp_W_SelectHead.at(at);
    SpreadModel &list = s.Sp_W_SelectList.at(at);
    const int found = Notes::SelectList_Group_Show(list, head.text(row, 1).trimmed(), head.text(row, 2).trimmed());
    // The row found counts from 1 and the model index from 0: row 5 is scrolled to as index 4.
    Sp_W_SelectList[listNo]->scrollTo(list.index(found - 1, 0), QAbstractItemView::PositionAtTop);
}

// Takes a PickFocus as an int. The window is redrawn first and the focus set afterwards, so the
// redraw cannot disturb the caret or focus placed here. Values without a case leave the focus
// where it is.
void PickListPage::focusAfter(int focus)
{
    m_window.showScreen();
    switch (Picks::PickFocus(focus)) {
    case Picks::PickFocus::History:
        m_window.Text_W_History->moveCursor(QTextCursor::End);
        m_window.Text_W_History->setFocus();
        break;
    case Picks::PickFocus::Slip:
        if (SpreadView *v = m_window.grids.value(QStringLiteral("Sp_W_Slip")))
            v->setFocus();
        break;
    case Picks::PickFocus::Dis:
        if (SpreadView *v = m_window.grids.value(QStringLiteral("Sp_W_Dis")))
            v->setFocus();
        break;
    default:
        break;
    }
}

// Enters the clicked row into the chart. The grid number may be 0 to 8, and an ABC grid is mapped
// back to its list, so grid 6 picks for list 1.
void PickListPage::listRowClicked(int grid, int row)
{
    ChartScreen &s = m_window.screen();
    const int listNo = grid < 5 ? grid : grid - 5;
    // Blocks picking while a "List Type" grid is being edited. The ABC grids are not edited here,
    // so they pick even then.
    if (grid < 5 && s.selectListEdit.at(std::size_t(grid)))
        return;
    focusAfter(int(Picks::pickListRow(s, listNo, s.Sp_W_SelectList.at(std::size_t(grid)), row, chartEntry(s))));
}

// Whether the node has children is passed on, which lets Picks::pickTreeNode tell a branch from a
// leaf with the same text.
void PickListPage::treeNodeClicked(int listNo, QTreeWidgetItem *item)
{
    if (!item)
        return;
    ChartScreen &s = m_window.screen();
    focusAfter(int(Picks::pickTreeNode(s, listNo, item->text(0), item->childCount() > 0, chartEntry(s))));
}

// Fills the list's ABC grid for the chosen tab. Lists 0 and 1 have no option controls and browse
// with the defaults of BrowseOptions.
void PickListPage::letterTabChosen(int listNo, int tab)
{
    ChartScreen &s = m_window.screen();
    Picks::BrowseOptions o;
    if (listNo >= 2) {
        const int box = listNo - 2;
        o.master = Check_W_ABC[box]->isChecked();
        o.byName = Option_W_ABC[box * 2]->isChecked();
        // The row-count box belongs to the window and may be absent; an empty text is then passed
        // on.
        o.rowCount = m_window.Mask_W_ABC[box] ? m_window.Mask_W_ABC[box]->text() : QString();
    }
    Msg::show(Picks::letterBrowse(s.Sp_W_SelectList.at(std::size_t(listNo + 5)), listNo, tab, o));
}

} // namespace orv::chartwin
