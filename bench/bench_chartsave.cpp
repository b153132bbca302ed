// Saving a chart in the doctor's chart (on the embedded database, or on
// PostgreSQL when the test server's variables are set): the whole
// Chart_Save in the save-only mode (stand-in fee engine and cash desk) of a
// 20-line outpatient chart with 2 diagnoses, for a patient with 500 visits
// of 20 lines each among 200 patients, and the clinic's other visits up to
// 1,000,000 visit rows (the opening benchmark's tables).
#include "benchdb.h"
#include "benchmain.h"
#include "chartpatient.h"

#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/settings/setup_rec.h"
#include "chart/chartschema.h"
#include "chart/records/chartrec.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/screen/recordtoscreen.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace {

using namespace chartbench;

// Visits are numbered from 0, so the latest one, which the benchmark saves, is kVisits - 1.
constexpr int kVisits = 500;

// Ends the program at once, so a broken setup or save never yields a timing.
void fail(const char *what)
{
    std::fprintf(stderr, "bench_chartsave: %s\n", what);
    std::abort();
}

// Stores the patient's history, the other visits and the settings, once per run. The rows share
// one transaction and are analysed after its commit, so the planner's statistics cover them.
struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchchartsave"));
        if (!Schema::ensure(AdoEngine(), orv::reception::tables() + orv::chart::tables() + orv::masterdata::tables()))
            fail("schema");
        AdoConnection &db = AdoEngine().Db;
        TransactionScope tx(db);
        insertPatientsAndMedicines(db);
        for (int n = 0; n < kVisits; ++n) {
            const QString ymd = visitDay(n);
            db.Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, bunbohum_i) "
                        "VALUES (?, ?, 1, 1, 'patient', 1)",
                        {kPatient, ymd}));
            db.Exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, defday_t, jinroukwa_i) "
                        "VALUES (?, ?, 1, 1, ?, 1)",
                        {kPatient, ymd, ymd}));
            insertOrderLines(db, ymd);
        }
        // The patient's own visits are subtracted, so the list table is meant to hold kListRows
        // rows in total.
        insertOtherVisits(db, kListRows - kVisits);
        // Only the month of the last visit gets diagnoses, as J01 and J02; left(6) cuts the day
        // off its date.
        for (int r = 1; r <= 2; ++r)
            db.Exec(Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t, nme_t, nmk_t) "
                        "VALUES (?, ?, 1, 1, ?, ?, 'dis', 'dis')",
                        {kPatient, visitDay(kVisits - 1).left(6), r, QStringLiteral("J0%1").arg(r)}));
        if (!tx.commit())
            fail("fixture");
        db.Exec(Sql("ANALYZE"));
        AdoEngine().Close_Db();
        // The settings use the same department number 1 that the rows above carry in kwa_i.
        SetupRecord &s = Setup_Rec();
        s.User.UserKwaTabIndex = 1;
        s.User.AskKwaSu_I = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
    }
};

// Names the patient's last visit on the screen, loads it, then saves that same chart in each
// iteration. Loading comes before the loop, so only the saves are timed.
void BM_ChartSave(benchmark::State &state)
{
    static Fixture f;
    ChartScreen s(ChartVariant::Doctor);
    s.Mask_W_In.at(0) = kPatient;
    s.DateCombo_W_Slip = visitDay(kVisits - 1);
    s.Panel_W_Kwa = QStringLiteral("01.내과");
    s.Panel_W_IpWe = orv::chart::ipWeState(ChartVariant::Doctor, 1).caption;
    // Must come after the patient, date, department and in/out fields are set, and before the
    // first save, which works from this screen.
    orv::chart::Chart_Record_To_Screen_B(s, {QStringLiteral("01.내과")});
    s.Combo_W_Slip.at(2) = 1;
    bool saved = true;
    // The call stands left of the && on purpose: it runs in every iteration, and one failed save
    // keeps the flag false to the end. The other way round, a failure would skip all later saves.
    for (auto _ : state)
        saved = orv::chart::Chart_Save(s, 1).saved && saved;
    // Looks at the last order line and the second diagnosis, so a chart that was loaded or kept
    // only in part also ends the run.
    if (!saved || ChartRec().Slip(kLines).Code_T != mediCode(kLines) || ChartRec().Dis(2).Code_T.isEmpty())
        fail("the chart was not saved");
    state.counters["lines"] = kLines;
}

BENCHMARK(BM_ChartSave)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
