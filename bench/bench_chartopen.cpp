// Opening a patient in the doctor's chart on the embedded database, and the
// chart windows' waiting list.
//  - BM_OpenPatient: 200 patients, one of them with 500 visits over ten
//    years, each with a chart head, 20 order lines and 2 diagnoses; the
//    chart of his latest visit loaded (with the master refresh of its 20
//    orders) and shown into the grid models, his day list, calendar marks
//    and visit tree.
//  - BM_WaitingList: one day's 300 visits among 1,000,000 visit rows.
#include "benchdb.h"
#include "benchmain.h"
#include "chartpatient.h"

#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/settings/setup_rec.h"
#include "chart/chartschema.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/screen/recordtoscreen.h"
#include "chartwin/visits/visitlists.h"
#include "chartwin/visits/waitinglist.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace {

using namespace chartbench;

constexpr int kVisitsOfPatient = 500;

QString lastVisit() { return visitDay(kVisitsOfPatient - 1); }
// A day of the other visit rows, 300 of them from 2020-01-01 on.
QString busyDay() { return ymdOf(QDate(2020, 1, 1).addDays(1000)); }

void fail(const char *what)
{
    std::fprintf(stderr, "bench_chartopen: %s\n", what);
    std::abort();
}

void insertPatientVisit(AdoConnection &db, int n)
{
    const QString ymd = visitDay(n);
    db.Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, bunbohum_i, bunchojejin_i, yulyek_i, "
                "tooyakilsu_i, sil_i, number_ps_i, price_s_tot_s, sw_etc4_i) "
                "VALUES (?, ?, 1, 1, 'patient', 1, ?, 10, 3, 1, ?, 12000, 1)",
                {kPatient, ymd, n % 5 == 0 ? 1 : 4, n}));
    db.Exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, defday_t, mymemo_t, jinroukwa_i) "
                "VALUES (?, ?, 1, 1, ?, 'memo', 1)",
                {kPatient, ymd, ymd}));
    insertOrderLines(db, ymd);
}

struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchchartopen"));
        if (!Schema::ensure(AdoEngine(), orv::reception::tables() + orv::chart::tables() + orv::masterdata::tables()))
            fail("schema");
        AdoConnection &db = AdoEngine().Db;
        TransactionScope tx(db);
        insertPatientsAndMedicines(db);
        for (int n = 0; n < kVisitsOfPatient; ++n)
            insertPatientVisit(db, n);
        // Two diagnoses in each month of every fourth visit (a month once).
        QSet<QString> months;
        for (int m = 0; m < kVisitsOfPatient / 4; ++m)
            months << visitDay(4 * m).left(6);
        for (const QString &ym : months)
            for (int r = 1; r <= 2; ++r)
                db.Exec(Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t, nme_t, nmk_t) "
                            "VALUES (?, ?, 1, 1, ?, ?, 'dis', 'dis')",
                            {kPatient, ym, r, QStringLiteral("J0%1").arg(r)}));
        insertOtherVisits(db, kListRows - kVisitsOfPatient);
        // The rows' commit waits for its log flush: a vacuum marks a page all-visible only
        // then, and the test server commits asynchronously.
        if (benchOnPostgres())
            db.Exec(Sql("SET synchronous_commit TO on"));
        if (!tx.commit())
            fail("fixture");
        // On PostgreSQL with the visibility map too, as the server's autovacuum keeps it
        // for a table of years of visits: its plans read a day's rows from an index alone.
        db.Exec(Sql(benchOnPostgres() ? "VACUUM ANALYZE" : "ANALYZE"));
        SetupRecord &s = Setup_Rec();
        s.User.UserKwaTabIndex = 1;
        s.User.AskKwaSu_I = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenPatient(benchmark::State &state)
{
    fixture();
    ChartScreen s(ChartVariant::Doctor);
    s.Mask_W_In.at(0) = kPatient;
    s.DateCombo_W_Slip = lastVisit();
    s.DateCombo_W_Cal = lastVisit();
    s.Panel_W_Kwa = QStringLiteral("01.내과");
    s.Panel_W_IpWe = orv::chart::ipWeState(ChartVariant::Doctor, 1).caption;
    const QStringList departments = {QStringLiteral("01.내과")};
    int nodes = 0;
    bool noted = false;
    for (auto _ : state) {
        orv::chart::clearSlipGrid(s.Sp_W_Slip, true);
        s.Sp_W_Dis.clear(-1, -1, -1, -1);
        Class_W_SubFunction::Calender_Sp_Set(s.DateCombo_W_Cal, s.Sp_W_Cal);
        orv::chartwin::Visits::DayList_Load(s, kPatient);
        noted = orv::chart::Chart_Record_To_Screen_B(s, departments);
        nodes = int(orv::chartwin::Visits::DayTree_Fill(s).size());
    }
    if (!noted || ChartRec().Slip(kLines).CodeY_T.isEmpty() || s.Sp_W_DayList.MaxRows() != kVisitsOfPatient)
        fail("the patient's chart was not opened");
    state.counters["visits"] = s.Sp_W_DayList.MaxRows();
    state.counters["nodes"] = nodes;
}

void BM_WaitingList(benchmark::State &state)
{
    fixture();
    SpreadModel grid;
    orv::chartwin::Waiting::WaitingQuery q;
    q.ymd = busyDay();
    q.kwaText = QStringLiteral("00.All");
    q.roomText = QStringLiteral("0.All");
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::chartwin::Waiting::WaitingList_Load(grid, ChartVariant::Doctor, q));
    if (grid.MaxRows() != kPerDay)
        fail("the day's visits were not listed");
    state.counters["rows"] = grid.MaxRows();
}

BENCHMARK(BM_OpenPatient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaitingList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
