/*
 * Works out a receipt sheet's totals from the cells it shows, without the calculation record. On
 * the current form each copy is totalled from its own cells, so the changed cell is carried over
 * first. On the older form only the first copy is totalled, and the second is then overwritten
 * with it.
 */
#include "ward/receipts/receiptrecalc.h"

#include "app/grid/spreadmodel.h"
#include "payments/receipts/receiptsheet.h"

using namespace orv::app;

namespace orv::ward {

namespace {

// A cell read as the receipt ledger reads it: by the rule of typed numbers,
// 0 when blank or refused.
double amount(const SpreadModel &s, int row, int col) { return orv::payments::receiptCellNumber(s, row, col); }

double columnSum(const SpreadModel &s, int col, int fromRow, int toRow)
{
    double sum = 0;
    for (int row = fromRow; row <= toRow; ++row)
        sum += amount(s, row, col);
    return sum;
}

} // namespace

void recalcCurrentSheet(SpreadModel &sheet, int index, int row, int col)
{
    // The landscape sheet's supplier copy stands seven columns to the right.
    constexpr int kSupplierCopy = 7;
    if (index == 0 && col < 9)
        sheet.setText(row, col + kSupplierCopy, sheet.text(row, col));
    const QList<int> copies = index == 0 ? QList<int>{0, kSupplierCopy} : QList<int>{0};
    for (const int o : copies) {
        // Row 33 must be rewritten before its column 5 is read below as ③, or the totals would use
        // the sum from before the change.
        sheet.setValue(33, o + 4, columnSum(sheet, o + 4, 10, 32));
        sheet.setValue(33, o + 5, columnSum(sheet, o + 5, 10, 32));
        const double one = amount(sheet, 34, o + 4);
        const double two = amount(sheet, 35, o + 4);
        const double three = amount(sheet, 33, o + 5);
        const double six = amount(sheet, 14, o + 7);
        // With ① 20000, ② 80000, ③ 5000 and ⑥ 10000 the bill is 105000, the patient's share 25000
        // and the amount to collect 15000.
        sheet.setValue(10, o + 7, one + two + three);
        sheet.setValue(12, o + 7, one + three);
        sheet.setValue(15, o + 7, one + three - six);
    }
}

void recalcOlderSheet(SpreadModel &older, int col)
{
    if (col > 5)
        return;
    const double sum3 = columnSum(older, 3, 14, 28);
    const double sum5 = columnSum(older, 5, 14, 28);
    const double two = amount(older, 31, 3);
    const double four = amount(older, 31, 5);
    const double five = amount(older, 33, 4);
    const double six = amount(older, 29, 5);
    older.setValue(29, 3, sum3);
    older.setValue(30, 5, sum5);
    // With sums of 100000 and 5000, ② 80000 and ④ 0 the patient owes 25000; ⑤ 10000 and ⑥ 1000
    // then leave 14000 to collect.
    const double total = sum3 - two + sum5 + four;
    older.setValue(33, 2, total);
    older.setValue(33, 3, two);
    older.setValue(33, 5, total - five - six);
    older.setValue(35, 3, total - five - six);
    // Copying comes last so that the second copy receives the totals just written.
    for (int row = 5; row <= 35; ++row)
        for (int c = 2; c <= 5; ++c)
            older.setText(row, c + 6, older.text(row, c));
}

} // namespace orv::ward
