/*
 * Checks that a drug's current stock equals its initial stock plus receipts minus issues over its
 * ledger entries. Writing goes through a scope object: entries are inserted while it is open, the
 * drugs concerned are touched, and the commit recomputes them. The recomputation is also called
 * directly for a batch of drugs. The last tests cover a scope left without commit, a change of the
 * initial stock alone, and two connections writing at once.
 */
#include "stockdb.h"

#include "treatment/stock/ledgerwrite.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>

using namespace orv::app;
using namespace orv::treatment;
using namespace stocktest;
using orvtest::u;

namespace {

// The current stock of one drug after RecomputeCurrentStock(code).
struct RecomputeCase {
    const char *name;
    bool hasLevel;        // a stock_jego row of "A100" exists
    double initial;       // its initial stock
    QList<Entry> entries; // the ledger
    const char *code;     // the code recomputed
    double expected;      // the current stock of "A100" afterwards
};

// Worked out: 0 + 10 - 4 = 6; 7 without entries; 2 + 3 - 9 = -4, not held at zero; 1 + 5 + 6 - 2 =
// 10, with the 50 of B200 left out; 1 + 5 + 2 - 1 = 7, where "a100" and "A100" are one drug.
const RecomputeCase kRecomputes[] = {
    {"no_stock_row_gets_one", false, 0,
     {{"20240101", 1, "S1", "A100", 10, 0, 0, 0}, {"20240102", 1, "S1", "A100", 0, 0, 4, 0}}, "A100", 6},
    {"no_ledger_rows_is_the_initial", true, 7, {}, "A100", 7},
    {"issues_beyond_the_stock_go_negative", true, 2,
     {{"20240101", 1, "S1", "A100", 3, 0, 0, 0}, {"20240103", 2, " ", "A100", 0, 0, 9, 0}}, "A100", -4},
    {"two_suppliers_share_one_stock", true, 1,
     {{"20240101", 1, "S1", "A100", 5, 0, 0, 0}, {"20240101", 2, "S2", "A100", 6, 0, 2, 0},
      {"20240101", 3, "S2", "B200", 50, 0, 0, 0}},
     "A100", 10},
    {"a_code_typed_in_another_case", true, 1,
     {{"20240101", 1, "S1", "a100", 5, 0, 0, 0}, {"20240102", 1, "S1", "A100", 2, 0, 1, 0}}, "a100", 7},
};

class RecomputeCurrentStocks : public DbCaseTest<RecomputeCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return stockTables(); }
};

// "A100"'s stock rows: "code|current|initial" each.
QStringList levels(AdoConnection &db)
{
    QStringList out;
    DirectQuery q(db);
    // The query has no condition on the drug, so comparing the whole list also reveals a stock row
    // that should not have been made. An empty table is accepted; only a failed query is not.
    EXPECT_NE(q.Open(Sql("SELECT Medi_Code_T, Hun_JeGo_S, Def_JeGo_S FROM stock_jego ORDER BY Medi_Code_T")),
              QueryResult::Error);
    for (; !q.Eof(); q.MoveNext())
        out << QStringLiteral("%1|%2|%3").arg(q.Text(0).trimmed()).arg(q.Num(1)).arg(q.Num(2));
    return out;
}

TEST_P(RecomputeCurrentStocks, InitialPlusReceiptsMinusIssuesOfEveryEntry)
{
    const RecomputeCase &c = row();
    // The stored 999 fits none of the expected results, so a recomputation that did not happen is
    // noticed.
    if (c.hasLevel)
        exec(levelSql("A100", 999, c.initial));
    for (const Entry &e : c.entries)
        exec(entrySql(e));
    {
        LedgerWriteScope scope(programDb());
        ASSERT_TRUE(scope.ok()) << programDb().Errors.join(u'\n').toStdString();
        scope.touch(u(c.code));
        ASSERT_TRUE(scope.commit()) << programDb().Errors.join(u'\n').toStdString();
    }
    // An existing stock row keeps its own spelling even when "a100" was touched; a new row takes
    // the code as passed.
    const QString stored = c.hasLevel ? u("A100") : u(c.code);
    EXPECT_EQ(levels(programDb()), QStringList{QStringLiteral("%1|%2|%3").arg(stored).arg(c.expected).arg(c.initial)});
}

// The batch that recomputes many drugs at once follows the same rule.
TEST_P(RecomputeCurrentStocks, InOneBatchWithOtherDrugs)
{
    const RecomputeCase &c = row();
    if (c.hasLevel)
        exec(levelSql("A100", 999, c.initial));
    for (const Entry &e : c.entries)
        exec(entrySql(e));
    // Z900 has no stock row, so it gets one with initial 0 and current 3 - 1 = 2.
    exec(entrySql({"20231231", 1, "S9", "Z900", 3, 0, 1, 0}));
    {
        LedgerWriteScope scope(programDb());
        ASSERT_TRUE(scope.ok());
        // The full name is needed, since inside this test the short one means the fixture class.
        // The list holds a blank code and the same code twice; the result must still be one row
        // for each of the two drugs.
        ASSERT_TRUE(orv::treatment::RecomputeCurrentStocks({u(c.code), u("Z900"), u(" "), u(c.code)}, programDb()))
            << programDb().Errors.join(u'\n').toStdString();
        ASSERT_TRUE(scope.commit());
    }
    const QString stored = c.hasLevel ? u("A100") : u(c.code);
    EXPECT_EQ(levels(programDb()), (QStringList{QStringLiteral("%1|%2|%3").arg(stored).arg(c.expected).arg(c.initial),
                                                u("Z900|2|0")}));
}

ORV_DB_CASE_TEST_SUITE(RecomputeCurrentStocks, kRecomputes);

class LedgerScopes : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return stockTables(); }
};

TEST_P(LedgerScopes, AScopeLeftWithoutCommitWritesNothing)
{
    exec(levelSql("A100", 5, 5));
    {
        LedgerWriteScope scope(programDb());
        ASSERT_TRUE(scope.ok());
        ASSERT_TRUE(programDb().Exec(entrySql({"20240101", 1, "S1", "A100", 3, 0, 0, 0})));
        scope.touch(u("A100"));
    }
    // Leaving the scope undoes the entry as well, so the ledger and the stock agree again: no
    // entry, and still 5.
    EXPECT_EQ(levels(programDb()), QStringList{u("A100|5|5")});
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT COUNT(*) FROM stock_list")), QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 0);
}

TEST_P(LedgerScopes, TheInitialStockIsSetWithoutRecomputing)
{
    exec(levelSql("A100", 5, 2));
    exec(entrySql({"20240101", 1, "S1", "A100", 3, 0, 0, 0}));
    // Only the initial stock changes, from 2 to 10. A recomputation would have made the current
    // stock 10 + 3 = 13 instead of leaving 5. B200 has no row yet and gets one with current stock
    // 0.
    EXPECT_TRUE(saveInitialStock(u("a100"), 10).ok);
    EXPECT_TRUE(saveInitialStock(u("B200"), 4.5).ok);
    EXPECT_EQ(levels(programDb()), (QStringList{u("A100|5|10"), u("B200|0|4.5")}));
}

// Two workstations write entries of one drug at once: the second scope
// waits for the first to commit, so its recomputation sees both entries.
TEST_P(LedgerScopes, TwoWorkstationsWritingAtOnceLeaveTheStockOfBothEntries)
{
    exec(levelSql("A100", 1, 1));
    LedgerWriteScope first(programDb());
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(programDb().Exec(entrySql({"20240101", 1, "S1", "A100", 5, 0, 0, 0})));
    first.touch(u("A100"));

    std::atomic<bool> secondDone{false};
    std::atomic<bool> secondOk{false};
    const ConnectionSettings settings = db;
    std::thread second([&] {
        AdoConnection other;
        if (other.Open(settings, 15)) {
            LedgerWriteScope scope(other);
            // The steps stop at the first failure, and the comma expression touches the drug
            // before the commit whose result counts.
            secondOk = scope.ok() && other.Exec(entrySql({"20240101", 2, "S2", "A100", 3, 0, 0, 0})) &&
                       (scope.touch(u("A100")), scope.commit());
        }
        other.Disconnect();
        secondDone = true;
    });
    QElapsedTimer waited;
    waited.start();
    // Gives the second writer up to 700 ms to finish too early, and stops sooner if it does. The
    // first scope is still open during this time.
    while (!secondDone && waited.elapsed() < 700)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(secondDone) << "the second writer did not wait for the ledger's lock";
    ASSERT_TRUE(first.commit());
    second.join();
    EXPECT_TRUE(secondOk);
    // 1 + 5 + 3 = 9. Had the second writer recomputed before the first commit, it would have
    // missed the 5 and arrived at 4.
    EXPECT_EQ(levels(programDb()), QStringList{u("A100|9|1")});
}

} // namespace

ORV_DB_TEST_SUITE(LedgerScopes);
