// The desk actions a clinic repeats all day, over its network: on
// PostgreSQL (the test server's variables set), through a stand-in on the
// server's port that holds every packet 0.5 ms each way (1 ms a round trip,
// a server on another computer of the clinic; ORVSQL_BENCH_DELAY_US sets
// another hold, 0 for the loopback's own). Each action gives its round
// trips and its time per run (manual time: the action alone, what leads to
// it not counted). The doctor's chart is the program's own window, with the
// billing cash desk's window: a patient opened (chart number and Enter),
// ten order codes entered, the save ("Ins") until the cash desk shows, the
// cash desk's Esc until the save is over, the waiting list's timer read;
// beside it the laboratory paper's "지 시 만" of 21 lines and a laboratory
// result of the laboratory desk. Before them the program's connection has
// run 68 statements of a morning's other desks, and each action ran once.
// The other desks' actions of a day beside them: the front desk's save of
// a patient and its reception into the waiting list, its lists' timer read,
// the laboratory desk's worklist read and the ward board.
#include "benchdb.h"

#include "support/wireproxy.h"

#include "app/appsubsystem.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/schemaregistry.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/appwindows.h"
#include "app/ui/deskregistry.h"
#include "billing/billingsubsystem.h"
#include "billing/ui/billingwindows.h"
#include "chart/chartsubsystem.h"
#include "chart/laborders/labpapers.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/screen/chartvariant.h"
#include "chart/services/class_w_chartmodule.h"
#include "chartwin/chartwinsubsystem.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/chartwinwindows.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "claimfiles/claimfilessubsystem.h"
#include "claims/claimssubsystem.h"
#include "examdesks/examdeskssubsystem.h"
#include "examdesks/lab/labresults.h"
#include "examdesks/worklist/deskvariant.h"
#include "examdesks/worklist/waitinglist.h"
#include "images/imagessubsystem.h"
#include "masterdata/masterdatasubsystem.h"
#include "payments/paymentssubsystem.h"
#include "payments/ui/paymentswindows.h"
#include "reception/frontdesk/daylists.h"
#include "reception/receptionsubsystem.h"
#include "reception/registration/patientsave.h"
#include "reception/registration/registrationpanel.h"
#include "reception/registration/waitingregistration.h"
#include "reception/ui/receptionwindows.h"
#include "screening/screeningsubsystem.h"
#include "treatment/treatmentsubsystem.h"
#include "ward/board/wardboard.h"
#include "ward/wardsubsystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;

namespace {

constexpr int kPatients = 300;
constexpr int kOrders = 10;
constexpr int kPaperLines = 21;
constexpr int kMorningStatements = 68;
constexpr int kRuns = 10;
const QDate kDay(2005, 6, 10);
const QString kDoctor = QStringLiteral("Kim");

QString dayYmd() { return kDay.toString(QStringLiteral("yyyyMMdd")); }
QString chartNo(int p) { return QString::number(1000 + p); }
QString mediCode(int r) { return QStringLiteral("M%1").arg(r, 3, 10, QLatin1Char('0')); }
QString labCode(int r) { return QStringLiteral("L%1").arg(r, 2, 10, QLatin1Char('0')); }

void fail(const char *what)
{
    std::fprintf(stderr, "bench_network: %s\n", what);
    std::abort();
}

void exec(AdoConnection &db, const Sql &q)
{
    if (!db.Exec(q)) {
        std::fprintf(stderr, "%s\n", qPrintable(db.Errors.value(0)));
        fail("fixture");
    }
}

// The clinic's day: patients with a visit today, the drugs they are given
// and the laboratory's catalogue.
void fillDay(AdoConnection &db)
{
    TransactionScope tx(db);
    for (int p = 1; p <= kPatients; ++p) {
        exec(db, Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, bunbohum_i) VALUES (?, 'patient', "
                     "'8001011234567', 1)",
                     {chartNo(p)}));
        exec(db, Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, age_t, timejubsu_t, sw_degi_i, "
                     "bunbohum_i) VALUES (?, ?, 1, 1, 2, 'patient', '25.05', ?, 1, 1)",
                     {chartNo(p), dayYmd(), QStringLiteral("%1:%2").arg(8 + p / 60, 2, 10, QLatin1Char('0'))
                                                .arg(p % 60, 2, 10, QLatin1Char('0'))}));
    }
    for (int r = 1; r <= kOrders; ++r)
        exec(db, Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, nme_t, bunbohum_i, priceje_s) "
                     "VALUES ('19900101', ?, ?, ?, 'drug', 12, 100)",
                     {mediCode(r), QStringLiteral("Y%1").arg(r), QStringLiteral("약%1").arg(r)}));
    for (int r = 1; r <= kPaperLines; ++r)
        exec(db, Sql("INSERT INTO lab_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i, unit_t)"
                     " VALUES ('A', ?, ?, ?, '4', '9', ?, 'mg/dL')",
                     {QString::number(r), labCode(r), QStringLiteral("item %1").arg(r), r}));
    if (!tx.commit())
        fail("fixture");
    exec(db, Sql("ANALYZE"));
}

void loggedInDoctor()
{
    Clock::setFixed(QDateTime(kDay, QTime(9, 3, 5)));
    UserRec().UserLogin_B = true;
    UserRec().UserId_T = QStringLiteral("kim");
    UserRec().UserName_T = kDoctor;
    Pass().Pass_Clear(true);
    SetupRecord &s = Setup_Rec();
    s.User.AskKwaSu_I = 1;
    s.User.UserKwaTabIndex = 1;
    s.User.User_JinRouSil_I = 2;
    s.User.User_DrName_T = kDoctor;
    s.Kwa(1).Hos.Kwa_I = 1;
    s.Kwa(1).Ask.AskGroup_I = 1;
    s.Kwa(1).Hang.setDrName(1, kDoctor);
}

struct Measure {
    long trips = 0;
    double seconds = 0;
};

// The program as the benchmarks use it: the doctor's chart open, its
// database behind the stand-in.
struct Clinic {
    QTemporaryDir dir;
    std::unique_ptr<orvtest::WireProxy> proxy;
    ChartWindow *chart = nullptr;
    int nextPatient = 0;

    template <typename Work>
    Measure measure(Work work)
    {
        const long before = proxy->roundTrips();
        QElapsedTimer clock;
        clock.start();
        work();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        return {proxy->roundTrips() - before, seconds};
    }

    // The next patient of the day, opened in the chart as the doctor opens
    // one: the chart number typed and Enter.
    QString openNext()
    {
        const QString no = chartNo(1 + nextPatient++ % kPatients);
        chart->Chart_Screen_Clear();
        chart->screen().Mask_W_In.at(0) = no;
        chart->Mask_W_In_KeyDown(0, 13);
        return no;
    }
    void enterOrders()
    {
        for (int r = 1; r <= kOrders; ++r)
            orv::chartwin::Slip_Code_Enter(*chart, r + 1, mediCode(r), orv::chartwin::orderArgsOf(1, 3, QString(), 1, QString(), 0));
    }
    // The save ("Ins") until the cash desk shows, and the desk's Esc until
    // the save is over.
    std::pair<Measure, Measure> saveThroughTheDesk()
    {
        Measure toDesk, close;
        long before = proxy->roundTrips();
        QElapsedTimer clock;
        bool shown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            QWidget *desk = QApplication::activeModalWidget();
            if (!desk || qstrcmp(desk->metaObject()->className(), "frm_W_Price") != 0 || !desk->isVisible())
                return;
            watch.stop();
            shown = true;
            const long at = proxy->roundTrips();
            toDesk = {at - before, double(clock.nsecsElapsed()) / 1e9};
            before = at;
            clock.restart();
            QTest::keyClick(desk, Qt::Key_Escape);
        });
        watch.start(0);
        clock.start();
        chart->menuClicked(QStringLiteral("Menu_W_Insert_L"));
        close = {proxy->roundTrips() - before, double(clock.nsecsElapsed()) / 1e9};
        if (!shown)
            fail("the cash desk did not open");
        return {toDesk, close};
    }
    // The laboratory paper of `no` with 21 lines of the doctor, "지 시 만".
    void sendLabPaper(const QString &no)
    {
        orv::chart::ChartScreen s(ChartVariant::Doctor);
        s.Mask_W_In[0] = no;
        s.DateCombo_W_Slip = dayYmd();
        s.Panel_W_Kwa = QStringLiteral("01.내과");
        s.Panel_W_IpWe = orv::chart::traits(s.variant).ipWeOutCaption;
        s.Panel_W_Inf[0] = QStringLiteral("patient");
        s.Panel_W_Inf[3] = QStringLiteral("25.05");
        orv::app::SpreadModel &paper = s.Sp_W_LabOrderPaper;
        paper.setMaxCols(7);
        for (int r = 1; r <= kPaperLines; ++r) {
            paper.setMaxRows(r);
            paper.setText(r, 0, kDoctor);
            paper.setText(r, 1, QStringLiteral("A"));
            paper.setText(r, 2, QString::number(r));
            paper.setText(r, 3, labCode(r));
        }
        orv::chart::PaperHost host;
        host.ask = [](const QString &, const QString &, bool) { return true; };
        ChartRecord rec;
        orv::chart::runPaperCommand(s, orv::chart::PaperKind::Lab, orv::chart::PaperCommand::OrderOnly, host, rec);
    }
    // The laboratory desk with `no` open: its catalogue and the patient's
    // lines read as the desk reads them.
    orv::examdesks::LabResultEntry labDesk(const QString &no, int line)
    {
        orv::app::SpreadModel grid;
        ChartModule().Lab_Setup_Read(grid, Class_W_ChartModule::Desk_Lab_I, false);
        const int catalogueRows = grid.MaxRows();
        const orv::examdesks::LabGridState st =
            orv::examdesks::fillLabHistory(orv::examdesks::labHistoryRead(no).lines, dayYmd(), catalogueRows, grid);
        orv::examdesks::LabResultEntry e;
        e.chartNo = no;
        e.ymd = dayYmd();
        e.read = st.deskLines;
        const int row = orv::examdesks::labCatalogueRow(grid, catalogueRows, QStringLiteral("A"), QString::number(line));
        e.listRow = st.rowLines.value(row);
        e.ordered = e.listRow != 0;
        e.highestLine = st.highestLine;
        e.g = QStringLiteral("A");
        e.n = QString::number(line);
        e.code = labCode(line);
        e.kwa = 1;
        e.sil = 2;
        e.userName = QStringLiteral("lab");
        return e;
    }
    // A result typed on the laboratory desk.
    static bool labResult(orv::examdesks::LabResultEntry e, const QString &value)
    {
        e.value = value;
        const orv::examdesks::LabSaveOutcome saved = orv::examdesks::labResultSave(e);
        if (!saved.verdict.ok)
            std::fprintf(stderr, "lab result: %s\n", qPrintable(saved.verdict.text));
        return saved.verdict.ok;
    }
};

Clinic &clinic()
{
    static Clinic c;
    return c;
}

void registerAll()
{
    orv::app::registerRules();
    orv::app::registerWindows();
    orv::masterdata::registerRules();
    orv::reception::registerRules();
    orv::reception::registerWindows();
    orv::chart::registerRules();
    orv::chartwin::registerRules();
    orv::chartwin::registerWindows();
    orv::billing::registerRules();
    orv::billing::registerWindows();
    orv::payments::registerRules();
    orv::payments::registerWindows();
    orv::examdesks::registerRules();
    // The other subsystems' tables, which the chart reads too.
    orv::claims::registerRules();
    orv::claimfiles::registerRules();
    orv::ward::registerRules();
    orv::screening::registerRules();
    orv::treatment::registerRules();
    orv::images::registerRules();
}

void setUp()
{
    Clinic &c = clinic();
    Msg::installScripted();
    registerAll();
    useBenchDatabase(c.dir.path(), QStringLiteral("benchnetwork"));
    if (!SchemaRegistry::ensureAll(AdoEngine()).ok)
        fail("schema");
    fillDay(AdoEngine().Db);
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    const int delayUs = qEnvironmentVariableIsSet("ORVSQL_BENCH_DELAY_US")
                            ? qEnvironmentVariableIntValue("ORVSQL_BENCH_DELAY_US")
                            : 500;
    c.proxy = std::make_unique<orvtest::WireProxy>(AdoEngine().ServerName_T(), std::chrono::microseconds(delayUs));
    AdoEngine().setServerName_T(c.proxy->server());
    loggedInDoctor();
    // What the morning's other desks ran on the program's connection.
    for (int n = 0; n < kMorningStatements; ++n)
        if (AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT CAST(? AS integer) + %1 AS v").arg(n), {n}), true, true)
            == QueryResult::Error)
            fail("morning");
    DeskRegistry::open(QStringLiteral("frm_W_Chart_Main"), false);
    c.chart = qobject_cast<ChartWindow *>(DeskRegistry::instance(QStringLiteral("frm_W_Chart_Main")));
    if (!c.chart)
        fail("chart window");
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Each action once, as the day's first patients had them.
    const QString first = c.openNext();
    c.enterOrders();
    c.saveThroughTheDesk();
    c.chart->WaitingList_Load();
    c.sendLabPaper(first);
    Clinic::labResult(c.labDesk(first, 1), QStringLiteral("5.5"));
}

// Each run of `run`, which does what leads to its action and gives the
// measure of the action (of `parts` like parts, given per part).
template <typename Run>
void eachRun(benchmark::State &state, Run run, int parts = 1)
{
    long trips = 0;
    for (auto _ : state) {
        const Measure m = run();
        trips += m.trips;
        state.SetIterationTime(m.seconds / parts);
    }
    state.counters["round_trips"] = benchmark::Counter(double(trips) / parts, benchmark::Counter::kAvgIterations);
}

void BM_ChartOpen(benchmark::State &state)
{
    eachRun(state, [] { return clinic().measure([] { clinic().openNext(); }); });
}

void BM_OrderCodeTyped(benchmark::State &state)
{
    eachRun(
        state,
        [] {
            clinic().openNext();
            return clinic().measure([] { clinic().enterOrders(); });
        },
        kOrders);
}

// The save with ten orders until the cash desk shows, or the desk's Esc.
void saveRuns(benchmark::State &state, bool close)
{
    eachRun(state, [close] {
        clinic().openNext();
        clinic().enterOrders();
        const auto [toDesk, deskClose] = clinic().saveThroughTheDesk();
        return close ? deskClose : toDesk;
    });
}

void BM_ChartSaveUntilTheCashDesk(benchmark::State &state) { saveRuns(state, false); }
void BM_CashDeskClose(benchmark::State &state) { saveRuns(state, true); }

void BM_WaitingListTimerRead(benchmark::State &state)
{
    eachRun(state, [] { return clinic().measure([] { clinic().chart->WaitingList_Load(); }); });
}

void BM_LabPaperSend21Lines(benchmark::State &state)
{
    eachRun(state, [] {
        const QString no = chartNo(1 + clinic().nextPatient++ % kPatients);
        return clinic().measure([&] { clinic().sendLabPaper(no); });
    });
}

void BM_LabDeskResult(benchmark::State &state)
{
    int line = 0;
    eachRun(state, [&line] {
        line = line % kPaperLines + 1;
        const orv::examdesks::LabResultEntry e = clinic().labDesk(chartNo(1), line);
        bool saved = false;
        const Measure m = clinic().measure([&] { saved = Clinic::labResult(e, QString::number(line)); });
        if (!saved)
            fail("lab result");
        return m;
    });
}

// The front desk's panel of new patient `n` (an insurance card with it).
orv::reception::RegistrationPanel frontDeskPanel(int n)
{
    orv::reception::RegistrationPanel panel;
    panel.mask[0] = QString::number(5000 + n);
    panel.mask[1] = QStringLiteral("8001011234567");
    panel.text[0] = QStringLiteral("patient");
    panel.combo[0] = 1;
    panel.combo[5] = 2;
    panel.kwaItem = QStringLiteral("01.내과");
    panel.inf = orv::reception::newCaption();
    panel.workingDate = dayYmd();
    panel.cards = {{QStringLiteral("20050101"), QStringLiteral("C1"), QStringLiteral("서울"), QStringLiteral("J1"),
                    QStringLiteral("patient"), QStringLiteral("8001011234567"), QStringLiteral("0"), QStringLiteral("1")}};
    return panel;
}

void BM_FrontDeskSave(benchmark::State &state)
{
    int n = 0;
    eachRun(state, [&n] {
        orv::reception::RegistrationPanel panel = frontDeskPanel(++n);
        bool saved = false;
        const Measure m = clinic().measure([&] {
            saved = orv::reception::writePatient(programDb(), panel, {false, QStringLiteral("WS1"), dayYmd()}).saved;
        });
        if (!saved)
            fail("front desk save");
        return m;
    });
}

void BM_FrontDeskReception(benchmark::State &state)
{
    int n = 0;
    eachRun(state, [&n] {
        // The patients the front desk saved, received.
        orv::reception::RegistrationPanel panel = frontDeskPanel(++n);
        panel.inf = QString();
        Class_W_Rec_List rec = orv::reception::fillReceptionRecord(panel, QStringLiteral("nurse"), QStringLiteral("10:00:00"));
        return clinic().measure([&] { orv::reception::registerWaiting(programDb(), rec, orv::reception::misuCaption(), {}); });
    });
}

void BM_FrontDeskListsTimerRead(benchmark::State &state)
{
    orv::reception::ListFilter f;
    f.ymd = dayYmd();
    f.tabKwa = {0, 1};
    f.degiFilter = -1;
    f.bankListUse = true;
    orv::reception::DayLists lists;
    lists.Refresh_Waiting_Lists(f, AdoEngine().settings());
    eachRun(state, [&] { return clinic().measure([&] { lists.Refresh_Waiting_Lists(f, AdoEngine().settings()); }); });
}

void BM_LabDeskWorklistTimerRead(benchmark::State &state)
{
    const orv::examdesks::DeskVariant &lab = orv::examdesks::deskVariant(orv::examdesks::Desk::Lab);
    const orv::examdesks::WorklistFilter filter{dayYmd(), dayYmd(), 0, 0, 3, false};
    orv::app::SpreadModel grid;
    eachRun(state, [&] {
        return clinic().measure(
            [&] { orv::examdesks::fillWorklist(lab, orv::examdesks::waitingListLoad(lab, filter).rows, grid); });
    });
}

void BM_WardBoard(benchmark::State &state)
{
    orv::app::SpreadModel grid;
    eachRun(state, [&] {
        return clinic().measure([&] { orv::ward::Load_Ward_Board(grid, orv::ward::BoardHost::WardWindow); });
    });
}

BENCHMARK(BM_ChartOpen)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderCodeTyped)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartSaveUntilTheCashDesk)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashDeskClose)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabPaperSend21Lines)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabDeskResult)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaitingListTimerRead)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontDeskSave)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontDeskReception)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontDeskListsTimerRead)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabDeskWorklistTimerRead)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WardBoard)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!benchOnPostgres()) {
        std::fprintf(stderr, "bench_network: the network is measured on PostgreSQL (ORVSQL_TEST_PG_HOST)\n");
        return 0;
    }
    setUp();
    benchmark::RunSpecifiedBenchmarks();
    const Msg::Scripted *boxes = dynamic_cast<const Msg::Scripted *>(&Msg::service());
    if (boxes)
        for (const Msg::Scripted::Shown &b : boxes->shown())
            std::fprintf(stderr, "box: %s\n", qPrintable(b.text));
    delete clinic().chart;
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    benchmark::Shutdown();
    return 0;
}
