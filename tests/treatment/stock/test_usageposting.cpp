/*
 * Tests the posting of drug usage from order lines into the stock ledger. A test registers drugs,
 * writes order lines, posts a date range with postUsage, mostly through run(), and reads back the
 * ledger entries, stock levels and run records. Posting sums dose times days per drug, writes the
 * sums as automatic entries on the last day of the range and recomputes the stocks. The clock is
 * fixed because run records carry the time of the run, and a repeat within the same second adds
 * none. The last tests kill a run partway and let several connections post and save at once, to
 * show that a run is stored as one unit.
 */
#include "stockdb.h"
#include "support/killpoints.h"

#include "app/base/clockservice.h"
#include "app/session/class_w_rec_user.h"
#include "treatment/stock/ledgerentries.h"
#include "treatment/stock/supplierdrugs.h"
#include "treatment/stock/usageposting.h"

#include <gtest/gtest.h>

#include <thread>

using namespace orv::app;
using namespace orv::treatment;
using namespace stocktest;
using orvtest::u;

namespace {

class PostingDb : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return ledgerTables(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // The base set-up can skip the test, and then the clock and the user are left alone.
        if (IsSkipped())
            return;
        // This moment comes back in the run records as 20240402 and 09:30:00.
        Clock::setFixed(QDateTime(QDate(2024, 4, 2), QTime(9, 30, 0)));
        user.UserId_T = u("nurse1");
        user.UserName_T = u("간호사");
    }
    // An order line of chart `chart`: its code, dose per day, days, outside prescription flag.
    void slip(const char *ymd, const char *code, double dos, double days, int ps = 0, const char *chart = "C1")
    {
        // The running row number keeps several lines of one chart and day apart, so a test can
        // order the same drug twice on a day.
        exec(Sql("INSERT INTO chart_slip (ChartNo_T, Ymd_t, Kwa_I, IpWe_I, Row_I, Code_T, Dos_S, Day_S, Ps_I) "
                 "VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?)",
                 {u(chart), u(ymd), ++m_row, u(code), dos, days, ps}));
    }
    void registered(const char *office, const char *medi)
    {
        exec(Sql("INSERT INTO stock_medi (Office_Code_T, Medi_Code_T, Medi_Ymd_T) VALUES (?, ?, '20240101')",
                 {u(office), u(medi)}));
    }
    // The stock status list as the window reads it.
    QList<PostingDrug> listed()
    {
        QList<PostingDrug> out;
        for (const QStringList &r : readStockStatus().value_or(QList<QStringList>()))
            out << PostingDrug{r.at(1), r.at(3)};
        return out;
    }
    PostingOutcome run(const char *from, const char *to, const PostingProgress &progress = {})
    {
        return postUsage(listed(), u(from), u(to), user, progress);
    }
    // "date#num sw code out" of every entry, in key order.
    QStringList entries()
    {
        QStringList out;
        for (const LedgerEntry &e : readLedger(u("00000000"), u("99999999"), {}, {}).value_or(QList<LedgerEntry>()))
            out << QStringLiteral("%1#%2 %3 %4 %5").arg(e.ymd).arg(e.num).arg(e.sw).arg(e.mediCode).arg(e.outTotDos);
        return out;
    }
    QStringList levels()
    {
        QStringList out;
        DirectQuery q(programDb());
        // An empty table is a valid answer here, so only an error fails the test; the count below
        // always has a row to read.
        EXPECT_NE(q.Open(Sql("SELECT Medi_Code_T, Hun_JeGo_S FROM stock_jego ORDER BY Medi_Code_T")),
                  QueryResult::Error);
        for (; !q.Eof(); q.MoveNext())
            out << QStringLiteral("%1=%2").arg(q.Text(0).trimmed()).arg(q.Num(1));
        return out;
    }
    int count(const char *table)
    {
        DirectQuery q(programDb());
        EXPECT_EQ(q.Open(Sql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))), QueryResult::Rows);
        return q.Int(0);
    }

    Class_W_Rec_User user;
    int m_row = 0;
};

TEST_P(PostingDb, UsageCountsTheCodeAndOneOperatorSuffixOfTheRangesOwnLines)
{
    slip("20240310", "A100", 3, 2);    // 6
    slip("20240310", "A100+", 1, 1);   // each operator: 1
    slip("20240311", "A100-", 1, 1);
    slip("20240312", "A100/", 1, 1);
    slip("20240313", "A100*", 1, 1);
    slip("20240314", "A100~", 1, 1);
    slip("20240301", "a100", 0.5, 4);  // 2, the first day, another letter case
    slip("20240331", "A100", 1, 3, 0, "C2"); // 3, the last day
    slip("20240229", "A100", 100, 1);  // before the range
    slip("20240401", "A100", 100, 1);  // after it
    slip("20240315", "A100", 100, 1, 1); // written on the outside prescription
    slip("20240315", "A100++", 10, 1); // a two-character suffix counts for "A100+" only
    slip("20240315", "A100X", 100, 1);
    slip("20240315", "A1000", 7, 1);   // another code
    const std::optional<QHash<QString, double>> usage = readUsage(u("20240301"), u("20240331"));
    ASSERT_TRUE(usage);
    // A100 itself gives 6 + 2 + 3 = 11 and the five one-operator codes add 1 each, which makes 16.
    // The lines that must not count are mostly 100, so a single one let in would show at once.
    EXPECT_EQ(usage->value(u("A100")), 16);
    // Its own line gives 1 and "A100++" gives 10, because seen from "A100+" that code has just one
    // operator more.
    EXPECT_EQ(usage->value(u("A100+")), 11);
    EXPECT_EQ(usage->value(u("A1000")), 7);
    // A drug without order lines has no usage, and value() then answers 0.
    EXPECT_EQ(usage->value(u("B200")), 0);
}

TEST_P(PostingDb, ARunPostsOneEntryPerDrugAfterTheLastDaysEntriesAndRecomputesEveryDrug)
{
    // A100 is registered with two suppliers but must get a single entry, otherwise its usage would
    // be taken off twice.
    registered("S1", "A100");
    registered("S2", "A100");
    registered("S1", "B200");
    registered("S2", "C300");
    registered("S2", "D400");
    // The second figure is the stored stock and the third the initial stock it is recomputed from.
    exec(levelSql("A100", 0, 100));
    exec(levelSql("C300", 0, 5)); // without usage: its changed initial stock takes effect
    exec(entrySql({"20240331", 1, "S1", "B200", 50, 0, 0, 0}));
    exec(entrySql({"20240331", 2, "S1", "A100", 20, 0, 0, 0}));
    slip("20240305", "A100", 2, 3);
    slip("20240331", "B200+", 1, 4);
    slip("20240320", "D400", -3, 1); // a negative usage posts nothing

    const PostingOutcome o = run("20240301", "20240331");
    ASSERT_TRUE(o.verdict.ok) << o.verdict.text.toStdString();
    EXPECT_TRUE(o.verdict.text.isEmpty());
    EXPECT_EQ(o.usage.value(u("A100")), 6);
    // The typed entries hold numbers 1 and 2 of the last day, so the run goes on with 3 and 4. The
    // digit after the number is 0 for typed and 1 for automatic entries.
    EXPECT_EQ(entries(), (QStringList{u("20240331#1 0 B200 0"), u("20240331#2 0 A100 0"), u("20240331#3 1 A100 6"),
                                      u("20240331#4 1 B200 4")}));
    // A100 is 100 + 20 - 6 = 114 and B200 is 0 + 50 - 4 = 46. C300 and D400 get no entry but are
    // recomputed all the same.
    EXPECT_EQ(levels(), (QStringList{u("A100=114"), u("B200=46"), u("C300=5"), u("D400=0")}));
    // The range has 31 days and each gets a run record, with or without usage.
    EXPECT_EQ(count("stock_jobday"), 31);

    // A second run of the range replaces the first one's entries.
    slip("20240306", "A100", 1, 1);
    // Without moving the clock the second run would fall into the same second and add no run
    // records.
    Clock::advance(60000);
    ASSERT_TRUE(run("20240301", "20240331").verdict.ok);
    // The first run's entries are removed before numbers are given out, so 3 and 4 are used again.
    // A100 is now 6 + 1 = 7, and its stock 100 + 20 - 7 = 113.
    EXPECT_EQ(entries(), (QStringList{u("20240331#1 0 B200 0"), u("20240331#2 0 A100 0"), u("20240331#3 1 A100 7"),
                                      u("20240331#4 1 B200 4")}));
    EXPECT_EQ(levels(), (QStringList{u("A100=113"), u("B200=46"), u("C300=5"), u("D400=0")}));
    EXPECT_EQ(count("stock_jobday"), 62) << "a further record for each day posted again";
}

TEST_P(PostingDb, ARunLeavesTypedEntriesAndAutomaticEntriesOutsideItsRange)
{
    registered("S1", "A100");
    // These are an automatic entry the day before the range, an automatic and a typed one of A100
    // on the day, and an automatic one of a drug that is not in the list.
    exec(Sql("INSERT INTO stock_list (Stock_Ymd_T, Stock_Ymd_Num_I, Stock_Sw_I, Medi_Code_T, Out_TotDos_S) VALUES "
             "('20240309', 1, 1, 'A100', 4), ('20240310', 1, 1, 'A100', 9), ('20240310', 2, 0, 'A100', 1), "
             "('20240310', 3, 1, 'Z900', 5)"));
    exec(levelSql("Z900", -4, 1)); // no longer registered: its deleted entry leaves its stock too
    slip("20240310", "A100", 2, 1);
    ASSERT_TRUE(run("20240310", "20240310").verdict.ok);
    // The automatic 9 of A100 and the 5 of Z900 are gone. The typed entry keeps number 2, so the
    // new one follows as 3.
    EXPECT_EQ(entries(), (QStringList{u("20240309#1 1 A100 4"), u("20240310#2 0 A100 1"), u("20240310#3 1 A100 2")}));
    // A100 has no initial stock: 0 - 4 - 1 - 2 = -7, so a stock may go below zero. Z900 returns
    // from 1 - 5 = -4 to its initial 1.
    EXPECT_EQ(levels(), (QStringList{u("A100=-7"), u("Z900=1")}));
}

TEST_P(PostingDb, NothingHappensWithoutDrugsOrWithFromAfterTo)
{
    slip("20240310", "A100", 2, 1);
    EXPECT_FALSE(run("20240310", "20240310").verdict.ok) << "an empty list";
    registered("S1", "A100");
    const PostingOutcome o = run("20240311", "20240310");
    EXPECT_FALSE(o.verdict.ok);
    // A reversed range is refused without a message, so a caller has to look at ok and not at the
    // text.
    EXPECT_TRUE(o.verdict.text.isEmpty());
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(count("stock_list") + count("stock_jobday") + count("stock_jego"), 0);
}

TEST_P(PostingDb, ARefusedInsertKeepsTheEarlierEntriesAndStocks)
{
    registered("S1", "A100");
    registered("S1", "B200");
    slip("20240310", "A100", 2, 1);
    slip("20240310", "B200", 3, 1);
    ASSERT_TRUE(run("20240310", "20240310").verdict.ok);
    const QStringList before = entries();
    const QStringList stocks = levels();
    // A typed issue of B200 on the day, and a rule that lets one entry per
    // drug, day and issued quantity in: the run's B200 entry is refused.
    exec(entrySql({"20240310", 9, "S1", "B200", 0, 0, 8, 0}));
    exec(Sql("CREATE UNIQUE INDEX one_issue ON stock_list (Stock_Ymd_T, Medi_Code_T, Out_TotDos_S)"));
    slip("20240310", "A100", 5, 1);
    // B200 now comes to 3 + 5 = 8, the quantity of the typed issue, so the index refuses its
    // entry. A100 comes to 2 + 5 = 7, which the index would accept, so the refusal has to undo the
    // whole run and not just one drug.
    slip("20240310", "B200", 5, 1);
    Clock::advance(60000);
    const PostingOutcome o = run("20240310", "20240310");
    EXPECT_FALSE(o.verdict.ok);
    EXPECT_FALSE(o.verdict.text.isEmpty()) << "the database's error";
    // The first run's entries were deleted by the refused run and must be back, with their old
    // numbers and quantities.
    EXPECT_EQ(entries(), before + QStringList{u("20240310#9 0 B200 8")});
    // The typed issue was inserted by plain SQL, which recomputes nothing, so the stocks still
    // show the state after the first run.
    EXPECT_EQ(levels(), stocks);
    EXPECT_EQ(count("stock_jobday"), 1) << "no run record for a refused run";
}

TEST_P(PostingDb, ProgressGoesOverDaysAndThreeStepsPerRow)
{
    registered("S1", "A100");
    registered("S2", "A100");
    QList<int> seen;
    ASSERT_TRUE(run("20240301", "20240302", [&seen](int p) { seen << p; }).verdict.ok);
    // Two days plus three steps for each of the two rows make 8 steps of 12.5 percent, cut to
    // whole numbers: 12, 25, 37 and so on. The 0 comes before the first step, and 100 is reached
    // exactly at the last.
    EXPECT_EQ(seen, (QList<int>{0, 12, 25, 37, 50, 62, 75, 87, 100}));
}

TEST_P(PostingDb, RunRecordsMarkDaysOnceAndListByDayAndRun)
{
    registered("S1", "A100");
    ASSERT_TRUE(run("20240330", "20240401").verdict.ok);
    // The repeat counts as a success although its records for the three days already exist, so the
    // count stays at 3.
    ASSERT_TRUE(run("20240330", "20240401").verdict.ok) << "the same second: passed over";
    EXPECT_EQ(count("stock_jobday"), 3);
    // This run is made after the first but carries an earlier time, so the list below can only be
    // in order if it is sorted by run time.
    Clock::setFixed(QDateTime(QDate(2024, 4, 1), QTime(8, 0, 0)));
    ASSERT_TRUE(run("20240331", "20240331").verdict.ok);
    Clock::setFixed(QDateTime(QDate(2024, 4, 2), QTime(8, 0, 0)));
    ASSERT_TRUE(run("20240331", "20240331").verdict.ok);

    // The argument is a month. Days come latest first, and 31 March appears once although three
    // runs covered it.
    EXPECT_EQ(readPostedDays(u("202403")).value_or(QStringList()), (QStringList{u("20240331"), u("20240330")}));
    EXPECT_EQ(readPostedDays(u("202404")).value_or(QStringList()), QStringList{u("20240401")});
    const std::optional<QList<QStringList>> runs = readPostingRuns(u("20240331"), u("20240401"));
    ASSERT_TRUE(runs);
    QStringList got;
    for (const QStringList &r : *runs)
        got << r.join(u'|');
    // The later day comes first, but within a day the runs go from the earliest to the latest. The
    // run that was passed over leaves no second line for 09:30:00.
    EXPECT_EQ(got, (QStringList{u("20240401|nurse1|간호사|20240402|09:30:00"),
                                u("20240331|nurse1|간호사|20240401|08:00:00"),
                                u("20240331|nurse1|간호사|20240402|08:00:00"),
                                u("20240331|nurse1|간호사|20240402|09:30:00")}));
}

// A workstation killed at any statement of a posting run leaves the run
// whole or absent: its entries, its run records and the stocks it
// recomputed all as posted, or none of them.
TEST_P(PostingDb, AKilledRunLeavesTheRunWholeOrAbsent)
{
    registered("S1", "A100");
    registered("S1", "B200");
    slip("20240303", "A100", 2, 3);
    slip("20240307", "B200+", 1, 4);
    // Read once beforehand, so the interrupted work consists of the posting alone.
    const QList<PostingDrug> drugs = listed();
    const auto save = [&](AdoConnection &db) { postUsage(drugs, u("20240301"), u("20240307"), user, {}, db); };
    // Takes the three tables a run writes as one list, so that a run stored only in part matches
    // neither of the two accepted states.
    const auto stored = [&] {
        return entries() + levels() + QStringList{QStringLiteral("run records %1").arg(count("stock_jobday"))};
    };
    // Order lines and registrations stay in place, so each repeat starts from the same input and
    // posts the same result.
    const auto clear = [&] {
        for (const char *table : {"stock_list", "stock_jego", "stock_jobday"})
            exec(Sql(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
    };
    const QStringList absent = stored();
    // An uninterrupted run supplies the state to compare with. It is itself checked below: 2 x 3 =
    // 6 and 1 x 4 = 4, stocks of minus that without an initial stock, and 7 days of records.
    ASSERT_TRUE(postUsage(drugs, u("20240301"), u("20240307"), user).verdict.ok);
    const QStringList whole = stored();
    ASSERT_EQ(whole, (QStringList{u("20240307#1 1 A100 6"), u("20240307#2 1 B200 4"), u("A100=-6"), u("B200=-4"),
                                  u("run records 7")}));
    clear();

    const int killed = orvtest::expectWholeOrAbsent(save, stored, absent, whole, clear);
    // The lower bound makes sure that the run was really interrupted at many points; with few or
    // none, the comparison would prove little.
    EXPECT_GE(killed, 10) << "the run's statements";
}

// ---- Two workstations ------------------------------------------------------

// Runs `work` on its own connection in a thread of its own.
std::thread workstation(const ConnectionSettings &settings, std::function<void(AdoConnection &)> work)
{
    return std::thread([settings, work = std::move(work)] {
        AdoConnection db;
        if (db.Open(settings, 15))
            work(db);
        db.Disconnect();
    });
}

TEST_P(PostingDb, TwoWorkstationsAtOnceLoseAndDoubleNothing)
{
    registered("S1", "A100");
    registered("S1", "B200");
    exec(levelSql("A100", 0, 10));
    slip("20240310", "A100", 2, 1);
    slip("20240310", "B200", 3, 2);
    const QList<PostingDrug> drugs = listed();

    // Two runs of one range.
    std::atomic<int> posted{0};
    {
        std::vector<std::thread> ts;
        // The loop index is captured by value because it changes while the threads are already
        // running.
        for (int i = 0; i < 2; ++i)
            ts.push_back(workstation(db, [&, i](AdoConnection &c) {
                Class_W_Rec_User someone;
                someone.UserId_T = QStringLiteral("ws%1").arg(i);
                posted += postUsage(drugs, u("20240310"), u("20240310"), someone, {}, c).verdict.ok ? 1 : 0;
            }));
        for (std::thread &t : ts)
            t.join();
    }
    // Both runs must succeed, the later one replacing the entries of the earlier: two entries and
    // not four, with 2 x 1 = 2 and 3 x 2 = 6.
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(entries(), (QStringList{u("20240310#1 1 A100 2"), u("20240310#2 1 B200 6")}));

    // A run and typed saves of the run's day at once, and two typed saves of one date.
    std::atomic<int> saved{0};
    {
        std::vector<std::thread> ts;
        ts.push_back(workstation(db, [&](AdoConnection &c) {
            posted += postUsage(drugs, u("20240310"), u("20240310"), Class_W_Rec_User(), {}, c).verdict.ok ? 1 : 0;
        }));
        // Three typed receipts of 5 compete with the run for the next free number of the same day.
        for (int i = 0; i < 3; ++i)
            ts.push_back(workstation(db, [&](AdoConnection &c) {
                LedgerEntry e;
                e.ymd = u("20240310");
                e.mediCode = u("A100");
                e.inTotDos = 5;
                saved += saveLedgerEntry(e, {}, Class_W_Rec_User(), c).verdict.ok ? 1 : 0;
            }));
        for (std::thread &t : ts)
            t.join();
    }
    EXPECT_EQ(posted, 3);
    EXPECT_EQ(saved, 3);
    QStringList typed, automatic;
    QList<int> numbers;
    // readLedger returns the day in number order, which the comparison of neighbours below relies
    // on.
    for (const LedgerEntry &e : readLedger(u("20240310"), u("20240310"), {}, {}).value_or(QList<LedgerEntry>())) {
        (e.sw ? automatic : typed) << e.mediCode;
        numbers << e.num;
    }
    EXPECT_EQ(typed.size(), 3);
    EXPECT_EQ(automatic, (QStringList{u("A100"), u("B200")}));
    EXPECT_EQ(numbers.size(), 5);
    // Strictly rising numbers mean that no two writers were given the same one; gaps are allowed.
    for (qsizetype i = 1; i < numbers.size(); ++i)
        EXPECT_LT(numbers.at(i - 1), numbers.at(i));
    // Every stored stock is its initial stock plus receipts minus issues.
    EXPECT_EQ(levels(), (QStringList{u("A100=23"), u("B200=-6")}));
}

} // namespace

ORV_DB_TEST_SUITE(PostingDb);
