/*
 * Checks how calculated bills become cells on two receipt layouts: the older sheet, whose second
 * copy sits 6 columns on, and the current form, whose second copy sits 7 columns on. Bills are
 * built from a few fee rows, a fill function writes them into an in-memory sheet, and selected
 * cells are compared as text. Most expectations sit in case tables keyed by the patient kind,
 * because the kind decides whether a fee counts as insured. The free-text lines are state shared
 * by the whole process, so a test that sets one must empty it again before it ends.
 */
#include "support/cases.h"

#include "billing/receipts/receiptfreetext.h"
#include "ward/receipts/interimbill.h"
#include "ward/receipts/receiptfill.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orv::ward::OlderSheetHost;
using orvtest::u;

namespace {

// An amount on one fee row: its su and je parts.
struct Fee {
    int row;
    double su;
    double je;
};

// Amounts are added to the record, so a row listed twice accumulates, and the helper relies on a
// new record starting with zero sums. The row is used directly as the array index without a range
// check.
IpCalcRecord billOf(int kind, std::initializer_list<Fee> fees)
{
    IpCalcRecord c;
    c.BoHumBun_I = short(kind);
    for (const Fee &f : fees) {
        c.SoGe_Su_S[std::size_t(f.row)] += f.su;
        c.SoGe_Je_S[std::size_t(f.row)] += f.je;
    }
    return c;
}

// The text a cell must hold ("" empty).
struct CellIs {
    int row;
    int col;
    const char *text;
};

// Cells are given in first-copy coordinates and shift moves only the column, so one list can serve
// both copies. EXPECT_EQ lets the loop go on after a mismatch, and the streamed position shows the
// real column. Qt compares a null and an empty string as equal, so "" also matches a cell that was
// never written.
void expectCells(const SpreadModel &sheet, std::initializer_list<CellIs> cells, int shift)
{
    for (const CellIs &c : cells)
        EXPECT_EQ(sheet.text(c.row, c.col + shift), u(c.text)) << "cell (" << c.row << ", " << c.col + shift << ")";
}

// ---- the older sheet ----------------------------------------------------

TEST(OlderSheetSplit, FeeRowsAreUninsuredByKindGroup)
{
    // Per row: uninsured for kinds 0/1/6/7, for 2-5, for 8/9.
    struct Split {
        int row;
        bool general, accident, aid;
    };
    // The rows are picked where the groups differ: 8, 42 and 48 are insured only for kinds 2-5,
    // while 16 and 17 are uninsured only for kinds 0, 1, 6 and 7. Rows 7 and 41 are insured for
    // every kind tested, rows 49 and 90 for none.
    const Split rows[] = {{7, false, false, false},  {8, true, false, true},    {16, true, false, false},
                          {17, true, false, false},  {41, false, false, false}, {42, true, false, true},
                          {48, true, false, true},   {49, true, true, true},    {90, true, true, true}};
    for (const Split &s : rows) {
        for (const int kind : {0, 1, 6, 7})
            EXPECT_EQ(orv::ward::olderSheetUninsured(kind, s.row), s.general) << "kind " << kind << " row " << s.row;
        for (const int kind : {2, 3, 4, 5})
            EXPECT_EQ(orv::ward::olderSheetUninsured(kind, s.row), s.accident) << "kind " << kind << " row " << s.row;
        for (const int kind : {8, 9})
            EXPECT_EQ(orv::ward::olderSheetUninsured(kind, s.row), s.aid) << "kind " << kind << " row " << s.row;
    }
}

// A stay with amounts on rows that change side with the kind.
const std::initializer_list<Fee> kMixedFees = {
    {2, 0, 1000}, {8, 0, 400},   {51, 500, 0}, {28, 200, 0}, {29, 300, 0}, {9, 3000, 0}, {16, 0, 100},
    {55, 2000, 0}, {72, 700, 0}, {44, 50, 0},  {48, 80, 0},  {79, 20, 0},
};

// Each case shares the same fees and prices and varies only kind and host, so a difference between
// two cases comes from those two inputs.
struct OlderCase {
    const char *name;
    int kind;
    OlderSheetHost host;
    std::initializer_list<CellIs> cells; // first copy; the second is the same 6 columns on
};

// In the insured case 진찰료 is 400 + 500 = 900 (rows 8 and 51) and 기타 is 80 + 20 = 100 (rows 48 and
// 79). The list sums to 3100 and rows 72 and 44 give 700 + 50 = 750. With the patient's 10000 the
// total is 13850; cutting 50 leaves 13800, and the 5000 already paid leaves 8800. For the accident
// kind rows 8, 16, 44 and 48 join the insured lines, so the list drops to 2520 and the total to
// 13220.
const OlderCase kOlderCases[] = {
    {"insured_stay_moves_consultation_and_eye_rows_to_the_uninsured_list", 1, OlderSheetHost::WardWindow,
     {{14, 3, "1000"}, {15, 3, "3000"}, {21, 3, "200"}, {22, 3, "300"}, {26, 3, "30"}, {27, 3, ""},
      {14, 4, "진찰료"}, {14, 5, "900"}, {15, 4, "안치료"}, {15, 5, "100"}, {16, 4, "주사제"}, {16, 5, "2000"},
      {17, 4, "기타"}, {17, 5, "100"}, {18, 4, ""},
      {28, 3, "0"}, {29, 3, "50000"}, {30, 3, "10000"}, {31, 3, "40000"},
      {30, 5, "3100"}, {31, 5, "750"}, {29, 5, "50"},
      {33, 2, "13850"}, {33, 3, "40000"}, {33, 4, "5000"}, {33, 5, "8800"}, {35, 3, "13800"}}},
    {"accident_stay_keeps_rows_8_16_44_48_insured", 3, OlderSheetHost::WardWindow,
     {{14, 3, "1400"}, {15, 3, "3100"}, {27, 3, "130"},
      {14, 4, "진찰료"}, {14, 5, "500"}, {15, 4, "주사제"}, {15, 5, "2000"}, {16, 4, "기타"}, {16, 5, "20"},
      {17, 4, ""}, {30, 5, "2520"}, {31, 5, "700"}, {29, 5, "20"},
      {33, 2, "13220"}, {33, 5, "8200"}, {35, 3, "13200"}}},
    {"aid_stay_keeps_eye_row_insured", 8, OlderSheetHost::WardWindow,
     {{14, 3, "1000"}, {15, 3, "3100"}, {27, 3, ""},
      {14, 4, "진찰료"}, {14, 5, "900"}, {15, 4, "주사제"}, {15, 5, "2000"}, {16, 4, "기타"}, {16, 5, "100"},
      {30, 5, "3000"}, {31, 5, "750"}, {29, 5, "50"}, {33, 2, "13750"}, {33, 5, "8700"}, {35, 3, "13700"}}},
    {"administration_chart_bills_general_kind_at_the_insured_total", 0, OlderSheetHost::AdministrationChart,
     // ① = 50000; 기타 = 60000 - (50000 + 3100 + 750) + 100.
     {{30, 3, "50000"}, {14, 5, "900"}, {17, 4, "기타"}, {17, 5, "6250"}, {30, 5, "9250"},
      {33, 2, "60000"}, {29, 5, "0"}, {33, 5, "55000"}, {35, 3, "60000"}}},
    {"ward_window_bills_general_kind_at_the_patient_share", 0, OlderSheetHost::WardWindow,
     {{30, 3, "10000"}, {17, 4, "기타"}, {17, 5, "100"}, {30, 5, "3100"}, {33, 2, "13850"}}},
};

class OlderSheetFill : public ::testing::TestWithParam<OlderCase>
{
};

// The prices below are the same for every case; the cell lists in the table were worked out from
// them, so changing one means recalculating those lists.
TEST_P(OlderSheetFill, LinesListAndTotalsInBothCopies)
{
    IpCalcRecord calc = billOf(GetParam().kind, kMixedFees);
    // The two CT prices share one line: 10 + 20 gives the 30 expected at (26, 3).
    calc.Price_CT_1_S = 10;
    calc.Price_CT_2_S = 20;
    calc.Price_B_Tot_S = 50000;
    calc.Price_B_Bu_S = 10000;
    calc.Price_B_Cho_S = 40000;
    calc.Jangbu_SuNap_S = 5000;
    // Of the listed cases only the administration chart one uses this total: 기타 takes up the gap,
    // 60000 - 53850 + 100 = 6250, which brings the bill to exactly 60000. The ward window case
    // with the same kind still totals 13850.
    calc.SuNap_S = 60000;
    SpreadModel sheet(40, 12);
    orv::ward::IpYs_Spread_Amounts(sheet, calc, GetParam().host);
    // The same list is checked at both offsets, so a value written to only one copy fails.
    expectCells(sheet, GetParam().cells, 0);
    expectCells(sheet, GetParam().cells, 6);
}

// Copying the cases into the suite copies only the initializer_list handles. The cells stay valid
// because their backing arrays live as long as the static table. GoogleTest needs the generated
// names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, OlderSheetFill, ::testing::ValuesIn(kOlderCases), orvtest::caseName);

// The list has fourteen named lines, rows 14 to 27, and row 28 takes the rest. Eight named rows
// plus classes 2-7 fill the fourteen, so 기타 collects 100 (row 58) + 100 (row 67) + 5 (row 79) =
// 205. The list total stays complete: 80 + 800 + 100 + 5 = 985.
TEST(OlderSheetList, FifteenthAndLaterAmountsGoToOther)
{
    // Eight named rows, then classes 1-7 (class 1 merges into 진찰료), then
    // class 8 and the MRI class after the fourteenth entry.
    IpCalcRecord calc = billOf(0, {{8, 10, 0}, {16, 10, 0}, {17, 10, 0}, {42, 10, 0}, {43, 10, 0}, {45, 10, 0},
                                   {46, 10, 0}, {47, 10, 0}, {51, 100, 0}, {52, 100, 0}, {53, 100, 0},
                                   {54, 100, 0}, {55, 100, 0}, {56, 100, 0}, {57, 100, 0}, {58, 100, 0},
                                   {67, 100, 0}, {79, 5, 0}});
    SpreadModel sheet(40, 12);
    orv::ward::IpYs_Spread_Amounts(sheet, calc);
    expectCells(sheet,
                {{14, 4, "진찰료"}, {14, 5, "110"}, {17, 4, "MRI"}, {17, 5, "10"}, {27, 4, "재활,물리"},
                 {27, 5, "100"}, {28, 4, "기타"}, {28, 5, "205"}, {30, 5, "985"}},
                0);
}

// The 56 below a hundred is shown as cut off, and the prepayment is taken from the rounded bill:
// 123400 - 100000 = 23400. The uncut 123456 remains visible at (33, 2).
TEST(OlderSheetTotals, PatientIsBilledInWholeHundreds)
{
    // ① 100,000 + ③ 20,000 + ④ 3,456 = 123,456.
    IpCalcRecord calc = billOf(1, {{55, 20000, 0}, {72, 3456, 0}});
    calc.Price_B_Bu_S = 100000;
    calc.Jangbu_SuNap_S = 100000;
    SpreadModel sheet(40, 12);
    orv::ward::IpYs_Spread_Amounts(sheet, calc);
    expectCells(sheet, {{29, 5, "56"}, {35, 3, "123400"}, {33, 2, "123456"}, {33, 5, "23400"}}, 0);
}

// ---- the current form ---------------------------------------------------

const std::initializer_list<Fee> kCurrentFees = {{45, 1000, 0}, {16, 0, 300}, {49, 50, 0}, {17, 700, 0},
                                                 {2, 0, 2000},  {55, 400, 0}, {78, 60, 0}};

struct CurrentCase {
    const char *name;
    int kind;
    std::initializer_list<CellIs> cells; // columns of the first copy
};

const CurrentCase kCurrentCases[] = {
    {"general_kind_puts_k_and_l_rows_uninsured", 0,
     {{19, 4, ""}, {19, 5, "1110"}, {25, 4, ""}, {25, 5, "50"}, {26, 4, ""}, {26, 5, "1000"}, {29, 4, ""},
      {29, 5, "300"}, {33, 4, "2710"}, {33, 5, "2860"}, {34, 4, "2710"}, {35, 4, "0"}, {10, 7, "5570"}}},
    {"insured_kind_puts_k_rows_insured", 1,
     {{19, 4, "1050"}, {19, 5, "60"}, {25, 4, "50"}, {25, 5, ""}, {26, 4, "1000"}, {26, 5, ""}, {29, 4, ""},
      {29, 5, "300"}, {33, 4, "4810"}, {33, 5, "760"}, {34, 4, "500"}, {35, 4, "4310"}, {10, 7, "5570"}}},
    {"aid_kind_puts_k_and_l_rows_insured", 8,
     {{19, 4, "1050"}, {29, 4, "300"}, {29, 5, ""}, {33, 4, "5110"}, {33, 5, "460"}, {34, 4, "500"},
      {35, 4, "4610"}}},
    {"accident_kind_bills_the_insurer_alone", 3,
     {{19, 5, "1110"}, {26, 5, "1000"}, {33, 4, "2710"}, {33, 5, "2860"}, {34, 4, "0"}, {35, 4, "2710"}}},
};

class CurrentFormFill : public ::testing::TestWithParam<CurrentCase>
{
};

// The amount still to collect is 250000 - 200000 paid - 5000 discount = 45000, whatever the kind.
TEST_P(CurrentFormFill, KindDecidesTheColumnOfEachLine)
{
    IpCalcRecord calc = billOf(GetParam().kind, kCurrentFees);
    calc.Price_GaSanKum_S = 10;
    calc.Price_B_Bu_S = 500;
    calc.SuNap_S = 250000;
    calc.Jangbu_SuNap_S = 200000;
    calc.Jangbu_DC_S = 5000;
    for (const int q : {0, 7}) {
        SCOPED_TRACE(q);
        SpreadModel sheet(45, 15);
        // The clear has to come first: it puts the "-" into row 20, and the amounts step is then
        // expected to empty that cell.
        orv::ward::YoungSu_Spread_Clear(sheet, q);
        orv::ward::YoungSu_Spread_Amounts(sheet, q, calc);
        expectCells(sheet, GetParam().cells, q);
        // The lines every kind shares; the zero cells and row 20's "-"
        // emptied; the discount line over the free text.
        expectCells(sheet,
                    {{10, 4, "2000"}, {11, 4, ""}, {11, 5, ""}, {12, 4, "700"}, {14, 5, "400"}, {20, 5, ""},
                     {32, 4, "10"}, {19, 6, " *DC된 금액 - "}, {19, 7, "5000"}, {14, 7, "200000"},
                     {12, 7, "250000"}, {15, 7, "45000"}},
                    q);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CurrentFormFill, ::testing::ValuesIn(kCurrentCases), orvtest::caseName);

// 250000 - 123456 = 126544 is cut down to 126540. With no discount, row 19 keeps its free text
// instead of the discount line.
TEST(CurrentFormTotals, CollectedAmountIsCutToTenWonWithoutDiscount)
{
    IpCalcRecord calc = billOf(0, {{2, 0, 1000}});
    calc.SuNap_S = 250000;
    calc.Jangbu_SuNap_S = 123456;
    // Set before the clear, since the clear is what places the free texts on the form. It is
    // emptied again below because the array outlives this test.
    Class_W_SubFunction::YS_TempText_T()[2] = QStringLiteral("free line 2");
    SpreadModel sheet(45, 15);
    orv::ward::YoungSu_Spread_Clear(sheet, 0);
    orv::ward::YoungSu_Spread_Amounts(sheet, 0, calc);
    Class_W_SubFunction::YS_TempText_T()[2].clear();
    expectCells(sheet, {{15, 7, "126540"}, {19, 6, "free line 2"}, {19, 7, ""}}, 0);
}

// ---- value cells --------------------------------------------------------

orv::ward::ReceiptIssue issue(short number)
{
    // The fixed date keeps the expected receipt numbers stable. The older sheet prints number 12
    // as 2024-03-10-00012, the current form prints number 0 as 20240310-00000, both padded to five
    // digits.
    orv::ward::ReceiptIssue i;
    i.number = number;
    i.today = QDate(2024, 3, 10);
    i.clinic.NumberOffice_T = QStringLiteral("123-45-67890");
    i.clinic.NameHospital_T = u("오르브의원");
    i.clinic.Addr1_T = u("서울시 중구");
    i.clinic.Addr2_T = u("1번지");
    i.clinic.NameCEO_T = u("김원장");
    return i;
}

// The stay has no fees, so tests using it look at the descriptive cells. Room parts 301 and 2
// print as 301-2, and the stay number 7 goes to (35, 5) on the older sheet and to (0, 0) on the
// current form.
IpCalcRecord stay(int kind)
{
    IpCalcRecord c = billOf(kind, {});
    c.ChartNo_T = QStringLiteral("100");
    c.Nm_T = u("홍길동");
    c.Kwa_I = 13;
    c.StartYmd_T = QStringLiteral("20240301");
    c.EndYmd_T = QStringLiteral("20240331");
    c.Room1_T = QStringLiteral("301");
    c.Room2_T = QStringLiteral("2");
    c.Col_I = 7;
    return c;
}

TEST(OlderSheetValues, BothCopiesCarryTheReceiptAndTheStay)
{
    SpreadModel sheet(40, 12);
    // Stands for a line left over from an earlier, longer bill; this stay has no fees, so only a
    // clear can remove it.
    sheet.setText(20, 4, QStringLiteral("old name"));
    orv::ward::IpYs_Spread_Fill(sheet, stay(1), issue(12));
    for (const int o : {0, 6}) {
        SCOPED_TRACE(o);
        expectCells(sheet,
                    {{5, 3, "2024-03-10-00012"}, {6, 3, "123-45-67890"}, {6, 5, "오르브의원"},
                     {7, 3, "서울시 중구 1번지"}, {7, 5, "김원장"}, {8, 3, "100"}, {8, 5, "13.이비인후과"},
                     {9, 3, "홍길동"}, {9, 5, "2024-03-01~2024-03-31"}, {10, 3, "301-2"},
                     {10, 5, "2024년 03월 10일"}, {35, 5, "7"}},
                    o);
    }
    EXPECT_EQ(sheet.text(20, 4), QString()) << "the fill clears the last bill first";
}

TEST(CurrentFormValues, EachCopyCarriesTheReceiptAndTheStay)
{
    for (const int q : {0, 7}) {
        SCOPED_TRACE(q);
        // A new sheet per offset, because this fill writes one copy at a time and leftovers from
        // the other pass could hide a missing cell.
        SpreadModel sheet(45, 15);
        orv::ward::YoungSu_Spread_Fill(sheet, q, stay(1), issue(0));
        expectCells(sheet,
                    {{6, 2, " 100"}, {6, 4, "홍길동"}, {6, 5, "2024/03/01 부터"}, {6, 6, "2024/03/31 까지"},
                     {6, 7, "□야간 □공휴일"}, {8, 2, " 13.이비인후과"}, {8, 5, "301-2"}, {8, 6, "보험입원"},
                     {8, 7, "20240310-00000"}, {36, 4, "123-45-67890"}, {37, 4, " 서울시 중구 1번지"},
                     {38, 4, "김원장"}, {36, 6, " 오르브의원"}, {38, 6, " 2024/03/10"}},
                    q);
        // Cell (0, 0) is read without the offset: the stay number belongs to the sheet, not to one
        // copy.
        EXPECT_EQ(sheet.text(0, 0), QStringLiteral("7"));
        // An empty free text leaves the text rows empty.
        EXPECT_EQ(sheet.text(25, q + 6), QString());
    }
}

TEST(CurrentFormValues, PatientKindTexts)
{
    // The index is the kind. Kind 11, the last entry, and -1 both lie outside the named kinds and
    // must give an empty text.
    const char *const texts[] = {"일반입원", "보험입원", "자보통원", "자보입원", "산재통원", "산재입원",
                                 "공상통원", "공상입원", "보호1입원", "보호2입원", "입원(DRG)", ""};
    for (int kind = 0; kind < int(std::size(texts)); ++kind)
        EXPECT_EQ(orv::ward::patientKindText(kind), u(texts[kind])) << kind;
    EXPECT_EQ(orv::ward::patientKindText(-1), QString());
}

TEST(InterimSheets, RunOutcomeDecidesWhatTheSheetsShow)
{
    using orv::ward::InterimRun;
    SetupRecord setup;
    // Selects the department slot whose clinic name is printed; the name is stored under the same
    // index 2.
    setup.User.UserKwaTabIndex = 2;
    setup.Kwa(2).Hos.NameHospital_T = u("오르브의원");
    struct Outcome {
        InterimRun::Outcome outcome;
        const char *olderNumber;   // (5, 3) of the older sheet
        const char *ledgerNumber;  // (8, 7) and (8, 14) of sheet 0, (8, 7) of sheet 1
    };
    // A calculated run numbers all sheets. Without a bill everything stays as it was, while
    // without a stay the older sheet is emptied but the two ledger sheets keep their content.
    const Outcome outcomes[] = {{InterimRun::Outcome::Calculated, "2024-03-10-00003", "20240310-00041"},
                                {InterimRun::Outcome::NoBill, "before", "before"},
                                {InterimRun::Outcome::NoStay, "", "before"}};
    for (const Outcome &o : outcomes) {
        SCOPED_TRACE(int(o.outcome));
        SpreadModel older(40, 12), landscape(45, 15), portrait(45, 8);
        older.setText(5, 3, QStringLiteral("before"));
        for (const int c : {7, 14})
            landscape.setText(8, c, QStringLiteral("before"));
        portrait.setText(8, 7, QStringLiteral("before"));
        InterimRun run;
        run.outcome = o.outcome;
        // Two different numbers, so a sheet that took the wrong one would show it.
        run.olderNumber = 3;
        run.ledgerNumber = 41;
        orv::ward::fillInterimSheets(run, stay(1), {&older, &landscape, &portrait}, QDate(2024, 3, 10), setup);
        EXPECT_EQ(older.text(5, 3), u(o.olderNumber));
        EXPECT_EQ(landscape.text(8, 7), u(o.ledgerNumber));
        EXPECT_EQ(landscape.text(8, 14), u(o.ledgerNumber));
        EXPECT_EQ(portrait.text(8, 7), u(o.ledgerNumber));
        if (o.outcome == InterimRun::Outcome::Calculated) {
            EXPECT_EQ(older.text(6, 11), u("오르브의원")) << "the clinic of the user's department slot";
            EXPECT_EQ(landscape.text(36, 13), u(" 오르브의원"));
        }
    }
}

// ---- clears -------------------------------------------------------------

TEST(ReceiptSheetClears, ValueBlocksEmptiedLabelsKept)
{
    // Every cell starts as "x", so an emptied cell can be told from one the clear never touched.
    // Cell (35, 5) is kept even though the full fill writes the stay number there; the next fill
    // overwrites it.
    SpreadModel older(40, 12);
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c <= 12; ++c)
            older.setText(r, c, QStringLiteral("x"));
    orv::ward::IpYs_Spread_Clear(older);
    // Emptied: the value cells of both copies; kept: their labels.
    for (const int o : {0, 6}) {
        expectCells(older,
                    {{5, 3, ""}, {10, 3, ""}, {6, 5, ""}, {10, 5, ""}, {14, 3, ""}, {31, 3, ""}, {14, 4, ""},
                     {28, 5, ""}, {29, 5, ""}, {31, 5, ""}, {33, 2, ""}, {33, 5, ""}, {35, 3, ""},
                     {5, 2, "x"}, {5, 5, "x"}, {29, 4, "x"}, {32, 2, "x"}, {35, 2, "x"}, {35, 4, "x"}, {35, 5, "x"}},
                    o);
    }

    // Entry 1 appears at (18, 6) after the clear, while the unset entry 2 leaves (19, 6) empty.
    Class_W_SubFunction::YS_TempText_T()[1] = QStringLiteral("line 1");
    for (const int q : {0, 7}) {
        SCOPED_TRACE(q);
        SpreadModel current(45, 15);
        for (int r = 1; r <= 45; ++r)
            for (int c = 1; c <= 15; ++c)
                current.setText(r, c, QStringLiteral("x"));
        orv::ward::YoungSu_Spread_Clear(current, q);
        expectCells(current,
                    {{1, 2, ""}, {6, 7, ""}, {8, 2, ""}, {10, 4, ""}, {33, 5, ""}, {34, 4, ""}, {38, 4, ""},
                     {30, 3, ""}, {31, 3, ""}, {16, 7, ""}, {20, 5, "-"}, {18, 6, "line 1"}, {19, 6, ""},
                     {38, 7, ""}, {36, 6, ""},
                     {5, 2, "x"}, {10, 3, "x"}, {29, 3, "x"}, {32, 3, "x"}, {34, 5, "x"}, {17, 6, "x"},
                     {39, 2, "x"}},
                    q);
    }
    // Later tests in the same process expect empty free-text rows, so the shared entry must not
    // stay set.
    Class_W_SubFunction::YS_TempText_T()[1].clear();
}

} // namespace
