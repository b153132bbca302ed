#include "payments/support/paymentsdb.h"

#include "app/db/adorecordset.h"
#include "chart/payments/class_w_bank.h"
#include "payments/rows/bankstore.h"

#include <QSet>

#include <atomic>
#include <thread>
#include <vector>

using namespace orv::app;
using orv::chart::Bank_New;
using orv::chart::Bank_Paid;
using orvtest::u;

namespace {

const QString kBankChartNo = QStringLiteral("100");
const QString kBankYmd = QStringLiteral("20050810");

struct StoredRow {
    short no;
    bool deleted;
    double tot;     // Price_S_Tot_S
    double paid;    // Price_S_SuNapHan_S
    double bi;      // Price_S_Bi_S
};

struct FindCase {
    const char *name;
    std::vector<StoredRow> rows;
    short vNo;
    bool found;
    short maxNo, no;
    double apPaid, apTot, tot;
};

const FindCase kBankFinds[] = {
    {"no_rows", {}, 0, false, 0, 0, 0, 0, 0},
    {"every_row_deleted_keeps_the_highest_number", {{1, true, 10, 1, 0}, {2, true, 20, 2, 0}}, 0, false, 2, 0, 0, 0,
     0},
    {"last_row_not_deleted_and_sums_without_deleted",
     {{1, false, 10000, 100, 1}, {2, true, 11000, 200, 2}, {3, false, 12000, 400, 3}}, 0, true, 3, 3, 500, 12000,
     12000},
    {"totals_are_the_last_rows_not_sums", {{1, false, 10000, 0, 5}, {2, false, 12000, 0, 7}}, 0, true, 2, 2, 0,
     12000, 12000},
    {"last_row_deleted_falls_back_to_the_one_before",
     {{1, false, 10000, 100, 0}, {2, false, 11000, 200, 0}, {3, true, 12000, 400, 0}}, 0, true, 3, 2, 300, 11000,
     11000},
    {"row_n_with_the_sums_below_it",
     {{1, false, 10000, 100, 0}, {2, false, 11000, 200, 0}, {3, false, 12000, 400, 0}}, 2, true, 3, 2, 100, 10000,
     11000},
    {"row_one_has_nothing_below", {{1, false, 10000, 100, 0}, {2, false, 11000, 200, 0}}, 1, true, 2, 1, 0, 0,
     10000},
    {"row_n_deleted_holds_no_row", {{1, false, 10000, 100, 0}, {2, true, 11000, 200, 0}}, 2, true, 2, 0, 100, 10000,
     10000},
};

class BankFinds : public orvtest::PaymentsDb<DbCaseTest<FindCase>> {};

} // namespace

TEST_P(BankFinds, LoadsTheRowAndTheFiguresBeforeIt)
{
    for (const StoredRow &r : row().rows)
        exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, price_s_tot_s,"
                 " price_s_sunaphan_s, price_s_bi_s, memo_t) VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?, ?)",
                 {kBankChartNo, kBankYmd, r.no, r.deleted ? 1 : 0, r.tot, r.paid, r.bi,
                  QStringLiteral("row %1").arg(r.no)}));
    // Another visit's rows never count.
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_sunaphan_s)"
             " VALUES (?, ?, 2, 1, 9, 5000)",
             {kBankChartNo, kBankYmd}));
    Class_W_Bank &b = Bank_Paid();
    b.Price_S_DC_S = 77;
    const bool found = b.Find_B(kBankChartNo, kBankYmd, 1, 1, row().vNo);
    EXPECT_EQ(found, row().found);
    EXPECT_EQ(b.Finded_B, row().found ? -1 : 0);
    EXPECT_EQ(b.MaxNo_I, row().maxNo);
    EXPECT_EQ(b.No_I, row().no);
    EXPECT_EQ(b.AP_Price_S_SuNapHan_S, row().apPaid);
    EXPECT_EQ(b.AP_Price_S_Tot_S, row().apTot);
    EXPECT_EQ(b.Price_S_Tot_S, row().tot);
    EXPECT_EQ(b.Price_S_DC_S, 0) << "cleared first";
    EXPECT_EQ(b.ChartNo_T, kBankChartNo);
    EXPECT_EQ(b.Kwa_I, 1);
    if (row().no > 0) {
        EXPECT_EQ(b.Memo_T, QStringLiteral("row %1").arg(row().no));
        EXPECT_EQ(b.Delete_I, 0);
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(BankFinds, kBankFinds);

namespace {

using BankInserts = orvtest::PaymentsDb<DbTest>;

QStringList bankRows(const char *columns)
{
    QStringList out;
    Class_AdoEngine &e = AdoEngine();
    if (e.Open_Rs_I(Sql(QStringLiteral("SELECT %1 FROM list_append ORDER BY chartno_t, no_i")
                            .arg(QLatin1String(columns)))) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < e.Rs.FieldCount(); ++i)
                cols << e.Rs.Fields(i).toString();
            out << cols.join(QLatin1Char('|'));
        }
    e.Close_Rs();
    return out;
}

void keyBankNew(short no)
{
    Class_W_Bank &b = Bank_New();
    b.Clear();
    b.ChartNo_T = kBankChartNo;
    b.Ymd_t = kBankYmd;
    b.Kwa_I = 1;
    b.IpWe_I = 1;
    b.No_I = no;
}

} // namespace

// Names, card names and memo are cut at their byte widths without splitting
// a Korean character; blanks are stored as one space.
TEST_P(BankInserts, CutsTextsToTheirByteWidths)
{
    keyBankNew(1);
    Class_W_Bank &b = Bank_New();
    b.Nm_T = u("가나다라마바사아자차카");                   // 22 bytes
    b.Nm_Dr_T = u("a가나다라마바사아자차");                 // 21 bytes: the 20th would split 차
    b.Age_T = u("  12세 3개월 ");                          // trimmed, then 8 bytes
    b.CardNm_SuNapHan_CD_T = u("국민카드");
    b.Memo_T = QString(70, QLatin1Char('m'));
    b.Nm_SuNap_T = QStringLiteral("   ");
    ASSERT_EQ(b.Insert_B(), Verdict::done());
    EXPECT_EQ(bankRows("nm_t, nm_dr_t, age_t, cardnm_sunaphan_cd_t, memo_t, nm_sunap_t, cardnm_hanbul_cd_t"),
              QStringList{u("가나다라마바사아자차|a가나다라마바사아자|12세 3개|국민카드|") + QString(60, QLatin1Char('m')) +
                          QStringLiteral("| | ")});
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// A row stored by another workstation after this chart read the visit's
// rows is never overwritten: the new row takes the next number.
TEST_P(BankInserts, ARowStoredMeanwhileKeepsItsNumber)
{
    ASSERT_FALSE(Bank_Paid().Find_B(kBankChartNo, kBankYmd, 1, 1, 0));
    keyBankNew(short(Bank_Paid().MaxNo_I + 1));
    Bank_New().Memo_T = QStringLiteral("mine");
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, memo_t) VALUES (?, ?, 1, 1, 1, 'theirs')",
             {kBankChartNo, kBankYmd}));
    ASSERT_EQ(Bank_New().Insert_B(), Verdict::done());
    EXPECT_EQ(Bank_New().No_I, 2);
    EXPECT_EQ(bankRows("no_i, memo_t"), (QStringList{QStringLiteral("1|theirs"), QStringLiteral("2|mine")}));
}

// Numbers continue after deleted rows and after a higher proposal; the same
// object stored again updates the row it stored.
TEST_P(BankInserts, NumbersContinueAfterTheHighestEverUsed)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i) VALUES (?, ?, 1, 1, 4, 1)",
             {kBankChartNo, kBankYmd}));
    keyBankNew(1);
    ASSERT_EQ(Bank_New().Insert_B(), Verdict::done());
    EXPECT_EQ(Bank_New().No_I, 5);
    keyBankNew(9);
    ASSERT_EQ(Bank_New().Insert_B(), Verdict::done());
    EXPECT_EQ(Bank_New().No_I, 9);
    Bank_New().Memo_T = QStringLiteral("again");
    ASSERT_EQ(Bank_New().Insert_B(), Verdict::done());
    EXPECT_EQ(bankRows("no_i, delete_i, memo_t"),
              (QStringList{QStringLiteral("4|1| "), QStringLiteral("5|0| "), QStringLiteral("9|0|again")}));
}

// The row a record loaded is updated in place; its deleted state, set by
// reception meanwhile, stays as it is.
TEST_P(BankInserts, ALoadedRowIsUpdatedKeepingItsDeletedState)
{
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, price_s_sunaphan_s) VALUES"
             " (?, ?, 1, 1, 1, 100), (?, ?, 1, 1, 2, 200)",
             {kBankChartNo, kBankYmd, kBankChartNo, kBankYmd}));
    Class_W_Bank &b = Bank_Paid();
    ASSERT_TRUE(b.Find_B(kBankChartNo, kBankYmd, 1, 1, 2));
    exec(Sql("UPDATE list_append SET delete_i = 1, delete_nm_t = 'kim', delete_time_t = '10:00:00',"
             " delete_ymd_t = '20050811' WHERE no_i = 2"));
    b.Price_S_SuNapHan_S = 250;
    ASSERT_EQ(b.Insert_B(), Verdict::done());
    EXPECT_EQ(b.No_I, 2);
    EXPECT_EQ(bankRows("no_i, price_s_sunaphan_s, delete_i, delete_nm_t, delete_time_t, delete_ymd_t"),
              (QStringList{QStringLiteral("1|100|0| | | "), QStringLiteral("2|250|1|kim|10:00:00|20050811")}));
}

// A database error comes back to the caller, which shows it once; nothing
// is stored.
TEST_P(BankInserts, ADatabaseErrorIsShownAndStoresNothing)
{
    exec(Sql("DROP TABLE list_append"));
    keyBankNew(1);
    const Verdict v = Bank_New().Insert_B();
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the store itself shows nothing";
    EXPECT_FALSE(Msg::show(v));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().first().text, v.text);
}

// The rows are read on the connection the caller gives: inside its
// transaction, the row it has just stored is found.
TEST_P(BankInserts, FindReadsOnTheCallersConnection)
{
    AdoConnection &db = programDb();
    TransactionScope tx(db);
    ASSERT_TRUE(tx.ok());
    keyBankNew(1);
    Bank_New().Price_S_SuNapHan_S = 700;
    orv::payments::BankStore store;
    ASSERT_EQ(store.insert(Bank_New(), db), Verdict::done());
    Class_W_Bank found;
    ASSERT_TRUE(store.find(found, kBankChartNo, kBankYmd, 1, 1, 0, db));
    EXPECT_EQ(found.No_I, 1);
    EXPECT_EQ(found.Price_S_SuNapHan_S, 700);
}

// A read that fails finds nothing and is left for the windows' reporter.
TEST_P(BankInserts, AFailedFindIsLeftForTheWindowsReporter)
{
    exec(Sql("DROP TABLE list_append"));
    EXPECT_FALSE(Bank_Paid().Find_B(kBankChartNo, kBankYmd, 1, 1, 0));
    EXPECT_EQ(DbFailures::take().size(), 1);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// Inside a caller's transaction the row joins it: rolled back with it.
TEST_P(BankInserts, InsideACallersTransactionTheRowJoinsIt)
{
    Class_AdoEngine &e = AdoEngine();
    ASSERT_TRUE(e.Open_Db_B());
    keyBankNew(1);
    {
        TransactionScope tx(e.Db);
        ASSERT_TRUE(tx.ok());
        EXPECT_EQ(orv::chart::Payment_Rows().insert(Bank_New(), e.Db), Verdict::done());
    }
    e.Close_Db();
    EXPECT_EQ(bankRows("no_i"), QStringList());
}

// Workstations, one thread and one connection each, store payment rows of
// one visit at the same time, all proposing the same stale number; some of
// them inside a transaction that also writes a visit row, as the chart save
// does. Every row is stored, each under a number of its own, and no save
// fails: a workstation that keeps meeting the others' new rows still gets
// its turn. In the slower case each row of the chart save takes a few
// milliseconds to write on PostgreSQL, as on a busy server or a slow link,
// and the other workstations keep storing rows until it is done.
TEST_P(BankInserts, WorkstationsNeverShareARowNumberNorFailASave)
{
    struct Crowd {
        const char *name;
        int plain, plainRows;      // workstations storing rows on their own, and rows each (at most)
        int chartSaves, chartRows; // workstations storing them inside chart saves
        bool slowChartSaves;       // and the plain ones storing rows until the chart saves end
    };
    const Crowd crowds[] = {
        {"one plain, one in a chart save", 1, 80, 1, 80, false},
        {"two in chart saves", 0, 0, 2, 80, false},
        {"two plain, one slower chart save", 2, 1000, 1, 10, true},
    };
    const ConnectionSettings settings = db;
    std::atomic<int> savesRunning = 0;
    struct Station {
        QString name;
        bool inChartSave = false, whileSaves = false;
        int rounds = 0;
        QStringList failures;
        QList<int> numbers;
    };
    auto workstation = [&settings, &savesRunning](Station *s) {
        AdoConnection conn;
        if (!conn.Open(settings, 15)) {
            s->failures << conn.Errors.value(0);
            return;
        }
        orv::payments::BankStore store;
        for (int i = 0; i < s->rounds && (!s->whileSaves || savesRunning > 0); ++i) {
            Class_W_Bank row;
            row.ChartNo_T = kBankChartNo;
            row.Ymd_t = kBankYmd;
            row.Kwa_I = 1;
            row.IpWe_I = 1;
            row.No_I = 1;
            row.Memo_T = s->name + QString::number(i);
            Verdict v;
            if (s->inChartSave) {
                TransactionScope tx(conn);
                const bool visit = conn.Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES (?, ?, 1, 1)",
                                                 {row.Memo_T, kBankYmd}));
                v = visit ? store.insert(row, conn) : Verdict::dbError(conn.Errors);
                if (v.ok && !tx.commit())
                    v = Verdict::dbError(conn.Errors);
            } else {
                v = store.insert(row, conn);
            }
            if (v.ok)
                s->numbers << row.No_I;
            else
                s->failures << row.Memo_T + QLatin1Char(' ') + v.text;
        }
        if (s->inChartSave)
            --savesRunning;
        conn.Disconnect();
    };
    for (const Crowd &c : crowds) {
        exec(Sql("DELETE FROM list_append"));
        exec(Sql("DELETE FROM list"));
        const bool slow = c.slowChartSaves && isPostgres();
        if (slow) {
            exec(Sql("CREATE OR REPLACE FUNCTION slow_chart_save() RETURNS trigger AS $$ BEGIN"
                     " IF NEW.memo_t LIKE 'save%' THEN PERFORM pg_sleep(0.005); END IF; RETURN NEW;"
                     " END $$ LANGUAGE plpgsql"));
            exec(Sql("CREATE TRIGGER slow_chart_save BEFORE INSERT ON list_append"
                     " FOR EACH ROW EXECUTE FUNCTION slow_chart_save()"));
        }
        std::vector<Station> stations;
        for (int w = 0; w < c.plain; ++w)
            stations.push_back({QStringLiteral("plain%1-").arg(w), false, c.slowChartSaves, c.plainRows, {}, {}});
        for (int w = 0; w < c.chartSaves; ++w)
            stations.push_back({QStringLiteral("save%1-").arg(w), true, false, c.chartRows, {}, {}});
        savesRunning = c.chartSaves;
        std::vector<std::thread> threads;
        for (Station &s : stations)
            threads.emplace_back(workstation, &s);
        for (std::thread &t : threads)
            t.join();
        if (slow)
            exec(Sql("DROP TRIGGER slow_chart_save ON list_append"));

        QSet<int> handed;
        int stored = 0;
        for (const Station &s : stations) {
            EXPECT_EQ(s.failures.join(QLatin1Char('\n')).toStdString(), "") << c.name;
            handed += QSet<int>(s.numbers.cbegin(), s.numbers.cend());
            stored += int(s.numbers.size());
        }
        EXPECT_EQ(handed.size(), stored) << c.name << ": a number handed to two workstations";
        ASSERT_TRUE(AdoEngine().Open_Db_B());
        AdoRecordset rs;
        ASSERT_EQ(rs.Open(AdoEngine().Db, Sql("SELECT COUNT(*) AS n, COUNT(DISTINCT memo_t) AS d, MAX(no_i) AS m"
                                              " FROM list_append")),
                  orv::app::QueryResult::Rows);
        EXPECT_EQ(rs.Int(QStringLiteral("n")), stored) << c.name;
        EXPECT_EQ(rs.Int(QStringLiteral("d")), stored) << c.name << ": a row overwritten";
        EXPECT_EQ(rs.Int(QStringLiteral("m")), stored) << c.name;
        rs.Close();
        AdoEngine().Close_Db();
    }
}

ORV_DB_TEST_SUITE(BankInserts);
