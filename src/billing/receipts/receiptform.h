#pragma once
#include "app/text/numbertext.h"

#include <span>

namespace orv::app {
class SpreadModel;
}

// The printed receipt forms as grid sheets: fixed label cells and empty
// value cells, laid out like the paper form. The cash desk fills them
// (receiptsheets.h); the payment list lays out its own sheets with the same
// forms.
namespace orv::billing {

// A label of a form: (row, column) and its text.
struct FormLabel {
    int row, col;
    const char *text;
};

// Sizes the sheet to `rows` x `cols`, empties every cell (the header cells
// (0, 0) and (0, 1) too, which carry a stored receipt's marks) and writes
// the labels; with `copyOffset` above 0 each label also `copyOffset`
// columns to the right.
void layOutForm(orv::app::SpreadModel &sheet, int rows, int cols, std::span<const FormLabel> labels,
                int copyOffset = 0);

// Lays out the outpatient bill and receipt form on `sheet`: 43 rows, the
// first copy's labels in columns 2 to 7 and, on a two-copy sheet, the same
// labels seven columns to the right with the supplier's title in (3, 11).
// Every other cell is emptied.
void layOutReceiptForm(orv::app::SpreadModel &sheet, bool twoCopies);

// An amount of a receipt sheet as the clerk may edit it ("영수증 금액"):
// thousands separators, decimals and a sign (a collected amount falls below
// 0 after an earlier payment).
orv::app::NumberField receiptAmountField();
// Makes the amount cells of the receipt form's copy at column offset
// `copyOffset` (outpatient and inpatient forms alike) number cells of
// receiptAmountField: the item rows 10 to 32 and their sums in row 33 of
// columns 4 and 5 (not the "-" of (20, 5)), ① and ② in rows 34 and 35 of
// column 4, and ④ to ⑦ in rows 10, 12, 14 and 15 of column 7.
void markReceiptAmounts(orv::app::SpreadModel &sheet, int copyOffset);

// The simple outpatient bill "간이 외래 진료비 계산서ㆍ영수증": 20 rows, 5
// columns; amounts in column 5, rows 8 to 11.
void layOutSimpleBill(orv::app::SpreadModel &sheet);

} // namespace orv::billing
