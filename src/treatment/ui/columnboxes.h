#pragma once
#include <QList>
#include <QWidget>

class QHeaderView;
class QTableView;

namespace orv::treatment::stockui {

// A row of search boxes above a grid, each standing over the grid column it
// searches: a box takes its column's left edge and width and follows the
// column when the columns are resized or scrolled sideways. A box over a
// column partly in view takes the part in view; one whose column is hidden or
// less than half in view is hidden.
class ColumnBoxes : public QWidget
{
public:
    ColumnBoxes(QTableView *grid, QWidget *parent);

    // `box` (made a child of this row) stands over the grid's column
    // `column`, counted from 0 as the view counts.
    void place(QWidget *box, int column);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed {
        QWidget *box;
        int column;
    };
    void arrange();

    QTableView *m_grid;
    QHeaderView *m_header;
    QList<Placed> m_boxes;
};

} // namespace orv::treatment::stockui
