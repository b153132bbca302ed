// The examination order history of a patient on the embedded database (or
// PostgreSQL with the test server's variables):
//  - BM_LabHistory: a laboratory catalogue of 200 lines (10 groups of a
//    heading and 19 items), a patient with 300 laboratory dates of 20 items
//    each (and 100 other patients with 10 dates each); the catalogue grid
//    cut back and cleared, then the patient's history appended below it, the
//    results put into the catalogue's date columns and the day's orders
//    into the order paper (Lab_List_Search_B).
//  - BM_LabPaperSend: the day's paper of that patient (20 lines) sent
//    again as the chart's "지 시 만" sends it, each line kept with what its
//    desk stored (Lab_Order_Insert).
#include "benchdb.h"
#include "benchmain.h"

#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "chart/chartschema.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/examdesksschema.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;

namespace {

constexpr int kGroups = 10;
constexpr int kItemsPerGroup = 19;
constexpr int kDates = 300;
constexpr int kItemsPerDate = 20;
constexpr int kOtherPatients = 100;
const QString kPatient = QStringLiteral("77");

QString dateOf(int n) { return QDate(2000, 1, 3).addDays(7 * n).toString(QStringLiteral("yyyyMMdd")); }
QString groupOf(int g) { return QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')); }
QString numberOf(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

void fail(const char *what)
{
    std::fprintf(stderr, "bench_labhistory: %s\n", what);
    std::abort();
}

void insertOrders(AdoConnection &db, const QString &chartNo, int dates)
{
    for (int d = 0; d < dates; ++d)
        for (int i = 0; i < kItemsPerDate; ++i)
            db.Exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, kwa_i, drname_t, g_t, n_t, code_t, value_t)"
                        " VALUES (?, ?, ?, 1, 'Kim', ?, ?, ?, ?)",
                        {chartNo, dateOf(d), i + 1, groupOf(i % kGroups), numberOf(1 + i / kGroups),
                         QStringLiteral("C%1").arg(i), QString::number(3 + (d + i) % 9)}));
}

struct Fixture {
    QTemporaryDir dir;
    short catalogueRows = 0;
    orv::app::SpreadModel catalogue;
    orv::app::SpreadModel paper;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchlabhistory"));
        if (!Schema::ensure(AdoEngine(), orv::chart::tables() + orv::examdesks::tables()))
            fail("schema");
        AdoConnection &db = AdoEngine().Db;
        // On PostgreSQL the tables are left as a clinic's server, which
        // commits synchronously and runs autovacuum, leaves them (the test
        // server does neither): the rows committed to disk, then vacuumed,
        // their pages marked all-visible, so that an index holding a read's
        // columns is read without the table.
        if (benchOnPostgres())
            db.Exec(Sql("SET synchronous_commit = on"));
        TransactionScope tx(db);
        int row = 0;
        for (int g = 0; g < kGroups; ++g)
            for (int i = 0; i <= kItemsPerGroup; ++i)
                db.Exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i, unit_t)"
                            " VALUES (?, ?, ?, ?, '4', '9', ?, 'mg/dL')",
                            {groupOf(g), i == 0 ? QStringLiteral("*") : numberOf(i), QStringLiteral("C%1").arg(i),
                             QStringLiteral("item %1").arg(i), ++row}));
        insertOrders(db, kPatient, kDates);
        for (int p = 1; p <= kOtherPatients; ++p)
            insertOrders(db, QString::number(1000 + p), 10);
        if (!tx.commit())
            fail("fixture");
        db.Exec(Sql(benchOnPostgres() ? "VACUUM ANALYZE" : "ANALYZE"));
        ChartModule().Lab_Setup_Read(catalogue, Class_W_ChartModule::Desk_Lab_I, false);
        catalogueRows = short(catalogue.MaxRows());
        if (catalogueRows != kGroups * (kItemsPerGroup + 1) + 1)
            fail("catalogue");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_LabHistory(benchmark::State &state)
{
    Fixture &f = fixture();
    Class_W_ChartModule &m = ChartModule();
    for (auto _ : state) {
        m.Lab_Setup_Spread_Clear(f.catalogue, f.catalogueRows, Class_W_ChartModule::Desk_Lab_I);
        if (!m.Lab_List_Search_B(f.catalogue, f.paper, kPatient, QStringLiteral("patient"), dateOf(kDates - 1),
                                 f.catalogueRows, Class_W_ChartModule::Desk_Lab_I))
            fail("search");
    }
    if (f.catalogue.MaxRows() != f.catalogueRows + 1 + kDates * (kItemsPerDate + 1) || f.paper.MaxRows() != kItemsPerDate)
        fail("history rows");
}

void BM_LabPaperSend(benchmark::State &state)
{
    Fixture &f = fixture();
    Class_W_ChartModule &m = ChartModule();
    const QString day = dateOf(kDates - 1);
    m.Lab_Setup_Spread_Clear(f.catalogue, f.catalogueRows, Class_W_ChartModule::Desk_Lab_I);
    if (!m.Lab_List_Search_B(f.catalogue, f.paper, kPatient, QStringLiteral("patient"), day, f.catalogueRows,
                             Class_W_ChartModule::Desk_Lab_I))
        fail("search");
    for (auto _ : state)
        if (!m.Lab_Order_Insert(f.paper, kPatient, day, QStringLiteral("patient"), Class_W_ChartModule::Desk_Lab_I, 1, 1).ok)
            fail("send");
    if (f.paper.MaxRows() != kItemsPerDate)
        fail("paper rows");
}

} // namespace

BENCHMARK(BM_LabHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabPaperSend)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
