/*
 * Handles the mouse on the three list grids and on two of the filter panels. wireListGrids
 * connects the signals to the handlers, turning Qt's positions from 0 into grid rows and columns
 * from 1. A patient picked from a row leaves through Public_Dim().ChartNo_T, after which the
 * window hides or closes and the caller reads it. Each grid has its own edit mode flag and saved
 * widths, both found through listIndex.
 */
#include "payments/ui/sunaplist/frm_w_sunaplist.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "payments/lists/hiddencolumns.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace orv::app;

namespace {

// Rows 1 to 3 stand above the records, so they are neither sorted nor opened; the first record is
// row 3 in the view's own counting.
constexpr int kFirstRecordRow = 4;
// The chart-number column of Sp_W_SuNap, Sp_W_JangBu and Sp_W_Bank.
constexpr int kChartColumn[3] = {2, 3, 4};

// Gives the bare number: "12-345 " becomes "12345", and a cell with only hyphens and blanks
// becomes empty.
QString chartNoOf(const SpreadModel &grid, int row, int col)
{
    return grid.text(row, col).remove(QLatin1Char('-')).trimmed();
}

} // namespace

void frm_W_SuNapList::wireListGrids()
{
    MenuPersonTab = new QMenu(this);
    MenuPersonTab->setObjectName(QStringLiteral("MenuPersonTab"));
    const char *const items[3] = {"신상등록 화면으로", "수납장부 화면으로", "통장식수납 화면으로"};
    for (int i = 0; i < 3; ++i) {
        QAction *a = MenuPersonTab->addAction(QString::fromUtf8(items[i]));
        a->setObjectName(QStringLiteral("MenuPersonTab_%1").arg(i));
        // Items 0, 1 and 2 give 2, 3 and 4, the values the caller expects in PersonTabindex.
        connect(a, &QAction::triggered, this, [this, i] { personTab(i + 2); });
    }
    for (SpreadView *view : {Sp_W_SuNap, Sp_W_JangBu, Sp_W_Bank}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QHeaderView *header = view->horizontalHeader();
        header->setSectionsClickable(true);
        connect(header, &QHeaderView::sectionClicked, this,
                [this, view](int section) { ListHeaderClick(view, section + 1, false); });
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, [this, view, header](const QPoint &pos) {
            // The point may lie to the right of the last column, where logicalIndexAt gives -1.
            const int section = header->logicalIndexAt(pos);
            if (section >= 0)
                ListHeaderClick(view, section + 1, true);
        });
        if (auto *corner = view->findChild<QAbstractButton *>()) {
            corner->setObjectName(view->objectName() + QStringLiteral("_Corner"));
            // Qt's table view ties its corner button to selecting all cells. That connection is
            // cut first, so a click only switches the mode.
            disconnect(corner, nullptr, view, nullptr);
            connect(corner, &QAbstractButton::clicked, this, [this, view] { ListCornerClick(view); });
        }
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
            const QModelIndex index = view->indexAt(pos);
            if (index.isValid())
                ListRecordRightClick(view, index.row() + 1, view->viewport()->mapToGlobal(pos));
        });
    }
    connect(Sp_W_SuNap, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { ListRecordDoubleClick(index.row() + 1); });
    // Only these two panels have an action in panelEvent; a further case there needs its index
    // added here.
    for (int i : {0, 2})
        orv::app::watchEvents(SSPanel1[i], this);
    SSPanel1[0]->setToolTip(QStringLiteral("더블클릭하면 오늘날짜로"));
}

// Any view that is not one of the first two counts as Sp_W_Bank, so only the three list grids may
// be passed.
int frm_W_SuNapList::listIndex(const SpreadView *view) const
{
    return view == Sp_W_SuNap ? 0 : view == Sp_W_JangBu ? 1 : 2;
}

// Whole records move, since the block spans all columns from row 4 to the last; the rows above
// stay in place. A grid of fewer than 4 rows has nothing to sort.
void frm_W_SuNapList::ListHeaderClick(SpreadView *view, int col, bool rightButton)
{
    SpreadModel &grid = *view->grid();
    if (col < 1 || grid.MaxRows() < kFirstRecordRow)
        return;
    grid.sortBlock(1, kFirstRecordRow, grid.MaxCols(), grid.MaxRows(), col,
                   rightButton ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool frm_W_SuNapList::listFlagsEdited(const SpreadView *view) const { return m_listFlagsEdited[listIndex(view)]; }

// Entering the mode shows the hidden columns and allows editing; leaving it applies the hide
// flags, writes them to the grid's file and locks the cells again. The same m_listWidths entry
// goes to both actions, so they must stay paired.
void frm_W_SuNapList::ListCornerClick(SpreadView *view)
{
    const int i = listIndex(view);
    SpreadModel &grid = *view->grid();
    if (!m_listFlagsEdited[i]) {
        m_listFlagsEdited[i] = true;
        view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        Class_W_SubFunction::Spread_NotHidden_Action(grid, m_listWidths[i]);
    } else {
        m_listFlagsEdited[i] = false;
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        Class_W_SubFunction::Spread_Hidden_Action(grid, m_listWidths[i]);
        // The file is chosen by the view's object name, so renaming a grid object would part it
        // from its saved flags.
        Msg::show(Class_W_SubFunction::Spread_Hidden_Write(
            grid, Class_W_SubFunction::Spread_Hidden_File(view->objectName())));
    }
    view->applyLayout();
    // View row 0 is grid row 1, which shows only in edit mode. The flag was already switched
    // above, so this tests the new state.
    view->setRowHidden(0, !m_listFlagsEdited[i]);
}

bool frm_W_SuNapList::ListRecordRightClick(SpreadView *view, int row, const QPoint &globalPos)
{
    if (row < kFirstRecordRow)
        return false;
    SpreadModel &grid = *view->grid();
    const int col = kChartColumn[listIndex(view)];
    grid.setActiveCell(col, row);
    const QString chartNo = chartNoOf(grid, row, col);
    if (chartNo.isEmpty())
        return false;
    // Stored before the menu opens, because personTab sets only the page number and relies on the
    // chart number being there.
    Public_Dim().ChartNo_T = chartNo;
    MenuPersonTab->popup(globalPos);
    return true;
}

// The window is hidden and not closed, so its lists and filters are still there on return.
// PersonTabindex is set first, as hiding ends a modal exec and lets the caller read it.
void frm_W_SuNapList::personTab(int tab)
{
    MenuPersonTab->hide();
    PersonTabindex = tab;
    hide();
}

// Unlike the right click, this closes the window even when the row has no chart number, and then
// hands back an empty one.
void frm_W_SuNapList::ListRecordDoubleClick(int row)
{
    if (row < kFirstRecordRow)
        return;
    Public_Dim().ChartNo_T = chartNoOf(SuNap, row, kChartColumn[0]);
    close();
}

// A double click on panel 0 sets dates 0 and 2 to today and leaves the end dates alone. Releasing
// the mouse on panel 2 opens the patient search and loads the visits of the patient found.
void frm_W_SuNapList::panelEvent(int index, QEvent::Type type)
{
    if (index == 0 && type == QEvent::MouseButtonDblClick) {
        for (int d : {0, 2})
            DateCombo_W_Slip[d]->setDate(Clock::today());
    } else if (index == 2 && type == QEvent::MouseButtonRelease) {
        // Emptied first, so that a search left without a choice is not taken for the patient
        // chosen earlier.
        Public_Dim().ChartNo_T.clear();
        DeskRegistry::open(QStringLiteral("frm_W_Search_Person"), true);
        const PublicDimRecord &dim = Public_Dim();
        if (!dim.ChartNo_T.trimmed().isEmpty()) {
            Mask_W_In->setText(dim.ChartNo_T.trimmed());
            Text_W_In->setText(dim.Nm_T.trimmed());
            // The period is widened back to 1 January of the end date's year: an end of 2024-03-15
            // gives a start of 2024-01-01. This must precede the load, which reads the controls.
            DateCombo_W_Slip[0]->setDate(QDate(DateCombo_W_Slip[1]->date().year(), 1, 1));
            VisitPaymentListLoad();
        }
        // Has to stay behind the reads above, since the number and name are taken from this same
        // shared record.
        Class_W_SubFunction::Public_Dim_Clear();
    }
}
