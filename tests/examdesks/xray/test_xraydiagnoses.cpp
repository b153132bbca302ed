#include "support/dbtest.h"

#include "app/rules/class_w_const.h"
#include "examdesks/xray/xraydiagnoses.h"
#include "masterdata/dis/class_w_rec_dis.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// The master of these tests: J20.9 with both names, K29.7 chronic, M54.5
// without a Korean name.
bool lookUp(const QString &code, Class_W_Rec_Dis &found)
{
    const QString c = code.toUpper();
    if (c == QStringLiteral("J209") || c == QStringLiteral("J20.9")) {
        found.Code_T = QStringLiteral("J20.9");
        found.NmK_T = u("급성 기관지염");
        found.NmE_T = QStringLiteral("Acute bronchitis");
        return true;
    }
    if (c == QStringLiteral("K29.7")) {
        found.Code_T = c;
        found.NmK_T = u("위염");
        found.NmE_T = QStringLiteral("Gastritis");
        found.Mansung_I = 2;
        return true;
    }
    if (c == QStringLiteral("M54.5")) {
        found.Code_T = c;
        found.NmK_T = QStringLiteral(" ");
        found.NmE_T = QStringLiteral("Low back pain");
        return true;
    }
    return false;
}

struct EnterCase {
    const char *name;
    int row;
    const char *typed;
    short kwaRule;
    bool korean;
    const char *code, *shownName;
    bool red;
    XrayDisEnd end;
    int activeRow;
};

const EnterCase kEnters[] = {
    {"plain_master_code", 1, "j209", 0, true, "J20.9", "급성 기관지염", false, XrayDisEnd::NextRow, 2},
    {"rule_3_keeps_the_typed_code", 1, "j209", 3, true, "j209", "급성 기관지염", false, XrayDisEnd::NextRow, 2},
    {"left_mark", 2, "J209-", 0, true, "J20.9-", "(좌측)급성 기관지염", false, XrayDisEnd::NextRow, 3},
    {"right_mark_with_rule_3", 2, "j209+", 3, true, "j209+", "(우측)급성 기관지염", false, XrayDisEnd::NextRow, 3},
    {"both_sides_english", 3, "J20.9*", 0, false, "J20.9*", "(양측)Acute bronchitis", false, XrayDisEnd::NextRow, 4},
    {"blank_korean_name_falls_back", 1, "M54.5", 0, true, "M54.5", "Low back pain", false, XrayDisEnd::NextRow, 2},
    {"chronic_row_red", 4, "K29.7", 0, true, "K29.7", "위염", true, XrayDisEnd::NextRow, 5},
    {"unknown_code_empties_and_stays", 2, "ZZZ", 0, true, "", "", false, XrayDisEnd::Stay, 2},
    {"blank_code_moves_on", 2, " - ", 0, true, "", "", false, XrayDisEnd::NextRow, 3},
    {"row_6_ends_in_the_finding", 6, "J209", 0, true, "J20.9", "급성 기관지염", false, XrayDisEnd::Finding, 6},
    {"blank_row_6_ends_in_the_finding", 6, "", 0, true, "", "", false, XrayDisEnd::Finding, 6},
};

class XrayDisEnter : public ::testing::TestWithParam<EnterCase>
{
};

std::string caseName(const ::testing::TestParamInfo<EnterCase> &info) { return info.param.name; }

} // namespace

// Enter on a row that held a red chronic diagnosis before: the row is
// cleared, then filled (or left empty) by the typed code.
TEST_P(XrayDisEnter, FillsTheRowFromTheMaster)
{
    const EnterCase &c = GetParam();
    SpreadModel dis;
    xrayDisColumns(dis);
    dis.setText(c.row, 2, u("이전 병명"));
    dis.setForeColor(c.row, 2, WinColor_To_QColor(Class_W_Const::Color_Red));
    dis.setText(c.row, 1, u(c.typed));
    dis.setActiveCell(1, c.row);
    const XrayDisEnd end = xrayDisEnter(dis, c.row, {c.kwaRule, c.korean}, lookUp);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(dis.text(c.row, 1), u(c.code));
    EXPECT_EQ(dis.text(c.row, 2), u(c.shownName));
    const QColor red = WinColor_To_QColor(Class_W_Const::Color_Red);
    for (int col = 1; col <= 2; ++col)
        EXPECT_EQ(dis.cell(c.row, col).fore == red, c.red) << col;
    EXPECT_EQ(dis.activeRow(), c.activeRow);
    EXPECT_EQ(dis.activeCol(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, XrayDisEnter, ::testing::ValuesIn(kEnters), caseName);

// A picked code goes to the first empty row unless a row holds it already
// (trimmed, any case) or all six are used.
TEST(XrayDisFreeRow, FirstEmptyRowForACodeNotThereYet)
{
    SpreadModel dis;
    xrayDisColumns(dis);
    EXPECT_EQ(xrayDisFreeRow(dis, QStringLiteral("J20.9")), 1);
    dis.setText(1, 1, QStringLiteral("J20.9"));
    dis.setText(3, 1, QStringLiteral(" k29.7 "));
    EXPECT_EQ(xrayDisFreeRow(dis, QStringLiteral("M54.5")), 2);
    EXPECT_EQ(xrayDisFreeRow(dis, QStringLiteral(" j20.9")), 0);
    EXPECT_EQ(xrayDisFreeRow(dis, QStringLiteral("K29.7")), 0);
    for (int r = 1; r <= kDisRows; ++r)
        if (dis.text(r, 1).trimmed().isEmpty())
            dis.setText(r, 1, QStringLiteral("C%1").arg(r));
    EXPECT_EQ(xrayDisFreeRow(dis, QStringLiteral("M54.5")), 0) << "all six rows used";
}

// Before a command reads the report, the rows with a code but no name are
// looked up; the first unknown code stays in its row, becomes the active
// cell and refuses the command, naming the row. Named rows are left as they
// are.
TEST(XrayDisLookUpUnnamed, LooksUpCodesWithoutANameAndStopsAtAnUnknownOne)
{
    SpreadModel dis;
    xrayDisColumns(dis);
    dis.setText(1, 1, QStringLiteral("J20.9"));
    dis.setText(1, 2, u("다른 이름"));
    dis.setText(2, 1, QStringLiteral("k29.7"));
    dis.setText(4, 1, QStringLiteral(" zzz9 "));
    dis.setText(5, 1, QStringLiteral("M54.5"));
    dis.setActiveCell(1, 1);

    EXPECT_EQ(xrayDisLookUpUnnamed(dis, {0, true}, lookUp), xrayDisRefusal(4, QStringLiteral("zzz9")));
    const QStringList rows{dis.text(1, 1) + u'|' + dis.text(1, 2), dis.text(2, 1) + u'|' + dis.text(2, 2),
                           dis.text(4, 1) + u'|' + dis.text(4, 2), dis.text(5, 1) + u'|' + dis.text(5, 2)};
    EXPECT_EQ(rows, (QStringList{u("J20.9|다른 이름"), u("K29.7|위염"), u("zzz9|"), u("M54.5|")}));
    EXPECT_EQ(dis.activeRow(), 4);
    EXPECT_EQ(dis.activeCol(), 1);

    dis.setText(4, 1, QString());
    EXPECT_EQ(xrayDisLookUpUnnamed(dis, {0, true}, lookUp), Verdict::done());
    EXPECT_EQ(dis.text(5, 2), QStringLiteral("Low back pain"));
}
