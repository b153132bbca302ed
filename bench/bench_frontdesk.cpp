// The front desk on the embedded database: the rebuild of one day's three
// lists (waiting, cash desk, passbook in use) with 1,000,000 visit rows
// stored (300 visits and 30 appointments that day), and the patient search
// by a name prefix and by a chart-number prefix among 200,000 patients,
// each matching fewer than 100. Tables and indexes come from the reception
// schema place, the upgrade's passbook table and its cash-desk index. On
// PostgreSQL, the rebuild (a window's timer reads it) gives the longest the
// server took over one of its statements (LongestStatement).
#include "benchdb.h"
#include "benchmain.h"
#include "longeststatement.h"

#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/upgrade/schemaupgrade.h"
#include "payments/paymentsschema.h"
#include "reception/frontdesk/daylists.h"
#include "reception/frontdesk/patientsearch.h"
#include "reception/receptionschema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace orv::app;
using namespace orv::reception;

namespace {

constexpr int kVisits = 1000000;
constexpr int kPerDay = 300;
constexpr int kPatients = 200000;
constexpr int kPassbookDays = 300;
const QDate kFirstDay(1997, 1, 1);

const char *const kSyllables[] = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차", "카", "타", "파", "하",
                                  "김", "이", "박", "최", "정", "강", "조", "윤", "장", "임", "한", "오", "서", "신",
                                  "권", "황", "안", "송", "류", "전", "홍", "고", "문", "양", "손", "배"};
constexpr int kSyllableCount = sizeof(kSyllables) / sizeof(kSyllables[0]);

QString name(int n)
{
    return QString::fromUtf8(kSyllables[n % kSyllableCount]) + QString::fromUtf8(kSyllables[(n / kSyllableCount) % kSyllableCount])
           + QString::fromUtf8(kSyllables[(n / (kSyllableCount * kSyllableCount)) % kSyllableCount]);
}

QString day(int i) { return kFirstDay.addDays(i).toString(QStringLiteral("yyyyMMdd")); }
int lastDay() { return kVisits / kPerDay - 1; }

// Rows written a batch at a time: one INSERT of many VALUES rows instead
// of one statement per row, which on a server costs a round trip each.
// Stays within the oldest limit of bound values per statement (999).
class BatchInsert
{
public:
    BatchInsert(AdoConnection &db, const char *head, const char *row, int values)
        : m_db(db), m_head(QString::fromUtf8(head)), m_row(QString::fromUtf8(row)), m_perStatement(999 / values)
    {
    }
    ~BatchInsert() { flush(); }
    void add(const QVariantList &values)
    {
        m_args += values;
        if (++m_rows == m_perStatement)
            flush();
    }
    void flush()
    {
        if (m_rows == 0)
            return;
        QStringList rows(m_rows, m_row);
        if (!m_db.Exec(Sql(m_head + QLatin1String(" VALUES ") + rows.join(QStringLiteral(", ")), m_args))) {
            std::fprintf(stderr, "bench_frontdesk: %s\n", qPrintable(m_db.Errors.value(0)));
            std::abort();
        }
        m_args.clear();
        m_rows = 0;
    }

private:
    AdoConnection &m_db;
    QString m_head;
    QString m_row;
    int m_perStatement;
    int m_rows = 0;
    QVariantList m_args;
};

struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchfrontdesk"));
        QList<Schema::Table> t = tables();
        t << orv::payments::paymentRowTable().schema();
        if (!Schema::ensure(AdoEngine(), t))
            std::abort();
        AdoConnection &db = AdoEngine().Db;
        for (const QString &index : SchemaUpgrade::cashDeskIndexSql())
            if (!db.Exec(Sql(index)))
                std::abort();
        TransactionScope tx(db);
        {
            BatchInsert persons(db, "INSERT INTO person (chartno_t, chartno_s, nm_t, age_t, jumin_t, addr2_t)",
                                "(?, ?, ?, ?, ?, ?)", 6);
            for (int p = 0; p < kPatients; ++p)
                persons.add({QString::number(p + 1), double(p + 1), name(p), QStringLiteral("40.01"),
                             QStringLiteral("80%1").arg(p, 11, 10, QLatin1Char('0')), QStringLiteral("서울시")});
        }
        {
            BatchInsert visits(db,
                               "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, age_t, timejubsu_t,"
                               " timejinrou_t, sw_degi_i, sw_sunap_i, bunjubsu_i, sw_lab_i, price_s_sunap_s,"
                               " price_s_sunapii_s)",
                               "(?, ?, ?, 1, ?, ?, '40.01', ?, ?, ?, ?, ?, ?, ?, ?)", 13);
            BatchInsert passbook(db,
                                 "INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, nm_t, sw_sunap_i,"
                                 " timejinrou_t, price_s_sunaphal_s)",
                                 "(?, ?, 1, 1, ?, ?, ?, ?, 3000)", 6);
            for (int v = 0; v < kVisits; ++v) {
                const int d = v / kPerDay, n = v % kPerDay;
                const QString ymd = day(d);
                const QString time = QStringLiteral("%1:%2:00")
                                         .arg(8 + n / 40, 2, 10, QLatin1Char('0'))
                                         .arg(n % 40, 2, 10, QLatin1Char('0'));
                visits.add({QString::number((v * 7) % kPatients + 1), ymd, 1 + n % 2, 1 + n % 3, name(v), time, time,
                            n % 3 == 0 ? 9 : 1 + n % 2, n % 2, n % 30 == 0 ? 25 : 0, n % 4, 1000.0 * (n % 9), 500.0});
                if (d > lastDay() - kPassbookDays)
                    passbook.add({QString::number((v * 7) % kPatients + 1), ymd, n, name(v), n % 2, time});
            }
        }
        for (int a = 0; a < 30; ++a)
            db.Exec(Sql("INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i) VALUES (?, ?, ?, ?, 1, 1)",
                        {QString::number(a * 13 + 5), day(lastDay()), QStringLiteral("14:%1:00").arg(a, 2, 10, QLatin1Char('0')),
                         QStringLiteral("정기")}));
        // The rows' commit waits for its log flush: a vacuum marks a page all-visible only
        // then, and the test server commits asynchronously.
        if (benchOnPostgres())
            db.Exec(Sql("SET synchronous_commit TO on"));
        if (!tx.commit())
            std::abort();
        // On PostgreSQL with the visibility map too, as the server's autovacuum keeps it
        // for a table of years of visits: its plans read a day's rows from an index alone.
        db.Exec(Sql(benchOnPostgres() ? "VACUUM ANALYZE" : "ANALYZE"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_RebuildDayLists(benchmark::State &state)
{
    fixture();
    ListFilter f;
    f.ymd = day(lastDay());
    f.tabKwa = {0, 1, 2};
    f.degiFilter = -1;
    f.reserveDegi = true;
    f.bankListUse = true;
    DayLists lists;
    LongestStatement longest;
    for (auto _ : state) {
        lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
        benchmark::DoNotOptimize(lists.Sp_W_SuNapBank.MaxRows());
    }
    state.counters["longest_statement_ms"] = longest.stop();
    state.counters["waiting"] = lists.Sp_W_Degi.MaxRows();
    state.counters["cashdesk"] = lists.Sp_W_SuNap.MaxRows();
    state.counters["passbook"] = lists.Sp_W_SuNapBank.MaxRows();
}

void BM_PatientSearch(benchmark::State &state)
{
    fixture();
    const int box = int(state.range(0));
    // A three-syllable name beginning and a five-digit chart-number beginning.
    const QString text = box == kByName ? name(12345) : QStringLiteral("12345");
    SpreadModel grid;
    setupPersonList(grid);
    for (auto _ : state)
        benchmark::DoNotOptimize(searchPatients(AdoEngine().Db, box, text, grid));
    state.counters["rows"] = grid.MaxRows();
}

BENCHMARK(BM_RebuildDayLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatientSearch)->ArgName("box")->Arg(kByChartNo)->Arg(kByName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
