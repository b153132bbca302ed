// The settings window on a real database: the first activation, saves by the
// maintenance account and by another user, the maintenance controls, the user
// switch and the copy of the printer settings to every user.
#include "app/session/usertestsupport.h"
#include "app/settings/setuprows.h"
#include "app/ui/setup/setupwindowsupport.h"
#include "support/modalbox.h"
#include "support/serverproxy.h"
#include "support/whenready.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setupstore.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/db/class_w_dimpublic.h"
#include "app/db/dbfailures.h"
#include "app/db/connectattempt.h"
#include "app/ui/appwindows.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "support/celltyping.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

using namespace orv::app;

using setuptest::control;
using setuptest::kInsertRow;
using setuptest::stored;

namespace {

using orvtest::u;

// Every stored settings row, "user|row|text".
QStringList storedSettings()
{
    Class_AdoEngine &e = AdoEngine();
    QStringList out;
    if (e.Open_Rs_I(Sql("SELECT userid_t, row_i, setup_t FROM setup ORDER BY userid_t, row_i")) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext())
            out << e.Rs.Text(QStringLiteral("userid_t")) + u'|' + e.Rs.Text(QStringLiteral("row_i")) + u'|'
                       + e.Rs.Text(QStringLiteral("setup_t"));
    e.Close_Rs();
    return out;
}

} // namespace

// The program's tables, the main window, settings loaded at each login.
class SetupWindowDb : public UserDbTest
{
protected:
    void SetUp() override
    {
        UserDbTest::SetUp();
        if (IsSkipped())
            return;
        Login_Hooks().settingsLoad = [] { Class_W_SubFunction::Setup_AllRead(UserRec().UserId_T); };
        main = std::make_unique<frm_W_OrvSqlMain>();
        main->Form_Load();
        orvtest::useDatabase(db);
    }
    void TearDown() override
    {
        w.reset();
        main.reset();
        UserDbTest::TearDown();
    }

    void login(const QString &id, const QString &password)
    {
        main->LogIn_W(id, password);
        ASSERT_EQ(UserRec().UserId_T, id);
        msgs->clear();
    }
    void loginAsMaintenance() { login(MaintenanceAccount::id(), QStringLiteral("96374")); }

    // Opens the window as the list bar does: loaded, then activated.
    void open()
    {
        w = setuptest::makeWindow();
        orvtest::useDatabase(db);
        w->show();
        activate();
    }
    void activate()
    {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w.get(), &e);
    }
    void insertRows(std::initializer_list<std::tuple<const char *, int, const char *>> rows)
    {
        for (const auto &[key, row, value] : rows)
            exec(Sql(kInsertRow, {u(key), row, u(value)}));
    }
    void pick(int tab) { w->Tab_W_Kwa->setCurrentIndex(tab - 1); }
    QLineEdit *field(const char *name) { return control<QLineEdit>(w.get(), QString::fromLatin1(name)); }

    std::unique_ptr<frm_W_OrvSqlMain> main;
    std::unique_ptr<frm_W_Setup> w;
};

TEST_P(SetupWindowDb, FirstActivationWithoutLoginStillLoadsAndHappensOnce)
{
    insertRows({{"^^orv00", 0, "2"}, {"^^orv01", 6, "하나의원"}, {"^^orv02", 1, "53"}});
    open();
    ASSERT_FALSE(msgs->shown().isEmpty());
    EXPECT_EQ(msgs->texts().at(0), u("Login을 먼저 하십시오."));
    EXPECT_EQ(msgs->titles().at(0), u("로그인 에러"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::Information);
    EXPECT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(w->Text_W_AskSu->text(), QStringLiteral("2"));
    ASSERT_EQ(w->Tab_W_Kwa->count(), 2);
    EXPECT_EQ(w->Tab_W_Kwa->tabText(1), u("53.소아"));
    EXPECT_EQ(w->Tab_W_Kwa->currentIndex(), 0);
    EXPECT_EQ(w->ShownSlot_I, 1);
    EXPECT_EQ(field("Text_W_Hos_3")->text(), u("하나의원"));

    field("Text_W_Hos_3")->setText(u("고친이름"));
    pick(2);
    pick(1);
    activate();
    EXPECT_EQ(field("Text_W_Hos_3")->text(), u("고친이름")) << "a later activation repeats no set-up";
    EXPECT_EQ(msgs->shown().size(), 1);
}

TEST_P(SetupWindowDb, MaintenanceSaveStoresEverySlotEditedAndKeepsTheScreen)
{
    insertRows({{"^^orv00", 0, "3"}, {"^^orv02", 6, "옛이름"}});
    loginAsMaintenance();
    open();
    ASSERT_EQ(w->Tab_W_Kwa->count(), 3);
    pick(2);
    EXPECT_EQ(field("Text_W_Hos_3")->text(), u("옛이름"));
    field("Text_W_Hos_3")->setText(u("둘째의원"));
    pick(3);
    field("Text_W_Hos_3")->setText(u("셋째의원"));
    field("Text_W_User_0")->setText(u("관리자"));
    pick(2);
    w->Ribbon_W_Command[0]->click();

    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(stored(QStringLiteral("^^orv02"), 6), u("둘째의원"));
    EXPECT_EQ(stored(QStringLiteral("^^orv03"), 6), u("셋째의원"));
    EXPECT_EQ(stored(QStringLiteral("orv"), 303), u("관리자"));
    EXPECT_EQ(stored(QStringLiteral("^^orv00"), 0), QStringLiteral("3"));
    EXPECT_EQ(w->ShownSlot_I, 2) << "the screen stays";
    EXPECT_EQ(w->Tab_W_Kwa->currentIndex(), 1);
    EXPECT_EQ(field("Text_W_Hos_3")->text(), u("둘째의원"));
}

// A number typed into a numeric box is read by the rule of typed numbers:
// separators and full-width digits are the number seen; what it refuses is
// told, naming the box and what it holds, and the previous value is kept.
TEST_P(SetupWindowDb, NumericBoxesStoreTheNumberSeenOrKeepTheirValue)
{
    loginAsMaintenance();
    open();
    field("Text_W_SuNap_0")->setText(QStringLiteral("３,０００"));
    w->Ribbon_W_Command[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(stored(QStringLiteral("orv"), 448), QStringLiteral("3000"));

    for (const char *typed : {"1e999", "abc", "1e5"}) {
        SCOPED_TRACE(typed);
        msgs->clear();
        field("Text_W_SuNap_0")->setText(QString::fromLatin1(typed));
        w->Ribbon_W_Command[0]->click();
        ASSERT_EQ(msgs->texts().size(), 2) << msgs->texts().join(u'|').toStdString();
        EXPECT_TRUE(msgs->texts().at(0).startsWith(u("처방 1일 수납금액에는"))) << msgs->texts().at(0).toStdString();
        EXPECT_TRUE(msgs->texts().at(0).endsWith(u("이전 값 3000을(를) 그대로 둡니다."))) << msgs->texts().at(0).toStdString();
        EXPECT_EQ(stored(QStringLiteral("orv"), 448), QStringLiteral("3000"));
        EXPECT_EQ(field("Text_W_SuNap_0")->text(), QStringLiteral("3000"));
    }
}

// A number's range is what it counts: "-5" typed into a box of copies, days,
// lines or attempts, or of a percentage of a uniform collection, is refused
// with the box's own bounds, and the value stored before stays.
struct NegativeTyped {
    const char *name;
    const char *box;
    int row;            // of the user's settings
    const char *told;   // the refusal's first line
};

const NegativeTyped kNegatives[] = {
    {"prescription_copies", "Text_W_Print_2", 430, "원외처방전 출력매수에는 0부터 32,767까지의 숫자를 입력하세요."},
    {"receipt_copies", "Text_W_Print_4", 433, "영수증 출력 매수에는 0부터 32,767까지의 숫자를 입력하세요."},
    {"prescription_days", "Text_W_Print_1", 429, "원외처방전 사용기간에는 0부터 32,767까지의 숫자를 입력하세요."},
    {"paper_lines", "Text_W_Print_3", 432, "미니프린터 종이넘김에는 0부터 32,767까지의 숫자를 입력하세요."},
    {"approval_attempts", "Text_W_AprEtc_0", 501, "승인 실패시 재시도 횟수에는 0부터 32,767까지의 숫자를 입력하세요."},
    {"uniform_outpatient_percentage", "Text_W_SuNap_8", 456,
     "일반외래 일률적 수납(%)에는 0부터 999,999,999까지의 숫자를 입력하세요."},
};

TEST_P(SetupWindowDb, ACountRefusesANegativeAndKeepsItsValue)
{
    auto boxes = std::make_unique<orvtest::ModalBox>();
    msgs = boxes.get();
    Msg::install(std::move(boxes));
    for (const NegativeTyped &c : kNegatives)
        exec(Sql(kInsertRow, {QStringLiteral("orv"), c.row, QStringLiteral("2")}));
    loginAsMaintenance();
    open();
    for (const NegativeTyped &c : kNegatives) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        QLineEdit *box = field(c.box);
        ASSERT_EQ(box->text(), QStringLiteral("2"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("-5"));
        ASSERT_EQ(box->text(), QStringLiteral("-5"));
        QTest::mouseClick(w->Ribbon_W_Command[0], Qt::LeftButton);

        ASSERT_EQ(msgs->texts().size(), 2) << msgs->texts().join(u'|').toStdString();
        EXPECT_EQ(msgs->texts().at(0), u(c.told) + u("\n입력한 값: -5\n이전 값 2을(를) 그대로 둡니다."));
        EXPECT_EQ(msgs->texts().at(1), u("저장 완료"));
        EXPECT_EQ(stored(QStringLiteral("orv"), c.row), QStringLiteral("2"));
        EXPECT_EQ(box->text(), QStringLiteral("2"));
    }
}

TEST_P(SetupWindowDb, OtherUsersSaveLeavesDepartmentRowsAndKeepsTheEditInMemory)
{
    addUser(QStringLiteral("kim"), u("김의사"), QStringLiteral("abc1"));
    insertRows({{"^^orv01", 6, "원래의원"}});
    login(QStringLiteral("kim"), QStringLiteral("abc1"));
    open();
    field("Text_W_Hos_3")->setText(u("바뀐의원"));
    field("Text_W_User_0")->setText(u("김원장"));
    w->Ribbon_W_Command[0]->click();

    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(stored(QStringLiteral("^^orv01"), 6), u("원래의원"));
    EXPECT_EQ(stored(QStringLiteral("kim"), 303), u("김원장"));
    EXPECT_EQ(Setup_Rec().Kwa(1).Hos.NameHospital_T, u("바뀐의원"));
}

TEST_P(SetupWindowDb, MaintenanceControlsShowExactlyInMaintenanceMode)
{
    addUser(QStringLiteral("kim"), u("김의사"), QStringLiteral("abc1"));
    insertRows({{"^^orv00", 0, "2"}, {"^^orv01", 1, "01"}, {"^^orv01", 6, "오르브의원"}, {"^^orv02", 1, "12"},
                {"orv", 381, "9"}, {"orv", 393, "/dev/usb/lp0"}, {"orv", 402, "hp laserjet"}});
    loginAsMaintenance();
    for (bool maintenance : {false, true}) {
        SCOPED_TRACE(maintenance);
        main->OrvMan_B = maintenance;
        open();
        EXPECT_EQ(w->Combo_UserList->isHidden(), !maintenance);
        EXPECT_EQ(w->Ribbon_W_Command[2]->isHidden(), !maintenance);
        EXPECT_EQ(w->Ribbon_W_Command[3]->isHidden(), !maintenance) << "on the printer page";
        EXPECT_FALSE(w->Ribbon_W_Command[0]->isHidden());
    }
    const int kim = w->Combo_UserList->findText(u("김의사").leftJustified(30) + QStringLiteral("kim").leftJustified(30));
    EXPECT_GE(kim, 0) << "name in characters 1-30, id in 31-60, no password";
    EXPECT_EQ(w->Combo_UserList->count(), main->Sp_UserList->MaxRows());
    EXPECT_EQ(control<QComboBox>(w.get(), QStringLiteral("Combo_W_Printer_13"))->currentText(),
              QStringLiteral("HP LaserJet"));

    setuptest::shot(w.get(), "setup-department.png");
    auto *user = control<QTabWidget>(w.get(), QStringLiteral("Tab_W_UserPages"));
    auto *chart = control<QTabWidget>(w.get(), QStringLiteral("Tab_W_ChartPages"));
    user->setCurrentIndex(1);
    chart->setCurrentIndex(3);
    EXPECT_EQ(chart->tabText(3), u("프린터"));
    EXPECT_TRUE(w->Ribbon_W_Command[3]->isVisible()) << "on the printer page";
    qobject_cast<QScrollArea *>(chart->widget(3))->ensureWidgetVisible(w->Ribbon_W_Command[3]);
    setuptest::shot(w.get(), "setup-printer.png");
}

TEST_P(SetupWindowDb, UserSwitchAsksThePasswordOfTheChosenUser)
{
    addUser(QStringLiteral("kim"), u("김의사"), QStringLiteral("abc1"));
    insertRows({{"^^orv00", 0, "2"}, {"kim", 303, "김원장"}, {"orv", 303, "관리자"}});
    loginAsMaintenance();
    main->OrvMan_B = true;
    open();
    w->Combo_UserList->setCurrentIndex(
        w->Combo_UserList->findText(QStringLiteral("kim"), Qt::MatchContains));
    ASSERT_GE(w->Combo_UserList->currentIndex(), 0);
    QStringList prompts;
    QString typed;
    w->passwordBox = [&](const QString &prompt, const QString &) {
        prompts << prompt;
        return typed;
    };

    typed = QStringLiteral("  ");
    w->Ribbon_W_Command[2]->click();
    EXPECT_EQ(UserRec().UserId_T, QStringLiteral("orv")) << "a blank password does nothing";
    EXPECT_TRUE(msgs->shown().isEmpty());
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts.at(0).contains(QStringLiteral("kim")));

    typed = QStringLiteral("wrong");
    w->Ribbon_W_Command[2]->click();
    EXPECT_FALSE(UserRec().UserLogin_B) << "a failed login leaves nobody logged in";
    EXPECT_FALSE(msgs->shown().isEmpty()) << "the login's own message";
    EXPECT_EQ(w->ShownSlot_I, 1);

    pick(2);
    msgs->clear();
    typed = QStringLiteral("abc1");
    w->Ribbon_W_Command[2]->click();
    EXPECT_TRUE(UserRec().UserLogin_B);
    EXPECT_EQ(UserRec().UserId_T, QStringLiteral("kim"));
    EXPECT_EQ(field("Text_W_User_0")->text(), u("김원장")) << "the settings of the new user";
    EXPECT_EQ(w->ShownSlot_I, 1);
    EXPECT_EQ(w->Tab_W_Kwa->currentIndex(), 0);
    EXPECT_EQ(w->Tab_W_Kwa->count(), 2);
    EXPECT_EQ(main->Text_W_LogIn[0]->text(), QStringLiteral("kim"));
    EXPECT_EQ(main->Text_W_LogIn[1]->text(), QString()) << "the password is not kept";
}

TEST_P(SetupWindowDb, CopyToAllUsersSavesThenCopiesAndTellsAfterTheCommit)
{
    for (int row = 381; row <= 405; ++row)
        exec(Sql(kInsertRow, {QStringLiteral("kim"), row, QStringLiteral("old")}));
    loginAsMaintenance();
    main->OrvMan_B = true;
    open();
    field("Text_W_Printer_0")->setText(u("\\\\srv\\it's"));
    control<QComboBox>(w.get(), QStringLiteral("Combo_W_Printer_0"))->setCurrentIndex(9);
    w->Ribbon_W_Command[3]->click();

    EXPECT_EQ(msgs->texts(), (QStringList{u("저장 완료"), u("모든 사용자 적용 완료")}));
    EXPECT_EQ(stored(QStringLiteral("kim"), 393), u("\\\\srv\\it's"));
    EXPECT_EQ(stored(QStringLiteral("kim"), 381), QStringLiteral("9"));
    EXPECT_EQ(stored(QStringLiteral("orv"), 393), u("\\\\srv\\it's"));
}

TEST_P(SetupWindowDb, FailedCopyRollsBackAndShowsOnlyTheError)
{
    exec(Sql("DROP TABLE setup"));
    exec(Sql("CREATE TABLE setup (userid_t varchar(20) NOT NULL DEFAULT ' ', row_i smallint NOT NULL DEFAULT 0,"
             " setup_t varchar(2000) NOT NULL DEFAULT ' ' CHECK (setup_t <> 'boom' OR userid_t = 'orv'),"
             " PRIMARY KEY (userid_t, row_i))"));
    for (int row = 381; row <= 405; ++row)
        exec(Sql(kInsertRow, {QStringLiteral("kim"), row, QStringLiteral("old")}));
    loginAsMaintenance();
    main->OrvMan_B = true;
    open();
    field("Text_W_Printer_0")->setText(QStringLiteral("/dev/lp0"));
    field("Text_W_Printer_4")->setText(QStringLiteral("boom"));
    w->Ribbon_W_Command[3]->click();

    ASSERT_EQ(msgs->shown().size(), 2) << msgs->texts().join('|').toStdString();
    EXPECT_EQ(msgs->texts().at(0), u("저장 완료"));
    EXPECT_FALSE(msgs->texts().at(1).isEmpty()) << "the database's error";
    EXPECT_EQ(msgs->titles().at(1), QStringLiteral("ORVSQL"));
    EXPECT_EQ(msgs->shown().at(1).style, Msg::OKOnly | Msg::Exclamation);
    for (int row = 381; row <= 405; ++row)
        EXPECT_EQ(stored(QStringLiteral("kim"), row), QStringLiteral("old")) << row;
    EXPECT_EQ(stored(QStringLiteral("orv"), 397), QStringLiteral("boom")) << "the save before the copy stays";
}

namespace {

// A window manager that activates a window late: the window's activations
// are held back until activate().
class ActivatedLate : public QObject
{
public:
    // Whether an activation waits.
    bool held = false;
    // Activates the window now.
    void activate(QWidget *w)
    {
        m_given = true;
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::WindowActivate || m_given)
            return false;
        held = true;
        return true;
    }

private:
    bool m_given = false;
};

} // namespace

// The server stops answering (its processes stopped) while the settings
// window is closed. Opened from the list bar, whose look at the master
// tables for the status line tells nothing and waits at most the connect's
// wait, the window tells it in one box as the window manager activates it
// (its first activation reads the settings); the user answers the box long
// after it came up, and the rest of the opening waits for nothing.
TEST_P(SetupWindowDb, OpenedFromTheListBarDuringAnOutageIsOneBox)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    constexpr int kAnswerSec = 4;
    constexpr int kConnectSec = 2;
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kAnswerSec);
    ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), kConnectSec);
    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0, 0)));
    orvtest::ServerProxy proxy(db.server);
    ConnectionSettings viaProxy = db;
    viaProxy.server = proxy.server();
    orvtest::useDatabase(viaProxy);
    // The window reads the connection files as it loads.
    DimPublic().ServerName_T = viaProxy.server;
    DimPublic().Dbname_T = viaProxy.dbName;
    ASSERT_EQ(DimPublic().SqlServer_Ini_Write(), Verdict::done());
    QFile password(OrvPaths::programPath(QStringLiteral("OrvSql.ini")));
    ASSERT_TRUE(password.open(QIODevice::WriteOnly) && password.write(viaProxy.password.toUtf8() + "\r\n") > 0);
    password.close();
    registerWindows();
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    loginAsMaintenance();
    boxes.answeredAfterMs = qint64(ConnectAttempt::kAwayPauseSec + 1) * 1000;
    const QPointer<frm_W_Setup> setup = qobject_cast<frm_W_Setup *>(DeskRegistry::instance(QStringLiteral("frm_W_Setup")));
    ASSERT_NE(setup, nullptr);
    ActivatedLate windowManager;
    setup->installEventFilter(&windowManager);
    proxy.setMode(orvtest::ServerProxy::Mode::Stall);

    const auto boxAnswered = [&] { return !boxes.shown().isEmpty() && !Msg::BoxUp::any(); };
    const orvtest::WhenReady activate([&] { return setup && windowManager.held; }, [&] {
        if (setup)
            windowManager.activate(setup);
    });
    const orvtest::WhenReady closeIt([&] { return setup && !setup->FirstActivate_B && boxAnswered(); },
                                     [&] {
                                         if (setup)
                                             setup->reject();
                                     });
    QElapsedTimer clock;
    clock.start();
    main->ListBar_Click(u("환경설정"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !DbFailures::pending(); }, 1000)) << "every failure told";
    const qint64 held = clock.elapsed();
    RecordProperty("held_ms", std::to_string(held));

    EXPECT_FALSE(activate.timedOut() || closeIt.timedOut());
    EXPECT_EQ(boxes.texts(), QStringList{AdoConnection::unreachableText(viaProxy)});
    EXPECT_LT(held, kConnectSec * 1000 + 1500) << "one connect's wait";
    proxy.setMode(orvtest::ServerProxy::Mode::Forward);
    Clock::reset();
}

// The window's own "X" clicked with the mouse while a list cell is being
// typed in ("ZZ5", no Enter). 아니오: the window is as it was, the editor
// open with what was typed and the cursor in it, the cell as it was. Yes:
// the window goes and nothing of the edit went into the cell. Neither stores
// anything.
TEST_P(SetupWindowDb, TitleCloseLeavesATypedCellToTheAnswer)
{
    loginAsMaintenance();
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QStringList before = storedSettings();
    auto *pages = control<QTabWidget>(w.get(), QStringLiteral("Tab_W_KwaPages"));
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(pages->count() - 1).center());
    auto *view = control<SpreadView>(w.get(), QStringLiteral("Sp_W_HangMok"));
    const QString held = w->Sp_W_HangMok->text(1, 1);
    const QPointer<QLineEdit> editor = orvtest::typeIntoOpenCell(view, w->Sp_W_HangMok->index(0, 0), QStringLiteral("ZZ5"));
    ASSERT_TRUE(editor);
    msgs->answer(Msg::No);

    QTest::mouseClick(w->Ribbon_W_HeadCom[2], Qt::LeftButton);

    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{u("OrvSql2002 설정을 종료합니다.")});
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(editor) << "the editor still open";
    ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
    EXPECT_TRUE(view->editing());
    EXPECT_EQ(editor->text(), QStringLiteral("ZZ5"));
    EXPECT_EQ(w->Sp_W_HangMok->text(1, 1), held) << "the cell as it was";
    EXPECT_EQ(storedSettings(), before);

    msgs->answer(Msg::Yes);
    QTest::mouseClick(w->Ribbon_W_HeadCom[2], Qt::LeftButton);

    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(view->editing());
    EXPECT_EQ(w->Sp_W_HangMok->text(1, 1), held) << "nothing of the edit went into the cell";
    EXPECT_EQ(msgs->texts().size(), 2);
    EXPECT_EQ(storedSettings(), before);
}

ORV_DB_TEST_SUITE(SetupWindowDb);
