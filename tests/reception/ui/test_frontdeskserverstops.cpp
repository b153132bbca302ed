// The front desk open on the shared server when the server stops answering
// in the middle of the day (its processes stopped, or a network that loses
// every packet), through a stand-in between the program and the test's
// server (ServerProxy). Boxes are answered in a real modal box.
#include "reception/frontdesk/frontdeskfixture.h"
#include "support/modalbox.h"
#include "support/serverproxy.h"

#include "app/appschema.h"
#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/db/connectattempt.h"
#include "app/db/dbfailures.h"
#include "app/settings/setup_rec.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/spreadview.h"
#include "reception/frontdesk/daylists.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QUdpSocket>

#include <functional>
#include <memory>

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;
using Mode = orvtest::ServerProxy::Mode;

namespace {

// The installation's waits of these tests: a statement's and a connect's.
constexpr int kAnswerSec = 2;
constexpr int kConnectSec = 2;
// What a give-up may take beyond its wait: the watchdog's look and the
// window's own work.
constexpr qint64 kLateMs = 1500;
// Told at once.
constexpr qint64 kAtOnceMs = 500;

const char *const kTwoWaiting[] = {
    "INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('100', '홍길동', '8001011234567')",
    "INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('200', '김영희', '9001012234567')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
    "VALUES ('100', '20050610', 1, 1, 1, '홍길동', '09:00:00', 1)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
    "VALUES ('200', '20050610', 1, 1, 1, '김영희', '09:30:00', 1)",
};

struct StopCase {
    const char *name;
    Mode mode;
    // The window's timer meets the silent server first; else the user's Ctrl+F5.
    bool timerFirst;
};

const StopCase kStops[] = {
    {"stopped_server_met_by_the_user", Mode::Stall, false},
    {"stopped_server_met_by_the_timer", Mode::Stall, true},
    {"lost_packets_met_by_the_user", Mode::Drop, false},
    {"lost_packets_met_by_the_timer", Mode::Drop, true},
};

class FrontDeskServerStops : public DbCaseTest<StopCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::frontDeskTables(), orv::app::tables()};
    }
    void SetUp() override
    {
        DbCaseTest<StopCase>::SetUp();
        if (IsSkipped() || !isPostgres())
            return;
        for (const char *s : kTwoWaiting)
            exec(Sql(s));
        orvtest::loginAtLevel(2);
        Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0, 0)));
        Setup_Rec().User.AskKwaSu_I = 1;
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        Setup_Rec().Kwa(1).Hos.JinRouSilSu_I = 1;
        ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kAnswerSec);
        ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), kConnectSec);
        proxy = std::make_unique<orvtest::ServerProxy>(db.server);
        ConnectionSettings viaProxy = db;
        viaProxy.server = proxy->server();
        orvtest::useDatabase(viaProxy);
        away = AdoConnection::unreachableText(viaProxy);
        auto modal = std::make_unique<orvtest::ModalBox>();
        boxes = modal.get();
        msgs = boxes;
        Msg::install(std::move(modal));
        installDbFailureReporter();
        ASSERT_TRUE(display.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    }
    void TearDown() override
    {
        w.reset();
        DbFailures::reporter().noticed = nullptr;
        AdoEngine().Db.Disconnect();
        AdoConnection::closeIdle();
        proxy.reset();
        Clock::reset();
        DbCaseTest<StopCase>::TearDown();
    }
    void open()
    {
        w = std::make_unique<frm_W_Person_Main>();
        w->displayPort = display.localPort();
        w->show();
        QApplication::processEvents();
        w->Check_W_Refresh->setChecked(true);
    }
    // How long `work` held the window, in milliseconds, with the events it
    // left (the reporter's box) run.
    static qint64 held(const std::function<void()> &work)
    {
        QElapsedTimer clock;
        clock.start();
        work();
        QApplication::processEvents();
        return clock.elapsed();
    }
    void userRebuild()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier);
        QApplication::sendEvent(w->Tab_W_Person->currentWidget(), &press);
    }
    // The window's timer up to its next rebuild of the lists.
    void timerRebuild()
    {
        for (int t = 0; t < 11; ++t)
            w->Timer1_Timer();
    }
    QStringList shownRows() const
    {
        QStringList names;
        for (int r = 0; r < w->Sp_W_Degi->model()->rowCount(); ++r)
            names << w->Sp_W_Degi->model()->index(r, kDegiName).data().toString();
        return names;
    }

    std::unique_ptr<orvtest::ServerProxy> proxy;
    std::unique_ptr<frm_W_Person_Main> w;
    orvtest::ModalBox *boxes = nullptr;
    QString away;
    QUdpSocket display;
};

} // namespace

// The server stops answering with two patients waiting. Whoever meets it
// first, the user's Ctrl+F5 ends within the statement's wait, or at once
// after the timer's give-up, with one box naming the server; the timer's
// rebuild shows no box and holds the window at most the connect's wait,
// then not at all; the lists keep their rows and count, and the window can
// be closed at once. Once the server answers again, the next Ctrl+F5 reads
// the lists afresh without a word.
TEST_P(FrontDeskServerStops, OneBoxNamesTheServerTheTimerHoldsNothingAndTheNextActionReconnects)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    open();
    const QStringList rows = shownRows();
    ASSERT_EQ(rows.size(), 2);
    const QString count = w->Panel_W_Degi->text();

    proxy->setMode(row().mode);
    if (row().timerFirst) {
        EXPECT_LT(held([this] { timerRebuild(); }), kConnectSec * 1000 + kLateMs) << "the connect's wait";
        EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'|').toStdString();
        EXPECT_LT(held([this] { userRebuild(); }), kAtOnceMs) << "the server is known not to answer";
    } else {
        EXPECT_LT(held([this] { userRebuild(); }), kAnswerSec * 1000 + kLateMs) << "the statement's wait";
        EXPECT_LT(held([this] { timerRebuild(); }), kAtOnceMs);
    }
    EXPECT_EQ(boxes->texts(), QStringList{away}) << "one box";
    EXPECT_EQ(boxes->tookTheFocus, 1);
    EXPECT_LT(held([this] { timerRebuild(); }), kAtOnceMs);
    EXPECT_EQ(boxes->texts().size(), 1) << "the timer shows none";
    EXPECT_EQ(shownRows(), rows);
    EXPECT_EQ(w->Panel_W_Degi->text(), count);
    EXPECT_LT(held([this] { w->close(); }), kAtOnceMs) << "closed at once";
    EXPECT_FALSE(w->isVisible());

    proxy->setMode(Mode::Forward);
    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('300', '20050610', 1, 1, 1, '새환자', '09:40:00', 1)"));
    boxes->clear();
    open();
    userRebuild();
    QApplication::processEvents();
    EXPECT_EQ(shownRows().size(), 3) << "read afresh";
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'|').toStdString();
}

ORV_DB_CASE_TEST_SUITE(FrontDeskServerStops, kStops);
