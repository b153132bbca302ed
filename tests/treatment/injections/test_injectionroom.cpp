/*
 * Checks the injection room's two lists: the day's waiting visits and the injection orders of one
 * chosen visit. In both, a read function fetches rows from the database and a separate fill
 * function lays them out in a grid, so the tests can follow a value from the table to its cell.
 * The waiting list also yields the counts for its caption. The order grid keeps its first row for
 * the visit's head, which a separate call fills after the orders.
 */
#include "support/dbtest.h"

#include "app/appschema.h"
#include "app/rules/class_w_const.h"
#include "chart/chartschema.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "treatment/injections/injectionroom.h"
#include "treatment/treatmentschema.h"

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

class InjectionRoomLists : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::app::tables(), orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(),
                orv::treatment::tables()};
    }
    // Adds a visit in department 1 and, when `jumin` is given, the patient row that goes with it.
    // Leaving `jumin` out makes a visit whose patient is missing. The two times differ, so a grid
    // showing the wrong one is noticed.
    void visit(const char *chartNo, const char *ymd, int ipwe, int mark, int paid, const char *jinrou,
               const char *jumin = nullptr)
    {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, age_t, timejinrou_t, timejubsu_t, SW_Etc2_I, "
                 "Sw_SuNap_I) VALUES (?, ?, 1, ?, ?, '30', ?, '08:00', ?, ?)",
                 {u(chartNo), u(ymd), ipwe, u("name ") + u(chartNo), u(jinrou), mark, paid}));
        if (jumin)
            exec(Sql("INSERT INTO person (chartno_t, jumin_t) VALUES (?, ?)", {u(chartNo), u(jumin)}));
    }
    // The grid's data rows as "running number:chart number:given".
    static QStringList listed(const SpreadModel &g)
    {
        QStringList out;
        // Rows 1 and 2 are headings, so the visits start at row 3.
        for (int r = 3; r <= g.MaxRows(); ++r)
            out << g.text(r, 2) + u':' + g.text(r, 4) + u':' + g.text(r, 8);
        return out;
    }
    void slip(int row, int sw, const char *code, const char *hang, const char *mok, int ps, double dos, const char *yb)
    {
        exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, Sw_I, Code_T, Nm_T, Hang_T, Mok_T, "
                 "Ps_I, Dos_S, YB_T, Day_S) VALUES ('100', '20050610', 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 3)",
                 {row, sw, u(code), u(code).toLower(), u(hang), u(mok), ps, dos, u(yb)}));
    }
};

TEST_P(InjectionRoomLists, WaitingListPerBoxSortedBelowFixedRunningNumbers)
{
    // The times are deliberately out of step with the expected order: H at 12:00 comes before A at
    // 09:00, and B, already given, comes last although its time is 10:00.
    visit("A", "20050610", 1, 3, 1, "09:00", "8001011234567");
    visit("B", "20050610", 1, 13, 1, "10:00", "8001012234567");
    visit("C", "20050610", 1, 2, 0, "11:00", "8001013234567");
    visit("H", "20050610", 1, 1, 1, "12:00", "8001014234567");
    visit("D", "20050610", 1, 5, 0, "13:00"); // no patient row: counted, not listed
    visit("E", "20050610", 1, 0, 1, "09:00", "8001011234567"); // no injection item
    visit("F", "20050610", 2, 3, 1, "09:00", "8001011234567"); // an inpatient
    visit("G", "20050609", 1, 3, 1, "09:00", "8001011234567"); // another day

    struct Case {
        WaitingFilter filter;
        int count;
        QStringList rows;
        const char *caption;
    };
    // The first filter value leaves out visits already given, the second leaves out unpaid ones.
    // Without filters the count is 5 (A, B, C, H, D) but four rows are listed, as D has no patient
    // row. With the first, B drops out; with the second, C and D do; with both, only H and A
    // remain.
    const Case cases[] = {
        {{false, false}, 5, {u("1:H:0"), u("2:A:0"), u("3:C:0"), u("4:B:1")}, "총 4명, 대기 3명, 완료 1"},
        {{true, false}, 4, {u("1:H:0"), u("2:A:0"), u("3:C:0")}, "총 3명, 대기 3명, 완료 0"},
        {{false, true}, 3, {u("1:H:0"), u("2:A:0"), u("3:B:1")}, "총 3명, 대기 2명, 완료 1"},
        {{true, true}, 2, {u("1:H:0"), u("2:A:0")}, "총 2명, 대기 2명, 완료 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(countInjectionVisits(u("20050610"), c.filter), c.count);
        const auto visits = readInjectionWaitingList(u("20050610"), c.filter);
        ASSERT_TRUE(visits.has_value());
        SpreadModel grid(2, 12);
        const WaitingCounts counts = fillWaitingList(grid, *visits);
        // The running number follows the order on the screen, not the order of insertion: H was
        // added fourth and is number 1.
        EXPECT_EQ(listed(grid), c.rows);
        EXPECT_EQ(waitingCaption(counts), u(" [ 주사실 대기자 ] - ") + u(c.caption));
    }

    SpreadModel grid(2, 12);
    fillWaitingList(grid, readInjectionWaitingList(u("20050610"), {}).value());
    EXPECT_EQ(grid.text(3, 3), u("1")) << "paid";
    EXPECT_EQ(grid.text(3, 5), u("name H"));
    EXPECT_EQ(grid.text(3, 6), u("여")) << "7th digit 4";
    EXPECT_EQ(grid.text(4, 6), u("남")) << "7th digit 1";
    EXPECT_EQ(grid.text(3, 9), u("12:00"));
    EXPECT_EQ(grid.text(3, 12), u("1"));

    // An empty list shrinks the grid that was just filled back to its two heading rows, so no
    // visit of the earlier fill stays visible.
    EXPECT_EQ(waitingCaption(fillWaitingList(grid, {})), u(" [ 주사실 대기자 ] - 총 0명, 대기 0명, 완료 0"));
    EXPECT_EQ(grid.MaxRows(), 2);
    // Dropping the table makes the read fail, which must come back as no value and not as an empty
    // list that looks like a quiet day. It stands last because the reads above need the patient
    // rows.
    exec(Sql("DROP TABLE person"));
    EXPECT_FALSE(readInjectionWaitingList(u("20050610"), {}).has_value());
}

TEST(InjectionRoomSex, SeventhCharacterOfTheResidentNumber)
{
    // The digits 1, 3 and 5 give 남, 2 and 4 give 여. A number too short to have a seventh
    // character, the empty one included, also gives 여.
    const std::pair<const char *, const char *> cases[] = {
        {"8001011234567", "남"}, {"0001013234567", "남"}, {"0001015234567", "남"},
        {"8001012234567", "여"}, {"0001014234567", "여"}, {"", "여"}, {"800101", "여"},
    };
    for (const auto &[jumin, sex] : cases)
        EXPECT_EQ(sexOfJumin(u(jumin)), u(sex)) << jumin;
}

TEST_P(InjectionRoomLists, AVisitsOrdersWithDosesPerTimeColoursAndTheHeadRow)
{
    // Row numbers and the item and class codes disagree on purpose: ORAL3 has row 9 but class 03
    // of item 03, so it is listed before INJ of row 4.
    slip(1, 2, "PI1", "  ", "  ", 0, 0, "");
    slip(2, 3, "ORAL", "03", "01", 0, 1.5, "3TID");
    slip(3, 3, "ORAL2", "03", "02", 0, 1.5, "TID");
    slip(4, 3, "INJ", "04", "01", 1, 2, "2x");
    slip(5, 3, "INJ2", "04", "02", 0, 2, "IM");
    slip(6, 3, "XX5", "XX", "05", 0, 1, "");
    slip(7, 3, "XX6", "XX", "06", 0, 1, "0A");
    slip(8, 1, "DIS", "02", "01", 0, 1, ""); // a diagnosis row: not listed
    slip(9, 3, "ORAL3", "03", "03", 0, 1, "3TID");
    exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, JinRouKwa_I, DefDay_T) "
             "VALUES ('100', '20050610', 1, 1, 1, '3')"));

    SpreadModel grid(1, 7);
    // Old text in row 1 must give way to the head of this visit.
    grid.setText(1, 1, u("stale"));
    fillVisitOrders(grid, readVisitInjectionOrders(u("100"), u("20050610"), 1, false).value());
    // The head is read after the orders, since filling the orders empties row 1.
    ASSERT_TRUE(fillVisitHead(grid, u("100"), u("20050610"), 1));
    EXPECT_EQ(grid.text(1, 1), Class_W_Const::Item_Kwa_T(1));
    EXPECT_EQ(grid.text(1, 2), u("3"));

    // code, single dose, times a day or dose, days, usage, Ps, colour
    struct Row {
        const char *code, *single, *times, *days, *yb, *ps;
        WinColor colour;
    };
    // A leading digit in the usage divides the total dose: ORAL with 1.5 and "3TID" gives 0.5
    // three times, ORAL3 with 1 gives 0.33. "TID" has no digit, so ORAL2 keeps 1.5 once. For INJ2,
    // XX5 and XX6, which have no usable digit, the single dose is blank and the times column
    // carries the total dose. PI1 shows no days although its row stores 3.
    const Row rows[] = {
        {"PI1", "", "", "", "", "0", Class_W_Const::Color_Black},
        {"ORAL", "0.5", "3", "3", "3TID", "0", Class_W_Const::Color_Black},
        {"ORAL2", "1.5", "1", "3", "TID", "0", Class_W_Const::Color_Black},
        {"ORAL3", "0.33", "3", "3", "3TID", "0", Class_W_Const::Color_Black},
        {"INJ", "1", "2", "3", "2x", "1", Class_W_Const::Color_BlackYellow},
        {"INJ2", "", "2", "3", "IM", "0", Class_W_Const::Color_BlackYellow},
        {"XX5", "", "1", "3", "", "0", Class_W_Const::Color_Red},
        {"XX6", "", "1", "3", "0A", "0", Class_W_Const::Color_Red},
    };
    ASSERT_EQ(grid.MaxRows(), 1 + int(std::size(rows)));
    int r = 2;
    for (const Row &x : rows) {
        SCOPED_TRACE(x.code);
        EXPECT_EQ(grid.text(r, 1), u(x.code));
        EXPECT_EQ(grid.text(r, 3), u(x.single));
        EXPECT_EQ(grid.text(r, 4), u(x.times));
        EXPECT_EQ(grid.text(r, 5), u(x.days));
        EXPECT_EQ(grid.text(r, 6), u(x.yb));
        EXPECT_EQ(grid.text(r, 7), u(x.ps));
        EXPECT_EQ(grid.cell(r, 2).fore, WinColor_To_QColor(x.colour));
        ++r;
    }

    // With the last argument true only injections remain. The same grid is used again, so its
    // MaxRows must also shrink from nine rows to four.
    fillVisitOrders(grid, readVisitInjectionOrders(u("100"), u("20050610"), 1, true).value());
    QStringList codes;
    for (int i = 2; i <= grid.MaxRows(); ++i)
        codes << grid.text(i, 1);
    EXPECT_EQ(codes, (QStringList{u("INJ"), u("INJ2"), u("XX5")})) << "주사만: item 04, or XX with class 05";
    EXPECT_EQ(grid.text(1, 1), QString()) << "row 1 emptied until the head is read";
}

ORV_DB_TEST_SUITE(InjectionRoomLists);

} // namespace
