// 10,000 single-row keyed reads on the embedded database: through the
// engine's Open_Rs_I, and through a plain QSqlQuery on one connection.
#include "benchdb.h"
#include "benchmain.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace orv::app;

namespace {

// Compares the cost of many small reads by primary key through the engine with the same reads on a
// bare Qt query. Both benchmarks share one table, filled on the first call of fixture(), and run
// the same SQL text over the same keys in the same order. Each adds up a number from every row it
// reads, which keeps the reads from being optimized away and makes both do the same conversions.
constexpr int kRows = 10000;
// The column order counts: the plain benchmark reads nm_t as value 1 and kwa_i as value 2, the
// engine one reads by name.
constexpr auto kRead = "SELECT chartno_t, nm_t, kwa_i FROM bench_person WHERE chartno_t = ?";

// Pads to the eight characters of chartno_t: 42 gives "00000042".
QString key(int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); }

struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("bench"));
        AdoEngine().Open_Db_B();
        AdoEngine().Db.Exec(Sql("CREATE TABLE bench_person (chartno_t varchar(8) NOT NULL, nm_t varchar(20) NOT NULL, "
                                "kwa_i smallint NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t))"));
        TransactionScope tx(AdoEngine().Db);
        for (int i = 0; i < kRows; ++i)
            AdoEngine().Db.Exec(Sql("INSERT INTO bench_person VALUES (?, ?, ?)", {key(i), QStringLiteral("환자%1").arg(i), i % 20}));
        tx.commit();
        AdoEngine().Close_Db();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_EngineKeyedReads(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        qint64 sum = 0;
        for (int i = 0; i < kRows; ++i) {
            // Adds kwa_i and the length of the name: row 25 gives 5 + 4 = 9. Each Open_Rs_I is
            // paired with a Close_Rs, also when no row came back.
            if (AdoEngine().Open_Rs_I(Sql(kRead, {key(i)})) == QueryResult::Rows)
                sum += AdoEngine().Rs.Int(QStringLiteral("kwa_i")) + AdoEngine().Rs.Text(QStringLiteral("nm_t")).size();
            AdoEngine().Close_Rs();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_EngineKeyedReads)->Unit(benchmark::kMillisecond);

void BM_PlainQSqlQueryKeyedReads(benchmark::State &state)
{
    fixture();
    {
        // Prepared once for all iterations, so the loop pays only for binding, running and
        // reading. The block ends the connection object's life before removeDatabase.
        QSqlDatabase db = benchPlainDatabase(QStringLiteral("plain"));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QString::fromUtf8(kRead));
        for (auto _ : state) {
            qint64 sum = 0;
            for (int i = 0; i < kRows; ++i) {
                q.bindValue(0, key(i));
                q.exec();
                if (q.next())
                    sum += q.value(2).toInt() + q.value(1).toString().size();
                q.finish();
            }
            benchmark::DoNotOptimize(sum);
        }
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainQSqlQueryKeyedReads)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
