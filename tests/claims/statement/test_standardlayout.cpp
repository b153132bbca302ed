/*
 * Drives layoutStandardStatement and fillStatementSummary with hand-built statements and compares
 * the text of single grid cells. Small builders supply a base statement, a list row and an
 * institution; each table case edits a fresh statement, has it laid out and names just the cells
 * it is about. layoutStatementGrids has to prepare the grids first, and the summary is filled from
 * the finished detail grid plus the head, so the detail layout must run before it. Two tests lay
 * several statements onto one grid, where text left over from an earlier statement would show.
 */
#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/statement/standardlayout.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orv::claims::statement;
namespace tab = orv::claims::claimtab;
using orv::app::SpreadModel;
using claimstest::u;

namespace {

// Dose and days are both 1, so a line's amount equals its unit price. The hang value picks the
// group in the printed list, and mok "09" is what the meal lines of the cases below carry. The
// arguments pass through fromLatin1 and must stay ASCII; Korean text goes through u() instead.
Class_W_Rec_Ask_Myu myuLine(const char *hang, const char *mok, const char *codeY, float price)
{
    Class_W_Rec_Ask_Myu m;
    m.Hang_T = QString::fromLatin1(hang);
    m.Mok_T = QString::fromLatin1(mok);
    m.CodeY_T = QString::fromLatin1(codeY);
    // The name is derived from the code, so AA154 must appear as nAA154 in the name column and
    // can't be confused with the code itself.
    m.Nm_T = QStringLiteral("n") + m.CodeY_T;
    m.DanGa_S = price;
    m.DosAsk_S = 1;
    m.Day_S = 1;
    m.Price_S = price;
    return m;
}

// An insured outpatient (type 23) visited on the 3rd, 10th and 17th: an
// initial consultation of 10,000 won (group 01) and a procedure of 5,000
// (group 08), one diagnosis.
ClaimStatement outpatient()
{
    // Nothing in this fixture adds up lines or subtotals: the totals are typed in and expected
    // back as they stand. A case that adds a line therefore has to set the matching subtotal
    // fields of the head itself, and the totals at the foot keep these values.
    ClaimStatement s;
    Class_W_Rec_Ask_Head &h = s.head;
    h.AskSw_I = 23;
    h.IpWe_I = 1;
    h.JohapNo_T = QStringLiteral("11100011");
    h.PiName_T = u("김가입");
    h.Nm_T = u("김환자");
    h.JungNo_T = QStringLiteral("J1");
    h.JuMin_T = QStringLiteral("8001011234567");
    h.TotNeWon_I = 3;
    // The day cells in rows 8 and 14 both expect the visit count 3, not this 2.
    h.YouYang_I = 2;
    // The days marked here come back as the text "3,10,17" in cell (14, 7) of an outpatient
    // statement; the inpatient cases expect that cell empty.
    for (int d : {3, 10, 17})
        h.setNeWon_I(d, 9);
    h.ChoJin_I = 1;
    // Subtotal rows and form rows don't differ by one fixed offset: subtotal row 2 is printed in
    // form row 18, row 30 in form row 42.
    h.setSoGe_Je_S(2, 10000);
    h.setSoGe_He_S(30, 1);
    h.setSoGe_Su_S(30, 5000);
    h.Price_So_1_S = 10000;
    h.Price_So_2_S = 5000;
    h.Price_Tot_S = 15000;
    h.Price_BuDam_S = 4500;
    h.Price_Chong_S = 10500;
    s.lines << myuLine("01", "01", "AA154", 10000) << myuLine("08", "01", "M0111", 5000);
    Class_W_Rec_Chart_Dis d;
    d.NmK_T = u("감기");
    d.Code_T = QStringLiteral("J00");
    d.DisKwa_I = 1;
    d.KulGa_I = 1;
    d.DisYmd_T = QStringLiteral("20260105");
    s.diagnoses << d;
    return s;
}

// The claim period must come out as "2026-01-01 ~ 2026-01-31". The blanks around the office name
// are deliberate input: the motor case expects the name trimmed in cell (4, 4), where the insured
// cases show the insurer's name.
StatementRow listRow()
{
    StatementRow r;
    r.claimStart = QStringLiteral("20260101");
    r.claimEnd = QStringLiteral("20260131");
    r.office = u("  한국상사 ");
    return r;
}

// Two different institution numbers are set because the type decides which one cell (3, 17) shows:
// 12345678 for the insured outpatient, JB-1 for the motor inpatient.
StatementInstitution institution()
{
    StatementInstitution i;
    i.insurerName = u("공단");
    i.number = QStringLiteral("12345678");
    i.numberJaBo = QStringLiteral("JB-1");
    i.name = u("의원");
    i.address = u("서울");
    i.ceo = u("원장");
    i.kwa = 1;
    return i;
}

// The days argument fills both day and psDays, so the drug row and the row of its issue number
// show the same length. Lines that share a date and an issue number belong to one prescription.
PrescriptionLine psDrug(const char *ymd, const char *no, const char *codeY, float days)
{
    PrescriptionLine p;
    p.ymd = QString::fromLatin1(ymd);
    p.issueNo = QString::fromLatin1(no);
    p.codeY = QString::fromLatin1(codeY);
    p.nm = QStringLiteral("d") + p.codeY;
    p.tuYak = 1;
    p.heSu = 3;
    p.day = days;
    p.psDays = days;
    return p;
}

// One expected text at a grid position. Position (0, 0) isn't part of the form: it holds the
// number of the last list row written, which is how the cases check the length of the list.
struct Cell {
    int row;
    int col;
    QString text;
};

// Must stay above kCases. Both are built at run time, in the order they stand in the file, and the
// cases copy this string.
const QString kSubtotal = QString(40, QLatin1Char('-')) + u("소    계");

// The edit runs on a fresh outpatient() before the layout. Cells not listed are not checked, so a
// case that needs a cell to be blank has to list it with an empty text.
struct LayoutCase {
    const char *name;
    std::function<void(ClaimStatement &)> edit;
    QList<Cell> cells;
};

// In the base case each group takes a title row, its lines and a subtotal row: group 1 fills rows
// 18 to 20 and group 8 rows 21 to 23, hence "23" at (0, 0). The later cases are easiest to read as
// shifts of these rows.
const LayoutCase kCases[] = {
    {"InsuredOutpatient",
     [](ClaimStatement &) {},
     {{2, 10, u("보 험 외 래 진 료 비 명 세 서")},
      {2, 3, "G"}, {2, 4, "I"}, {2, 5, "0"}, {2, 6, "3"},
      {3, 4, "11100011"}, {4, 4, u("공단")}, {5, 4, u("김가입")}, {6, 4, u("김환자")},
      {3, 10, ""}, {4, 10, "J1"}, {5, 10, "2026-01-01 ~ 2026-01-31"}, {6, 10, "800101-1234567"},
      {3, 17, "12345678"}, {4, 17, u("의원")}, {5, 17, u("서울")}, {6, 17, u("원장")}, {6, 20, u("01.내과")},
      {8, 2, u("감기")}, {8, 10, "J00"}, {8, 11, ""}, {8, 12, u("01.내과")}, {8, 15, "  2026-01-05"},
      {8, 20, u("1.계속")}, {12, 20, ""}, {8, 19, u("3일")}, {14, 4, u("3일")}, {14, 7, "3,10,17"},
      {18, 6, "1"}, {18, 8, "10000"}, {18, 10, ""}, {42, 6, "1"}, {42, 8, ""}, {42, 10, "5000"},
      {56, 8, "10000"}, {56, 10, "5000"}, {57, 8, ""}, {58, 10, "15000"}, {59, 10, "4500"}, {62, 10, "10500"},
      // No prescriptions: the list starts with the first group on row 18.
      {18, 12, u("1.  진    찰    료")}, {19, 12, "AA154"}, {19, 13, "nAA154"}, {19, 16, "10000"},
      {19, 18, "1"}, {19, 19, "1"}, {19, 20, "10000"}, {20, 12, kSubtotal}, {20, 20, "10000"},
      {21, 12, u("8.  처치 및 수술료")}, {22, 12, "M0111"}, {23, 12, kSubtotal}, {23, 20, "5000"},
      {24, 12, ""}, {0, 0, "23"}}},
    {"NoLinesShown",
     [](ClaimStatement &s) {
         // With no lines the last list row is 17, one less than the first list row 18. The type is
         // put back after the head is reset; the diagnosis is left in place.
         s.lines.clear();
         s.head = Class_W_Rec_Ask_Head();
         s.head.AskSw_I = 23;
     },
     {{18, 12, ""}, {0, 0, "17"}, {14, 7, ""}, {8, 19, u("0일")}}},
    {"InsuranceInpatientListsUncountedMeals",
     [](ClaimStatement &s) {
         s.head.AskSw_I = 12;
         s.head.IpWe_I = 2;
         s.head.setSoGe_He_S(9, 2);
         s.head.setSoGe_Je_S(9, 20000);
         // The meal line is listed inside group 2 but left out of its subtotal: row 24 expects
         // 20000, not 23000. Subtotal row 9 is printed in form row 23.
         s.lines << myuLine("02", "01", "AB220", 20000) << myuLine("02", "09", "FM001", 3000);
     },
     {{2, 10, u("보 험 입 원 진 료 비 명 세 서")}, {2, 6, "2"}, {14, 7, ""}, {23, 6, "2"}, {23, 8, "20000"},
      {29, 8, ""}, {21, 12, u("2.  입    원    료")}, {22, 12, "AB220"}, {23, 12, "FM001"},
      {24, 12, kSubtotal}, {24, 20, "20000"}, {25, 12, u("8.  처치 및 수술료")}}},
    {"MotorInpatientMealsApart",
     [](ClaimStatement &s) {
         s.head.AskSw_I = 51;
         s.head.IpWe_I = 2;
         s.head.setSoGe_Je_S(9, 20000);
         s.head.setSoGe_He_S(17, 3);
         s.head.setSoGe_Je_S(17, 3000);
         // The meal line is added first but must still end up in a group of its own after group 8,
         // with a subtotal of 3000. The room line stays alone in group 2.
         s.lines << myuLine("02", "09", "FM001", 3000) << myuLine("02", "01", "AB220", 20000);
     },
     {{2, 10, u("자 보 입 원 진 료 비 명 세 서")}, {2, 6, "2"}, {3, 4, ""}, {4, 4, u("한국상사")}, {5, 4, ""},
      {3, 17, "JB-1"}, {29, 6, ""}, {29, 8, ""}, {53, 6, "3"}, {53, 8, "3000"},
      {21, 12, u("2.  입    원    료")}, {22, 12, "AB220"}, {23, 12, kSubtotal}, {23, 20, "20000"},
      {24, 12, u("8.  처치 및 수술료")}, {27, 12, u("12. 식          대")}, {28, 12, "FM001"},
      {29, 12, kSubtotal}, {29, 20, "3000"}, {0, 0, "29"}}},
    {"MealsOfOtherTypesInRow29",
     [](ClaimStatement &s) {
         // The same subtotal row 17 that a motor statement prints in form row 53 belongs in form
         // row 29 here, and row 53 stays empty.
         s.head.setSoGe_He_S(17, 3);
         s.head.setSoGe_Je_S(17, 3000);
     },
     {{29, 6, "3"}, {29, 8, "3000"}, {53, 8, ""}}},
    {"UnknownTypeWithClass",
     [](ClaimStatement &s) {
         // A type without a title of its own falls back to the plain title and to form digit 3,
         // while the aid class is still printed.
         s.head.AskSw_I = 99;
         s.head.Jong_I = 1;
     },
     {{2, 10, u("진 료 비 명 세 서")}, {2, 6, "3"}, {3, 10, u("1종")}}},
    {"SurgeryMarksFirstDiagnosis",
     [](ClaimStatement &s) {
         // The first diagnosis has no surgery mark of its own and gets "9"; the second shows its
         // own "1". The second's result 3 must not fill row 10, since the result comes from the
         // first diagnosis alone.
         s.head.setSoGe_Su_S(31, 700);
         Class_W_Rec_Chart_Dis second;
         second.Code_T = QStringLiteral("K35");
         second.SuSul_I = 1;
         second.DisKwa_I = 26;
         second.KulGa_I = 3;
         s.diagnoses << second;
     },
     {{8, 10, "J00"}, {8, 11, "9"}, {9, 10, "K35"}, {9, 11, "1"}, {9, 12, u("55.치과보존과")},
      {8, 20, u("1.계속")}, {10, 20, ""}}},
    {"ResultTransfer", [](ClaimStatement &s) { s.diagnoses[0].KulGa_I = 2; }, {{9, 20, u("2.이송")}, {8, 20, ""}}},
    {"ResultReturn", [](ClaimStatement &s) { s.diagnoses[0].KulGa_I = 3; }, {{10, 20, u("3.회송")}}},
    {"ResultDeath", [](ClaimStatement &s) { s.diagnoses[0].KulGa_I = 4; }, {{11, 20, u("4.사망")}}},
    {"ResultOther", [](ClaimStatement &s) { s.diagnoses[0].KulGa_I = 7; }, {{12, 20, u("5.기타")}}},
    {"NoDiagnoses", [](ClaimStatement &s) { s.diagnoses.clear(); }, {{8, 10, ""}, {12, 20, u("5.기타")}}},
    {"TwoPrescriptionsOneDate",
     [](ClaimStatement &s) {
         // Three drugs make two prescriptions, because the first two share an issue number. The
         // check number on the last prescription row is the sum of the issue numbers, 12 + 13 =
         // 25, padded to five digits. The drugs follow between the two ruled lines, and the groups
         // start at row 25 instead of 18.
         s.prescriptions << psDrug("20260103", "00012", "D1", 3) << psDrug("20260103", "00012", "D2", 3)
                         << psDrug("20260103", "00013", "D3", 5);
     },
     {{18, 12, u("처방전교부번호")}, {18, 13, "20260103-00012"}, {18, 19, u("처방일")}, {18, 20, "3"},
      {19, 12, ""}, {19, 13, "20260103-00013"}, {19, 20, "5"}, {19, 15, u("점검번호")}, {19, 18, "00025"},
      {18, 15, ""}, {20, 12, QString(82, QLatin1Char('-'))}, {21, 12, "D1"}, {21, 13, "dD1"}, {21, 16, "1"},
      {21, 18, "3"}, {21, 19, "3"}, {23, 12, "D3"}, {24, 12, QString(82, QLatin1Char('='))},
      {25, 12, u("1.  진    찰    료")}}},
    {"OneIssueNumberOnTwoDates",
     [](ClaimStatement &s) {
         // The date is part of a prescription's identity, so one number on two dates counts twice.
         // The sum 99990 + 99990 = 199980 keeps its last five digits, 99980.
         s.prescriptions << psDrug("20260103", "99990", "D1", 3) << psDrug("20260110", "99990", "D1", 3);
     },
     {{18, 13, "20260103-99990"}, {19, 13, "20260110-99990"}, {19, 18, "99980"}, {22, 12, "D1"},
      {23, 12, QString(82, QLatin1Char('='))}}},
    {"GroupWithoutCountedAmounts",
     [](ClaimStatement &s) { s.lines << myuLine("09", "01", "C3710", 4000); },
     {{21, 12, u("8.  처치 및 수술료")}, {24, 12, ""}, {0, 0, "23"}}},
    {"Memo",
     [](ClaimStatement &s) { s.memo << QStringLiteral("JT001 a") << QStringLiteral("JX999 b"); },
     {{24, 12, u("[ 명세서 메모 ]")}, {25, 12, "  JT001 a"}, {26, 12, "  JX999 b"}, {0, 0, "26"}}},
    {"CtAndMriRoundedHalfUp",
     [](ClaimStatement &s) {
         // The surcharge applies to the second amount only: 15% of 1010 is 151.5, while 15% of the
         // whole 1110 would be 166.5. The sum 1261.5 has to round up to 1262.
         s.head.Price_GaSanYul_S = 15;
         s.head.Price_CT_1_S = 100;
         s.head.Price_CT_2_S = 1010;
         s.head.Price_MRI_2_S = 1000;
     },
     // 100 + 1010 + 151.5 and 1000 + 150.
     {{54, 10, "1262"}, {55, 10, "1150"}, {57, 8, "15"}}},
};

class StandardLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(StandardLayout, WritesTheFormCells)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    ClaimStatement s = outpatient();
    GetParam().edit(s);
    // Reads the statement after the edit; the grid is new for each case, so nothing carries over
    // between cases.
    layoutStandardStatement(s, listRow(), institution(), g.Sp_W_Myu);
    for (const Cell &c : GetParam().cells)
        EXPECT_EQ(g.Sp_W_Myu.text(c.row, c.col), c.text) << "(" << c.row << ", " << c.col << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardLayout, ::testing::ValuesIn(kCases), orvtest::caseName);

TEST(StandardLayoutTitle, TitleAndFormCodeOfEachType)
{
    const struct {
        short type;
        const char *title;
        const char *code;
    } types[] = {
        {11, "공 상 입 원 진 료 비 명 세 서", "GI02"},  {12, "보 험 입 원 진 료 비 명 세 서", "GI02"},
        {21, "공 상 외 래 진 료 비 명 세 서", "GI03"},  {22, "보험외래투석 진 료 비 명 세 서", "GI03"},
        {23, "보 험 외 래 진 료 비 명 세 서", "GI03"},  {31, "보호1 입 원 진 료 비 명 세 서", "GI02"},
        {32, "보호2 입 원 진 료 비 명 세 서", "GI02"},  {33, "보호2장애입원 진 료 비 명 세 서", "GI02"},
        {41, "보호1외래투석 진 료 비 명 세 서", "GI03"}, {42, "보호1 외 래 진 료 비 명 세 서", "GI03"},
        {43, "보호2외래투석 진 료 비 명 세 서", "GI03"}, {44, "보호2 외 래 진 료 비 명 세 서", "GI03"},
        {45, "보호2장애투석 진 료 비 명 세 서", "GI03"}, {46, "보호2 장 애 진 료 비 명 세 서", "GI03"},
        {51, "자 보 입 원 진 료 비 명 세 서", "GI02"},  {52, "자 보 외 래 진 료 비 명 세 서", "GI03"},
        {61, "진 료 비 명 세 서", "GI02"},              {88, "진 료 비 명 세 서", "GI03"},
    };
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    // The grid is reused for all types, so each layout must replace the previous title and code.
    // IpWe_I stays 1 throughout, yet type 11 expects GI02: the last digit follows the type.
    for (const auto &t : types) {
        ClaimStatement s = outpatient();
        s.head.AskSw_I = t.type;
        layoutStandardStatement(s, listRow(), institution(), g.Sp_W_Myu);
        const SpreadModel &m = g.Sp_W_Myu;
        EXPECT_EQ(m.text(2, 10), u(t.title)) << t.type;
        EXPECT_EQ(m.text(2, 3) + m.text(2, 4) + m.text(2, 5) + m.text(2, 6), QString::fromLatin1(t.code)) << t.type;
    }
}

TEST(StandardLayoutList, RunsPastTheFirstPageAndALaterShortOneLeavesNothingBehind)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    ClaimStatement s = outpatient();
    // Zero prices leave the group's subtotal unchanged, so only the length of the list grows: 61
    // lines in all.
    for (int i = 0; i < 60; ++i)
        s.lines << myuLine("01", "01", "AA999", 0);
    layoutStandardStatement(s, listRow(), institution(), g.Sp_W_Myu);
    // 18 title, 19-79 lines, 80 subtotal, 81-83 group 8.
    EXPECT_EQ(g.Sp_W_Myu.text(0, 0), "83");
    EXPECT_GE(g.Sp_W_Myu.MaxRows(), 83);
    EXPECT_EQ(g.Sp_W_Myu.text(83, 20), "5000");
    // The list columns run down beside the form's own texts, and clearing or extending the list
    // must not touch column 2.
    EXPECT_EQ(g.Sp_W_Myu.text(63, 2), u("20.명  세  서  일  련  번  호")) << "design texts stay";

    ClaimStatement shorter = outpatient();
    shorter.head.AskSw_I = 12;
    shorter.head.IpWe_I = 2;
    shorter.head.Jong_I = 0;
    layoutStandardStatement(shorter, listRow(), institution(), g.Sp_W_Myu);
    EXPECT_EQ(g.Sp_W_Myu.text(0, 0), "23");
    EXPECT_EQ(g.Sp_W_Myu.text(14, 7), "") << "an inpatient shows no visit days";
    // Rows 24 to 83 were filled by the long list, so each one still holding text means the second
    // layout didn't clear far enough.
    for (int r = 24; r <= 83; ++r)
        EXPECT_EQ(g.Sp_W_Myu.text(r, 12), "") << r;
}

TEST(StatementSummary, CopiesEveryRowAndTheRateKind)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    ClaimStatement s = outpatient();
    s.head.Jong_I = 2;
    s.head.Price_GaSanYul_S = 10;
    s.head.Price_GaSanKum_S = 500;
    // With a rate of 10 and only first amounts set, CT and MRI must stay 30 and 40 in the summary,
    // not 33 and 44.
    s.head.Price_CT_1_S = 30;
    s.head.Price_MRI_1_S = 40;
    s.head.Price_Jang_S = 60;
    s.head.Price_Dae_S = 70;
    s.diagnoses[0].SuSul_I = 1;
    layoutStandardStatement(s, listRow(), institution(), g.Sp_W_Myu);
    fillStatementSummary(g.Sp_W_Myu, s.head, g.Sp_W_Hot);
    const QStringList expected = {u("보 험 외 래 진 료 비 명 세 서"), "11100011", "J1", u("2종"),
                                  "2026-01-01 ~ 2026-01-31", "J00", "1", "  2026-01-05", u("3일"), u("3일"),
                                  u("정액"), "30", "40", "10000", "5000", "10", "500", "15000", "4500", "60", "70",
                                  "10500"};
    for (int r = 1; r <= 22; ++r)
        EXPECT_EQ(g.Sp_W_Hot.text(r, 2), expected.at(r - 1)) << r;
    EXPECT_EQ(g.Sp_W_Hot.text(11, 1), u("율액구분"));

    // Either flag alone switches the kind from fixed amount to rate. The detail grid isn't laid
    // out again here, so row 11 has to come from the head that is passed in.
    for (auto rate : {&Class_W_Rec_Ask_Head::YulYek1_I, &Class_W_Rec_Ask_Head::YulYek2_I}) {
        Class_W_Rec_Ask_Head h = s.head;
        h.*rate = 1;
        fillStatementSummary(g.Sp_W_Myu, h, g.Sp_W_Hot);
        EXPECT_EQ(g.Sp_W_Hot.text(11, 2), u("정율"));
    }
}

} // namespace
