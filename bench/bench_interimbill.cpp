// The interim bill of a long stay on the embedded database (or PostgreSQL
// with the test server's variables): a 180-day insured stay of one patient,
// one inpatient chart a day with 40 subtotal rows, among 200 other patients'
// visits of the same months. One run is what "다시 계산" does: the stay's
// sums, deposits and numbers, then the older sheet and both current-form
// sheets filled.
#include "benchdb.h"
#include "benchmain.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "chart/chartschema.h"
#include "payments/paymentsschema.h"
#include "reception/receptionschema.h"
#include "ward/receipts/interimbill.h"
#include "ward/receipts/receiptsheets.h"
#include "ward/wardschema.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace orv::app;

namespace {

// Times the recalculation of one patient's long hospital stay and the filling of its three sheets.
// InterimFixture stores the visits, subtotals and deposits once and also holds the inputs that a
// window would supply: the stay list with one row, the patient and the setup. The benchmark sets
// up its sheets ahead of the loop; each iteration then calls Ip_Mid_Calc_Show and hands its
// result, with the calc record it filled, to fillInterimSheets.
constexpr int kStayDays = 180;
constexpr int kSubtotalRows = 40;
constexpr int kOtherPatients = 200;
// The stay list's third cell repeats this date as the text 2024-01-02; change both together.
const QDate kAdmitted(2024, 1, 2);

void exec(AdoConnection &db, const Sql &q)
{
    if (!db.Exec(q))
        std::abort();
}

// One inpatient visit of `chartNo` on `day` with its head, visit row and
// subtotal rows.
void addVisit(AdoConnection &db, const QString &chartNo, const QDate &day, int rows)
{
    // The four key values, in the column order that all three inserts begin with; the other values
    // are appended after them.
    const QVariantList key = {chartNo, day.toString(QStringLiteral("yyyyMMdd")), 13, 2};
    exec(db, Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, price_so_1_s) VALUES (?, ?, ?, ?, ?)",
                 key + QVariantList{12000}));
    exec(db, Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i) VALUES (?, ?, ?, ?, 7)", key));
    // Amounts grow with the row number, so each row's sum differs: 40 rows of 100 * r come to
    // 82,000 a visit in su_s.
    for (int r = 1; r <= rows; ++r)
        exec(db, Sql("INSERT INTO chart_soge (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, su_s, je_s, he_s)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                     key + QVariantList{r, 100 * r, 10 * r}));
}

struct InterimFixture {
    QTemporaryDir dir;
    SpreadModel stays;
    PublicDimRecord patient;
    SetupRecord setup;

    InterimFixture()
    {
        useBenchDatabase(dir.path(), QStringLiteral("benchinterimbill"));
        QList<Schema::Table> tables = orv::reception::tables() + orv::ward::tables();
        // Takes only three tables from the chart and payments schemas; a query that needs another
        // one must have it added here.
        for (const Schema::Table &t : orv::chart::tables() + orv::payments::tables())
            if (t.name == QLatin1String("chart_head") || t.name == QLatin1String("chart_soge")
                || t.name == QLatin1String("list_append"))
                tables << t;
        if (!Schema::ensure(AdoEngine(), tables))
            std::abort();
        AdoConnection &db = AdoEngine().Db;
        {
            TransactionScope tx(db);
            for (int d = 0; d < kStayDays; ++d)
                addVisit(db, QStringLiteral("100"), kAdmitted.addDays(d), kSubtotalRows);
            // Each of these patients gets 12 visits, 15 days apart, starting up to 14 days in. The
            // last possible day is 165 + 14 = 179, still inside the stay, and chart numbers 1001
            // to 1200 cannot meet the patient's 100.
            for (int p = 1; p <= kOtherPatients; ++p)
                for (int d = 0; d < kStayDays; d += 15)
                    addVisit(db, QString::number(1000 + p), kAdmitted.addDays(d + p % 15), 10);
            // One deposit a week from day 0 to day 175, 26 in all.
            for (int d = 0; d < kStayDays; d += 7)
                exec(db, Sql("INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
                             " VALUES ('100', 7, ?, 100000, 50000, 0)",
                             {kAdmitted.addDays(d).toString(QStringLiteral("yyyyMMdd"))}));
            if (!tx.commit())
                std::abort();
        }
        exec(db, Sql("ANALYZE"));

        // The stay list's row of the stay in admission column 8.
        stays.setMaxRows(1);
        stays.setMaxCols(11);
        const QStringList cells{QStringLiteral("7"), QStringLiteral("1.보험입원"), QStringLiteral("2024-01-02"),
                                QString(), QStringLiteral("301"), QStringLiteral("2"), QString(), QString(),
                                QStringLiteral("13.정형외과"), QString(), QStringLiteral("김의사")};
        // Grid columns count from 1 and the list from 0, hence c - 1.
        for (int c = 1; c <= 11; ++c)
            stays.setText(1, c, cells.at(c - 1));
        patient.ChartNo_T = QStringLiteral("100");
        patient.Nm_T = QStringLiteral("홍길동");
        setup.User.AskKwaSu_I = 1;
        // The same 13 as kwa_i in addVisit() and the number at the start of the stay row's ninth
        // cell.
        setup.Kwa(1).Hos.Kwa_I = 13;
    }
};

InterimFixture &interimFixture()
{
    static InterimFixture f;
    return f;
}

void BM_InterimBill(benchmark::State &state)
{
    InterimFixture &f = interimFixture();
    SpreadModel deposits(3, 8), older, landscape, portrait;
    orv::ward::setUpOlderSheet(older);
    orv::ward::setUpCurrentSheet(landscape, 0);
    orv::ward::setUpCurrentSheet(portrait, 1);
    // A fixed number in place of a ledger lookup, so no such lookup enters the measured time.
    const orv::ward::LedgerNumber ledger = [](const QString &, const QString &) { return 5.0f; };
    // The day after the last visit: the visits run from day 0 to day 179, and this is day 180,
    // 2024-06-30.
    const QDate today = kAdmitted.addDays(kStayDays);
    IpCalcRecord calc;
    for (auto _ : state) {
        const orv::ward::InterimRun run = orv::ward::Ip_Mid_Calc_Show(f.stays, 1, deposits, kAdmitted, today, today,
                                                                      calc, f.patient, ledger, f.setup);
        // A run that ends early would look fast, so any outcome but a finished calculation stops
        // the program.
        if (run.outcome != orv::ward::InterimRun::Outcome::Calculated)
            std::abort();
        orv::ward::fillInterimSheets(run, calc, {&older, &landscape, &portrait}, today, f.setup);
    }
    state.counters["deposits"] = deposits.MaxRows() - 1;
    state.counters["fee_row_1"] = calc.SoGe_Su_S[1];
    state.SetLabel(benchBackend());
}

BENCHMARK(BM_InterimBill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
