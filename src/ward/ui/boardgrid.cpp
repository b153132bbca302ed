/*
 * Prepares the ward board's grid and class tabs and applies row hiding, counting model columns and
 * rows from 1 and view rows from 0.
 */
#include "ward/ui/boardgrid.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "ward/board/wardboard.h"

#include <QSignalBlocker>
#include <QTabBar>

namespace orv::ward {

void setUpBoardGrid(orv::app::SpreadModel &grid)
{
    static const char *const headers[] = {"호실",     "구분",       "호실",     "침구",     "환자성명", "입원시작일자",
                                          "퇴원예정일자", "담당의", "담당간호사", "보험구분", "챠트번호", "보호자성명",
                                          "연락처",   "주상병",     "주수술",   "메모",     "Col_I"};
    grid.setMaxCols(std::max(grid.MaxCols(), kBoardCols));
    // The 17 captions go into header row 0 from column 1 on, so their order in the array is the
    // column order.
    int c = 1;
    for (const char *h : headers)
        grid.setText(0, c++, QString::fromUtf8(h));
    for (c = 1; c <= kBoardCols; ++c)
        grid.setLocked(c, true);
    grid.setColumnHidden(1, true);
    grid.setColumnHidden(2, true);
    grid.setColumnHidden(kBoardResidentCol, true);
}

void showBoardTabs(QTabBar *tabs, const QStringList &captions)
{
    // Removing and adding tabs changes the current index; blocked signals keep listeners from
    // reacting to half-built tabs.
    QSignalBlocker quiet(tabs);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    for (const QString &c : captions)
        tabs->addTab(c);
    tabs->setCurrentIndex(0);
    // A hidden tab bar does not tell its layout that it grew; a board
    // filled before its window shows would keep the empty bar's height.
    tabs->updateGeometry();
}

void showHiddenRows(orv::app::SpreadView *view, const orv::app::SpreadModel &grid, const QList<bool> &hidden)
{
    // Entry 0 is unused, and value() gives false past the list's end, so a short list leaves later
    // rows visible.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        view->setRowHidden(r - 1, hidden.value(r));
    view->applyLayout();
}

} // namespace orv::ward
