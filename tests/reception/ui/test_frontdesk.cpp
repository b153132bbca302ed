/*
 * Runs the front-desk window against a seeded database, with message boxes answered by the test, a
 * clock that moves only when told and a loopback UDP socket that receives what the desk sends to
 * the display. A typical test adds rows, opens the window, drives it by calls, keys or clicks,
 * then compares grids, captions, boxes, table rows and datagrams. The waiting list keeps what it
 * last read, so a row added after opening shows up only after a rebuild. Timer handlers are mostly
 * called by hand, which makes the number of ticks exact. Settings, rights, the clock and the desk
 * registry are shared by the program; the fixture sets them before a window is built and undoes
 * part of them afterwards.
 */
#include "reception/frontdesk/frontdeskfixture.h"
#include "support/celltyping.h"
#include "support/layoutchecks.h"
#include "support/modalbox.h"
#include "reception/registration/firstrow.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/base/publicstate.h"
#include "app/session/listbar.h"
#include "app/settings/setup_rec.h"
#include "app/db/dbfailures.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/deskregistry.h"
#include "app/text/cp949.h"
#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"
#include "app/appschema.h"
#include "reception/frontdesk/frontdeskfiles.h"
#include "reception/eligibility/eligibility.h"
#include "reception/eligibility/nhiccompanion.h"
#include "reception/frontdesk/frontdesktools.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/frm_w_search_person.h"
#include "reception/ui/frontdesk/patientsearchpanel.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/receptionwindows.h"
#include "reception/ui/registrationpanelwidget.h"
#include "reception/ui/slips/pageprints.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QNetworkDatagram>
#include <QToolBar>
#include <QToolButton>
#include <QUdpSocket>

#include <functional>
#include <memory>
#include <utility>

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;

namespace {

// The first row of a query, on the program's connection opened if need be.
QString rowOf(const Sql &q)
{
    if (!AdoEngine().Opened_Db_B)
        AdoEngine().Open_Db_B();
    return orvtest::firstRow(q);
}

// A desk that records the hand-over record it was opened with and closes.
class RecordingDesk : public QDialog
{
public:
    // The record is not owned and has to be alive whenever the desk is shown. It receives a copy
    // taken at that moment, so later changes to Public_Dim() do not alter what the test compares.
    explicit RecordingDesk(PublicDimRecord *seen) : m_seen(seen) {}
    int opened = 0;

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        ++opened;
        *m_seen = Public_Dim();
        // Closing is left to the event loop, so the show finishes first. Handlers of accepted
        // therefore run after the copy was taken and may change Public_Dim() freely.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    PublicDimRecord *m_seen;
};

// Two visits on one day: patient 100 in department 1, room 2, and patient 200 under department 0.
// The first captions follow from them: 2 waiting in all departments, 1 in department 1. In the
// tests sw_degi_i is the visit's state: 1 waiting, 2 held, 3 taken off the list, 9 finished.
// Patient 200 also has a totlab_degi row, whose state has to follow when the visit is deleted.
const char *const kDay[] = {
    "INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES ('100', '홍길동', '8001011234567', '25.05')",
    "INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('200', '김영희', '9001012234567')",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
    "VALUES ('100', '20050610', 1, 1, 2, '홍길동', '09:00:00', 1)",
    "INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, bunjubsu_i) "
    "VALUES ('200', '20050610', 0, 25, 0, '김영희', '09:30:00', 1, 25)",
    "INSERT INTO totlab_degi (chartno_t, ymd_t, sw_degi_i) VALUES ('200', '20050610', 1)",
};

// Owns the window under test and the socket its datagrams arrive at. Tests that open the desk
// through the registry do not use w and delete that desk themselves.
class FrontDesk : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        return {orvtest::frontDeskTables(), orv::app::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp ends only that function, so this one has to stop by itself
        // before it sends SQL to a database that was not prepared.
        if (IsSkipped())
            return;
        for (const char *s : kDay)
            exec(Sql(s));
        // Level 2 allows deleting, holding and changing the reception time; tests of a refusal
        // lower Pass_Jubsu_I to 1.
        orvtest::loginAtLevel(2);
        UserRec().UserName_T = u("김접수");
        // The desk takes its working date from this clock. It has to be the day of the seeded
        // visits, 20050610, or the lists would be empty.
        Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0, 0)));
        SetupRecord &s = Setup_Rec();
        // Two departments give three department tabs, the first being for all of them. Department
        // 1 has three rooms, so its room bar has four tabs.
        s.User.AskKwaSu_I = 2;
        s.User.UserKwaTabIndex = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
        s.Kwa(1).Hos.JinRouSilSu_I = 3;
        s.Kwa(2).Hos.Kwa_I = 2;
        s.Kwa(2).Hos.JinRouSilSu_I = 2;
        s.Kwa(1).Jin.Call_IP_Addr1_T = u("127.0.0.1");
        ASSERT_TRUE(display.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    }
    // The desk opened under automatic chart numbers of department 1; its
    // registration panel.
    RegistrationPanelWidget *openUnderAutomaticNumbers();
    void TearDown() override
    {
        // The window goes first, while the clock, the registry and the database it works with are
        // still in place.
        w.reset();
        // These entries outlive a test, and some of their factories return a desk that one test
        // created. Removing them keeps a later test from opening it.
        for (const char *d : {"frm_W_Vaccine", "frm_W_SuNapList", "frm_W_Reserve_II", "frm_W_Search_Person"})
            DeskRegistry::remove(QLatin1String(d));
        Clock::reset();
        DbTest::TearDown();
    }
    frm_W_Person_Main &open()
    {
        // On a second call the new window is built before the assignment destroys the old one. A
        // test that needs the old window gone first, such as the one on the list files, resets w
        // itself.
        w = std::make_unique<frm_W_Person_Main>();
        w->displayPort = display.localPort();
        w->show();
        // Lets work queued by showing the window finish, so a test starts from a settled desk.
        QApplication::processEvents();
        return *w;
    }
    QStringList datagrams()
    {
        QStringList out;
        // Waits up to a second for the first datagram and a tenth of a second for a further one.
        // With nothing sent it costs the full second and returns an empty list.
        while (display.hasPendingDatagrams() || display.waitForReadyRead(out.isEmpty() ? 1000 : 100)) {
            QByteArray d(int(display.pendingDatagramSize()), '\0');
            display.readDatagram(d.data(), d.size());
            out << Cp949::decode(d);
        }
        return out;
    }
    int degiRow(const QString &chartNo)
    {
        // Rows count from 1, and 0 means the chart number is not listed. A rebuild can move a
        // patient, so the tests ask again after each one.
        for (int r = 1; r <= w->lists().Sp_W_Degi.MaxRows(); ++r)
            if (w->lists().Sp_W_Degi.text(r, kDegiChartNo) == chartNo)
                return r;
        return 0;
    }
    // Takes a grid row counted from 1; the view's model counts from 0.
    void selectDegiRow(int row) { w->Sp_W_Degi->setCurrentIndex(w->lists().Sp_W_Degi.index(row - 1, 0)); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Goes straight to the page in front, so no keyboard focus or active window is needed, and
        // it has been handled when sendEvent returns.
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(w->Tab_W_Person->currentWidget(), &press);
    }

    std::unique_ptr<frm_W_Person_Main> w;
    QUdpSocket display;
};

TEST_P(FrontDesk, ListBarOpensTheRegisteredWindowOnce)
{
    registerWindows();
    // Level 1 is enough to open the desk, though not to delete from it.
    Pass().Pass_Jubsu_I = 1;
    EXPECT_EQ(ListBar::decide(u("접수/수납")), ListBar::Verdict::Act);
    ASSERT_EQ(ListBar::find(u("접수/수납"))->target, u("frm_W_Person_Main"));
    ASSERT_TRUE(DeskRegistry::open(u("frm_W_Person_Main")));
    QWidget *desk = DeskRegistry::instance(u("frm_W_Person_Main"));
    ASSERT_NE(qobject_cast<frm_W_Person_Main *>(desk), nullptr);
    EXPECT_TRUE(PersonMain_Loaded_B);
    EXPECT_EQ(DeskRegistry::instance(u("frm_W_Person_Main")), desk) << "one instance";
    // Deleting the desk has to clear PersonMain_Loaded_B, which other code can read as the sign
    // that a desk exists.
    delete desk;
    EXPECT_FALSE(PersonMain_Loaded_B);
    // TearDown does not remove this name, so the test does.
    DeskRegistry::remove(u("frm_W_Person_Main"));
}

// The desk the list bar opens, closed and opened again after settings were
// saved: it is opened as the first time, its timer running again (the clock
// and the "계속읽기" refresh) and the new settings applied.
TEST_P(FrontDesk, ClosedAndOpenedAgainRunsItsTimerAndReadsTheSettings)
{
    registerWindows();
    const QString name = u("frm_W_Person_Main");
    ASSERT_TRUE(DeskRegistry::open(name));
    auto *desk = qobject_cast<frm_W_Person_Main *>(DeskRegistry::instance(name));
    ASSERT_NE(desk, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(desk->Tab_W_Degi->count(), 3);
    EXPECT_FALSE(desk->Com_W_ChartNo->isEnabled());
    // Esc hides this desk without destroying it; the second opening below has to return the same
    // object.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(desk->Tab_W_Person->currentWidget(), &esc);
    ASSERT_FALSE(desk->isVisible());
    EXPECT_FALSE(desk->Timer1->isActive());

    SetupRecord &s = Setup_Rec();
    s.User.AskKwaSu_I = 3;
    s.Kwa(3).Hos.Kwa_I = 3;
    s.Kwa(3).Hos.JinRouSilSu_I = 1;
    s.Kwa(1).Jin.AutoChtNo_B = true;
    // Flips the print button whichever way it began: hidden gives true, shown gives false. The
    // check after reopening then fails unless the setting was read again.
    s.User.JubSu_ChartPrint_B = desk->Command_W_Print->isHidden();
    const int departments = desk->registration->panel()->Combo_W_In[4]->count();
    // Added while the desk is hidden. The two seeded visits and this one make the three rows
    // expected after reopening.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('300', '20050610', 1, 1, '새환자', '09:40:00', 1)"));
    ASSERT_TRUE(DeskRegistry::open(name));
    ASSERT_EQ(DeskRegistry::instance(name), desk) << "the one desk shown again";
    QApplication::processEvents();
    EXPECT_TRUE(PersonMain_Loaded_B);
    EXPECT_TRUE(desk->Timer1->isActive());
    // Three departments and the tab for all of them.
    EXPECT_EQ(desk->Tab_W_Degi->count(), 4);
    EXPECT_EQ(desk->registration->panel()->Combo_W_In[4]->count(), departments + 1);
    EXPECT_TRUE(desk->Com_W_ChartNo->isEnabled());
    EXPECT_EQ(desk->Ribbon_W_Command[9]->text(), u("저  장  만"));
    EXPECT_EQ(desk->Command_W_Print->isHidden(), !s.User.JubSu_ChartPrint_B);
    EXPECT_EQ(desk->lists().degiRows, 3) << "the lists built as at a first opening";

    Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 30, 0)));
    // Here the real timer must fire, unlike in the tests that call its handler: the new time on
    // the button proves that it was started again. The short interval only saves waiting.
    desk->Timer1->setInterval(10);
    EXPECT_TRUE(QTest::qWaitFor([desk] { return desk->id_time_button->text() == u("오전 9:30:00"); }, 20000))
        << desk->id_time_button->text().toStdString();
    delete desk;
    DeskRegistry::remove(name);
}

TEST_P(FrontDesk, CaptionsTabsMenusAndButtons)
{
    open();
    EXPECT_EQ(w->windowTitle(), u("Orv SQL 2002 신상 접수 등록      [사용자 ID : desk      사용자 성명 : 김접수]"));
    QStringList tabs;
    for (int i = 0; i < w->Tab_W_Person->count(); ++i)
        tabs << w->Tab_W_Person->tabText(i);
    EXPECT_EQ(tabs.join(QLatin1Char(',')), u("색인F1,등록F2,수납장부,통장식수납"));
    QStringList menus;
    for (QToolButton *b : w->menuBand->findChildren<QToolButton *>())
        if (b->menu() && !b->text().isEmpty())
            menus << b->text();
    EXPECT_EQ(menus.join(QLatin1Char(',')), u("접수관리(&F),보조업무(&Z),지원부서(&X),지원업무(&C)"));
    QStringList items;
    for (QAction *a : w->menuBand->findChild<QToolButton *>(u("지원업무(&C)"))->menu()->actions())
        items << (a->isSeparator() ? u("-") : a->text());
    EXPECT_EQ(items.join(QLatin1Char(',')), u("자료관리,청구작성,통계관리,화상자료,진단서발급,무선통신"));
    QStringList band;
    for (QAction *a : w->buttonBand->actions())
        if (!a->isSeparator())
            band << a->text();
    EXPECT_EQ(band, toolButtons());
    QStringList commands;
    for (QPushButton *b : w->Ribbon_W_Command)
        commands << b->text();
    // Checked from index 7 on; the buttons before that are partly covered by the line below.
    EXPECT_EQ(commands.mid(7).join(QLatin1Char(',')), u("저장+접수(Ins),화면지우기,저 장 만[F7],접수 (J),수정 (E),신규 (N)"));
    EXPECT_EQ(w->Ribbon_W_Command[2]->text(), u("대기자 전환"));
    EXPECT_EQ(w->Command_S_nhic->text(), u("자격조회"));
    EXPECT_EQ(w->Com_W_CardPrint->text(), u("진료카드 출력"));
    // isVisibleTo asks whether the button would show inside this window, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(w->Command_W_Print->isVisibleTo(w.get())) << "only with JubSu_ChartPrint_B";
    QStringList dept;
    for (int i = 0; i < w->Tab_W_Degi->count(); ++i)
        dept << w->Tab_W_Degi->tabText(i);
    // A count stands on the caption's second line and is left out when it is zero, as for
    // department 2.
    EXPECT_EQ(dept.join(QLatin1Char(',')), u("모든과\r\n(2),01내과\r\n(1),02신경"));
    QStringList rooms;
    for (int i = 0; i < w->roomTabs[1]->count(); ++i)
        rooms << w->roomTabs[1]->tabText(i);
    EXPECT_EQ(rooms.join(QLatin1Char(',')), u("모든실,1진료,2진료,3진료"));
    // The visit of patient 100 in room 2 is counted in the room tabs of the page for all
    // departments; those of department 1 above carry no number.
    EXPECT_EQ(w->roomTabs[0]->tabText(2), u("2진료\r\n(1)"));
    EXPECT_EQ(w->Panel_W_Degi->text(), u(" [ 대기:2명 ]")) << "filter 1 without a file";
    EXPECT_EQ(w->workingDate(), u("20050610"));
}

TEST_P(FrontDesk, TimerRebuildsEveryEleventhTickWhileKeepReading)
{
    open();
    w->Check_W_Refresh->setChecked(false);
    // The lists were read at opening, so only a rebuild can bring in this third row.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('300', '20050610', 1, 1, '새환자', '09:40:00', 1)"));
    for (int t = 1; t <= 11; ++t) {
        // Eleven steps of five seconds make 9:00:55.
        Clock::advance(5000);
        w->Timer1_Timer();
    }
    EXPECT_EQ(w->lists().degiRows, 2) << "no rebuild while the box is clear";
    EXPECT_EQ(w->id_time_button->text(), u("오전 9:00:55")) << "the clock runs";
    EXPECT_EQ(w->id_day_button->text(), u("2005-06-10 금요일"));
    w->Check_W_Refresh->setChecked(true);
    // The ticks made while the box was clear still moved the cycle on: nine more rebuild nothing,
    // and the next one does. Tests that merely need a rebuild run eleven ticks so that one falls
    // among them.
    for (int t = 1; t <= 9; ++t)
        w->Timer1_Timer();
    EXPECT_EQ(w->lists().degiRows, 2);
    w->Timer1_Timer();
    EXPECT_EQ(w->lists().degiRows, 3) << "the tenth tick of the cycle rebuilds";
    // Three seconds past midnight, a single tick moves both the date shown and the working date to
    // the next day.
    Clock::setFixed(QDateTime(QDate(2005, 6, 11), QTime(0, 0, 3)));
    w->Timer1_Timer();
    EXPECT_EQ(w->id_day_button->text(), u("2005-06-11 토요일"));
    EXPECT_EQ(w->workingDate(), u("20050611"));
}

TEST_P(FrontDesk, RefreshHookRebuildsOnModifyOnly)
{
    open();
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('300', '20050610', 1, 1, '새환자', '09:40:00', 1)"));
    // The request's text is kept, but a word that merely begins with MODIFY rebuilds nothing.
    w->setCRequest(u("MODIFYX"));
    EXPECT_EQ(w->lists().degiRows, 2);
    EXPECT_EQ(w->CRequest->text(), u("MODIFYX"));
    // Leading blanks and letter case do not matter.
    w->setCRequest(u("  modify"));
    EXPECT_EQ(w->lists().degiRows, 3);
    EXPECT_FALSE(w->CRequest->isVisible());
}

TEST_P(FrontDesk, ToolRightsDesksAndHandOver)
{
    PublicDimRecord seen;
    auto *vaccine = new RecordingDesk(&seen);
    // The factory hands out the same desk each time, so its opened counter and the record can be
    // read from the test.
    DeskRegistry::add(u("frm_W_Vaccine"), [vaccine] { return vaccine; });
    open();
    w->Tab_W_Person->setCurrentIndex(1);
    w->registration->openChartNo(u("100"));
    w->toolClicked(u("백신접종"));
    EXPECT_EQ(vaccine->opened, 1);
    EXPECT_EQ(seen.ChartNo_T, u("100"));
    EXPECT_EQ(seen.Nm_T, u("홍길동"));
    EXPECT_EQ(seen.JuMin_T, u("8001011234567"));
    EXPECT_EQ(seen.Ymd_T, u("")) << "the vaccination desk gets no date";
    // The desk's timer has to be running after a tool button, whether a desk was opened or, as
    // further below, refused; otherwise the clock and the refresh would stand still.
    EXPECT_TRUE(w->Timer1->isActive());

    w->Tab_W_Person->setCurrentIndex(0);
    w->toolClicked(u("백신접종"));
    // The record is written anew for each desk: patient 100 from the call before must not reach
    // this one.
    EXPECT_EQ(seen.ChartNo_T, u("")) << "tab 1 without an active row hands over nothing";
    w->searchPanel->Text_W_Search[1]->setText(u("김"));
    // The search by name makes patient 200 the active row, and the search tab hands over the
    // active row's patient.
    w->searchPanel->search(1);
    // No desk is registered for this button, so a box says so. The hand-over record has been
    // filled all the same, this time with the working date.
    w->toolClicked(u("기초검사"));
    EXPECT_EQ(Public_Dim().ChartNo_T, u("200"));
    EXPECT_EQ(Public_Dim().Ymd_T, u("20050610"));
    EXPECT_EQ(msgs->texts().value(0), DeskRegistry::notAvailableText())
        << "a desk not built yet: " << msgs->texts().join(QLatin1Char('|')).toStdString();

    msgs->clear();
    // Level 0 for appointments: the refusal box appears instead of the desk.
    Pass().Pass_Reserve_I = 0;
    w->toolClicked(u("예약관리"));
    EXPECT_EQ(msgs->texts(), QStringList{ListBar::refusalText()});
    EXPECT_EQ(msgs->titles(), QStringList{ListBar::refusalTitle()});
    EXPECT_TRUE(w->Timer1->isActive());
    msgs->clear();
    Pass().Pass_Jubsu_I = 1;
    w->Tab_W_Person->setCurrentIndex(1);
    w->toolClicked(u("신상삭제"));
    EXPECT_EQ(msgs->texts(), QStringList{ListBar::refusalText()}) << "deleting a patient needs level 2";
}

TEST_P(FrontDesk, PatientDeleteOnTheRegistrationTabOnly)
{
    open();
    // Patient 200 stays loaded while another tab is in front, so the first click shows that the
    // tab decides, not the loaded patient.
    w->registration->openChartNo(u("200"));
    w->Tab_W_Person->setCurrentIndex(0);
    w->toolClicked(u("신상삭제"));
    EXPECT_TRUE(msgs->texts().isEmpty()) << "nothing on another tab, even at level 2";
    w->Tab_W_Person->setCurrentIndex(1);
    // Answers the question; the box after it only reports the outcome, which is why the result is
    // the second text.
    msgs->answer(Msg::OK);
    w->toolClicked(u("신상삭제"));
    EXPECT_EQ(msgs->titles().value(0), u("신상삭제"));
    EXPECT_EQ(msgs->texts().value(1), u("신상삭제완료")) << "the window shows the outcome";
    EXPECT_EQ(rowOf(Sql("SELECT COUNT(*) FROM person WHERE chartno_t = '200'")), u("0"));
    // Patient 100 remains, so the delete was limited to the one chart number.
    EXPECT_EQ(rowOf(Sql("SELECT COUNT(*) FROM person")), u("1"));
}

TEST_P(FrontDesk, ReturnedPatientIsLoaded)
{
    PublicDimRecord seen;
    auto *reserve = new RecordingDesk(&seen);
    DeskRegistry::add(u("frm_W_Reserve_II"), [reserve] { return reserve; });
    Pass().Pass_Reserve_I = 1;
    open();
    // Plays a desk that gives a patient back: the chart number is replaced as the desk closes, and
    // the front desk has to read the record after that, not before.
    QObject::connect(reserve, &QDialog::accepted, [] { Public_Dim().ChartNo_T = QStringLiteral("200"); });
    w->toolClicked(u("예약관리"));
    EXPECT_EQ(w->Tab_W_Person->currentIndex(), 1);
    EXPECT_EQ(w->registration->chartNo(), u("200"));
    EXPECT_EQ(w->registration->name(), u("김영희"));
}

TEST_P(FrontDesk, HandedOverChartNumberOpensOnce)
{
    // Built by hand because the chart number has to be set before the first show, where it is
    // taken up.
    w = std::make_unique<frm_W_Person_Main>();
    w->setProperty("SimSaChartNo_T", u("100"));
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->Tab_W_Person->currentIndex(), 1);
    EXPECT_EQ(w->registration->chartNo(), u("100"));
    EXPECT_EQ(w->property("SimSaChartNo_T").toString(), u(""));
    w->registration->openChartNo(u("200"));
    // The property was emptied on use, so a second show has nothing to open and patient 200 stays
    // in the panel.
    w->hide();
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->registration->chartNo(), u("200")) << "opened once";
    EXPECT_EQ(w->property("YmdStart_T").toString(), w->registration->ymdStart());
}

TEST_P(FrontDesk, ClosingAsksEscClosesAndCountsAreShown)
{
    open();
    // With No the window stays open and its timer goes on.
    msgs->answer(Msg::No);
    w->toolClicked(u("종료(Esc)"));
    EXPECT_EQ(msgs->texts(), QStringList{u("신상등록을 종료합니다.")}) << msgs->texts().join(QLatin1Char('|')).toStdString();
    // The second button, No, is the default, so a stray Enter does not close the desk.
    EXPECT_EQ(msgs->shown().value(0).style, Msg::YesNo | Msg::DefaultButton2 | Msg::Question);
    EXPECT_EQ(msgs->titles(), QStringList{u("작업종료")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Timer1->isActive());
    msgs->clear();
    // The first-visit date now equals the clock's day, which makes patient 200 the one new patient
    // of the two.
    exec(Sql("UPDATE person SET ymdstart_t = '20050610' WHERE chartno_t = '200'"));
    emit w->registration->patientCountAsked();
    EXPECT_EQ(msgs->texts(), QStringList{u("총등록환자수 : 2명\r\n\r\n당일  신환수 : 1명")});
    EXPECT_EQ(msgs->titles(), QStringList{u("등록 환자 정보")});
    msgs->clear();
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(msgs->texts().isEmpty()) << "Esc closes without asking";
}

TEST_P(FrontDesk, PresenceFileWhileOpenAndOwnMessagesDiscarded)
{
    QTemporaryDir send;
    Setup_Rec().Kwa(1).Path.Send_T = send.path();
    // Both names are built from the user name set in SetUp: the plain one holds messages for this
    // user, the one with inf_ shows that the desk is open.
    const QString mine = QDir(send.path()).filePath(u("김접수.접수"));
    const QString presence = QDir(send.path()).filePath(u("inf_김접수.접수"));
    {
        QFile f(mine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The block closes the file before the desk opens, so the message is on disk and waiting.
        f.write("10 1\r\n");
    }
    open();
    EXPECT_TRUE(QFile::exists(presence));
    EXPECT_FALSE(QFile::exists(mine)) << "messages waiting from before are dropped";
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFile::exists(presence)) << "Esc removes the presence file";
}

RegistrationPanelWidget *FrontDesk::openUnderAutomaticNumbers()
{
    // Both settings have to be in place before open(), since the window takes its settings as it
    // opens. The panel returned belongs to the window and goes with it.
    Setup_Rec().Kwa(1).Jin.AutoChtNo_B = true;
    Setup_Rec().User.User_Kwa_Ask_I = 1;
    open();
    return w->registration->panel();
}

// Two new patients registered one after the other under automatic chart
// numbers, each typed and saved and received with Ins, the card questions
// answered Yes; the clerk types the second patient without touching the
// chart-number box.
TEST_P(FrontDesk, SecondPatientTypedAfterASaveGetsTheNextChartNumber)
{
    RegistrationPanelWidget *panel = openUnderAutomaticNumbers();
    w->Tab_W_Person->setCurrentIndex(1);
    key(Qt::Key_F7);
    // One above the highest seeded chart number, 200.
    ASSERT_EQ(panel->Mask_W_In[0]->text(), u("201"));
    const auto typeAndSave = [&](const char *name, const char *juMin) {
        // Hangul does not come from single key presses, so the name arrives as text committed by
        // an input method. The digits of the resident number are typed as keys.
        QInputMethodEvent typed;
        typed.setCommitString(u(name));
        QApplication::sendEvent(panel->Text_W_In[0], &typed);
        QTest::keyClick(panel->Text_W_In[0], Qt::Key_Return);
        QTest::keyClicks(panel->Mask_W_In[1], QString::fromLatin1(juMin));
        // Three answers are queued before Ins, one for each card question it raises; the titles
        // compared below show the three for both patients.
        for (int i = 0; i < 3; ++i)
            msgs->answer(Msg::Yes);
        QTest::keyClick(panel->Mask_W_In[1], Qt::Key_Insert);
    };

    typeAndSave("갑환자", "7505051123455");
    typeAndSave("을환자", "8203042234569");

    const QStringList cardQuestions = {u("증발행일 확인"), u("보험정보 확인"), u("조헙분류 확인")};
    EXPECT_EQ(msgs->titles(), cardQuestions + cardQuestions);
    const auto visit = [](const char *chartNo) {
        // Joins the patient with the day's visit, so the row exists only if Ins both saved and
        // received. The fields come back separated by bars.
        return rowOf(Sql("SELECT p.nm_t, p.jumin_t, l.nm_t, l.sw_degi_i FROM person p, list l WHERE p.chartno_t = ? "
                         "AND l.chartno_t = p.chartno_t AND l.ymd_t = '20050610'",
                         {u(chartNo)}));
    };
    EXPECT_EQ(visit("201"), u("갑환자|7505051123455|갑환자|1"));
    EXPECT_EQ(visit("202"), u("을환자|8203042234569|을환자|1"));
    // The box already offers the number after 202, ready for a third patient.
    EXPECT_EQ(panel->Mask_W_In[0]->text(), u("203"));
}

// After a restart under automatic chart numbers the chart-number box is
// empty until it gets the focus. Ins with a blank name tells the clerk and
// writes nothing; with the name typed it saves and receives the patient
// under the next number, as the box's focus-in would have given it.
TEST_P(FrontDesk, SaveAndReceiveWithAnEmptyChartNumberBoxTakesTheNextNumber)
{
    RegistrationPanelWidget *panel = openUnderAutomaticNumbers();
    w->Tab_W_Person->setCurrentIndex(1);
    // The click puts the focus in the name box, so the chart-number box never gets it and stays
    // empty.
    QTest::mouseClick(panel->Text_W_In[0], Qt::LeftButton);
    ASSERT_EQ(panel->Mask_W_In[0]->text(), QString());
    const QString persons = u("SELECT COUNT(*) FROM person");
    const QString before = rowOf(Sql(persons));

    QTest::keyClick(panel->Text_W_In[0], Qt::Key_Insert);

    EXPECT_EQ(msgs->titles(), QStringList{u("성명 입력")});
    EXPECT_EQ(w->focusWidget(), panel->Text_W_In[0]) << "the cursor in the name box";
    EXPECT_EQ(rowOf(Sql(persons)), before) << "nothing written";

    msgs->clear();
    QInputMethodEvent typed;
    typed.setCommitString(u("갑환자"));
    QApplication::sendEvent(panel->Text_W_In[0], &typed);
    QTest::keyClick(panel->Text_W_In[0], Qt::Key_Return);
    QTest::keyClicks(panel->Mask_W_In[1], QStringLiteral("7505051123455"));
    for (int i = 0; i < 3; ++i)
        msgs->answer(Msg::Yes);
    QTest::keyClick(panel->Mask_W_In[1], Qt::Key_Insert);

    EXPECT_EQ(msgs->titles(), (QStringList{u("증발행일 확인"), u("보험정보 확인"), u("조헙분류 확인")}));
    // The number has to be taken during the save, as the box was empty before Ins: 201 for this
    // patient, and 202 is shown afterwards.
    EXPECT_EQ(rowOf(Sql("SELECT p.nm_t, p.jumin_t, l.nm_t, l.sw_degi_i FROM person p, list l WHERE p.chartno_t = '201' "
                        "AND l.chartno_t = p.chartno_t AND l.ymd_t = '20050610'")),
              u("갑환자|7505051123455|갑환자|1"));
    EXPECT_EQ(panel->Mask_W_In[0]->text(), u("202"));
}

TEST_P(FrontDesk, CardButtonPrintsThePanelsPatient)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    pagePrinter() = [pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    };
    open();
    w->Com_W_CardPrint->click();
    // Put back before the checks, because a failing ASSERT leaves the test at once and would leave
    // the shared factory pointing at a folder about to vanish.
    pagePrinter() = [] { return std::make_unique<QPrinter>(); };
    EXPECT_EQ(msgs->texts(), QStringList{u("진료증카드 출력 완료")});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The box only says that printing was done; the file's first bytes show that a document was
    // written.
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

TEST_P(FrontDesk, CtrlF5RebuildsAndSendsList)
{
    open();
    // Close to the end of the timer's cycle. Ctrl+F5 has to start the count again at 0, so the
    // timer does not rebuild moments after the user did.
    PublicState::Timer_Count_I = 9;
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('300', '20050610', 1, 1, '새환자', '09:40:00', 1)"));
    key(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(w->lists().degiRows, 3);
    EXPECT_EQ(PublicState::Timer_Count_I, 0);
    const QStringList got = datagrams();
    // One rebuild by hand sends one List message to the display.
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].endsWith(u("^List>"))) << got[0].toStdString();
}

// The database server goes away (every connection dropped, nothing answers
// where it was): Ctrl+F5 shows one box saying so in Korean, never a
// statement; the timer's reads that fail again while that box is up add
// none; once the server is back the lists are read again without a word.
TEST_P(FrontDesk, ServerAwayIsOneKoreanBoxAndTheTimerAddsNone)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to go away";
    auto boxes = std::make_unique<orvtest::ModalBox>();
    // install() takes the box over, so this plain pointer is what the test keeps to set whileOpen
    // and to read the texts.
    orvtest::ModalBox *shown = boxes.get();
    msgs = shown;
    Msg::install(std::move(boxes));
    installDbFailureReporter();
    open();
    w->Check_W_Refresh->setChecked(true);
    ASSERT_EQ(w->lists().degiRows, 2);
    // Kept so the real server can be named again; until then every new connection goes to an
    // address where nothing answers.
    const QString server = AdoEngine().ServerName_T();
    // Dropping at least one connection shows that the desk had one open. Without this the next
    // read would go over it and succeed.
    EXPECT_GE(dropProgramConnections(), 1);
    AdoEngine().setServerName_T(orvtest::awayServer());
    // Starts with a text that no failure produces, so the comparison fails if the callback never
    // ran.
    QStringList timerFailures{u("the timer did not run")};
    shown->whileOpen = [&] {
        // Twenty-two ticks are two full cycles, enough for the timer to read and fail again while
        // the box is still up.
        for (int t = 0; t < 22; ++t)
            w->Timer1_Timer();
        timerFailures = w->lists().errors;
        // Anything the failed reads posted gets its turn here, with the box open, where a second
        // box would show up in the count.
        QApplication::processEvents();
    };

    key(Qt::Key_F5, Qt::ControlModifier);
    QApplication::processEvents();

    EXPECT_EQ(shown->texts(), QStringList{AdoConnection::unreachableText(AdoEngine().settings())});
    EXPECT_EQ(timerFailures, QStringList{AdoConnection::unreachableText(AdoEngine().settings())}) << "the timer's reads failed again";

    AdoEngine().setServerName_T(server);
    shown->clear();
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('300', '20050610', 1, 1, '새환자', '09:40:00', 1)"));
    key(Qt::Key_F5, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->lists().degiRows, 3) << "read again once the server is back";
    EXPECT_TRUE(shown->texts().isEmpty()) << shown->texts().join(u'|').toStdString();
    // The reporter is shared by the program, so its callback is taken out again for the tests that
    // follow.
    DbFailures::reporter().noticed = nullptr;
}

// The server goes away with two patients waiting: the timer's rebuild
// shows no box, Ctrl+F5 shows one; both keep the rows, the count and the
// tab captions the lists showed.
TEST_P(FrontDesk, ServerAwayKeepsTheListsAndTheTimerShowsNoBox)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to go away";
    installDbFailureReporter();
    open();
    w->Check_W_Refresh->setChecked(true);
    ASSERT_EQ(w->lists().degiRows, 2);
    auto shownRows = [this] {
        QStringList names;
        for (int r = 0; r < w->Sp_W_Degi->model()->rowCount(); ++r)
            names << w->Sp_W_Degi->model()->index(r, kDegiName).data().toString();
        return names;
    };
    // Taken while the server still answers; the rows and the caption are compared with this after
    // the timer's failure and again after the user's.
    const QStringList rows = shownRows();
    ASSERT_EQ(rows.size(), 2);
    const QString caption = w->Tab_W_Degi->tabText(0);
    const QString server = AdoEngine().ServerName_T();
    EXPECT_GE(dropProgramConnections(), 1);
    AdoEngine().setServerName_T(orvtest::awayServer());
    msgs->clear();

    for (int t = 0; t < 11; ++t)
        w->Timer1_Timer();
    QApplication::processEvents();
    // The recorded error proves that the eleven ticks reached a rebuild and that it failed.
    // Without it, the missing box and the unchanged rows would prove nothing.
    EXPECT_EQ(w->lists().errors, QStringList{AdoConnection::unreachableText(AdoEngine().settings())}) << "the timer's rebuild ran";
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(w->Panel_W_Degi->text(), u(" [ 대기:2명 ]"));
    EXPECT_EQ(shownRows(), rows);
    EXPECT_EQ(w->Tab_W_Degi->tabText(0), caption);

    key(Qt::Key_F5, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(msgs->texts(), QStringList{AdoConnection::unreachableText(AdoEngine().settings())});
    EXPECT_EQ(w->Panel_W_Degi->text(), u(" [ 대기:2명 ]"));
    EXPECT_EQ(shownRows(), rows);
    EXPECT_EQ(w->Tab_W_Degi->tabText(0), caption);
    AdoEngine().setServerName_T(server);
    DbFailures::reporter().noticed = nullptr;
}

// A server that takes the connect and never answers: Ctrl+F5 waits for it
// once and tells it; the timer's rebuild after the user's short pause does
// not connect (no wait, no box), while the user's next Ctrl+F5 tries at
// once; after that second wait the timer leaves it alone for longer.
TEST_P(FrontDesk, TheTimerLeavesAServerThatNeverAnswersAloneWhileTheUserTriesIt)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server";
    // Shortens the wait for a server that accepts and stays silent; the test goes through two such
    // waits.
    ProgramSettings::setValue(QStringLiteral("database/connect_timeout"), 2);
    installDbFailureReporter();
    open();
    w->Check_W_Refresh->setChecked(true);
    const QString server = AdoEngine().ServerName_T();
    // Counts the connections it accepts, which tells a read that tried the server from one that
    // was held back.
    orvtest::SilentServer silent;
    EXPECT_GE(dropProgramConnections(), 1);
    AdoEngine().setServerName_T(silent.server());
    const QString away = AdoConnection::unreachableText(AdoEngine().settings());
    auto timerRebuild = [this] {
        for (int t = 0; t < 11; ++t)
            w->Timer1_Timer();
        QApplication::processEvents();
    };
    auto userRebuild = [this] {
        key(Qt::Key_F5, Qt::ControlModifier);
        QApplication::processEvents();
    };

    userRebuild();
    // One rebuild reads several lists, yet waits for the server a single time.
    EXPECT_EQ(silent.connects(), 1);
    EXPECT_EQ(msgs->texts(), QStringList{away});
    msgs->clear();
    // Moves the program's clock, not real time, past the short pause that follows the first
    // failure for the user.
    Clock::advance(6000);
    timerRebuild();
    // The rebuild fails with the same text although no connection was tried: the connect count
    // stays at 1.
    EXPECT_EQ(w->lists().errors, QStringList{away}) << "the timer's rebuild ran";
    EXPECT_EQ(silent.connects(), 1) << "the timer did not connect";
    userRebuild();
    EXPECT_EQ(silent.connects(), 2) << "the user's action tried at once";
    EXPECT_EQ(msgs->texts(), QStringList{away});
    // Fifteen seconds after the second failure the timer is still held back, although six were
    // enough for the user's pause.
    Clock::advance(15000);
    timerRebuild();
    EXPECT_EQ(silent.connects(), 2) << "a second wait makes the timer's pause longer";
    EXPECT_EQ(msgs->texts(), QStringList{away}) << "the timer shows no box";
    AdoEngine().setServerName_T(server);
    DbFailures::reporter().noticed = nullptr;
}

TEST_P(FrontDesk, DeleteButtonAsksSendsDelAndMarksBothRows)
{
    open();
    // With this filter patient 200 is on row 1, the row selected below.
    w->ComBo_W_Degi->setCurrentIndex(7);
    w->Refresh_Waiting_Lists();
    ASSERT_EQ(degiRow(u("200")), 1);
    selectDegiRow(1);
    // After No both the visit's state and the timer have to be as before.
    msgs->answer(Msg::No);
    w->commandClicked(1);
    EXPECT_EQ(msgs->texts(), QStringList{u("환자 김영희을(를) 대기자에서 삭제합니다.")}) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(msgs->titles(), QStringList{u("대기자삭제")});
    EXPECT_EQ(rowOf(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '200'")), u("1"));
    EXPECT_TRUE(w->Timer1->isActive());
    msgs->answer(Msg::Yes);
    w->commandClicked(1);
    EXPECT_EQ(rowOf(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '200'")), u("3"));
    // Both rows move to state 3 together; one left at 1 would keep the patient waiting there.
    EXPECT_EQ(rowOf(Sql("SELECT sw_degi_i FROM totlab_degi WHERE chartno_t = '200'")), u("3"));
    const QStringList got = datagrams();
    // One datagram for two clicks: the delete that was answered No sent nothing.
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].contains(u("^Del^200^김영희^"))) << got[0].toStdString();

    // At level 1 the refusal comes in place of the question.
    Pass().Pass_Jubsu_I = 1;
    msgs->clear();
    w->commandClicked(1);
    EXPECT_EQ(msgs->texts(), QStringList{ListBar::refusalText()});
}

// A request to rebuild the lists (another workstation's registration)
// arriving while the delete question is up waits for the answer: the list
// is not rewritten under the question, the display is told the row asked
// about, and the timer's next tick rebuilds the list.
TEST_P(FrontDesk, ARebuildAskedForDuringTheDeleteQuestionWaitsForTheAnswer)
{
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    open();
    w->ComBo_W_Degi->setCurrentIndex(7);
    w->Refresh_Waiting_Lists();
    ASSERT_EQ(degiRow(u("200")), 1);
    selectDegiRow(1);
    boxes.answer(Msg::Yes);
    // -1 means the callback did not run, while 0 is degiRow's answer for a patient who is not
    // listed.
    int rowUnderTheQuestion = -1;
    // Runs while the question is on screen. Patient 050 came at 08:15, before 200 at 09:30, so a
    // rebuild here would put him on row 1, the very row the question was asked about.
    boxes.whileOpen = [&] {
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i, bunjubsu_i) "
                 "VALUES ('050', '20050610', 0, 25, 0, '박철수', '08:15:00', 1, 25)"));
        w->setCRequest(u("MODIFY"));
        rowUnderTheQuestion = degiRow(u("050"));
    };

    w->commandClicked(1);

    EXPECT_EQ(boxes.texts(), QStringList{u("환자 김영희을(를) 대기자에서 삭제합니다.")});
    EXPECT_EQ(rowUnderTheQuestion, 0) << "the list is not rebuilt under the question";
    EXPECT_EQ(rowOf(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '200'")), u("3"));
    const QStringList got = datagrams();
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].contains(u("^Del^200^김영희^"))) << got[0].toStdString();
    // The time belongs to patient 200. Had the row been read again after a rebuild, 050's would
    // have been sent.
    EXPECT_TRUE(got[0].contains(u("0930"))) << "the asked row's time: " << got[0].toStdString();
    // One tick is enough: the request that was put off does not wait for the eleven-tick cycle.
    w->Timer1_Timer();
    EXPECT_EQ(degiRow(u("050")), 1) << "rebuilt at the next tick";
}

// While the clerk types in a cell of the desk or answers a box, the timer's
// rebuild waits: a read that fails brings no box over the open editor nor
// on top of the box; once the clerk is done, the next rebuild tells it.
TEST_P(FrontDesk, TheTimersRebuildWaitsWhileTheClerkTypesOrAnswers)
{
    enum class Busy { TypingACard, AnsweringABox };
    const struct {
        const char *name;
        Busy busy;
    } cases[] = {{"typing_a_card", Busy::TypingACard}, {"answering_a_box", Busy::AnsweringABox}};
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Replaces the first case's window, so the second starts with no editor open.
        open();
        w->Check_W_Refresh->setChecked(true);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // Makes the next read of the waiting list fail while the connection stays good. It is
        // renamed back at the end of the round for the next case.
        exec(Sql("ALTER TABLE list RENAME TO list_away"));
        auto rebuild = [this] {
            for (int t = 0; t < 11; ++t)
                w->Timer1_Timer();
            QApplication::processEvents();
        };
        if (c.busy == Busy::TypingACard) {
            w->Tab_W_Person->setCurrentIndex(1);
            SpreadView *cards = w->registration->panel()->Sp_W_JoHap;
            // A QPointer turns null when its editor is destroyed, so testing it later tells
            // whether the cell is still being edited.
            const QPointer<QLineEdit> editor =
                orvtest::typeIntoOpenCell(cards, cards->model()->index(0, 1), QStringLiteral("1234"));
            ASSERT_TRUE(editor);

            rebuild();

            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
            ASSERT_TRUE(editor) << "the editor is still open";
            EXPECT_EQ(QApplication::focusWidget(), editor.data());
            EXPECT_EQ(editor->text(), QStringLiteral("1234"));
            // Ends the edit as the clerk would; after that the rebuild is no longer held back.
            ASSERT_TRUE(endCellEdits(w.get()));
        } else {
            qsizetype boxesWhileUp = -1;
            // The ticks run inside the clerk's own box. That box is counted too, so 1 means
            // nothing was added.
            boxes.whileOpen = [&] {
                rebuild();
                boxesWhileUp = boxes.shown().size();
            };
            MsgBox(u("확인하세요."));
            EXPECT_EQ(boxesWhileUp, 1) << "no box on top of the clerk's";
            boxes.clear();
        }
        // The table is still missing, so this rebuild fails as the held-back ones would have, and
        // now it may say so.
        rebuild();
        EXPECT_TRUE(orvtest::boxesShown(boxes)) << "the failure is told once the clerk is done";
        exec(Sql("ALTER TABLE list_away RENAME TO list"));
    }
}

// The insurer's answer comes while the clerk types in a card cell: its
// question waits for the edit to end, then the answer goes into the panel
// beside what the clerk typed.
TEST_P(FrontDesk, TheInsurersAnswerWaitsForTheCellBeingTyped)
{
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Tab_W_Person->setCurrentIndex(1);
    RegistrationPanelWidget *panel = w->registration->panel();
    SpreadView *cards = panel->Sp_W_JoHap;
    // The same date as in the answer below, and the one the question will name.
    cards->grid()->setText(1, 1, QStringLiteral("20050301"));
    // Model row 1, column 1 is grid cell (2, 2), the cell checked at the end. It lies below the
    // card row that the answer fills.
    const QPointer<QLineEdit> editor = orvtest::typeIntoOpenCell(cards, cards->model()->index(1, 1), QStringLiteral("1234"));
    ASSERT_TRUE(editor);
    const QStringList insured{u("1"), u("12345678901"), u("31100011"), u("홍아버지"), u("홍길순"),
                              QString(), u("20050301"), QString(), u("서울지사"), QString()};
    ASSERT_TRUE(Cp949::writeLines(Eligibility::answerFilePath(), insured));

    // Looks for the answer file, finds it and leaves it alone, because taking it would open a
    // question over the cell being edited.
    w->Timer2_Timer();
    QApplication::processEvents();

    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
    ASSERT_TRUE(editor) << "the editor is still open";
    EXPECT_EQ(QApplication::focusWidget(), editor.data());
    EXPECT_EQ(editor->text(), QStringLiteral("1234"));

    ASSERT_TRUE(endCellEdits(w.get()));
    // Queued after the edit ended, so an early question could not have used this answer up
    // unnoticed.
    boxes.answer(Msg::Yes);
    // The file was not consumed by the first look, so this one finds the same answer.
    w->Timer2_Timer();
    ASSERT_TRUE(orvtest::boxesShown(boxes));
    EXPECT_TRUE(boxes.texts().value(0).startsWith(u("2005-03-01 일자에 적용할까요 ?"))) << boxes.texts().value(0).toStdString();
    EXPECT_EQ(panel->Text_W_In[0]->text(), u("홍길순"));
    EXPECT_EQ(cards->grid()->text(1, 5), u("홍아버지"));
    EXPECT_EQ(cards->grid()->text(2, 2), QStringLiteral("1234")) << "what the clerk typed stays";
}

TEST_P(FrontDesk, MenuCommandsAndReceptionTime)
{
    open();
    // This filter also lists held visits, so patient 100 can be looked up again after being held.
    w->ComBo_W_Degi->setCurrentIndex(0);
    w->Refresh_Waiting_Lists();
    const int row = degiRow(u("100"));
    ASSERT_GT(row, 0);
    selectDegiRow(row);
    // Command 0 holds the visit and command 1, below, puts it back to waiting. Both rebuild the
    // list, so the row is looked up and selected anew before the next command.
    w->Menu_W_Degi_Sel(0);
    EXPECT_EQ(rowOf(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '100'")), u("2"));
    EXPECT_EQ(w->lists().Sp_W_Degi.text(degiRow(u("100")), kDegiState), u("2보류")) << "rebuilt";
    selectDegiRow(degiRow(u("100")));
    w->Menu_W_Degi_Sel(1);
    EXPECT_EQ(rowOf(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '100'")), u("1"));

    selectDegiRow(degiRow(u("100")));
    w->Menu_W_Degi_Sel(9);
    EXPECT_TRUE(w->Panel_W_JubTime->isVisible());
    // The box opens with the time stored for the selected visit.
    EXPECT_EQ(w->Mask_M_Defday->text(), u("09:00:00"));
    // The seconds are left out on purpose; the value stored is completed to 10:15:00.
    w->Mask_M_Defday->setText(u("10:15:"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w->Mask_M_Defday, &enter);
    EXPECT_FALSE(w->Panel_W_JubTime->isVisible());
    EXPECT_EQ(rowOf(Sql("SELECT timejubsu_t FROM list WHERE chartno_t = '100'")), u("10:15:00"));

    Pass().Pass_Jubsu_I = 1;
    selectDegiRow(degiRow(u("100")));
    w->Menu_W_Degi_Sel(0);
    w->Menu_W_Degi_Sel(9);
    // Two refusals for two commands. The time box stays closed and the state stays 1, so the
    // rights are checked before anything is shown or written.
    EXPECT_EQ(msgs->texts(), (QStringList{ListBar::refusalText(), ListBar::refusalText()}));
    EXPECT_FALSE(w->Panel_W_JubTime->isVisible());
    EXPECT_EQ(rowOf(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '100'")), u("1"));
}

// The reception-time box was opened on 홍길동's row; while the clerk types,
// another workstation receives a patient who lists above him and asks the
// desks to rebuild their lists. The time goes to 홍길동's visit, the one the
// box was opened for, and to no other.
TEST_P(FrontDesk, ReceptionTimeReachesTheVisitItsBoxWasOpenedFor)
{
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    open();
    w->ComBo_W_Degi->setCurrentIndex(0);
    w->Refresh_Waiting_Lists();
    const int row = degiRow(u("100"));
    ASSERT_GT(row, 0);
    selectDegiRow(row);
    w->Menu_W_Degi_Sel(9);
    ASSERT_TRUE(w->Panel_W_JubTime->isVisible());
    QLineEdit *box = w->Mask_M_Defday;
    // The keys below go to the box itself, so it must have the focus, as it would for a clerk.
    ASSERT_TRUE(QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }));

    // Written over a separate connection, as another workstation would. At 08:15 this visit lists
    // above the one at 09:00.
    orvtest::execElsewhere(db, {Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t,"
                                    " sw_degi_i) VALUES ('050', '20050610', 1, 1, 2, '박철수', '08:15:00', 1)")});
    w->setCRequest(u("MODIFY"));
    // Unlike the delete question, an open time box does not hold back the rebuild. The row number
    // it was opened on now belongs to someone else, so the write has to go by the visit.
    ASSERT_NE(degiRow(u("100")), row) << "the list was rebuilt under the box";
    // Selects the old time so that the typing replaces it.
    box->selectAll();
    QTest::keyClicks(box, u("10:15:"));
    QTest::keyClick(box, Qt::Key_Return);

    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(rowOf(Sql("SELECT timejubsu_t FROM list WHERE chartno_t = '100'")), u("10:15:00"));
    EXPECT_EQ(rowOf(Sql("SELECT timejubsu_t FROM list WHERE chartno_t = '050'")), u("08:15:00"));
    EXPECT_EQ(w->lists().Sp_W_Degi.text(degiRow(u("100")), kDegiTime), u("10:15:00")) << "rebuilt after the write";
}

// The clerk clicks the patient on row 2; another desk finishes the patient
// on row 1, and "계속읽기" reads the list again: the patient clicked stays
// current where the list now has him, and "대기자 삭제" asks about him. Once
// he too is finished elsewhere, the list read again leaves no row current,
// and the delete asks about nobody.
TEST_P(FrontDesk, TheListReadAgainKeepsThePatientClickedForTheDelete)
{
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    // With patient 100 at 09:00, these visits at 09:10 and 09:20 list as rows 1, 2 and 3.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('300', '20050610', 1, 1, 2, '박철수', '09:10:00', 1)"));
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, sw_degi_i) "
             "VALUES ('400', '20050610', 1, 1, 2, '이민수', '09:20:00', 1)"));
    open();
    QTest::mouseClick(w->Check_W_Refresh, Qt::LeftButton);
    ASSERT_TRUE(w->Check_W_Refresh->isChecked());
    ASSERT_EQ(degiRow(u("100")), 1);
    ASSERT_EQ(degiRow(u("300")), 2);
    SpreadView *list = w->Sp_W_Degi;
    // Model row 1 is grid row 2, patient 300. A real click sets the current row as the clerk
    // would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    const auto readAgain = [this](const char *leaving) {
        // State 9 takes the visit off the waiting list, but this desk learns of it only when the
        // timer reads again.
        orvtest::execElsewhere(db, {Sql("UPDATE list SET sw_degi_i = 9 WHERE chartno_t = ?", {QLatin1String(leaving)})});
        // Stops at the tick that drops the patient; eleven are enough to reach a rebuild, and the
        // result tells whether one came.
        for (int tick = 0; tick < 11 && degiRow(QLatin1String(leaving)) != 0; ++tick)
            w->Timer1_Timer();
        return degiRow(QLatin1String(leaving)) == 0;
    };

    ASSERT_TRUE(readAgain("100"));
    ASSERT_EQ(degiRow(u("300")), 1);
    // Patient 300 moved from row 2 to row 1, and the current row moved with him in the grid and on
    // screen. A row number kept at 2 would now mean patient 400.
    EXPECT_EQ(w->lists().Sp_W_Degi.activeRow(), 1);
    EXPECT_EQ(list->currentIndex().row(), 0) << "the screen shows 박철수's row";
    // No leaves him waiting, so he can be finished elsewhere in the next step.
    boxes.answer(Msg::No);
    QTest::mouseClick(w->Ribbon_W_Command[1], Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{u("환자 박철수을(를) 대기자에서 삭제합니다.")});

    ASSERT_TRUE(readAgain("300"));
    ASSERT_EQ(degiRow(u("400")), 1);
    // Row 1 now holds patient 400, whom nobody clicked. Keeping row 1 current would offer him for
    // deletion.
    EXPECT_EQ(w->lists().Sp_W_Degi.activeRowInGrid(), 0);
    EXPECT_FALSE(list->currentIndex().isValid()) << "no row current";
    boxes.clear();
    QTest::mouseClick(w->Ribbon_W_Command[1], Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(rowOf(Sql("SELECT sw_degi_i FROM list WHERE chartno_t = '400'")), u("1"));
}

TEST_P(FrontDesk, OpeningAndSortingListedPatients)
{
    open();
    // The visit's own department and room go into the panel: 1 shows as the entry beginning with
    // 01, room 2 as index 2.
    w->openWaitingRow(degiRow(u("100")));
    EXPECT_EQ(w->Tab_W_Person->currentIndex(), 1);
    EXPECT_EQ(w->registration->name(), u("홍길동"));
    EXPECT_EQ(w->registration->panel()->Combo_W_In[4]->currentText().left(2), u("01"));
    EXPECT_EQ(w->registration->panel()->Combo_W_In[5]->currentIndex(), 2);
    // A typed % is taken as a plain character. As a wildcard it would list both patients.
    w->searchPanel->Text_W_Search[0]->setText(u("%"));
    w->searchPanel->search(0);
    EXPECT_EQ(w->searchPanel->Sp_W_PersonList->MaxRows(), 0);
    w->searchPanel->Text_W_Search[5]->setText(u(" "));
    w->searchPanel->Text_W_Search[3]->setText(u(""));
    // Only patient 200's resident number begins with 9.
    w->searchPanel->Text_W_Search[2]->setText(u("9"));
    w->searchPanel->search(2);
    ASSERT_EQ(w->searchPanel->Sp_W_PersonList->MaxRows(), 1);
    w->openListedPatient(1);
    EXPECT_EQ(w->registration->chartNo(), u("200"));
}

TEST_P(FrontDesk, ListFilesRoundTrip)
{
    open();
    EXPECT_EQ(w->ComBo_W_Degi->currentIndex(), 1) << "no file: filter 1";
    w->ComBo_W_Degi->setCurrentIndex(2);
    w->Check_W_Ipwon->setChecked(true);
    w->Check_W_Refresh->setChecked(true);
    w->close();
    // The first window is gone before the second is built, so the choices compared below can have
    // come only from the files.
    w.reset();
    EXPECT_TRUE(QFile::exists(conditionsFile()));
    EXPECT_TRUE(QFile::exists(paneWidthFile()));
    EXPECT_TRUE(QFile::exists(degiLayoutFile()));
    EXPECT_FALSE(QFile::exists(suNapLayoutFile())) << "a payment grid of 16 columns keeps the designed layout";
    open();
    EXPECT_EQ(w->ComBo_W_Degi->currentIndex(), 2);
    EXPECT_FALSE(w->Check_W_SuNap->isChecked());
    EXPECT_TRUE(w->Check_W_Ipwon->isChecked());
    EXPECT_TRUE(w->Check_W_Refresh->isChecked());
}

// A picture in the program folder's "background", written as PNG: the
// pictures are read by their content.
void writePicture(const QString &name)
{
    QDir().mkpath(OrvPaths::programPath(QStringLiteral("background")));
    QPixmap pix(8, 8);
    pix.fill(Qt::blue);
    // The format is named because save() would otherwise go by the .gif ending, which Qt cannot
    // write.
    ASSERT_TRUE(pix.save(OrvPaths::programPath(QStringLiteral("background/") + name), "PNG"));
}

TEST_P(FrontDesk, PicturesFromTheBackgroundFolderWhenPresent)
{
    // Written before open(), where the buttons take their pictures. The second name is shorter
    // than the caption of the button it ends up on.
    writePicture(u("환자색인.gif"));
    writePicture(u("진료카드.gif"));
    writePicture(u("대기자삭제.gif"));
    open();
    QStringList withPicture;
    for (QAction *a : w->buttonBand->actions())
        if (!a->isSeparator() && !a->icon().isNull())
            withPicture << a->text();
    EXPECT_EQ(withPicture, (QStringList{u("환자색인"), u("진료카드접수")}));
    // A tagged button shows its picture alone, or its caption without it.
    EXPECT_FALSE(w->Ribbon_W_Command[1]->icon().isNull());
    EXPECT_EQ(w->Ribbon_W_Command[1]->text(), QString());
    EXPECT_TRUE(w->Ribbon_W_Command[4]->icon().isNull());
    EXPECT_EQ(w->Ribbon_W_Command[4]->text(), u("다시 읽기"));
    // There is no picture for this button, so it keeps its caption.
    EXPECT_EQ(w->Ribbon_W_Command[0]->text(), u("수납대기 읽기"));
}

TEST_P(FrontDesk, DeleteButtonStays1125TwipsFromTheCaptionsRightEdge)
{
    open();
    QPushButton *del = w->Ribbon_W_Command[1];
    EXPECT_EQ(del->parentWidget(), w->Panel_W_Degi);
    // Two widths, because a button placed once would pass at the first and be wrong after the
    // resize.
    for (int width : {900, 1300}) {
        w->resize(width, 800);
        w->Splitter_W_Degi->setSizes({width / 2, width / 2});
        QApplication::processEvents();
        // 1125 twips are 75 pixels at 15 twips a pixel, measured from the caption's right edge to
        // the button's left edge.
        EXPECT_EQ(del->x(), w->Panel_W_Degi->width() - 75) << width;
        EXPECT_TRUE(del->isVisibleTo(w.get()));
    }
}

TEST_P(FrontDesk, PassbookRowsAre15PointsHigh)
{
    // Has to be set before the desk opens for the passbook list to be filled.
    Setup_Rec().Kwa(1).Jin.Bank_List_Use_B = true;
    for (const char *chartNo : {"100", "200"})
        exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, nm_t, delete_i) "
                 "VALUES (?, '20050610', 1, 1, 1, ?, 0)",
                 {QString::fromLatin1(chartNo), u("통장")}));
    open();
    w->Refresh_Waiting_Lists();
    // Points become pixels through the grid's own resolution: at 96 dpi, 15 * 96 / 72 = 20.
    const int expected = qRound(15 * w->Sp_W_SuNapBank->logicalDpiY() / 72.0);
    ASSERT_EQ(w->Sp_W_SuNapBank->model()->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(w->Sp_W_SuNapBank->rowHeight(r), expected) << r;
}

TEST_P(FrontDesk, PickerReturnsThePatient)
{
    frm_W_Search_Person dlg;
    dlg.show();
    dlg.search->Text_W_Search[1]->setText(u("홍"));
    dlg.search->search(1);
    ASSERT_EQ(dlg.search->Sp_W_PersonList->MaxRows(), 1);
    EXPECT_EQ(dlg.search->Sp_W_PersonList->text(0, 2), u("수진자성명"));
    // A marker that shows whether pick() wrote to the record.
    Public_Dim().ChartNo_T = u("old");
    dlg.pick(0);
    EXPECT_EQ(Public_Dim().ChartNo_T, u("old")) << "the heading row picks nothing";
    dlg.pick(1);
    EXPECT_EQ(Public_Dim().ChartNo_T, u("100"));
    EXPECT_EQ(Public_Dim().Nm_T, u("홍길동"));
    dlg.show();
    EXPECT_EQ(dlg.search->Sp_W_PersonList->MaxRows(), 1) << "the list stays for the next time";
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc reports that nobody was chosen by emptying the chart number alone; a caller must not
    // take the name still in the record for a choice.
    QApplication::sendEvent(&dlg, &esc);
    EXPECT_EQ(Public_Dim().ChartNo_T, u(""));
    EXPECT_EQ(Public_Dim().Nm_T, u("홍길동")) << "nothing else is touched";

    dlg.search->Text_W_Search[5]->setText(u(""));
    dlg.search->Text_W_Search[2]->setText(u("8"));
    dlg.search->search(2);
    dlg.search->Text_W_Search[0]->setText(u("1"));
    dlg.search->search(0);
    exec(Sql("INSERT INTO person (chartno_t, nm_t) VALUES ('150', '가나')"));
    // The new patient appears only when the search is run again. Chart numbers 100 and 150 begin
    // with 1, 200 does not, so two rows result.
    dlg.search->search(0);
    ASSERT_EQ(dlg.search->Sp_W_PersonList->MaxRows(), 2);
    // True sorts in descending order, which puts 홍길동 before 가나; false turns it round.
    dlg.search->sortBy(2, true);
    EXPECT_EQ(dlg.search->Sp_W_PersonList->text(1, 2), u("홍길동"));
    dlg.search->sortBy(2, false);
    EXPECT_EQ(dlg.search->Sp_W_PersonList->text(1, 2), u("가나"));
}

// A morning's lists as the front desk shows them (and, with ORVSQL_SHOTS_DIR
// set, its screenshot): the appointment in blue and the held visit in green
// through the grid's text colour, the counts in the tab captions.
TEST_P(FrontDesk, AMorningsListsOnScreen)
{
    const char *names[] = {"이철수", "박민수", "최지우", "정하늘", "강바다", "조은비", "윤서준", "장미란"};
    for (int i = 0; i < 8; ++i) {
        // Visits 0 to 2 are waiting, 3 is held and 4 to 7 are finished. The four finished ones
        // make up the payment list's count.
        const int state = i < 3 ? 1 : (i == 3 ? 2 : 9);
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, telhome_t, addr2_t, age_t) VALUES (?, ?, ?, ?, ?, ?)",
                 {QString::number(1001 + i), u(names[i]), QStringLiteral("850%1011234567").arg(i).left(13),
                  QStringLiteral("02-555-%1").arg(1000 + i), u("서울시 강남구 역삼동"), QStringLiteral("%1.03").arg(20 + i * 5)}));
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, age_t, timejubsu_t, timejinrou_t, "
                 "sw_degi_i, sw_lab_i, new_i, sw_sunap_i, price_s_sunap_s, price_s_sunapedii_s) "
                 "VALUES (?, '20050610', ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::number(1001 + i), i % 3 == 2 ? 2 : 1, 1 + i % 3, u(names[i]), QStringLiteral("%1.03").arg(20 + i * 5),
                  QStringLiteral("09:%1:00").arg(10 + i * 4), QStringLiteral("09:%1:30").arg(30 + i * 2), state,
                  i == 1 ? 1 : 0, i == 2 ? 1 : 0, i >= 6 ? 1 : 0, 3000 + 500 * i, i >= 6 ? 3000 + 500 * i : 0}));
    }
    // Patient 1005's visit is already finished, so the row found for this number in the waiting
    // list is the appointment.
    exec(Sql("INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i) "
             "VALUES ('1005', '20050610', '14:00:00', '정기검진', 1, 1)"));
    // Has to be set before opening. The first setting brings appointments into the waiting list,
    // the second puts the patient tabs above the lists.
    Setup_Rec().User.JubSu_ReserveDegi_B = true;
    Setup_Rec().User.JubSu_Position_B = true;
    open();
    const QSplitter *body = w->findChild<QSplitter *>(u("Splitter_W_Person"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->widget(0), w->Tab_W_Person) << "the patient tabs above the lists";
    w->ComBo_W_Degi->setCurrentIndex(0);
    w->Check_W_Refresh->setChecked(true);
    w->Tab_W_Person->setCurrentIndex(1);
    w->registration->openChartNo(u("100"));
    w->Refresh_Waiting_Lists();
    // Three minutes and five seconds after 9:00:00; the tick below brings the clock button to
    // 9:03:05.
    Clock::advance(3 * 60 * 1000 + 5000);
    w->Timer1_Timer();

    EXPECT_EQ(w->Panel_W_Degi->text(), u(" [ 대기:6명 ]"));
    EXPECT_EQ(w->Panel_W_SuNap->text(), u(" [ 수납:4명 ]"));
    EXPECT_EQ(w->Tab_W_Degi->tabText(1), u("01내과\r\n(5)"));
    const QAbstractItemModel *m = w->Sp_W_Degi->model();
    const int appointment = degiRow(u("1005")) - 1;
    // Column constants and grid rows count from 1, the model from 0, so both are lowered by one.
    EXPECT_EQ(m->data(m->index(appointment, kDegiState - 1), Qt::DisplayRole).toString(), u("1예약"));
    EXPECT_EQ(m->data(m->index(appointment, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    const int held = degiRow(u("1004")) - 1;
    EXPECT_EQ(m->data(m->index(held, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    EXPECT_EQ(w->id_time_button->text(), u("오전 9:03:05"));

    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty()) {
        // A fixed size keeps the screenshots comparable, and the rounds of events let the layout
        // settle before the picture is taken.
        w->openIn(QRect(0, 0, 1600, 1000));
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        w->grab().save(QDir(dir).filePath(QStringLiteral("front-desk.png")));
    }
}

// The front desk as it opens on a laptop's and a desktop's screen: inside
// the screen, the waiting list's caption row (room for three digits of
// waiting patients beside the delete button), its department and room tabs
// with their two-line captions, its first columns with a new patient's
// name and tag, and the payment list's row of controls, all whole.
TEST_P(FrontDesk, OpeningLayoutShowsTheListsAndTheirControlsWhole)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES ('2001', ?, '8501011234567', '20.03')",
             {u("남궁민수")}));
    // The only visit in department 2, so the count on that department's tab is 1. The name of four
    // syllables with its new-patient tag makes a long entry for the first column.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, age_t, timejubsu_t, sw_degi_i, new_i) "
             "VALUES ('2001', '20050610', 2, 1, 2, ?, '20.03', '09:40:00', 1, 1)",
             {u("남궁민수")}));
    open();
    w->Refresh_Waiting_Lists();
    const int row = degiRow(u("2001")) - 1;
    ASSERT_GE(row, 0);
    const QString name = w->Sp_W_Degi->model()->index(row, 0).data().toString();
    ASSERT_EQ(name, u("남궁민수(신"));
    // Item views keep the focus-frame margin plus one pixel free on both sides of a cell's text,
    // so that much of the column cannot hold the name.
    const int cellPadding = 2 * (w->Sp_W_Degi->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);

    for (const QSize screen : {QSize(1280, 800), QSize(1600, 1000)}) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        const QRect area(QPoint(0, 0), screen);
        w->openIn(area);
        // Resizing can post further layout work, so several rounds run before anything is
        // measured.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(area.contains(w->frameGeometry())) << "no window larger than the screen";

        QPushButton *remove = w->Ribbon_W_Command[1];
        EXPECT_EQ(remove->text(), u("대기자 삭제"));
        EXPECT_TRUE(orvtest::shownWhole(w->Panel_W_Degi));
        EXPECT_TRUE(orvtest::shownWhole(remove));
        EXPECT_TRUE(orvtest::ownTextFits(remove));
        // The room runs from where the text begins, the contents' left edge plus the indent, to
        // the delete button. 999 is a wider count than these rows produce.
        EXPECT_TRUE(orvtest::textFits(w->Panel_W_Degi, u(" [ 대기:999명 ]"),
                                      remove->x() - w->Panel_W_Degi->contentsRect().left() - w->Panel_W_Degi->indent()))
            << "the count left of the delete button";
        EXPECT_TRUE(orvtest::shownAtItsSize(w->ComBo_W_Degi));

        EXPECT_TRUE(orvtest::tabsShownWhole(w->Tab_W_Degi->tabBar()));
        ASSERT_EQ(w->roomTabs.size(), w->Tab_W_Degi->count());
        for (int t = 0; t < w->Tab_W_Degi->count(); ++t) {
            // Every department page has its own bar of room tabs, and a page is laid out and
            // visible only while it is in front.
            w->Tab_W_Degi->setCurrentIndex(t);
            QApplication::processEvents();
            EXPECT_TRUE(orvtest::tabsShownWhole(w->roomTabs[t])) << "department tab " << t;
        }
        EXPECT_TRUE(w->Tab_W_Degi->tabText(2).contains(u("\r\n(1)"))) << "the count on the second line";

        for (int c = 0; c < frm_W_Person_Main::kDegiShownColumns; ++c)
            EXPECT_TRUE(orvtest::columnShownWhole(w->Sp_W_Degi, c));
        EXPECT_TRUE(orvtest::rowShownWhole(w->Sp_W_Degi, 0));
        EXPECT_TRUE(orvtest::textFits(w->Sp_W_Degi, name, w->Sp_W_Degi->columnWidth(0) - cellPadding))
            << "a new patient's name with its tag";

        EXPECT_TRUE(orvtest::shownAtItsSize(w->Panel_W_SuNap));
        for (QWidget *c : std::initializer_list<QWidget *>{w->Check_W_SuNap, w->Check_W_Ipwon, w->Check_W_Refresh,
                                                          w->Com_W_CD, w->Ribbon_W_Command[0], w->Ribbon_W_Command[4],
                                                          w->Ribbon_W_Command[2], w->Ribbon_W_Command[3],
                                                          w->Ribbon_W_Command[5], w->Ribbon_W_Command[6]})
            EXPECT_TRUE(orvtest::shownAtItsSize(c));
    }
}

// gtest pairs parameters with tests when the program starts, so the TEST_P below this line belongs
// to the suite as well.
ORV_DB_TEST_SUITE(FrontDesk);

} // namespace

TEST_P(FrontDesk, EligibilityRequestStartsThenSendsAndTheAnswerFillsThePanel)
{
    // Takes the place of the companion's own port, so the test can see whether a datagram was
    // sent.
    QUdpSocket companionPort;
    ASSERT_TRUE(companionPort.bind(QHostAddress(QHostAddress::LocalHost), 0));
    ProgramSettings::setValue(QStringLiteral("nhic/port"), companionPort.localPort());
    QFile stub(home->path() + QStringLiteral("/nhic_stub.sh"));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    // A program that does nothing but stay alive, so isRunning() is true. With exec the sleep
    // replaces the shell, leaving one process to stop.
    stub.write("#!/bin/sh\nexec sleep 30\n");
    stub.close();
    // Without the execute right the companion could not be started.
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ProgramSettings::setValue(QStringLiteral("nhic/program"), QStringLiteral("nhic_stub.sh"));
    NhicCompanion companion;
    open();
    w->nhicCompanion = &companion;
    RegistrationPanelWidget *panel = w->registration->panel();
    const QString answerFile = Eligibility::answerFilePath();
    QGuiApplication::clipboard()->clear();

    // One digit short and one too many. A resident number has 13, and a wrong length must leave
    // the timer, the answer file and the companion untouched.
    for (const char *juMin : {"800101123456", "80010112345678"}) {
        panel->Mask_W_In[1]->setText(QString::fromLatin1(juMin));
        key(Qt::Key_F1, Qt::ControlModifier);
        EXPECT_FALSE(w->Timer2->isActive()) << juMin;
        EXPECT_FALSE(QFile::exists(answerFile)) << juMin;
        EXPECT_FALSE(companion.isRunning()) << juMin;
    }

    panel->Mask_W_In[1]->setText(QStringLiteral("8001011234567"));
    panel->Text_W_In[0]->setText(u("홍길동"));
    key(Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(w->Timer2->isActive());
    EXPECT_TRUE(companion.isRunning());
    EXPECT_GT(w->nhic_act, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("orvsql_nhic 8001011234567;홍길동"));
    // The file is reduced to one empty line before the request, so an answer left from an earlier
    // patient cannot be taken for this one's.
    EXPECT_EQ(Cp949::readLines(answerFile), QStringList{QString()});
    EXPECT_FALSE(companionPort.waitForReadyRead(50)) << "no datagram when the companion is started";

    // The companion is running by now, so the second request goes out as a datagram instead of
    // starting it.
    w->Command_S_nhic->click();
    ASSERT_TRUE(companionPort.waitForReadyRead(5000));
    EXPECT_EQ(companionPort.receiveDatagram().data(), QByteArray("CH:8001011234567;\xC8\xAB\xB1\xE6\xB5\xBF"));

    // The file still holds its empty line, which means no answer yet, so the timer goes on
    // looking.
    w->Timer2_Timer();
    EXPECT_TRUE(w->Timer2->isActive()) << "still waiting";

    QFile answer(answerFile);
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write(Cp949::encode(u("1\r\n12345678901\r\n31100011\r\n홍아버지\r\n홍길순\r\n\r\n20050301\r\n\r\n"
                                 "서울지사\r\n\r\n")));
    answer.close();
    w->Timer2_Timer();
    EXPECT_FALSE(w->Timer2->isActive());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString()) << "the resident number leaves the clipboard";
    EXPECT_EQ(panel->Text_W_In[0]->text(), u("홍길순"));
    EXPECT_EQ(panel->Combo_W_In[0]->currentIndex(), 1);
    const RegistrationPanel p = panel->panel();
    ASSERT_FALSE(p.cards.isEmpty());
    EXPECT_EQ(p.cards[0].ymd, QStringLiteral("20050301"));
    EXPECT_EQ(p.cards[0].piName, u("홍아버지"));
    // Emptied after use, so the next look does not apply the same answer twice.
    EXPECT_EQ(Cp949::readLines(answerFile), QStringList{QString()});
    EXPECT_TRUE(msgs->shown().isEmpty());

    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write(Cp949::encode(u("1\r\n12345678901\r\n31100011\r\n홍아버지\r\n홍길자\r\n\r\n20050301\r\n"
                                 "20050501\r\n서울지사\r\n\r\n")));
    answer.close();
    w->Timer2_Timer();
    EXPECT_EQ(msgs->texts(), QStringList{u("상실일이 있습니다.")});
    EXPECT_EQ(panel->Text_W_In[0]->text(), u("홍길자")) << "the lost insurance's answer still fills the panel";
    EXPECT_EQ(panel->Combo_W_In[0]->currentIndex(), 0);
}
