#pragma once

namespace orv::app {
class SpreadModel;
}

// Editing an outpatient receipt sheet of the payment list: the two-copy
// sheet (index 5, the clinic's copy seven columns to the right) and the
// single-copy sheet (index 6).
namespace orv::payments {

// The column offset of the clinic's copy on the two-copy sheet.
constexpr int kClinicCopyOffset = 7;

// Recomputes the sheet after cell (row, col) of receipt sheet `sheetIndex`
// changed; any other sheet than 5 or 6 is left alone. On sheet 5 a change
// left of column 9 is first copied to the clinic's copy (col + 7). Then for
// each copy (offset e): row 33 the sums of rows 10 to 32 of columns e+4 and
// e+5; ④ (10, e+7) = ① + ② + ③, ⑤ (12, e+7) = ① + ③, ⑦ (15, e+7) = ① + ③ − ⑥,
// with ① (34, e+4), ② (35, e+4), ③ the uninsured sum and ⑥ (14, e+7). The
// sums run in single precision, as the sheet always kept them, and are
// written as whole won.
void ReceiptSheetRecalc(orv::app::SpreadModel &sheet, int sheetIndex, int row, int col);

} // namespace orv::payments

namespace Class_W_SubFunction {

// Empties the value cells of the copy at column offset `c` (0, or 7 for the
// clinic's copy): rows 1, 6 and 8 columns c+2..c+7; rows 10-33 columns
// c+4..c+5; rows 34-38 column c+4; rows 30-31 column c+3; rows 10-16 column
// c+7; rows 18-38 columns c+6..c+7. Then "-" goes into (20, c+5) and the
// clinic's free text back into column c+6 (YS_TempText_In). Labels stay.
void ReceiptSheetClear(orv::app::SpreadModel &sheet, short c);

} // namespace Class_W_SubFunction
