#include "app/session/usertestsupport.h"
#include "support/modalbox.h"
#include "support/serverproxy.h"
#include "support/layoutchecks.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/db/adorecordset.h"
#include "app/db/connectattempt.h"
#include "app/db/schemaregistry.h"
#include "app/db/schemawork.h"
#include "app/db/sqldialect.h"
#include "app/ui/connectingnotice.h"
#include "app/ui/dbfailurereporter.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/organiser/schedule.h"
#include "app/organiser/telbook.h"
#include "app/session/userregistration.h"
#include "app/ui/deskregistry.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/frm_w_user.h"
#include "app/ui/schedulepanel.h"
#include "app/ui/spreadview.h"
#include "app/ui/telbookpanel.h"

#include "app/organiser/subfunction_holidays.h"
#include "app/rules/class_w_const.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTableView>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>
#include <QUdpSocket>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

using namespace orv::app;

namespace {
// Screenshots for the documentation when ORVSQL_SHOTS_DIR names a folder.
void shot(QWidget *w, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
}
} // namespace

class MainWindow : public UserDbTest
{
protected:
    void SetUp() override
    {
        UserDbTest::SetUp();
        DeskRegistry::add(QStringLiteral("frm_W_User"), [] { return new frm_W_User; });
        main = std::make_unique<frm_W_OrvSqlMain>();
        main->Form_Load();
        orvtest::useDatabase(db);
    }
    void TearDown() override
    {
        delete DeskRegistry::instance(QStringLiteral("frm_W_User"));
        main.reset();
        UserDbTest::TearDown();
    }

    void loginWithBoxes(const QString &id, const QString &pass)
    {
        main->Text_W_LogIn[0]->setText(id);
        main->Text_W_LogIn[1]->setText(pass);
        main->findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_0"))->click();
    }

    // The program's connections through `proxy`, the windows' reporter of
    // failures installed; the settings that reach the server through it.
    ConnectionSettings throughProxy(const orvtest::ServerProxy &proxy)
    {
        ConnectionSettings viaProxy = db;
        viaProxy.server = proxy.server();
        AdoEngine().Db.Disconnect();
        AdoConnection::closeIdle();
        orvtest::useDatabase(viaProxy);
        installDbFailureReporter();
        return viaProxy;
    }

    // Logs in with the maintenance account and opens the user window from the list bar.
    frm_W_User *openUserWindow()
    {
        loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
        main->ListBar_Click(QStringLiteral("사용자 등록"));
        return qobject_cast<frm_W_User *>(DeskRegistry::instance(QStringLiteral("frm_W_User")));
    }

    std::unique_ptr<frm_W_OrvSqlMain> main;
};

TEST_P(MainWindow, FirstLoginUserWithReceptionRightsIsRefusedTheChart)
{
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ORV SQL 2002 (Main)"));
    EXPECT_EQ(main->Panel_W_LogInOff->text(), QStringLiteral("LogOff"));
    shot(main.get(), "main-before-login.png");

    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    EXPECT_EQ(main->Panel_W_LogInOff->text(), QStringLiteral("LogIn : orv 관리자"));
    shot(main.get(), "main-after-login.png");

    main->ListBar_Click(QStringLiteral("사용자 등록"));
    auto *user = qobject_cast<frm_W_User *>(DeskRegistry::instance(QStringLiteral("frm_W_User")));
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->isVisible());
    user->Text_W_User[4]->setText(QStringLiteral("96374"));
    user->Admin_Enter();
    EXPECT_EQ(user->windowTitle(), QStringLiteral("사용자 등록 [관리자 모드]"));
    user->Text_W_User[0]->setText(QStringLiteral("접수원"));
    user->Text_W_User[1]->setText(QStringLiteral("desk"));
    user->Text_W_User[2]->setText(QStringLiteral("pw1"));
    user->Text_W_User[3]->setText(QStringLiteral("PW1"));
    user->Sp_W_LockList->setChecked(1, 2, true);
    msgs->clear();
    user->Save_Click();
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join('|').toStdString();
    ASSERT_EQ(user->Sp_W_UserList->MaxRows(), 1);
    shot(user, "user-window.png");
    user->close();
    main->ListBar_Click(QStringLiteral("사용자 등록"));
    EXPECT_FALSE(user->adminMode()) << "a new opening asks for the administrator password again";

    main->LogOut_W();
    loginWithBoxes(QStringLiteral("desk"), QStringLiteral("pw1"));
    ASSERT_EQ(main->Panel_W_LogInOff->text(), QStringLiteral("LogIn : desk"));
    msgs->clear();
    Public_Dim().ChartNo_T = QStringLiteral("12345");
    main->ListBar_Click(QStringLiteral("전자챠트"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->texts().at(0),
              QStringLiteral("로그인한 'desk' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요"));
    EXPECT_EQ(msgs->titles().at(0), QStringLiteral("사용자 권한 제한"));
    EXPECT_EQ(Public_Dim().ChartNo_T, QString()) << "cleared before the desk";

    msgs->clear();
    main->ListBar_Click(QStringLiteral("접수/수납"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->texts().at(0), DeskRegistry::notAvailableText());

    main->findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_1"))->click();
    EXPECT_EQ(main->Panel_W_LogInOff->text(), QStringLiteral("LogOff"));
    EXPECT_EQ(main->Text_W_LogIn[1]->text(), QString());
    msgs->clear();
    main->ListBar_Click(QStringLiteral("접수/수납"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "nothing acts while logged out";
}

TEST_P(MainWindow, LoginNamesTheEmptyMasterTablesOnTheStatusLine)
{
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    EXPECT_EQ(main->findChild<QLabel *>(QStringLiteral("Label_W_MasterData")), nullptr)
        << "a database without the master tables gets no status line";
    main->LogOut_W();

    for (const char *ddl : {"CREATE TABLE medi (code_t varchar(10) NOT NULL DEFAULT ' ')",
                            "CREATE TABLE automedi (ymd_t varchar(8) NOT NULL DEFAULT ' ')",
                            "CREATE TABLE dis (code_t varchar(10) NOT NULL DEFAULT ' ')",
                            "CREATE TABLE johap (code_t varchar(15) NOT NULL DEFAULT ' ')",
                            "CREATE TABLE post (code_t varchar(10) NOT NULL DEFAULT ' ')"})
        exec(Sql(ddl));
    exec(Sql("INSERT INTO dis (code_t) VALUES ('J00')"));
    QCoreApplication::processEvents();
    const int width = main->width();
    msgs->clear();
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    QCoreApplication::processEvents();
    auto *notice = main->findChild<QLabel *>(QStringLiteral("Label_W_MasterData"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("기초자료가 비어 있습니다: 약품·수가(medi), 자동수가(automedi), 조합(johap), "
                                             "우편번호(post). 불러오는 방법은 README의 \"Master data from outside\"에 "
                                             "있습니다."));
    EXPECT_EQ(main->width(), width) << "the line wraps rather than widen the window";
    const QRect needed = notice->fontMetrics().boundingRect(QRect(0, 0, notice->width(), 10000), Qt::TextWordWrap,
                                                            notice->text());
    EXPECT_LE(needed.width(), notice->width());
    EXPECT_LE(needed.height(), notice->height()) << "every wrapped line shows";
    EXPECT_LE(notice->geometry().right(), main->statusBar()->width());
    EXPECT_FALSE(msgs->texts().join('|').contains(QStringLiteral("기초자료"))) << "a status line, not a box";

    main->LogOut_W();
    exec(Sql("INSERT INTO medi (code_t) VALUES ('A1')"));
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    EXPECT_TRUE(notice->isVisible()) << "the automatic fees are still empty";
    EXPECT_TRUE(notice->text().contains(QStringLiteral("자동수가(automedi), 조합(johap)")));
    main->LogOut_W();
    exec(Sql("INSERT INTO automedi (ymd_t) VALUES ('20240101')"));
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    EXPECT_FALSE(main->statusBar()->isVisible()) << "insurers and postal codes alone are no reason to speak";
}

// The master tables loaded (or emptied) while a session lasts: the status
// line is told anew at each list bar group opened.
TEST_P(MainWindow, TheEmptyMasterTablesLineIsToldAgainAtEachGroupOpened)
{
    for (const char *ddl : {"CREATE TABLE medi (code_t varchar(10) NOT NULL DEFAULT ' ')",
                            "CREATE TABLE automedi (ymd_t varchar(8) NOT NULL DEFAULT ' ')"})
        exec(Sql(ddl));
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    auto *notice = main->findChild<QLabel *>(QStringLiteral("Label_W_MasterData"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(main->statusBar()->isVisible());
    auto *listBar = main->findChild<QToolBox *>(QStringLiteral("ListBar_Main"));
    ASSERT_NE(listBar, nullptr);
    const QList<QAbstractButton *> groups =
        listBar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    ASSERT_GE(groups.size(), 2);

    exec(Sql("INSERT INTO medi (code_t) VALUES ('A1')"));
    exec(Sql("INSERT INTO automedi (ymd_t) VALUES ('20240101')"));
    QTest::mouseClick(groups.at(1), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main->statusBar()->isVisible(); }, 10000)) << "all loaded";

    exec(Sql("DELETE FROM automedi"));
    QTest::mouseClick(groups.at(0), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->statusBar()->isVisible(); }, 10000)) << "emptied again";
    EXPECT_TRUE(notice->text().contains(QStringLiteral("자동수가(automedi)")));
    EXPECT_FALSE(notice->text().contains(QStringLiteral("(medi)")));
}

// The server stops answering while a user is logged in. Opening a list
// bar group reads the master tables for the status line, a read nobody
// asked for: it holds the window at most the connect's wait and shows no
// box. The user's next action, an entry of the group whose window reads as
// it opens, tells the outage in one box.
TEST_P(MainWindow, AGroupOpenedWhileTheServerStopsAnsweringShowsNoBox)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    constexpr int kConnectSec = 2;
    constexpr qint64 kLateMs = 1500;
    for (const char *ddl : {"CREATE TABLE medi (code_t varchar(10) NOT NULL DEFAULT ' ')",
                            "CREATE TABLE automedi (ymd_t varchar(8) NOT NULL DEFAULT ' ')"})
        exec(Sql(ddl));
    ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), kConnectSec);
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), 3 * kConnectSec);
    orvtest::ServerProxy proxy(db.server);
    const ConnectionSettings viaProxy = throughProxy(proxy);
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    auto *listBar = main->findChild<QToolBox *>(QStringLiteral("ListBar_Main"));
    const QList<QAbstractButton *> groups =
        listBar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"));
    ASSERT_GE(groups.size(), 4);
    ASSERT_TRUE(main->statusBar()->isVisible());
    msgs->clear();

    proxy.setMode(orvtest::ServerProxy::Mode::Stall);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(groups.at(3), Qt::LeftButton);
    QCoreApplication::processEvents();
    const qint64 held = clock.elapsed();
    RecordProperty("group_opened_ms", std::to_string(held));

    EXPECT_EQ(listBar->currentIndex(), 3);
    EXPECT_LT(held, kConnectSec * 1000 + kLateMs) << "at most the connect's wait";
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();

    auto *entries = qobject_cast<QListWidget *>(listBar->widget(3));
    ASSERT_NE(entries, nullptr);
    const QList<QListWidgetItem *> users = entries->findItems(QStringLiteral("사용자 등록"), Qt::MatchExactly);
    ASSERT_EQ(users.size(), 1);
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(users.at(0)).center());
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::unreachableText(viaProxy)});

    delete DeskRegistry::instance(QStringLiteral("frm_W_User"));
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    DbFailures::reporter().noticed = nullptr;
}

// A login while the server takes the connect and never answers: while
// the program waits for it, the wait cursor and the status line naming the
// server tried; after the short wait of the setting, both are gone and the
// box names that server.
TEST_P(MainWindow, ConnectingShowsTheWaitCursorAndTheServerOnTheStatusLine)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database opens a file";
    ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), 2);
    orvtest::SilentServer silent;
    ConnectionSettings tried = db;
    tried.server = silent.server();
    const ConnectAttempt::Hooks before = ConnectAttempt::hooks();
    installConnectingNotice();
    const ConnectAttempt::Hooks windows = ConnectAttempt::hooks();
    Qt::CursorShape cursorWhile = Qt::ArrowCursor;
    QString lineWhile;
    bool lineShown = false;
    ConnectAttempt::hooks().waiting = [&](const QString &where) {
        windows.waiting(where);
        cursorWhile = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        lineWhile = main->statusBar()->currentMessage();
        lineShown = main->statusBar()->isVisible();
    };
    orvtest::useDatabase(tried);
    msgs->clear();

    QElapsedTimer clock;
    clock.start();
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(cursorWhile, Qt::WaitCursor);
    EXPECT_TRUE(lineShown);
    EXPECT_TRUE(lineWhile.contains(ConnectAttempt::place(tried))) << lineWhile.toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is back";
    EXPECT_EQ(main->statusBar()->currentMessage(), QString());
    EXPECT_FALSE(main->statusBar()->isVisible());
    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::unreachableText(tried)});
    ConnectAttempt::hooks() = before;
    orvtest::useDatabase(db);
}

// A box up before the server is found away (a question the user reads at
// length) holds no pause: once the server answers again and the box is
// answered, the user's next action reaches the server.
TEST_P(MainWindow, ABoxUpBeforeAnOutageHoldsNoPauseAndTheNextActionReachesTheServer)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), 2);
    orvtest::ServerProxy proxy(db.server);
    const ConnectionSettings viaProxy = throughProxy(proxy);
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    bool foundAway = false;
    boxes.whileOpen = [&] {
        // A window's timer reads while the box is up: the server does not answer.
        proxy.setMode(orvtest::ServerProxy::Mode::Stall);
        {
            TimerReads unasked;
            EXPECT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT COUNT(*) FROM userlist")), QueryResult::Error);
            AdoEngine().Close_Rs();
            DbFailures::take();
        }
        foundAway = ConnectAttempt::paused(viaProxy.server);
        proxy.setMode(orvtest::ServerProxy::Mode::Forward);
        // The server answers again; the user reads on.
        Clock::advance(15000);
    };

    main->Exit_Click();
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Orv Sql 2002를 종료합니다.")});
    EXPECT_TRUE(foundAway);
    boxes.clear();
    main->Text_W_LogIn[0]->setText(QStringLiteral("orv"));
    main->Text_W_LogIn[1]->setText(QStringLiteral("96374"));
    QTest::mouseClick(main->findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_0")), Qt::LeftButton);

    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("사용자 권한이 부여 되었습니다.")});
    AdoEngine().Db.Disconnect();
    AdoConnection::closeIdle();
    DbFailures::reporter().noticed = nullptr;
}

TEST_P(MainWindow, ExitAsksWithNoAsDefaultAndRemovesTheHandleFile)
{
    QFile handle(frm_W_OrvSqlMain::handleFilePath());
    ASSERT_TRUE(handle.open(QIODevice::ReadOnly));
    EXPECT_EQ(handle.readAll(), QByteArray::number(QCoreApplication::applicationPid()) + "\r\n")
        << "this running copy's process id, as companion programs look for it";
    handle.close();

    main->ListBar_Click(QStringLiteral("E x i t"));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->texts().at(0), QStringLiteral("Orv Sql 2002를 종료합니다."));
    EXPECT_EQ(msgs->titles().at(0), QStringLiteral("작업 종료"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_TRUE(QFile::exists(frm_W_OrvSqlMain::handleFilePath())) << "the default answer is No";
    msgs->answer(Msg::Yes);
    main->Exit_Click();
    EXPECT_FALSE(QFile::exists(frm_W_OrvSqlMain::handleFilePath()));
}

TEST_P(MainWindow, ExitAndCloseLeaveTheLoggedInMarker)
{
    const QString marker = OrvPaths::map(QStringLiteral("c:\\orvsql.ini"));
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"));
    loginWithBoxes(QStringLiteral("kim"), QStringLiteral("abc1"));
    ASSERT_TRUE(QFile::exists(marker));
    msgs->answer(Msg::Yes);
    main->Exit_Click();
    EXPECT_TRUE(QFile::exists(marker)) << "exit runs no unload";
    main->close();
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(frm_W_OrvSqlMain::handleFilePath()));
    EXPECT_FALSE(AdoEngine().Opened_Db_B) << "closing the window closes the connection";
}

TEST_P(MainWindow, SecondCopyCannotBindThePortAndStillStarts)
{
    // The first copy holds a port found free; the second is told to bind it.
    QUdpSocket first;
    ASSERT_TRUE(first.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
    const quint16 port = first.localPort();
    ASSERT_NE(port, 0);
    frm_W_OrvSqlMain second;
    second.udpPort = port;
    second.Form_Load();
    orvtest::useDatabase(db);
    EXPECT_NE(second.Winsock1->state(), QAbstractSocket::BoundState) << "the port is held by the first copy";
    EXPECT_TRUE(second.isVisible());
    EXPECT_TRUE(msgs->shown().isEmpty());

    // Once the port is free, a copy binds it.
    first.close();
    frm_W_OrvSqlMain third;
    third.udpPort = port;
    third.Form_Load();
    orvtest::useDatabase(db);
    EXPECT_EQ(third.Winsock1->state(), QAbstractSocket::BoundState);
    EXPECT_EQ(third.Winsock1->localPort(), port);
}

TEST_P(MainWindow, MaintenanceModeShowsTheQuickLoginGridWithoutPasswords)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"));
    auto *grid = main->findChild<SpreadView *>(QStringLiteral("Sp_UserList"));
    main->inputBox = [](const QString &, const QString &) { return QStringLiteral(" ktw2748 "); };
    main->Maintenance_Mode_Ask();
    EXPECT_TRUE(main->OrvMan_B);
    EXPECT_FALSE(grid->isVisibleTo(main.get())) << "nobody logged in yet";
    loginWithBoxes(QStringLiteral("kim"), QStringLiteral("abc1"));
    main->Panel_Switch(0);
    EXPECT_TRUE(grid->isVisibleTo(main.get()));
    EXPECT_EQ(main->Sp_UserList->MaxCols(), 2);
    EXPECT_EQ(main->Sp_UserList->text(1, 1), QStringLiteral("kim"));
    main->inputBox = [](const QString &, const QString &) { return QStringLiteral("nope"); };
    main->Maintenance_Mode_Ask();
    EXPECT_FALSE(main->OrvMan_B);
    EXPECT_FALSE(grid->isVisibleTo(main.get()));
}

TEST_P(MainWindow, PanelSwitchFillsThePhoneBookOnlyWhileLoggedIn)
{
    TelBookEntry entry;
    entry.Row_L = 1;
    entry.Name_T = QStringLiteral("가병원");
    ASSERT_TRUE(TelBook::TelBook_Entry_Save(QStringLiteral("orv"), entry).ok);
    auto *panel = main->findChild<TelBookPanel *>();
    main->Panel_Switch(3);
    EXPECT_TRUE(panel->isHidden());
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    main->Panel_Switch(3);
    EXPECT_FALSE(panel->isHidden());
    ASSERT_EQ(panel->Tree_W_Tel->topLevelItemCount(), 1);
    panel->Node_Click(panel->Tree_W_Tel->topLevelItem(0));
    EXPECT_EQ(panel->Text_W_Tel[0]->text(), QStringLiteral("가병원"));
}

TEST_P(MainWindow, CalendarMarksMemoDaysAndShowsTheChosenDay)
{
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    ASSERT_TRUE(Schedule::Schedule_Save(QStringLiteral("orv"), QStringLiteral("20050712"), QStringLiteral("회의"),
                                        {{40, QStringLiteral("학회")}}).ok);
    auto *cal = main->findChild<SchedulePanel *>();
    cal->DateCombo_W_Cal->setDate(QDate(2005, 7, 1));
    main->Panel_Switch(2);
    const int col = cal->Sp_W_Cal->text(1, 22).toInt(), row = cal->Sp_W_Cal->text(2, 22).toInt();
    ASSERT_GT(col, 0);
    EXPECT_EQ(cal->Sp_W_Cal->text(row, col), QStringLiteral("12"));
    EXPECT_EQ(cal->Sp_W_Cal->cell(row, col).back, QColor(255, 255, 0));
    EXPECT_TRUE(cal->Text_W_Cal->toPlainText().isEmpty());
    cal->Day_Cell_Enter(row, col);
    EXPECT_EQ(cal->DateCombo_W_Cal->date(), QDate(2005, 7, 12));
    EXPECT_EQ(cal->Text_W_Cal->toPlainText(), QStringLiteral("회의"));
    EXPECT_EQ(cal->Sp_W_Time->text(40, 3), QStringLiteral("학회"));
    ASSERT_EQ(cal->List_W_Time->count(), 1);
    EXPECT_EQ(cal->List_W_Time->item(0)->text(), QStringLiteral("[10:00] 학회"));
    cal->Sp_W_Time->setText(41, 3, QStringLiteral("저녁"));
    cal->Schedule_Save();
    EXPECT_EQ(Schedule::Schedule_Read(QStringLiteral("orv"), QStringLiteral("20050712"), false).size(), 3);
}

TEST_P(MainWindow, CalendarDatesAreKoreanWhateverTheWorkstationsLocale)
{
    const QLocale workstation;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    auto *cal = main->findChild<SchedulePanel *>();
    cal->DateCombo_W_Cal->setDate(QDate(2026, 12, 14));
    main->Panel_Switch(2);
    QLocale::setDefault(workstation);
    EXPECT_EQ(cal->Caption->text(), QStringLiteral("[ 2026년 12월 14일 월요일 ]"));
}

TEST_P(MainWindow, MonthGridShowsSixWeeksWithoutScrollingAndItsSundaysRed)
{
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    auto *cal = main->findChild<SchedulePanel *>();
    cal->DateCombo_W_Cal->setDate(QDate(2005, 10, 1)); // a Saturday: the month spans six weeks
    main->Panel_Switch(2);
    QCoreApplication::processEvents();

    for (int week = 2; week <= 7; ++week) {
        const QRect cell = cal->calView->visualRect(cal->Sp_W_Cal->index(week - 1, 0));
        EXPECT_TRUE(cal->calView->viewport()->rect().contains(cell)) << "week row " << week << " in view";
    }
    EXPECT_EQ(cal->Sp_W_Cal->text(7, 1), QStringLiteral("30"));
    int col = 0, row = 0;
    ASSERT_TRUE(Class_W_SubFunction::Calender_Day_Cell(*cal->Sp_W_Cal, 2, col, row));
    EXPECT_EQ(col, 1) << "2 October 2005 was a Sunday";
    EXPECT_EQ(cal->Sp_W_Cal->data(cal->Sp_W_Cal->index(row - 1, col - 1), Qt::ForegroundRole).value<QColor>(),
              WinColor_To_QColor(Class_W_Const::Color_Red));
    EXPECT_EQ(cal->Sp_W_Cal->data(cal->Sp_W_Cal->index(row - 1, 1), Qt::ForegroundRole).value<QColor>(),
              WinColor_To_QColor(Class_W_Const::Color_Black));
}

TEST_P(MainWindow, EnteringTheEntryNumberBoxLetsTypingReplaceItsNumber)
{
    loginWithBoxes(QStringLiteral("orv"), QStringLiteral("96374"));
    main->Panel_Switch(3);
    auto *panel = main->findChild<TelBookPanel *>();
    QLineEdit *box = panel->Mask_W_Tel;
    box->setText(QStringLiteral("12345"));

    QFocusEvent enter(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &enter);
    QCoreApplication::processEvents();
    for (const char key : {'6', '7', '8'}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (key - '0'), Qt::NoModifier, QString(QLatin1Char(key)));
        QCoreApplication::sendEvent(box, &press);
    }

    EXPECT_EQ(box->text(), QStringLiteral("678"));
}

TEST_P(MainWindow, PermissionGridShowsItsTickColumnsWithoutScrolling)
{
    frm_W_User *user = openUserWindow();
    ASSERT_NE(user, nullptr);
    QCoreApplication::processEvents();
    auto *grid = user->findChild<QTableView *>(QStringLiteral("Sp_W_LockList"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    for (int col : {1, 2}) {
        const QRect head = grid->visualRect(grid->model()->index(0, col));
        EXPECT_TRUE(grid->viewport()->rect().contains(head)) << grid->model()->headerData(col, Qt::Horizontal).toString().toStdString();
    }
    user->close();
}

// The user list as the window opens: its three columns and their heads
// whole, and a resident number whole in its column.
TEST_P(MainWindow, UserListShowsItsHeadsAndAResidentNumberWhole)
{
    frm_W_User *user = openUserWindow();
    ASSERT_NE(user, nullptr);
    QCoreApplication::processEvents();
    auto *list = user->findChild<QTableView *>(QStringLiteral("Sp_W_UserList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("주민등록번호"));
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(orvtest::columnShownWhole(list, c));
    const int cellPadding = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    EXPECT_TRUE(orvtest::textFits(list, QStringLiteral("850101-1234567"), list->columnWidth(2) - cellPadding));
    user->close();
}

namespace {
struct AdminButtonCase {
    const char *name;
    void (frm_W_User::*click)();
};

const AdminButtonCase kAdminButtons[] = {
    {"save", &frm_W_User::Save_Click},
    {"delete", &frm_W_User::Delete_Click},
    {"maintenance_row", &frm_W_User::Maintenance_Click},
};
} // namespace

TEST_P(MainWindow, UserWindowButtonsNeedTheAdministratorMode)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"));
    frm_W_User *user = openUserWindow();
    ASSERT_NE(user, nullptr);
    user->Text_W_User[4]->setText(QStringLiteral("96375"));
    user->Admin_Enter();
    EXPECT_EQ(user->windowTitle(), QStringLiteral("사용자 등록"));
    user->Text_W_User[0]->setText(QStringLiteral("김의사"));
    user->Text_W_User[1]->setText(QStringLiteral("kim"));
    user->Text_W_User[5]->setText(QStringLiteral("abc"));
    for (const AdminButtonCase &c : kAdminButtons) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        msgs->answer(Msg::Yes);
        (user->*c.click)();
        ASSERT_EQ(msgs->shown().size(), 1);
        EXPECT_EQ(msgs->texts().at(0),
                  QStringLiteral("관리자 모드가 아닙니다. 관리자 Password를 먼저 입력하시고 확인하세요."));
        EXPECT_EQ(msgs->titles().at(0), QStringLiteral("관리자 확인"));
        EXPECT_EQ(msgs->shown().at(0).style, Msg::Exclamation);
    }
    SpreadModel users;
    UserRegistration::UserList_Fill(users);
    EXPECT_EQ(users.MaxRows(), 1) << "nothing deleted";
    user->close();
}

TEST_P(MainWindow, UserWindowShowsTheRefusalOfASave)
{
    frm_W_User *user = openUserWindow();
    ASSERT_NE(user, nullptr);
    user->Text_W_User[4]->setText(QStringLiteral("96374"));
    user->Admin_Enter();
    user->Text_W_User[0]->setText(QStringLiteral("박간호"));
    user->Text_W_User[1]->setText(QStringLiteral("park"));
    user->Text_W_User[2]->setText(QStringLiteral("x1"));
    user->Text_W_User[3]->setText(QStringLiteral("x2"));
    msgs->clear();

    user->Save_Click();

    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->texts().at(0), QStringLiteral("암호를 정확히 입력하여야만 합니다."));
    EXPECT_EQ(msgs->titles().at(0), QStringLiteral("저장 에러"));
    SpreadModel users;
    UserRegistration::UserList_Fill(users);
    EXPECT_EQ(users.MaxRows(), 0) << "nothing saved";
    user->close();
}

TEST_P(MainWindow, ChosenUserFillsTheBoxesAndSavesBackUnchanged)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"), QStringLiteral("21"),
            QStringLiteral("0000002"));
    exec(Sql("UPDATE userlist SET userjumin_t = ?, sil_i = ?, stymd_t = ?, edymd_t = ?",
             {QStringLiteral("2100000000001"), 3, QStringLiteral("20050701"), QStringLiteral("20051231")}));
    frm_W_User *user = openUserWindow();
    ASSERT_NE(user, nullptr);
    user->UserList_DoubleClick(1);
    EXPECT_EQ(user->Text_W_User[0]->text(), QStringLiteral("김의사"));
    EXPECT_EQ(user->Text_W_User[1]->text(), QStringLiteral("kim"));
    EXPECT_EQ(user->Text_W_User[2]->text(), QString()) << "no password is shown";
    EXPECT_EQ(user->Mask_W_User[0]->text(), QStringLiteral("210000-0000001"));
    EXPECT_TRUE(user->Sp_W_LockList->checked(1, 3));
    EXPECT_TRUE(user->Sp_W_LockList->checked(2, 2));
    EXPECT_FALSE(user->Sp_W_LockList->checked(2, 3));
    EXPECT_TRUE(user->Sp_W_LockList->checked(27, 3));
    EXPECT_EQ(user->Combo_User[1]->currentText().left(2), QStringLiteral("03"));
    EXPECT_EQ(user->Mask_W_User[1]->text(), QStringLiteral("2005-07-01"));
    user->Text_W_User[4]->setText(QStringLiteral("96374"));
    user->Admin_Enter();
    msgs->clear();
    user->Save_Click();
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join('|').toStdString();
    AdoEngine().Open_Rs_I(Sql("SELECT * FROM userlist"));
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("userjumin_t")).trimmed(), QStringLiteral("2100000000001"));
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("passpro_t")).left(3), QStringLiteral("210"));
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("passjob_t")).left(8), QStringLiteral("00000020"));
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("sil_i")), 3);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("edymd_t")).trimmed(), QStringLiteral("20051231"));
    AdoEngine().Close_Rs();
    user->close();
}

TEST_P(MainWindow, PhoneBookKeysLeaveTheGroupListItsOwn)
{
    auto *panel = main->findChild<TelBookPanel *>();
    panel->Combo_W_Tel->addItems({QStringLiteral("거래처"), QStringLiteral("공용")});
    panel->Combo_W_Tel->setCurrentIndex(0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->Combo_W_Tel, &down);
    EXPECT_EQ(panel->Combo_W_Tel->currentIndex(), 1) << "Down chooses the next group";
}

TEST(SchedulePanelStart, DateBoxStartsAtToday)
{
    Clock::setFixed(QDateTime(QDate(2005, 7, 12), QTime(9, 0)));
    SchedulePanel panel;
    EXPECT_EQ(panel.DateCombo_W_Cal->date(), QDate(2005, 7, 12));
    Clock::setFixed(QDateTime());
}

ORV_DB_TEST_SUITE(MainWindow);

namespace {

struct StartWait {
    const char *name;
    bool anothersWork; // waits for another workstation's schema work; else in its own step, for a table held
};
const StartWait kStartWaits[] = {{"waiting_for_another_workstation", true}, {"in_a_step_on_a_held_table", false}};

// The window as the screen shows it: what was painted into it.
QImage onScreen(QWidget *w) { return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32); }

double brightness(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y)) / 255.0;
    return image.isNull() ? 0.0 : sum / (double(image.width()) * image.height());
}

int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return dark;
}

} // namespace

class MainWindowStart : public UserDb<DbCaseTest<StartWait>>
{
protected:
    void SetUp() override
    {
        UserDb<DbCaseTest<StartWait>>::SetUp();
        if (IsSkipped())
            return;
        main = std::make_unique<frm_W_OrvSqlMain>();
        main->Form_Load();
        orvtest::useDatabase(db);
    }
    void TearDown() override
    {
        main.reset();
        UserDb<DbCaseTest<StartWait>>::TearDown();
    }

    std::unique_ptr<frm_W_OrvSqlMain> main;
};

// The start has schema work to do (the database's level to write) and
// waits, for another workstation's schema work or for a table another
// program holds in the middle of its step: meanwhile the window is painted
// and keeps painting, its status line showing what the start waits for, as
// the same line painted once the start is over shows it.
TEST_P(MainWindowStart, PaintsWhatTheStartWaitsFor)
{
    const StartWait &c = row();
    SchemaRegistry::add(QStringLiteral("app"), orv::app::tables());
    installConnectingNotice();
    const QString line = c.anothersWork ? SchemaWork::waitingText() : SchemaWork::preparingText();
    AdoConnection holder;
    int lockFile = -1;
    ASSERT_TRUE(holder.Open(db, 15));
    if (c.anothersWork && !isPostgres()) {
        lockFile = ::open(QFile::encodeName(SqlDialect::schemaLockFile(SqlDialect::Backend::Sqlite, db.dbName)).constData(),
                          O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::flock(lockFile, LOCK_EX), 0);
    } else if (c.anothersWork) {
        AdoRecordset taken;
        ASSERT_EQ(taken.Open(holder, Sql(SqlDialect::schemaLockSql(false), {SqlDialect::schemaLockKey()})), QueryResult::Rows);
    } else {
        ASSERT_TRUE(holder.BeginTrans());
        if (isPostgres()) {
            ASSERT_TRUE(holder.Exec(Sql("LOCK TABLE db_update IN SHARE MODE")));
        }
    }
    bool held = true;
    const auto release = [&] {
        if (!std::exchange(held, false))
            return;
        if (lockFile >= 0)
            ::close(lockFile);
        holder.RollbackTrans();
        holder.Disconnect();
    };
    // The user looks at the screen until it shows the line, then the other
    // program lets the start go on.
    QImage seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!main->windowHandle()->isExposed() || main->statusBar()->currentMessage() != line)
            return;
        const QImage now = onScreen(main.get());
        if (darkPixels(now.copy(main->statusBar()->geometry())) == 0)
            return;
        seen = now;
        look.stop();
        release();
    });
    look.start(0);

    const SchemaRegistry::Preparation p = SchemaRegistry::prepareOnce(AdoEngine());
    look.stop();
    release();

    ASSERT_EQ(p.readiness, Readiness::Ready) << p.verdict.text.toStdString();
    ASSERT_FALSE(seen.isNull()) << "nothing painted while the start waited";
    EXPECT_GT(brightness(seen), 0.5) << "painted, not black";
    main->Status_Notice(line);
    const QRect status = main->statusBar()->geometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(main.get()).copy(status) == seen.copy(status); }))
        << "the line as the window paints it";
    main->Status_Notice(QString());
    EXPECT_EQ(main->statusBar()->currentMessage(), QString()) << "the line cleared once the start is over";
}

ORV_DB_CASE_TEST_SUITE(MainWindowStart, kStartWaits);
