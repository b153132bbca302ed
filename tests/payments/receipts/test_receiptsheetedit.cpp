/*
 * Checks the arithmetic and the clearing of a receipt sheet that is edited by hand, on grids alone
 * and without a database. A test lays the form out, fills in amounts, calls the recalculation with
 * a sheet kind and the edited cell, and compares the totals of each copy. The copies lie 7 columns
 * apart, so the helpers take or step through a column offset of 0 or 7.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "billing/receipts/receiptfreetext.h"
#include "payments/receipts/receiptform.h"
#include "payments/receipts/receiptsheetedit.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orv::payments::ReceiptSheetRecalc;
using orvtest::u;

namespace {

// ① 3000, ② 10000, ③ 2000 (uninsured in row 20), ⑥ 0, insured items 13000.
void fillArithmeticExample(SpreadModel &sheet, int copies)
{
    for (int e = 0; e < copies * 7; e += 7) {
        sheet.setText(10, e + 4, QStringLiteral("9000"));
        // The thousands separator is deliberate: the insured sum reaches 9,000 + 4,000 = 13,000
        // only if the comma is read correctly.
        sheet.setText(13, e + 4, QStringLiteral("4,000"));
        sheet.setText(20, e + 5, QStringLiteral("2000"));
        sheet.setText(34, e + 4, QStringLiteral("3000"));
        sheet.setText(35, e + 4, QStringLiteral("10000"));
        sheet.setText(14, e + 7, QStringLiteral("0"));
    }
}

struct CopyTotals {
    const char *total, *patientTotal, *received, *insuredSum, *uninsuredSum;
};

void expectCopy(const SpreadModel &s, int e, const CopyTotals &t)
{
    EXPECT_EQ(s.text(10, e + 7), QLatin1String(t.total)) << "copy at " << e;
    EXPECT_EQ(s.text(12, e + 7), QLatin1String(t.patientTotal)) << "copy at " << e;
    EXPECT_EQ(s.text(15, e + 7), QLatin1String(t.received)) << "copy at " << e;
    EXPECT_EQ(s.text(33, e + 4), QLatin1String(t.insuredSum)) << "copy at " << e;
    EXPECT_EQ(s.text(33, e + 5), QLatin1String(t.uninsuredSum)) << "copy at " << e;
}

} // namespace

// The share rises from 3,000 to 4,000 in the first copy only, and the call has to carry it to
// column 11. The total is then 4,000 + 10,000 + 2,000 = 16,000 and the patient's part 4,000 +
// 2,000 = 6,000.
TEST(ReceiptSheetRecalc, PatientShareChangeOnTheTwoCopySheetReachesBothCopies)
{
    SpreadModel sheet;
    orv::payments::layOutReceiptForm(sheet, true);
    fillArithmeticExample(sheet, 2);
    sheet.setText(34, 4, QStringLiteral("4000"));
    ReceiptSheetRecalc(sheet, 5, 34, 4);
    EXPECT_EQ(sheet.text(34, 11), QStringLiteral("4000"));
    expectCopy(sheet, 0, {"16000", "6000", "6000", "13000", "2000"});
    expectCopy(sheet, 7, {"16000", "6000", "6000", "13000", "2000"});
}

// The amount received is the patient's part less what was paid before: 5,000 - 1,500 = 3,500 in
// the second copy, while the first keeps 5,000.
TEST(ReceiptSheetRecalc, PaidBeforeLowersTheAmountReceivedOfItsCopyOnly)
{
    SpreadModel sheet;
    orv::payments::layOutReceiptForm(sheet, true);
    fillArithmeticExample(sheet, 2);
    sheet.setText(14, 14, QStringLiteral("1500"));
    ReceiptSheetRecalc(sheet, 5, 14, 14);
    EXPECT_EQ(sheet.text(14, 7), QStringLiteral("0")) << "columns from 9 on are not mirrored";
    expectCopy(sheet, 0, {"15000", "5000", "5000", "13000", "2000"});
    expectCopy(sheet, 7, {"15000", "5000", "3500", "13000", "2000"});
}

// Kind 6 recalculates the single copy without mirroring, and kind 1 leaves the sheet as it was, so
// its total stays empty.
TEST(ReceiptSheetRecalc, SingleCopySheetAndOtherSheets)
{
    SpreadModel one;
    orv::payments::layOutReceiptForm(one, false);
    fillArithmeticExample(one, 1);
    ReceiptSheetRecalc(one, 6, 34, 4);
    expectCopy(one, 0, {"15000", "5000", "5000", "13000", "2000"});
    EXPECT_EQ(one.text(34, 11), QString()) << "nothing is mirrored on the single copy";

    SpreadModel other;
    orv::payments::layOutReceiptForm(other, false);
    fillArithmeticExample(other, 1);
    ReceiptSheetRecalc(other, 1, 34, 4);
    EXPECT_EQ(other.text(10, 7), QString());
}

TEST(ReceiptSheetClear, EmptiesTheValuesOfOneCopyAndPutsTheFreeTextBack)
{
    // The free texts are shared static state and stay set after this test. Text 1 goes to row 18
    // and text 18 to row 35.
    Class_W_SubFunction::YS_TempText_T()[1] = u("자유문구1");
    Class_W_SubFunction::YS_TempText_T()[18] = u("자유문구18");
    SpreadModel sheet;
    orv::payments::layOutReceiptForm(sheet, true);
    const QString label34 = sheet.text(34, 3);
    const QString label10 = sheet.text(10, 2);
    // Both copies are filled, so that clearing at offset 7 can be shown to leave the first one
    // alone.
    for (int e : {0, 7}) {
        for (auto [row, col] : {std::pair{1, 7}, {6, 2}, {6, 7}, {8, 7}, {10, 4}, {33, 5}, {34, 4}, {38, 4},
                                {30, 3}, {31, 3}, {16, 7}, {18, 6}, {38, 7}, {20, 5}})
            sheet.setText(row, col + e, QStringLiteral("x"));
    }
    Class_W_SubFunction::ReceiptSheetClear(sheet, 7);
    for (auto [row, col] : {std::pair{1, 7}, {6, 2}, {6, 7}, {8, 7}, {10, 4}, {33, 5}, {34, 4}, {38, 4}, {30, 3},
                            {31, 3}, {16, 7}, {38, 7}})
        EXPECT_EQ(sheet.text(row, col + 7), QString()) << row << "," << col + 7;
    // This cell goes back to a dash and not to blank, which is why it is missing from the loop
    // above.
    EXPECT_EQ(sheet.text(20, 12), QStringLiteral("-"));
    EXPECT_EQ(sheet.text(18, 13), u("자유문구1"));
    EXPECT_EQ(sheet.text(35, 13), u("자유문구18"));
    EXPECT_EQ(sheet.text(19, 13), QString());
    EXPECT_EQ(sheet.text(6, 2), QStringLiteral("x")) << "the other copy stays";
    EXPECT_EQ(sheet.text(34, 3), label34) << "labels stay";
    EXPECT_EQ(sheet.text(10, 2), label10);
}
