// The database server restarts while a patient's chart is open in the
// doctor's chart: the codes typed afterwards are looked up and the save
// writes the chart whole, also when a look-up was tried while the server
// was away.
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/celltyping.h"
#include "support/modalbox.h"
#include "support/serverproxy.h"
#include "support/whenready.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/db/connectattempt.h"
#include "app/db/adorecordset.h"
#include "app/db/dbfailures.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/spreadview.h"
#include "billing/engine/billingfeeengine.h"
#include "billing/ui/frm_w_price.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/services/feeengine.h"
#include "payments/paymentsschema.h"
#include "payments/rows/bankstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

class ChartReconnect : public orvtest::OpenedPatientWindowTest
{
protected:
    // The chart of patient 100 open in the doctor's chart, the server ends
    // every connection of the program; with `typedWhileAway` a disease code
    // and an item code are typed, and the chart saved, while the server is
    // away (nothing answers where it was) before it is back. Then both codes
    // are typed and the chart saved.
    void restartWhileTheChartIsOpen(bool typedWhileAway);

};

constexpr auto kDiagnoses = "SELECT code_t FROM chart_dis WHERE chartno_t = '100' AND ym_t = '200506' ORDER BY row_i";
constexpr auto kLines = "SELECT code_t FROM chart_slip WHERE chartno_t = '100' AND ymd_t = '20050610' ORDER BY row_i";

} // namespace

void ChartReconnect::restartWhileTheChartIsOpen(bool typedWhileAway)
{
    addDigestiveCodes();
    orvtest::RecordingCashDesk *cashDesk = orvtest::RecordingCashDesk::install();
    ChartWindow &w = open(ChartVariant::Doctor);
    enterChartNumber(w);
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    // What the chart's save writes with nothing typed and no restart.
    w.menuClicked(u("Menu_W_InsertOnly_L"));
    const QStringList savedBefore = stored(kLines);
    ASSERT_EQ(cashDesk->held.size(), 1);
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동")) << "the chart stays open after its save";
    SpreadModel &dis = w.screen().Sp_W_Dis;
    SpreadModel &slip = w.screen().Sp_W_Slip;
    const int disRow = freeRow(dis, 1);
    const int slipRow = freeRow(slip, 2);
    ASSERT_GT(disRow, 0);
    ASSERT_GT(slipRow, 0);
    SpreadView *disView = w.grids.value(u("Sp_W_Dis"));
    SpreadView *slipView = w.grids.value(u("Sp_W_Slip"));
    msgs->clear();

    EXPECT_GE(dropProgramConnections(), 1);
    if (typedWhileAway) {
        const QString server = AdoEngine().ServerName_T();
        AdoEngine().setServerName_T(orvtest::awayServer());
        orvtest::typeIntoCell(disView, disRow, 1, QStringLiteral("K30"));
        orvtest::typeIntoCell(slipView, slipRow, 1, QStringLiteral("C300"));
        EXPECT_EQ(dis.text(disRow, 1), QStringLiteral("K30")) << "not looked up, kept as typed";
        EXPECT_EQ(dis.text(disRow, 2), QString());
        EXPECT_EQ(slip.text(slipRow, 1), QStringLiteral("C300"));
        EXPECT_EQ(slip.text(slipRow, 2), QString());
        const QList<DbFailure> failures = DbFailures::take();
        ASSERT_FALSE(failures.isEmpty()) << "reported, not taken for an unknown code";
        for (const DbFailure &f : failures)
            EXPECT_EQ(f.text, AdoConnection::unreachableText(AdoEngine().settings()));

        // A save while the server is away looks the codes up again and
        // refuses with one message that names the first row it could not
        // read; the cash desk does not open and the chart stays on the screen.
        w.menuClicked(u("Menu_W_InsertOnly_L"));
        QApplication::processEvents();
        ASSERT_EQ(msgs->texts().size(), 1) << "the refusal is told once";
        EXPECT_TRUE(msgs->texts().at(0).startsWith(AdoConnection::unreachableText(AdoEngine().settings())));
        EXPECT_TRUE(msgs->texts().at(0).contains(u("병명 %1번째 줄(코드 'K30')").arg(disRow)));
        EXPECT_EQ(cashDesk->held.size(), 1);
        DbFailures::take();
        EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
        EXPECT_EQ(dis.text(disRow, 1), QStringLiteral("K30"));
        EXPECT_EQ(slip.text(slipRow, 1), QStringLiteral("C300"));
        msgs->clear();
        AdoEngine().setServerName_T(server);
        EXPECT_EQ(stored(kLines), savedBefore) << "nothing of it written";
    }

    orvtest::typeIntoCell(disView, disRow, 1, QStringLiteral("K30"));
    orvtest::typeIntoCell(slipView, slipRow, 1, QStringLiteral("C300"));
    EXPECT_EQ(dis.text(disRow, 2), u("기능성 소화불량"));
    EXPECT_EQ(slip.text(slipRow, 2), u("소화제"));
    EXPECT_FALSE(DbFailures::pending()) << DbFailures::take().value(0).text.toStdString();

    QStringList onScreen;
    for (int r = 1; r <= dis.MaxRows(); ++r)
        if (!dis.text(r, 1).trimmed().isEmpty())
            onScreen << dis.text(r, 1).trimmed();
    w.menuClicked(u("Menu_W_InsertOnly_L"));

    EXPECT_EQ(cashDesk->held.size(), 2) << "the save reached the cash desk";
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(stored(kDiagnoses), onScreen) << "every diagnosis on the screen";
    EXPECT_EQ(stored(kLines), savedBefore + QStringList{QStringLiteral("C300")}) << "every line, the new one last";
}

TEST_P(ChartReconnect, CodesTypedAfterARestartAreFoundAndTheSaveWritesEveryLine)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to restart";
    restartWhileTheChartIsOpen(false);
}

TEST_P(ChartReconnect, CodesTypedWhileTheServerWasAwayAreKeptThenFound)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to go away";
    restartWhileTheChartIsOpen(true);
}

namespace {

// The chart of patient 100 open in the doctor's chart, priced by the fee
// engine, with a drug line looked up while the server was up; the failures
// no caller took are shown as in the program.
class ChartServerAway : public ChartReconnect
{
protected:
    void SetUp() override
    {
        ChartReconnect::SetUp();
        if (IsSkipped())
            return;
        if (!isPostgres())
            GTEST_SKIP() << "the embedded database has no server to go away";
        orv::billing::installFeeEngine();
        installDbFailureReporter();
    }
    void TearDown() override
    {
        if (!m_server.isEmpty())
            serverBack();
        DbFailures::reporter().noticed = nullptr;
        orv::chart::installFeeEngine(std::make_unique<orv::chart::FeeEngine>());
        ChartReconnect::TearDown();
    }
    // The tables the cash desk reads as it opens, too.
    QList<QList<Schema::Table>> initialTables() const override
    {
        return ChartReconnect::initialTables() << orv::payments::tables();
    }
    ChartWindow &openWithADrugLine()
    {
        exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, bunilban_i, priceje_s) "
                 "VALUES ('20000101', 'C300', 'Y300', ?, 12, 0, 0, 300)",
                 {u("소화제")}));
        Setup_Rec().User.Cho_KorMedi_B = true;
        ChartWindow &w = open(ChartVariant::Doctor);
        enterChartNumber(w);
        // A day visit: the night visit's check would end Ins before the save.
        w.screen().Combo_W_Slip.at(1) = 1;
        const int row = freeRow(w.screen().Sp_W_Slip, 2);
        orvtest::typeIntoCell(w.grids.value(u("Sp_W_Slip")), row, 1, QStringLiteral("C300"));
        EXPECT_EQ(w.screen().Sp_W_Slip.text(row, 2), u("소화제"));
        m_server = AdoEngine().ServerName_T();
        return w;
    }
    void serverAway()
    {
        EXPECT_GE(dropProgramConnections(), 1);
        AdoEngine().setServerName_T(orvtest::awayServer());
        msgs->clear();
    }
    void serverBack() { AdoEngine().setServerName_T(m_server); }
    static void press(ChartWindow &w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
        QApplication::processEvents();
    }
    static QString visitTotal()
    {
        return stored("SELECT price_s_tot_s FROM list WHERE chartno_t = '100' AND ymd_t = '20050610'").value(0);
    }

    QString m_server;
};

// A cash desk that keeps the bill it was opened on and brings the server
// back, as when the server restarts while the desk is open.
class ServerBackAtTheDesk : public orv::chart::CashDesk
{
public:
    std::function<void()> back;
    QList<double> bills;
    void frm_W_Price() override
    {
        bills << ChartRec().List.Price_S_Tot_S;
        back();
    }
};

} // namespace

// Ins while the server is away: the pricing cannot read, so the save ends
// with the one outage box; the cash desk does not open on a bill of 0 and
// nothing is stored, even when the server is back by the time the desk
// would have closed. With the server up the chart is priced and saved.
TEST_P(ChartServerAway, AnInsIsOneBoxNoCashDeskAndNoBillOfZero)
{
    ChartWindow &w = openWithADrugLine();
    auto owned = std::make_unique<ServerBackAtTheDesk>();
    ServerBackAtTheDesk *desk = owned.get();
    desk->back = [this] { serverBack(); };
    orv::chart::installCashDesk(std::move(owned));
    const QString totalBefore = visitTotal();
    const QStringList linesBefore = stored(kLines);
    serverAway();

    press(w, Qt::Key_Insert);

    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::unreachableText(AdoEngine().settings())});
    EXPECT_TRUE(desk->bills.isEmpty()) << "the desk opened on a bill of " << desk->bills.value(0);
    serverBack();
    EXPECT_EQ(visitTotal(), totalBefore);
    EXPECT_EQ(stored(kLines), linesBefore);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));

    msgs->clear();
    w.menuClicked(u("Menu_W_InsertOnly_L"));
    ASSERT_EQ(desk->bills.size(), 1);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_GT(desk->bills.at(0), 0);
    EXPECT_EQ(visitTotal().toDouble(), desk->bills.at(0));
    EXPECT_TRUE(stored(kLines).contains(QStringLiteral("C300")));
}

// The chart's 30-second timer reads the waiting list while the server is
// away, and so does an outside program's request to rebuild it: no box,
// and the list keeps its rows and tab captions.
TEST_P(ChartServerAway, TheTimerShowsNoBoxAndTheWaitingListKeepsItsRows)
{
    ChartWindow &w = openWithADrugLine();
    w.Timer1->stop();
    w.WaitingList_Load();
    const SpreadModel &degi = w.screen().Sp_W_Degi;
    ASSERT_GE(degi.MaxRows(), 1);
    const QString name = degi.text(1, 1);
    const int rows = degi.MaxRows();
    const QString caption = w.Tab_W_DegiList->tabText(0);
    serverAway();

    for (int tick = 0; tick < 31; ++tick)
        w.Timer1_Timer();
    w.setCRequest(QStringLiteral("MODIFY"));
    QApplication::processEvents();

    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(degi.MaxRows(), rows);
    EXPECT_EQ(degi.text(1, 1), name);
    EXPECT_EQ(w.Tab_W_DegiList->tabText(0), caption);

    w.menuClicked(u("Menu_W_InsertOnly_L"));
    QApplication::processEvents();
    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::unreachableText(AdoEngine().settings())}) << "the user's next action tells it";
    EXPECT_EQ(degi.MaxRows(), rows);
}

// The server goes away while the cash desk is open (its opening's reads
// done): closing it with Esc ends the save with at most one box, and
// nothing is stored.
TEST_P(ChartServerAway, ClosingTheCashDeskIsAtMostOneBox)
{
    ChartWindow &w = openWithADrugLine();
    orv::billing::installCashDeskWindow();
    const QString totalBefore = visitTotal();
    bool closed = false;
    const auto openDesk = [] { return qobject_cast<frm_W_Price *>(QApplication::activeModalWidget()); };
    const auto opened = [&] {
        return openDesk() && openDesk()->isVisible() && !openDesk()->model().FirstActivate_Sw_B;
    };
    const orvtest::WhenReady whenOpen(opened, [&] {
        frm_W_Price *desk = openDesk();
        if (!desk)
            return;
        serverAway();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(desk->Sp_W_SuNap, &esc);
        closed = true;
    });

    press(w, Qt::Key_Insert);

    ASSERT_TRUE(closed);
    EXPECT_LE(msgs->texts().size(), 1) << msgs->texts().join(u'|').toStdString();
    for (const QString &text : msgs->texts())
        EXPECT_EQ(text, AdoConnection::unreachableText(AdoEngine().settings()));
    serverBack();
    EXPECT_EQ(visitTotal(), totalBefore);
}

namespace {

// A payment row whose write finds the program's links ended by the server
// (killed in the middle of the save).
class KilledAtThePaymentRow : public orv::chart::PaymentRows
{
public:
    std::function<void()> kill;
    orv::app::Verdict insert(Class_W_Bank &, AdoConnection &db) override
    {
        kill();
        return db.Exec(Sql("SELECT 1")) ? Verdict::done() : Verdict::dbError(db.Errors);
    }
};

} // namespace

// The server ends the save's link in the middle of its writes: the save is
// told once, as the outage, without "챠트를 저장하지 못하였습니다." after
// it, and nothing of it is stored.
TEST_P(ChartServerAway, ALinkEndedInTheMiddleOfTheSaveIsOneBox)
{
    ChartWindow &w = openWithADrugLine();
    orvtest::RecordingCashDesk *desk = orvtest::RecordingCashDesk::install();
    auto rows = std::make_unique<KilledAtThePaymentRow>();
    rows->kill = [this] { EXPECT_GE(dropProgramConnections(), 1); };
    orv::chart::installPaymentRows(std::move(rows));
    const QStringList linesBefore = stored(kLines);
    msgs->clear();

    press(w, Qt::Key_Insert);

    EXPECT_EQ(desk->held.size(), 1);
    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::unreachableText(AdoEngine().settings())});
    EXPECT_EQ(stored(kLines), linesBefore);
}

// The server ends the save's link as it commits, so the save is told as
// one that may or may not have been stored. Opening another patient from
// the waiting list then says so and to look before saving again, instead
// of calling the chart unsaved; No keeps it, Yes opens the other patient.
TEST_P(ChartServerAway, OpeningAnotherPatientAfterAnUnsureCommitSaysTheChartMayHaveBeenStored)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('200', ?, '7001011234567')", {u("김철수")}));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, sil_i, nm_t, sw_degi_i, timejubsu_t) "
             "VALUES ('200', '20050610', 1, 1, 1, 3, ?, 1, '09:30')",
             {u("김철수")}));
    orvtest::RecordingCashDesk::install();
    ChartWindow &w = openWithADrugLine();
    exec(Sql("CREATE FUNCTION orvtest_end_session() RETURNS trigger LANGUAGE plpgsql AS"
             " $fn$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END $fn$"));
    exec(Sql("CREATE CONSTRAINT TRIGGER orvtest_at_commit AFTER INSERT OR UPDATE ON chart_head"
             " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION orvtest_end_session()"));
    msgs->clear();

    w.menuClicked(u("Menu_W_InsertOnly_L"));
    ASSERT_EQ(msgs->texts().value(0), AdoConnection::unsureCommitText()) << msgs->texts().join(u'|').toStdString();
    exec(Sql("DROP TRIGGER orvtest_at_commit ON chart_head; DROP FUNCTION orvtest_end_session()"));
    w.WaitingList_Load();
    SpreadView *degi = w.grids.value(u("Sp_W_Degi"));
    const SpreadModel &g = w.screen().Sp_W_Degi;
    int row = 0;
    for (int r = 1; r <= g.MaxRows() && row == 0; ++r)
        if (g.text(r, 7).trimmed() == QStringLiteral("200"))
            row = r;
    ASSERT_GT(row, 0);
    const auto openOther = [&] {
        degi->setFocus();
        degi->setCurrentIndex(degi->model()->index(row - 1, 0));
        QTest::keyClick(degi, Qt::Key_Return);
        QApplication::processEvents();
    };

    for (const int answer : {Msg::No, Msg::Yes}) {
        msgs->clear();
        msgs->answer(answer);
        openOther();
        ASSERT_EQ(msgs->shown().size(), 1) << msgs->texts().join(u'|').toStdString();
        EXPECT_EQ(msgs->texts().at(0), u("저장을 마치는 순간 서버와의 연결이 끊어져, 화면의 챠트는 저장되었을 수도 있고 "
                                         "저장되지 않았을 수도 있습니다. 다시 저장하기 전에 챠트를 다시 열어 "
                                         "저장되었는지 확인하십시오.\r\n\r\n다른 챠트를 여시겠습니까?"));
        EXPECT_EQ(msgs->titles(), QStringList{u("챠트 열기")});
        EXPECT_EQ(msgs->shown().at(0).style & Msg::DefaultButton2, Msg::DefaultButton2);
        EXPECT_EQ(w.Panel_W_Inf[0]->text(), answer == Msg::No ? u("홍길동") : u("김철수"));
    }
}

namespace {

// The installation's wait for the server's answer in the tests of a record
// in use: a wait for another workstation's record ends a second sooner.
constexpr int kHeldAnswerSec = 2;

// Patient 100's chart open in the doctor's chart, as in ChartServerAway,
// with the server up; another workstation's connection of its own holds
// records in its save.
class ChartRecordHeld : public ChartServerAway
{
protected:
    void SetUp() override
    {
        ChartServerAway::SetUp();
        if (IsSkipped())
            return;
        ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kHeldAnswerSec);
        AdoEngine().Db.Disconnect();
        AdoConnection::closeIdle();
        ASSERT_TRUE(holder.Open(db)) << holder.Errors.join(u'|').toStdString();
        // The payments subsystem's rows, for the payment row that Ins writes.
        orv::chart::installPaymentRows(std::make_unique<orv::payments::BankStore>());
    }
    void TearDown() override
    {
        holder.Disconnect();
        ChartServerAway::TearDown();
    }
    // The holder's save begins and holds the rows `lock` locks.
    void hold(const char *lock)
    {
        ASSERT_TRUE(holder.BeginTrans() && holder.Exec(Sql(lock))) << holder.Errors.join(u'|').toStdString();
    }
    void holderCommits() { ASSERT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString(); }
    // The codes of the stored order lines as the other workstation reads
    // them: a read on the program's own connection would start it afresh.
    QStringList linesElsewhere()
    {
        QStringList codes;
        AdoRecordset rs;
        if (rs.Open(holder, Sql(kLines)) == QueryResult::Error)
            codes << holder.Errors;
        for (; !rs.Eof(); rs.MoveNext())
            codes << rs.Text(QStringLiteral("code_t"));
        return codes;
    }

    AdoConnection holder;
};

} // namespace

// Another workstation holds the visit row in its save: Ins ends with the
// one box saying the record is in use, nothing stored. Once that save
// committed, the next Ins of the same window stores the chart, and so does
// the one after it.
TEST_P(ChartRecordHeld, AnInsRefusedAsInUseStoresOnceTheRecordIsFree)
{
    ChartWindow &w = openWithADrugLine();
    orvtest::RecordingCashDesk *desk = orvtest::RecordingCashDesk::install();
    const QStringList linesBefore = stored(kLines);
    ASSERT_FALSE(linesBefore.contains(QStringLiteral("C300")));
    hold("SELECT chartno_t FROM list WHERE chartno_t = '100' FOR UPDATE");
    msgs->clear();

    press(w, Qt::Key_Insert);

    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::inUseText()});
    holderCommits();
    EXPECT_EQ(linesElsewhere(), linesBefore);
    for (int save = 1; save <= 2; ++save) {
        msgs->clear();
        press(w, Qt::Key_Insert);
        EXPECT_TRUE(msgs->texts().isEmpty()) << "save " << save << ": " << msgs->texts().join(u'|').toStdString();
        EXPECT_TRUE(linesElsewhere().contains(QStringLiteral("C300"))) << "save " << save;
        EXPECT_EQ(desk->held.size(), save + 1) << "the desk opens before the writes";
    }
}

namespace {

// The installation's waits while the server stops answering: a
// statement's and a connect's.
constexpr int kStopAnswerSec = 4;
constexpr int kStopConnectSec = 2;
// What a give-up may take beyond its wait: the watchdog's look and the
// window's own work.
constexpr qint64 kStopLateMs = 1500;

// Patient 100's chart open in the doctor's chart, as in ChartServerAway,
// on the test's server behind a stand-in (ServerProxy) that can stop
// answering as a server whose processes were stopped; every box is read
// first and answered after the outage's pause.
class ChartServerStops : public ChartServerAway
{
protected:
    void SetUp() override
    {
        ChartServerAway::SetUp();
        if (IsSkipped())
            return;
        ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kStopAnswerSec);
        ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), kStopConnectSec);
        proxy = std::make_unique<orvtest::ServerProxy>(db.server);
        ConnectionSettings viaProxy = db;
        viaProxy.server = proxy->server();
        orvtest::useDatabase(viaProxy);
        AdoConnection::closeIdle();
        boxes = &orvtest::installModalBox();
        msgs = boxes;
        boxes->answeredAfterMs = qint64(ConnectAttempt::kAwayPauseSec + 1) * 1000;
    }
    void TearDown() override
    {
        AdoEngine().Db.Disconnect();
        AdoConnection::closeIdle();
        proxy.reset();
        ChartServerAway::TearDown();
    }

    std::unique_ptr<orvtest::ServerProxy> proxy;
    orvtest::ModalBox *boxes = nullptr;
};

// The connects started on the windows' thread while it lives, each at its
// time on the program's clock.
class ConnectsSeen
{
public:
    ConnectsSeen() : m_kept(ConnectAttempt::hooks())
    {
        ConnectAttempt::hooks().waiting = [this](const QString &where) {
            at << Clock::now();
            if (m_kept.waiting)
                m_kept.waiting(where);
        };
    }
    ~ConnectsSeen() { ConnectAttempt::hooks() = m_kept; }
    ConnectsSeen(const ConnectsSeen &) = delete;
    ConnectsSeen &operator=(const ConnectsSeen &) = delete;

    QList<QDateTime> at;

private:
    ConnectAttempt::Hooks m_kept;
};

} // namespace

// The server stops answering with a drug line typed: Ins waits for the
// server's answer once and ends in the one box naming the server. The user
// answers it after the pause: what the save does after its box (the
// waiting list, the patient's memo) waits for nothing, so the window is
// back within the one wait. Nothing is stored; once the server answers
// again, the next save stores the chart.
TEST_P(ChartServerStops, AnInsWhoseBoxIsAnsweredLateHoldsTheWindowForOneWait)
{
    ChartWindow &w = openWithADrugLine();
    orvtest::RecordingCashDesk *desk = orvtest::RecordingCashDesk::install();
    const QStringList linesBefore = stored(kLines);
    const QString away = AdoConnection::unreachableText(AdoEngine().settings());
    msgs->clear();
    proxy->setMode(orvtest::ServerProxy::Mode::Stall);

    QElapsedTimer clock;
    clock.start();
    press(w, Qt::Key_Insert);
    const qint64 held = clock.elapsed();
    RecordProperty("ins_ms", std::to_string(held));

    EXPECT_LT(held, kStopAnswerSec * 1000 + kStopLateMs) << "one wait for the server's answer";
    EXPECT_EQ(msgs->texts(), QStringList{away}) << msgs->texts().join(u'|').toStdString();
    EXPECT_TRUE(desk->held.isEmpty()) << "the desk opened on a bill it could not price";
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    proxy->setMode(orvtest::ServerProxy::Mode::Forward);
    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    EXPECT_EQ(stored(kLines), linesBefore);

    msgs->clear();
    w.menuClicked(u("Menu_W_InsertOnly_L"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_TRUE(stored(kLines).contains(QStringLiteral("C300")));
}

// The server stops answering with a drug line typed: Ins waits for the
// server's answer once and ends in the outage box, which the user reads
// past the pause. Ins again at once tells the outage at once, and the user
// reads that box as long: the pause counts from this last answer, so what
// the save does after it tries no connect and the window is back at once.
TEST_P(ChartServerStops, ASecondBoxAnsweredLateHoldsThePauseFromItsAnswer)
{
    ChartWindow &w = openWithADrugLine();
    orvtest::RecordingCashDesk::install();
    const QString away = AdoConnection::unreachableText(AdoEngine().settings());
    ConnectsSeen connects;
    msgs->clear();
    proxy->setMode(orvtest::ServerProxy::Mode::Stall);
    press(w, Qt::Key_Insert);
    ASSERT_EQ(msgs->texts(), QStringList{away}) << msgs->texts().join(u'|').toStdString();
    connects.at.clear();

    QElapsedTimer clock;
    clock.start();
    press(w, Qt::Key_Insert);
    const qint64 held = clock.elapsed();
    RecordProperty("second_ins_ms", std::to_string(held));
    const QDateTime lastAnswer = Clock::now();

    EXPECT_EQ(msgs->texts(), (QStringList{away, away})) << "told again, at once";
    EXPECT_EQ(boxes->tookTheFocus, 2);
    EXPECT_TRUE(connects.at.isEmpty()) << "a connect " << connects.at.value(0).msecsTo(lastAnswer)
                                       << " ms before the last answer";
    EXPECT_LT(held, kStopConnectSec * 1000) << "no connect's wait";
}

ORV_DB_TEST_SUITE(ChartReconnect);
ORV_DB_TEST_SUITE(ChartServerAway);
ORV_DB_TEST_SUITE(ChartRecordHeld);
ORV_DB_TEST_SUITE(ChartServerStops);
