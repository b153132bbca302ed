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
    // A value the user changed in a cell (row and column from 1).
    using Committed = std::function<void(int row, int col)>;
    ChartListDelegate(Items items, int letterCol, QObject *parent);

    // Typing into a text cell of `col` (from row 2) keeps the cell's text
    // and adds to it; elsewhere typing replaces the text. 0: nowhere.
    void setAppendColumn(int col) { m_appendCol = col; }
    // A code committed into column 1 from row `firstRow` on that differs
    // from the cell's text drops the row's name (column 2): until a look-up
    // enters it (Enter, a save), the row holds a code without its item.
    void setCodeRows(int firstRow) { m_codeRow = firstRow; }
    void setCommitted(Committed committed) { m_committed = std::move(committed); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList itemsAt(const QModelIndex &index) const;
    Items m_items;
    int m_letterCol;
    int m_appendCol = 0;
    int m_codeRow = 0;
    Committed m_committed;
};

// The drag of a laboratory catalogue item carries its label (UTF-8) under
// this type; the doctor's order grid takes drops of this type only.
inline constexpr char kCatalogueItemMime[] = "application/x-orvsql-catalogue-item";

// The diagnosis and order grids' controls of a chart window: list
// delegates, the diagnosis grid's keys and right clicks with its tools
// menu, the order grid's right-click popups (tools, days, usage dialog) and
// the doctor's menu-bar commands "성분 처방" and "백신 처방". The order
// grid's Enter handling is order entry's (Sp_W_Slip_Enter), run with the
// grid's active cell set.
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
    // "성분 처방" of the doctor's chart: the ingredient picker, its choice
    // added as an order line.
    void ingredient();
    // The controls of the window showing `screen` (nullptr when none).
    static ChartGridControls *controlsOf(const orv::chart::ChartScreen &screen);
    // The doctor's order grid's tip for the cell at `pos` of its viewport:
    // the grid's tool tip, and the laboratory-result grid Sp_W_ToolTip.
    void slipToolTip(const QPoint &pos);
    // A laboratory catalogue item with `label` dropped on the doctor's order
    // grid (the grid's drop runs it once the drop event has returned).
    void slipDrop(const QString &label);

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
    void disClicked(const QModelIndex &index);
    void slipClicked(const QModelIndex &index);
    void slipCommitted(int row, int col);
    bool slipViewportEvent(QEvent *event);
    void slipTabChosen(int tab);

    ChartWindow &m_window;
    orv::app::SpreadView *m_dis = nullptr;
    orv::app::SpreadView *m_slip = nullptr;
};

// Hangs the controls on every chart window built from now on (called by
// the chart windows' registration).
void installChartGridControls(ChartWindow &window);

} // namespace orv::chartwin
