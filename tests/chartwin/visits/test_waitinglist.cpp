/*
 * Checks the waiting list: which visits and reservations each chart variant and tab shows, the
 * counts on the tabs, the writes to a visit, and the texts and colours of a row. insertDay stores
 * one fixed day, a WaitingQuery describes the list wanted, and WaitingList_Load fills a grid with
 * it and returns the counts. Reads and writes report failure differently: a failed read stays
 * pending in DbFailures and leaves the grid alone, while a failed write takes its error into the
 * Verdict it returns. The failure tests provoke both by making no tables.
 */
#include "support/cases.h"
#include "support/verdict.h"
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chartwin/visits/waitinglist.h"
#include "reception/receptionschema.h"

using namespace orv::app;
using orv::chart::ChartVariant;
namespace Waiting = orv::chartwin::Waiting;

using orvtest::u;

namespace {

constexpr ChartVariant kDoc = ChartVariant::Doctor;
constexpr ChartVariant kAdm = ChartVariant::Administration;

// The day's visits: chart, name, waiting, lab, x-ray, physiotherapy, etc1,
// department, room, time, new, in/out.
struct VisitFixture {
    const char *chartNo;
    const char *name;
    // degi is the visit's state: 1 shows as waiting, 2 as on hold, 9 as done, and 0 gives no text.
    // In lab, xray and physic the values 1, 2, 3 and 9 give the marks >, -, < and * after L, X or
    // P, as far as the cases here use them.
    int degi, lab, xray, physic, etc1, kwa, sil;
    const char *time;
    int isNew, ipWe;
};
// Three rows test the edges: 204 has department 0, 205 has in/out 3 and is in no expected list,
// and 206 has state 0 and is listed for administration only.
const VisitFixture kVisits[] = {
    {"201", "가", 1, 1, 0, 3, 0, 1, 1, "09:01", 0, 1}, {"202", "나", 2, 1, 0, 0, 0, 1, 2, "09:02", 1, 1},
    {"203", "다", 9, 0, 0, 0, 3, 2, 1, "09:03", 0, 1}, {"204", "라", 1, 0, 9, 0, 0, 0, 1, "08:59", 0, 2},
    {"205", "마", 1, 0, 0, 0, 0, 1, 1, "09:05", 0, 3}, {"206", "바", 0, 0, 0, 0, 1, 1, 1, "09:06", 0, 1},
};

struct WaitingCase {
    const char *name;
    ChartVariant v;
    int tab;
    // 0 means every department; any other value makes the test pass the text "01.내과" as well.
    int kwaPosition;
    bool reserveInList;
    QStringList rows;   // "name|state|sort class" in grid order
    QStringList counts; // tab captions 전 대 보 예 지 완
};

// Where 전 is 4 or 6, it counts the listed visits of the All tab plus the open reservation: 3 + 1
// for the doctor, 5 + 1 for administration. 대 rises from 2 to 3 once the reservation is listed, by
// its tab or by the switch. The doctor's 지2 matches the two rows of the Done case, 가 with physic 3
// and 다 with etc1 3. Department 1 leaves the doctor's counts as they were, but takes 라 and 다 out
// of administration's list and counts.
const WaitingCase kWaiting[] = {
    {"doctor_all", kDoc, Waiting::All, 0, false,
     {u("라|대기X*|1"), u("나(신|보류L>|3"), u("가|대기L>P<|4")},
     {u("전4"), u("대2"), u("보1"), u("예1"), u("지2"), u("완1")}},
    {"doctor_waiting_in_query_order", kDoc, Waiting::Waiting, 0, false,
     {u("라|대기X*|1"), u("가|대기L>P<|4")},
     {u("전4"), u("대2"), u("보1"), u("예1"), u("지2"), u("완1")}},
    {"doctor_done_counts_etc1", kDoc, Waiting::Done, 0, false,
     {u("가|대기L>P<|4"), u("다|완료|9")},
     {u("전4"), u("대2"), u("보1"), u("예1"), u("지2"), u("완1")}},
    {"doctor_reservations_tab", kDoc, Waiting::Reserved, 0, false,
     {u("사|예약|1")},
     {u("전4"), u("대3"), u("보1"), u("예1"), u("지2"), u("완1")}},
    {"doctor_reservations_in_all", kDoc, Waiting::All, 0, true,
     {u("라|대기X*|1"), u("사|예약|1"), u("나(신|보류L>|3"), u("가|대기L>P<|4")},
     {u("전4"), u("대3"), u("보1"), u("예1"), u("지2"), u("완1")}},
    {"doctor_department_filter_keeps_department_0", kDoc, Waiting::All, 1, false,
     {u("라|대기X*|1"), u("나(신|보류L>|3"), u("가|대기L>P<|4")},
     {u("전4"), u("대2"), u("보1"), u("예1"), u("지2"), u("완1")}},
    {"administration_all", kAdm, Waiting::All, 0, false,
     {u("바||0"), u("라|대기X*|1"), u("나(신|보류L>|3"), u("가|대기L>P<|4"), u("다|완료|9")},
     {u("전6"), u("대2"), u("보1"), u("예1"), u("지1"), u("완1")}},
    {"administration_department_filter", kAdm, Waiting::All, 1, false,
     {u("바||0"), u("나(신|보류L>|3"), u("가|대기L>P<|4")},
     {u("전4"), u("대1"), u("보1"), u("예1"), u("지1"), u("완0")}},
};

// The day of kVisits on 20050610, one visit of the next day, and two
// reservations of the day (one of them already taken).
template <typename Exec>
void insertDay(Exec exec)
{
    // The caller passes its own exec, since that is a member of the test fixture and this is a
    // free function used by several fixtures.
    for (const VisitFixture &f : kVisits)
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, sw_degi_i, sw_lab_i, sw_xray_i, "
                   "sw_physic_i, sw_etc1_i, sil_i, timejubsu_t, new_i, age_t) "
                   "VALUES (?, '20050610', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '30.01')",
                   {QString::fromLatin1(f.chartNo), f.kwa, f.ipWe, u(f.name), f.degi, f.lab, f.xray, f.physic,
                    f.etc1, f.sil, QString::fromLatin1(f.time), f.isNew}));
    // A waiting visit on the wrong day: it would raise the counts if the date were not part of the
    // query.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, sw_degi_i) VALUES ('209', '20050611', 1, 1, "
             "'other day', 1)"));
    // A reservation row stores no name, so 사 can reach the list only through this person row.
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('301', ?)", {u("사")}));
    exec(Sql("INSERT INTO reserve (chartno_t, ymd_t, time_t, kwa_i, sil_i, sw_i) "
             "VALUES ('301', '20050610', '10:00', 1, 1, 0)"));
    // sw_i 1 marks the reservation as already taken. It must appear neither in the rows nor in the
    // count 예1.
    exec(Sql("INSERT INTO reserve (chartno_t, ymd_t, time_t, kwa_i, sil_i, sw_i) "
             "VALUES ('302', '20050610', '11:00', 1, 1, 1)"));
    AdoEngine().Close_Db();
}

Waiting::WaitingQuery dayQuery(int tab, bool reserveInList)
{
    Waiting::WaitingQuery q;
    q.ymd = QStringLiteral("20050610");
    // kwaPosition is not set here, so these queries run with the default of WaitingQuery.
    q.tab = tab;
    q.kwaText = QStringLiteral("00.All");
    q.roomText = QStringLiteral("0.All");
    q.reserveInList = reserveInList;
    return q;
}

class WaitingLists : public DbCaseTest<WaitingCase>
{
protected:
    // The base class gets the tables from here, so they exist by the time SetUp inserts the day.
    QList<QList<Schema::Table>> initialTables() const override { return {orv::reception::tables()}; }
    void SetUp() override
    {
        DbCaseTest<WaitingCase>::SetUp();
        if (IsSkipped())
            return;
        insertDay([this](const Sql &q) { exec(q); });
    }
};

} // namespace

TEST_P(WaitingLists, RowsAndCounts)
{
    SpreadModel grid;
    Waiting::WaitingQuery q;
    q.ymd = QStringLiteral("20050610");
    q.tab = row().tab;
    q.kwaPosition = row().kwaPosition;
    // Position and text describe the same choice of department and have to agree.
    q.kwaText = row().kwaPosition ? u("01.내과") : QStringLiteral("00.All");
    q.roomText = QStringLiteral("0.All");
    q.reserveInList = row().reserveInList;

    const Waiting::Counts n = Waiting::WaitingList_Load(grid, row().v, q);

    QStringList rows, counts;
    // Columns 1, 2 and 10 are the name, the state and the sort class; the class is compared too,
    // because it explains the order of the rows.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        rows << grid.text(r, 1) + QLatin1Char('|') + grid.text(r, 2) + QLatin1Char('|') + grid.text(r, 10);
    for (int t = 0; t < Waiting::kTabs; ++t)
        counts << Waiting::tabCaption(t, n[std::size_t(t)]);
    EXPECT_EQ(rows, row().rows);
    EXPECT_EQ(counts, row().counts);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(WaitingLists, kWaiting);

using WaitingGrid = DbTest;

// Every column of a listed visit and reservation with the row's text
// colour; a reload into the same grid leaves nothing of the longer list
// before it (texts, colours, formats, rows).
TEST_P(WaitingGrid, EveryColumnAndColourAndNothingLeftByAReload)
{
    ASSERT_TRUE(createTables({orv::reception::tables()}));
    insertDay([this](const Sql &q) { exec(q); });
    SpreadModel grid;
    auto rowText = [&grid](int r) {
        QStringList cells;
        for (int c = 1; c <= grid.MaxCols(); ++c)
            cells << grid.text(r, c);
        return cells.join(QLatin1Char('|'));
    };
    // The text for value 0 is taken from the rules themselves, so the test does not repeat their
    // wording.
    const QString jubsu0 = Class_W_Const::Item_PersonJubSuBun_T(0);

    Waiting::WaitingList_Load(grid, kDoc, dayQuery(Waiting::All, true));
    // 라, 사, 나 and 가, in the order of their sort classes 1, 1, 3 and 4.
    ASSERT_EQ(grid.MaxRows(), 4);
    ASSERT_EQ(grid.MaxCols(), Waiting::kColumns);
    // The empty third column is the age, which a reservation does not have. After it come
    // department, room, time, chart number, in/out, date and sort class.
    EXPECT_EQ(rowText(2), u("사|예약||1|1|10:00|301|1|20050610|1|") + jubsu0);
    EXPECT_EQ(rowText(3), u("나(신|보류L>|30.01|1|2|09:02|202|1|20050610|3|") + jubsu0);
    // The last column is looked at here and the first one below: the colour belongs to the whole
    // row, not just to the name.
    EXPECT_EQ(grid.cell(2, 11).fore, WinColor_To_QColor(16711680)) << "a reservation in blue";
    EXPECT_EQ(grid.cell(3, 1).fore, WinColor_To_QColor(0)) << "a held visit with marks in black";

    // Background, bold type and a header text are planted in row 1, which the shorter list will
    // use again. A reload that only replaced texts would leave them standing.
    grid.setBackColor(1, 3, QColor(Qt::red));
    grid.setBold(1, 3, true);
    grid.setText(1, 0, QStringLiteral("header"));
    Waiting::WaitingList_Load(grid, kDoc, dayQuery(Waiting::OnHold, false));
    // Only 나 is on hold, so the grid shrinks from four rows to one.
    ASSERT_EQ(grid.MaxRows(), 1);
    EXPECT_EQ(rowText(1), u("나(신|보류L>|30.01|1|2|09:02|202|1|20050610|3|") + jubsu0);
    EXPECT_EQ(grid.cell(1, 1).fore, WinColor_To_QColor(0));
    EXPECT_FALSE(grid.cell(1, 3).back.isValid());
    EXPECT_FALSE(grid.cell(1, 3).bold);
    EXPECT_TRUE(grid.text(1, 0).isEmpty());
    EXPECT_TRUE(grid.text(2, 1).isEmpty()) << "past the last row";
}

// A failed read is left for the windows' reporter and keeps the rows the
// list showed.
TEST_P(WaitingGrid, AFailedReadKeepsTheRowsShown)
{
    // With no tables made, the query itself fails, which is not the same as a day without visits:
    // that would empty the grid.
    ASSERT_TRUE(createTables({}));
    SpreadModel grid(3, Waiting::kColumns);
    grid.setText(1, 1, QStringLiteral("shown"));
    // The reading function tells failure apart by returning nothing at all; the loading function
    // below returns zero counts instead.
    EXPECT_EQ(Waiting::readWaitingList(grid, kAdm, dayQuery(Waiting::All, true)), std::nullopt);
    const Waiting::Counts n = Waiting::WaitingList_Load(grid, kAdm, dayQuery(Waiting::All, true));
    EXPECT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("shown"));
    EXPECT_EQ(n, Waiting::Counts{});
    EXPECT_TRUE(DbFailures::pending());
    // Takes the pending failure away, so that it does not reach a later test.
    DbFailures::take();
}

ORV_DB_TEST_SUITE(WaitingGrid);

using WaitingWrites = DbTest;

TEST_P(WaitingWrites, TakeOffListAndRoomTransferChangeOneRow)
{
    ASSERT_TRUE(createTables({orv::reception::tables()}));
    // The two visits differ in department only, so a write that ignored it would change both rows.
    for (const char *kwa : {"1", "2"})
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sw_degi_i, sil_i) VALUES ('201', '20050610', ?, "
                 "1, 1, 1)",
                 {QString::fromLatin1(kwa).toInt()}));
    AdoEngine().Close_Db();

    // The chart number is given with blanks around it and still has to match "201".
    EXPECT_EQ(Waiting::takeOffList(QStringLiteral(" 201 "), QStringLiteral("20050610"), 1, 1), Verdict::done());
    EXPECT_EQ(Waiting::moveToRoom(QStringLiteral("201"), QStringLiteral("20050610"), 2, 1, 7), Verdict::done());

    Class_AdoEngine &e = AdoEngine();
    QStringList stored;
    ASSERT_EQ(e.Open_Rs_I(Sql("SELECT kwa_i, sw_degi_i, sil_i FROM list ORDER BY kwa_i")), orv::app::QueryResult::Rows);
    for (; !e.Rs.Eof(); e.Rs.MoveNext())
        stored << QStringLiteral("%1:%2:%3")
                      .arg(e.Rs.Int(QStringLiteral("kwa_i")))
                      .arg(e.Rs.Int(QStringLiteral("sw_degi_i")))
                      .arg(e.Rs.Int(QStringLiteral("sil_i")));
    e.Close_Rs();
    // Department 1 has gone to state 3 and kept room 1; department 2 has kept state 1 and moved to
    // room 7.
    EXPECT_EQ(stored, (QStringList{QStringLiteral("1:3:1"), QStringLiteral("2:1:7")}));
}

TEST_P(WaitingWrites, AFailedWriteIsTheDatabasesErrorForTheWindow)
{
    // Both writes meet a database without the list table.
    ASSERT_TRUE(createTables({}));
    for (const Verdict &v : {Waiting::takeOffList(QStringLiteral("201"), QStringLiteral("20050610"), 1, 1),
                             Waiting::moveToRoom(QStringLiteral("201"), QStringLiteral("20050610"), 1, 1, 7)}) {
        EXPECT_FALSE(v.ok);
        EXPECT_FALSE(v.text.isEmpty()) << "the database's text";
    }
    EXPECT_FALSE(DbFailures::pending()) << "taken by the verdict, nothing left for the reporter";
}

TEST_P(WaitingWrites, MemoTip)
{
    ASSERT_TRUE(createTables({orv::reception::tables()}));
    exec(Sql("INSERT INTO person (chartno_t, memosend_t, memo_t) VALUES ('1', ' a ', ' ')"));
    exec(Sql("INSERT INTO person (chartno_t, memosend_t, memo_t) VALUES ('2', ' ', ' ')"));
    AdoEngine().Close_Db();
    // Each memo is trimmed, and the separator stays even when the second one is blank, hence "a /
    // ". Two blank memos give no tip, and neither does a blank chart number.
    EXPECT_EQ(Waiting::memoTip(QStringLiteral(" 1 ")), QStringLiteral("a / "));
    EXPECT_EQ(Waiting::memoTip(QStringLiteral("2")), QString());
    EXPECT_EQ(Waiting::memoTip(QStringLiteral(" ")), QString());
}

ORV_DB_TEST_SUITE(WaitingWrites);

TEST(WaitingTexts, StatesCaptionsAndColours)
{
    struct StateRow {
        short degi, lab, xray, physic;
        const char *text;
        int sortClass;
    };
    // In these rows the last > or < sets the sort class, > giving 3 and < giving 4: "L>P<" ends in
    // 4 and "L<X>" in 3. The marks - and * leave the class at the state's number, so "보류L-" is 2.
    // State 5 has no text but still sorts as 5.
    const StateRow states[] = {{1, 1, 0, 3, "대기L>P<", 4}, {1, 1, 9, 0, "대기L>X*", 3}, {2, 2, 0, 0, "보류L-", 2},
                               {5, 0, 0, 0, "", 5},         {9, 3, 1, 0, "완료L<X>", 3}};
    for (const StateRow &s : states) {
        const Waiting::VisitState st = Waiting::visitState(s.degi, s.lab, s.xray, s.physic);
        EXPECT_EQ(st.text, u(s.text));
        EXPECT_EQ(st.sortClass, s.sortClass) << s.text;
    }
    EXPECT_EQ(Waiting::tabCaption(1, 12), u("대12"));
    EXPECT_EQ(Waiting::tabCaption(1, 99), u("대99"));
    // Above 99 the caption drops its letter and shows the number alone.
    EXPECT_EQ(Waiting::tabCaption(1, 150), QStringLiteral("150"));
    // The colour depends on how the trimmed text ends: " 보류 " and "L>보류" give 32768, while "보류L>",
    // with its mark at the end, gives 0. The numbers are Windows colours, with blue in the high
    // byte.
    EXPECT_EQ(Waiting::rowColor(u(" 보류 ")), 32768);
    EXPECT_EQ(Waiting::rowColor(u("예약")), 16711680);
    EXPECT_EQ(Waiting::rowColor(u("보류L>")), 0);
    EXPECT_EQ(Waiting::rowColor(u("L>보류")), 32768);
    // The name goes into the question as the list shows it, including the "(신" of a new patient.
    EXPECT_EQ(Waiting::deleteQuestion(u("나(신")), u("환자 나(신을(를) 대기자에서 삭제합니다."));
}
