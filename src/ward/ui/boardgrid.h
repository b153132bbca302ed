#pragma once
#include <QList>
#include <QStringList>

class QTabBar;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// What the ward window's board and the administration chart's share on screen.
namespace orv::ward {

// The board grid's headers, locked columns and hidden columns (1, 2 and 18).
void setUpBoardGrid(orv::app::SpreadModel &grid);
// The class tabs captioned anew, tab 0 chosen.
void showBoardTabs(QTabBar *tabs, const QStringList &captions);
// Hides the rows marked in `hidden` (index = grid row), shows the others.
void showHiddenRows(orv::app::SpreadView *view, const orv::app::SpreadModel &grid, const QList<bool> &hidden);

} // namespace orv::ward
