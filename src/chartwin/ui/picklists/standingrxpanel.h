#pragma once
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;

// The standing prescriptions of a chart window: the tree `Tree_W_Select_4`
// over the line grid `Sp_W_RtList`. A click on a prescription lists its
// lines, a double click copies them all into the chart, a click on a line
// copies that line.
class StandingRxPanel : public QWidget
{
    Q_OBJECT
public:
    StandingRxPanel(ChartWindow &window, QWidget *parent);

    QTreeWidget *Tree_W_Select_4 = nullptr;
    orv::app::SpreadView *Sp_W_RtList = nullptr;

    void nodeClicked(QTreeWidgetItem *item);
    void nodeDoubleClicked(QTreeWidgetItem *item);
    void lineClicked(int row);
    // The tree shown again from the screen's nodes.
    void refresh();

private:
    void focusAfter(int focus);
    ChartWindow &m_window;
};

} // namespace orv::chartwin
