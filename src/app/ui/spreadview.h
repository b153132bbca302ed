#pragma once
#include <QPixmap>
#include <QTableView>

namespace orv::app {

class SpreadModel;

// The `Sp_W_` grid: a table view over a SpreadModel, with the model's column
// widths (in characters) and hidden columns; a cell with a drop-down list
// is edited with a combo box of its items.
class SpreadView : public QTableView
{
    Q_OBJECT
public:
    explicit SpreadView(QWidget *parent = nullptr);
    explicit SpreadView(SpreadModel *model, QWidget *parent = nullptr);

    SpreadModel *grid() const { return m_model; }
    void setGrid(SpreadModel *model);
    // Re-reads column widths and hidden columns from the model.
    void applyLayout();
    // Makes the view at least as wide as its visible columns, with its row
    // headers and its vertical scroll bar, so that no column needs scrolling.
    void fitColumns();
    // Pictures drawn centred in check-box cells in place of the style's
    // check box: `off` not ticked, `on` ticked. Null pictures restore the box.
    void setCheckPictures(const QPixmap &off, const QPixmap &on);
    const QPixmap &checkPicture(bool ticked) const { return ticked ? m_checkOn : m_checkOff; }
    // Whether a cell's editor is open.
    bool editing() const { return state() == EditingState; }

private:
    SpreadModel *m_model = nullptr;
    QPixmap m_checkOff, m_checkOn;
};

} // namespace orv::app

namespace Class_W_SubFunction {
// Spread_Clear on a view: hidden while the block is changed, shown again unless NotVisible.
void Spread_Clear(orv::app::SpreadView *SpCtl, int Col, int Row, int Col2, int Row2, int Act, int MaxRow, int sc, int SR,
                  bool NotVisible = false);
} // namespace Class_W_SubFunction
