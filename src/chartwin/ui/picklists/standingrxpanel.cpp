/*
 * Shows a chart window's standing prescriptions as a tree over a line grid and copies them into
 * the chart. The nodes and the lines both live in the window's ChartScreen, so the panel keeps no
 * data of its own. A click passes a prescription's key to the search that fills the line grid;
 * copying checks the numbers in that grid first, runs through the callbacks of chartEntry, and
 * ends in focusAfter, which redraws the window and moves the focus.
 */
#include "chartwin/ui/picklists/standingrxpanel.h"

#include "app/ui/spreadview.h"
#include "chartwin/picklists/rtinsert.h"
#include "chartwin/picklists/standingrx.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/picklists/preparedentry.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;

namespace orv::chartwin {

using namespace ChartWidgets;

StandingRxPanel::StandingRxPanel(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    SpreadModel &lines = window.screen().Sp_W_RtList;
    // Columns are only ever added: a grid that is already wider keeps its width.
    lines.setMaxCols(std::max(lines.MaxCols(), Picks::kRtCols));
    const char *headers[Picks::kRtCols] = {"Code", "Name", "Dos", "Day", "YB", "Ps", "Sw"};
    // Row 0 is the header and columns count from 1, so c = 0 puts "Code" into column 1.
    for (int c = 0; c < Picks::kRtCols; ++c)
        lines.setText(0, c + 1, QString::fromLatin1(headers[c]));
    Picks::setRtNumberFields(lines);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    auto *split = new QSplitter(Qt::Vertical, this);
    Tree_W_Select_4 = named(new QTreeWidget(split), QStringLiteral("Tree_W_Select_4"));
    Tree_W_Select_4->setHeaderHidden(true);
    Sp_W_RtList = named(new SpreadView(&lines, split), QStringLiteral("Sp_W_RtList"));
    Sp_W_RtList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    window.grids.insert(QStringLiteral("Sp_W_RtList"), Sp_W_RtList);
    split->addWidget(Tree_W_Select_4);
    split->addWidget(Sp_W_RtList);
    l->addWidget(split, 1);
    connect(Tree_W_Select_4, &QTreeWidget::itemClicked, this, &StandingRxPanel::nodeClicked);
    connect(Tree_W_Select_4, &QTreeWidget::itemDoubleClicked, this, &StandingRxPanel::nodeDoubleClicked);
    // The view counts rows from 0, the sheet from 1: the first line arrives as index 0 and is
    // passed on as row 1.
    connect(Sp_W_RtList, &SpreadView::clicked, this, [this](const QModelIndex &i) { lineClicked(i.row() + 1); });
    refresh();
}

void StandingRxPanel::refresh() { fillNodeTree(Tree_W_Select_4, m_window.screen().Tree_W_Select.at(4)); }

void StandingRxPanel::nodeClicked(QTreeWidgetItem *item)
{
    // A node with children is a group, not a prescription, and has no lines to list.
    if (!item || item->childCount() > 0)
        return;
    // The search key is the first ten characters of the node's text without outer blanks, so a
    // code "A12" padded to ten before the name gives "A12".
    Msg::show(Picks::RtList_Search(m_window.screen().Sp_W_RtList, item->text(0).left(10).trimmed()));
}

void StandingRxPanel::nodeDoubleClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    ChartScreen &s = m_window.screen();
    // The preview's lines go in as the doctor may have edited them.
    if (item->childCount() == 0 && !Msg::show(Picks::rtNumbersCheck(s.Sp_W_RtList)))
        return;
    // A group is handed on with its flag set and without the number check, which covers only the
    // lines listed in the grid.
    if (Picks::RtList_To_Chart(s, item->text(0), item->childCount() > 0, chartEntry(s)))
        focusAfter(int(Picks::PickFocus::Slip));
}

void StandingRxPanel::lineClicked(int row)
{
    ChartScreen &s = m_window.screen();
    // Only the clicked line is checked: for row 3 the range is 3 to 3, so a bad number in another
    // line does not block it.
    if (!Msg::show(Picks::rtNumbersCheck(s.Sp_W_RtList, row, row)))
        return;
    focusAfter(int(Picks::RtLine_To_Chart(s, row, chartEntry(s))));
}

void StandingRxPanel::focusAfter(int focus)
{
    m_window.showScreen();
    // Whatever is not Dis maps to the order grid here, None included; the test below ends the call
    // for None before the name is used.
    const QString grid = Picks::PickFocus(focus) == Picks::PickFocus::Dis ? QStringLiteral("Sp_W_Dis")
                                                                           : QStringLiteral("Sp_W_Slip");
    if (Picks::PickFocus(focus) == Picks::PickFocus::None)
        return;
    if (SpreadView *v = m_window.grids.value(grid))
        v->setFocus();
}

} // namespace orv::chartwin
