#include "chartwin/ui/chartwindowfixture.h"

#include "app/base/orvpaths.h"
#include "app/db/class_w_dimpublic.h"
#include "chart/records/chartrec.h"
#include "chart/services/feeengine.h"
#include "chart/services/wardhooks.h"
#include "chartwin/menus/chartmenus.h"
#include "chartwin/shell/charthooks.h"
#include "chartwin/ui/claimspanel.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"
#include "reception/ui/frontdesk/refreshhook.h"
#include "reception/ui/frontdesk/frm_w_search_person.h"
#include "reception/ui/frontdesk/patientsearchpanel.h"
#include "reception/ui/receptionwindows.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

using ChartCommands = orvtest::ChartWindowTest;

// Sends the press straight to the first mask input, so the window has to pick the key up from a
// child field. sendEvent returns after the handlers have run, but work they post for later still
// needs the event loop, as the Escape check shows.
void pressKey(ChartWindow &w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w.Mask_W_In[0], &e);
}

// Waits (letting events run) until `done` or twenty seconds have passed.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before each round, so one that already holds returns without running
    // any event. It may be called many times and must bear that.
    while (!done() && t.elapsed() < 20000) {
        QApplication::processEvents();
        // The short sleep keeps the loop from spinning a processor while a child process or socket
        // does its part.
        QThread::msleep(5);
    }
    // Asked once more, so a condition that came true in the last round before the time limit still
    // counts.
    return done();
}

TEST_P(ChartCommands, RefusedEntriesShowTheWindowsTitleAndOpenNothing)
{
    // One recording desk serves both rounds, so its opened count has to stay 0 across the two
    // windows.
    orvtest::ChartRecordingDesk *lab = desk(u("frm_W_Lab"));
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartWindow &w = open(v);
        Pass().Pass_Lab_I = 0;
        msgs->clear();
        w.menuClicked(u("Menu_W_Lab_L"));
        // The two titles differ in one syllable, 제한 for the doctor's chart and 제안 for the
        // administration chart. Sharing one text between the windows would fail one of the rounds.
        ASSERT_EQ(msgs->titles(), QStringList{v == ChartVariant::Doctor ? u("사용자 권한 제한") : u("사용자 권한 제안")});
        EXPECT_EQ(msgs->texts().value(0), u("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요"));
        EXPECT_EQ(lab->opened, 0);
        // Level 1 is one short of what deletion needs, so the refusal is tested right at the
        // boundary and not with the right missing altogether.
        Pass().Pass_Chart_I = 1;
        msgs->clear();
        w.menuClicked(u("Menu_M_Del"));
        EXPECT_EQ(msgs->shown().size(), 1) << "chart deletion needs level 2";
        Pass().Pass_Clear(true);
    }
}

TEST_P(ChartCommands, ChartDeletionAtLevelTwoAsksItsOwnQuestion)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    // Only the chart record gets a number and a date, and no patient is put on the screen. No
    // right is set either, so the test leans on the level the fixture starts with.
    ChartRec().Head.ChartNo_T = u("100");
    ChartRec().Head.Ymd_t = u("20050610");
    w.menuClicked(u("Menu_M_Del"));
    // The whole list is compared, so a refusal or a second box beside the question would fail as
    // well.
    EXPECT_EQ(msgs->texts(), QStringList{u("챠트를 삭제합니다.")}) << "Cancel, the default, deletes nothing";
}

TEST_P(ChartCommands, DeskEntriesHandOverThePatientInTheirForm)
{
    orvtest::ChartRecordingDesk *lab = desk(u("frm_W_Lab"));
    orvtest::ChartRecordingDesk *defLab = desk(u("frm_W_DefLab"));
    ChartWindow &w = open(ChartVariant::Doctor);
    // The first two commands run with no patient, where the desks differ: the lab desk opens with
    // an empty record, the other one stays shut.
    w.menuClicked(u("Menu_W_Lab_L"));
    EXPECT_EQ(lab->opened, 1);
    EXPECT_TRUE(lab->wasModal);
    EXPECT_EQ(lab->seen.ChartNo_T, QString()) << "no patient: the hand-over record is cleared";
    w.menuClicked(u("Menu_W_DefLab_L"));
    EXPECT_EQ(defLab->opened, 0) << "no patient: nothing opens";
    EXPECT_TRUE(msgs->shown().isEmpty());

    orvtest::showChartPatient(w);
    w.menuClicked(u("Menu_W_Lab_L"));
    // The same patient goes out in two forms. The lab desk gets the number with its leading blank
    // and a dashed date, the other desk the trimmed 100 and 20050610, so the two hand-overs cannot
    // be merged into one.
    EXPECT_EQ(lab->seen.ChartNo_T, u(" 100"));
    EXPECT_EQ(lab->seen.Ymd_T, u("2005-06-10"));
    w.menuClicked(u("Menu_W_DefLabInf"));
    // The count is 1 and not 2 because the earlier command without a patient opened nothing.
    EXPECT_EQ(defLab->opened, 1) << "the top-level entry acts as 기초 검사";
    EXPECT_EQ(defLab->seen.ChartNo_T, u("100"));
    EXPECT_EQ(defLab->seen.Ymd_T, u("20050610"));
    EXPECT_EQ(defLab->seen.Sil_I, 2);
}

TEST_P(ChartCommands, AdministrationVaccinationTakesTheDeskForm)
{
    orvtest::ChartRecordingDesk *vaccine = desk(u("frm_W_Vaccine"));
    ChartWindow &w = open(ChartVariant::Administration);
    orvtest::showChartPatient(w);
    // Set beforehand to a value the command has to leave alone: the desk must still see 5 when it
    // opens.
    Public_Dim().Program_I = 5;
    w.menuClicked(u("Menu_W_Vaccine_L"));
    ASSERT_EQ(vaccine->opened, 1);
    EXPECT_TRUE(vaccine->wasModal);
    EXPECT_EQ(vaccine->seen.ChartNo_T, u(" 100")) << "untrimmed";
    EXPECT_EQ(vaccine->seen.Ymd_T, u("2005-06-10"));
    EXPECT_EQ(vaccine->seen.Program_I, 5);
    // Emptying this panel is what takes the patient away. The next hand-over then carries an empty
    // number, which compares equal to QString().
    w.screen().Panel_W_Inf.at(0).clear();
    w.menuClicked(u("Menu_W_Vaccine_L"));
    EXPECT_EQ(vaccine->opened, 2) << "opens without a patient too";
    EXPECT_EQ(vaccine->seen.ChartNo_T, QString());
}

TEST_P(ChartCommands, ReserveAndPreExaminationPerWindow)
{
    // Starts at the opposite of what the doctor's chart should give, so the check fails if the
    // desk's callback never runs.
    bool timerRan = true;
    // The desk is registered before either window exists, so its callback reaches the window
    // through this pointer. It must be set before the reserve command, because the callback
    // dereferences it.
    ChartWindow *current = nullptr;
    // The callback runs while the desk is open, the only moment at which a paused timer can be
    // seen. After the command returns the timer is running again.
    orvtest::ChartRecordingDesk *reserve = desk(u("frm_W_Reserve_II"), [&] { timerRan = current->Timer1->isActive(); });
    orvtest::ChartRecordingDesk *yejin = desk(u("frm_W_Yejin"));
    ChartWindow &doctor = open(ChartVariant::Doctor);
    current = &doctor;
    orvtest::showChartPatient(doctor);
    doctor.menuClicked(u("Menu_W_Reserve_L"));
    EXPECT_EQ(reserve->seen.ChartNo_T, u("100"));
    EXPECT_FALSE(timerRan) << "the doctor's chart pauses its timer";
    EXPECT_TRUE(doctor.Timer1->isActive());
    doctor.menuClicked(u("Menu_W_YeJin_L"));
    EXPECT_EQ(yejin->seen.Program_I, Class_W_Const::Program_Chart_I);

    ChartWindow &admin = open(ChartVariant::Administration);
    // timerRan is still false from the doctor's round, so the true expected below can only come
    // from a fresh run of the callback against this window.
    current = &admin;
    admin.menuClicked(u("Menu_W_Reserve_L"));
    EXPECT_TRUE(timerRan) << "the administration chart keeps its timer";
    admin.menuClicked(u("Menu_W_YeJin_L"));
    EXPECT_EQ(yejin->seen.Program_I, 0) << "never the mode that writes into the doctor's chart";
}

TEST_P(ChartCommands, ExitAsksWithCancelAsDefault)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    w.menuClicked(u("Menu_W_Exit_L"));
    ASSERT_EQ(msgs->texts(), QStringList{u("챠트를 종료합니다.")});
    EXPECT_EQ(msgs->titles().value(0), u("종료"));
    // DefaultButton2 is the second button of the OK and Cancel pair, so pressing Enter by habit
    // cancels.
    EXPECT_EQ(msgs->shown().value(0).style, Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton2);
    // Gives a close that was wrongly posted the chance to run before the chart is looked up.
    QApplication::processEvents();
    EXPECT_NE(DeskRegistry::instance(u("frm_W_Chart_Main")), nullptr) << "Cancel keeps the chart";
    msgs->answer(Msg::OK);
    // The pointer turns null when the window is destroyed. From the next command on, w may refer
    // to a dead object and only guard may be asked.
    QPointer<ChartWindow> guard(&w);
    w.menuClicked(u("Menu_W_Exit_L"));
    EXPECT_TRUE(waitFor([&] {
        // processEvents does not deliver a deferred delete posted at this same loop level, so
        // without this line a window released by deleteLater would stay alive until the wait runs
        // out.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull();
    })) << "OK unloads the chart";
}

TEST_P(ChartCommands, KeysOfTheWindow)
{
    orvtest::ChartRecordingDesk *defLab = desk(u("frm_W_DefLab"));
    ChartWindow &w = open(ChartVariant::Doctor);
    // With this setting at 1 the Ctrl key alone acts as a shortcut to the desk, and the two
    // presses around showChartPatient show that it also needs a patient.
    Setup_Rec().User.OldSlip_CtrlDefEye_I = 1;
    pressKey(w, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(defLab->opened, 0) << "Ctrl with no patient open opens nothing";
    orvtest::showChartPatient(w);
    pressKey(w, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(defLab->opened, 1);

    // Installed before the first saving key. held gets one entry for each save, telling whether
    // the hold flag was up at that moment.
    orvtest::RecordingCashDesk *cashDesk = orvtest::RecordingCashDesk::install();
    w.screen().Sp_W_Slip.setActiveCell(3, 4);
    pressKey(w, Qt::Key_Insert);
    EXPECT_EQ(cashDesk->held, QList<bool>{false}) << "Insert saves the chart";
    pressKey(w, Qt::Key_F9);
    EXPECT_EQ(cashDesk->held, (QList<bool>{false, true})) << "F9 saves with the hold key down";
    // The flag is global, so it has to be down again after the F9 save or a later plain save would
    // count as held.
    EXPECT_FALSE(PublicState::BoRou_Key_B);

    msgs->clear();
    pressKey(w, Qt::Key_Escape);
    // The question is not open when the key press returns, so the test waits for it instead of
    // checking at once.
    EXPECT_TRUE(waitFor([&] { return !msgs->shown().isEmpty(); })) << "asked once the key has gone on";
    // One more round of events, so that a second question from the same key would be in the list
    // compared next.
    QApplication::processEvents();
    EXPECT_EQ(msgs->texts(), QStringList{u("챠트를 종료합니다.")}) << "one key, one question";
}

TEST_P(ChartCommands, InsertMovesTheOrderCellOneRowDownBeforeTheSave)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    // Without a patient the save stops at once and the cell stays where the key left it.
    w.screen().Sp_W_Slip.setActiveCell(3, 4);
    // setActiveCell takes the column first: column 3, row 4 becomes column 3, row 5, so only the
    // row moves.
    pressKey(w, Qt::Key_Insert);
    EXPECT_EQ(w.screen().Sp_W_Slip.activeRow(), 5);
    EXPECT_EQ(w.screen().Sp_W_Slip.activeCol(), 3);
    pressKey(w, Qt::Key_F9);
    EXPECT_EQ(w.screen().Sp_W_Slip.activeRow(), 5) << "F9 does not move the cell";
}

TEST_P(ChartCommands, TimerClockAndRefreshPerWindow)
{
    ChartWindow &doctor = open(ChartVariant::Doctor);
    ChartWindow &admin = open(ChartVariant::Administration);
    // The real timers are stopped so that ticks come only from the direct calls below and the
    // reload counts are exact.
    doctor.Timer1->stop();
    admin.Timer1->stop();
    orvtest::WaitingListReloads doctorLoads(doctor), adminLoads(admin);
    // This count belongs to both windows and outlives a test, so it is set to a known start before
    // any tick.
    PublicState::Timer_Count_I = 0;
    doctor.Timer1_Timer();
    // The clock differs by window: the doctor's chart shows hours and minutes, the administration
    // chart adds a leading mark and the seconds.
    EXPECT_EQ(doctor.Menu_W_Time_H->text(), u("2005년 6월 10일 금요일 오전 9:03"));
    admin.Timer1_Timer();
    EXPECT_EQ(admin.Menu_W_Time_H->text(), u("▶ 2005년 6월 10일 금요일 오전 9:03:05"));
    EXPECT_EQ(doctorLoads.take() + adminLoads.take(), 0);
    // The administration chart ticks first on purpose. It must neither reload for the flag nor use
    // it up, since the doctor's tick after it still has to find it.
    PublicState::JubSu_Refresh_B = true;
    admin.Timer1_Timer();
    EXPECT_EQ(adminLoads.take(), 0);
    doctor.Timer1_Timer();
    EXPECT_EQ(doctorLoads.take(), 1) << "reception's flag reloads the doctor's chart at once";
    int reloads = 0;
    // The sum over thirty ticks has to be one, so the test does not depend on which tick of the
    // run brings the periodic reload.
    for (int i = 0; i < 30; ++i) {
        admin.Timer1_Timer();
        reloads += adminLoads.take();
    }
    EXPECT_EQ(reloads, 1);
}

TEST_P(ChartCommands, RefreshHookThroughTheSharedSocket)
{
    // A runtime folder of this test's own: test programs running side by
    // side would otherwise take the one socket name from each other.
    struct RuntimeDir {
        // Remembered apart from the value, because qgetenv gives an empty result both for an unset
        // variable and for one set to nothing.
        bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        QByteArray old = qgetenv("XDG_RUNTIME_DIR");
        // Runs on every way out of the test, a failed ASSERT included. As restore is declared
        // first, it is destroyed after the hook and the socket declared below it.
        ~RuntimeDir() { had ? qputenv("XDG_RUNTIME_DIR", old) : qunsetenv("XDG_RUNTIME_DIR"); }
    } restore;
    // Has to come before the window and the front desk's hook are made, so that they and the
    // client agree on the socket in this folder.
    qputenv("XDG_RUNTIME_DIR", home->path().toUtf8());
    ChartWindow &w = open(ChartVariant::Administration);
    QString frontDeskSaw;
    // A second listener in the same process, which must receive the text as well as the chart
    // window.
    orv::reception::RefreshHook frontDesk([&](const QString &t) { frontDeskSaw = t; });
    orvtest::WaitingListReloads loads(w);
    QLocalSocket s;
    s.connectToServer(orv::reception::RefreshHook::serverName());
    ASSERT_TRUE(s.waitForConnected(2000));
    // Two lines go out in one write. The label takes the second with its blanks kept, and the pair
    // causes one reload.
    s.write("Modified\n  modify  \n");
    s.flush();
    // Client and receivers live in this thread, so the message can only arrive while waitFor runs
    // events.
    EXPECT_TRUE(waitFor([&] { return w.CRequest->text() == u("  modify  "); }));
    EXPECT_EQ(loads.take(), 1);
    EXPECT_EQ(frontDeskSaw, u("  modify  ")) << "the front desk's label on the same socket";
    s.disconnectFromServer();
}

TEST_P(ChartCommands, RibbonClickGateAndOwnCommands)
{
    UserRec().UserId_T = u("kim");
    orvtest::RecordingCashDesk *cashDesk = orvtest::RecordingCashDesk::install();
    orvtest::ChartRecordingDesk *frontDesk = desk(u("frm_W_Person_Main"));
    ChartWindow &w = open(ChartVariant::Administration);
    QPushButton *saveOnly = w.Ribbon_W_Command[21];

    saveOnly->setChecked(false);
    // Calls the handler directly, as click() would first toggle the button and so could not show
    // the released state.
    w.ribbonClicked(21);
    EXPECT_FALSE(DimPublic().Temp_B);
    EXPECT_TRUE(cashDesk->exitOnly.isEmpty()) << "a click that finds its button released does nothing";

    // At level 1 the click passes the gate, which sets Temp_B and releases the button, and is then
    // refused for want of the right. The steps below remove one obstacle at a time.
    Pass().Pass_Chart_I = 1;
    saveOnly->click();
    EXPECT_TRUE(DimPublic().Temp_B);
    EXPECT_FALSE(saveOnly->isChecked()) << "the button springs back";
    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제안")});
    EXPECT_TRUE(cashDesk->exitOnly.isEmpty());

    Pass().Pass_Chart_I = 2;
    saveOnly->click();
    EXPECT_TRUE(cashDesk->exitOnly.isEmpty()) << "no patient open";
    orvtest::showChartPatient(w);
    // Month 13 and day 99: eight digits of the right length, so only a real date check can stop
    // the save.
    w.screen().Mask_W_In.at(1) = u("20051399");
    saveOnly->click();
    EXPECT_TRUE(cashDesk->exitOnly.isEmpty()) << "not a date";
    w.screen().Mask_W_In.at(1) = u("20050610");
    // Right, patient and date now all hold, and the list gets its first and only entry. None of
    // the earlier clicks slipped through.
    saveOnly->click();
    EXPECT_EQ(cashDesk->exitOnly, QList<bool>{true}) << "the save chain in its save-only mode";

    // A marker value. Opening the front desk without a patient must not overwrite it with an empty
    // number.
    Public_Dim().ChartNo_T = u("left");
    w.screen().Panel_W_Inf.at(0).clear();
    w.Ribbon_W_Command[20]->click();
    EXPECT_EQ(frontDesk->opened, 1);
    EXPECT_FALSE(frontDesk->wasModal);
    EXPECT_EQ(Public_Dim().ChartNo_T, u("left")) << "without a patient the record keeps its chart number";
}

class RecordingWard : public orv::chart::WardHooks
{
public:
    // The list belongs to the test, and one list takes the calls of all four hooks, so it also
    // records their order.
    QStringList *calls;
    explicit RecordingWard(QStringList *c) : calls(c) {}
    void orderSheetPickup(orv::chart::ChartScreen &) override { *calls << u("pickup"); }
    void receiptSaveAndPrint(orv::chart::ChartScreen &) override { *calls << u("receipt"); }
    void IpYs_Spread_Clear(orv::chart::ChartScreen &) override { *calls << u("receipt clear"); }
    // Receives the number of the ribbon button, so button 1 is noted as "admission 1". The
    // returned verdict carries text that the window has to show in a message box.
    Verdict admissionCommand(orv::chart::ChartScreen &, int element) override
    {
        *calls << QStringLiteral("admission %1").arg(element);
        return Verdict::told(u("저장 완료"));
    }
};

TEST_P(ChartCommands, WardCommandsGoThroughTheWardHooks)
{
    QStringList calls;
    orv::chart::installWardHooks(std::make_unique<RecordingWard>(&calls));
    ChartWindow &w = open(ChartVariant::Administration);
    // Drops whatever opening the window itself called, so the list compared at the end starts with
    // the first click.
    calls.clear();
    w.Ribbon_W_Command[5]->click();
    w.Ribbon_W_Command[17]->click();
    // Clears boxes the two commands before may have shown, leaving only the admission verdict to
    // compare.
    msgs->clear();
    w.Ribbon_W_Command[1]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")}) << "the window shows the admission command's verdict";
    w.Chart_Screen_Clear();
    EXPECT_EQ(calls, (QStringList{u("pickup"), u("receipt"), u("admission 1"), u("receipt clear")}));
}

class RecordingFee : public orv::chart::FeeEngine
{
public:
    // Counts the fillings of the price grid, while priced counts the pricings. Both point to
    // counters in the test, which can read them after the engine has been handed over.
    int *shown;
    int *priced;
    RecordingFee(int *s, int *p) : shown(s), priced(p) {}
    // Pricing is the last step of making the chart record from the screen.
    void SumPrice() override { ++*priced; }
    void SumSpread_In(orv::app::SpreadModel &grid) override
    {
        ++*shown;
        // A recognisable amount in row 1, column 16, which the test looks for in the window's own
        // grid to prove that this grid was the one passed in.
        grid.setText(1, 16, u("12300"));
    }
};

TEST_P(ChartCommands, CalculationTabPricesTheScreen)
{
    int shown = 0, built = 0;
    orv::chart::installFeeEngine(std::make_unique<RecordingFee>(&shown, &built));
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    // Showing the patient may already have priced the chart, so the count restarts and covers the
    // tab change alone.
    built = 0;
    // Making the calculation page current is the whole trigger; no button is pressed.
    w.SSTab_W_Chart[1]->setCurrentIndex(10);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ChartRec().List.Age_T, u("25.05"));
    EXPECT_EQ(w.screen().Sp_W_SumPrice.text(1, 16), u("12300"));
    // The built-in engine back: the counting one points into this test's frame.
    orv::chart::installFeeEngine(std::make_unique<orv::chart::FeeEngine>());
}

// A stand-in companion in the program folder: a script that writes what
// `record` prints to `<run>.txt` (through a temporary file, so the file is
// whole when it appears).
void writeStubProgram(const char *program, const char *record, const char *run)
{
    const QString path = OrvPaths::programPath(u(program));
    QFile f(path);
    // ASSERT_TRUE needs a void function and leaves only this helper. The calling test goes on and
    // then fails on the missing record.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // For the certificate test the second line reads { echo "args:$#"; cat diag_call.ini; } >
    // diag_run.tmp && mv diag_run.tmp diag_run.txt. The names are relative, so they resolve in the
    // folder the program is started in.
    f.write(QByteArray("#!/bin/sh\n{ ") + record + "; } > " + run + ".tmp && mv " + run + ".tmp " + run + ".txt\n");
    f.close();
    // A newly written file is not executable, and the script could not be started as a program
    // without the owner's execute bit.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What the stand-in wrote, once it has run.
QByteArray stubRecord(const char *run)
{
    // Looks in the program folder, so a program started with another working folder leaves its
    // file elsewhere and counts as not run. The bracketed texts then show up in the failed
    // comparison as the reason.
    const QString path = OrvPaths::programPath(u(run) + u(".txt"));
    if (!waitFor([&] { return QFile::exists(path); }))
        return "(not run)";
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

TEST_P(ChartCommands, CertificateProgramStartsWithoutArgumentsAndFindsTheHandOffFile)
{
    writeStubProgram("orvsql_diag.exe", "echo \"args:$#\"; cat diag_call.ini", "diag_run");
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    w.menuClicked(u("Menu_W_Diag_L"));
    // args:0 comes from the shell's argument count, the rest is the hand-off file as the program
    // read it. It must be in the working folder before the start and hold the chart number with a
    // CRLF ending.
    EXPECT_EQ(stubRecord("diag_run"), QByteArray("args:0\n100\r\n"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(ChartCommands, StatisticsStartTheReportProgramWhenTheTableProgramIsMissing)
{
    writeStubProgram("orvsql_report.exe", "echo \"args:$#\"", "report_run");
    ChartWindow &w = open(ChartVariant::Administration);
    w.menuClicked(u("Menu_W_Table_L"));
    EXPECT_EQ(stubRecord("report_run"), QByteArray("args:0\n"));
    // With this program gone too, neither choice is left, and the second click has to pass without
    // a box.
    QFile::remove(OrvPaths::programPath(u("orvsql_report.exe")));
    w.menuClicked(u("Menu_W_Table_L"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "no program: nothing, without a message";
}

TEST_P(ChartCommands, ToolBarDispatchesByCaption)
{
    orvtest::ChartRecordingDesk *post = desk(u("frm_W_Data_Post"));
    orvtest::RecordingCashDesk *cashDesk = orvtest::RecordingCashDesk::install();
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    w.toolClicked(u("저장"));
    EXPECT_EQ(cashDesk->held, QList<bool>{false});
    w.toolClicked(u("보류"));
    EXPECT_EQ(cashDesk->held, (QList<bool>{false, true})) << "보류 saves with the hold key down";
    EXPECT_FALSE(PublicState::BoRou_Key_B);
    // A caption that belongs to no button. The count staying at 2 shows that it does not fall
    // through to a save.
    w.toolClicked(u("없는 단추"));
    EXPECT_EQ(cashDesk->held.size(), 2);
    msgs->clear();
    w.menuClicked(u("Menu_M_Post"));
    EXPECT_EQ(post->opened, 1);
    EXPECT_FALSE(post->wasModal) << "master data opens modeless";
    Pass().Pass_Lab_I = 0;
    w.toolClicked(u("종검"));
    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제한")}) << "the button checks its menu entry's right";
}

TEST_P(ChartCommands, AppointmentsRefuseAUserWithoutTheAppointmentRight)
{
    // Registers the real windows in place of recording desks, so the refusal here comes from the
    // appointment window and not from the chart's menu.
    orv::reception::registerWindows();
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    Pass().Pass_Reserve_I = 0;
    w.menuClicked(u("Menu_W_Reserve_L"));
    EXPECT_EQ(msgs->texts(), QStringList{u("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요")});
    EXPECT_EQ(Public_Dim().ChartNo_T, u("100")) << "handed over before the window refused";
    EXPECT_TRUE(w.Timer1->isActive()) << "the timer runs again";
    // The instance goes first, then the names, so that neither a real window nor its registration
    // outlasts the test.
    delete DeskRegistry::instance(u("frm_W_Reserve_II"));
    for (const char *name : {"frm_W_Person_Main", "frm_W_Search_Person", "frm_W_JubPrint", "frm_W_Chart_Print", "frm_W_Reserve_II"})
        DeskRegistry::remove(u(name));
}

// "색인" clicked in the tool bar: the patient index opens modal with the
// focus in its name box, so what the user types lands there, and without a
// minimise button that would hide it while it blocks every other window.
TEST_P(ChartCommands, PatientIndexOpensWithTheFocusInItsSearchBox)
{
    orv::reception::registerWindows();
    ChartWindow &w = open(ChartVariant::Doctor);
    w.activateWindow();
    // Focus and active window mean something only once the window system has activated the chart,
    // so the test stops here if that does not happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *index = qobject_cast<frm_W_Search_Person *>(DeskRegistry::instance(u("frm_W_Search_Person")));
    ASSERT_NE(index, nullptr);
    QString focused, typed;
    bool minimiseShown = true;
    // The click further down blocks until the index closes, so everything done inside the index
    // has to come from this timer, which also fires in the modal window's own event loop.
    QTimer atOpening;
    const QDeadlineTimer giveUp(10000);
    QObject::connect(&atOpening, &QTimer::timeout, index, [&] {
        // Rejecting the index after ten seconds lets the blocked click return, so a focus that
        // never arrives ends in failed checks and not in a hang.
        if (giveUp.hasExpired())
            return index->reject();
        // Modal and active are reached at different moments, so the timer keeps trying until both
        // hold.
        if (QApplication::activeModalWidget() != index || QApplication::activeWindow() != index)
            return;
        // Stopped before any key is sent, as the key clicks can run events and would otherwise
        // enter this callback again.
        atOpening.stop();
        QWidget *focus = QApplication::focusWidget();
        focused = focus->objectName();
        minimiseShown = index->Ribbon_W_HeadCom[0]->isVisible();
        // Types into whatever has the focus but reads the name box next, so the two agree only if
        // the focus was there.
        QTest::keyClicks(focus, u("hong"));
        typed = index->search->Text_W_Search[1]->text();
        QTest::keyClick(focus, Qt::Key_Escape);
    });
    atOpening.start(0);
    QToolBar *bar = w.Toolbar_W_Command;
    QAction *find = w.toolButtons.value(1);
    ASSERT_EQ(find->text(), u("색인"));

    // Returns only after the Escape sent from the timer has closed the index. The timer must
    // therefore be running before this line.
    QTest::mouseClick(bar->widgetForAction(find), Qt::LeftButton);

    EXPECT_EQ(focused, u("Text_W_Search_1"));
    EXPECT_EQ(typed, u("hong"));
    EXPECT_FALSE(minimiseShown);
    EXPECT_FALSE(index->isVisible()) << "Esc leaves it";
    delete index;
    for (const char *name : {"frm_W_Person_Main", "frm_W_Search_Person", "frm_W_JubPrint", "frm_W_Chart_Print", "frm_W_Reserve_II"})
        DeskRegistry::remove(u(name));
}

TEST_P(ChartCommands, AFeaturesPageTakesItsPlacePerWindow)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    // Feature pages are found by position: place 8 is the x-ray page and place 10 the calculation
    // page, the index CalculationTabPricesTheScreen switches to.
    QWidget *xray = w.SSTab_W_Chart[1]->widget(8);
    ASSERT_NE(xray, nullptr);
    EXPECT_EQ(xray->objectName(), u("Page_Xray"));
    EXPECT_NE(qobject_cast<XrayPaperPanel *>(xray), nullptr) << "the x-ray orders' panel";
    QWidget *calc = w.SSTab_W_Chart[1]->widget(10);
    EXPECT_EQ(calc->objectName(), u("Page_Calc"));
    EXPECT_NE(calc->findChild<QWidget *>(u("Sp_W_SumPrice")), nullptr) << "a place no feature fills shows its grids";
    EXPECT_NE(qobject_cast<ClaimsPanel *>(w.findChild<QWidget *>(u("Page_Claims"))), nullptr);
    ChartWindow &admin = open(ChartVariant::Administration);
    QWidget *adminClaims = admin.findChild<QWidget *>(u("Page_Claims"));
    ASSERT_NE(adminClaims, nullptr);
    EXPECT_EQ(qobject_cast<ClaimsPanel *>(adminClaims), nullptr) << "pages are per window";
    EXPECT_NE(adminClaims->findChild<QWidget *>(u("Sp_W_ErrList")), nullptr) << "no claim page set: the lists";
}

TEST_P(ChartCommands, TheAdministrationChartsClaimPagesComeFromTheHooks)
{
    QStringList made;
    ChartHooks &hooks = chartHooks();
    // Noting the variant makes a call for the wrong window visible as "doctor?" in the list. The
    // hook gives its widget no object name, so finding it as Page_Claims shows that the window
    // names it.
    hooks.adminClaimsPage = [&](ChartWindow &w, QWidget *parent) -> QWidget * {
        made << (w.variant == ChartVariant::Administration ? u("claims") : u("doctor?"));
        return new QLabel(u("청구"), parent);
    };
    hooks.adminStatementPage = [&](ChartWindow &, QWidget *parent) -> QWidget * {
        made << u("statement");
        return new QLabel(u("명세서"), parent);
    };
    ChartWindow &doctor = open(ChartVariant::Doctor);
    EXPECT_TRUE(made.isEmpty()) << "the doctor's chart has its own claims panel";
    EXPECT_NE(qobject_cast<ClaimsPanel *>(doctor.findChild<QWidget *>(u("Page_Claims"))), nullptr);
    ChartWindow &admin = open(ChartVariant::Administration);
    // Both pages are made while the window opens, claims before statement, and each once.
    EXPECT_EQ(made, (QStringList{u("claims"), u("statement")}));
    EXPECT_NE(qobject_cast<QLabel *>(admin.findChild<QWidget *>(u("Page_Claims"))), nullptr);
    // The statement page is looked up from the end of the tabs, so it has to stay the last one.
    EXPECT_EQ(admin.Tab_W_Slip->widget(admin.Tab_W_Slip->count() - 1)->objectName(), u("Page_Statement"));
}

ORV_DB_TEST_SUITE(ChartCommands);

} // namespace
