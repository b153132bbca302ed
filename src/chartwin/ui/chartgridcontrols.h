#pragma once
#include <QObject>
#include <QStyledItemDelegate>

#include <functional>

class QMenu;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::chartwin {

class ChartWindow;

// Edits and shows a list cell of the chart grids that stores the position
// of its chosen item (the letter list of the diagnosis grid's column 8
// stores the letter): the cell shows the item, the editor is a combo box.
class ChartListDelegate : public QStyledItemDelegate
{
public:
    using Items = std::function<QStringList(int row, int col)>;
    ChartListDelegate(Items items, int letterCol, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    QStringList itemsAt(const QModelIndex &index) const;
    Items m_items;
    int m_letterCol;
};

// The diagnosis and order grids' controls of a chart window: list
// delegates, the diagnosis grid's keys and right clicks with its tools
// menu, the order grid's right-click popups (tools, days, usage dialog) and
// the menu-bar commands "성분 처방" and "백신 처방". The order grid's Enter
// handling is the command "Sp_W_Slip_Enter" of the window's hooks (order
// entry fills it), run with the grid's active cell set.
class ChartGridControls : public QObject
{
    Q_OBJECT
public:
    explicit ChartGridControls(ChartWindow &window);

    QMenu *Menu_W_Slip_Tools_H = nullptr;
    QMenu *Menu_W_Slip_Days_H = nullptr;

    // The diagnosis grid's Enter on its active row, as the key runs it.
    void Sp_W_Dis_KeyEnter();
    // The order grid's Enter handling on a cell.
    void slipEnter(int row, int col);
    // "백신 처방" of the doctor's chart: the patient handed over, the timer
    // paused around the vaccination window, the line of a vaccination it
    // deleted (its code returned in Public_Dim) cleared through order entry.
    void vaccination();
    // The controls of the window showing `screen` (nullptr when none).
    static ChartGridControls *controlsOf(const orv::chart::ChartScreen &screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDisMenu();
    void buildSlipMenus();
    void disContextMenu(const QPoint &pos);
    void slipContextMenu(const QPoint &pos);
    void disTool(const QString &control);
    void slipTool(int index);
    void slipUsage(int row, int col);
    void syncDisCursor();

    ChartWindow &m_window;
    orv::app::SpreadView *m_dis = nullptr;
    orv::app::SpreadView *m_slip = nullptr;
};

// Hangs the controls on every chart window built from now on (called by
// the chart windows' registration).
void installChartGridControls(ChartWindow &window);

} // namespace orv::chartwin
