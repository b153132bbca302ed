// The laboratory desk's history of a patient on the embedded database:
//  - BM_LabDeskHistory: a catalogue of 300 lines (15 groups of a heading
//    and 19 items), a patient with 300 dates of 20 lines each (and 100
//    other patients with 10 dates each); the result grid cut back to the
//    catalogue, then the patient's lines read and put into the grid, its
//    date columns and the tree (LabHistory_Read).
#include "benchdb.h"
#include "benchmain.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "chart/chartschema.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/lab/labresults.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;
using namespace orv::examdesks;

namespace {

// Times the desk's history path as a whole and split into its read and its filling of the grid. A
// database in a temporary directory is filled once, on the first call for the fixture, which then
// holds the data and the grid for all three benchmarks. The two that fill the grid first cut it
// back to the catalogue, so their passes start alike. Results are compared with counts computed
// from these constants, and a mismatch aborts the program, so wrong work gives no time.
constexpr int kGroups = 15;
constexpr int kItemsPerGroup = 19;
constexpr int kDates = 300;
constexpr int kItemsPerDate = 20;
constexpr int kOtherPatients = 100;
const QString kPatient = QStringLiteral("77");

// Weekly dates as yyyyMMdd text, which sorts in time order: 0 gives 20000103, 1 gives 20000110 and
// 299 gives 20050926.
QString dateOf(int n) { return QDate(2000, 1, 3).addDays(7 * n).toString(QStringLiteral("yyyyMMdd")); }
QString groupOf(int g) { return QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')); }
QString numberOf(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

void fail(const char *what)
{
    std::fprintf(stderr, "bench_labdesk: %s\n", what);
    std::abort();
}

// Gives a date 20 different catalogue items: i from 0 to 14 takes number 01 of G00 to G14, i from
// 15 to 19 number 02 of G00 to G04. Values run from 3 to 11, so some lie outside the catalogue's
// limits of 4 and 9: d = 0, i = 8 gives 11.
void insertLines(AdoConnection &db, const QString &chartNo, int dates)
{
    for (int d = 0; d < dates; ++d)
        for (int i = 0; i < kItemsPerDate; ++i)
            db.Exec(Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, kwa_i, drname_t, g_t, n_t, code_t, value_t,"
                        " min_t) VALUES (?, ?, ?, 1, 'Kim', ?, ?, ?, ?, '지시')",
                        {chartNo, dateOf(d), i + 1, groupOf(i % kGroups), numberOf(1 + i / kGroups),
                         QStringLiteral("C%1").arg(1 + i / kGroups), QString::number(3 + (d + i) % 9)}));
}

struct Fixture {
    QTemporaryDir dir;
    int catalogueRows = 0;
    SpreadModel grid;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchlabdesk"));
        if (!Schema::ensure(AdoEngine(), orv::chart::tables() + orv::examdesks::tables()))
            fail("schema");
        AdoConnection &db = AdoEngine().Db;
        TransactionScope tx(db);
        int row = 0;
        for (int g = 0; g < kGroups; ++g)
            for (int i = 0; i <= kItemsPerGroup; ++i)
                db.Exec(Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i, unit_t)"
                            " VALUES (?, ?, ?, ?, '4', '9', ?, 'mg/dL')",
                            {groupOf(g), i == 0 ? QStringLiteral("*") : numberOf(i), QStringLiteral("C%1").arg(i),
                             QStringLiteral("item %1").arg(i), ++row}));
        insertLines(db, kPatient, kDates);
        for (int p = 1; p <= kOtherPatients; ++p)
            insertLines(db, QString::number(1000 + p), 10);
        if (!tx.commit())
            fail("fixture");
        // Run after the commit, so that the statistics cover all 26,000 lines.
        db.Exec(Sql("ANALYZE"));
        ChartModule().Lab_Setup_Read(grid, Class_W_ChartModule::Desk_Lab_I, false);
        catalogueRows = grid.MaxRows();
        // The grid must hold one row more than the table: 15 * 20 + 1 = 301.
        if (catalogueRows != kGroups * (kItemsPerGroup + 1) + 1)
            fail("catalogue");
    }
};

Fixture &fixture()
{
    // Built once, though the library may call a benchmark function several times to settle its
    // iterations.
    static Fixture f;
    return f;
}

void BM_LabDeskHistory(benchmark::State &state)
{
    Fixture &f = fixture();
    LabGridState st;
    for (auto _ : state) {
        ChartModule().Lab_Setup_Spread_Clear(f.grid, short(f.catalogueRows), 0);
        const LabHistory h = labHistoryRead(kPatient);
        if (!h.verdict.ok)
            fail("read");
        st = fillLabHistory(h.lines, dateOf(kDates - 1), f.catalogueRows, f.grid);
    }
    // Checks the last pass: 301 + 1 + 300 * 21 = 6602 rows, 6300 tree entries (21 a date, one more
    // than its lines) and 7 + 299 = 306 columns.
    if (f.grid.MaxRows() != f.catalogueRows + 1 + kDates * (kItemsPerDate + 1) || st.highestLine != kItemsPerDate
        || st.tree.size() != kDates * (kItemsPerDate + 1) || f.grid.MaxCols() != 7 + kDates - 1)
        fail("history");
}

// Its two halves: the read alone, and the grid and tree from lines read once.
void BM_LabDeskRead(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        if (labHistoryRead(kPatient).lines.size() != kDates * kItemsPerDate)
            fail("read");
}

void BM_LabDeskFill(benchmark::State &state)
{
    Fixture &f = fixture();
    // Read before the loop, so the time holds only the clearing and the filling.
    const LabHistory h = labHistoryRead(kPatient);
    for (auto _ : state) {
        ChartModule().Lab_Setup_Spread_Clear(f.grid, short(f.catalogueRows), 0);
        benchmark::DoNotOptimize(fillLabHistory(h.lines, dateOf(kDates - 1), f.catalogueRows, f.grid));
    }
}

} // namespace

BENCHMARK(BM_LabDeskHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabDeskRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabDeskFill)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
