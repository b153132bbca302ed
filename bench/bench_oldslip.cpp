// The previous-chart search on the embedded database (or PostgreSQL with the
// test server's variables) when a patient is opened: the patient of the
// chart benchmarks (500 weekly visits over ten years, each with a chart head,
// 20 order lines and 2 diagnoses a month, visit marks in every month), among
// 199 patients of 10 visits each.
//  - BM_OldSlipAll: period "4.전부" (about 10,800 rows).
//  - BM_OldSlipTwoMonths: the default period "1.2개월".
#include "benchdb.h"
#include "benchmain.h"
#include "chartpatient.h"

#include "app/appschema.h"
#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/chartschema.h"
#include "chart/services/class_w_chartmodule.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;

namespace {

using namespace chartbench;

// Times one search over a short and a long period on the same data, so that the two differ only in
// the period asked for and the rows it brings. The database is filled once, on the first run, and
// the program's settings are set to the department used in the inserted rows. Both benchmarks go
// through one routine, which repeats the search into the same two grids and then checks that
// enough rows came back. Too few rows abort the program, so a search that finds nothing cannot
// pass as a fast one.
constexpr int kVisits = 500;
constexpr int kOtherVisits = 10;

// Visits are numbered from 0, so the last of 500 is number 499.
QString latestVisit() { return visitDay(kVisits - 1); }

void failOldSlip(const char *what)
{
    std::fprintf(stderr, "bench_oldslip: %s\n", what);
    std::abort();
}

void insertVisit(AdoConnection &db, const QString &chartNo, const QString &ymd)
{
    db.Exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, defday_t, mymemo_t) "
                "VALUES (?, ?, 1, 1, 1, ?, 'memo')",
                {chartNo, ymd, ymd}));
    for (int r = 1; r <= kLines; ++r)
        db.Exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t, dos_s, "
                    "day_s, hang_t) VALUES (?, ?, 1, 1, ?, ?, ?, 'order', 1, 3, '03')",
                    {chartNo, ymd, r, r == 1 ? 2 : 3, mediCode(r)}));
}

// Takes months as yyyyMM and keeps one row a year with a column for each month. The year rows go
// in first, since an UPDATE changes only rows that exist. The set of years keeps a year with
// several months from being inserted twice.
void insertMonths(AdoConnection &db, const QString &chartNo, const QSet<QString> &months)
{
    QSet<QString> years;
    for (const QString &ym : months)
        years << ym.left(4);
    for (const QString &y : years)
        db.Exec(Sql("INSERT INTO chart_month (chartno_t, kwa_i, yyyy_t) VALUES (?, 1, ?)", {chartNo, y}));
    for (const QString &ym : months)
        db.Exec(Sql(QStringLiteral("UPDATE chart_month SET month%1_t = '1' WHERE chartno_t = ? AND kwa_i = 1 AND "
                                   "yyyy_t = ?")
                        .arg(ym.mid(4).toInt()),
                    {chartNo, ym.left(4)}));
}

struct OldSlipFixture {
    QTemporaryDir dir;
    OldSlipFixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("bencholdslip"));
        if (!Schema::ensure(AdoEngine(), orv::app::tables() + orv::reception::tables() + orv::chart::tables() +
                                             orv::masterdata::tables()))
            failOldSlip("schema");
        AdoConnection &db = AdoEngine().Db;
        TransactionScope tx(db);
        // Weekly visits share months; the set keeps each month once, so its diagnoses are inserted
        // once.
        QSet<QString> months;
        for (int n = 0; n < kVisits; ++n) {
            insertVisit(db, kPatient, visitDay(n));
            months << visitDay(n).left(6);
        }
        for (const QString &ym : months)
            for (int r = 1; r <= 2; ++r)
                db.Exec(Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t, nme_t, disymd_t) "
                            "VALUES (?, ?, 1, 1, ?, ?, 'dis', ?)",
                            {kPatient, ym, r, QStringLiteral("J0%1").arg(r), ym + QStringLiteral("01")}));
        insertMonths(db, kPatient, months);
        for (int p = 1; p <= kPatients; ++p) {
            const QString chartNo = QString::number(p);
            // This patient's visits are already in, and a second set would spoil the counts.
            if (chartNo == kPatient)
                continue;
            QSet<QString> own;
            for (int n = 0; n < kOtherVisits; ++n) {
                // Every third visit day counted back from the last: numbers 499, 496 and so on to
                // 472, so these patients' visits lie among the searched patient's latest ones.
                insertVisit(db, chartNo, visitDay(kVisits - 1 - 3 * n));
                own << visitDay(kVisits - 1 - 3 * n).left(6);
            }
            insertMonths(db, chartNo, own);
        }
        db.Exec(Sql("INSERT INTO userlist (userid_t, username_t, kwa_i, sil_i, stymd_t, edymd_t) "
                    "VALUES ('doctor', 'doctor', 1, 1, '19900101', '')"));
        if (!tx.commit())
            failOldSlip("fixture");
        db.Exec(Sql("ANALYZE"));
        // Setup_Rec gives a reference, so these settings outlast the constructor and hold for the
        // searches that follow.
        SetupRecord &s = Setup_Rec();
        s.User.User_Kwa_I = 1;
        s.User.AskKwaSu_I = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
        s.User.OldSlip_Drname_B = true;
    }
};

OldSlipFixture &oldSlipFixture()
{
    static OldSlipFixture f;
    return f;
}

// The fixture and both grids are made before the loop and stay out of the time. The check and the
// rows counter use what the last search left in the grid; atLeast is a lower bound, as the search
// may list further rows.
void runSearch(benchmark::State &state, short joGun, int atLeast)
{
    oldSlipFixture();
    SpreadModel grid(0, 20);
    SpreadModel months(10, 13);
    for (auto _ : state)
        ChartModule().OldSlip_Search(grid, months, kPatient, latestVisit(), 0, joGun, true, true, true, false, false,
                                     false, false);
    if (grid.MaxRows() < atLeast)
        failOldSlip("the patient's past was not listed");
    state.counters["rows"] = grid.MaxRows();
}

// Every visit must be listed with its head and lines: at 20 lines a visit, 500 * 21 = 10,500 rows.
void BM_OldSlipAll(benchmark::State &state) { runSearch(state, 4, kVisits * (kLines + 1)); }
// Expects at least eight weekly visits, 8 * 21 = 168 rows at 20 lines each.
void BM_OldSlipTwoMonths(benchmark::State &state) { runSearch(state, 1, 8 * (kLines + 1)); }

BENCHMARK(BM_OldSlipAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldSlipTwoMonths)->Unit(benchmark::kMillisecond);

} // namespace


int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
