/*
 * Checks how a patient's visits become the day list, the calendar marks, the visit tree and the
 * month grid. The path runs one way: calendarOn sets the month, DayList_Load reads the visits into
 * the screen's list and marks the calendar, and DayTree_Fill builds its nodes from that loaded
 * screen. The chart variants differ in which visits they list. The last test needs no database: it
 * fills a screen by hand and checks how a list line, a tree key, a calendar cell or a button is
 * turned back into a date.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/rules/class_w_const.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/visits/visitlists.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
namespace Visits = orv::chartwin::Visits;

using orvtest::u;

namespace {

// Visits of patient "100": date, days, rate/amount, first/return, insurance,
// department, room, prescription number, claim group, in/out, total.
struct DayFixture {
    const char *ymd;
    // The INSERT in SetUp takes these in another order, with kwa and ipWe first, so a new field
    // has to be added in both places.
    int days, yulyek, choje, bohum, kwa, sil, number, group, ipWe, total;
};
// Two visits are there to be left out: 20041206 has a total of 0 and appears in neither variant,
// and 20041205 has in/out 3 and appears for administration only. 20041203 is the one visit with
// insurance 8, claim group 2 and a five-digit number.
const DayFixture kDays[] = {
    {"20050115", 3, 10, 1, 1, 1, 2, 12, 1, 1, 1000},  {"20041220", 5, 30, 4, 1, 1, 2, 7, 1, 1, 2000},
    {"20041203", 1, 10, 3, 8, 1, 2, 23456, 2, 2, 3000}, {"20041102", 2, 10, 19, 1, 1, 2, 1, 1, 1, 4000},
    {"20041001", 2, 10, 1, 1, 1, 2, 1, 1, 1, 5000},   {"20041205", 2, 10, 1, 1, 1, 2, 1, 1, 3, 5000},
    {"20041206", 2, 10, 1, 1, 1, 2, 1, 1, 1, 0},
};

class VisitLists : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it has to be asked for here
        // before the tables are made.
        if (IsSkipped())
            return;
        ASSERT_TRUE(createTables({orv::reception::tables(), orv::masterdata::tables()}));
        for (const DayFixture &d : kDays)
            exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, tooyakilsu_i, yulyek_i, bunchojejin_i, "
                     "bunbohum_i, sil_i, number_ps_i, sw_etc4_i, price_s_tot_s) "
                     "VALUES ('100', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {QString::fromLatin1(d.ymd), d.kwa, d.ipWe, d.days, d.yulyek, d.choje, d.bohum, d.sil, d.number,
                      d.group, d.total}));
        AdoEngine().Close_Db();
    }
    // The date and the calendar grid are set together, because both have to stand on the same
    // month before visits are loaded.
    void calendarOn(ChartScreen &s, const QString &ymd)
    {
        s.DateCombo_W_Cal = ymd;
        Class_W_SubFunction::Calender_Sp_Set(ymd, s.Sp_W_Cal);
    }
    // Column 1 of each list line from row 1 on; row 0 holds the captions.
    QStringList dates(const ChartScreen &s)
    {
        QStringList out;
        for (int r = 1; r <= s.Sp_W_DayList.MaxRows(); ++r)
            out << s.Sp_W_DayList.text(r, 1);
        return out;
    }
    QString dayCell(const ChartScreen &s, int day)
    {
        int col = 0, row = 0;
        // The cell comes back through the last two arguments, column first, while text() and
        // cell() take the row first.
        Class_W_SubFunction::Calender_Day_Cell(s.Sp_W_Cal, day, col, row);
        return s.Sp_W_Cal.text(row, col);
    }
    QColor dayBack(const ChartScreen &s, int day)
    {
        int col = 0, row = 0;
        Class_W_SubFunction::Calender_Day_Cell(s.Sp_W_Cal, day, col, row);
        return s.Sp_W_Cal.cell(row, col).back;
    }
};

} // namespace

TEST_P(VisitLists, DayListNewestFirstWithoutReceiptsOrUnbilled)
{
    ChartScreen s(ChartVariant::Doctor);
    calendarOn(s, QStringLiteral("20041215"));

    Visits::DayList_Load(s, QStringLiteral("100"));

    // Five of the seven visits remain, without 20041205 and 20041206. The January visit stays,
    // although the calendar stands on December.
    EXPECT_EQ(dates(s), (QStringList{"20050115", "20041220", "20041203", "20041102", "20041001"}));
    EXPECT_EQ(s.Sp_W_DayList.text(0, 1), u("일  자"));
    EXPECT_EQ(s.Sp_W_DayList.text(3, 10), QStringLiteral("23456"));
}

TEST_P(VisitLists, AdministrationDayListEndsWithTheDateBoxMonth)
{
    ChartScreen s(ChartVariant::Administration);
    // The date box sets the limit by month and not by day: 20041220 is listed although the box
    // says the 10th, while 20050115 falls outside.
    s.Mask_W_In.at(1) = QStringLiteral("20041210");
    calendarOn(s, QStringLiteral("20041210"));

    Visits::DayList_Load(s, QStringLiteral("100"));

    EXPECT_EQ(dates(s), (QStringList{"20041220", "20041205", "20041203", "20041102", "20041001"}));
}

TEST_P(VisitLists, CalendarMarksOnlyTheCalendarMonth)
{
    ChartScreen s(ChartVariant::Doctor);
    calendarOn(s, QStringLiteral("20041215"));

    Visits::DayList_Load(s, QStringLiteral("100"));

    EXPECT_EQ(dayCell(s, 20), QStringLiteral("20"));          // class 4 is a return visit
    EXPECT_EQ(dayCell(s, 3), QStringLiteral("03") + u("초")); // class 3 a first visit
    // The colour comes from the visit's insurance and rate: 1 and 30 for the 20th, 8 and 10 for
    // the 3rd.
    EXPECT_EQ(dayBack(s, 20), WinColor_To_QColor(Class_W_Const::BohumBun_To_Color(1, 30)));
    EXPECT_EQ(dayBack(s, 3), WinColor_To_QColor(Class_W_Const::BohumBun_To_Color(8, 10)));
    // The visit of 20050115 is in the list, but its 15 must not colour 15 December. A calendar
    // without visits supplies the expected colour, so the test need not know what an unmarked day
    // looks like.
    ChartScreen unmarked(ChartVariant::Doctor);
    calendarOn(unmarked, QStringLiteral("20041215"));
    EXPECT_EQ(dayBack(s, 15), dayBack(unmarked, 15));
    EXPECT_EQ(s.Sp_W_Cal.text(0, 0), QStringLiteral("20041215"));
}

TEST_P(VisitLists, NoVisitsNoMarksNoTree)
{
    ChartScreen s(ChartVariant::Doctor);
    calendarOn(s, QStringLiteral("20041215"));

    // The fixture gives this patient no visits, so the load runs normally and finds nothing.
    Visits::DayList_Load(s, QStringLiteral("999"));

    EXPECT_EQ(s.Sp_W_DayList.MaxRows(), 0);
    EXPECT_TRUE(Visits::DayTree_Fill(s).isEmpty());
    ChartScreen unmarked(ChartVariant::Doctor);
    calendarOn(unmarked, QStringLiteral("20041215"));
    EXPECT_EQ(dayBack(s, 20), dayBack(unmarked, 20));
}

TEST_P(VisitLists, TreeTextsAndNeighbourMonths)
{
    ChartScreen s(ChartVariant::Doctor);
    calendarOn(s, QStringLiteral("20041215"));
    Visits::DayList_Load(s, QStringLiteral("100"));

    // The loaded day list has to come first: the last part of a visit's key is its line in that
    // list.
    const QList<Visits::TreeNode> nodes = Visits::DayTree_Fill(s);

    // mid(3) drops the first three characters of each kind's text, because the tree shows the
    // remainder only.
    const auto kinds = [](int choje, int bohum) {
        return Class_W_Const::Item_ChoJeJinBun_T(short(choje)).mid(3) + QLatin1Char('/') +
               Class_W_Const::Item_PersonBoHumBun_T(short(bohum)).mid(3);
    };
    QStringList texts;
    // Joins a node as key>parent:text, with a "+" when it is expanded.
    for (const Visits::TreeNode &n : nodes)
        texts << n.key + QLatin1Char('>') + n.parent + QLatin1Char(':') + n.text + (n.expanded ? QStringLiteral("+") : QString());
    EXPECT_EQ(texts, (QStringList{
                         u("2005>:2005 년+"),
                         u("200501>2005:01 월+"),
                         u("200501151>200501:15(1,2) 투:3 ") + kinds(1, 1) + u("/처:00012"),
                         u("2004>:2004 년+"),
                         u("200412>2004:12 월+"),
                         u("200412202>200412:20(1,2) 투:5 ") + kinds(4, 1) + u("/처:00007"),
                         u("200412033>200412:03(1,2) 투:1 ") + kinds(3, 8) + u("/처:23456"),
                         u("200411>2004:11 월+"),
                         u("200411024>200411:02(1,2) 투:2 ") + kinds(19, 1) + u("/처:00001"),
                         u("200410>2004:10 월"),
                         u("200410015>200410:01(1,2) 투:2 ") + kinds(1, 1) + u("/처:00001"),
                     }));
}

TEST_P(VisitLists, AdministrationTreeOfOneClaimGroupAndMonthGrid)
{
    ChartScreen s(ChartVariant::Administration);
    // The date box is moved to January 2005 so that the administration list takes in the visit of
    // 20050115.
    s.Mask_W_In.at(1) = QStringLiteral("20050131");
    calendarOn(s, QStringLiteral("20050131"));
    Visits::DayList_Load(s, QStringLiteral("100"));

    const QList<Visits::TreeNode> group2 = Visits::DayTree_Fill(s, 2);
    // The year, the month and the single visit of claim group 2.
    ASSERT_EQ(group2.size(), 3);
    EXPECT_EQ(s.Sp_W_Day.MaxRows(), 1);
    EXPECT_EQ(s.Sp_W_Day.text(1, 0), QStringLiteral("2004-12"));
    // A month row has the day numbers in columns 1 to 31 and the visit of day d in column d + 31,
    // so the 3rd is in column 34. The text begins with 율 for this visit's rate value 10.
    EXPECT_EQ(s.Sp_W_Day.text(1, 3 + 31), u("율(1,2) 투:1 ") + Class_W_Const::Item_ChoJeJinBun_T(3).mid(3) +
                                              QLatin1Char('/') + Class_W_Const::Item_PersonBoHumBun_T(8).mid(3) +
                                              u("/처:23456"));

    Visits::DayTree_Fill(s, 1);
    EXPECT_EQ(s.Sp_W_Day.MaxRows(), 4); // 2005-01, 2004-12, 2004-11, 2004-10
    EXPECT_EQ(s.Sp_W_Day.text(2, 0), QStringLiteral("2004-12"));
    // The visit of 20 December, in column 20 + 31 = 51, has the value 30 and begins with 액.
    EXPECT_EQ(s.Sp_W_Day.text(2, 20 + 31).left(1), u("액"));
    EXPECT_EQ(s.Sp_W_Day.text(4, 31), QStringLiteral("31"));

    // A group without visits must not leave the four month rows of the previous call: one row
    // remains, with its day numbers but no month.
    EXPECT_TRUE(Visits::DayTree_Fill(s, 5).isEmpty());
    EXPECT_EQ(s.Sp_W_Day.MaxRows(), 1);
    EXPECT_EQ(s.Sp_W_Day.text(1, 0), QString());
    EXPECT_EQ(s.Sp_W_Day.text(1, 31), QStringLiteral("31"));
}

TEST_P(VisitLists, CountsBox)
{
    // Both patients count towards the total; only the first one started on the day asked for.
    exec(Sql("INSERT INTO person (chartno_t, ymdstart_t) VALUES ('1', '20041215')"));
    exec(Sql("INSERT INTO person (chartno_t, ymdstart_t) VALUES ('2', '20041214')"));
    AdoEngine().Close_Db();
    EXPECT_EQ(Visits::patientCountsText(QStringLiteral("20041215")),
              u("총등록환자수 : 2명\n\n당일  신환수 : 1명(2004-12-15)"));
}

ORV_DB_TEST_SUITE(VisitLists);

TEST(VisitPicks, LinesNodesCellsAndButtons)
{
    ChartScreen s(ChartVariant::Doctor);
    s.Sp_W_DayList.setMaxCols(11);
    s.Sp_W_DayList.setMaxRows(3);
    // Column 1 holds the date, and column 5 decides the in/out value: 8 gives 2 and 12 gives 1.
    s.Sp_W_DayList.setText(1, 1, QStringLiteral("20041220"));
    s.Sp_W_DayList.setText(1, 5, QStringLiteral("8"));
    s.Sp_W_DayList.setText(2, 1, QStringLiteral("20041232"));
    // The blanks around the date must not make the line invalid.
    s.Sp_W_DayList.setText(3, 1, QStringLiteral(" 20041203 "));
    s.Sp_W_DayList.setText(3, 5, QStringLiteral("12"));
    const auto inpatient = Visits::dayListVisit(s, 1);
    ASSERT_TRUE(inpatient);
    EXPECT_EQ(inpatient->ymd, QStringLiteral("20041220"));
    EXPECT_EQ(inpatient->ipWe, 2);
    EXPECT_FALSE(Visits::dayListVisit(s, 2)) << "not a valid date";
    EXPECT_EQ(Visits::dayListVisit(s, 3)->ipWe, 1);
    EXPECT_FALSE(Visits::dayListVisit(s, 4));

    // After the eight digits of the date comes the line, here 3. A line beyond the given number of
    // lines gives 0, as do the shorter keys of a month and a year.
    EXPECT_EQ(Visits::treeNodeLine(QStringLiteral("200412203"), 3), 3);
    EXPECT_EQ(Visits::treeNodeLine(QStringLiteral("200412204"), 3), 0);
    EXPECT_EQ(Visits::treeNodeLine(QStringLiteral("200412"), 3), 0);
    EXPECT_EQ(Visits::treeNodeLine(QStringLiteral("2004"), 3), 0);

    s.DateCombo_W_Cal = QStringLiteral("20041215");
    Class_W_SubFunction::Calender_Sp_Set(s.DateCombo_W_Cal, s.Sp_W_Cal);
    int col = 0, row = 0;
    Class_W_SubFunction::Calender_Day_Cell(s.Sp_W_Cal, 7, col, row);
    EXPECT_EQ(Visits::calendarCellDate(s, col, row), QStringLiteral("20041207"));
    // 1 December 2004 was a Wednesday, so the first cell of the first week has no day and
    // therefore no date. Row 0 is the heading.
    EXPECT_EQ(Visits::calendarCellDate(s, 1, 1), QString());
    EXPECT_EQ(Visits::calendarCellDate(s, col, 0), QString());

    // Button 0 goes to the first day of the previous month and button 2 to that of the next, here
    // both across a year's end. Button 1 gives the third argument unchanged.
    EXPECT_EQ(Visits::calendarButtonDate(QStringLiteral("20050115"), 0, QStringLiteral("20050610")),
              QStringLiteral("20041201"));
    EXPECT_EQ(Visits::calendarButtonDate(QStringLiteral("20041215"), 2, QStringLiteral("20050610")),
              QStringLiteral("20050101"));
    EXPECT_EQ(Visits::calendarButtonDate(QStringLiteral("20041215"), 1, QStringLiteral("20050610")),
              QStringLiteral("20050610"));
}
