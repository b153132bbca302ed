#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "ward/receipts/receiptrecalc.h"

#include <gtest/gtest.h>

using orv::app::SpreadModel;

namespace {

struct CurrentRecalcCase {
    const char *name;
    int index;
    int editedCol;          // the cell (20, col) the user typed 300 into
    double patientTotals[3]; // ④ (10, 7), ⑤ (12, 7), ⑦ (15, 7) of the first copy
    double supplierTotals[3]; // the same at column 14; -1: not a landscape sheet
    bool copied;            // the edit copied seven columns right
};

// Each copy: ① 1000, ② 4000, ⑥ 200, column 4 rows 10..32: 100 + the edit,
// column 5 rows 10..32: 50 (+ the edit).
const CurrentRecalcCase kCurrentRecalcCases[] = {
    {"landscape_patient_copy_edit_followed", 0, 5, {5350, 1350, 1150}, {5350, 1350, 1150}, true},
    {"landscape_supplier_copy_edit_copies_nothing", 0, 12, {5050, 1050, 850}, {5350, 1350, 1150}, false},
    {"portrait_one_copy", 1, 5, {5350, 1350, 1150}, {-1, -1, -1}, false},
};

class CurrentRecalc : public ::testing::TestWithParam<CurrentRecalcCase>
{
};

} // namespace

TEST_P(CurrentRecalc, TotalsOfEachCopy)
{
    const CurrentRecalcCase &c = GetParam();
    SpreadModel s(45, 15);
    for (const int o : {0, 7}) {
        s.setValue(34, o + 4, 1000);
        s.setValue(35, o + 4, 4000);
        s.setValue(14, o + 7, 200);
        s.setValue(11, o + 4, 100);
        s.setValue(12, o + 5, 50);
        s.setValue(33, o + 5, 999999); // the old ③, summed anew
    }
    s.setValue(20, c.editedCol, 300);
    orv::ward::recalcCurrentSheet(s, c.index, 20, c.editedCol);
    EXPECT_EQ(s.value(33, 5), c.editedCol == 5 ? 350 : 50);
    EXPECT_EQ(s.value(10, 7), c.patientTotals[0]);
    EXPECT_EQ(s.value(12, 7), c.patientTotals[1]);
    EXPECT_EQ(s.value(15, 7), c.patientTotals[2]);
    if (c.supplierTotals[0] >= 0) {
        EXPECT_EQ(s.value(10, 14), c.supplierTotals[0]);
        EXPECT_EQ(s.value(12, 14), c.supplierTotals[1]);
        EXPECT_EQ(s.value(15, 14), c.supplierTotals[2]);
    } else {
        EXPECT_EQ(s.value(33, 12), 999999) << "the portrait sheet has one copy";
    }
    EXPECT_EQ(s.text(20, 12), c.copied || c.editedCol == 12 ? QStringLiteral("300") : QString());
}

INSTANTIATE_TEST_SUITE_P(Sheets, CurrentRecalc, ::testing::ValuesIn(kCurrentRecalcCases), orvtest::caseName);

namespace {

struct OlderRecalcCase {
    const char *name;
    int editedCol;
    double interim;   // ⑤ (33, 4)
    double discount;  // ⑥ (29, 5)
    double total;     // 본인부담총액 (33, 2); -1: nothing recalculated
    double collected; // 수납금액 (33, 5) and 영수액 (35, 3)
};

// Column 3 rows 14..28: 1000 + 2000; column 5: 500; ② 600, ④ 100.
const OlderRecalcCase kOlderRecalcCases[] = {
    {"no_payment_yet", 3, 0, 0, 3000, 3000},
    {"interim_payment_and_discount_taken_off", 5, 1000, 200, 3000, 1800},
    {"second_copy_edit_changes_nothing", 9, 1000, 200, -1, -1},
};

class OlderRecalc : public ::testing::TestWithParam<OlderRecalcCase>
{
};

} // namespace

TEST_P(OlderRecalc, FormulasAndBlockCopy)
{
    const OlderRecalcCase &c = GetParam();
    SpreadModel s(40, 12);
    s.setValue(14, 3, 1000);
    s.setValue(28, 3, 2000);
    s.setValue(20, 5, 500);
    s.setValue(31, 3, 600);
    s.setValue(31, 5, 100);
    s.setValue(33, 4, c.interim);
    s.setValue(29, 5, c.discount);
    s.setText(9, 3, QStringLiteral("name"));
    orv::ward::recalcOlderSheet(s, c.editedCol);
    if (c.total < 0) {
        EXPECT_EQ(s.text(33, 2), QString());
        EXPECT_EQ(s.text(9, 9), QString());
        return;
    }
    EXPECT_EQ(s.value(29, 3), 3000);
    EXPECT_EQ(s.value(30, 5), 500);
    EXPECT_EQ(s.value(33, 2), c.total);
    EXPECT_EQ(s.value(33, 3), 600);
    EXPECT_EQ(s.value(33, 5), c.collected);
    EXPECT_EQ(s.value(35, 3), c.collected);
    for (int row = 5; row <= 35; ++row)
        for (int col = 2; col <= 5; ++col)
            ASSERT_EQ(s.text(row, col + 6), s.text(row, col)) << row << "," << col;
}

INSTANTIATE_TEST_SUITE_P(Sheets, OlderRecalc, ::testing::ValuesIn(kOlderRecalcCases), orvtest::caseName);

namespace {

struct TypedCellCase {
    const char *name;
    const char *typed; // UTF-8, into an item cell of column 5 (current) or 3 (older)
    double read;       // what the sums take from it
};

const TypedCellCase kTypedCells[] = {
    {"separators", "1,234", 1234},
    {"full_width_digits", "１２", 12},
    {"blanks_around", " 12 ", 12},
    {"negative", "-50", -50},
    {"exponent_refused", "1e999", 0},
    {"unit_word_refused", "12원", 0},
    {"not_a_number", "nan", 0},
};

class RecalcTypedCells : public ::testing::TestWithParam<TypedCellCase>
{
};

} // namespace

// The sums read a typed item amount by the rule of typed numbers: what it
// reads counts as seen, what it refuses counts nothing (never inf or its
// leading digits), and the cell stays as typed.
TEST_P(RecalcTypedCells, SumsTakeTheAmountSeenOrNothing)
{
    const TypedCellCase &c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    SpreadModel current(45, 15);
    current.setValue(12, 5, 50);
    current.setText(21, 5, typed);
    orv::ward::recalcCurrentSheet(current, 1, 21, 5);
    EXPECT_EQ(current.text(33, 5), QString::number(50 + c.read));
    EXPECT_EQ(current.text(10, 7), QString::number(50 + c.read));
    EXPECT_EQ(current.text(21, 5), typed);

    SpreadModel older(40, 12);
    older.setValue(14, 3, 1000);
    older.setText(20, 3, typed);
    orv::ward::recalcOlderSheet(older, 3);
    EXPECT_EQ(older.text(29, 3), QString::number(1000 + c.read));
    EXPECT_EQ(older.text(33, 5), QString::number(1000 + c.read));
    EXPECT_EQ(older.text(20, 3), typed);
}

INSTANTIATE_TEST_SUITE_P(Cells, RecalcTypedCells, ::testing::ValuesIn(kTypedCells), orvtest::caseName);
