#include "chartwin/ui/chartwindowfixture.h"

#include "app/rules/class_w_const.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/chartgridcontrols.h"

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

using ChartGridViews = orvtest::ChartWindowTest;

QStringList actionNames(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? u("-") : a->objectName());
    return out;
}

TEST_P(ChartGridViews, DiagnosisMenuInItsOrder)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    const QStringList names = actionNames(w.Menu_W_Dis_Tools);
    ASSERT_GE(names.size(), 8);
    EXPECT_EQ(names.mid(0, 7), (QStringList{u("Menu_W_Dis_Main"), u("Menu_W_Dis_Yek"), u("-"), u("Menu_W_Dis_LineDel"),
                                           u("Menu_W_Dis_LineDown"), u("Menu_W_Dis_LineUp"), u("-")}));
    EXPECT_EQ(names.at(7), u("Menu_W_Dis_Tools_L_0"));
    ChartWindow &a = open(ChartVariant::Administration);
    EXPECT_EQ(actionNames(a.Menu_W_Dis_Tools).mid(0, 2), (QStringList{u("Menu_W_Dis_Main"), u("-")}));
}

TEST_P(ChartGridViews, EnterInTheCodeColumnFillsTheRowFromTheMaster)
{
    exec(Sql("INSERT INTO dis (code_t, codemy_t, nmk_t, nme_t, kwa_i, mansung_i) VALUES (?, ?, ?, ?, ?, ?)",
             {u("J20.9"), u("JJ"), u("급성 기관지염"), u("Acute bronchitis"), 1, 0}));
    Setup_Rec().User.Dis_KorName_B = true;
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    SpreadView *view = w.grids.value(u("Sp_W_Dis"));
    SpreadModel &dis = w.screen().Sp_W_Dis;
    dis.setText(1, 1, u("j209-"));
    view->setCurrentIndex(view->model()->index(0, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    EXPECT_EQ(dis.text(1, 1), u("J20.9-"));
    EXPECT_EQ(dis.text(1, 2), u("(좌측)급성 기관지염"));
    EXPECT_EQ(dis.text(1, 3), u("20050610"));
    EXPECT_EQ(view->currentIndex().row(), 1) << "the cursor moves to the next row";

    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    view->setCurrentIndex(view->model()->index(0, 3));
    QApplication::sendEvent(view, &ctrlEnter);
    EXPECT_EQ(dis.MaxRows(), 13);
    EXPECT_EQ(dis.text(2, 1), u("J20.9-"));
}

TEST_P(ChartGridViews, DaysAndToolsRunOnTheActiveLineAndHandEnterToOrderEntry)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        QList<QPoint> entered;
        ChartWindow &w = open(v);
        w.hooks().setCommand(u("Sp_W_Slip_Enter"), [&entered](orv::chart::ChartScreen &s) {
            entered << QPoint(s.Sp_W_Slip.activeCol(), s.Sp_W_Slip.activeRow());
        });
        auto *controls = w.findChild<ChartGridControls *>(u("ChartGridControls"));
        ASSERT_NE(controls, nullptr);
        SpreadModel &slip = w.screen().Sp_W_Slip;
        slip.setText(3, 1, u("AA100/"));
        slip.setActiveCell(4, 3);
        controls->Menu_W_Slip_Days_H->findChild<QAction *>(u("Menu_W_Slip_Days_L_24"))->trigger();
        EXPECT_EQ(slip.text(3, 4), u("60"));
        EXPECT_EQ(entered, QList<QPoint>{QPoint(4, 3)});
        controls->Menu_W_Slip_Tools_H->findChild<QAction *>(u("Menu_W_Slip_Tools_L_0"))->trigger();
        EXPECT_EQ(slip.text(3, 1), u("AA100+"));
        w.hooks().setCommand(u("Sp_W_Slip_Enter"), {});
        w.close();
    }
}

TEST_P(ChartGridViews, DoctorsVaccinationPausesTheTimerAndClearsTheReturnedLine)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    QList<int> entered;
    w.hooks().setCommand(u("Sp_W_Slip_Enter"), [&entered](orv::chart::ChartScreen &s) {
        entered << s.Sp_W_Slip.activeRow();
        s.Sp_W_Slip.clear(1, s.Sp_W_Slip.activeRow(), -1, s.Sp_W_Slip.activeRow());
    });
    SpreadModel &slip = w.screen().Sp_W_Slip;
    slip.setText(2, 1, u("OTHER"));
    slip.setText(4, 1, u("vac1"));
    slip.setText(4, 2, u("vaccine"));
    w.Timer1->start();
    bool timerRan = true;
    orvtest::ChartRecordingDesk *vaccine = desk(u("frm_W_Vaccine"), [&w, &timerRan] {
        timerRan = w.Timer1->isActive();
        Public_Dim().Code_T = u("VAC1");
    });
    w.menuClicked(u("Menu_W_Vaccine_L"));
    EXPECT_EQ(vaccine->opened, 1);
    EXPECT_TRUE(vaccine->seen.Code_T.isEmpty());
    EXPECT_EQ(vaccine->seen.Ymd_T, u("2005-06-10"));
    EXPECT_FALSE(timerRan);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(entered, QList<int>{4});
    EXPECT_TRUE(slip.text(4, 2).isEmpty());
    EXPECT_EQ(slip.text(2, 1), u("OTHER"));
    w.hooks().setCommand(u("Sp_W_Slip_Enter"), {});
}

TEST_P(ChartGridViews, InsuranceClassColoursTheHeadRowAndDiagnosisTipsShowTheHeader)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    QComboBox *insurance = w.Combo_W_Slip[2];
    ASSERT_NE(insurance, nullptr);
    ASSERT_GT(insurance->count(), 7);
    insurance->setCurrentIndex(7);
    emit insurance->activated(7);
    EXPECT_EQ(w.screen().Sp_W_Slip.cell(1, 3).back, WinColor_To_QColor(Class_W_Const::Color_Blue));
    emit insurance->activated(1);
    EXPECT_EQ(w.screen().Sp_W_Slip.cell(1, 3).back, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));

    SpreadView *view = w.grids.value(u("Sp_W_Dis"));
    view->resize(800, 300);
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QHelpEvent tip(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &tip);
    EXPECT_EQ(view->toolTip(), u("병 명 (마우스 오른쪽 클릭 - 주상병명으로 전환)"));
}

ORV_DB_TEST_SUITE(ChartGridViews);

} // namespace
