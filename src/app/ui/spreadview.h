#pragma once
#include <QPixmap>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <utility>

class QTabBar;

namespace orv::app {

class SpreadModel;
struct Verdict;

// The `Sp_W_` grid: a table view over a SpreadModel, with the model's column
// widths (in characters) and hidden columns; a cell with a drop-down list
// is edited with a combo box of its items.
//
// A cell that takes typed numbers (SpreadModel::setNumberField) reads its
// editor's text through the cell's field when the edit ends: a text the
// field refuses is never put into the cell; it stays in the open editor,
// and the refusal is told (tellRefusal, app/ui/deferredbox.h) when the user
// ends the edit with Enter or Tab, leaves the editor for another control,
// or a save ends the edit (endEdit). The cell keeps what it held. Esc still
// cancels the edit, and so does the grid's window going (cancelCellEdits):
// a refusal not yet told for the cancelled editor is then not told.
//
// Enter (or Return, with any modifiers) in a cell's editor first puts the
// typed text into the cell and closes the editor, then goes to the grid's
// viewport as if the grid had taken it, so that every key handler watching
// the grid reads the cell as typed. A multi-line editor keeps its Enter.
//
// The current cell is the grid's active cell (SpreadModel::activeRow and
// activeCol), always: a move of the view's own (a click, also on the cell
// already current, a key, setCurrentIndex) sets the active cell, and the
// program setting the active cell moves the view's cursor there, scrolled
// into sight. That move raises nothing a move of the user's raises (the
// selection model's currentChanged and what watches it): the window's
// handlers of a cell left see only the user's moves. It redraws what it
// changes, as a move of the user's does: the rows (or cells) left and
// entered and their headings, not the whole grid. An open cell edit is
// left as it is (its text neither put into its cell nor dropped): the
// move is shown once the edit has ended, and Tab then stays where the
// rule put the cursor (the rule run on the commit); a click on another
// cell that ended the edit stands over such a move. A cell out of the grid
// leaves no cell current, also once the grid takes the focus, and a view
// left without a current cell leaves the grid without an active row (row 0).
class SpreadView : public QTableView
{
    Q_OBJECT
public:
    explicit SpreadView(QWidget *parent = nullptr);
    explicit SpreadView(SpreadModel *model, QWidget *parent = nullptr);

    SpreadModel *grid() const { return m_model; }
    void setGrid(SpreadModel *model);
    // Re-reads column widths (characters of the grid's digits) and hidden
    // columns from the model. A column of some width is never narrower than
    // its heading, so that the heading reads whole; a heading set later
    // widens its column the same way.
    void applyLayout();
    // Widens each column of col..col2 (from 1) of some width that is
    // narrower than the widest cell text of rows row..row2 (from 1) to show
    // that text whole, and keeps that width among the grid's column widths
    // (characters of its digits), so that every later layout keeps it: for
    // captions and headings written into cells.
    void widenToTexts(int col, int row, int col2, int row2);
    // Makes the view at least as wide as its visible columns, with its row
    // headers and its vertical scroll bar, so that no column needs scrolling;
    // with `columns`, as wide as its first `columns` columns.
    void fitColumns(int columns = -1);
    // Makes the view at least as high as its heading row and `rows` rows of
    // the default height, with its horizontal scroll bar.
    void fitRows(int rows);
    // Pictures drawn centred in check-box cells in place of the style's
    // check box: `off` not ticked, `on` ticked. Null pictures restore the box.
    void setCheckPictures(const QPixmap &off, const QPixmap &on);
    const QPixmap &checkPicture(bool ticked) const { return ticked ? m_checkOn : m_checkOff; }
    // A window's own check of the text typed into a cell (row, col from 1),
    // once the cell's number field, if it has one, has read it: a text it
    // refuses stays in the open editor and is told as a number a field
    // refuses; the cell keeps what it held, and Esc cancels. A check that is
    // done takes the text.
    using CellCheck = std::function<Verdict(int row, int col, const QString &text)>;
    void setCellCheck(CellCheck check) { m_cellCheck = std::move(check); }
    // Columns (from 1) typed down, line by line, as a technician types a
    // column of results: Enter in the editor of one of their cells puts the
    // text into the cell and then makes the next row's cell of the column
    // that takes typing current (locked cells passed; the next row when none
    // below takes it), unless the change moved the cursor itself. In every
    // other column Enter leaves the cursor on the cell, for the window's
    // rules.
    void setEnterMovesDown(const QList<int> &cols) { m_enterMovesDown = cols; }
    // Whether a cell's editor is open.
    bool editing() const { return state() == EditingState; }
    // Whether `o` is the open cell editor or inside it (not the grid, its
    // viewport or its headers): a window that watches keys application-wide
    // leaves an editor's Enter alone and takes it when it reaches the grid.
    bool isCellEditor(const QObject *o) const;
    using QTableView::edit;

    // How endEdit ends an open edit: as Enter in the editor does (the text
    // into the cell, the editor closed, then Enter handed to the grid so that
    // its key handlers run: a code's look-up), or with the text put into
    // the cell only, for a caller that looks the cell up itself.
    enum class EditEnd { Enter, TextOnly };
    // The one place a save, or a command that reads the grid, first ends an
    // open cell edit. False when the editor's text cannot go into the cell
    // (an incomplete masked text, or a number its cell's field refuses, told
    // in a box once this call has returned): the editor stays open and gets
    // the focus.
    // True otherwise, also when no edit is open. A window that watches the
    // grid's commits sees the change as after Enter.
    bool endEdit(EditEnd how = EditEnd::Enter);
    // Closes an open cell edit as Esc in its editor does: the typed text is
    // dropped and the cell keeps what it held.
    void cancelEdit();
    // The cell (row, col from 1) and the editor's text of the open edit;
    // row 0 when none is open.
    struct OpenEdit {
        int row = 0;
        int col = 0;
        QString text;
    };
    OpenEdit openEdit() const;

signals:
    // An editor's text went into its cell through `delegate`; sent while the
    // commit still runs (see commitData), so that a box its receivers show
    // neither commits nor closes that editor.
    void committed(QAbstractItemDelegate *delegate);
    // The current cell moved to the active cell the program set, without the
    // selection model's currentChanged: for the grid's own watchers of what
    // the current cell held (watchUserCellChanges).
    void activeCellShown();

protected:
    // A move of the view's own sets the grid's active cell.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A grid without an active cell among its cells (the row picked left
    // the list) gets no current cell by taking the focus, where a view
    // otherwise makes its first cell current: a key then acts on nobody.
    void focusInEvent(QFocusEvent *event) override;
    // An editor holding a number its cell refuses commits nothing and stays
    // open, however the view ends the edit (the current cell moved away).
    // While an editor's commit runs, the grid's change handlers may show a
    // box, which takes the focus: the editor's leaving then commits nothing
    // more and closes nothing; the edit ends as it began, once the commit
    // has returned.
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    class EditorEnterFilter;
    // Moves the current cell to the grid's active cell (see the class).
    void showActiveCell();
    // Redraws what a move of the current cell that raised nothing changed
    // on the screen, as the view and its headings redraw a move of the
    // user's: the cells left and entered, the rows or cells whose
    // selection changed from `before` to what it is now, and their headings.
    void redrawMove(const QModelIndex &left, const QModelIndex &entered, const QItemSelection &before);
    // The grid's active cell; invalid when it lies outside the grid.
    QModelIndex activeIndex() const;
    // The width that shows the column's heading whole, as the header draws
    // it; 0 without a shown heading.
    int headingWidth(int col) const;
    void widenToHeadings(int first, int last);
    // The refusal of the text in `editor` of the cell `at` by the cell's
    // number field, or else by the window's cell check; done when neither
    // refuses it.
    Verdict refusal(QWidget *editor, const QPersistentModelIndex &at) const;
    // Whether the editor holds a refused number; then the refusal is told,
    // the cursor afterwards back in the editor with its text selected.
    bool tellRefused(QWidget *editor, const QPersistentModelIndex &at);
    // The cell of an editor this view opened; invalid for any other widget.
    QPersistentModelIndex cellOf(QWidget *editor) const;
    // Commits and closes the editor of `at`, then hands the key to the grid.
    bool endEditByEnter(QWidget *editor, const QPersistentModelIndex &at, const QKeyEvent &key);
    // Puts the editor's text into the cell at `at` and closes the editor;
    // false when its input is not acceptable.
    bool commitEditor(QWidget *editor, const QPersistentModelIndex &at);
    // Enter handed to the grid after an edit it ended, as if the grid had taken it.
    void enterAfterEdit(const QKeyEvent &key);
    // After the user's Enter ended the edit of `from`: the next row's cell
    // of a column typed down becomes current, unless the cursor has moved.
    void moveDownAfterEnter(const QPersistentModelIndex &from);
    // The open editor and its cell; a null editor when none is open.
    std::pair<QWidget *, QPersistentModelIndex> openEditor() const;

    SpreadModel *m_model = nullptr;
    CellCheck m_cellCheck;
    bool m_enterEndedEdit = false;
    QList<int> m_enterMovesDown;
    // A move of the view's own is under way (currentChanged).
    bool m_viewMoving = false;
    // The view takes its grid (setModel).
    bool m_takingGrid = false;
    // The editor whose text is going into its cell.
    QPointer<QWidget> m_committing;
    QPixmap m_checkOff, m_checkOn;
};

// Ends the open cell edit of every grid inside `window` (SpreadView::endEdit);
// false when one of them could not be ended.
bool endCellEdits(QWidget *window, SpreadView::EditEnd how = SpreadView::EditEnd::Enter);
// Cancels the open cell edit of every grid of `window`, not of a window
// above it (SpreadView::cancelEdit): for a window whose Esc closes it before
// the editor sees the key. Every window that goes (closed, or hidden to be
// shown again) has its edits cancelled so as it goes.
void cancelCellEdits(QWidget *window);

// For a tab that closes its window (tab `exitTab` of `tabs`): its press
// cancels the window's open cell edits, before the page it hides would put
// them into their cells.
void cancelCellEditsOnExitTab(QTabBar *tabs, int exitTab);

// Asks whether `window` closes (`ask`, true when the answer closes it) with
// its open cell edits kept as they are: the question takes the focus
// without putting a typed text into its cell. The answer that closes cancels
// the edits, and the caller then closes the window; any other answer leaves
// the window as it was, the editor holding what was typed and taking the
// cursor again once the box has gone.
bool closingConfirmed(QWidget *window, const std::function<bool()> &ask);

// Calls `changed`(column, row) (from 1) each time the user has changed a
// cell of `view` and left it; a cell left as it was calls nothing. The
// change is measured from what the cell held when its edit began, also when
// the program rewrote the cell while the cursor stood on it.
void watchUserCellChanges(QAbstractItemView *view, const std::function<void(int, int)> &changed);

// Calls `changed`(column, row) (from 1) once the editor of a cell of `view`
// has closed after the user changed the cell (Enter, Tab, leaving the
// editor, or SpreadView::endEdit), with any of the delegates the view has
// when called. An edit cancelled with Esc, and one that leaves the cell as
// its edit found it, call nothing: a handler that stores what was typed
// stores only what the user committed.
void watchCommittedCellEdits(QAbstractItemView *view, const std::function<void(int, int)> &changed);

} // namespace orv::app

namespace Class_W_SubFunction {
// Spread_Clear on a view: hidden while the block is changed, shown again unless NotVisible.
void Spread_Clear(orv::app::SpreadView *SpCtl, int Col, int Row, int Col2, int Row2, int Act, int MaxRow, int sc, int SR,
                  bool NotVisible = false);
} // namespace Class_W_SubFunction
