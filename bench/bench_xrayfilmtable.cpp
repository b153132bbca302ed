// The x-ray film statistics of a year on the embedded database:
//  - BM_XrayFilmTable: 30,000 x-ray lines over a year (200 catalogue items,
//    three methods each, two film codes), the fee master with a version of
//    every fee and film code, the automatic-fee rows for the unit value; the
//    lines read and grouped by item and method, priced and put into the
//    statistics grid with its total (XrayFilm_Table_Load's rules).
#include "benchdb.h"
#include "benchmain.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "chart/chartschema.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/xray/xraylists.h"
#include "masterdata/masterdataschema.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;
using namespace orv::examdesks;

namespace {

constexpr int kItems = 200;
constexpr int kMethods = 3;
constexpr int kLines = 30000;
// Both bounds are written like the ymd_t values of the lines, which run over the 365 days of 2026
// and so all lie within them.
const QString kFrom = QStringLiteral("20260101");
const QString kTo = QStringLiteral("20261231");

// The fixture makes this table itself, apart from Schema::ensure. The defaults matter: the one row
// inserted below names only four of the columns.
constexpr auto kAutomedi =
    "CREATE TABLE automedi (ymd_t varchar(8) NOT NULL DEFAULT ' ', ganada_i smallint NOT NULL DEFAULT 0,"
    " row_i smallint NOT NULL DEFAULT 0, CodeY_T varchar(10) NOT NULL DEFAULT ' ',"
    " PriceJe_S double precision NOT NULL DEFAULT 0, PriceHeng_S double precision NOT NULL DEFAULT 0,"
    " PriceIL_S double precision NOT NULL DEFAULT 0, PRIMARY KEY (ymd_t, ganada_i, row_i))";

void fail(const char *what)
{
    std::fprintf(stderr, "bench_xrayfilmtable: %s\n", what);
    std::abort();
}

// Links the catalogue to the fee master: xray_setup.code_t and medi.code_t both get this text,
// X0007 for item 7.
QString itemCode(int i) { return QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')); }

struct Fixture {
    QTemporaryDir dir;
    SpreadModel grid;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchxrayfilmtable"));
        const QList<Schema::Table> tables = orv::chart::tables() + orv::examdesks::tables() + orv::masterdata::tables();
        if (!Schema::ensure(AdoEngine(), tables))
            fail("schema");
        AdoConnection &db = AdoEngine().Db;
        // Dropped first, so that the CREATE that follows cannot meet a table left from an earlier
        // run.
        db.Exec(Sql("DROP TABLE IF EXISTS automedi"));
        db.Exec(Sql(kAutomedi));
        TransactionScope tx(db);
        // Dated before kFrom, as are the medi rows below, because the unit value and the fees are
        // looked up with kFrom as their day.
        db.Exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, PriceJe_S) VALUES ('20250101', 1, 43, 70.5)"));
        // Twenty items share a g_t: item 45 is G2 with n_t 5. The film lines work out the same
        // pair from their item number, so change both places together. Fees run from 50 to 249.
        for (int i = 0; i < kItems; ++i) {
            db.Exec(Sql("INSERT INTO xray_setup (g_t, n_t, code_t, nm_t, row_i) VALUES (?, ?, ?, ?, ?)",
                        {QStringLiteral("G%1").arg(i / 20), QString::number(i % 20), itemCode(i),
                         QStringLiteral("item %1").arg(i, 3, 10, QLatin1Char('0')), i + 1}));
            db.Exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, priceheng_s) VALUES (?, '20250101', ?, ?, ?)",
                        {itemCode(i), itemCode(i), itemCode(i), 50.0 + i}));
        }
        for (const char *film : {"F1", "F2"})
            db.Exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, priceje_s) VALUES (?, '20250101', ?, ?, 1200)",
                        {QLatin1String(film), QLatin1String(film), QLatin1String(film)}));
        const QDate first(2026, 1, 1);
        for (int n = 0; n < kLines; ++n) {
            const int item = n % kItems;
            db.Exec(Sql("INSERT INTO xray_list (chartno_t, ymd_t, listrow_i, g_t, n_t, dos_s, yb_t, ybname_t, yesno_i, "
                        "filmcode_t, filmdos_s) VALUES (?, ?, ?, ?, ?, ?, '02', ?, ?, ?, 1)",
                        {QString::number(1000 + n % 500), first.addDays(n % 365).toString(QStringLiteral("yyyyMMdd")),
                         n / 500 + 1, QStringLiteral("G%1").arg(item / 20), QString::number(item % 20), 1 + n % 2,
                         QStringLiteral("method %1").arg((n / kItems) % kMethods), n % 5 ? 1 : 0,
                         n % 3 ? QStringLiteral("F1") : QStringLiteral("F2")}));
        }
        if (!tx.commit())
            fail("fixture");
        // Runs after the commit, so the planner's statistics describe the finished tables.
        db.Exec(Sql("ANALYZE"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_XrayFilmTable(benchmark::State &state)
{
    Fixture &f = fixture();
    AdoConnection &db = AdoEngine().Db;
    for (auto _ : state) {
        // Read anew in each pass, so the query is part of the measured time along with the pricing
        // and the grid.
        XrayFilmTable t = xrayFilmTableRead(kFrom, kTo, false, db);
        if (!t.verdict.ok)
            fail("read");
        // Has to come before the fill, which takes this total as an argument.
        const double total = xrayFilmAmounts(t.rows, xrayUnitValue(kFrom, 1, db), xrayFeeLookup(kFrom, t.rows, db));
        xrayTableColumns(f.grid);
        fillXrayTable(t.rows, total, f.grid);
    }
    // One row for each item and method plus the total: 200 * 3 + 1 = 601. Column 4 of that last
    // row must be positive, so a run that adds up to nothing ends here instead of giving a figure.
    if (f.grid.MaxRows() != kItems * kMethods + 1 || f.grid.value(kItems * kMethods + 1, 4) <= 0)
        fail("statistics rows");
}

} // namespace

BENCHMARK(BM_XrayFilmTable)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
