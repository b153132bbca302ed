/*
 * Runs the desk's waiting, cash and passbook lists against a seeded database and compares their
 * rows, order, colours and counts with expected text. A test builds a ListFilter, passes it to
 * Refresh_Waiting_Lists() and reads the result from the three grids of a DayLists, which keeps its
 * rows, counts and connection from one rebuild to the next. Several tests therefore rebuild the
 * same object after changing the tables, to show what is replaced and what is kept when a read is
 * refused or the connection is lost. The last tests check the plain rules for refresh requests,
 * ticks, marks and captions without a database.
 */
#include "reception/frontdesk/frontdeskfixture.h"
#include "reception/registration/firstrow.h"

#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/rules/class_w_const.h"
#include "reception/frontdesk/daylists.h"

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;

namespace {

// The fixtures spell this date out in their SQL, so it has to change together with them or their
// rows no longer match the filter.
constexpr auto kDay = "20050610";

// Visits of the day (and two that never show), appointments and the
// patients they name.
const char *const kWaitingFixture[] = {
    "INSERT INTO person (chartno_t, nm_t, age_t) VALUES ('R1', '예약자', '30.00')",
    "INSERT INTO person (chartno_t, nm_t, age_t) VALUES ('R4', '이른예약', '31.00')",
    "INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i, sw_i) "
    "VALUES ('R1', '20050610', '10:00:00', '정기검진', 1, 3, 0)",
    "INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i, sw_i) "
    "VALUES ('R4', '20050610', '07:30:00', '상담', 1, 0, 0)",
    "INSERT INTO reserve (chartno_t, ymd_t, time_t, kwa_i, sil_i, sw_i) VALUES ('R2', '20050610', '08:00:00', 2, 0, 1)",
    "INSERT INTO reserve (chartno_t, ymd_t, time_t, kwa_i, sil_i, sw_i) VALUES ('R3', '20050611', '08:00:00', 1, 0, 0)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, bunjubsu_i, new_i, "
    "sw_lab_i, sw_xray_i) VALUES ('1', '20050610', 1, 1, 2, '가환자', '09:00:00', 1, 0, 1, 1, 3)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
    "VALUES ('2', '20050610', 1, 1, 2, '나환자', '09:10:00', 2)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, sw_etc1_i, sw_lab_i) "
    "VALUES ('3', '20050610', 1, 1, 2, '다환자', '08:50:00', 9, 1, 3)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, bunjubsu_i) "
    "VALUES ('4', '20050610', 2, 1, 0, '라환자', '09:05:00', 1, 3)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, bunjubsu_i) "
    "VALUES ('5', '20050610', 0, 25, 0, '마검진', '09:20:00', 1, 25)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
    "VALUES ('6', '20050610', 1, 1, 1, '바삭제', '09:30:00', 3)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejubsu_t, sw_degi_i) "
    "VALUES ('7', '20050609', 1, 1, '어제', '09:00:00', 1)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejubsu_t, sw_degi_i) "
    "VALUES ('8', '20050610', 1, 3, '입원영수', '09:00:00', 1)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejubsu_t, sw_degi_i, sw_etc1_i) "
    "VALUES ('9', '20050610', 1, 1, '검사확인', '09:40:00', 0, 9)",
};

ListFilter filter(int degiFilter)
{
    // The department tabs 0, 1 and 2 stand for departments 0, 1 and 2, so a tab number in the case
    // tables can be read as the department. The remaining members keep their defaults until a test
    // sets them.
    ListFilter f;
    f.ymd = u(kDay);
    f.tabKwa = {0, 1, 2};
    f.degiFilter = degiFilter;
    return f;
}

// "chart:column 4" of every waiting row, in order.
QString waitingRows(const SpreadModel &g)
{
    // Rows of the grid count from 1, so the loop runs up to and including MaxRows(). An empty list
    // gives an empty string, which is what the cases without rows expect.
    QStringList out;
    for (int r = 1; r <= g.MaxRows(); ++r)
        out << g.text(r, kDegiChartNo) + QLatin1Char(':') + g.text(r, kDegiState);
    return out.join(QLatin1Char('|'));
}

// One filter setting and the whole list it must produce. The expected rows are written as
// waitingRows() joins them, so a case fails on a wrong order as well as on a missing or extra row.
struct WaitingCase {
    const char *name;
    // -1 applies no state filter; 0 to 7 each select a different set of rows, as the case names
    // tell.
    int degiFilter;
    bool reserveDegi;
    bool timeSort;
    // 0 means all departments, and in roomTab all rooms.
    int kwaTab;
    int roomTab;
    const char *rows;
};

// Without time order the rows ascend by the state text: visit 4 comes before visit 1, although it
// arrived at 09:05 and the other at 09:00, because "1대기" is a prefix of "1대기L>X<". Rows with the
// same text, such as the two appointments, follow by time, 07:30 before 10:00. With timeSort the
// time alone decides here: 08:50, 09:00, 09:05, 09:10 gives 3, 1, 4, 2. Filter 0 leaves out the
// screening visit 5, which filter 1 includes.
const WaitingCase kWaiting[] = {
    {"general_waiting_by_state", 0, false, false, 0, 0, "4:1대기|1:1대기L>X<|2:2보류|3:9완료L<"},
    {"received_only_screening_too", 1, false, false, 0, 0, "4:1대기|1:1대기L>X<|5:1종검"},
    {"held_only", 2, false, false, 0, 0, "2:2보류"},
    {"appointments_only_in_time_order", 3, false, false, 0, 0, "R4:1예약|R1:1예약"},
    {"appointments_only_of_a_department", 3, false, false, 2, 0, ""},
    {"exam_ordered", 4, false, false, 0, 0, "3:9완료L<"},
    {"exam_done_none", 5, false, false, 0, 0, ""},
    {"exam_checked", 6, false, false, 0, 0, "9:"},
    {"screening_receptions", 7, false, false, 0, 0, "5:1종검"},
    {"no_filter_every_state", -1, false, false, 0, 0, "9:|4:1대기|1:1대기L>X<|5:1종검|2:2보류|6:3삭제|3:9완료L<"},
    {"appointments_with_the_waiting", 0, true, false, 0, 0,
     "4:1대기|1:1대기L>X<|R4:1예약|R1:1예약|2:2보류|3:9완료L<"},
    {"time_order", 0, false, true, 0, 0, "3:9완료L<|1:1대기L>X<|4:1대기|2:2보류"},
    {"one_department", 0, false, false, 1, 0, "1:1대기L>X<|2:2보류|3:9완료L<"},
    {"one_room", -1, false, false, 1, 1, "6:3삭제"},
    {"appointments_of_a_room", 0, true, false, 1, 3, "R1:1예약"},
};

// Each case starts from a newly seeded database, so a test may change or delete the fixture's rows
// without regard to the others.
class WaitingList : public FrontDeskCaseTest<WaitingCase>
{
protected:
    std::span<const char *const> seed() const override { return kWaitingFixture; }
};

TEST_P(WaitingList, RowsAndOrder)
{
    const WaitingCase &c = row();
    ListFilter f = filter(c.degiFilter);
    f.reserveDegi = c.reserveDegi;
    f.timeSort = c.timeSort;
    f.kwaTab = c.kwaTab;
    f.roomTab = c.roomTab;
    DayLists lists;
    // A value other than 0, so that the reset by the rebuild can be seen.
    PublicState::Timer_Count_I = 7;
    ASSERT_TRUE(lists.Refresh_Waiting_Lists(f, AdoEngine().settings()));
    EXPECT_EQ(waitingRows(lists.Sp_W_Degi), u(c.rows));
    EXPECT_EQ(lists.degiRows, lists.Sp_W_Degi.MaxRows());
    EXPECT_EQ(PublicState::Timer_Count_I, 0) << "the charts' refresh is delayed";
    EXPECT_TRUE(lists.errors.isEmpty()) << lists.errors.join(QLatin1Char('|')).toStdString();
    // The flag must be down again after a rebuild; left up, it would turn the next rebuild away.
    EXPECT_FALSE(lists.Degi_Refreshing_B);
    EXPECT_TRUE(msgs->texts().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(WaitingList, kWaiting);

using WaitingListRows = WaitingList;
// The alias above gives the same fixture a second suite name, and this table holds a single row,
// so the tests below run on the seeded rows once instead of once for each case of kWaiting. They
// set their own filters and do not read the members of this row.
const WaitingCase kWaitingFixtureOnly[] = {{"fixture", 0, true, false, 0, 0, ""}};

TEST_P(WaitingListRows, ColumnsAndColours)
{
    ListFilter f = filter(-1);
    f.reserveDegi = true;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    const SpreadModel &g = lists.Sp_W_Degi;
    // Finds rows by chart number, so the checks of cells do not depend on the sort order. A chart
    // missing from the list would look up as row 0, and the comparison of its cells would fail.
    QHash<QString, int> at;
    for (int r = 1; r <= g.MaxRows(); ++r)
        at[g.text(r, kDegiChartNo)] = r;
    QStringList first;
    for (int col = 1; col <= kDegiCols; ++col)
        first << g.text(at[u("1")], col);
    // A visit stored with new_i 1 has "(신" added to its name. The age and the last column are
    // empty, as the fixture gives this visit no age and only appointments bring a text for the
    // last column here.
    EXPECT_EQ(first.join(QLatin1Char('|')),
              u("가환자(신||09:00:00|1대기L>X<|") + Class_W_Const::Item_PersonJubSuBun_T(0) + u("|1|2|1|1|20050610|"));
    QStringList appointment;
    for (int col = 1; col <= kDegiCols; ++col)
        appointment << g.text(at[u("R1")], col);
    // The name and the age come from the person table, as the reserve row holds neither; the last
    // column is the appointment's own text, reservenm_t.
    EXPECT_EQ(appointment.join(QLatin1Char('|')), u("예약자|30.00|10:00:00|1예약|00.구분없음|1|3|R1|1|20050610|정기검진"));
    EXPECT_EQ(g.cell(at[u("2")], 1).fore, QColor(0, 128, 0)) << "held: green";
    // The first and the last column are both checked, so a colour that stops short of the row's
    // end is noticed.
    EXPECT_EQ(g.cell(at[u("2")], kDegiCols).fore, QColor(0, 128, 0));
    EXPECT_EQ(g.cell(at[u("R1")], 5).fore, QColor(0, 0, 255)) << "appointment: blue";
    EXPECT_EQ(g.cell(at[u("1")], 1).fore, QColor(0, 0, 0));
    EXPECT_EQ(g.cell(at[u("6")], 1).fore, QColor(0, 0, 0));
}

TEST_P(WaitingListRows, CountsOfAllDepartments)
{
    ListFilter f = filter(0);
    f.reserveDegi = true;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    EXPECT_EQ(lists.lastMode, CountMode::AllDepartments);
    // The first index of at() is the room tab and the second the department tab, with 0 for all.
    // Under filter 0 the visits 1, 2, 3 and 4 and the appointments R1 and R4 count, which makes 6
    // in at(0, 0). Visit 4 belongs to department 2, which leaves 5 in at(0, 1).
    const TabCounts &n = lists.counts;
    EXPECT_EQ(n.at(0, 0), 6) << "four visits and two appointments";
    EXPECT_EQ(n.at(0, 1), 5);
    EXPECT_EQ(n.at(2, 1), 3) << "three visits of department 1 in room 2";
    EXPECT_EQ(n.at(2, 0), 3);
    EXPECT_EQ(n.at(3, 1), 1) << "the appointment in room 3";
    EXPECT_EQ(n.at(3, 0), 1);
    // Visit 4 has sil_i 0, so it adds to the department's total and to no room, and the rooms of a
    // department need not add up to its total.
    EXPECT_EQ(n.at(0, 2), 1) << "a visit without a room counts for its department only";
    EXPECT_EQ(n.at(1, 2) + n.at(2, 2) + n.at(3, 2), 0);
}

TEST_P(WaitingListRows, CountsOfOneDepartmentLeaveAppointmentsOut)
{
    ListFilter f = filter(0);
    f.reserveDegi = true;
    // With a department tab chosen only that department is counted, and from its visits alone: 1,
    // 2 and 3 give 3, while the list also shows R1 and R4 and so has 5 rows. The total over all
    // departments stays 0 in these new lists.
    f.kwaTab = 1;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    EXPECT_EQ(lists.lastMode, CountMode::Department);
    EXPECT_EQ(lists.counts.at(0, 1), 3);
    EXPECT_EQ(lists.counts.at(2, 1), 3);
    EXPECT_EQ(lists.counts.at(3, 1), 0);
    EXPECT_EQ(lists.counts.at(0, 0), 0);
    EXPECT_EQ(lists.degiRows, 5) << "the appointments are listed all the same";
}

TEST_P(WaitingListRows, ARoomTabKeepsTheCounts)
{
    DayLists lists;
    lists.Refresh_Waiting_Lists(filter(0), AdoEngine().settings());
    // A copy, since the second rebuild works on the same DayLists and its counts could change in
    // place.
    const TabCounts before = lists.counts;
    ListFilter f = filter(0);
    f.kwaTab = 1;
    f.roomTab = 2;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    // A room tab calls for no new count, so both the mode and the numbers are still those of the
    // first rebuild. The counts on the tabs thus cover every room and not just the chosen one.
    EXPECT_EQ(lists.lastMode, CountMode::AllDepartments);
    EXPECT_EQ(lists.counts.n, before.n);
}

TEST_P(WaitingListRows, RowsAlikeOnScreenInStateThenClassOrder)
{
    // Screening visits read "1종검" whatever their state: the stored state
    // orders them, whichever was written first.
    const char *const rows[][3] = {{"S3", "2", "25"}, {"S1", "0", "25"}, {"S4", "3", "25"}, {"S2", "1", "25"}};
    // The rows are written with the states 2, 0, 3, 1, so a list that kept the order of insertion
    // would read S3, S1, S4, S2. Day, time, kind and class are the same in all four.
    for (const auto &r : rows)
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, bunjubsu_i) "
                 "VALUES (?, '20050612', 1, 25, 0, '검진', '09:00:00', ?, ?)",
                 {u(r[0]), QString::fromLatin1(r[1]).toInt(), QString::fromLatin1(r[2]).toInt()}));
    // A day of its own keeps the fixture's visits out of the list.
    ListFilter f = filter(-1);
    f.ymd = u("20050612");
    // The times are equal too, so sorting by time cannot separate the rows either and must fall
    // back on the same order.
    for (const bool timeSort : {false, true}) {
        f.timeSort = timeSort;
        DayLists lists;
        lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
        QStringList charts;
        for (int r = 1; r <= lists.Sp_W_Degi.MaxRows(); ++r)
            charts << lists.Sp_W_Degi.text(r, kDegiChartNo) + QLatin1Char(':') + lists.Sp_W_Degi.text(r, kDegiState);
        EXPECT_EQ(charts.join(QLatin1Char('|')), u("S1:1종검|S2:1종검|S3:1종검|S4:1종검")) << timeSort;
    }
}

// The appointments are read and the visits refused (a column renamed
// away): the waiting list keeps its rows, their order and the counts, and
// once the column is back the next rebuild lists them as before.
TEST_P(WaitingListRows, AVisitsReadRefusedAfterTheAppointmentsKeepsTheListAsShown)
{
    ListFilter f = filter(0);
    f.reserveDegi = true;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    const QString shown = waitingRows(lists.Sp_W_Degi);
    const TabCounts counts = lists.counts;
    // Stops the test here if the list is not the expected one, because the checks below only
    // compare later states with this text.
    ASSERT_EQ(shown, u("4:1대기|1:1대기L>X<|R4:1예약|R1:1예약|2:2보류|3:9완료L<"));
    // Only the visits' table loses a column; the appointments are still readable. A rebuild that
    // cleared or filled the grid before both reads had succeeded would show the appointments
    // alone.
    exec(Sql("ALTER TABLE list RENAME COLUMN timejubsu_t TO timejubsu_old_t"));
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    EXPECT_FALSE(lists.errors.isEmpty());
    EXPECT_EQ(waitingRows(lists.Sp_W_Degi), shown);
    EXPECT_EQ(lists.counts.n, counts.n);
    // Row 3 is the appointment R4, after the visits 4 and 1. Text and colour are kept separately
    // in a cell, so the comparison of the texts above would not notice a lost colour.
    EXPECT_EQ(lists.Sp_W_Degi.cell(3, 1).fore, QColor(0, 0, 255)) << "the appointment's colour kept";
    exec(Sql("ALTER TABLE list RENAME COLUMN timejubsu_old_t TO timejubsu_t"));
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    // The errors describe the last rebuild only: a good one empties them.
    EXPECT_TRUE(lists.errors.isEmpty()) << lists.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(waitingRows(lists.Sp_W_Degi), shown);
}

TEST_P(WaitingListRows, ARebuildDuringARebuildDoesNothing)
{
    DayLists lists;
    // Sets the flag by hand to stand for a rebuild under way. The refused call must leave it up,
    // since it belongs to the rebuild that is still running and lowering it would let a further
    // one in.
    lists.Degi_Refreshing_B = true;
    EXPECT_FALSE(lists.Refresh_Waiting_Lists(filter(0), AdoEngine().settings()));
    EXPECT_EQ(lists.Sp_W_Degi.MaxRows(), 0);
    EXPECT_TRUE(lists.Degi_Refreshing_B);
}

ORV_DB_CASE_TEST_SUITE(WaitingListRows, kWaitingFixtureOnly);

// The cash-desk list: finished visits of the day, by kind.
const char *const kCashFixture[] = {
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, age_t, sw_degi_i, sw_sunap_i, timejinrou_t, "
    "price_s_dc_s, price_s_sunap_s, price_s_sunapii_s, price_s_sunapedii_s, price_s_misu_s, price_s_misuip_s, "
    "price_s_hunmisu_s, price_s_misuipcd_s, cardname_t, sil_i) VALUES ('11', '20050610', 1, 1, '현금', '40.01', 9, 0, "
    "'10:00:00', 1000, 5000, 3000, 5000, 700, 300, 1200, 100, '국민', 2)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, sw_degi_i, sw_sunap_i, timejinrou_t, price_s_sunaped_s) "
    "VALUES ('12', '20050610', 0, 25, '검진', 9, 1, '11:00:00', 100)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, sw_degi_i, sw_sunap_i, timejinrou_t) "
    "VALUES ('13', '20050610', 1, 2, '입원', 9, 0, '09:00:00')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, sw_degi_i, sw_sunap_i, timejinrou_t) "
    "VALUES ('14', '20050601', 1, 3, '지난영수', 9, 0, '07:00:00')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, sw_degi_i, sw_sunap_i, timejinrou_t) "
    "VALUES ('15', '20050601', 1, 3, '지난완납', 9, 1, '07:00:00')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, sw_degi_i, sw_sunap_i, timejinrou_t) "
    "VALUES ('16', '20050610', 1, 3, '당일영수', 9, 1, '08:00:00')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, sw_degi_i, sw_sunap_i, timejinrou_t) "
    "VALUES ('17', '20050610', 1, 1, '진료중', 1, 0, '08:00:00')",
};

// Switches of the cash-desk list with the charts expected, in order, and those among them whose
// row is coloured orange.
struct CashCase {
    const char *name;
    bool suNapOnly;
    bool ipwonInclude;
    bool ipYsAfterSunap;
    const char *charts;
    const char *orange; // charts whose row is orange
};

// Unpaid rows come before paid ones, and within each group the later time comes first: with every
// kind of the day that gives 11 and 13 (10:00, 09:00), then 12 and 16 (11:00, 08:00). With
// ipYsAfterSunap the row of kind 2 gives way to the receipts of kind 3, and an unpaid one from an
// earlier day is listed as well: 14 appears, while 15, paid on that same earlier day, does not.
// The orange colour moves along from kind 2 to kind 3.
const CashCase kCash[] = {
    {"day_outpatients_and_screening", false, false, false, "11|12", ""},
    {"awaiting_payment_only", true, false, false, "11", ""},
    {"every_kind_of_the_day", false, true, false, "11|13|12|16", "13"},
    {"inpatient_receipts_still_unpaid", false, true, true, "11|14|12|16", "14|16"},
    {"unpaid_with_receipts", true, true, true, "11|14", "14"},
};

class CashDeskList : public FrontDeskCaseTest<CashCase>
{
protected:
    std::span<const char *const> seed() const override { return kCashFixture; }
};

TEST_P(CashDeskList, Variants)
{
    const CashCase &c = row();
    // Visit 17 is in the fixture with state 1 to show that an unfinished visit stays out under
    // each combination of the switches.
    ListFilter f = filter(1);
    f.suNapOnly = c.suNapOnly;
    f.ipwonInclude = c.ipwonInclude;
    f.ipYsAfterSunap = c.ipYsAfterSunap;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    const SpreadModel &g = lists.Sp_W_SuNap;
    QStringList charts, orange;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        charts << g.text(r, kSuNapChartNo);
        // The first column decides whether the row counts as orange; columns 14 and 15 then mark
        // the exact end of the coloured stretch.
        if (g.cell(r, 1).back == QColor(255, 128, 0)) {
            orange << g.text(r, kSuNapChartNo);
            EXPECT_EQ(g.cell(r, 14).back, QColor(255, 128, 0));
            EXPECT_NE(g.cell(r, 15).back, QColor(255, 128, 0)) << "columns 1 to 14 only";
        }
    }
    EXPECT_EQ(charts.join(QLatin1Char('|')), u(c.charts));
    EXPECT_EQ(orange.join(QLatin1Char('|')), u(c.orange));
    EXPECT_EQ(lists.suNapRows, g.MaxRows());
    EXPECT_FALSE(lists.SuNap_Loading_B);
}

ORV_DB_CASE_TEST_SUITE(CashDeskList, kCash);

using CashDeskRow = CashDeskList;
// As with the waiting list, one row gives the suite a single run. Its expected charts are left
// empty because the test below does not read them.
const CashCase kCashFixtureOnly[] = {{"fixture", false, false, false, "", ""}};

TEST_P(CashDeskRow, ColumnsHeaderAndColours)
{
    DayLists lists;
    lists.Refresh_Waiting_Lists(filter(1), AdoEngine().settings());
    const SpreadModel &g = lists.Sp_W_SuNap;
    ASSERT_EQ(g.MaxRows(), 2);
    QStringList cells;
    // Starts at column 0, the row header, which is empty for an outpatient and reads "종검" for a
    // screening visit. This is why the expected text begins with a separator.
    for (int col = 0; col <= kSuNapCols; ++col)
        cells << g.text(1, col);
    // The name carries the amount of price_s_dc_s in brackets, here 1000. Column 6 is worked out
    // and not stored: 5000 less 3000 gives 2000.
    EXPECT_EQ(cells.join(QLatin1Char('|')),
              u("|현금(1000)|0|5000|40.01|3000|2000|700|300|1200|1|2|11|1|20050610|100|국민"))
        << "column 6 is the cash part: collected less the card part";
    EXPECT_EQ(g.text(2, 0), u("종검"));
    EXPECT_EQ(g.text(2, 1), u("검진"));
    // Chart 12 has sw_sunap_i 1. Its text is coloured and not its background, so this mark and the
    // orange of the inpatient rows can be told apart.
    EXPECT_EQ(g.cell(2, 1).fore, QColor(192, 0, 0)) << "paid before: dark red";
    EXPECT_EQ(g.cell(2, 14).fore, QColor(192, 0, 0));
    EXPECT_NE(g.cell(1, 1).fore, QColor(192, 0, 0));
}

ORV_DB_CASE_TEST_SUITE(CashDeskRow, kCashFixtureOnly);

// The passbook list: the day's payment rows.
class PassbookList : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orvtest::frontDeskTables()}; }
};

// One payment row with six values left open, to be bound in this order: chart number, kind
// (ipwe_i), paid mark (sw_sunap_i), patient name, time and deletion mark. The amounts are fixed,
// so the tests can quote them.
constexpr auto kPassbookRow =
    "INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, sil_i, sw_sunap_i, nm_sunap_t, nm_dr_t, nm_t, "
    "age_t, timejinrou_t, delete_i, price_s_sunaphal_s, price_s_sunaphan_s, price_s_sunaphan_ch_s, "
    "price_s_sunaphan_cd_s, cardnm_sunaphan_cd_t, price_s_misu_s, price_s_misuip_ch_s, price_s_misuip_cd_s, "
    "cardnm_misuip_cd_t, price_s_hanbul_s, price_s_hanbul_ch_s, price_s_hanbul_cd_s, cardnm_hanbul_cd_t, "
    "price_s_dc_s, price_s_bi_s, price_b_tot_s, price_b_cho_s, price_b_bu_s, price_b_jang_s, price_b_de_s, "
    "price_s_dc_sunap_s, memo_t) VALUES (?, '20050610', 1, ?, 2, 1, ?, '수납자', '의사', ?, '40.01', ?, ?, "
    "4000, 3500, 1500, 2000, '국민', 500, 30, 40, '비씨', 60, 20, 40, '삼성', 100, 900, 12000, 8000, 4000, 50, 70, "
    "10, '메모')";

TEST_P(PassbookList, FortyColumns)
{
    exec(Sql(kPassbookRow, {u("21"), 1, 0, u("통장"), u("10:00:00"), 0}));
    ListFilter f = filter(1);
    // The passbook list is read only when this is set, so each passbook test has to switch it on.
    f.bankListUse = true;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    const SpreadModel &g = lists.Sp_W_SuNapBank;
    ASSERT_EQ(g.MaxRows(), 1);
    QStringList cells;
    for (int col = 1; col <= kBankCols; ++col)
        cells << g.text(1, col);
    // Column 5 holds 4100, an amount the row does not store: 4000 plus 100. The collected amounts
    // appear twice, in columns 10 to 12 as total, card, cash and in columns 35 to 37 as total,
    // cash, card, so a mix-up of card and cash would show in one of the places.
    EXPECT_EQ(cells.join(QLatin1Char('|')),
              u("통장|40.01|0|4000|4100|100|1|1|2|3500|2000|1500|500|40|30|100|900|12000|8000|4000|50|70|메모|21|"
                "20050610|10:00:00|의사|수납자|60|40|20|국민|비씨|삼성|3500|1500|2000|1|0|10"));
}

TEST_P(PassbookList, KindsPaidAndDeletedRows)
{
    exec(Sql(kPassbookRow, {u("21"), 1, 0, u("외래"), u("10:00:00"), 0}));
    exec(Sql(kPassbookRow, {u("22"), 2, 1, u("입원"), u("11:00:00"), 0}));
    exec(Sql(kPassbookRow, {u("23"), 1, 0, u("삭제"), u("12:00:00"), 1}));
    exec(Sql(kPassbookRow, {u("24"), 1, 1, u("완납"), u("13:00:00"), 0}));
    // Chart 23 is marked as deleted and is missing from all three results. Unpaid rows lead and
    // later times come first among the paid: 21, then 24 at 13:00 before 22 at 11:00.
    struct {
        bool include, unpaid;
        const char *charts;
    } const cases[] = {{false, false, "21|24"}, {true, false, "21|24|22"}, {false, true, "21"}};
    for (const auto &c : cases) {
        ListFilter f = filter(1);
        f.bankListUse = true;
        f.ipwonInclude = c.include;
        f.suNapOnly = c.unpaid;
        DayLists lists;
        lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
        QStringList charts;
        // Column 24 holds the chart number, as the row of FortyColumns shows.
        for (int r = 1; r <= lists.Sp_W_SuNapBank.MaxRows(); ++r)
            charts << lists.Sp_W_SuNapBank.text(r, 24);
        EXPECT_EQ(charts.join(QLatin1Char('|')), u(c.charts)) << c.include << c.unpaid;
    }
}

TEST_P(PassbookList, GrowsPastFiveHundredRowsAndIsLeftAloneWhenNotInUse)
{
    {
        // One transaction spares 501 separate commits. It has to be committed before the rebuild,
        // because the lists read over a connection of their own, which would not see uncommitted
        // rows.
        TransactionScope tx(AdoEngine().Db);
        for (int i = 0; i < 501; ++i)
            exec(Sql(kPassbookRow, {QString::number(1000 + i), 1, 0, u("환자"), u("10:00:00"), 0}));
        tx.commit();
    }
    ListFilter f = filter(1);
    f.bankListUse = true;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    EXPECT_EQ(lists.Sp_W_SuNapBank.MaxRows(), 501);
    // Switched off, the list is neither read nor cleared, so the rows of the last reading stay in
    // the grid.
    f.bankListUse = false;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    EXPECT_EQ(lists.Sp_W_SuNapBank.MaxRows(), 501);
}

TEST_P(PassbookList, ARebuildShowsTheRowsAsTheyNowAre)
{
    exec(Sql(kPassbookRow, {u("21"), 1, 0, u("첫째"), u("11:00:00"), 0}));
    exec(Sql(kPassbookRow, {u("22"), 1, 0, u("둘째"), u("10:00:00"), 0}));
    ListFilter f = filter(1);
    f.bankListUse = true;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    // Reads the grid anew at each call, so the same lambda serves before and after a rebuild.
    auto column = [&lists](int col) {
        QStringList out;
        for (int r = 1; r <= lists.Sp_W_SuNapBank.MaxRows(); ++r)
            out << lists.Sp_W_SuNapBank.text(r, col);
        return out.join(QLatin1Char('|'));
    };
    EXPECT_EQ(column(1), u("첫째|둘째"));
    EXPECT_EQ(column(4), u("4000|4000"));
    // Gives chart 22 the name that chart 21 had, while the next statement renames chart 21. The
    // times stay as they are and so does the order of the rows; a rebuild that looked only for
    // texts it already knew would miss that one had moved down a row.
    exec(Sql("UPDATE list_append SET nm_t = ?, price_s_sunaphal_s = ?, memo_t = ? WHERE chartno_t = ?",
             {u("첫째"), 4500, u(" 새 메모 "), u("22")}));
    exec(Sql("UPDATE list_append SET nm_t = ? WHERE chartno_t = ?", {u("바뀐이름"), u("21")}));
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    EXPECT_EQ(column(1), u("바뀐이름|첫째")) << "the same text moved to another row";
    EXPECT_EQ(column(4), u("4000|4500"));
    EXPECT_EQ(column(23), u("메모|새 메모")) << "texts trimmed";
    // Leaves one row for the next day, so the list must also shrink from two rows to one and drop
    // what the second row held.
    exec(Sql("UPDATE list_append SET ymd_t = '20050611', nm_t = ? WHERE chartno_t = ?", {u("다음날"), u("21")}));
    f.ymd = u("20050611");
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    EXPECT_EQ(column(1), u("다음날"));
    EXPECT_EQ(column(4), u("4000"));
}

// A read the database refuses (here a passbook column renamed away after a
// rebuild read it) keeps the rows its list showed and gives the database's
// words in the errors; the other lists are built; once the column is back
// the next rebuild of the same lists reads every list again.
TEST_P(PassbookList, ARefusedReadLeavesTheOtherListsAndTheNextRebuildReadsAgain)
{
    exec(Sql(kPassbookRow, {u("21"), 1, 0, u("통장"), u("10:00:00"), 0}));
    // A finished outpatient visit appears in the waiting list and in the cash-desk list, so one
    // row is enough to prove that both are built while the passbook fails.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('31', '20050610', 1, 1, 1, '수납환자', '09:00:00', 9)"));
    ListFilter f = filter(-1);
    f.bankListUse = true;
    DayLists lists;
    // Rebuilds the same lists each time, as the rows kept after a refusal can only come from an
    // earlier rebuild. The other two lists must show their one row whatever happens to the
    // passbook.
    auto rebuild = [&](int passbookRows) {
        lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
        EXPECT_EQ(lists.Sp_W_Degi.MaxRows(), 1);
        EXPECT_EQ(lists.Sp_W_SuNap.MaxRows(), 1);
        EXPECT_EQ(lists.Sp_W_SuNapBank.MaxRows(), passbookRows);
    };
    rebuild(1);
    EXPECT_TRUE(lists.errors.isEmpty()) << lists.errors.join(QLatin1Char('|')).toStdString();
    exec(Sql("ALTER TABLE list_append RENAME COLUMN memo_t TO memo_old_t"));
    // The second run shows that a lasting fault is reported once per rebuild: the errors hold one
    // entry again and do not pile up.
    for (int run = 0; run < 2; ++run) {
        rebuild(1);
        EXPECT_EQ(lists.Sp_W_SuNapBank.text(1, 1), u("통장")) << "the row shown before stays";
        ASSERT_EQ(lists.errors.size(), 1) << lists.errors.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(lists.errors.at(0).isEmpty());
        EXPECT_FALSE(lists.errors.at(0).contains(QLatin1String("FROM list_append")))
            << "the database's words, never the statement: " << lists.errors.at(0).toStdString();
    }
    exec(Sql("ALTER TABLE list_append RENAME COLUMN memo_old_t TO memo_t"));
    rebuild(1);
    EXPECT_TRUE(lists.errors.isEmpty()) << lists.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lists.Sp_W_SuNapBank.text(1, 1), u("통장"));
}

// The server drops the lists' own connection (a restart at night): the
// rebuild that finds it gone connects afresh and reads every list again.
TEST_P(PassbookList, ALostConnectionIsOpenedAfreshByTheNextRebuild)
{
    // The test needs a server process that can be ended from another connection.
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to drop the connection";
    exec(Sql(kPassbookRow, {u("21"), 1, 0, u("통장"), u("10:00:00"), 0}));
    ListFilter f = filter(-1);
    f.bankListUse = true;
    DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    ASSERT_TRUE(lists.errors.isEmpty()) << lists.errors.join(QLatin1Char('|')).toStdString();
    // Asks over the lists' own connection, so the process number is that of their backend and not
    // of the one the test itself uses.
    DirectQuery pid(lists.connection());
    ASSERT_EQ(pid.Open(Sql("SELECT pg_backend_pid() WHERE 1 = ?", {1})), QueryResult::Rows);
    const int backend = pid.Int(0);
    pid.Close();
    // Sent over the test's connection, which must outlive the call. The lists learn of the loss
    // only when they next use theirs.
    exec(Sql("SELECT pg_terminate_backend(?)", {backend}));

    // The first pass has to open the connection again; the second shows that the new one goes on
    // working.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        // A refused read keeps the rows shown before, so without emptying the grid the old row
        // could pass for a fresh reading.
        lists.Sp_W_SuNapBank.setMaxRows(0);
        lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
        EXPECT_TRUE(lists.errors.isEmpty()) << lists.errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lists.Sp_W_SuNapBank.MaxRows(), 1);
        EXPECT_EQ(lists.Sp_W_SuNapBank.text(1, 1), u("통장"));
    }
}

ORV_DB_TEST_SUITE(PassbookList);

// Every cell of the three lists: text, text colour and back colour.
QString listCells(const DayLists &lists)
{
    QStringList out;
    for (const SpreadModel *g : {&lists.Sp_W_Degi, &lists.Sp_W_SuNap, &lists.Sp_W_SuNapBank}) {
        for (int r = 1; r <= g->MaxRows(); ++r) {
            QStringList row;
            // Starts at column 0 to take in the row headers, which are part of what the desk sees.
            for (int c = 0; c <= g->MaxCols(); ++c) {
                const SpreadModel::Cell &cell = g->cell(r, c);
                row << cell.text + QLatin1Char('/') + cell.fore.name() + QLatin1Char('/') + cell.back.name();
            }
            out << row.join(QLatin1Char(','));
        }
        // Closes each list with a mark of its own, so that a row moved from the end of one list to
        // the start of the next does not give the same text.
        out << QStringLiteral("--");
    }
    return out.join(QLatin1Char('\n'));
}

// Lists rebuilt again and again, as the desk's timer does, show after each
// change what lists built afresh show: the rows that the last rebuild put
// in another order than read, changed, added, moved by their order keys,
// under either order of the waiting list.
TEST_P(WaitingListRows, ARebuildShowsWhatFreshListsShow)
{
    exec(Sql(kPassbookRow, {u("21"), 1, 0, u("통장가"), u("10:00:00"), 0}));
    exec(Sql(kPassbookRow, {u("22"), 1, 1, u("통장나"), u("11:00:00"), 0}));
    exec(Sql(kPassbookRow, {u("23"), 1, 0, u("통장다"), u("09:00:00"), 0}));
    // The changes add up, each working on the tables as the one before left them. The empty first
    // entry compares the lists before any change and gives the kept ones a state to start from.
    // The flip of sw_sunap_i swaps paid and unpaid rows, which reorders the passbook and changes
    // its colours without touching a name or an amount.
    const char *const changes[] = {
        "",
        "UPDATE list SET sw_degi_i = 2 WHERE chartno_t = '4'",
        "UPDATE list SET timejubsu_t = '07:00:00', nm_t = '나중' WHERE chartno_t = '1'",
        "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, sw_sunap_i) "
        "VALUES ('40', '20050610', 1, 1, 2, '새환자', '08:00:00', 9, 0)",
        "UPDATE list_append SET sw_sunap_i = 1 - sw_sunap_i",
        "UPDATE list_append SET timejinrou_t = '12:00:00', nm_t = '통장라' WHERE chartno_t = '23'",
        "DELETE FROM list WHERE chartno_t = '2'",
        "UPDATE list_append SET delete_i = 1 WHERE chartno_t = '21'",
    };
    // One set of lists kept for each order of the waiting list.
    DayLists kept[2];
    for (const char *change : changes) {
        SCOPED_TRACE(change);
        if (*change)
            exec(Sql(change));
        for (const bool timeSort : {false, true}) {
            ListFilter f = filter(-1);
            f.reserveDegi = true;
            f.bankListUse = true;
            f.timeSort = timeSort;
            // Each order keeps its own lists throughout, so every rebuild starts from rows sorted
            // the same way and not from those of the other order.
            DayLists &lists = kept[timeSort ? 1 : 0];
            lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
            DayLists fresh;
            fresh.Refresh_Waiting_Lists(f, AdoEngine().settings());
            EXPECT_EQ(listCells(lists), listCells(fresh)) << "time order " << timeSort;
            // Guards against two empty lists passing as equal: of the three passbook rows the last
            // change deletes one, which leaves two.
            EXPECT_GE(lists.Sp_W_SuNapBank.MaxRows(), 2);
            EXPECT_TRUE(lists.errors.isEmpty()) << lists.errors.join(QLatin1Char('|')).toStdString();
        }
    }
}

// Rules without a database.
struct ModifyCase {
    const char *name;
    const char *text;
    bool rebuild;
};
// Only the first 16 characters matter, with blanks around the word ignored. In
// "blanks_after_within_16" the x still falls inside them and spoils the match; in the longer text
// the word and ten blanks fill all 16, so "more" is cut off.
const ModifyCase kModify[] = {
    {"the_word", "MODIFY", true},           {"lower_case", "modify", true},
    {"blanks_before", "   Modify", true},   {"blanks_after_within_16", "MODIFY      x", false},
    {"further_letters", "MODIFYX", false},  {"word_then_blanks_past_16", "MODIFY          more", true},
    {"another_word", "REFRESH", false},     {"empty", "", false},
};
class RefreshHook : public ::testing::TestWithParam<ModifyCase>
{
};
TEST_P(RefreshHook, Rule) { EXPECT_EQ(isModifyRequest(u(GetParam().text)), GetParam().rebuild); }
INSTANTIATE_TEST_SUITE_P(Texts, RefreshHook, ::testing::ValuesIn(kModify), orvtest::caseName);

TEST(RefreshTimer, EveryEleventhTickWhileKeepReading)
{
    DayLists lists;
    QList<int> due;
    for (int t = 1; t <= 33; ++t)
        if (lists.tick(true))
            due << t;
    // The first rebuild is due on tick 10 and the others follow 11 ticks apart: 21, then 32.
    EXPECT_EQ(due, (QList<int>{10, 21, 32}));
    DayLists off;
    for (int t = 1; t <= 33; ++t)
        EXPECT_FALSE(off.tick(false)) << t;
    // Both objects have ticked 33 times, so switching the reading off does not hold the count
    // back.
    EXPECT_EQ(off.Refresh_Tick_I, lists.Refresh_Tick_I) << "the counter runs either way";
}

TEST(WaitingMarks, StatesKindsAndDesks)
{
    // The last three arguments give the marks L, X and P. The values 1, 2, 3 and 9 add the signs
    // >, -, < and *, and 0 leaves the letter out: 1, 2, 3 makes "L>X-P<", while 9, 0, 9 makes
    // "L*P*".
    EXPECT_EQ(degiStateText(1, 1, 1, 2, 3), u("1대기L>X-P<"));
    EXPECT_EQ(degiStateText(9, 1, 9, 0, 9), u("9완료L*P*"));
    EXPECT_EQ(degiStateText(2, 1, 1, 1, 1), u("2보류")) << "no marks while held";
    EXPECT_EQ(degiStateText(3, 1, 1, 1, 1), u("3삭제"));
    // Kind 25 replaces the state's word by "1종검" but keeps the marks.
    EXPECT_EQ(degiStateText(1, 25, 3, 0, 0), u("1종검L<"));
    // State 0 has no text, and the mark asked for is dropped with it.
    EXPECT_EQ(degiStateText(0, 1, 1, 0, 0), u(""));
    EXPECT_EQ(degiStateText(1, 1, 4, 5, 0), u("1대기")) << "other values add no mark";
}

TEST(TabCaptions, CountsAfterALineBreak)
{
    EXPECT_EQ(countedCaption(u("01내과"), 3), u("01내과\r\n(3)"));
    // A count of 0 is not shown, so the caption goes back to its bare form when a tab empties.
    EXPECT_EQ(countedCaption(u("01내과"), 0), u("01내과"));
    // Cuts the count off again, so a caption taken from a tab can be given a new count without
    // gathering several.
    EXPECT_EQ(baseCaption(u("01내과\r\n(3)")), u("01내과"));
    EXPECT_EQ(baseCaption(u("모든실")), u("모든실"));
    // The arguments are the department tab and the room tab. Any room chosen here means no count
    // at all, which is what keeps the numbers when a room tab is opened.
    EXPECT_EQ(countModeOf(0, 0), CountMode::AllDepartments);
    EXPECT_EQ(countModeOf(2, 0), CountMode::Department);
    EXPECT_EQ(countModeOf(0, 1), CountMode::None);
}

TEST(ClockCaption, MorningAndAfternoon)
{
    // The hour has no leading zero, while minutes and seconds keep theirs. On the 12-hour clock
    // both midnight and noon read 12, so only the word in front tells 0:01:02 from an afternoon
    // time.
    EXPECT_EQ(clockCaption(QTime(9, 5, 7)), u("오전 9:05:07"));
    EXPECT_EQ(clockCaption(QTime(15, 0, 0)), u("오후 3:00:00"));
    EXPECT_EQ(clockCaption(QTime(0, 1, 2)), u("오전 12:01:02"));
    EXPECT_EQ(clockCaption(QTime(12, 0, 0)), u("오후 12:00:00"));
}

} // namespace
