/*
 * Checks the printed grids of an accident claim: the head with worker, diagnoses and amounts, and
 * the detail list with categories, prescriptions and memo. layoutStatementGrids has to draw the
 * fixed design first; a layout function then writes the claim into it and leaves the labels alone.
 * In the detail list rows 1 to 3 are headers, and cell (0, 0) holds the number of the last row in
 * use. The closing test builds a full claim and compares the result with an untouched design.
 */
#include "claims/claimstest.h"

#include "app/grid/spreadmodel.h"
#include "claims/claimtab/statementgrids.h"
#include "claims/statement/accidentlayout.h"
#include "claims/statement/standardlayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace orv::claims::statement;
namespace tab = orv::claims::claimtab;
using claimstest::u;

namespace {

struct SanCell {
    int row;
    int col;
    QString text;
};

// Compares the listed cells only; a cell that must stay empty has to be listed with an empty text.
void expectCells(const orv::app::SpreadModel &g, const QList<SanCell> &cells)
{
    for (const SanCell &c : cells)
        EXPECT_EQ(g.text(c.row, c.col), c.text) << "(" << c.row << ", " << c.col << ")";
}

// Type 61 prints as inpatient, "1", and 62 as outpatient, "2". The 10 and the 7 are the day counts
// of cells (6, 10) and (7, 10); for an outpatient the 7 is not printed.
ClaimStatement accident(short type)
{
    ClaimStatement s;
    s.head.AskSw_I = type;
    s.head.Nm_T = u("박근로");
    s.head.JuMin_T = QStringLiteral("7002021234567");
    s.head.TotNeWon_I = 10;
    s.dischargeDays = QStringLiteral("7");
    return s;
}

StatementRow admissionRow()
{
    StatementRow r;
    // 1 to 31 March prints as 31 days, so both ends are counted.
    r.claimStart = QStringLiteral("20050301");
    r.claimEnd = QStringLiteral("20050331");
    // The blanks around the name must be gone in cell (3, 9).
    r.office = u(" 대한상사 ");
    r.accident = QStringLiteral("20050215");
    r.firstTreatment = QStringLiteral("20050216");
    r.course = QStringLiteral("3");
    return r;
}

struct WorkerCase {
    const char *name;
    short type;
    std::function<void(StatementRow &)> edit;
    QList<SanCell> cells;
};

// Emptied dates still print their separators, "--", and an empty course prints bare brackets. The
// 31 days remain, since they come from the claim period and not from the admission columns.
const WorkerCase kWorkers[] = {
    {"Inpatient", 61, [](StatementRow &) {},
     {{3, 5, u("박근로")}, {3, 9, u("대한상사")}, {4, 5, "700202-1234567"}, {5, 4, "2005-02-15"},
      {5, 6, "2005-03-01 ~ 2005-03-31"}, {5, 10, u("31 일간")}, {6, 4, "2005-02-16"}, {6, 7, "1"},
      {6, 10, u("10 )일")}, {7, 4, "( 3 )"}, {7, 10, u("7 )일")}}},
    {"Outpatient", 62, [](StatementRow &) {}, {{6, 7, "2"}, {7, 10, u(" )일")}}},
    {"WithoutAdmissionColumns", 62,
     [](StatementRow &r) { r.office = r.accident = r.firstTreatment = r.course = QString(); },
     {{3, 9, ""}, {5, 4, "--"}, {6, 4, "--"}, {7, 4, "(  )"}, {5, 10, u("31 일간")}}},
};

class AccidentWorker : public ::testing::TestWithParam<WorkerCase>
{
};

TEST_P(AccidentWorker, FillsTheWorkerBlock)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    StatementRow row = admissionRow();
    GetParam().edit(row);
    layoutAccidentHead(accident(GetParam().type), row, g.Sp_SanHead);
    expectCells(g.Sp_SanHead, GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(Rows, AccidentWorker, ::testing::ValuesIn(kWorkers), orvtest::caseName);

TEST(AccidentHead, DiagnosesAndEveryAmountCell)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    ClaimStatement s = accident(61);
    // Codes are brought to seven characters before the name follows: S8260 gets two blanks,
    // ABCDEFGHI is cut to ABCDEFG.
    for (const char *code : {"S8260", "ABCDEFGHI"}) {
        Class_W_Rec_Chart_Dis d;
        d.Code_T = QString::fromLatin1(code);
        d.NmK_T = u("염좌");
        s.diagnoses << d;
    }
    Class_W_Rec_Ask_Head &h = s.head;
    // Je amounts fill column 4 and Su amounts column 9. The first subtotal is 1000 + 2000 = 3000.
    // Sum column 32 fills two cells, so the second is 300 + 500 + 500 = 1300, and together they
    // give 4300.
    h.setSoGe_Je_S(2, 1000);
    h.setSoGe_Je_S(9, 2000);
    h.setSoGe_Je_S(17, 300);
    h.setSoGe_Je_S(32, 500);
    h.setSoGe_Su_S(30, 4000);
    // Widened to double, 17.3f is about 17.2999992, so the cell has to round to show 17.3.
    h.Price_GaSanYul_S = double(17.3f); // the rate as the automatic-fee row holds it
    h.Price_GaSanKum_S = 400;
    // Printed as it stands in the head. The cells above it are not added up for this; 4300 + 4400
    // would be 8700.
    h.Price_Tot_S = 7000;
    // This claim has no diagnosis for the cell. The build must still write it, as an empty code of
    // seven blanks, or text of an earlier claim would stay.
    g.Sp_SanHead.setText(10, 8, QStringLiteral("stale"));
    layoutAccidentHead(s, admissionRow(), g.Sp_SanHead);
    expectCells(g.Sp_SanHead,
                {{8, 4, u("S8260  염좌")}, {8, 8, u("ABCDEFG염좌")}, {10, 8, "       "},
                 {12, 4, "1000"}, {13, 4, "0"}, {16, 4, "2000"}, {17, 4, "3000"}, {18, 4, "0"},
                 {19, 4, "300"}, {21, 4, "500"}, {23, 4, "500"}, {29, 4, "1300"}, {30, 4, "4300"},
                 {12, 9, "0"}, {20, 9, "4000"}, {24, 9, "4000"}, {25, 9, "400"}, {26, 8, "17.3 )%"},
                 {27, 9, "4400"}, {29, 9, "7000"}});
    EXPECT_EQ(g.Sp_SanHead.text(1, 2), u("(별지 제17호 서식)")) << "the design stays";
}

// classDigit ties the line to an amount: 1 to the Je sums, 2 to the Su sums. A line with 0 is not
// listed.
Class_W_Rec_Ask_Myu sanLine(const char *hang, const char *mok, const char *codeY, short classDigit, float price)
{
    Class_W_Rec_Ask_Myu m;
    m.Hang_T = QString::fromLatin1(hang);
    m.Mok_T = QString::fromLatin1(mok);
    m.CodeY_T = QString::fromLatin1(codeY);
    m.Nm_T = QStringLiteral("n") + m.CodeY_T;
    m.I_II_I = classDigit;
    m.DanGa_S = price;
    m.DosAsk_S = 1;
    m.Day_S = 2;
    m.Price_S = price;
    m.Ymd_St_T = QStringLiteral("20050302");
    m.Ymd_Ed_T = QStringLiteral("20050305");
    return m;
}

TEST(AccidentDetails, CategoriesByCountedAmountsThenTheMemo)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    ClaimStatement s = accident(61);
    Class_W_Rec_Ask_Head &h = s.head;
    h.setSoGe_Je_S(2, 1000);  // shown without lines
    h.setSoGe_Je_S(32, 500);  // blood: two categories
    h.setSoGe_Je_S(0, 50);    // unmapped items: 3-10
    h.setSoGe_Su_S(30, 4000);
    // Item and sub-item lead to a sum column, and a category is listed for its amount in the head.
    // BL001 (08/03, column 32) appears under both blood categories and M0001 (08/01, column 30)
    // once. M0002 drops out for its class 0, and C0001 because its column 34 has no amount. The MO
    // line is memo text and comes last.
    s.lines << sanLine("08", "03", "BL001", 1, 500) << sanLine("08", "01", "M0001", 2, 4000)
            << sanLine("08", "01", "M0002", 0, 100) << sanLine("09", "01", "C0001", 2, 300)
            << sanLine("MO", "01", "", 0, 0);
    s.lines.last().Nm_T = QStringLiteral("JT001 hello");
    layoutAccidentDetails(s, g.Sp_SanSlip);
    const QString dashes(100, QLatin1Char('-'));
    expectCells(g.Sp_SanSlip,
                {{4, 3, u("1-1. 초  진  료") + dashes}, {4, 9, "1000"},
                 {5, 3, u("3-3. 재  료  대") + dashes}, {5, 9, "500"},
                 {6, 2, "BL001"}, {6, 3, "nBL001"}, {6, 4, "050302~050305"}, {6, 5, "2"}, {6, 6, "1"},
                 {6, 8, "500"}, {6, 9, "500"},
                 {7, 3, u("3-5. 혈액/혈액재") + dashes}, {8, 2, "BL001"},
                 {9, 3, u("3-10. 기    타") + dashes}, {9, 9, "50"},
                 {10, 3, u("4-9. 처치/수술료") + dashes}, {10, 9, "4000"}, {11, 2, "M0001"},
                 {12, 3, u("※ 명세서 메모") + dashes}, {13, 3, "JT001 hello"}, {14, 3, ""}, {0, 0, "13"}});
    EXPECT_EQ(g.Sp_SanSlip.MaxRows(), kSanSlipRows);
    EXPECT_EQ(g.Sp_SanSlip.text(3, 9), u("8)금액")) << "the headers stay";
}

TEST(AccidentDetails, StopsWritingAtTheLastOfItsThousandRows)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    ClaimStatement s = accident(61);
    // The category is listed only with an amount in its column; without this line the order lines
    // would not appear.
    s.head.setSoGe_Je_S(2, 1000);
    // A heading in row 4 and 1100 lines after it would end at row 1104, past the grid. Writing
    // must stop at the last row without adding more, and (0, 0) then holds that row.
    for (int i = 0; i < 1100; ++i)
        s.lines << sanLine("01", "01", "AA154", 1, 10);
    layoutAccidentDetails(s, g.Sp_SanSlip);
    EXPECT_EQ(g.Sp_SanSlip.MaxRows(), kSanSlipRows);
    EXPECT_EQ(g.Sp_SanSlip.text(0, 0), QString::number(kSanSlipRows));
    EXPECT_EQ(g.Sp_SanSlip.text(kSanSlipRows, 2), "AA154");
}

TEST(AccidentDetails, PrescriptionsThenAnEmptyStatementClearsThem)
{
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);
    ClaimStatement s = accident(62);
    // The check number in (5, 5) is the sum of the issue numbers, 12 + 13 = 25, padded to five
    // digits.
    for (const char *no : {"00012", "00013"}) {
        PrescriptionLine p;
        p.ymd = QStringLiteral("20050303");
        p.issueNo = QString::fromLatin1(no);
        p.codeY = QStringLiteral("D") + p.issueNo;
        p.tuYak = 1;
        p.heSu = 3;
        p.day = 5;
        p.psDays = 5;
        s.prescriptions << p;
    }
    layoutAccidentDetails(s, g.Sp_SanSlip);
    expectCells(g.Sp_SanSlip,
                {{4, 2, u("처방전교부번호")}, {4, 3, "20050303-00012"}, {4, 8, u("처방일")}, {4, 9, "5"},
                 {5, 2, ""}, {5, 3, "20050303-00013"}, {5, 4, u("점검번호")}, {5, 5, "00025"},
                 {6, 2, QString(82, QLatin1Char('-'))}, {6, 5, u("1회투약")}, {6, 7, u("투약일수")},
                 {7, 2, "D00012"}, {7, 5, "1"}, {7, 6, "3"}, {7, 7, "5"}, {8, 2, "D00013"},
                 {9, 2, QString(82, QLatin1Char('='))}, {0, 0, "9"}});

    // Built into the same grid again, so rows 4 to 9 of the first build must be cleared. With
    // nothing to list, (0, 0) falls back to 3, the last header row.
    layoutAccidentDetails(accident(62), g.Sp_SanSlip);
    EXPECT_EQ(g.Sp_SanSlip.text(0, 0), "3");
    for (int r = 4; r <= 9; ++r)
        for (int c = 2; c <= 9; ++c)
            EXPECT_EQ(g.Sp_SanSlip.text(r, c), "") << r << "," << c;
}

} // namespace

namespace {

// The design's labels sit beside the cells a build writes, never in them.
TEST(StatementDesign, LabelsSurviveABuild)
{
    tab::StatementGrids design;
    tab::layoutStatementGrids(design);
    tab::StatementGrids g;
    tab::layoutStatementGrids(g);

    ClaimStatement san = accident(61);
    san.head.Price_GaSanYul_S = 10;
    layoutAccidentHead(san, admissionRow(), g.Sp_SanHead);
    // A standard statement with every fixed cell in use.
    ClaimStatement s = accident(23);
    s.head.IpWe_I = 1;
    s.head.setNeWon_I(3, 9);
    // An amount of 1 in all sums, with the six diagnoses below, makes the build write cells that a
    // sparse claim might leave alone, so a label in their way shows up.
    for (int r = 0; r <= 60; ++r) {
        s.head.setSoGe_He_S(r, 1);
        s.head.setSoGe_Je_S(r, 1);
        s.head.setSoGe_Su_S(r, 1);
    }
    for (int d = 0; d < 6; ++d)
        s.diagnoses << Class_W_Rec_Chart_Dis();
    layoutStandardStatement(s, admissionRow(), StatementInstitution{}, g.Sp_W_Myu);

    // Cells of the standard grid that hold design text and are written by the build as well. The
    // accident head is compared without such exceptions.
    const auto written = [](int r, int c) { return (r == 2 && c == 10) || (c == 20 && r >= 8 && r <= 12); };
    int labels = 0;
    for (const auto &[before, after, isWritten] :
         {std::tuple{&design.Sp_SanHead, &g.Sp_SanHead, std::function<bool(int, int)>([](int, int) { return false; })},
          std::tuple{&design.Sp_W_Myu, &g.Sp_W_Myu, std::function<bool(int, int)>(written)}})
        for (int r = 1; r <= before->MaxRows(); ++r)
            for (int c = 1; c <= before->MaxCols(); ++c) {
                // Cells that are empty in the design are free for the build to fill, so only those
                // with text are compared.
                if (before->text(r, c).isEmpty() || isWritten(r, c))
                    continue;
                ++labels;
                EXPECT_EQ(after->text(r, c), before->text(r, c)) << "(" << r << ", " << c << ")";
            }
    // Keeps the test from passing when the design is empty and the loops compare nothing.
    EXPECT_GT(labels, 150);
}

} // namespace
