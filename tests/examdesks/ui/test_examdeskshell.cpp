#include "chart/support/anotherchart.h"
#include "chart/support/chartdb.h"
#include "support/celltyping.h"
#include "support/dbtest.h"
#include "support/modalbox.h"
#include "examdesks/ui/deskshots.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/db/directquery.h"
#include "app/db/storedstamp.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/deskregistry.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/examdesksschema.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/examdeskswindows.h"
#include "examdesks/worklist/deskoptions.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"

#include <QAbstractButton>
#include <memory>
#include <vector>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

class DeskWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::masterdata::tables(), orv::reception::tables(), orv::chart::tables(), orv::examdesks::tables()};
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES ('P1', '홍길동', '8001011234567'), "
                 "('P2', '김영희', '9001012234567')"));
        // P1 ordered today for every desk, paid; P2 an inpatient ordered for
        // x-ray; a row without a chart number.
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, timejubsu_t, timejinrou_t, sw_degi_i, "
                 "SW_Lab_I, SW_Xray_I, SW_Physic_I, Sw_SuNap_I) VALUES "
                 "('P1', '20261201', 1, 1, 1, '홍길동', '0900', '0910', 1, 1, 1, 1, 1), "
                 "('P2', '20261201', 1, 2, 2, '김영희', '0930', '0940', 1, 1, 1, 1, 0), "
                 "(' ', '20261201', 1, 1, 1, '무명', '1000', '1000', 1, 1, 1, 1, 0)"));
        Class_W_SubFunction::Public_Dim_Clear();
        // The clinic's one department is 01.
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
    }
    void TearDown() override
    {
        delete desk.data();
        DbTest::TearDown();
    }

    ExamDeskShell &open(Desk d)
    {
        desk = new ExamDeskShell(d);
        desk->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(desk));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return *desk;
    }
    QStringList listed(int col) const
    {
        QStringList out;
        for (int r = 1; r <= desk->Sp_W_Degi.MaxRows(); ++r)
            out << desk->Sp_W_Degi.text(r, col);
        return out;
    }
    QStringList items(QComboBox *box) const
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    QPointer<ExamDeskShell> desk;
};

// A stand-in for a modal picker: sets what it picks, then closes.
void registerPicker(const QString &name, std::function<void()> pick)
{
    DeskRegistry::add(name, [pick] {
        auto *d = new QDialog;
        d->setAttribute(Qt::WA_DeleteOnClose);
        QTimer::singleShot(0, d, [d, pick] {
            pick();
            d->accept();
        });
        return d;
    });
}

} // namespace

TEST_P(DeskWindow, FirstActivationWithoutAPatientListsTheOrderedVisits)
{
    ExamDeskShell &w = open(Desk::Physic);
    EXPECT_EQ(w.windowTitle(), u("물리치료"));
    EXPECT_EQ(w.Ribbon_W_Command[2]->text(), u("치료완료"));
    EXPECT_EQ(w.Ribbon_W_Command[4]->text(), u("치료확인"));
    EXPECT_EQ(w.Ribbon_W_Command[3]->text(), u("치료예약"));
    EXPECT_EQ(w.ComBo_W_Degi[2]->currentText(), u("3.물리치료지시"));
    EXPECT_EQ(items(w.ComBo_W_Degi[1]).value(0), u("0.All"));
    EXPECT_EQ(items(w.ComBo_W_Degi[1]).value(9), u("9.제9진료실"));
    EXPECT_EQ(w.ComBo_W_Degi[0]->itemText(0), u("00.All"));
    EXPECT_EQ(w.ComBo_W_SlipOld[1]->currentText(), u("1.2개월"));
    EXPECT_EQ(listed(1), QStringList({u("홍길동"), u("김영희"), u("무명")}));
    EXPECT_EQ(w.Sp_W_Degi.text(0, 0), QStringLiteral("3"));
    EXPECT_EQ(w.Panel_W_Chart->text(), u("당일 : 0명"));
    EXPECT_TRUE(w.Panel_W_Inf[0]->text().isEmpty());
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// From a chart: the handed patient, date, department, room and kind fill the
// header and the history loads, without the patient look-up.
TEST_P(DeskWindow, FirstActivationTakesTheHandedPatient)
{
    exec(Sql("INSERT INTO physic_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t, value_t) VALUES "
             "('P1', '20261130', 1, 'A', '1', 'C', 'old'), ('P1', '20261101', 1, 'A', '1', 'C', 'older')"));
    const QString firstDepartment = Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.All")).value(1);
    PublicDimRecord &dim = Public_Dim();
    dim.ChartNo_T = QStringLiteral("P1");
    dim.Nm_T = u("차트이름");
    dim.JuMin_T = QStringLiteral("8001011234567");
    dim.Sex_T = QStringLiteral("M");
    dim.Age_T = QStringLiteral("46");
    dim.Ymd_T = QStringLiteral("2026-11-30");
    dim.Kwa_I = short(firstDepartment.left(2).toInt());
    dim.Sil_I = 2;
    dim.IpWe_I = 2;
    ExamDeskShell &w = open(Desk::Physic);
    EXPECT_EQ(w.Mask_W_In->text(), QStringLiteral("P1"));
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("차트이름")) << "the handed name, not the stored one";
    EXPECT_EQ(w.Panel_W_Inf[1]->text(), QStringLiteral("800101-1234567"));
    EXPECT_EQ(w.Panel_W_Inf[3]->text(), QStringLiteral("46"));
    EXPECT_EQ(w.DateCombo_W_Slip->date(), QDate(2026, 11, 30));
    EXPECT_TRUE(w.Option_W_IpWe[1]->isChecked());
    EXPECT_EQ(w.Combo_W_Slip[1]->currentIndex(), 2);
    EXPECT_EQ(w.Combo_W_Slip[0]->currentText(), firstDepartment);
    EXPECT_EQ(w.Sp_W_PhysicSetup.MaxRows(), 1);
    EXPECT_EQ(w.Sp_W_PhysicSetup.text(1, 7), QStringLiteral("old"));
    EXPECT_EQ(w.Tree_W_List->topLevelItemCount(), 2);
    EXPECT_EQ(w.Sp_W_SlipOld.MaxRows(), 0) << "no previous orders in this path";
}

// From reception: today's date as YYYYMMDD, department, room and kind 0:
// no department is selected, the outpatient option is ticked.
TEST_P(DeskWindow, AReceptionHandOverLeavesTheDepartmentUnselected)
{
    PublicDimRecord &dim = Public_Dim();
    dim.ChartNo_T = QStringLiteral("P2");
    dim.Nm_T = u("김영희");
    dim.JuMin_T = QStringLiteral("900101");
    dim.Ymd_T = QStringLiteral("20261201");
    ExamDeskShell &w = open(Desk::Lab);
    EXPECT_EQ(w.Panel_W_Inf[1]->text(), QStringLiteral("900101"));
    EXPECT_EQ(w.Combo_W_Slip[0]->currentIndex(), -1);
    EXPECT_EQ(w.Combo_W_Slip[1]->currentIndex(), 0);
    EXPECT_TRUE(w.Option_W_IpWe[0]->isChecked());
    w.Ribbon_W_Command[4]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("검사지시한 내용이 없어 검사확인를 하지 못하였습니다.")});
}

// A double click on an x-ray row opens that visit: the inpatient's kind is
// read from the word in column 6.
TEST_P(DeskWindow, DoubleClickOnAnXrayRowOpensTheVisit)
{
    ExamDeskShell &w = open(Desk::Xray);
    ASSERT_EQ(listed(8), QStringList({"P1", "P2", " "}));
    EXPECT_EQ(w.Sp_W_Degi.text(2, 6), u("입"));
    const QRect cell = w.Sp_W_Degi_View->visualRect(w.Sp_W_Degi.index(1, 0));
    QTest::mouseClick(w.Sp_W_Degi_View->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.Sp_W_Degi_View->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w.Mask_W_In->text(), QStringLiteral("P2"));
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("김영희"));
    EXPECT_EQ(w.Panel_W_Inf[1]->text(), QStringLiteral("900101-2234567"));
    EXPECT_TRUE(w.Option_W_IpWe[1]->isChecked());
    EXPECT_EQ(w.Combo_W_Slip[1]->currentIndex(), 2);
    EXPECT_EQ(w.DateCombo_W_Slip->date(), QDate(2026, 12, 1));
    EXPECT_EQ(w.SSTab_W_Chart->currentIndex(), 1);
}

// The state menu pops up only on a row with a chart number and a date; its
// items move the row's visit and reload the list.
TEST_P(DeskWindow, StateMenuOnlyOnRowsWithChartNumberAndDate)
{
    ExamDeskShell &w = open(Desk::Lab);
    ASSERT_EQ(listed(7), QStringList({"P1", "P2", " "}));
    EXPECT_TRUE(w.Sp_W_Degi_RightClick(1));
    EXPECT_FALSE(w.Sp_W_Degi_RightClick(3)) << "no chart number";
    EXPECT_FALSE(w.Sp_W_Degi_RightClick(0)) << "header";
    const QRect cell = w.Sp_W_Degi_View->visualRect(w.Sp_W_Degi.index(1, 0));
    QTest::mouseClick(w.Sp_W_Degi_View->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_TRUE(w.Menu_Wait_Inf->isVisible());
    EXPECT_EQ(w.Sp_W_Degi.activeRow(), 2);
    w.Menu_Wait_Inf->close();
    w.Menu_Wait_InfSel[2]->trigger();
    EXPECT_EQ(listed(7), QStringList({"P1", " "})) << "P2 done, out of the ordered list";
    EXPECT_EQ(w.Menu_Wait_InfSel[2]->text(), u("검사완료자로"));
}

// The worklist read again (the desks' shared timer) keeps the row the user
// clicked current on the screen, and a command on the active row acts on it.
TEST_P(DeskWindow, TheRowClickedStaysCurrentWhenTheListIsReadAgain)
{
    ExamDeskShell &w = open(Desk::Lab);
    ASSERT_EQ(listed(7), QStringList({"P1", "P2", " "}));
    const QRect cell = w.Sp_W_Degi_View->visualRect(w.Sp_W_Degi.index(1, 0));
    QTest::mouseClick(w.Sp_W_Degi_View->viewport(), Qt::LeftButton, {}, cell.center());
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejinrou_t, sw_degi_i, SW_Lab_I) "
             "VALUES ('P3', '20261201', 1, 1, 'new', '1100', 1, 1)"));

    PublicState::Timer_Count_I = w.variant().reloadTicks - 1;
    w.Timer1_Tick();

    ASSERT_EQ(listed(7), QStringList({"P1", "P2", " ", "P3"})) << "read again";
    EXPECT_EQ(w.Sp_W_Degi.activeRow(), 2);
    EXPECT_EQ(w.Sp_W_Degi_View->currentIndex().row() + 1, 2) << "the screen shows the row clicked";
    w.Menu_Wait_InfSel[2]->trigger();
    EXPECT_EQ(listed(7), QStringList({"P1", " ", "P3"})) << "P2 done, out of the ordered list";
}

// The laboratory worklist read again after the visit above the one clicked
// was withdrawn at another desk: the visit clicked stays current where it
// now stands, and "검사완료자로" marks it done, not the visit that took its
// row. Done, it leaves the list: no row is current, and the menu marks
// nobody.
TEST_P(DeskWindow, TheStateMenuMarksTheVisitClickedAfterTheListIsReadAgain)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejinrou_t, sw_degi_i, SW_Lab_I) "
             "VALUES ('P3', '20261201', 1, 1, '박철수', '0945', 1, 1)"));
    ExamDeskShell &w = open(Desk::Lab);
    ASSERT_EQ(listed(7), QStringList({"P1", "P2", "P3", " "}));
    const QRect cell = w.Sp_W_Degi_View->visualRect(w.Sp_W_Degi.index(1, 0));
    QTest::mouseClick(w.Sp_W_Degi_View->viewport(), Qt::LeftButton, {}, cell.center());
    orvtest::execElsewhere(db, {Sql("UPDATE list SET SW_Lab_I = 0 WHERE chartno_t = 'P1'")});

    PublicState::Timer_Count_I = w.variant().reloadTicks - 1;
    w.Timer1_Tick();

    ASSERT_EQ(listed(7), QStringList({"P2", "P3", " "})) << "read again";
    EXPECT_EQ(w.Sp_W_Degi.activeRow(), 1);
    EXPECT_EQ(w.Sp_W_Degi_View->currentIndex().row(), 0) << "the screen shows the visit clicked";
    w.Menu_Wait_InfSel[2]->trigger();
    const auto labState = [this](const char *chartNo) {
        return orvtest::rows(Sql("SELECT SW_Lab_I FROM list WHERE chartno_t = ?", {QLatin1String(chartNo)})).value(0);
    };
    EXPECT_EQ(labState("P2"), QStringLiteral("3")) << "the visit clicked marked done";
    EXPECT_EQ(labState("P3"), QStringLiteral("1"));

    ASSERT_EQ(listed(7), QStringList({"P3", " "})) << "read again after the mark";
    EXPECT_EQ(w.Sp_W_Degi.activeRowInGrid(), 0);
    EXPECT_FALSE(w.Sp_W_Degi_View->currentIndex().isValid());
    w.Menu_Wait_InfSel[2]->trigger();
    EXPECT_EQ(labState("P3"), QStringLiteral("1")) << "nobody marked";
}

// F1 from anywhere in the window opens the patient search and opens the
// patient it returns.
TEST_P(DeskWindow, F1OpensThePatientTheSearchReturns)
{
    registerPicker(QStringLiteral("frm_W_Search_Person"), [] { Public_Dim().ChartNo_T = QStringLiteral("P2"); });
    ExamDeskShell &w = open(Desk::Lab);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.ComBo_W_Degi[0]->setFocus();
    QTest::keyClick(w.ComBo_W_Degi[0], Qt::Key_F1);
    EXPECT_EQ(w.Mask_W_In->text(), QStringLiteral("P2"));
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("김영희"));
}

// Complete and confirm act on the header's visit and reload; complete on a
// visit not there tells the desk's message.
TEST_P(DeskWindow, CompleteAndConfirmFromTheRibbon)
{
    ExamDeskShell &w = open(Desk::Physic);
    w.Sp_W_Degi_DblClick(1);
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    w.SSTab_W_Chart->setCurrentIndex(1);
    w.Ribbon_W_Command[2]->click();
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(listed(6), QStringList({"0930", "1000"}));
    EXPECT_EQ(w.SSTab_W_Chart->currentIndex(), 0);
    w.Option_W_IpWe[1]->setChecked(true);
    w.Ribbon_W_Command[2]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("물리치료를 지시한 내용이 없어 물리치료 완료 채크를 하지 못하였습니다.")});
}

// The physiotherapy line typed into the entry grid is saved as typed, signed
// by the user.
TEST_P(DeskWindow, TypedTreatmentLineIsSaved)
{
    exec(Sql("INSERT INTO physic_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES "
             "('A', '*', ' ', '온열치료', ' ', ' ', 1), ('A', '1', 'MM010', '핫팩', ' ', ' ', 2)"));
    exec(Sql("INSERT INTO physic_list (chartno_t, ymd_t, listrow_i, g_t, n_t, code_t, value_t) VALUES "
             "('P1', '20261201', 3, 'A', '1', 'C', ' '), ('P1', '20261124', 1, 'A', '1', 'C', '호전')"));
    UserRec().UserName_T = u("물리사");
    ExamDeskShell &w = open(Desk::Physic);
    w.Sp_W_Degi_DblClick(1);
    ASSERT_EQ(w.Sp_W_PhysicSetup.MaxRows(), 1);
    EXPECT_TRUE(orvtest::typeIntoCell(w.Sp_W_PhysicSetup_View, 1, 7, QStringLiteral("good")).isEmpty());
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT value_t, labper_t FROM physic_list WHERE listrow_i = 3")), QueryResult::Rows);
    EXPECT_EQ(q.Text(0), QStringLiteral("good"));
    EXPECT_EQ(q.Text(1), u("물리사"));
    orvtest::deskShot(&w, "physio-desk.png");
}

// The physiotherapy room's day: the desk lists P001 (done), P002 (started)
// and P003; the doctor deletes P001 on the chart and sends the paper again
// from another workstation, which numbers P002 and P003 anew. The end time
// typed on P002's row reaches P002, the start time on P003's row P003; a
// result typed on P001's row is refused with one box, nothing is written,
// and the desk lists the lines as they are now.
TEST_P(DeskWindow, TreatmentLinesTypedAfterTheChartSentThePaperAgain)
{
    exec(Sql("INSERT INTO physic_setup (g_t, n_t, code_t, nm_t, min_t, max_t, row_i) VALUES "
             "('P', '1', 'P001', 'HP', ' ', ' ', 1), ('P', '2', 'P002', 'ICT', ' ', ' ', 2), "
             "('P', '3', 'P003', 'TENS', ' ', ' ', 3)"));
    exec(Sql("INSERT INTO physic_list (chartno_t, ymd_t, listrow_i, drname_t, g_t, n_t, code_t, pre_t, sttime_t, "
             "edtime_t, value_t, labper_t) VALUES "
             "('P1', '20261201', 1, 'Dr', 'P', '1', 'P001', 'HP', '2140', '2150', 'HP DONE', 'Lee'), "
             "('P1', '20261201', 2, 'Dr', 'P', '2', 'P002', 'ICT', '2141', ' ', 'ICT OK', 'Lee'), "
             "('P1', '20261201', 3, 'Dr', 'P', '3', 'P003', 'TENS', ' ', ' ', ' ', ' ')"));
    UserRec().UserName_T = u("물리사");
    ExamDeskShell &w = open(Desk::Physic);
    w.Sp_W_Degi_DblClick(1);
    ASSERT_EQ(w.Sp_W_PhysicSetup.MaxRows(), 3);

    orvtest::sendFromAnotherChart(
        db, Class_W_ChartModule::Desk_Physic_I, QStringLiteral("P1"), QStringLiteral("20261201"),
        [](SpreadModel &p) { orvtest::layOutPaper(p, Class_W_ChartModule::Desk_Physic_I, {"2", "3"}); });
    const auto lines = [] {
        return orvtest::rows(Sql("SELECT listrow_i, code_t, sttime_t, edtime_t, value_t, labper_t FROM physic_list "
                                 "ORDER BY listrow_i"));
    };

    EXPECT_TRUE(orvtest::typeIntoCell(w.Sp_W_PhysicSetup_View, 2, 6, QStringLiteral("2155")).isEmpty());
    EXPECT_TRUE(orvtest::typeIntoCell(w.Sp_W_PhysicSetup_View, 3, 5, QStringLiteral("2200")).isEmpty());
    EXPECT_TRUE(msgs->shown().isEmpty());
    const QStringList afterTyping{u("1|P002|2141|2155|ICT OK|물리사"), u("2|P003|2200| | |물리사")};
    EXPECT_EQ(lines(), afterTyping);

    EXPECT_TRUE(orvtest::typeIntoCell(w.Sp_W_PhysicSetup_View, 1, 7, QStringLiteral("RECHECK")).isEmpty());
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{linesChangedElsewhere(u("물리치료 목록이")).text});
    QTRY_COMPARE(w.Sp_W_PhysicSetup.MaxRows(), 2);
    EXPECT_EQ(w.Sp_W_PhysicSetup.text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(w.Sp_W_PhysicSetup.text(1, 6), QStringLiteral("2155"));
    EXPECT_EQ(w.Sp_W_PhysicSetup.text(2, 5), QStringLiteral("2200"));
    EXPECT_EQ(lines(), afterTyping);
    EXPECT_EQ(msgs->shown().size(), 1);
}

// The desks share one tick counter with the chart windows: alone, the
// laboratory desk reloads at 60 ticks; beside a chart window that resets
// the counter at 30, only its own commands reload it.
TEST_P(DeskWindow, SharedTicksReloadOnlyADeskAlone)
{
    ExamDeskShell &w = open(Desk::Lab);
    w.Timer1->stop();
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, nm_t, timejinrou_t, sw_degi_i, SW_Lab_I) "
             "VALUES ('P3', '20261201', 1, 1, 'new', '1100', 1, 1)"));
    PublicState::Timer_Count_I = 0;
    for (int tick = 1; tick <= 120; ++tick) {
        w.Timer1_Tick();
        if (++PublicState::Timer_Count_I >= 30) // the chart window's own tick and reload
            PublicState::Timer_Count_I = 0;
    }
    EXPECT_EQ(w.Sp_W_Degi.MaxRows(), 3) << "never reloaded beside the chart";
    PublicState::Timer_Count_I = 58;
    w.Timer1_Tick();
    EXPECT_EQ(w.Sp_W_Degi.MaxRows(), 3);
    w.Timer1_Tick();
    EXPECT_EQ(w.Sp_W_Degi.MaxRows(), 4);
    EXPECT_EQ(PublicState::Timer_Count_I, 0);
}

// The worklist cannot be read at the timer's reload: one box says so on
// each desk. The timer, firing behind that box, neither reloads nor stacks
// a second box on it, and runs again once the box is closed.
TEST_P(DeskWindow, AFailedTimerReloadIsToldOnceWhileItsBoxIsUp)
{
    std::vector<std::unique_ptr<ExamDeskShell>> desks;
    for (const Desk d : {Desk::Lab, Desk::Xray, Desk::Physic}) {
        desks.push_back(std::make_unique<ExamDeskShell>(d));
        desks.back()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desks.back().get()));
    }
    QApplication::processEvents();
    exec(Sql("DROP TABLE list"));
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    for (const std::unique_ptr<ExamDeskShell> &w : desks) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // The desk's timer at its reload tick, as it fires only while running.
        const auto fire = [&w] {
            if (!w->Timer1->isActive())
                return;
            PublicState::Timer_Count_I = w->variant().reloadTicks - 1;
            w->Timer1_Tick();
        };
        boxes.clear();
        boxes.whileOpen = fire;
        ASSERT_TRUE(w->Timer1->isActive());
        fire();
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.texts().join(u'|').toStdString();
        EXPECT_FALSE(boxes.texts().at(0).isEmpty());
        EXPECT_TRUE(w->Timer1->isActive()) << "the timer runs again after the box";
    }
}

// The worklist prints with its headers, border, lines, colours and shadows.
TEST_P(DeskWindow, WorklistPrintsToPdfWithItsHeaders)
{
    ExamDeskShell &w = open(Desk::Xray);
    const GridPrintSettings &s = w.Sp_W_Degi.printSettings();
    EXPECT_TRUE(s.border && s.colHeaders && s.rowHeaders && s.gridLines && s.colours && s.shadows);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("worklist.pdf")));
    EXPECT_EQ(GridPrinter(w.Sp_W_Degi).pageCount(printer), 1);
    ASSERT_TRUE(GridPrinter(w.Sp_W_Degi).print(printer));
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("worklist.pdf"))).size(), 0);
    QImage page(900, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    GridPrinter(w.Sp_W_Degi).paintPage(p, page.rect(), 1);
    p.end();
    EXPECT_EQ(page.pixelColor(2, 2), QColor(224, 224, 224)) << "the shaded header corner";
}

// The option files are read at opening and written at closing.
TEST_P(DeskWindow, OptionFilesRoundTrip)
{
    ASSERT_TRUE(DeskOptions::write(DeskOptions::labStdFile(), -1));
    ExamDeskShell &lab = open(Desk::Lab);
    EXPECT_TRUE(lab.Chk_M_Chamgo->isChecked());
    lab.Chk_M_Chamgo->setChecked(false);
    lab.close();
    EXPECT_EQ(DeskOptions::read(DeskOptions::labStdFile()), 0);
    ExamDeskShell &physic = open(Desk::Physic);
    physic.SSCheck1->setChecked(true);
    physic.close();
    EXPECT_EQ(DeskOptions::read(DeskOptions::physicChartFile()), -1);
}

ORV_DB_TEST_SUITE(DeskWindow);

// Each desk is registered by name and opens anew after it closed.
TEST(ExamDeskWindows, RegisteredByNameAndDeletedOnClose)
{
    registerWindows();
    for (const char *name : {"frm_W_Lab", "frm_W_Xray", "frm_W_Physic", "frm_W_Setting_Lab", "frm_W_LabRtInsert"})
        EXPECT_TRUE(DeskRegistry::has(QString::fromLatin1(name))) << name;
    QPointer<QWidget> first = DeskRegistry::instance(QStringLiteral("frm_W_Xray"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), QStringLiteral("frm_W_Xray"));
    EXPECT_TRUE(first->testAttribute(Qt::WA_DeleteOnClose));
    delete first.data();
    EXPECT_NE(DeskRegistry::instance(QStringLiteral("frm_W_Xray")), nullptr);
    delete DeskRegistry::instance(QStringLiteral("frm_W_Xray"));
}
