/*
 * Keeps an outpatient receipt's totals in step with an edited cell, and empties a copy for the
 * next receipt. ReceiptSheetRecalc carries the edit over to the clinic's copy first and then
 * recomputes each copy from its own cells, while ReceiptSheetClear handles one copy per call.
 */
#include "payments/receipts/receiptsheetedit.h"

#include "app/grid/spreadmodel.h"
#include "billing/receipts/receiptfreetext.h"
#include "payments/receipts/receiptsheet.h"

#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr int kTwoCopySheet = 5;
constexpr int kOneCopySheet = 6;
constexpr int kMirroredBelow = 9;

float cellFloat(const SpreadModel &sheet, int row, int col) { return float(receiptCellNumber(sheet, row, col)); }

// Halves round away from zero: 1234.5 is written as 1235.
void setWon(SpreadModel &sheet, int row, int col, float v) { sheet.setValue(row, col, double(std::llround(v))); }

// With ① 3000, ② 7000, ③ 5000 and ⑥ 2000 this gives ④ 15000, ⑤ 8000 and ⑦ 6000. The insured sum
// reaches row 33 only; ① and ② are taken as they stand.
void recalcCopy(SpreadModel &sheet, int e)
{
    const float patient = cellFloat(sheet, 34, e + 4);
    const float insurer = cellFloat(sheet, 35, e + 4);
    const float paid = cellFloat(sheet, 14, e + 7);
    float insured = 0;
    float uninsured = 0;
    for (int r = 10; r <= 32; ++r) {
        insured += cellFloat(sheet, r, e + 4);
        uninsured += cellFloat(sheet, r, e + 5);
    }
    setWon(sheet, 33, e + 4, insured);
    setWon(sheet, 33, e + 5, uninsured);
    setWon(sheet, 10, e + 7, patient + insurer + uninsured);
    setWon(sheet, 12, e + 7, patient + uninsured);
    setWon(sheet, 15, e + 7, patient + uninsured - paid);
}

} // namespace

void ReceiptSheetRecalc(SpreadModel &sheet, int sheetIndex, int row, int col)
{
    if (sheetIndex != kTwoCopySheet && sheetIndex != kOneCopySheet)
        return;
    // An edit in the clinic's copy is not carried back to the first.
    if (sheetIndex == kTwoCopySheet && col < kMirroredBelow)
        sheet.setText(row, col + kClinicCopyOffset, sheet.text(row, col));
    recalcCopy(sheet, 0);
    if (sheetIndex == kTwoCopySheet)
        recalcCopy(sheet, kClinicCopyOffset);
}

} // namespace orv::payments

namespace Class_W_SubFunction {

void ReceiptSheetClear(SpreadModel &sheet, short c)
{
    for (int row : {1, 6, 8})
        sheet.clearText(c + 2, row, c + 7, row);
    sheet.clearText(c + 4, 10, c + 5, 33);
    sheet.clearText(c + 4, 34, c + 4, 38);
    sheet.clearText(c + 3, 30, c + 3, 31);
    sheet.clearText(c + 7, 10, c + 7, 16);
    sheet.clearText(c + 6, 18, c + 7, 38);
    // Has to follow the clearing of rows 10 to 33, which would wipe the dash.
    sheet.setText(20, c + 5, QStringLiteral("-"));
    YS_TempText_In(sheet, c);
}

} // namespace Class_W_SubFunction
