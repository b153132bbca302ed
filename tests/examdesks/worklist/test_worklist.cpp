/*
 * Checks the path of the exam desks' worklist from stored visits to grid cells. A WorklistFilter
 * goes into waitingListLoad, whose rows fillWorklist writes into a SpreadModel in the layout of
 * the given DeskVariant, and worklistKey turns a grid row back into a visit key. The database
 * tests share the visits of kVisits, so changing one of them affects the expected lists as well as
 * the paint test. The column and status text tests need no database.
 */
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "examdesks/worklist/waitinglist.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// One visit of the worklist fixture.
struct FixtureVisit {
    const char *chartNo, *ymd;
    int kwa, ipwe, sil;
    // jinrou is the time that orders the laboratory list, jubsu the one that orders the x-ray and
    // physiotherapy lists. The visits have them in different orders, so a desk sorting by the
    // wrong one is noticed.
    const char *nm, *jinrou, *jubsu;
    // In degi 1 is waiting, 2 on hold and 9 finished; in the three desk switches 1 is ordered, 3
    // done and 9 confirmed.
    int degi, lab, xray, physic, isNew, paid;
};

// Two days of visits and one after them; "D" is an inpatient-receipt row
// (ipwe 3), listed by no filter.
constexpr FixtureVisit kVisits[] = {
    {"A", "20261201", 1, 1, 1, "가", "0930", "0900", 1, 1, 0, 1, 1, 0},
    {"B", "20261201", 2, 2, 2, "나", "0910", "0950", 2, 3, 1, 1, 0, 1},
    {"C", "20261202", 1, 1, 1, "다", "0800", "0700", 9, 9, 3, 3, 0, 1},
    {"D", "20261202", 1, 3, 1, "라", "0700", "0600", 1, 1, 1, 1, 0, 0},
    {"E", "20261201", 1, 1, 3, "마", "1000", "0800", 1, 1, 9, 1, 0, 0},
    {"F", "20261203", 1, 1, 1, "바", "0900", "0900", 1, 1, 1, 1, 0, 1},
};

struct ListCase {
    const char *name;
    Desk desk;
    // 0 lists every state. 1, 2 and 6 select by sw_degi_i, 3 to 5 by the desk's own switch, and 7
    // the paid visits.
    int state;
    // 0 means no restriction to a department or a room.
    short kwa, sil;
    bool reverse;
    const char *from, *to;
    const char *expected; // chart numbers in list order
};

// The date comes before the time in each order. On 20261201 the laboratory sorts B 0910, A 0930, E
// 1000, and C follows from the next day although its time is 0800: BAEC. Physiotherapy sorts the
// same day E 0800, A 0900, B 0950; reversing gives B, A, E but still leaves C last. The x-ray desk
// ignores the reverse flag.
const ListCase kLists[] = {
    {"lab_ordered", Desk::Lab, 3, 0, 0, false, "20261201", "20261202", "AE"},
    {"lab_all_by_consultation_time", Desk::Lab, 0, 0, 0, false, "20261201", "20261202", "BAEC"},
    {"lab_department_2", Desk::Lab, 0, 2, 0, false, "20261201", "20261202", "B"},
    {"lab_room_3", Desk::Lab, 0, 0, 3, false, "20261201", "20261202", "E"},
    {"lab_done", Desk::Lab, 4, 0, 0, false, "20261201", "20261202", "B"},
    {"lab_confirmed", Desk::Lab, 5, 0, 0, false, "20261201", "20261202", "C"},
    {"lab_waiting", Desk::Lab, 1, 0, 0, false, "20261201", "20261202", "AE"},
    {"lab_on_hold", Desk::Lab, 2, 0, 0, false, "20261201", "20261202", "B"},
    {"lab_finished", Desk::Lab, 6, 0, 0, false, "20261201", "20261202", "C"},
    {"lab_paid", Desk::Lab, 7, 0, 0, false, "20261201", "20261202", "BC"},
    {"xray_ordered", Desk::Xray, 3, 0, 0, false, "20261201", "20261202", "B"},
    {"xray_done", Desk::Xray, 4, 0, 0, false, "20261201", "20261202", "C"},
    {"xray_confirmed", Desk::Xray, 5, 0, 0, false, "20261201", "20261202", "E"},
    {"xray_never_reversed", Desk::Xray, 0, 0, 0, true, "20261201", "20261202", "EABC"},
    {"physic_all_by_reception_time", Desk::Physic, 0, 0, 0, false, "20261201", "20261202", "EABC"},
    {"physic_reversed_within_dates", Desk::Physic, 0, 0, 0, true, "20261201", "20261202", "BAEC"},
    {"physic_ordered_department_1_room_1", Desk::Physic, 3, 1, 1, false, "20261201", "20261203", "AF"},
    {"reversed_period_lists_nothing", Desk::Physic, 0, 0, 0, false, "20261202", "20261201", ""},
};

// Needs the list table from the fixture's initialTables. A failed ASSERT_EQ leaves only this
// function, so the calling test would go on with the visits inserted so far.
void addVisits()
{
    for (const FixtureVisit &v : kVisits)
        ASSERT_EQ(DirectQuery(programDb())
                      .Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, age_t, timejinrou_t, "
                                "timejubsu_t, sw_degi_i, SW_Lab_I, SW_Xray_I, SW_Physic_I, new_i, Sw_SuNap_I) "
                                "VALUES (?, ?, ?, ?, ?, ?, '30', ?, ?, ?, ?, ?, ?, ?, ?)",
                                {QString::fromUtf8(v.chartNo), QString::fromUtf8(v.ymd), v.kwa, v.ipwe, v.sil, u(v.nm),
                                 QString::fromUtf8(v.jinrou), QString::fromUtf8(v.jubsu), v.degi, v.lab, v.xray,
                                 v.physic, v.isNew, v.paid})),
                  1);
}

class WorklistLoads : public DbCaseTest<ListCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }
};

} // namespace

TEST_P(WorklistLoads, ListsTheVisitsOfTheFiltersInTheDesksOrder)
{
    addVisits();
    const DeskVariant &desk = deskVariant(row().desk);
    WorklistFilter f;
    f.from = QString::fromUtf8(row().from);
    f.to = QString::fromUtf8(row().to);
    f.kwa = row().kwa;
    f.sil = row().sil;
    f.stateIndex = row().state;
    f.reverse = row().reverse;
    const WorklistLoad load = waitingListLoad(desk, f);
    ASSERT_EQ(load.verdict, Verdict::done());
    // The chart numbers are single letters, so joining them gives one string that checks both
    // which visits are listed and their order.
    QString listed;
    for (const WorklistRow &w : load.rows)
        listed += w.chartNo;
    EXPECT_EQ(listed, QString::fromUtf8(row().expected));

    SpreadModel grid;
    fillWorklist(desk, load.rows, grid);
    EXPECT_EQ(grid.MaxRows(), load.rows.size());
    // Row 0 and column 0 are the headers; only some desks show the number of visits in their
    // corner cell.
    if (desk.countsInCorner) {
        EXPECT_EQ(grid.text(0, 0), QString::number(load.rows.size()));
    }
}

ORV_DB_CASE_TEST_SUITE(WorklistLoads, kLists);

namespace {
class WorklistPaint : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }
};
} // namespace

// Paid visits (B, C, F) are painted under every filter on the laboratory
// and x-ray desks, never on the physiotherapy desk.
TEST_P(WorklistPaint, PaidRowsArePaintedUnderEveryFilterOnTheLabAndXrayDesksOnly)
{
    addVisits();
    const QColor blue = WinColor_To_QColor(Class_W_Const::Color_Blue);
    const QColor yellow = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    for (Desk d : {Desk::Lab, Desk::Xray, Desk::Physic}) {
        const DeskVariant &desk = deskVariant(d);
        // Covers all eight filter choices, because the paint must depend on the visit and not on
        // the filter that listed it.
        for (int state = 0; state <= 7; ++state) {
            SCOPED_TRACE(std::string(desk.window) + " filter " + std::to_string(state));
            // The period reaches 20261203 so that F, the third paid visit, is listed too.
            WorklistFilter f{QStringLiteral("20261201"), QStringLiteral("20261203"), 0, 0, state, false};
            const WorklistLoad load = waitingListLoad(desk, f);
            SpreadModel grid;
            fillWorklist(desk, load.rows, grid);
            for (int r = 1; r <= grid.MaxRows(); ++r) {
                // The chart number sits in a different column on the x-ray desk, hence chartCol.
                // The substring search works as a membership test because each chart number is one
                // letter.
                const bool paid = QStringLiteral("BCF").contains(grid.text(r, desk.chartCol));
                const bool painted = desk.paintsPaid && paid;
                for (int c = 1; c <= 9; ++c) {
                    // Comparing the two truth values checks both directions: a paid row must be
                    // blue in all nine columns, and an unpaid one in none.
                    EXPECT_EQ(grid.cell(r, c).back == blue, painted) << "row " << r << " col " << c;
                    EXPECT_EQ(grid.cell(r, c).fore == yellow, painted) << "row " << r << " col " << c;
                }
            }
        }
    }
}

ORV_DB_TEST_SUITE(WorklistPaint);

// The columns each desk fills from one visit: "(신" after a new patient,
// the x-ray desk's in/outpatient word and its own column order.
TEST(WorklistColumns, EachDeskFillsItsOwnColumns)
{
    WorklistRow w;
    w.nm = u("가");
    w.age = QStringLiteral("30");
    w.time = QStringLiteral("0930");
    w.chartNo = QStringLiteral("A1");
    w.ymd = QStringLiteral("20261201");
    w.kwa = 2;
    w.sil = 3;
    w.ipwe = 2;
    w.isNew = 1;
    w.swDegi = 1;
    w.swLab = w.swXray = w.swPhysic = 1;
    struct Expect {
        Desk desk;
        QStringList cols;
    };
    // The columns start alike with name, status, age, department and room. The laboratory and
    // physiotherapy then show time, chart number, ipwe as a number and date; the x-ray desk puts
    // the word for ipwe 2 in column 6, which moves the time and chart number one column right.
    const Expect kExpect[] = {
        {Desk::Lab, {u("가(신"), u("L>대기"), "30", "2", "3", "0930", "A1", "2", "20261201"}},
        {Desk::Physic, {u("가(신"), u("대기P>"), "30", "2", "3", "0930", "A1", "2", "20261201"}},
        {Desk::Xray, {u("가(신"), u("대기X>"), "30", "2", "3", u("입"), "0930", "A1", "20261201"}},
    };
    for (const Expect &e : kExpect) {
        const DeskVariant &desk = deskVariant(e.desk);
        SpreadModel grid;
        fillWorklist(desk, {w}, grid);
        QStringList got;
        for (int c = 1; c <= 9; ++c)
            got << grid.text(1, c);
        EXPECT_EQ(got, e.cols) << desk.window;
        // The key is built from the grid alone, so the layout must keep enough to recover it. In
        // the nine x-ray columns compared above, ipwe appears only as a word, yet the key must
        // give 2 again.
        const VisitKey k = worklistKey(desk, grid, 1);
        EXPECT_EQ(k.chartNo, QStringLiteral("A1")) << desk.window;
        EXPECT_EQ(k.ipwe, 2) << desk.window;
        EXPECT_EQ(k.kwa, 2) << desk.window;
        EXPECT_EQ(k.ymd, QStringLiteral("20261201")) << desk.window;
    }
}

namespace {
struct StatusCase {
    const char *name;
    Desk desk;
    int deskSwitch, degi;
    const char *text;
};
// The switch gives the desk letter with a mark: 1 is >, 2 is -, 3 is < and 9 is *. Another value,
// such as 0 or 4, drops the letter as well. sw_degi_i gives the word, and none for 0 or 5. The
// laboratory puts the mark before the word, the other desks after it, so 9 and 2 on the
// physiotherapy desk give the on-hold word followed by P*.
const StatusCase kStatus[] = {
    {"lab_ordered_waiting", Desk::Lab, 1, 1, "L>대기"},
    {"lab_unset_on_hold", Desk::Lab, 2, 2, "L-보류"},
    {"lab_done_deleted", Desk::Lab, 3, 3, "L<삭제"},
    {"lab_confirmed_finished", Desk::Lab, 9, 9, "L*완료"},
    {"lab_no_order_unknown_state", Desk::Lab, 0, 5, ""},
    {"xray_ordered_waiting", Desk::Xray, 1, 1, "대기X>"},
    {"xray_done_no_word", Desk::Xray, 3, 0, "X<"},
    {"xray_no_mark_finished", Desk::Xray, 4, 9, "완료"},
    {"physic_confirmed_on_hold", Desk::Physic, 9, 2, "보류P*"},
    {"physic_unset_waiting", Desk::Physic, 2, 1, "대기P-"},
};
class StatusTexts : public ::testing::TestWithParam<StatusCase> {};
} // namespace

TEST_P(StatusTexts, MarkAndWordInTheDesksOrder)
{
    EXPECT_EQ(statusText(deskVariant(GetParam().desk), GetParam().deskSwitch, GetParam().degi), u(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Desks, StatusTexts, ::testing::ValuesIn(kStatus), orvtest::caseName);
