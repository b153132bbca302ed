/*
 * Runs the chart window's save commands from its menu and checks what stops a save, what comes
 * before the cash desk opens, and what still runs when the save fails. Values a case needs go
 * straight into the screen's fields and cells, then the menu command reads them. The count of
 * waiting list reloads tells two endings apart: a refused save reloads nothing, a failed one
 * reloads once. The night panel test covers the mark in row 1, column 2 of the order grid, whose
 * absence stops a night visit's save.
 */
#include "chartwin/ui/chartwindowfixture.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "chart/save/cashdesk.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "masterdata/special/specialcodes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

class SaveCommands : public orvtest::ChartWindowTest
{
protected:
    // Gives -1 when the count cannot be read, so a check for 0 heads fails on a database error
    // instead of passing. The recordset is the engine's shared one and is closed on either
    // outcome.
    int heads()
    {
        Class_AdoEngine &e = AdoEngine();
        const int n = e.Open_Rs_I(Sql("SELECT COUNT(*) FROM chart_head")) == QueryResult::Rows ? e.Rs.Fields(0).toInt() : -1;
        e.Close_Rs();
        return n;
    }
    // Shows the panel anew on each call, because a click can leave it hidden, even when the time
    // was refused. A missing time box ends only this helper, not the calling test.
    void clickNight(ChartWindow &w, int button, const QString &time)
    {
        w.showNightPanel();
        auto *box = w.findChild<QLineEdit *>(u("Mask_M_Defday"));
        ASSERT_NE(box, nullptr);
        box->setText(time);
        w.findChild<QPushButton *>(u("Cmd_M_Defday_%1").arg(button))->click();
    }
};

} // namespace

TEST_P(SaveCommands, RefusedWithoutTheChartRightInTheWindowsTitle)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartWindow &w = open(v);
        orvtest::showChartPatient(w);
        orvtest::WaitingListReloads reloads(w);
        Pass().Pass_Chart_I = 1;
        msgs->clear();
        w.menuClicked(u("Menu_W_Insert_L"));
        EXPECT_EQ(msgs->texts(), QStringList{u("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요")});
        EXPECT_EQ(msgs->titles(), QStringList{v == ChartVariant::Doctor ? u("사용자 권한 제한") : u("사용자 권한 제안")});
        EXPECT_EQ(reloads.take(), 0);
        // The rights are shared by the whole program, so they are reset before the next variant
        // opens its window.
        Pass().Pass_Clear(true);
    }
}

TEST_P(SaveCommands, NightVisitWithoutItsMarkIsNotSaved)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    // With 5 here the visit counts as a night visit, and the bare date below lacks the bracketed
    // mark, such as "(18:00심야진료)", that the save looks for.
    w.screen().Combo_W_Slip.at(1) = 5;
    w.screen().Sp_W_Slip.setText(1, 2, u("2005-06-10"));
    orvtest::WaitingListReloads reloads(w);
    w.menuClicked(u("Menu_W_Insert_L"));
    EXPECT_EQ(msgs->texts(), QStringList{u("심야가산 시간을 확인해 주십시오")});
    EXPECT_EQ(heads(), 0);
    EXPECT_EQ(reloads.take(), 0);
    EXPECT_TRUE(w.Timer1->isActive());
}

TEST_P(SaveCommands, FollowUpsRunAfterAFailedChain)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    w.screen().Panel_W_IpWe = orv::chart::ipWeState(ChartVariant::Doctor, 1).caption;
    w.screen().Combo_W_Slip.at(2) = 7;
    w.screen().Text_W_In.at(1) = u("새 메모");
    orvtest::WaitingListReloads reloads(w);
    w.menuClicked(u("Menu_W_InsertOnly_L"));
    EXPECT_EQ(msgs->titles(), QStringList{u("챠트저장 에러")});
    EXPECT_EQ(heads(), 0);
    // Unlike a refusal, a save that fails after it began still reloads the list, although no head
    // was stored.
    EXPECT_EQ(reloads.take(), 1);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.SSTab_W_Chart[1]->currentIndex(), 0);
}

namespace {

// A cash desk that keeps the messages shown before it opened.
class DeskAfterMessages : public orv::chart::CashDesk
{
public:
    const Msg::Scripted *msgs;
    QStringList *before;
    DeskAfterMessages(const Msg::Scripted *m, QStringList *b) : msgs(m), before(b) {}
    void frm_W_Price() override { *before = msgs->texts(); }
};

} // namespace

TEST_P(SaveCommands, AdministrationContraindicationsAreToldBeforeTheCashDesk)
{
    Setup_Rec().User.Etc_Dur_HakInInsert_B = true;
    // This start value tells a desk that never opened from one that opened with no message shown
    // before it.
    QStringList beforeDesk{u("not opened")};
    ChartWindow &w = open(ChartVariant::Administration);
    orvtest::showChartPatient(w);
    w.screen().Panel_W_IpWe = orv::chart::ipWeState(ChartVariant::Administration, 1).caption;
    orv::app::SpreadModel &slip = w.screen().Sp_W_Slip;
    slip.setText(2, 1, u("A100"));
    slip.setText(2, 2, u("drug"));
    // The 50 is the number that the expected message repeats.
    slip.setValue(2, 38, 50);
    slip.setValue(2, 39, 3);
    msgs->clear();
    orv::chart::installCashDesk(std::make_unique<DeskAfterMessages>(msgs, &beforeDesk));
    w.menuClicked(u("Menu_W_Insert_L"));
    EXPECT_EQ(beforeDesk, QStringList{u("drug의 나이 금기가 50년미만입니다.")});
}

TEST_P(SaveCommands, SpecialCodePickerForDialysisBeforeTheSave)
{
    // Stands in for the user's choice: the picker finds the typed "v0" in upper case in Code_T and
    // leaves "V001" there, which the save copies back into the disease row.
    orvtest::ChartRecordingDesk *picker = desk(u("frm_W_Tusuk"), [] { Public_Dim().Code_T = u("V001"); });
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    w.screen().Combo_W_Slip.at(3) = 5;
    w.screen().Sp_W_Dis.setText(1, 7, u("v0"));
    w.menuClicked(u("Menu_W_Insert_L"));
    EXPECT_EQ(picker->opened, 1);
    EXPECT_EQ(picker->seen.Code_T, u("V0"));
    EXPECT_EQ(orv::masterdata::Tusuk_StartRow, 1);
    EXPECT_EQ(w.screen().Sp_W_Dis.text(1, 7), u("V001"));

    w.screen().Sp_W_Dis.setText(1, 7, u("V0012"));
    w.menuClicked(u("Menu_W_Insert_L"));
    EXPECT_EQ(picker->opened, 1) << "a four-character code needs no picker";
}

TEST_P(SaveCommands, NightCarePanelMarksTheHeadRow)
{
    // The end of consulting hours is the first time accepted: 17:59 is refused and leaves the date
    // as it was, 18:00 is marked.
    Setup_Rec().Kwa(1).Jin.TimeJinrouEnd_T = u("18:00");
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    orv::app::SpreadModel &slip = w.screen().Sp_W_Slip;
    slip.setText(1, 2, u("2005-06-10"));

    clickNight(w, 0, u("17:59"));
    EXPECT_EQ(msgs->texts(), QStringList{u("심야진료 가산시간을 확인하세요!!")});
    EXPECT_EQ(slip.text(1, 2), u("2005-06-10"));
    EXPECT_FALSE(w.findChild<QWidget *>(u("Pnl_M_Defday"))->isVisible());

    clickNight(w, 0, u("18:00"));
    EXPECT_EQ(slip.text(1, 2), u("2005-06-10(18:00심야진료)"));
    // A new mark replaces the earlier one instead of following it, and button 3 takes it off,
    // leaving the bare date.
    clickNight(w, 2, QString());
    EXPECT_EQ(slip.text(1, 2), u("2005-06-10(공휴)"));
    clickNight(w, 3, QString());
    EXPECT_EQ(slip.text(1, 2), u("2005-06-10"));
}

ORV_DB_TEST_SUITE(SaveCommands);
