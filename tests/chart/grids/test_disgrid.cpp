/*
 * These tests need no database: the diagnosis grid is a ChartScreen's Sp_W_Dis, and the master
 * look-up and the picker are callables over a small fixed table. Entering a code clears the row
 * and fills it from the master; the other functions work on rows so filled or on texts set
 * directly: site marks, main diagnosis, moving lines, the flat-rate mark, the first free row and
 * the copy from the previous-charts grid. Column 1 is the code, 2 the name shown, 12 the Korean
 * name, and several results depend on the Doctor or Administration variant.
 */
#include "support/cases.h"

#include "app/rules/class_w_const.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/grids/disgrid.h"
#include "chart/screen/chartscreen.h"
#include "masterdata/dis/class_w_rec_dis.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::chart;
using orvtest::u;

namespace {

struct MasterDisease {
    const char *code;
    const char *nmK;
    const char *nmE;
    short kwa;
    short mansung;
};

// The rows differ where a rule looks: I10 is chronic and turns red, M17.0 has no Korean name, and
// K02.1 has department 55, which the grid shows as 26.
const MasterDisease kMaster[] = {
    {"J20.9", "급성 기관지염", "Acute bronchitis", 1, 0},
    {"I10", "본태성 고혈압", "Essential hypertension", 1, 1},
    {"M17.0", "", "Primary gonarthrosis", 5, 0},
    {"K02.1", "상아질 우식", "Caries of dentine", 55, 0},
};

// The master look-up as Find_B does it: the point rule, then the master code.
DisServices fixtureServices(QString picked = {})
{
    // Typed texts such as j209 find J20.9, as the key is trimmed, given its point and put in upper
    // case. found is filled only on a match and left alone otherwise. The picker returns its own
    // copy of picked; an empty text is a cancelled choice.
    return {[](const QString &text, Class_W_Rec_Dis &found) {
                const QString key = orv::masterdata::Dis_Point_T(text.trimmed()).toUpper();
                for (const MasterDisease &m : kMaster)
                    if (key == QString::fromLatin1(m.code)) {
                        found.Code_T = QString::fromLatin1(m.code);
                        found.NmK_T = u(m.nmK);
                        found.NmE_T = u(m.nmE);
                        found.Kwa_I = m.kwa;
                        found.Mansung_I = m.mansung;
                        return true;
                    }
                return false;
            },
            [picked] { return picked; }};
}

const QColor kRed = WinColor_To_QColor(Class_W_Const::Color_Red);

struct EnterCase {
    const char *name;
    ChartVariant variant;
    int row;
    const char *typed;
    bool korName;
    short kwaRule;
    // Where the department comes from: 0 the master's, 1 User_Kwa_Ask_I, 2 User_Kwa_I. With the
    // values the test sets, 1 gives 13 and 2 gives 55, shown as 26.
    short kwaCalc;
    const char *picked;
    // Expected cells: 1, 2, 3, 5, 6, 12, 13, 14; nullptr: row empty.
    const char *code;
    const char *shown;
    const char *onset;
    const char *kwa;
    const char *outcome;
    // Column 12 keeps the Korean name even when column 2 shows the English one. Without a Korean
    // name, column 2 falls back to the English one and only the site text, such as (양측), is left
    // here.
    const char *korean;
    bool red;
    DisEnterEnd end;
};

class DisEnter : public ::testing::TestWithParam<EnterCase>
{};

TEST_P(DisEnter, FillsTheRowFromTheMaster)
{
    const EnterCase &c = GetParam();
    ChartScreen s(c.variant);
    SpreadModel &dis = s.Sp_W_Dis;
    dis.setText(c.row, 1, u(c.typed));
    dis.setText(c.row, 9, u("1"));
    DisEntrySettings set;
    set.Dis_KorName_B = c.korName;
    set.Dis_KwaRule_I = c.kwaRule;
    set.Dis_KwaCalc_I = c.kwaCalc;
    set.User_Kwa_Ask_I = 13;
    set.User_Kwa_I = 55;
    const DisEnterEnd end = Sp_W_Dis_Enter(dis, c.variant, c.row, u("20261214"), set, fixtureServices(u(c.picked)));
    EXPECT_EQ(end, c.end);
    EXPECT_TRUE(dis.text(c.row, 9).isEmpty()) << "the row is cleared first";
    if (!c.code) {
        for (int col = 1; col <= dis.MaxCols(); ++col)
            EXPECT_TRUE(dis.text(c.row, col).isEmpty()) << col;
        EXPECT_EQ(dis.activeRow(), 1) << "the cursor stays";
        return;
    }
    EXPECT_EQ(dis.text(c.row, 1), u(c.code));
    EXPECT_EQ(dis.text(c.row, 2), u(c.shown));
    EXPECT_EQ(dis.text(c.row, 3), u(c.onset));
    EXPECT_EQ(dis.text(c.row, 5), u(c.kwa));
    EXPECT_EQ(dis.text(c.row, 6), u(c.outcome));
    EXPECT_EQ(dis.text(c.row, 12), u(c.korean));
    EXPECT_EQ(dis.cell(c.row, 1).fore == kRed, c.red);
    EXPECT_EQ(dis.cell(c.row, dis.MaxCols()).fore == kRed, c.red);
    if (c.end == DisEnterEnd::NextRow) {
        EXPECT_EQ(dis.activeRow(), c.row + 1);
    }
}

using V = ChartVariant;
// A mark after the code stays in column 1 and puts a site text before the name: J209- becomes
// J20.9- and (좌측)급성 기관지염. Administration leaves the site text out of column 12 and starts with
// outcome 5 where Doctor has 1. Rule 3 keeps J209 without its point. Row 12 is the last, so entry
// goes on in the order grid instead of a row 13.
const EnterCase kEnters[] = {
    {"master_code_with_point", V::Doctor, 1, "j209", true, 0, 0, "", "J20.9", "급성 기관지염", "20261214", "1", "1",
     "급성 기관지염", false, DisEnterEnd::NextRow},
    {"left_mark_doctor", V::Doctor, 1, "J209-", true, 0, 0, "", "J20.9-", "(좌측)급성 기관지염", "20261214", "1", "1",
     "(좌측)급성 기관지염", false, DisEnterEnd::NextRow},
    {"left_mark_admin_plain_korean", V::Administration, 1, "J209-", true, 0, 0, "", "J20.9-", "(좌측)급성 기관지염",
     "20261214", "1", "5", "급성 기관지염", false, DisEnterEnd::NextRow},
    {"rule_3_keeps_typed", V::Doctor, 1, "J209", true, 3, 0, "", "J209", "급성 기관지염", "20261214", "1", "1",
     "급성 기관지염", false, DisEnterEnd::NextRow},
    {"english_name", V::Doctor, 1, "J20.9", false, 0, 0, "", "J20.9", "Acute bronchitis", "20261214", "1", "1",
     "급성 기관지염", false, DisEnterEnd::NextRow},
    {"blank_korean_falls_back", V::Doctor, 1, "M170*", true, 0, 0, "", "M17.0*", "(양측)Primary gonarthrosis",
     "20261214", "5", "1", "(양측)", false, DisEnterEnd::NextRow},
    {"chronic_red", V::Doctor, 2, "I10", true, 0, 0, "", "I10", "본태성 고혈압", "20261214", "1", "1", "본태성 고혈압",
     true, DisEnterEnd::NextRow},
    {"row_12_to_order_grid", V::Doctor, 12, "I10", true, 0, 0, "", "I10", "본태성 고혈압", "20261214", "1", "1",
     "본태성 고혈압", true, DisEnterEnd::OrderGrid},
    {"user_ask_department", V::Doctor, 1, "J209", true, 0, 1, "", "J20.9", "급성 기관지염", "20261214", "13", "1",
     "급성 기관지염", false, DisEnterEnd::NextRow},
    {"dental_user_department_at_26", V::Doctor, 1, "J209", true, 0, 2, "", "J20.9", "급성 기관지염", "20261214", "26",
     "1", "급성 기관지염", false, DisEnterEnd::NextRow},
    {"dental_master_department_at_26", V::Doctor, 1, "K021", true, 0, 0, "", "K02.1", "상아질 우식", "20261214", "26",
     "1", "상아질 우식", false, DisEnterEnd::NextRow},
    {"picker_choice", V::Doctor, 1, "?", true, 0, 0, "I10", "I10", "본태성 고혈압", "20261214", "1", "1",
     "본태성 고혈압", true, DisEnterEnd::NextRow},
    {"picker_cancelled", V::Doctor, 1, "?", true, 0, 0, "", nullptr, "", "", "", "", "", false, DisEnterEnd::Stay},
    {"unknown_code_leaves_row_empty", V::Doctor, 1, "ZZZ9", true, 0, 0, "", nullptr, "", "", "", "", "", false,
     DisEnterEnd::Stay},
};
INSTANTIATE_TEST_SUITE_P(Codes, DisEnter, ::testing::ValuesIn(kEnters), orvtest::caseName);

void enter(SpreadModel &dis, ChartVariant v, int row, const char *code)
{
    dis.setText(row, 1, u(code));
    DisEntrySettings set;
    set.Dis_KorName_B = true;
    Sp_W_Dis_Enter(dis, v, row, u("20261214"), set, fixtureServices());
}

struct SiteCase {
    const char *name;
    const char *code;
    const char *shown;
    // 0 removes the site, 1 is left with mark -, 2 right with +, 3 both with *. From 4 on it is
    // one of the user's sites, whose text comes from caption and which has no mark.
    int index;
    const char *caption;
    const char *codeAfter;
    const char *shownAfter;
};

class DisSite : public ::testing::TestWithParam<SiteCase>
{};

TEST_P(DisSite, OneMarkAndOneSiteText)
{
    const SiteCase &c = GetParam();
    ChartScreen s(ChartVariant::Doctor);
    s.Sp_W_Dis.setText(1, 1, u(c.code));
    s.Sp_W_Dis.setText(1, 2, u(c.shown));
    s.Sp_W_Dis.setText(1, 12, u(c.shown));
    disApplySite(s.Sp_W_Dis, 1, c.index, u(c.caption));
    EXPECT_EQ(s.Sp_W_Dis.text(1, 1), u(c.codeAfter));
    EXPECT_EQ(s.Sp_W_Dis.text(1, 2), u(c.shownAfter));
    EXPECT_EQ(s.Sp_W_Dis.text(1, 12), u(c.shownAfter));
}

// An earlier site is replaced and not added to. It is found by its closing bracket, opened or not:
// 급성)기관지 loses everything up to it and becomes (좌측)기관지. A row without a name is left as it is,
// code included.
const SiteCase kSites[] = {
    {"right_replaces_left", "J20.9-", "(좌측)급성", 2, "", "J20.9+", "(우측)급성"},
    {"both_on_plain", "J20.9", "급성", 3, "", "J20.9*", "(양측)급성"},
    {"remove", "J20.9*", "(양측)급성", 0, "", "J20.9", "급성"},
    {"user_site_drops_mark", "J20.9-", "(좌측)급성", 4, "(무릎)", "J20.9", "(무릎)급성"},
    {"paren_in_name_without_site", "J20.9", "급성)기관지", 1, "", "J20.9-", "(좌측)기관지"},
    {"blank_name_nothing", "J20.9", "", 1, "", "J20.9", ""},
};
INSTANTIATE_TEST_SUITE_P(Menu, DisSite, ::testing::ValuesIn(kSites), orvtest::caseName);

TEST(DisSite, CaptionsOfTheUsersSites)
{
    const QStringList captions = disSiteCaptions({u("무릎"), u("어깨")});
    // Four fixed entries and ten places for the user's own sites. The position is the index
    // disApplySite takes, and a place without a site comes out as empty brackets.
    ASSERT_EQ(captions.size(), 14);
    EXPECT_EQ(captions.at(0), u("병명부위 삭제"));
    EXPECT_EQ(captions.at(3), u("(양측)"));
    EXPECT_EQ(captions.at(4), u("(무릎)"));
    EXPECT_EQ(captions.at(13), u("()")) << "hidden by the window";
}

TEST(DisMain, DoctorMovesCellsWithColoursAdminTextsOnly)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartScreen s(v);
        SpreadModel &dis = s.Sp_W_Dis;
        enter(dis, v, 1, "J209");
        enter(dis, v, 2, "I10");
        disMakeMain(dis, v, 2);
        EXPECT_EQ(dis.text(1, 1), u("I10"));
        EXPECT_EQ(dis.text(2, 1), u("J20.9"));
        if (v == ChartVariant::Doctor) {
            EXPECT_EQ(dis.cell(1, 2).fore, kRed) << "the chronic row keeps its red";
            EXPECT_EQ(dis.cell(1, 2).back, WinColor_To_QColor(Class_W_Const::Color_White));
            EXPECT_NE(dis.cell(2, 2).fore, kRed);
        } else {
            EXPECT_NE(dis.cell(1, 2).fore, kRed) << "colours stay where they are";
            EXPECT_EQ(dis.cell(2, 2).fore, kRed);
            EXPECT_EQ(dis.MaxRows(), 12);
        }
    }
}

TEST(DisMain, RightClickOnTheNameOfRowFiveOfAFullGrid)
{
    ChartScreen s(ChartVariant::Doctor);
    SpreadModel &dis = s.Sp_W_Dis;
    for (int r = 1; r <= 12; ++r) {
        dis.setText(r, 1, QStringLiteral("C%1").arg(r));
        dis.setText(r, 2, QStringLiteral("N%1").arg(r));
    }
    dis.setForeColor(5, 1, kRed);
    // Row 5 goes to the top and rows 1 to 4 each slip down by one; rows 6 to 12 do not move. The
    // full grid shows that no code is pushed out at the end.
    disNameRightClick(dis, ChartVariant::Doctor, 5);
    QStringList codes;
    for (int r = 1; r <= 12; ++r)
        codes << dis.text(r, 1);
    EXPECT_EQ(codes, QStringList({"C5", "C1", "C2", "C3", "C4", "C6", "C7", "C8", "C9", "C10", "C11", "C12"}));
    EXPECT_EQ(dis.text(1, 2), u("N5"));
    EXPECT_EQ(dis.cell(5, 1).fore, kRed) << "texts move, colours stay with the positions";
}

TEST(DisLines, UpDownDeleteInsert)
{
    ChartScreen s(ChartVariant::Doctor);
    SpreadModel &dis = s.Sp_W_Dis;
    for (int r = 1; r <= 3; ++r)
        dis.setText(r, 1, QStringLiteral("C%1").arg(r));
    disLineDown(dis, 1);
    EXPECT_EQ(dis.text(1, 1), u("C1")) << "row 1 never moves down";
    disLineDown(dis, 2);
    EXPECT_EQ(dis.text(3, 1), u("C2"));
    disLineUp(dis, 3);
    EXPECT_EQ(dis.text(2, 1), u("C2"));
    dis.setText(12, 1, u("C12"));
    disLineDown(dis, 12);
    EXPECT_EQ(dis.text(12, 1), u("C12")) << "the last row stays";
    // The new row pushes C2 to row 3 and the grid grows to 13; deleting it brings both back, with
    // the cursor on the row that moved up.
    disLineInsert(dis, 2);
    EXPECT_EQ(dis.MaxRows(), 13);
    EXPECT_EQ(dis.text(3, 1), u("C2"));
    disLineDelete(dis, 2);
    EXPECT_EQ(dis.MaxRows(), 12);
    EXPECT_EQ(dis.text(2, 1), u("C2"));
    EXPECT_EQ(dis.activeRow(), 2);
}

TEST(DisFlatRate, TogglesBlueAndBlack)
{
    ChartScreen s(ChartVariant::Doctor);
    SpreadModel &dis = s.Sp_W_Dis;
    enter(dis, ChartVariant::Doctor, 1, "I10");
    disToggleFlatRate(dis, 1);
    EXPECT_EQ(dis.text(1, 15), u("1"));
    EXPECT_EQ(dis.cell(1, 3).fore, WinColor_To_QColor(Class_W_Const::Color_Blue)) << "replaces the chronic red";
    // Switching off leaves black and does not restore the red, although I10 is chronic.
    disToggleFlatRate(dis, 1);
    EXPECT_TRUE(dis.text(1, 15).isEmpty());
    EXPECT_EQ(dis.cell(1, 3).fore, QColor(Qt::black));
}

struct NotInRowCase {
    const char *name;
    ChartVariant variant;
    short kwaRule;
    std::vector<const char *> codes; // rows 1..
    const char *code;
    // 0 means there is nowhere to put the code: it is in the grid already, or no row is free.
    int expected;
};

class DisNotInRow : public ::testing::TestWithParam<NotInRowCase>
{};

TEST_P(DisNotInRow, FirstFreeRowOrZero)
{
    const NotInRowCase &c = GetParam();
    ChartScreen s(c.variant);
    for (std::size_t i = 0; i < c.codes.size(); ++i)
        s.Sp_W_Dis.setText(int(i) + 1, 1, u(c.codes.at(i)));
    EXPECT_EQ(DisSpread_NotInRow_I(s.Sp_W_Dis, c.variant, u(c.code), c.kwaRule), c.expected);
}

// Doctor compares after adding the point, so j209 equals J20.9 in row 1; under rule 3 the code is
// taken as typed and J209 goes to row 2. Administration adds no point but ignores case and blanks
// around the code. A free row between two codes is taken before the one after the last.
const NotInRowCase kNotInRows[] = {
    {"empty_grid", V::Doctor, 0, {}, "J209", 1},
    {"doctor_inserts_point", V::Doctor, 0, {"J20.9"}, "j209", 0},
    {"doctor_rule_3_as_typed", V::Doctor, 3, {"J20.9"}, "J209", 2},
    {"admin_as_typed", V::Administration, 0, {"J20.9"}, "J209", 2},
    {"admin_same_code", V::Administration, 0, {"J20.9"}, " j20.9 ", 0},
    {"gap_is_used", V::Doctor, 0, {"A00", "", "B00"}, "C00", 2},
    {"full_grid", V::Doctor, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, "C00", 0},
};
INSTANTIATE_TEST_SUITE_P(Codes, DisNotInRow, ::testing::ValuesIn(kNotInRows), orvtest::caseName);

// The previous-charts grid's diagnosis section: code, name, column 9 the
// in/outpatient digit and department, column 11 "1".
void oldDis(SpreadModel &old, const QList<QStringList> &rows)
{
    old.setMaxCols(11);
    old.setMaxRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        old.setText(r + 1, 1, rows.at(r).at(0));
        old.setText(r + 1, 2, rows.at(r).at(1));
        old.setText(r + 1, 9, rows.at(r).at(2));
        old.setText(r + 1, 11, QStringLiteral("1"));
    }
    old.setText(int(rows.size()) + 1, 1, u("AAA"));
    old.setText(int(rows.size()) + 1, 11, u("2")); // the visits section
}

struct CarryCase {
    const char *name;
    ChartVariant variant;
    short ipWe;
    // Department numbers separated by commas, blanks allowed; 5 stands for 05 in column 9.
    const char *autoKwa;
    QList<QStringList> old;
    QStringList expectedCodes;
};

class DisCarry : public ::testing::TestWithParam<CarryCase>
{};

TEST_P(DisCarry, CopiesTheLatestVisitsDiagnoses)
{
    const CarryCase &c = GetParam();
    ChartScreen s(c.variant);
    SpreadModel old;
    oldDis(old, c.old);
    DisCarryOver in;
    in.ipWe = c.ipWe;
    // The two digits before the point are the chart's department, so its outpatient rows carry 101
    // in column 9 and its inpatient rows 201.
    in.kwaPanel = u("01.내과");
    in.autoChojeKwa = u(c.autoKwa);
    in.chartYmd = u("20261214");
    DisEntrySettings set;
    set.Dis_KorName_B = true;
    const int n = OldDis_Auto_Copy(s.Sp_W_Dis, c.variant, old, in, set, fixtureServices());
    EXPECT_EQ(n, c.expectedCodes.size());
    QStringList codes;
    for (int r = 1; r <= n; ++r)
        codes << s.Sp_W_Dis.text(r, 1);
    EXPECT_EQ(codes, c.expectedCodes);
    if (n > 0) {
        EXPECT_EQ(s.Sp_W_Dis.text(1, 3), u("20261214"));
        EXPECT_EQ(s.Sp_W_Dis.activeRow(), 1);
    }
}

// Without a department list, rows with 101 are taken, and 201 counts only if there is no 101, even
// when it stands above. 113 is outpatient too, but of department 13. With the list 13, 5 the
// Doctor also takes 213 and 205, whatever the first digit, and leaves 211. Administration pays no
// heed to the list. The heading row with an empty column 9 is passed over.
const CarryCase kCarries[] = {
    {"outpatient_key",
     V::Doctor,
     1,
     "",
     {{u("(외래 2026-12)"), u(""), u("")}, {u("J20.9"), u("old name"), u("101")}, {u("I10"), u("htn"), u("113")}},
     {u("J20.9")}},
    {"inpatient_fallback",
     V::Doctor,
     1,
     "",
     {{u("I10"), u("htn"), u("201")}, {u("J20.9"), u("bronch"), u("213")}},
     {u("I10")}},
    {"outpatient_of_the_department_wins_over_inpatient",
     V::Administration,
     1,
     "",
     {{u("I10"), u("htn"), u("201")}, {u("J20.9"), u("bronch"), u("101")}},
     {u("J20.9")}},
    {"auto_choje_departments",
     V::Doctor,
     1,
     "13, 5",
     {{u("J20.9"), u("a"), u("101")}, {u("I10"), u("b"), u("213")}, {u("M17.0"), u("c"), u("205")},
      {u("K02.1"), u("d"), u("211")}},
     {u("J20.9"), u("I10"), u("M17.0")}},
    {"admin_ignores_auto_choje",
     V::Administration,
     1,
     "13",
     {{u("J20.9"), u("a"), u("101")}, {u("I10"), u("b"), u("113")}},
     {u("J20.9")}},
    {"nothing_matches", V::Doctor, 1, "", {{u("J20.9"), u("a"), u("113")}}, {}},
};
INSTANTIATE_TEST_SUITE_P(Visits, DisCarry, ::testing::ValuesIn(kCarries), orvtest::caseName);

TEST(DisCarry, EarlierNameStaysAndUnknownCodeKeepsNameAndDate)
{
    ChartScreen s(ChartVariant::Doctor);
    SpreadModel old;
    // The master has another name for J20.9, but the one of the earlier chart wins. X99 is unknown
    // to the master: its row is still counted and keeps name and date, only the code is dropped.
    oldDis(old, {{u("J20.9"), u("earlier name"), u("101")}, {u("X99"), u("gone"), u("101")}});
    DisCarryOver in;
    in.kwaPanel = u("01.내과");
    in.chartYmd = u("20261214");
    EXPECT_EQ(OldDis_Auto_Copy(s.Sp_W_Dis, ChartVariant::Doctor, old, in, {}, fixtureServices()), 2);
    EXPECT_EQ(s.Sp_W_Dis.text(1, 2), u("earlier name"));
    EXPECT_TRUE(s.Sp_W_Dis.text(2, 1).isEmpty());
    EXPECT_EQ(s.Sp_W_Dis.text(2, 2), u("gone"));
    EXPECT_EQ(s.Sp_W_Dis.text(2, 3), u("20261214"));
}

TEST(DisCarry, StopsAtRowTwelveAndWhenTheChartHasDiagnoses)
{
    ChartScreen s(ChartVariant::Doctor);
    SpreadModel old;
    QList<QStringList> many;
    // Fourteen rows with the same code: repeats are copied too, each to its own row, until row 12
    // holds n11 and the last two are left out.
    for (int i = 0; i < 14; ++i)
        many << QStringList{u("I10"), QStringLiteral("n%1").arg(i), u("101")};
    oldDis(old, many);
    DisCarryOver in;
    in.kwaPanel = u("01.내과");
    EXPECT_EQ(OldDis_Auto_Copy(s.Sp_W_Dis, ChartVariant::Doctor, old, in, {}, fixtureServices()), 12);
    EXPECT_EQ(s.Sp_W_Dis.MaxRows(), 12);
    EXPECT_EQ(s.Sp_W_Dis.text(12, 2), u("n11"));

    // A fresh screen, because in the full first grid a result of 0 would not show the effect of
    // the flag.
    ChartScreen t(ChartVariant::Doctor);
    in.chartHasDiagnoses = true;
    EXPECT_EQ(OldDis_Auto_Copy(t.Sp_W_Dis, ChartVariant::Doctor, old, in, {}, fixtureServices()), 0);
}

} // namespace
