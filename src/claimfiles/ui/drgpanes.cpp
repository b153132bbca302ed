/*
 * Lays out the detail panes of the DRG tab and carries one work-list row to the screen and back.
 * Opening a row sets currentRow, fills the panes through Drg_Listout and may run the grouper hook.
 * Completing runs the hook again, copies the panes back through Drg_Listin and sets the completed
 * flag from the DRG number. Both directions use the same place tables, so a pane row and its
 * work-list column have to be changed there together. The rest handles the code grids, the name
 * search, the claim cover and the keyboard, focus and right-click events.
 */
#include "claimfiles/ui/drgpage.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "claimfiles/drg/drgfinddata.h"
#include "claimfiles/drg/drglayout.h"
#include "claimfiles/ui/drgtabhooks.h"
#include "claims/master/masterbuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>

#include <vector>

using namespace orv::app;

namespace orv::claimfiles {

namespace {

// The general pane's rows 1 to 26: caption and work-list column.
struct PanePlace {
    const char *caption;
    int column;
};
// Entry r - 1 describes pane row r. The order matters beyond this pane: the receipt page reads its
// rows 7, 14, 16 and 19 by number, so an entry inserted above them would hand it the wrong texts.
const PanePlace kGeneralRows[] = {
    {"요양기관번호", 3},    {"명세서번호", 4},      {"보험자종별", 6},     {"보험자기호", 7},
    {"보험증번호", 8},      {"피보험자", 9},        {"수진자", 10},        {"주민등록번호", 11},
    {"상해외인기호", 54},   {"특정기호", 55},       {"수술여부", 52},      {"진료과목", 53},
    {"입원경로", 51},       {"입원일자", 56},       {"진료결과", 59},      {"입원일수", 57},
    {"당월진료기간", 58},   {"행위별총진료비", 64}, {"병록번호", 65},      {"청구구분", 12},
    {"접수번호", 13},       {"명세서번호", 14},     {"사유코드", 15},      {"참조", 66},
    {"임신주/분만횟수", 67}, {"신생아 체중", 68},
};
// Drg_Listin stops at this row, so columns 67 and 68 are shown in rows 25 and 26 but not copied
// back from them.
constexpr int kGeneralRowsWrittenBack = 24;
// The result pane's rows 1 to 6 and their columns (0: none).
const PanePlace kResultRows[] = {
    {"DRG번호", 63}, {"DRG명칭", 0}, {"분류별점수", 0}, {"총진료비", 60}, {"본인부담", 61}, {"청구액", 62},
};
// The selection grids: name header, first column, rows.
struct SelectGrid {
    const char *header;
    int firstColumn;
    int rows;
};
// Row i of a grid is column firstColumn + i - 1, so row 3 of the second grid is column 28. The
// ranges 16-25, 26-35, 36-40 and 41-45 adjoin each other and the mark columns from 46 on; giving a
// grid more rows would run it into its neighbour.
const SelectGrid kSelectGrids[] = {
    {"진단", 16, 10}, {"처치및수술", 26, 10}, {"검사", 36, 5}, {"영상진단및방사선치료", 41, 5}};
constexpr int kFirstMarkColumn = 46;
constexpr int kLastMarkColumn = 50;
// Whether this column is blank decides if a row can count as completed.
constexpr int kDrgNumberColumn = 63;
// Captions of the totals grid and, in the same order, of rows 4 to 7 of the claim cover.
const char *const kHeadRows[] = {"건수", "요양급여비용총액", "본인일부부담금", "청구액"};
const QColor kCompleted(192, 192, 255);

SpreadModel *paneGrid(QObject *parent, int rows, int cols)
{
    auto *m = new SpreadModel(rows, cols, parent);
    return m;
}

SpreadView *gridView(SpreadModel *m, QWidget *parent, const QString &name)
{
    auto *v = new SpreadView(m, parent);
    v->setObjectName(name);
    return v;
}

} // namespace

// Creates the models as children of the page and the views as children of the returned panel. It
// also connects the buttons and registers the grids whose events eventFilter handles.
QWidget *DrgPage::buildPanes()
{
    auto *panes = new QWidget(this);
    auto *grid = new QGridLayout(panes);
    for (int p = 0; p < 2; ++p) {
        const int rows = p == 0 ? int(std::size(kGeneralRows)) : int(std::size(kResultRows));
        SpBody[std::size_t(p)] = paneGrid(this, rows, 2);
        SpreadModel &body = *SpBody[std::size_t(p)];
        body.setColumnWidth(1, 14);
        body.setColumnWidth(2, 20);
        body.setLocked(1, true);
        for (int r = 1; r <= rows; ++r)
            body.setText(r, 1, QString::fromUtf8(p == 0 ? kGeneralRows[r - 1].caption : kResultRows[r - 1].caption));
        SpBodyView[std::size_t(p)] = gridView(SpBody[std::size_t(p)], panes, QStringLiteral("SpBody_%1").arg(p));
    }
    grid->addWidget(SpBodyView[0], 0, 0, 3, 1);
    grid->addWidget(SpBodyView[1], 0, 1);
    for (int g = 0; g < 4; ++g) {
        SpSelect[std::size_t(g)] = paneGrid(this, kSelectGrids[g].rows, 2);
        SpreadModel &sel = *SpSelect[std::size_t(g)];
        sel.setText(0, 1, QStringLiteral("코드"));
        sel.setText(0, 2, QString::fromUtf8(kSelectGrids[g].header));
        sel.setColumnWidth(1, 8);
        sel.setColumnWidth(2, 24);
        SpSelectView[std::size_t(g)] = gridView(SpSelect[std::size_t(g)], panes, QStringLiteral("SpSelect_%1").arg(g));
        // Both objects are watched because keys and focus reach the view while right clicks reach
        // its viewport; selectGrid accepts either one.
        orv::app::watchEvents(SpSelectView[std::size_t(g)], this);
        orv::app::watchEvents(SpSelectView[std::size_t(g)]->viewport(), this);
        SpSelectView[std::size_t(g)]->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
    grid->addWidget(SpSelectView[0], 1, 1);
    grid->addWidget(SpSelectView[1], 2, 1);
    grid->addWidget(SpSelectView[2], 3, 0);
    grid->addWidget(SpSelectView[3], 3, 1);

    auto *side = new QVBoxLayout;
    SSCheck1 = new QCheckBox(QStringLiteral("B(양측)"), panes);
    SSCheck2 = new QCheckBox(QStringLiteral("S(소절개4Cm미만)"), panes);
    SSCheck3 = new QCheckBox(QStringLiteral("L(복강경이용)"), panes);
    SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
    SSCheck2->setObjectName(QStringLiteral("SSCheck2"));
    SSCheck3->setObjectName(QStringLiteral("SSCheck3"));
    const auto button = [panes, side](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, panes);
        b->setObjectName(name);
        side->addWidget(b);
        return b;
    };
    for (QCheckBox *c : {SSCheck1, SSCheck2, SSCheck3})
        side->addWidget(c);
    CmdReDrg = button(QStringLiteral("CmdReDrg"), QStringLiteral("DRG재분류"));
    CmdComplete = button(QStringLiteral("CmdComplete"), QStringLiteral("완료"));
    CmdDelete = button(QStringLiteral("CmdDelete"), QStringLiteral("완료취소"));
    CmdAuto = button(QStringLiteral("CmdAuto"), QStringLiteral("자동분류"));
    connect(CmdReDrg, &QPushButton::clicked, this, &DrgPage::CmdReDrg_Click);
    connect(CmdComplete, &QPushButton::clicked, this, &DrgPage::CmdComplete_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &DrgPage::CmdDelete_Click);
    connect(CmdAuto, &QPushButton::clicked, this, &DrgPage::CmdAuto_Click);

    SpHead = paneGrid(this, 4, 1);
    SpHead->setText(0, 1, QStringLiteral("건강보험"));
    SpHead->setColumnWidth(1, 14);
    for (int r = 1; r <= 4; ++r) {
        SpHead->setText(r, 0, QString::fromUtf8(kHeadRows[r - 1]));
        SpHead->cellRef(r, 1).align = Qt::AlignRight | Qt::AlignVCenter;
    }
    SpHeadView = gridView(SpHead, panes, QStringLiteral("SpHead"));
    orv::app::watchEvents(SpHeadView, this);
    // The header reports right clicks by signal, so the cover is offered from the header and not
    // from the cells below it.
    SpHeadView->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SpHeadView->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this] { SpHead_HeaderRightClick(); });
    side->addWidget(SpHeadView);
    side->addStretch();
    grid->addLayout(side, 0, 2, 4, 1);

    // This model gets no view. The captions are set once here, while printCover fills in the
    // title, amounts and date before each print.
    spHeadPrn = new SpreadModel(8, 4, this);
    spHeadPrn->setColumnWidth(3, 18);
    spHeadPrn->setColumnWidth(4, 24);
    for (int r = 4; r <= 7; ++r)
        spHeadPrn->setText(r, 3, QString::fromUtf8(kHeadRows[r - 4]));
    return panes;
}

// With `on`, every edit trigger applies, including a single click or a change of current cell;
// without it, an editor needs a double click, the edit key or typing. eventFilter switches it on
// when a grid loses the focus and off when it gains it.
void DrgPage::setPermanentEdit(SpreadView *view, bool on)
{
    view->setEditTriggers(on ? QAbstractItemView::AllEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

// Empties the value column of the body grids, whose captions in column 1 stay, then the code
// grids, the totals and the check boxes. currentRow is not reset, so a Drg_Listin straight
// afterwards would write the blanks into that row.
void DrgPage::Drg_ClearPanes()
{
    for (SpreadModel *body : SpBody)
        for (int r = 0; r <= body->MaxRows(); ++r)
            body->setText(r, 2, QString());
    // The corners are given as column, then row, the reverse of setText. Starting at row 1 keeps
    // the headers in row 0.
    for (SpreadModel *sel : SpSelect)
        sel->clearText(1, 1, sel->MaxCols(), sel->MaxRows());
    SpHead->clearText(1, 1, SpHead->MaxCols(), SpHead->MaxRows());
    for (QCheckBox *c : {SSCheck1, SSCheck2, SSCheck3})
        c->setChecked(false);
}

// Copies from the work list to the screen without touching currentRow; the caller sets that if the
// row is to be written back later. A row outside 1 to the list's size leaves the panes as they
// were.
void DrgPage::Drg_Listout(int row, bool allRows)
{
    if (row < 1 || row > int(list.rows.size()))
        return;
    const drg::DrgRow &r = list.rows.at(row - 1);
    const int generalRows = allRows ? int(std::size(kGeneralRows)) : kGeneralRowsWrittenBack;
    for (int g = 1; g <= generalRows; ++g)
        SpBody[0]->setText(g, 2, r.column(kGeneralRows[g - 1].column));
    SpreadModel &result = *SpBody[1];
    result.setText(1, 2, r.column(kDrgNumberColumn));
    // The DRG name has no work-list column, so it is blanked rather than left over from the row
    // shown before.
    result.setText(2, 2, QString());
    for (int g = 4; g <= 6; ++g)
        result.setText(g, 2, r.column(kResultRows[g - 1].column));
    const bool korean = Setup_Rec().User.Dis_KorName_B;
    for (int g = 0; g < 4; ++g) {
        SpreadModel &sel = *SpSelect[std::size_t(g)];
        for (int i = 1; i <= kSelectGrids[g].rows; ++i) {
            const QString code = r.column(kSelectGrids[g].firstColumn + i - 1);
            sel.setText(i, 1, code);
            // The old name goes first, so an empty code ends up with an empty name and no lookup
            // is made for it.
            sel.setText(i, 2, QString());
            if (!code.trimmed().isEmpty())
                sel.setText(i, 2, drg::Drg_FindData(g, code, korean));
        }
        sel.setActiveCell(1, 1);
    }
    // A letter counts in whichever of the columns 46 to 50 it stands, regardless of case and
    // surrounding blanks. Drg_Listin is stricter and gives each letter a fixed column, so an S
    // found in 46 is written back to 47.
    const auto marked = [&r](QChar letter) {
        for (int c = kFirstMarkColumn; c <= kLastMarkColumn; ++c)
            if (r.column(c).trimmed().toUpper() == letter)
                return true;
        return false;
    };
    SSCheck1->setChecked(marked(QLatin1Char('B')));
    SSCheck2->setChecked(marked(QLatin1Char('S')));
    SSCheck3->setChecked(marked(QLatin1Char('L')));
}

// The reverse of Drg_Listout, for the row in currentRow; with no valid row open it does nothing.
// Only the codes of the selection grids are stored, since their names are looked up again at each
// showing.
void DrgPage::Drg_Listin()
{
    if (currentRow < 1 || currentRow > int(list.rows.size()))
        return;
    drg::DrgRow &r = list.rows[currentRow - 1];
    for (int g = 1; g <= kGeneralRowsWrittenBack; ++g)
        r.setColumn(kGeneralRows[g - 1].column, SpBody[0]->text(g, 2));
    // Result rows 2 and 3 are left out because their table column is 0, meaning they have no place
    // in the work list.
    for (int g : {1, 4, 5, 6})
        r.setColumn(kResultRows[g - 1].column, SpBody[1]->text(g, 2));
    for (int g = 0; g < 4; ++g)
        for (int i = 1; i <= kSelectGrids[g].rows; ++i)
            r.setColumn(kSelectGrids[g].firstColumn + i - 1, SpSelect[std::size_t(g)]->text(i, 1));
    // All five columns are emptied before the ticked letters are set. Otherwise an L standing in
    // column 50 would survive the unticking of its box and tick it again at the next showing.
    for (int c = kFirstMarkColumn; c <= kLastMarkColumn; ++c)
        r.setColumn(c, QString());
    if (SSCheck1->isChecked())
        r.setColumn(kFirstMarkColumn, QStringLiteral("B"));
    if (SSCheck2->isChecked())
        r.setColumn(kFirstMarkColumn + 1, QStringLiteral("S"));
    if (SSCheck3->isChecked())
        r.setColumn(kFirstMarkColumn + 2, QStringLiteral("L"));
}

// The grouper is an optional hook that receives the whole page. When none is set, the callers go
// on with the DRG number already in the pane.
void DrgPage::runGrouper()
{
    if (const auto &run = drgTabHooks().grouperRun)
        run(*this);
}

void DrgPage::SpList_Click(int, int row)
{
    // Set before the range check on purpose of the later steps: a click on the header stores 0,
    // and Drg_Listin and CmdComplete_Click then refuse to work on a row no longer selected.
    currentRow = row;
    if (row < 1 || row > int(list.rows.size()))
        return;
    Drg_Listout(row);
    // With ChkFind ticked a row is just shown, without a grouper run.
    if (!ChkFind->isChecked())
        runGrouper();
    SpList->setActiveCell(1, row);
    SpListView->setFocus();
    CmdDelete->setEnabled(list.rows.at(row - 1).completed);
}

// Runs the grouper on the panes, stores them in the open row and redraws it. It stops before any
// of this when an open cell edit cannot be ended, as the panes would not yet hold the clerk's
// input.
void DrgPage::CmdComplete_Click()
{
    if (!orv::app::endCellEdits(this))
        return;
    if (currentRow < 1 || currentRow > int(list.rows.size()))
        return;
    // Has to come before Drg_Listin, which copies whatever result the panes hold at that moment.
    runGrouper();
    CmdComplete->setEnabled(false);
    drg::DrgRow &r = list.rows[currentRow - 1];
    r.maxLength = drg::Drg_SpDef(drg::Drg_Layout(), drg::kWorkListKind);
    Drg_Listin();
    // A blank DRG number, even one made of spaces, leaves the row not completed.
    r.completed = !r.column(kDrgNumberColumn).trimmed().isEmpty();
    showRow(currentRow);
    CmdComplete->setEnabled(true);
    CmdDelete->setEnabled(true);
}

// Works on the active row of SpList, which can differ from currentRow after a name search or a
// move by keyboard. Just the flag is withdrawn; the row keeps its columns, including the DRG
// number.
void DrgPage::CmdDelete_Click()
{
    if (!orv::app::endCellEdits(this))
        return;
    const int row = SpList->activeRow();
    if (row < 1 || row > int(list.rows.size()) || !list.rows.at(row - 1).completed)
        return;
    list.rows[row - 1].completed = false;
    showRow(row);
    CmdDelete->setEnabled(false);
}

// Runs the grouper on the panes as they stand. Storing the result in the work list is left to
// CmdComplete_Click.
void DrgPage::CmdReDrg_Click()
{
    if (orv::app::endCellEdits(this))
        runGrouper();
}

void DrgPage::CmdAuto_Click()
{
    if (!orv::app::endCellEdits(this))
        return;
    const int count = int(list.rows.size());
    // The size is tested again on each pass because yield at the end of the loop can let other
    // actions change the list. Rows added beyond the first count are not visited.
    for (int row = 1; row <= count && row <= int(list.rows.size()); ++row) {
        Drg_Listout(row, false);
        if (!ChkFind->isChecked()) {
            SpList->setActiveCell(1, row);
            // Painting of the panes is paused while the row is opened and completed, so the
            // intermediate fillings do not flicker. It is resumed before the yield.
            std::vector<QWidget *> paused{SpBodyView[0], SpBodyView[1], SpHeadView};
            for (SpreadView *v : SpSelectView)
                paused.push_back(v);
            for (QWidget *w : paused)
                w->setUpdatesEnabled(false);
            SpList_Click(1, row);
            CmdComplete_Click();
            for (QWidget *w : paused)
                w->setUpdatesEnabled(true);
        }
        if (currentRow >= 1 && currentRow <= int(list.rows.size())) {
            drg::DrgRow &r = list.rows[currentRow - 1];
            r.completed = !r.column(kDrgNumberColumn).trimmed().isEmpty();
            showRow(currentRow);
        }
        if (m_host.run)
            m_host.run->yield();
    }
    MsgBox(QStringLiteral("자동분류완료   "), Msg::Exclamation, QStringLiteral("완료"));
}

// Looks up the name for the code in the grid's active row. The work list learns of the new code
// when Drg_Listin next runs.
void DrgPage::SpSelect_Enter(int grid)
{
    SpreadModel &sel = *SpSelect[std::size_t(grid)];
    const int row = sel.activeRow();
    if (row < 1 || row > sel.MaxRows())
        return;
    sel.setText(row, 2, drg::Drg_FindData(grid, sel.text(row, 1), Setup_Rec().User.Dis_KorName_B));
}

// Moves the clicked row to the top and shifts those above it down by one: with codes A, B, C a
// click on row 3 gives C, A, B. Other kinds of click, the header and rows without a code are
// ignored.
void DrgPage::SpSelect_RightClick(int grid, int kind, int row)
{
    SpreadModel &sel = *SpSelect[std::size_t(grid)];
    if (kind != 0 || row < 1 || row > sel.MaxRows() || sel.text(row, 1).trimmed().isEmpty())
        return;
    const QString code = sel.text(row, 1);
    const QString name = sel.text(row, 2);
    // Goes upwards from the clicked row so that each row is copied before it is overwritten; the
    // clicked row's own texts were saved above.
    for (int r = row; r > 1; --r) {
        sel.setText(r, 1, sel.text(r - 1, 1));
        sel.setText(r, 2, sel.text(r - 1, 2));
    }
    sel.setText(1, 1, code);
    sel.setText(1, 2, name);
}

// A hit moves the active cell but does not open the row; Enter in SpList does that. The search
// text is selected so that typing replaces it.
void DrgPage::TxtFindList_Enter()
{
    const int found = drg::findName(list.rows, SpList->activeRow(), TxtFindList->text());
    if (found > 0) {
        SpList->setActiveCell(1, found);
    }
    TxtFindList->selectAll();
}

void DrgPage::SpHead_HeaderRightClick()
{
    if (MsgBox(QStringLiteral("청구서를 출력하시겠습니까 ?"), Msg::OKCancel | Msg::Question, QStringLiteral("확인"))
        != Msg::OK)
        return;
    const std::unique_ptr<QPrinter> printer = makePrinter();
    printCover(*printer);
}

bool DrgPage::printCover(QPrinter &printer)
{
    spHeadPrn->setText(3, 3,
                       QLatin1Char(' ') + Combo_S_YY->currentText() + QLatin1Char(' ') + Combo_S_MM->currentText()
                           + QStringLiteral(" DRG 청구서"));
    // The four totals land three rows lower, so the claim amount in row 4 of SpHead goes to row 7
    // of the cover.
    for (int r = 1; r <= 4; ++r)
        spHeadPrn->setText(r + 3, 4, SpHead->text(r, 1));
    spHeadPrn->setText(8, 4, QStringLiteral("출력일 : ") + Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    GridPrintOptions options;
    options.gridLines = true;
    return GridPrinter(*spHeadPrn, options).print(printer);
}

int DrgPage::selectGrid(const QObject *o) const
{
    for (int g = 0; g < 4; ++g) {
        const SpreadView *view = SpSelectView[std::size_t(g)];
        // The null test matters while buildPanes is still running: the first grids are already
        // watched before the later views exist.
        if (view && (o == view || o == view->viewport()))
            return g;
    }
    return -1;
}

bool DrgPage::eventFilter(QObject *watched, QEvent *event)
{
    const int g = selectGrid(watched);
    if (watched == TxtFindList && event->type() == QEvent::FocusIn) {
        // Queued so that it runs after the mouse press that gave the focus, which would otherwise
        // drop the selection again.
        QMetaObject::invokeMethod(TxtFindList, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (watched == SpListView && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            SpList_Click(1, SpList->activeRow());
            return true;
        }
    } else if (g >= 0 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            SpSelect_Enter(g);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            // Tab goes round the four grids, from 3 back to 0, instead of moving from cell to
            // cell.
            SpSelectView[std::size_t((g + 1) % 4)]->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (g >= 0 && watched == SpSelectView[std::size_t(g)]
               && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        SpreadView *view = SpSelectView[std::size_t(g)];
        setPermanentEdit(view, event->type() == QEvent::FocusOut);
        if (event->type() == QEvent::FocusIn)
            view->setSelectionMode(QAbstractItemView::SingleSelection);
    } else if (g >= 0 && event->type() == QEvent::ContextMenu) {
        const auto *menu = static_cast<QContextMenuEvent *>(event);
        const QModelIndex at = SpSelectView[std::size_t(g)]->indexAt(menu->pos());
        // View rows count from 0 and model rows from 1, row 0 being the header. A click below the
        // last row has no valid index and is swallowed without effect.
        if (at.isValid())
            SpSelect_RightClick(g, 0, at.row() + 1);
        return true;
    } else if (watched == SpHeadView && event->type() == QEvent::FocusIn) {
        setPermanentEdit(SpHeadView, false);
    } else if (watched == SpHeadView && event->type() == QEvent::FocusOut) {
        setPermanentEdit(SpHeadView, true);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv::claimfiles
