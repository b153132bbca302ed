// The grid's current cell on the screen and its active cell are one: the
// program's moves show on the screen without raising the grid's events, a
// click (also on the cell already current) makes the active cell, and an
// open edit survives a move of the program's untouched.
#include "support/cases.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/grid/keptactiverow.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QTest>
#include <QVBoxLayout>

using namespace orv::app;

namespace {

// A window with one grid of 40 rows and 4 columns, row r column c holding
// "r.c", and what the window would hang on the grid's events: its handlers
// of a cell left (the selection model's currentChanged) and of a change
// the user made (the two cell-edit watchers).
class CursorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvtest::installModalBox();
        for (int r = 1; r <= grid.MaxRows(); ++r)
            for (int c = 1; c <= grid.MaxCols(); ++c)
                grid.setText(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        auto *layout = new QVBoxLayout(&window);
        view = new SpreadView(&grid, &window);
        layout->addWidget(view);
        window.resize(400, 240);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                         [this] { ++cellsLeft; });
        watchUserCellChanges(view, [this](int col, int row) { changed << QPoint(col, row); });
        watchCommittedCellEdits(view, [this](int col, int row) { committed << QPoint(col, row); });
    }

    QModelIndex at(int row, int col) const { return grid.index(row - 1, col - 1); }

    void click(int row, int col)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at(row, col)).center());
    }

    // Whether the cell is drawn inside the grid's viewport.
    bool inSight(int row, int col) const { return view->viewport()->rect().contains(view->visualRect(at(row, col))); }

    QPoint active() const { return {grid.activeCol(), grid.activeRow()}; }

    SpreadModel grid{40, 4};
    QWidget window;
    SpreadView *view = nullptr;
    int cellsLeft = 0;
    QList<QPoint> changed;
    QList<QPoint> committed;
};

struct MoveCase {
    const char *name;
    int row, col;
    bool inGrid;
};

const MoveCase kMoves[] = {
    {"cell_in_sight", 3, 2, true},
    {"cell_below_sight_scrolled_to", 35, 4, true},
    {"row_past_the_last", 41, 1, false},
    {"heading_row", 0, 1, false},
};

class ProgramMoves : public CursorWindow, public ::testing::WithParamInterface<MoveCase>
{
};

} // namespace

// The program setting the active cell moves the screen's cursor there,
// scrolled into sight; a cell outside the grid leaves none current. The
// window's handlers of a cell left or changed hear nothing of it.
TEST_P(ProgramMoves, ShowOnTheScreenAndRaiseNoEvent)
{
    const MoveCase &c = GetParam();
    click(2, 1);
    ASSERT_EQ(active(), QPoint(1, 2));
    cellsLeft = 0;

    grid.setActiveCell(c.col, c.row);

    EXPECT_EQ(view->currentIndex(), c.inGrid ? at(c.row, c.col) : QModelIndex());
    if (c.inGrid) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return inSight(c.row, c.col); }));
    }
    EXPECT_EQ(active(), QPoint(c.col, c.row)) << "the program's cell stands";
    EXPECT_EQ(cellsLeft, 0);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(committed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cells, ProgramMoves, ::testing::ValuesIn(kMoves), orvtest::caseName);

// A click makes the clicked cell the active one, also when the screen showed
// it as current already after the program moved the cursor elsewhere; and a
// click on the cell the program made current keeps it active.
TEST_F(CursorWindow, AClickMakesTheActiveCellAlsoOnTheCurrentCell)
{
    click(1, 2);
    EXPECT_EQ(active(), QPoint(2, 1));

    grid.setActiveCell(2, 2);
    ASSERT_EQ(view->currentIndex(), at(2, 2)) << "the screen shows the program's line";
    click(1, 2);
    EXPECT_EQ(active(), QPoint(2, 1)) << "the line clicked";
    EXPECT_EQ(view->currentIndex(), at(1, 2));

    grid.setActiveCell(3, 4);
    click(4, 3);
    EXPECT_EQ(active(), QPoint(3, 4)) << "the cell the screen shows as current";
    EXPECT_EQ(view->currentIndex(), at(4, 3));
}

namespace {

struct OpenEditCase {
    const char *name;
    Qt::Key end;         // the key that ends the edit
    const char *cell;    // what the cell typed into holds then
    QPoint current;      // the current and active cell then (column, row)
};

const OpenEditCase kOpenEdits[] = {
    {"esc_drops_it_and_shows_the_programs_cell", Qt::Key_Escape, "1.1", {3, 5}},
    {"enter_puts_it_into_its_own_cell", Qt::Key_Return, "typed", {1, 1}},
};

class OpenEditMoves : public CursorWindow, public ::testing::WithParamInterface<OpenEditCase>
{
};

} // namespace

// A move of the program's while a cell's editor is open leaves the edit as
// it is: nothing goes into any cell, the editor keeps the typed text and
// the focus. How the user then ends the edit decides, as without the move.
TEST_P(OpenEditMoves, LeaveTheEditAsItIs)
{
    const OpenEditCase &c = GetParam();
    const QPointer<QLineEdit> editor = orvtest::typeIntoOpenCell(view, at(1, 1), QStringLiteral("typed"));
    ASSERT_TRUE(editor);
    cellsLeft = 0;

    grid.setActiveCell(3, 5);

    EXPECT_TRUE(view->editing());
    EXPECT_EQ(editor->text(), QStringLiteral("typed"));
    EXPECT_EQ(QApplication::focusWidget(), editor.data());
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("1.1")) << "nothing committed";
    EXPECT_EQ(grid.text(5, 3), QStringLiteral("5.3"));
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(committed.isEmpty());

    QTest::keyClick(editor, c.end);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->editing(); }));
    EXPECT_EQ(grid.text(1, 1), QLatin1String(c.cell));
    EXPECT_EQ(active(), c.current);
    EXPECT_EQ(view->currentIndex(), at(c.current.y(), c.current.x()));
    EXPECT_EQ(cellsLeft, 0) << "no cell left by the program's move";
}

INSTANTIATE_TEST_SUITE_P(Ends, OpenEditMoves, ::testing::ValuesIn(kOpenEdits), orvtest::caseName);

namespace {

struct ChangeMoveCase {
    const char *name;
    Qt::Key end;
};

const ChangeMoveCase kChangeMoves[] = {{"enter", Qt::Key_Return}, {"tab", Qt::Key_Tab}};

class ChangeMoves : public CursorWindow, public ::testing::WithParamInterface<ChangeMoveCase>
{
};

} // namespace

// A rule run on the user's change that moves the cursor (a code looked up,
// the next line made current): the change is told for the cell typed into,
// once, and the screen then shows the rule's cell; Tab does not move on
// from there.
TEST_P(ChangeMoves, ShowTheRulesCellOnceTheEditEnded)
{
    QObject::connect(view, &SpreadView::committed, view, [this] { grid.setActiveCell(1, 6); });
    const QPointer<QLineEdit> editor = orvtest::typeIntoOpenCell(view, at(2, 2), QStringLiteral("typed"));
    ASSERT_TRUE(editor);

    QTest::keyClick(editor, GetParam().end);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->editing(); }));
    EXPECT_EQ(grid.text(2, 2), QStringLiteral("typed"));
    EXPECT_EQ(changed, QList<QPoint>{QPoint(2, 2)});
    EXPECT_EQ(committed, QList<QPoint>{QPoint(2, 2)});
    EXPECT_EQ(active(), QPoint(1, 6));
    EXPECT_EQ(view->currentIndex(), at(6, 1));

    // The next edit's change is measured from the cell it was made in.
    changed.clear();
    QTest::keyClick(view, Qt::Key_F2);
    auto *next = qobject_cast<QLineEdit *>(view->indexWidget(at(6, 1)));
    ASSERT_TRUE(next);
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_TRUE(changed.isEmpty()) << "the cell left as it was";
}

INSTANTIATE_TEST_SUITE_P(Ends, ChangeMoves, ::testing::ValuesIn(kChangeMoves), orvtest::caseName);

// A view made over a grid shows the grid's active cell and leaves it as it
// is; a view whose current cell is taken away leaves the grid without an
// active row, which no command then acts on.
TEST(SpreadCursor, AViewShowsItsGridsActiveCellAndACurrentCellTakenAwayLeavesNone)
{
    SpreadModel grid(5, 3);
    grid.setActiveCell(2, 4);
    QWidget window;
    auto *view = new SpreadView(&grid, &window);
    window.show();
    EXPECT_EQ(grid.activeRow(), 4);
    EXPECT_EQ(grid.activeCol(), 2);
    EXPECT_EQ(view->currentIndex(), grid.index(3, 1));

    view->setCurrentIndex(QModelIndex());

    EXPECT_EQ(grid.activeRow(), 0);
    EXPECT_EQ(grid.activeRowInGrid(), 0);
}

namespace {

// What a widget paints from now on.
class PaintedRegion : public QObject
{
public:
    explicit PaintedRegion(QWidget *w) { w->installEventFilter(this); }
    QRegion region;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

// A move of the program's redraws the rows left and entered and their
// headings, not the whole grid: a recalculation that moves the cursor over
// two thousand lines draws two lines a move.
TEST_F(CursorWindow, AProgramMoveRedrawsTheRowsLeftAndEnteredOnly)
{
    click(2, 1);
    QCoreApplication::processEvents();
    PaintedRegion cells(view->viewport()), rowHeads(view->verticalHeader()->viewport()),
        colHeads(view->horizontalHeader()->viewport());

    grid.setActiveCell(2, 5);

    QTRY_VERIFY(!cells.region.isEmpty());
    QCoreApplication::processEvents();
    const auto rowBand = [this](int row) {
        const QRect cell = view->visualRect(at(row, 1));
        return QRect(0, cell.top(), view->viewport()->width(), cell.height());
    };
    EXPECT_TRUE((cells.region - (QRegion(rowBand(2)) + rowBand(5))).isEmpty())
        << "only rows 2 and 5 drawn, not the grid: " << cells.region.boundingRect().height() << " pixels high";
    EXPECT_TRUE(cells.region.contains(view->visualRect(at(5, 2)))) << "the cell entered";
    EXPECT_TRUE(cells.region.contains(view->visualRect(at(2, 1)))) << "the cell left";
    const QHeaderView *v = view->verticalHeader();
    const QRegion rows = QRegion(0, v->sectionViewportPosition(1), v->width(), v->sectionSize(1))
                         + QRect(0, v->sectionViewportPosition(4), v->width(), v->sectionSize(4));
    EXPECT_TRUE((rowHeads.region - rows).isEmpty()) << "the headings of rows 2 and 5 only";
    const QHeaderView *h = view->horizontalHeader();
    const QRegion cols = QRegion(h->sectionViewportPosition(0), 0, h->sectionSize(0), h->height())
                         + QRect(h->sectionViewportPosition(1), 0, h->sectionSize(1), h->height());
    EXPECT_TRUE((colHeads.region - cols).isEmpty()) << "the headings of columns 1 and 2 only";
}

// A list read again with the row the user clicked elsewhere shows that row
// as the current one, scrolled into sight, as a move of the program's: the
// window's handlers of a cell left hear nothing of it.
TEST_F(CursorWindow, AListReadAgainShowsTheRowClickedWhereItNowStands)
{
    grid.setRowKey({1});
    click(3, 2);
    cellsLeft = 0;
    {
        const KeptActiveRow kept(grid);
        for (int r = 1; r <= grid.MaxRows(); ++r)
            grid.setText(r, 1, QStringLiteral("%1.1").arg(grid.MaxRows() + 1 - r));
    }
    ASSERT_EQ(grid.text(38, 1), QStringLiteral("3.1"));
    EXPECT_EQ(active(), QPoint(2, 38));
    EXPECT_EQ(view->currentIndex(), at(38, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return inSight(38, 2); }));
    EXPECT_EQ(cellsLeft, 0);
}

// The row clicked left the list read again: no row is current, also once
// the grid takes the focus again; the user's own key then moves the cursor.
TEST_F(CursorWindow, AListReadAgainWithoutTheRowClickedLeavesNoneCurrent)
{
    grid.setRowKey({1});
    auto *other = new QLineEdit(&window);
    window.layout()->addWidget(other);
    click(3, 2);
    {
        const KeptActiveRow kept(grid);
        grid.setText(3, 1, QStringLiteral("gone"));
    }
    EXPECT_EQ(grid.activeRow(), 0);
    EXPECT_FALSE(view->currentIndex().isValid());

    other->setFocus(Qt::TabFocusReason);
    view->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
    EXPECT_FALSE(view->currentIndex().isValid()) << "the focus makes no row current";
    EXPECT_EQ(grid.activeRow(), 0);

    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(active().y(), 1) << "the user's key";
}
