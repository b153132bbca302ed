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
#include "app/db/adorecordset.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUdpSocket>

#include <functional>
#include <memory>
#include <string>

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

// Who meets the silent server first: the user's Ctrl+F5, the window's
// timer, or an outside program's request to rebuild the lists.
enum class MetBy { User, Timer, Request };

struct StopCase {
    const char *name;
    Mode mode;
    MetBy first;
};

const StopCase kStops[] = {
    {"stopped_server_met_by_the_user", Mode::Stall, MetBy::User},
    {"stopped_server_met_by_the_timer", Mode::Stall, MetBy::Timer},
    {"stopped_server_met_by_a_programs_request", Mode::Stall, MetBy::Request},
    {"lost_packets_met_by_the_user", Mode::Drop, MetBy::User},
    {"lost_packets_met_by_the_timer", Mode::Drop, MetBy::Timer},
};

// The front desk on the test's server behind the stand-in.
template <typename Case>
class FrontDeskBehindTheStandIn : public DbCaseTest<Case>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::frontDeskTables(), orv::app::tables()};
    }
    void SetUp() override
    {
        DbCaseTest<Case>::SetUp();
        if (this->IsSkipped() || !this->isPostgres())
            return;
        for (const char *s : kTwoWaiting)
            this->exec(Sql(s));
        orvtest::loginAtLevel(2);
        Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0, 0)));
        Setup_Rec().User.AskKwaSu_I = 1;
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        Setup_Rec().Kwa(1).Hos.JinRouSilSu_I = 1;
        ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kAnswerSec);
        ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), kConnectSec);
        proxy = std::make_unique<orvtest::ServerProxy>(this->db.server);
        viaProxy = this->db;
        viaProxy.server = proxy->server();
        orvtest::useDatabase(viaProxy);
        away = AdoConnection::unreachableText(viaProxy);
        auto modal = std::make_unique<orvtest::ModalBox>();
        boxes = modal.get();
        this->msgs = boxes;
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
        DbCaseTest<Case>::TearDown();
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
    QPushButton *button(int index) const
    {
        return w->findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_%1").arg(index));
    }
    void click(int index) { QTest::mouseClick(button(index), Qt::LeftButton); }
    // The patient of `chartNo` on the registration panel, as the clerk
    // types the number and Enter.
    void enterPatient(const QString &chartNo)
    {
        w->Tab_W_Person->setCurrentIndex(1);
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("Mask_W_In_0"));
        box->setFocus(Qt::OtherFocusReason);
        box->setText(chartNo);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString panelName() const { return w->findChild<QLineEdit *>(QStringLiteral("Text_W_In_0"))->text().trimmed(); }
    QStringList waitingNames() const
    {
        QStringList names;
        for (int r = 1; r <= w->lists().Sp_W_Degi.MaxRows(); ++r)
            names << w->lists().Sp_W_Degi.text(r, kDegiName);
        return names;
    }
    // The visit rows of `chartNo` the server holds, read past the stand-in
    // and the program's connections.
    int visitsStored(const char *chartNo)
    {
        AdoConnection direct;
        AdoRecordset rs;
        EXPECT_TRUE(direct.Open(this->db));
        rs.Open(direct, Sql("SELECT COUNT(*) AS n FROM list WHERE chartno_t = ?", {QString::fromLatin1(chartNo)}));
        return rs.Int(QStringLiteral("n"));
    }

    std::unique_ptr<orvtest::ServerProxy> proxy;
    ConnectionSettings viaProxy;
    std::unique_ptr<frm_W_Person_Main> w;
    orvtest::ModalBox *boxes = nullptr;
    QString away;
    QUdpSocket display;
};

using FrontDeskServerStops = FrontDeskBehindTheStandIn<StopCase>;

} // namespace

// The server stops answering with two patients waiting. Whoever meets it
// first, the user's Ctrl+F5 ends within the statement's wait, or at once
// after the timer's give-up, with one box naming the server; the timer's
// rebuild, and one an outside program asks for, shows no box and holds the
// window at most the connect's wait, then not at all; the lists keep their rows and count, and the window can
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
    if (row().first != MetBy::User) {
        const auto unasked = [this] {
            if (row().first == MetBy::Timer)
                timerRebuild();
            else
                w->setCRequest(QStringLiteral("MODIFY"));
        };
        EXPECT_LT(held(unasked), kConnectSec * 1000 + kLateMs) << "the connect's wait";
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

namespace {

// A statement's wait well above the connect's, so that a second whole wait
// shows.
constexpr int kLongAnswerSec = 6;

struct OutageCase {
    const char *name;
    Mode mode;
    // Whether new links pass while the old ones are dead.
    bool newLinksPass;
    // Whether the user reads each box first and answers it after the
    // pause that the outage began.
    bool answeredLate;
};

const OutageCase kOutages[] = {
    {"stopped_server", Mode::Stall, false, false},
    {"lost_packets", Mode::Drop, false, false},
    {"forgotten_links", Mode::DropCarried, true, false},
    {"stopped_server_boxes_answered_late", Mode::Stall, false, true},
};

// How long a user who reads the box first takes to answer it.
constexpr qint64 kLateAnswerMs = (ConnectAttempt::kAwayPauseSec + 1) * 1000;

using FrontDeskOutages = FrontDeskBehindTheStandIn<OutageCase>;

} // namespace

// The server stops answering, or the path forgets the front desk's links,
// with a new patient on the registration panel. "저장+접수" waits the
// statement's wait and ends in one box naming the server, nothing stored,
// also when the box is answered after the outage's pause (the save waits
// for nothing after it).
// After the pause "다시 읽기" on the lists' own link from before, and later
// the timer's round, each hold the window at most the connect's wait: where
// new links pass both read the lists without a box, else "다시 읽기" tells
// the server in one box and the timer shows none. Once the server answers,
// "저장+접수" receives the patient.
TEST_P(FrontDeskOutages, EachActionWaitsOnceAndEndsInOneBox)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('300', '이철수', '8503031234564')"));
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kLongAnswerSec);
    AdoEngine().Db.Disconnect();
    open();
    enterPatient(QStringLiteral("300"));
    ASSERT_EQ(panelName(), u("이철수"));
    const QStringList rows = waitingNames();

    proxy->setMode(row().mode, std::chrono::seconds(90));
    boxes->answeredAfterMs = row().answeredLate ? kLateAnswerMs : 0;
    const qint64 save = held([this] { click(7); });
    RecordProperty("save_and_receive_ms", std::to_string(save));
    EXPECT_LT(save, kLongAnswerSec * 1000 + kLateMs) << "the statement's wait";
    EXPECT_EQ(boxes->texts(), QStringList{away}) << "one box: " << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(panelName(), u("이철수")) << "kept on the panel";
    boxes->clear();

    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    const qint64 readAgain = held([this] { click(4); });
    RecordProperty("read_again_ms", std::to_string(readAgain));
    EXPECT_LT(readAgain, kConnectSec * 1000 + kLateMs) << "the connect's wait";
    EXPECT_EQ(boxes->texts(), row().newLinksPass ? QStringList() : QStringList{away})
        << boxes->texts().join(u'|').toStdString();
    boxes->clear();

    Clock::advance(qint64(ConnectAttempt::kLongestStallPauseSec) * 1000);
    const qint64 timer = held([this] { timerRebuild(); });
    RecordProperty("timer_round_ms", std::to_string(timer));
    EXPECT_LT(timer, kConnectSec * 1000 + kLateMs) << "the connect's wait";
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(waitingNames(), rows);
    EXPECT_EQ(visitsStored("300"), 0);

    proxy->setMode(Mode::Forward);
    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    boxes->clear();
    enterPatient(QStringLiteral("300"));
    click(7);
    QApplication::processEvents();
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(visitsStored("300"), 1);
    EXPECT_TRUE(waitingNames().contains(u("이철수"))) << waitingNames().join(u'|').toStdString();
}

// The server stops answering while a patient waits on the registration
// panel, and the window's timer meets it first (no box). "저장+접수" after
// the pause, on the program's connection from before, holds the window at
// most the connect's wait and says in one box that the server cannot be
// reached; nothing is stored.
TEST_P(FrontDeskOutages, ASaveAfterTheTimersGiveUpTellsTheOutage)
{
    if (!isPostgres() || row().newLinksPass || row().answeredLate)
        GTEST_SKIP() << "a server that is away, the save's box the last";
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('300', '이철수', '8503031234564')"));
    open();
    enterPatient(QStringLiteral("300"));
    ASSERT_EQ(panelName(), u("이철수"));

    proxy->setMode(row().mode, std::chrono::seconds(90));
    EXPECT_LT(held([this] { timerRebuild(); }), kConnectSec * 1000 + kLateMs) << "the connect's wait";
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'|').toStdString();
    Clock::advance(qint64(ConnectAttempt::kAwayPauseSec) * 1000);
    const qint64 save = held([this] { click(7); });
    RecordProperty("save_after_the_timer_ms", std::to_string(save));

    EXPECT_LT(save, kConnectSec * 1000 + kLateMs) << "the connect's wait";
    EXPECT_EQ(boxes->texts(), QStringList{away}) << "one box: " << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(panelName(), u("이철수")) << "kept on the panel";
    EXPECT_EQ(visitsStored("300"), 0);
}

ORV_DB_CASE_TEST_SUITE(FrontDeskOutages, kOutages);

namespace {

// A record that another workstation's save holds while "저장+접수" is
// pressed: the statement that locks it in that save.
struct HeldCase {
    const char *name;
    const char *lock;
};

const HeldCase kHeld[] = {
    {"patient_row", "SELECT chartno_t FROM person WHERE chartno_t = '300' FOR UPDATE"},
    {"patient_table", "LOCK TABLE person IN SHARE ROW EXCLUSIVE MODE"},
};

using FrontDeskRecordHeld = FrontDeskBehindTheStandIn<HeldCase>;

} // namespace

// Another workstation's save holds the patient's record: "저장+접수" says in
// one box that the record is in use, nothing stored, the patient kept on
// the panel. Once that save committed, the same window's next "저장+접수"
// receives the patient without a box.
TEST_P(FrontDeskRecordHeld, ASaveRefusedAsInUseStoresOnceTheRecordIsFree)
{
    if (!isPostgres())
        GTEST_SKIP() << "another workstation's save holds rows on the server";
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('300', '이철수', '8503031234564')"));
    open();
    enterPatient(QStringLiteral("300"));
    ASSERT_EQ(panelName(), u("이철수"));
    AdoConnection holder;
    ASSERT_TRUE(holder.Open(db) && holder.BeginTrans() && holder.Exec(Sql(row().lock)))
        << holder.Errors.join(u'|').toStdString();

    click(7);
    QApplication::processEvents();

    EXPECT_EQ(boxes->texts(), QStringList{AdoConnection::inUseText()}) << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(panelName(), u("이철수")) << "kept on the panel";
    ASSERT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString();
    EXPECT_EQ(visitsStored("300"), 0);
    boxes->clear();
    click(7);
    QApplication::processEvents();
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(visitsStored("300"), 1);
    EXPECT_TRUE(waitingNames().contains(u("이철수"))) << waitingNames().join(u'|').toStdString();
}

ORV_DB_CASE_TEST_SUITE(FrontDeskRecordHeld, kHeld);
