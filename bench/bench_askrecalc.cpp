// The claims desk's recalculation ("다시 계산") in its shown window, offscreen,
// over 2,000 listed visits: the desk follows the work on its visit list
// (the row of each visit becomes the list's current row), writes its caption
// and progress, and lets the window paint between visits.
//
// StoredCharts: the whole run on the embedded database (or PostgreSQL, with
// the test server's variables): 2,000 stored outpatient visits of 1,000
// patients, 10 order lines each, loaded, priced by the program's fee engine
// and saved again through the chart save's writers.
// DeskOnly: the same list with the chart load, the pricing and the save left
// out (every visit found, nothing written): what the desk itself costs a
// visit, its painting included.
// Both at 1280x800 and at 1920x1080.
#include "benchdb.h"
#include "benchmain.h"
#include "claimpatients.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "billing/billingschema.h"
#include "billing/engine/billingfeeengine.h"
#include "chart/chartschema.h"
#include "chart/records/chartrec.h"
#include "claims/claimsschema.h"
#include "claims/desk/chartchainsaver.h"
#include "claims/desk/claimfileservices.h"
#include "claims/desk/recalc.h"
#include "claims/desk/worklists.h"
#include "claims/ui/frm_w_ask.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

using namespace orv::app;
using namespace orv::claims;

namespace {

constexpr int kPatients = 1000;
constexpr int kVisitsPerPatient = 2;
constexpr int kVisits = kPatients * kVisitsPerPatient;
constexpr int kLinesPerVisit = 10;

QString chartNoOf(int patient) { return QString::number(10000 + patient); }
QString ymdOf(int visit) { return QStringLiteral("202601%1").arg(visit * 10, 2, 10, QLatin1Char('0')); }

// The claim files' operations the desk starts as it opens, left out.
struct NoClaimFiles : desk::ClaimFileServices {
    void Edi_Askin(SpreadModel &, master::MasterRunContext &, const QString &, short, short) override {}
    void Edi_Askin060(SpreadModel &, master::MasterRunContext &, const QString &, const QString &, short,
                      short) override
    {
    }
    void Edi_OpenMaster(SpreadModel &, SpreadModel &, master::MasterRunContext &, const QString &, short, short,
                        short) override
    {
    }
    void Edi_OpenMaster060(SpreadModel &, SpreadModel &, master::MasterRunContext &, const QString &,
                           const QString &, short, short, short) override
    {
    }
    void Edi_ChaDung(SpreadModel &, const QString &, short, short) override {}
    void Edi_ChaDung060(SpreadModel &, const QString &, const QString &, short, short) override {}
    void Edi_FileList(bool) override {}
    void Edi_FileList060(bool) override {}
    void EdiView_FileList060(bool) override {}
    void Drg_Setup() override {}
};

// Saves nothing: the desk-only run.
struct NoSave : desk::RecalcChartSaver {
    Step Save(ChartRecord &, const QString &, short) override { return Step::None; }
};

struct Fixture {
    QTemporaryDir dir;
    Fixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchrecalc"));
        for (const auto &tables : {orv::reception::tables(), orv::chart::tables(), orv::claims::tables(),
                                   orv::masterdata::tables(), orv::billing::tables()})
            if (!Schema::ensure(AdoEngine(), tables))
                std::abort();
        AdoEngine().Open_Db_B();
        AdoEngine().Db.Exec(Sql("CREATE TABLE ip_inf (chartno_t varchar(15) NOT NULL DEFAULT ' ',"
                                " col_i smallint NOT NULL DEFAULT 0, startymd_t varchar(8) NOT NULL DEFAULT ' ',"
                                " endymd_t varchar(8) NOT NULL DEFAULT ' ', PRIMARY KEY (chartno_t, col_i))"));
        TransactionScope tx(AdoEngine().Db);
        for (int p = 1; p <= kPatients; ++p) {
            const QString chartNo = chartNoOf(p);
            insertClaimPatient(chartNo);
            for (int v = 1; v <= kVisitsPerPatient; ++v) {
                insert("list",
                       {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "johapno_t", "jungno_t", "johapbun_i",
                        "price_b_tot_s", "price_b_cho_s", "price_s_tot_s", "nm_t"},
                       {chartNo, ymdOf(v), 1, 1, 1, QStringLiteral("12345678"), QStringLiteral("12345"), 1, 10000,
                        7000, 3000, QStringLiteral("환자")});
                insert("chart_head", {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "defday_t", "jinroukwa_i"},
                       {chartNo, ymdOf(v), 1, 1, QStringLiteral("2026-01-10 10:30"), 1});
                for (int r = 1; r <= kLinesPerVisit; ++r)
                    insert("chart_slip",
                           {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "row_i", "sw_i", "code_t", "dos_s", "day_s",
                            "dosask_s", "hang_t", "bunchonggu_i", "codey_t", "danga_s"},
                           {chartNo, ymdOf(v), 1, 1, r, 3, QStringLiteral("AA%1").arg(r), 1, 1, 1,
                            QStringLiteral("01"), 1, QStringLiteral("AA%1").arg(r), 1000});
            }
        }
        if (!tx.commit())
            std::abort();
        AdoEngine().Close_Db();

        Pass().Pass_Ask_I = 1;
        Setup_Rec().User.UserKwaTabIndex = 1;
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        desk::installClaimFileServices(std::make_unique<NoClaimFiles>());
        orv::billing::installFeeEngine();
        desk::installRecalcChartSaver(std::make_unique<desk::ChartChainSaver>());
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The desk shown at `width` x `height` on its review tab, its list 1 holding
// every stored visit.
std::unique_ptr<frm_W_Ask> shownDesk(int width, int height)
{
    fixture();
    auto desk = std::make_unique<frm_W_Ask>();
    desk->resize(width, height);
    desk->show();
    desk->Tab_W_Ask->setCurrentIndex(0);
    SpreadModel &list1 = *desk->Sp_W_List[1];
    list1.setMaxCols(std::max(list1.MaxCols(), desk::VisitCol::Count));
    list1.setMaxRows(kVisits);
    int row = 0;
    for (int p = 1; p <= kPatients; ++p)
        for (int v = 1; v <= kVisitsPerPatient; ++v) {
            ++row;
            list1.setText(row, desk::VisitCol::ChartNo, chartNoOf(p));
            list1.setText(row, desk::VisitCol::Name, QStringLiteral("환자 %1").arg(p));
            list1.setText(row, desk::VisitCol::Ymd, ymdOf(v));
            list1.setText(row, desk::VisitCol::Kwa, QStringLiteral("1"));
            list1.setText(row, desk::VisitCol::IpWe, QStringLiteral("1"));
            list1.setText(row, desk::VisitCol::KeyChartNo, chartNoOf(p));
            list1.setText(row, desk::VisitCol::KeyYmd, ymdOf(v));
        }
    desk->Sp_W_ListView[1]->applyLayout();
    QCoreApplication::processEvents();
    return desk;
}

void report(benchmark::State &state)
{
    // Boxes the runs showed (a failed load or save): none when all went well.
    if (const auto *boxes = dynamic_cast<const Msg::Scripted *>(&Msg::service()))
        state.counters["boxes"] = double(boxes->shown().size());
    state.counters["visits"] = kVisits;
    // CPU time a visit.
    state.counters["per_visit"] =
        benchmark::Counter(kVisits, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DeskRecalcStoredCharts(benchmark::State &state)
{
    std::unique_ptr<frm_W_Ask> desk = shownDesk(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        desk->commands.reCalc(false);
    report(state);
}

void BM_DeskRecalcDeskOnly(benchmark::State &state)
{
    std::unique_ptr<frm_W_Ask> desk = shownDesk(int(state.range(0)), int(state.range(1)));
    NoSave save;
    desk::RecalcReaders readers;
    readers.findChart = [](const QString &, const QString &, short, short) { return true; };
    readers.readFees = [](const QString &, short) {};
    for (auto _ : state)
        desk::Ask_ReCalc(*desk->Sp_W_List[1], *desk->Sp_W_Err, desk->runContext(), false, save, Setup_Rec(), readers);
    report(state);
}

} // namespace

BENCHMARK(BM_DeskRecalcStoredCharts)->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DeskRecalcDeskOnly)->Args({1280, 800})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv);
}
