/*
 * Fills the printed receipts from one sample visit and compares their cells as text. A sheet is
 * laid out first and then filled: the formal sheet in one or two copies, the second seven columns
 * to the right, or the simple bill in its own layout. After a hand edit the cell must already hold
 * the new text when receiptSheetRetotal is called; it then works out the sums again and, on sheet
 * 4, carries edits left of column 9 over to the second copy.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "billing/desk/cashdeskrules.h"
#include "billing/receipts/receiptform.h"
#include "billing/receipts/receiptfreetext.h"
#include "billing/receipts/receiptsheets.h"
#include "chart/records/class_w_rec_chart_head.h"
#include "reception/records/class_w_rec_list.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;

namespace {

// A priced outpatient visit whose subtotal rows touch every kind of item:
// insured consultation material 3,000 (row 3, act part 500 not taken),
// insured injection 2,000 (row 22), MRI 10,000 (row 42, a special item),
// the designated-doctor fee 1,000 (row 44), uninsured injection 700 (row 55),
// uninsured materials 400 (row 78) and a surcharge of 90.
struct VisitSheet {
    Class_W_Rec_Chart_Head head;
    Class_W_Rec_List visit;
    Class_W_Setup_Public_Hos hos;
    // The subtotal rows are fixed; only the class and the four amounts of the visit vary. Nothing
    // here checks them against the rows, so a case must pass amounts that fit: the insured total
    // is 5,090 without the MRI and 15,090 with it.
    VisitSheet(short kind, double tot, double bu, double cho, double collected)
    {
        head.Ymd_t = QStringLiteral("20050610");
        head.setSoGe_Su_S(3, 500);
        head.setSoGe_Je_S(3, 3000);
        // Both parts of an injection count: 1,500 and 500 give the 2,000 expected in row 14 of the
        // sheet.
        head.setSoGe_Su_S(22, 1500);
        head.setSoGe_Je_S(22, 500);
        head.setSoGe_Su_S(42, 10000);
        head.setSoGe_Su_S(44, 1000);
        head.setSoGe_Su_S(55, 700);
        head.setSoGe_Je_S(78, 400);
        head.Price_GaSanKum_S = 90;
        visit.ChartNo_T = QStringLiteral("100");
        visit.Nm_T = u("홍길동");
        visit.BunBoHum_I = kind;
        visit.Price_B_Tot_S = tot;
        visit.Price_B_Bu_S = bu;
        visit.Price_B_Cho_S = cho;
        visit.Price_S_SuNap_S = collected;
        hos.NumberOffice_T = QStringLiteral("123-45-67890");
        hos.NameHospital_T = u("온누리의원");
        hos.NameCEO_T = u("김원장");
        hos.Addr1_T = u("서울시");
        hos.Addr2_T = u("중구 1");
    }
    // The issue date lies two days after the visit date, so a cell that shows the wrong one of the
    // two is noticed. A number of 0 stands for one that could not be drawn.
    ReceiptInputs inputs(float number = 7) const { return {head, visit, 1, hos, QStringLiteral("20050612"), number}; }
};

// Column 4 of the sheet is the insured one and column 5 the uninsured one. Texts are compared with
// their separators, except that an `other` of "0" expects a blank cell.
struct FormalSheetCase {
    const char *name;
    short kind;
    double tot, bu, cho, collected;
    // Expected: MRI row 24 insured and uninsured, 기타 (29, 5), the totals of
    // row 33, the shares of rows 34 and 35, ④ and ⑤/⑦.
    const char *mriIns, *mriUnins, *other, *total4, *total5, *row34, *row35, *sum10, *sum12;
};

// Insured column without MRI: 3,000 + 2,000 + 90 = 5,090; with it 15,090.
// Uninsured without MRI and 기타: 1,000 + 700 + 400 = 2,100.
const FormalSheetCase kFormal[] = {
    {"insured_outpatient", 1, 5090, 1500, 3590, 13600, "", "10,000", "0", "5,090", "12,100", "1,500", "3,590",
     "17,190", "13,600"},
    {"general_patient", 0, 5090, 5090, 0, 17190, "", "10,000", "0", "5,090", "12,100", "5,090", "0", "17,190",
     "17,190"},
    {"car_insurance_outpatient", 12, 15090, 0, 15090, 2100, "10,000", "", "0", "15,090", "2,100", "0", "15,090",
     "17,190", "2,100"},
    {"industrial_accident_outpatient", 14, 15090, 0, 15090, 2600, "10,000", "", "500", "15,090", "2,600", "0",
     "15,090", "17,690", "2,600"},
    {"public_duty_outpatient", 16, 5090, 0, 5090, 12100, "", "10,000", "0", "5,090", "12,100", "0", "5,090", "17,190",
     "12,100"},
};

// In these cases 기타 is what was collected beyond the patient's share and the known uninsured
// items. For class 14 that is 2,600 - 0 - 2,100 = 500, which also lifts the uninsured total to
// 2,600 and ④ to 17,690. For class 1, where the MRI is uninsured, it is 13,600 - 1,500 - 12,100 =
// 0.
class FormalSheet : public ::testing::TestWithParam<FormalSheetCase> {};

// Reads the printed text back as a number, so that sums can run over cells with separators and
// over blank ones.
double sheetAmount(const SpreadModel &s, int row, int col) { return cellAmount(s.text(row, col)); }

} // namespace

TEST_P(FormalSheet, AmountsSharesAndSummaryByClass)
{
    const FormalSheetCase &c = GetParam();
    const VisitSheet v(c.kind, c.tot, c.bu, c.cho, c.collected);
    SpreadModel sheet;
    layOutReceiptForm(sheet, false);
    fillFormalSheet(sheet, 0, QString(), v.inputs());
    EXPECT_EQ(sheet.text(10, 4), QStringLiteral("3,000")) << "consultation takes the material part only";
    EXPECT_EQ(sheet.text(14, 4), QStringLiteral("2,000"));
    EXPECT_EQ(sheet.text(32, 4), QStringLiteral("90"));
    EXPECT_EQ(sheet.text(10, 5), QStringLiteral("1,000"));
    EXPECT_EQ(sheet.text(14, 5), QStringLiteral("700"));
    EXPECT_EQ(sheet.text(19, 5), QStringLiteral("400"));
    EXPECT_EQ(sheet.text(19, 4), QString()) << "nothing of the special items goes into materials";
    EXPECT_EQ(sheet.text(24, 4), u(c.mriIns));
    EXPECT_EQ(sheet.text(24, 5), u(c.mriUnins));
    // std::string makes this compare the characters; two plain pointers would compare addresses.
    EXPECT_EQ(sheet.text(29, 5), c.other == std::string("0") ? QString() : u(c.other)) << "zero prints blank";
    EXPECT_EQ(sheet.text(33, 4), u(c.total4));
    EXPECT_EQ(sheet.text(33, 5), u(c.total5));
    EXPECT_EQ(sheet.text(34, 4), u(c.row34));
    EXPECT_EQ(sheet.text(35, 4), u(c.row35));
    // ④ is both columns together, 5,090 + 12,100 = 17,190 for class 1. ⑤ is the patient's share
    // with the uninsured column, 1,500 + 12,100 = 13,600.
    EXPECT_EQ(sheet.text(10, 7), u(c.sum10));
    EXPECT_EQ(sheet.text(12, 7), u(c.sum12));
    // Nothing is entered as paid, so ⑦ in row 15 equals ⑤.
    EXPECT_EQ(sheet.text(14, 7), QString());
    EXPECT_EQ(sheet.text(15, 7), u(c.sum12));
    for (int col : {4, 5}) {
        // The surcharge in row 32 belongs to the sum: 3,000 + 2,000 + 90 = 5,090 in column 4 for
        // class 1.
        double items = 0;
        for (int r = 10; r <= 32; ++r)
            items += sheetAmount(sheet, r, col);
        EXPECT_EQ(items, sheetAmount(sheet, 33, col)) << "the item rows add up to row 33, column " << col;
    }
}

INSTANTIATE_TEST_SUITE_P(Receipts, FormalSheet, ::testing::ValuesIn(kFormal), orvtest::caseName);

TEST(FormalSheetRows, PatientRowsClinicRowsAndNumber)
{
    VisitSheet v(1, 5090, 1500, 3590, 13600);
    v.visit.BunChoJeJin_I = 3;
    // The fill takes the free text from this shared list, so the line must be set before it.
    Class_W_SubFunction::YS_TempText_T()[1] = u("감사합니다");
    SpreadModel sheet;
    layOutReceiptForm(sheet, true);
    // Only the right-hand copy is filled: offset 7 turns column 6 into 13 and column 7 into 14.
    fillFormalSheet(sheet, 7, u("제목"), v.inputs(0));
    EXPECT_EQ(sheet.text(3, 11), u("제목"));
    EXPECT_EQ(sheet.text(6, 9), QStringLiteral(" 100"));
    EXPECT_EQ(sheet.text(6, 11), u("홍길동"));
    EXPECT_EQ(sheet.text(6, 12), u("2005/06/10 부터"));
    EXPECT_EQ(sheet.text(6, 13), u("2005/06/10 까지"));
    EXPECT_EQ(sheet.text(6, 14), u("□야간 ■공휴일"));
    EXPECT_EQ(sheet.text(8, 9), u(" 01.내과"));
    EXPECT_EQ(sheet.text(8, 13), u("보험외래"));
    EXPECT_EQ(sheet.text(8, 14), QStringLiteral("20050610-00000")) << "a failed number shows five zeros";
    EXPECT_EQ(sheet.text(18, 13), u("감사합니다"));
    EXPECT_EQ(sheet.text(36, 11), QStringLiteral("123-45-67890"));
    EXPECT_EQ(sheet.text(36, 13), u(" 온누리의원"));
    EXPECT_EQ(sheet.text(37, 11), u(" 서울시 중구 1"));
    EXPECT_EQ(sheet.text(38, 11), u("김원장"));
    EXPECT_EQ(sheet.text(38, 13), QStringLiteral(" 2005/06/12"));
    EXPECT_EQ(sheet.text(6, 2), QString()) << "the first copy is not touched";
}

TEST(FormalSheetRows, TwoFillsOfTheTwoCopySheetGiveTheSameCellsAndEqualCopies)
{
    const VisitSheet v(1, 5090, 1500, 3590, 13600);
    SpreadModel sheet;
    layOutReceiptForm(sheet, true);
    fillFormalSheet(sheet, 0, QString(), v.inputs());
    fillFormalSheet(sheet, 7, QString(), v.inputs());
    // The whole grid is kept after the first round, so a cell that adds to its old content in the
    // second round shows up.
    QStringList first;
    for (int r = 1; r <= sheet.MaxRows(); ++r)
        for (int c = 1; c <= sheet.MaxCols(); ++c)
            first << sheet.text(r, c);
    fillFormalSheet(sheet, 0, QString(), v.inputs());
    fillFormalSheet(sheet, 7, QString(), v.inputs());
    QStringList second;
    for (int r = 1; r <= sheet.MaxRows(); ++r)
        for (int c = 1; c <= sheet.MaxCols(); ++c) {
            second << sheet.text(r, c);
            // Columns 1 to 7 pair with 8 to 14. Row 3 is left out because it carries the title,
            // which each fill is given separately.
            if (r != 3 && c <= 7) {
                EXPECT_EQ(sheet.text(r, c), sheet.text(r, c + 7)) << "row " << r << " column " << c;
            }
        }
    EXPECT_EQ(first, second);
}

struct NightBoxCase {
    const char *name;
    short kind;
    const char *box;
};

const NightBoxCase kBoxes[] = {
    {"day_visit", 1, "□야간 □공휴일"},   {"night_2", 2, "■야간 □공휴일"},    {"night_16", 16, "■야간 □공휴일"},
    {"holiday_3", 3, "□야간 ■공휴일"},   {"holiday_14", 14, "□야간 ■공휴일"}, {"kind_17", 17, "□야간 □공휴일"},
};

class NightHoliday : public ::testing::TestWithParam<NightBoxCase> {};

TEST_P(NightHoliday, BoxOfTheVisitKindOnBothSheets)
{
    VisitSheet v(1, 5090, 1500, 3590, 13600);
    v.visit.BunChoJeJin_I = GetParam().kind;
    SpreadModel formal, simple;
    layOutReceiptForm(formal, false);
    layOutSimpleBill(simple);
    fillFormalSheet(formal, 0, QString(), v.inputs());
    fillSimpleSheet(simple, v.inputs());
    // Both sheets must show the same box text, though it sits in column 7 of one and column 4 of
    // the other.
    EXPECT_EQ(formal.text(6, 7), u(GetParam().box));
    EXPECT_EQ(simple.text(6, 4), u(GetParam().box));
}

INSTANTIATE_TEST_SUITE_P(Receipts, NightHoliday, ::testing::ValuesIn(kBoxes), orvtest::caseName);

struct SimpleSheetCase {
    const char *name;
    short kind;
    double tot, bu, cho, collected;
    const char *row8, *row9, *row10, *row11;
};

// Row 9 is what was collected less row 8: 1,234,500 - 4,500 = 1,230,000. Car insurance shows the
// whole total of 15,000 in row 8 and a claim of zero, although the visit holds a patient's share
// of 0 and a claim of 15,000; with nothing collected, row 9 is 0 - 15,000 = -15,000.
const SimpleSheetCase kSimple[] = {
    {"insured_shows_the_claim", 1, 15000, 4500, 10500, 1234500, "4,500 원", "1,230,000 원", "10,500 원",
     "1,234,500 원"},
    {"general_shows_zero_claim", 0, 15000, 15000, 0, 15000, "15,000 원", "0 원", "0 원", "15,000 원"},
    {"car_insurance_negative_balance", 12, 15000, 0, 15000, 0, "15,000 원", "-15,000 원", "0 원", "0 원"},
};

class SimpleSheet : public ::testing::TestWithParam<SimpleSheetCase> {};

TEST_P(SimpleSheet, AmountsByClass)
{
    const SimpleSheetCase &c = GetParam();
    const VisitSheet v(c.kind, c.tot, c.bu, c.cho, c.collected);
    SpreadModel sheet;
    layOutSimpleBill(sheet);
    fillSimpleSheet(sheet, v.inputs());
    EXPECT_EQ(sheet.text(8, 5), u(c.row8));
    EXPECT_EQ(sheet.text(9, 5), u(c.row9));
    EXPECT_EQ(sheet.text(10, 5), u(c.row10));
    EXPECT_EQ(sheet.text(11, 5), u(c.row11));
    EXPECT_EQ(sheet.text(6, 2), u("홍길동"));
    EXPECT_EQ(sheet.text(6, 3), QStringLiteral("2005/06/10"));
    EXPECT_EQ(sheet.text(12, 3), QStringLiteral("123-45-67890"));
    EXPECT_EQ(sheet.text(12, 5), u("온누리의원"));
    EXPECT_EQ(sheet.text(13, 3), u("서울시"));
    EXPECT_EQ(sheet.text(13, 5), u("김원장"));
    EXPECT_EQ(sheet.text(14, 3), u("중구 1"));
    EXPECT_EQ(sheet.text(19, 2), u("2005년 06월 12일"));
    EXPECT_EQ(sheet.text(20, 2), u("요양기관대표자 김원장(인)"));
    EXPECT_EQ(sheet.text(3, 3), u("간이 외래 진료비 계산서ㆍ영수증"));
}

INSTANTIATE_TEST_SUITE_P(Receipts, SimpleSheet, ::testing::ValuesIn(kSimple), orvtest::caseName);

// Hand edits of the formal sheets.
TEST(ReceiptRetotal, SheetFourMirrorsColumnsBelowNineAndRetotalsBothCopies)
{
    const VisitSheet v(1, 5090, 1500, 3590, 13600);
    SpreadModel sheet;
    layOutReceiptForm(sheet, true);
    fillFormalSheet(sheet, 0, QString(), v.inputs());
    fillFormalSheet(sheet, 7, QString(), v.inputs());
    // The item names are mirrored like the amounts: column 3 goes to column 10.
    sheet.setText(30, 3, u("주사재료"));
    receiptSheetRetotal(sheet, 4, 30, 3, v.visit);
    EXPECT_EQ(sheet.text(30, 10), u("주사재료"));
    // The insured total rises from 5,090 to 6,090 and ④ from 17,190 to 18,190. ⑤ stays at 13,600,
    // since it builds on the patient's share of 1,500, which an edit does not change for this
    // class.
    sheet.setText(13, 4, QStringLiteral("1000"));
    receiptSheetRetotal(sheet, 4, 13, 4, v.visit);
    for (int a : {0, 7}) {
        // The mirrored cell takes the text as typed, without a separator.
        EXPECT_EQ(sheet.text(13, a + 4), QStringLiteral("1000"));
        EXPECT_EQ(sheet.text(33, a + 4), QStringLiteral("6,090"));
        EXPECT_EQ(sheet.text(34, a + 4), QStringLiteral("1,500")) << "insured classes keep the engine's shares";
        EXPECT_EQ(sheet.text(10, a + 7), QStringLiteral("18,190"));
        EXPECT_EQ(sheet.text(12, a + 7), QStringLiteral("13,600"));
    }
    // An edit in column 9 must travel neither seven columns left nor seven right.
    sheet.setText(20, 9, QStringLiteral("x"));
    receiptSheetRetotal(sheet, 4, 20, 9, v.visit);
    EXPECT_EQ(sheet.text(20, 2), QString()) << "column 9 is the second copy's own";
    EXPECT_EQ(sheet.text(20, 16), QString());
    // 600 paid on the second copy lowers its ⑦ from 13,600 to 13,000; the first copy has no
    // payment and keeps its own.
    sheet.setText(14, 14, QStringLiteral("600"));
    receiptSheetRetotal(sheet, 4, 14, 14, v.visit);
    EXPECT_EQ(sheet.text(14, 7), QString()) << "column 9 and right are not mirrored";
    EXPECT_EQ(sheet.text(15, 14), QStringLiteral("13,000"));
    EXPECT_EQ(sheet.text(15, 7), QStringLiteral("13,600"));
}

TEST(ReceiptRetotal, GeneralPatientConsultationRaisesTotalShareAndSummary)
{
    const VisitSheet v(0, 5090, 5090, 0, 17190);
    SpreadModel sheet;
    layOutReceiptForm(sheet, false);
    fillFormalSheet(sheet, 0, QString(), v.inputs());
    // A general patient bears the insured total, so the share in row 34 and the summary must rise
    // together with row 33.
    const int rows[][2] = {{33, 4}, {34, 4}, {10, 7}, {12, 7}, {15, 7}};
    // Read before the edit, because the check is on the difference: going from 3,000 to 8,000 must
    // add 5,000 to each listed cell.
    QList<double> before;
    for (const auto &rc : rows)
        before << sheetAmount(sheet, rc[0], rc[1]);
    sheet.setText(10, 4, QStringLiteral("8000"));
    receiptSheetRetotal(sheet, 5, 10, 4, v.visit);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sheetAmount(sheet, rows[i][0], rows[i][1]), before[i] + 5000) << rows[i][0] << "," << rows[i][1];
    // The patient takes the whole rise, so the claim stays zero.
    EXPECT_EQ(sheet.text(35, 4), QStringLiteral("0"));
}

// A clerk's hand edit as the amount cells take it (full-width digits from a
// Korean input method, separators), and the sum that must count it: the
// insured column's total (5,090 before) or ⑦ after ⑥ (17,190 before).
struct TypedEditCase {
    const char *name;
    int row, col;
    const char *typed;
    int sumRow, sumCol;
    const char *sum;
};

// Both spellings of 5,000 bring the total to 5,090 + 5,000 = 10,090; the paid 1,000 leaves 17,190
// - 1,000 = 16,190.
const TypedEditCase kTypedEdits[] = {
    {"full_width_item", 13, 4, "５,０００", 33, 4, "10,090"},
    {"half_width_item", 13, 4, "5,000", 33, 4, "10,090"},
    {"full_width_paid", 14, 7, "１,０００", 15, 7, "16,190"},
};

class ReceiptTypedEdit : public ::testing::TestWithParam<TypedEditCase> {};

TEST_P(ReceiptTypedEdit, IsKeptAndCounted)
{
    const TypedEditCase &c = GetParam();
    const VisitSheet v(0, 5090, 5090, 0, 17190);
    SpreadModel sheet;
    layOutReceiptForm(sheet, false);
    fillFormalSheet(sheet, 0, QString(), v.inputs());
    sheet.setText(c.row, c.col, u(c.typed));
    receiptSheetRetotal(sheet, 5, c.row, c.col, v.visit);
    // The clerk's own spelling stays in the cell; the sums alone read it as a number.
    EXPECT_EQ(sheet.text(c.row, c.col), u(c.typed));
    EXPECT_EQ(sheet.text(c.sumRow, c.sumCol), QString::fromLatin1(c.sum));
}

INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptTypedEdit, ::testing::ValuesIn(kTypedEdits), orvtest::caseName);

TEST(ReceiptRetotal, OtherSheetsAreLeftAlone)
{
    const VisitSheet v(0, 5090, 5090, 0, 17190);
    SpreadModel sheet;
    layOutReceiptForm(sheet, false);
    sheet.setText(10, 4, QStringLiteral("8000"));
    // With sheet number 0 the call must do nothing, so the total row stays blank as laid out.
    receiptSheetRetotal(sheet, 0, 10, 4, v.visit);
    EXPECT_EQ(sheet.text(33, 4), QString());
}
