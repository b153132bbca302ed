/*
 * Covers two aids for entering results: the columns of earlier screenings beside the current ones,
 * and the menu of ready-made result words. The history tests store rows in totlab_add and
 * totlab_list, set patient and date on a TotLabScreen and let it extend its two result grids. The
 * menu tests need no database: they check where the menu opens, then write words into the screen
 * and watch what follows from them, such as a new judgement or standard weight.
 */
#include "screening/screeningtest.h"

#include "app/rules/class_w_const.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/judge/resultmenu.h"

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace {

using History = screeningtest::ScreeningDbTest;

// Earlier screenings newest first from column 5 and 14, under their dates,
// placed by row number (growing the grid), detailed results coloured by
// their judgement; today's and later dates and other patients left out.
TEST_P(History, EarlierScreeningsBesideTodaysResults)
{
    // The screen's date is 2005-06-10, so the rows of that day and of 2006 must not appear. The
    // remaining dates give two history columns, 2004 before 2003.
    const char *adds[][3] = {{"20040610", "1", "A2004"}, {"20030610", "2", "B2003"}, {"20040610", "4", "D2004"},
                             {"20050610", "1", "today"}, {"20060610", "1", "later"}};
    for (const auto &a : adds)
        exec(Sql("INSERT INTO totlab_add (chartno_t, ymd_t, row_i, text_t) VALUES ('100', ?, ?, ?)", {a[0], a[1], a[2]}));
    exec(Sql("INSERT INTO totlab_add (chartno_t, ymd_t, row_i, text_t) VALUES ('999', '20040610', 1, 'other')"));
    exec(Sql("INSERT INTO totlab_list (chartno_t, ymd_t, row_i, kulka_t, panjung_t) VALUES ('100', '20040610', 1, '130', ?)",
             {u("높음")}));
    exec(Sql("INSERT INTO totlab_list (chartno_t, ymd_t, row_i, kulka_t, panjung_t) VALUES ('100', '20030610', 2, '3', ?)",
             {u("낮음")}));
    TotLabScreen s;
    s.Sp_W_LabSetup_Add.setMaxRows(2);
    // The widths 23 and 17 are arbitrary values to recognise later: new columns take the width of
    // column 1 in the additional grid and of column 11 in the detailed one.
    s.Sp_W_LabSetup_Add.setColumnWidth(1, 23);
    s.Sp_W_LabSetup_List.setMaxRows(2);
    s.Sp_W_LabSetup_List.setColumnWidth(11, 17);
    s.Mask_W_In = QStringLiteral("100");
    s.DateCombo_W_YMD = QDate(2005, 6, 10);
    s.TotLab_LoadHistory();

    ASSERT_EQ(s.Sp_W_LabSetup_Add.MaxCols(), 6);
    // The grid began with 2 rows, but D2004 is stored for row 4. Growing the grid keeps that
    // result in its own row instead of dropping it.
    EXPECT_EQ(s.Sp_W_LabSetup_Add.MaxRows(), 4);
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(0, 5), QStringLiteral("2004-06-10"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(0, 6), QStringLiteral("2003-06-10"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.columnWidth(6), 23);
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(1, 5), QStringLiteral("A2004"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(4, 5), QStringLiteral("D2004"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(2, 6), QStringLiteral("B2003"));

    ASSERT_EQ(s.Sp_W_LabSetup_List.MaxCols(), 15);
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(0, 14), QStringLiteral("2004-06-10"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.columnWidth(15), 17);
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, 14), QStringLiteral("130"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(1, 14).fore, WinColor_To_QColor(Class_W_Const::Color_Red));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(2, 15), QStringLiteral("3"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(2, 15).fore, WinColor_To_QColor(Class_W_Const::Color_Blue));
}

// Without earlier dates no column is added, so both grids keep their basic widths, which code
// addressing columns by constant relies on.
TEST_P(History, NoEarlierScreeningChangesNothing)
{
    TotLabScreen s;
    s.Sp_W_LabSetup_Add.setMaxRows(2);
    s.Mask_W_In = QStringLiteral("100");
    s.DateCombo_W_YMD = QDate(2005, 6, 10);
    s.TotLab_LoadHistory();
    EXPECT_EQ(s.Sp_W_LabSetup_Add.MaxCols(), kDeskAddCols);
    EXPECT_EQ(s.Sp_W_LabSetup_List.MaxCols(), kDeskListCols);
}

ORV_DB_TEST_SUITE(History);

// The menu opens on boxes 0 to 37, on column 1 of the additional grid, and on columns 9 and 10 of
// the detailed grid. The grid checks take the row first, and row 0 is the heading, so it is
// refused even in the right column.
TEST(ResultMenu, ItemsAndWhereItOpens)
{
    EXPECT_EQ(resultMenuItems(), QStringList({u("음성"), u("양성"), u("의양성"), u("약양성"), u("정상"), u("재검요망"), u("높음"), u("낮음")}));
    EXPECT_TRUE(resultMenuOnBox(0));
    EXPECT_TRUE(resultMenuOnBox(37));
    EXPECT_FALSE(resultMenuOnBox(38));
    EXPECT_TRUE(resultMenuOnAdditional(1, 1));
    EXPECT_FALSE(resultMenuOnAdditional(0, 1));
    EXPECT_FALSE(resultMenuOnAdditional(1, 2));
    EXPECT_TRUE(resultMenuOnDetailed(3, 9));
    EXPECT_TRUE(resultMenuOnDetailed(3, 10));
    EXPECT_FALSE(resultMenuOnDetailed(3, 8));
    EXPECT_FALSE(resultMenuOnDetailed(0, 9));
}

// The three targets; a word written into the result column is judged, one
// written into the judgement column stays as written.
TEST(ResultMenu, WritesIntoItsTarget)
{
    // The reference 음성 sits in the first range, which applies because the sex panel says 남.
    // Writing 양성 as the result therefore gives 비정상.
    TotLabScreen s;
    s.Sp_W_LabSetup_Add.setMaxRows(1);
    s.Sp_W_LabSetup_List.setMaxRows(1);
    s.Sp_W_LabSetup_List.setText(1, kDeskListMin1, u("음성"));
    s.Panel_W_Inf[2] = u("남");
    s.resultIntoBox(12, u("정상"));
    EXPECT_EQ(s.Text_W_Def[12], u("정상"));
    s.resultIntoBox(38, u("정상"));
    EXPECT_EQ(s.Text_W_Def[38], QString()) << "boxes past 37 take no menu";
    s.resultIntoAdditional(1, u("재검요망"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(1, kDeskAddResult), u("재검요망"));
    s.resultIntoDetailed(1, kDeskListResult, u("양성"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListJudge), u("비정상"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(1, kDeskListJudge).fore, WinColor_To_QColor(Class_W_Const::Color_RedYellow));
    // A word written straight into the judgement column skips the judging step, so the colour of
    // the earlier 비정상 remains although 높음 would be red.
    s.resultIntoDetailed(1, kDeskListJudge, u("높음"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListJudge), u("높음"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(1, kDeskListJudge).fore, WinColor_To_QColor(Class_W_Const::Color_RedYellow))
        << "not recoloured";
    s.resultIntoDetailed(1, kDeskListResult, QString());
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListJudge), QString()) << "Clear judges the empty result";
    s.Text_W_Def[0] = QStringLiteral("170");
    // Height is in box 0 and weight in box 1. For a man of 170 cm the standard weight is 1.7 x 1.7
    // x 22 = 63.58, and writing box 1 is enough to recompute it.
    s.resultIntoBox(1, QStringLiteral("70"));
    EXPECT_EQ(s.Text_W_Def[40], QStringLiteral("63.58")) << "the standard weight follows box 1";
}

} // namespace
