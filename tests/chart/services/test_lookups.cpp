/*
 * Runs chart lookups against tables filled by the test itself, and checks a few helpers that work
 * on a grid or on the shared chart record alone. The database tests share one path: insert rows
 * with exec, close the engine, call ChartModule(), then compare the returned text, number or grid
 * colours. Settings are built per test in a local SetupRecord and passed in, so slot numbers in
 * the expectations refer to that record. Most inserted rows are there to be left out, for instance
 * another patient, another day or another class, and each expectation shows which ones counted.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/records/chartrec.h"
#include "chart/services/class_w_chartmodule.h"

#include <QSet>

using namespace orv::app;

using orvtest::u;
using orvtest::kChartNo;

namespace {

// One `chart_month` text: year, department, month, text.
struct MonthText {
    // Year and department together pick the chart_month row; month picks the column in it.
    const char *yyyy;
    int kwa;
    int month;
    const char *text;
};

struct MonthCase {
    const char *name;
    QList<MonthText> texts;
    // Department to search for; 0 takes every department, as the all_departments case shows.
    short kwa;
    // Expected return value as year and month, "202611" for November 2026, or empty when no visit
    // is found.
    const char *latest;
    QStringList red; // "row:column" of the red month cells
};

// The search date is in 2026, so a year sits in row 2026 - year + 1 and a month in column month +
// 1: February 2020 is 7:3 and December 2017 is 10:13. 2016 would need row 11 and colours nothing,
// yet still counts as the latest month. November 2026 counts although the search date is in March,
// while 2027 is not read.
const MonthCase kMonths[] = {
    {"no_visits", {}, 0, "", {}},
    {"later_month_of_the_same_year", {{"2026", 1, 11, "1"}, {"2026", 1, 2, "01"}}, 0, "202611", {"1:12", "1:3"}},
    {"zeros_and_blanks_are_no_visits", {{"2026", 1, 3, "0000000000000000000000000000000"}, {"2026", 1, 4, " "}}, 0,
     "", {}},
    {"older_years_by_row", {{"2020", 1, 2, "1"}, {"2017", 1, 12, "1"}}, 0, "202002", {"7:3", "10:13"}},
    {"years_beyond_nine_not_shown", {{"2016", 1, 5, "1"}}, 0, "201605", {}},
    {"next_year_not_read", {{"2027", 1, 1, "1"}}, 0, "", {}},
    {"department_filter", {{"2026", 2, 6, "1"}, {"2025", 1, 6, "1"}}, 1, "202506", {"2:7"}},
    {"all_departments", {{"2026", 2, 6, "1"}, {"2026", 1, 7, "1"}}, 0, "202607", {"1:7", "1:8"}},
};

} // namespace

// row() gives the current MonthCase, and exec and the tables come from the base classes.
class MonthSearch : public orvtest::ChartDb<DbCaseTest<MonthCase>>
{
};

TEST_P(MonthSearch, LatestMonthAndRedCells)
{
    // Months of one year and department share a chart_month row. The set remembers the rows
    // already made, under keys such as "20261", so a second month only updates its row.
    QSet<QString> years;
    for (const MonthText &t : row().texts) {
        // The order matches both the INSERT's columns and the WHERE placeholders of the UPDATE
        // below.
        const QVariantList key = {kChartNo, QString::fromLatin1(t.yyyy), t.kwa};
        if (!years.contains(QLatin1String(t.yyyy) + QString::number(t.kwa)))
            exec(Sql("INSERT INTO chart_month (chartno_t, yyyy_t, kwa_i) VALUES (?, ?, ?)", key));
        years << QLatin1String(t.yyyy) + QString::number(t.kwa);
        // A column name cannot be a bound value, so the month number is put into the statement
        // text (11 gives month11_t). The month text is bound first because its placeholder comes
        // before the key's.
        exec(Sql(QStringLiteral("UPDATE chart_month SET month%1_t = ? WHERE chartno_t = ? AND yyyy_t = ? AND kwa_i = ?")
                     .arg(t.month),
                 QVariantList{QString::fromLatin1(t.text)} + key));
    }
    // The lookup starts with the engine closed, the same state ChartDb::SetUp leaves.
    AdoEngine().Close_Db();
    // Ten rows for 2026 down to 2017; column 1 is for the year and columns 2 to 13 for the months.
    SpreadModel grid(10, 13);
    // Cell 1:4 is March 2026, which no case expects in red. The colour set here must therefore be
    // gone after the search, while the text must stay.
    grid.setForeColor(1, 4, Qt::red);
    grid.setText(1, 4, QStringLiteral("kept"));

    const QString latest = ChartModule().Chart_Month_Search(grid, QStringLiteral("20260315"), row().kwa, kChartNo);

    EXPECT_EQ(latest, QString::fromLatin1(row().latest));
    QStringList red;
    for (int r = 1; r <= 10; ++r)
        for (int c = 2; c <= 13; ++c)
            if (grid.cell(r, c).fore == WinColor_To_QColor(Class_W_Const::Color_Red))
                red << QStringLiteral("%1:%2").arg(r).arg(c);
    // The scan finds 1:3 before 1:12 but text order puts "1:12" first, so both lists are sorted
    // before they are compared.
    QStringList expected = row().red;
    expected.sort();
    red.sort();
    EXPECT_EQ(red, expected);
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("kept")) << "month texts are not cleared";
}

ORV_DB_CASE_TEST_SUITE(MonthSearch, kMonths);

// Row r gets the given year minus r - 1, so row 10 shows 2017.
TEST(MonthSpreadClear, YearsDownTheFirstColumnWhiteOnGrey)
{
    SpreadModel grid(10, 13);
    // Moves the active cell away from 1:1, so that its return there is visible.
    grid.setActiveCell(5, 5);

    ChartModule().MonthSpread_Clear(grid, QStringLiteral("2026"));

    EXPECT_EQ(grid.text(1, 1), QStringLiteral("2026"));
    EXPECT_EQ(grid.text(10, 1), QStringLiteral("2017"));
    EXPECT_EQ(grid.cell(10, 1).fore, WinColor_To_QColor(Class_W_Const::Color_White));
    EXPECT_EQ(grid.cell(10, 1).back, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
    // A month cell, December 2024: the month columns get black text, unlike the white year column.
    EXPECT_EQ(grid.cell(3, 13).fore, WinColor_To_QColor(Class_W_Const::Color_Black));
    EXPECT_EQ(grid.activeRow(), 1);
    EXPECT_EQ(grid.activeCol(), 1);
}

namespace {

// One basic-exam value: date, set, item, value.
struct Value {
    const char *ymd;
    int set;
    int item;
    const char *value;
};

} // namespace

// Every test here gets the ChartDb tables and fills only what its lookup reads.
class ExamLookups : public orvtest::ChartDb<DbTest>
{
protected:
    // Closes the engine at the end, so a test can add values, look them up and add more.
    void add(const QList<Value> &values, const QString &chartNo = kChartNo)
    {
        for (const Value &v : values)
            exec(Sql("INSERT INTO deflab (chartno_t, ymd_t, row_i, col_i, etclabno_i, value_t) VALUES (?, ?, ?, ?, 0, ?)",
                     {chartNo, QString::fromLatin1(v.ymd), v.set, v.item, u(v.value)}));
        AdoEngine().Close_Db();
    }
};

// Slot 1 names the items although the user's slot is 2. Only the latest date, 20050810, is listed,
// ordered by set and then item whatever the insert order. The value " 60 " is trimmed, and so is
// the chart number " 100 ". The newer value of chart 101 must not leak in.
TEST_P(ExamLookups, LatestBasicExamTextNamesTheItemsOfSlotOne)
{
    SetupRecord setup;
    setup.Kwa(1).Hang.setDefLab(1, u("체중"));
    setup.Kwa(1).Hang.setDefLab(2, u("신장"));
    setup.User.UserKwaTabIndex = 2;
    EXPECT_EQ(ChartModule().LastDefLab_Find_T(kChartNo, setup), QString()) << "no values";
    add({{"20050810", 1, 2, "170"}, {"20050810", 1, 1, " 60 "}, {"20050801", 1, 1, "59"}, {"20050810", 2, 1, "61"}});
    add({{"20050811", 1, 1, "80"}}, QStringLiteral("101"));

    EXPECT_EQ(ChartModule().LastDefLab_Find_T(QStringLiteral(" 100 "), setup),
              u("최근검사(2005-08-10) 체중:60 신장:170 체중:61"));
}

// Two sets of twelve items make 24 values on one date. Each listed value brings one colon and the
// date heading has none, so counting colons counts values.
TEST_P(ExamLookups, LatestBasicExamTextTakesAtMostTwentyValues)
{
    SetupRecord setup;
    QList<Value> values;
    for (int set = 1; set <= 2; ++set)
        for (int item = 1; item <= 12; ++item)
            values.append({"20050810", set, item, "1"});
    add(values);

    const QString text = ChartModule().LastDefLab_Find_T(kChartNo, setup);

    EXPECT_EQ(text.count(u':'), 20) << text.toStdString();
}

TEST_P(ExamLookups, LatestWeightOfTheWeightItemOfTheUsersSlot)
{
    SetupRecord setup;
    setup.User.UserKwaTabIndex = 2;
    setup.Kwa(1).Hang.setDefLab(1, u("체중"));
    setup.Kwa(2).Hang.setDefLab(2, QStringLiteral("bp"));
    // Item 3 has an older value and two sets on 20050810. The 99 is the newest value of all but
    // belongs to item 1, which only slot 1 names as the weight.
    add({{"20050801", 1, 3, "58kg"}, {"20050810", 1, 3, "60.5"}, {"20050810", 2, 3, "61.5"}, {"20050811", 1, 1, "99"}});
    EXPECT_EQ(ChartModule().LastWt_Find_S(kChartNo, setup), 0) << "no item of the user's slot names the weight";

    // The name is recognised in spite of its blanks and dots. Item 4 also names the weight, but
    // the result comes from item 3, the first match.
    setup.Kwa(2).Hang.setDefLab(3, QStringLiteral(" w.t. "));
    setup.Kwa(2).Hang.setDefLab(4, u("몸무게"));
    EXPECT_EQ(ChartModule().LastWt_Find_S(kChartNo, setup), 61.5) << "the latest date, the highest set";

    // The newest value decides even when it gives no number: the result is 0, with no step back to
    // 61.5.
    add({{"20050812", 1, 3, "약 60"}});
    EXPECT_EQ(ChartModule().LastWt_Find_S(kChartNo, setup), 0) << "a weight text without a leading number";
}

// The counts are powers of two, so the sum tells which visits were taken: 3 is 1 (20260101) plus 2
// (20260310). Left out are last year's visit, the one on the date itself, classes 6 and 0, and the
// visit with ipwe 2.
TEST_P(ExamLookups, ChronicDiseaseVisitsBeforeTheDate)
{
    // Visits: date, department, in/outpatient, class, chronic count.
    const struct {
        const char *ymd;
        int ipwe;
        int bun;
        int count;
    } visits[] = {
        {"20260101", 1, 1, 1},  {"20251231", 1, 1, 64}, {"20260310", 1, 5, 2}, {"20260315", 1, 1, 4},
        {"20260301", 1, 6, 8},  {"20260302", 1, 0, 16}, {"20260303", 2, 1, 32},
    };
    for (const auto &v : visits)
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, sw_etc5_i) VALUES (?, ?, 1, ?, ?, ?)",
                 {kChartNo, QString::fromLatin1(v.ymd), v.ipwe, v.bun, v.count}));
    AdoEngine().Close_Db();
    SetupRecord setup;
    // Starts at a value no result has, which shows that the call sets month even when it returns
    // 0.
    short month = 9;

    EXPECT_EQ(ChartModule().ManSung_Count_I(kChartNo, QStringLiteral("20260315"), 3, month, setup), 0);
    EXPECT_EQ(month, 0) << "slot 3 has no chronic-disease codes";

    setup.Kwa(3).Jin.ManSungCode_T = QStringLiteral("E11,I10");
    EXPECT_EQ(ChartModule().ManSung_Count_I(kChartNo, QStringLiteral("20260315"), 3, month, setup), 3);
    // The two counted visits lie in two different months, January and March.
    EXPECT_EQ(month, 2);

    // The only visit of 2026 up to this date is on the date itself, which is not counted.
    EXPECT_EQ(ChartModule().ManSung_Count_I(kChartNo, QStringLiteral("20260101"), 3, month, setup), 0)
        << "nothing before New Year's Day";
    EXPECT_EQ(month, 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(ExamLookups, TodaysPhysiotherapyPatientsCountOnce)
{
    // Order lines: patient, date, department, receipt item; visits: patient, date, department, class.
    int line = 0;
    // Only the first element names std::tuple; it fixes the type that the braced ones convert to.
    // The running line number keeps A's two equal lines apart as separate rows.
    for (const auto &[chart, ymd, kwa, hang] :
         {std::tuple{"A", "20260315", 1, "06"}, {"A", "20260315", 1, "06"}, {"A", "20260315", 2, "06"},
          {"B", "20260315", 1, "06"}, {"C", "20260315", 1, "06"}, {"D", "20260315", 1, "05"},
          {"E", "20260314", 1, "06"}, {"F", "20260315", 1, "06"}, {"G", "20260315", 1, "06"}}) {
        exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, hang_t) VALUES (?, ?, ?, 1, ?, ?)",
                 {QString::fromLatin1(chart), QString::fromLatin1(ymd), kwa, ++line, QString::fromLatin1(hang)}));
    }
    // F has an order line but no visit. B and C have visits of class 6 and 0, D has another
    // receipt item and E another day, so only A and G remain.
    for (const auto &[chart, ymd, kwa, bun] :
         {std::tuple{"A", "20260315", 1, 1}, {"A", "20260315", 2, 7}, {"B", "20260315", 1, 6}, {"C", "20260315", 1, 0},
          {"D", "20260315", 1, 1}, {"E", "20260314", 1, 1}, {"G", "20260315", 1, 12}})
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i) VALUES (?, ?, ?, 1, ?)",
                 {QString::fromLatin1(chart), QString::fromLatin1(ymd), kwa, bun}));
    AdoEngine().Close_Db();

    EXPECT_EQ(ChartModule().GetPTCount(QStringLiteral("20260315")), 2) << "A once, and G";
    EXPECT_EQ(ChartModule().GetPTCount(QStringLiteral("20260316")), 0);
}

ORV_DB_TEST_SUITE(ExamLookups);

namespace {

// hang, mok and row are the expected results; the other numbers and the code are the input.
struct SumRowCase {
    const char *name;
    const char *code;
    short mediBun;
    short ilBanBun;
    short slipRow;
    short row;
    const char *hang;
    const char *mok;
};

// A blank code decides by itself, whatever the classes are. With fee class 2 the result is 0 and
// both texts stay as passed in. For fee classes 0 and 1 the general class decides: 5 gives row 55
// and "05", while 0 and 29 give row 79 and "99".
const SumRowCase kSumRows[] = {
    {"blank_code", "  ", 3, 5, 7, 1, "00", "07"},
    {"fee_class_above_one", "A1", 2, 5, 7, 0, "h", "m"},
    {"general_class", "A1", 1, 5, 7, 55, "X0", "05"},
    {"general_class_zero", "A1", 0, 0, 7, 79, "X0", "99"},
    {"general_class_29", "A1", 1, 29, 7, 79, "X0", "99"},
};

class SumRow : public ::testing::TestWithParam<SumRowCase>
{
};

TEST_P(SumRow, HangMokAndRow)
{
    const SumRowCase &c = GetParam();
    // Recognisable starting texts, so a case expecting "h" and "m" proves that the call left them
    // alone.
    QString hang = QStringLiteral("h"), mok = QStringLiteral("m");

    EXPECT_EQ(ChartModule().MediBun_To_HangMok_SumRow(QString::fromLatin1(c.code), c.mediBun, c.ilBanBun, c.slipRow,
                                                      hang, mok),
              c.row);
    EXPECT_EQ(hang, QString::fromLatin1(c.hang));
    EXPECT_EQ(mok, QString::fromLatin1(c.mok));
}

INSTANTIATE_TEST_SUITE_P(Chart, SumRow, ::testing::ValuesIn(kSumRows), orvtest::caseName);

} // namespace

TEST(SumPriceClear, EmptiesTheAmountBlocksOnly)
{
    // Every cell is filled first, so a cell emptied by mistake shows up as well as one missed.
    SpreadModel grid(14, 7);
    for (int r = 1; r <= 14; ++r)
        for (int c = 1; c <= 7; ++c)
            grid.setText(r, c, QStringLiteral("x"));

    ChartModule().Sp_SumPrice_Clear(grid);

    QStringList kept;
    for (int r = 1; r <= 14; ++r)
        for (int c = 1; c <= 7; ++c)
            if (!grid.text(r, c).isEmpty())
                kept << QStringLiteral("%1:%2").arg(r).arg(c);
    // Emptied are 1:4 and 1:5, columns 4 to 7 of rows 2 to 10, columns 6 and 7 of row 11, and
    // columns 3 to 7 of rows 12 to 14.
    EXPECT_EQ(kept, QStringList({"1:1", "1:2", "1:3", "1:6", "1:7", "2:1", "2:2", "2:3", "3:1", "3:2", "3:3", "4:1",
                                 "4:2", "4:3", "5:1", "5:2", "5:3", "6:1", "6:2", "6:3", "7:1", "7:2", "7:3", "8:1",
                                 "8:2", "8:3", "9:1", "9:2", "9:3", "10:1", "10:2", "10:3", "11:1", "11:2", "11:3",
                                 "11:4", "11:5", "12:1", "12:2", "13:1", "13:2", "14:1", "14:2"}));
}

TEST(ChartModuleClear, EmptiesEveryPartOfTheChartRecord)
{
    // A reference to the shared record that Clear works on, so the checks below read the cleared
    // state directly.
    ChartRecord &rec = ChartRec();
    rec.Head.ChartNo_T = kChartNo;
    rec.Head.LastWt_S = 60;
    rec.List.Nm_T = u("홍길동");
    rec.Person.Nm_T = u("홍길동");
    // High row numbers here and for the order line show that clearing goes beyond the first rows.
    rec.Dis(12).Code_T = QStringLiteral("J00");
    rec.Slip(200).Code_T = QStringLiteral("AA100");
    rec.Month.setMonth_T(8, QStringLiteral("1"));

    ChartModule().Clear();

    EXPECT_TRUE(rec.Head.ChartNo_T.isEmpty());
    EXPECT_EQ(rec.Head.LastWt_S, 60) << "the head's own Clear keeps the last weight";
    EXPECT_TRUE(rec.List.Nm_T.isEmpty());
    EXPECT_TRUE(rec.Person.Nm_T.isEmpty());
    EXPECT_TRUE(rec.Dis(12).Code_T.isEmpty());
    EXPECT_TRUE(rec.Slip(200).Code_T.isEmpty());
    // A cleared month is 31 zeros rather than an empty text; the month search takes zeros as no
    // visit.
    EXPECT_EQ(rec.Month.Month_T(8), QString(31, QLatin1Char('0')));
}
