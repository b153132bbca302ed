/*
 * Checks that clearing a chart window returns it to one fixed empty state, whichever way the clear
 * is set off: the direct call, the tool bar, or focus entering the chart-number or date box. A
 * test opens a window variant, dirties it through the helpers, triggers the clear and compares the
 * result with fixed expected values. The helpers write to the screen's data and then show it, and
 * the checks read both that data and the widgets. The chart record and the sent-orders flag are
 * reached outside the window, so they are checked as well. Dirtying has to come straight before
 * each clear, since a clear on an untouched screen would prove little.
 */
#include "chartwin/ui/chartwindowfixture.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "app/rules/class_w_const.h"
#include "chart/records/chartrec.h"

#include <QAction>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

using ChartClears = orvtest::ChartWindowTest;

// Leaves traces of a patient on every part the clears reset.
void dirtyScreen(ChartWindow &w)
{
    orvtest::showChartPatient(w);
    orv::chart::ChartScreen &s = w.screen();
    s.Sp_W_Slip.setText(1, 2, u("2005-06-10(공휴)"));
    s.Sp_W_Slip.setText(7, 1, u("AA100"));
    s.Sp_W_Dis.setText(3, 1, u("J00"));
    s.Sp_W_SlipOld.setMaxRows(5);
    s.Sp_W_LabOrderPaper.setMaxRows(3);
    s.Sp_W_IpInf.setText(2, 2, u("20050601"));
    s.XrayList_Loaded_B = true;
    s.IpInf_Loaded_B = true;
    s.Menu_W_DefLabInf = u("최근검사(2005-06-01) 키:170");
    ChartRec().Head.ChartNo_T = u("100");
    // Copies the values set above to the widgets; without it the later checks on widget texts
    // could pass although the clear never refreshed them.
    w.showScreen();
}

// The laboratory, physiotherapy and x-ray catalogues with rows beyond their
// kept length and a patient's marks in their history and tick columns.
void dirtyCatalogues(ChartWindow &w)
{
    orv::chart::ChartScreen &s = w.screen();
    // The kept length is 3 while each grid gets 5 rows, so the clear has to cut exactly two rows
    // from each catalogue.
    s.LabSetupMaxRow_I = s.PhysicSetupMaxRow_I = s.XraySetupMaxRow_I = 3;
    for (SpreadModel *g : {&s.Sp_W_LabSetup, &s.Sp_W_PhysicSetup, &s.Sp_W_Xray}) {
        g->setMaxRows(5);
        // Widens a narrow grid to 8 columns so that the marks below have a cell, and leaves a
        // wider grid as it is.
        g->setMaxCols(std::max(g->MaxCols(), 8));
    }
    // The marks sit in row 1, inside the three kept rows, so cutting the surplus rows alone can't
    // remove them; the clear must blank the columns too.
    s.Sp_W_LabSetup.setText(1, 8, u("7.5"));
    s.Sp_W_PhysicSetup.setText(1, 8, u("1"));
    s.Sp_W_Xray.setText(1, 6, u("1"));
}

void expectCataloguesCleared(ChartWindow &w)
{
    const orv::chart::ChartScreen &s = w.screen();
    for (const SpreadModel *g : {&s.Sp_W_LabSetup, &s.Sp_W_PhysicSetup, &s.Sp_W_Xray})
        EXPECT_EQ(g->MaxRows(), 3) << "back to the catalogue's own rows";
    EXPECT_EQ(s.Sp_W_LabSetup.text(1, 8), QString());
    EXPECT_EQ(s.Sp_W_PhysicSetup.text(1, 8), QString());
    EXPECT_EQ(s.Sp_W_Xray.text(1, 6), QString());
}

// Holds what both variants share after a full clear. Values that differ between them, such as the
// text of Menu_W_DefLabInf, are checked in the tests themselves.
void expectCleared(ChartWindow &w)
{
    const orv::chart::ChartScreen &s = w.screen();
    // The order grid keeps a fixed 191 rows with blank cells, while the two grids checked for zero
    // rows below are emptied by dropping their rows.
    EXPECT_EQ(s.Sp_W_Slip.MaxRows(), 191);
    EXPECT_EQ(s.Sp_W_Slip.cell(1, 5).back, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
    EXPECT_EQ(s.Sp_W_Slip.text(1, 2), QString());
    EXPECT_EQ(s.Sp_W_Slip.text(7, 1), QString());
    EXPECT_EQ(s.Sp_W_Dis.text(3, 1), QString());
    EXPECT_EQ(s.Sp_W_SlipOld.MaxRows(), 0);
    EXPECT_EQ(s.Sp_W_LabOrderPaper.MaxRows(), 0);
    EXPECT_EQ(s.Sp_W_IpInf.text(2, 2), QString());
    EXPECT_EQ(s.Sp_W_IpInf.cell(20, 2).items.value(0), u("00.모든과"));
    EXPECT_EQ(s.Sp_W_IpInf.cell(20, 2).items.value(2), u("13.이비인후과"));
    EXPECT_EQ(w.Panel_W_Chart.value(21)->text(), u(" 입원횟차 : 1"));
    EXPECT_FALSE(s.XrayList_Loaded_B);
    EXPECT_FALSE(s.IpInf_Loaded_B);
    EXPECT_FALSE(s.patientOpen());
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), QString());
    EXPECT_EQ(ChartRec().Head.ChartNo_T, QString());
}

TEST_P(ChartClears, DoctorsClearTwiceLeavesTheSameEmptyScreen)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    // Set once before the loop, so the first pass starts from index 8 and must end on 1; the
    // second pass must end there too.
    w.SSTab_W_Chart[1]->setCurrentIndex(8);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        dirtyScreen(w);
        dirtyCatalogues(w);
        w.Chart_Screen_Clear();
        expectCleared(w);
        expectCataloguesCleared(w);
        EXPECT_EQ(w.screen().Sp_W_Slip.activeRow(), 2);
        EXPECT_EQ(w.screen().Sp_W_Slip.activeCol(), 1);
        EXPECT_EQ(w.Menu_W_DefLabInf->text(), QString());
        EXPECT_EQ(w.Panel_W_Chart.value(12)->text(), u("외래입원"));
        EXPECT_EQ(w.Panel_W_Chart.value(11)->text(), u("청 구 과"));
        EXPECT_EQ(w.SSTab_W_Chart[1]->currentIndex(), 1);
        EXPECT_EQ(w.screen().DateCombo_W_Slip, u("20050610"));
    }
}

TEST_P(ChartClears, AdministrationClearTwiceLeavesTheSameEmptyScreen)
{
    ChartWindow &w = open(ChartVariant::Administration);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        dirtyScreen(w);
        dirtyCatalogues(w);
        w.screen().Mask_W_In.at(1) = u("20040101");
        // Starts below the expected 20 rows, so here the clear has to grow the grid, not shrink
        // it.
        w.screen().Sp_W_JoHap.setMaxRows(3);
        w.Chart_Screen_Clear();
        expectCleared(w);
        expectCataloguesCleared(w);
        const orv::chart::ChartScreen &s = w.screen();
        EXPECT_EQ(w.Menu_W_DefLabInf->text(), u("최근검사결과"));
        EXPECT_EQ(s.Mask_W_In.at(1), u("20050610")) << "today in the date box";
        EXPECT_EQ(s.Sp_W_Day.MaxRows(), 1);
        EXPECT_EQ(s.Sp_W_Day.text(1, 1), u("1"));
        EXPECT_EQ(s.Sp_W_Day.text(1, 31), u("31"));
        EXPECT_EQ(s.Sp_W_JoHap.MaxRows(), 20);
        EXPECT_EQ(w.Tab_W_Ip->currentIndex(), 4);
        EXPECT_EQ(w.Tab_W_Slip->currentIndex(), 1);
        EXPECT_EQ(w.Panel_W_IpCalc[0]->text(), u("0"));
    }
}

TEST_P(ChartClears, ChartNumberFocusClearsAndForgetsSentOrders)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    dirtyScreen(w);
    PublicState::Order_Sent_B = true;
    w.chartNumberFocused();
    expectCleared(w);
    EXPECT_FALSE(PublicState::Order_Sent_B);
}

TEST_P(ChartClears, ToolBarClearResetsTheScreen)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    dirtyScreen(w);
    w.toolClicked(u("Clear"));
    expectCleared(w);
}

TEST_P(ChartClears, AdministrationDateBoxFocusClearsTheChartPartOnly)
{
    ChartWindow &w = open(ChartVariant::Administration);
    dirtyScreen(w);
    // Written after dirtyScreen has shown the screen, so it is only in the data; a clear that
    // refreshed the panel without blanking this entry would bring the "x" into view.
    w.screen().Panel_W_Inf.at(5) = u("x");
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w.Mask_W_In[1], &focus);
    // The patient's name stays while the orders and chart number go, which is why expectCleared
    // doesn't fit here.
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    EXPECT_EQ(w.Panel_W_Inf[5]->text(), QString());
    EXPECT_EQ(w.screen().Sp_W_Slip.text(7, 1), QString());
    EXPECT_EQ(ChartRec().Head.ChartNo_T, QString());
}

// The chart-number box clears the chart when the user enters it, also by
// Tab from a shown box; a page of the ward tabs turned with the focus in its
// grid passes the focus on the same way, and that must leave the chart.
TEST_P(ChartClears, ChartNumberFocusPassedOnByATurnedPageKeepsTheChart)
{
    ChartWindow &w = open(ChartVariant::Administration);
    dirtyScreen(w);
    w.Tab_W_Ip->setCurrentIndex(0);
    SpreadView *grid = w.grids.value(QStringLiteral("Sp_W_IpInf"));
    ASSERT_NE(grid, nullptr);
    grid->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    w.Tab_W_Ip->setCurrentIndex(1);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동")) << "the page turned, nobody entered the box";
    EXPECT_EQ(w.screen().Sp_W_Slip.text(7, 1), u("AA100"));

    w.Mask_W_In[1]->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(w.Mask_W_In[1]->hasFocus());
    // Entering the date box has just cleared the chart part, so the screen is filled again to give
    // the Tab step something to clear.
    dirtyScreen(w);
    w.Mask_W_In[0]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), QString()) << "Tab from a shown box enters it";
    EXPECT_EQ(w.screen().Sp_W_Slip.text(7, 1), QString());
}

ORV_DB_TEST_SUITE(ChartClears);

} // namespace
