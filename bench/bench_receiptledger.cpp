// The payment list's receipt pages on the embedded database: with 1,000,000
// visit rows (1,000 a day) and 100,000 outpatient receipts stored, each with
// its cash-receipt approval, loading the receipt ledger list (the newest
// 500) and building the payment totals report of one day of 1,000 visits
// (the visit list the page print prints, and the keep-copy text list).
// Tables and indexes come from the reception schema place and the upgrade.
#include "benchdb.h"
#include "benchmain.h"

#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "payments/lists/paymentlists.h"
#include "payments/paymentsschema.h"
#include "payments/lists/paymentlistwindow.h"
#include "payments/print/totalsreport.h"
#include "payments/receipts/receiptledgerlist.h"
#include "reception/receptionschema.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;
using namespace orv::payments;

namespace {

// Measures two reads over one large stored history. Both benchmarks call ledgerFixture() before
// their timed loop, so whichever runs first fills the database and the other reuses it. Visits and
// receipts are spread over the same 1,000 days through ledgerDay(), and the report asks for the
// last of them. The grids are set up once and loaded again in each iteration; the counters are
// read from what the last load left.
constexpr int kLedgerVisits = 1000000;
constexpr int kLedgerPerDay = 1000;
constexpr int kLedgerReceipts = 100000;
const QDate kLedgerFirstDay(2000, 1, 1);

QString ledgerDay(int i) { return kLedgerFirstDay.addDays(i).toString(QStringLiteral("yyyyMMdd")); }
// Day indexes start at 0: 1,000,000 / 1,000 - 1 = 999, which ledgerDay() turns into 20020926.
int ledgerLastDay() { return kLedgerVisits / kLedgerPerDay - 1; }

void storeVisits(AdoConnection &db)
{
    for (int v = 0; v < kLedgerVisits; ++v) {
        const int n = v % kLedgerPerDay;
        const QString time = QStringLiteral("%1:%2:00").arg(8 + n / 60, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0'));
        // Chart numbers repeat after 200,000 visits, so each has five visits, 200 days apart. The
        // amounts depend on n alone, so every day has the same totals: 143 visits with 2000 in
        // price_s_misu_s and 20 with 500 in price_s_hanbul_s.
        db.Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, bunbohum_i, nm_t, timejinrou_t,"
                    " nm_nurse_t, sw_sunap_i, price_s_sunapedii_s, price_s_misu_s, price_s_hanbul_s)"
                    " VALUES (?, ?, 1, 1, 1, 1, ?, ?, 'kim', 1, ?, ?, ?)",
                    {QString::number(v % 200000 + 1), ledgerDay(v / kLedgerPerDay), QStringLiteral("환자%1").arg(n),
                     time, 1000.0 * (n % 13 + 1), n % 7 == 0 ? 2000.0 : 0.0, n % 50 == 0 ? 500.0 : 0.0}));
    }
}

void storeReceipts(AdoConnection &db)
{
    for (int r = 0; r < kLedgerReceipts; ++r) {
        const QString ymd = ledgerDay(r / 100);
        // Receipt numbers restart at 1 each day and run to 100.
        const int number = r % 100 + 1;
        const QString chartNo = QString::number(r % 200000 + 1);
        db.Exec(Sql("INSERT INTO ys_head (chartno_t, ymd_t, kwa_i, ipwe_i, ysno_s, hecha_i, print_i, nm_t, price_su_s)"
                    " VALUES (?, ?, 1, 1, ?, 1, 1, ?, 9500)",
                    {chartNo, ymd, number, QStringLiteral("환자%1").arg(r)}));
        // ysprint_t is built from the day and number of the receipt above, so the two rows can be
        // matched. For r = 250 that is 20000103-00051, and as 250 divides by 5 the row gets 0420.
        db.Exec(Sql("INSERT INTO aprvlog (chartno_t, ymd_t, kwa_i, ipwe_i, sentencekind_t, ysprint_t, approvalno_t)"
                    " VALUES (?, ?, 1, 1, ?, ?, ?)",
                    {chartNo, ymd, r % 5 ? QStringLiteral("0200") : QStringLiteral("0420"),
                     ymd + QStringLiteral("-%1").arg(number, 5, 10, QLatin1Char('0')), QString::number(r)}));
    }
}

struct LedgerFixture {
    QTemporaryDir dir;
    LedgerFixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchreceiptledger"));
        const QList<Schema::Table> t = orv::reception::tables() + orv::payments::tables();
        if (!Schema::ensure(AdoEngine(), t))
            std::abort();
        AdoConnection &db = AdoEngine().Db;
        // One transaction around all 1,200,000 inserts; committing each by itself would make the
        // set-up far slower.
        TransactionScope tx(db);
        storeVisits(db);
        storeReceipts(db);
        tx.commit();
        // Refreshes the planner's statistics after the bulk load, so that queries are planned for
        // the real table sizes.
        db.Exec(Sql("ANALYZE"));
    }
};

LedgerFixture &ledgerFixture()
{
    static LedgerFixture f;
    return f;
}

void BM_ReceiptLedgerList(benchmark::State &state)
{
    ledgerFixture();
    SpreadModel list;
    setUpReceiptLedgerList(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReceiptLedgerListLoad(list, false, QString()));
    state.counters["rows"] = list.MaxRows();
}

void BM_TotalsReportOfADay(benchmark::State &state)
{
    ledgerFixture();
    PaymentListFilter f;
    f.d0 = f.d1 = ledgerDay(ledgerLastDay());
    f.sunapLevel = 1;
    SpreadModel grid;
    setUpVisitListGrid(grid);
    QByteArray text;
    // The text is kept for the byte counter below. Nothing else uses the header, so DoNotOptimize
    // keeps its result alive.
    for (auto _ : state) {
        VisitPaymentListLoad(grid, f);
        text = totalsReportText(grid, QString(), f.d0, f.d1);
        benchmark::DoNotOptimize(totalsReportHeader(QString(), f.d0, f.d1, QDate::currentDate()));
    }
    state.counters["rows"] = grid.MaxRows();
    state.counters["bytes"] = double(text.size());
}

BENCHMARK(BM_ReceiptLedgerList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TotalsReportOfADay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
