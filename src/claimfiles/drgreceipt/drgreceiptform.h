#pragma once
#include "app/grid/spreadmodel.h"
#include "claimfiles/drgreceipt/drgreceipttables.h"

#include <QObject>

#include <array>
#include <optional>

// The DRG inpatient receipt form: five small grids `SpM` 0 to 4 (head,
// items, full-pay items, totals, received amount), their labels locked.
namespace orv::claimfiles::drgreceipt {

// Amount cells take whole won from -99,999,999 to 99,999,999; an edit
// outside that range, or one that is not a number, is refused.
constexpr qint64 kAmountLimit = 99'999'999;

// A grid of the form: amount cells (cell type Number) refuse an edit that
// is not a whole number within kAmountLimit; an empty text is taken.
class ReceiptGrid : public orv::app::SpreadModel
{
    Q_OBJECT
public:
    ReceiptGrid(int rows, int cols, QObject *parent) : SpreadModel(rows, cols, parent) {}
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
};

class DrgReceiptForm : public QObject
{
    Q_OBJECT
public:
    enum Grid { Head = 0, Items = 1, FullPay = 2, Totals = 3, Received = 4 };
    explicit DrgReceiptForm(QObject *parent = nullptr);

    std::array<ReceiptGrid *, 5> SpM{};
    // Opened as a new receipt and not saved yet: its number is taken at save.
    bool isNew = false;
    // Whose receipt the form shows: the chart number of the stored receipt
    // as its load read it or its last save wrote it (empty for a new one).
    // A save or delete under the form's number acts on that receipt only.
    QString storedChartNo;

    orv::app::SpreadModel &grid(Grid g) const { return *SpM[std::size_t(g)]; }
    // A head cell by (column, row), as the receipt names them: (2,1) the number.
    QString head(int col, int row) const { return grid(Head).text(row, col); }
    void setHead(int col, int row, const QString &text) { grid(Head).setText(row, col, text); }
    // An amount cell read as whole won (a fraction rounded half away from 0).
    qint64 amount(Grid g, int row, int col) const;
    void setAmount(Grid g, int row, int col, qint64 won);

private:
    void buildHead();
    void buildItems();
    void buildFullPay();
    void buildTotals();
    // Row 15 of the item grid: the sums of rows 2 to 14 of columns 2 and 3.
    void sumItems();
    bool m_summing = false;
};

// Where a stored cell number (`colys_i`) sits on the form, and where the
// name stored with it is (nameRow 0: none).
struct CellPlace {
    DrgReceiptForm::Grid grid;
    int row, col;
    int nameRow = 0, nameCol = 0;
};
// The cell numbers in the order they are stored: 1 to 13, 21 to 33, 41 to
// 43, 61 to 65.
QList<int> cellNumbers();
std::optional<CellPlace> cellPlace(int colys);

// Empties every data cell and names the free item rows 12 to 14 "기타",
// "" and "".
void Drgys_Clear(DrgReceiptForm &form);
// Totals row 4 := non-covered "계" + patient's share (totals row 2) +
// selected-care "계" + the three full-pay amounts; the received amount :=
// that less the already-paid amount (totals row 5). Rows 1 and 3 are left.
void Drgys_ReCalcPrice(DrgReceiptForm &form);

// The form as stored under (`ymd`, `no`): the head's cells and every
// non-zero amount cell with its name; `hday` the date of this save.
Receipt gather(const DrgReceiptForm &form, const QString &ymd, int no, const QString &hday);
// Empties the form, then shows `receipt` (its head without `hday`; cells
// of unknown numbers skipped; names of 11-13 and 41-43).
void show(DrgReceiptForm &form, const Receipt &receipt);

} // namespace orv::claimfiles::drgreceipt
