/*
 * Empties the chart window before other contents come in. A full clear branches on the variant
 * into the doctor's or the administration's routine, and both call clearCommonGrids for the grids
 * they share. Most of the work is done on the model in m_screen, with some widgets reset directly,
 * and showScreen comes last. The narrower slip clear ends the same way, dropping the two save
 * flags before it calls showScreen.
 */
#include "chartwin/ui/chartwindow.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/formhelpers.h"
#include "chart/screen/chartheader.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/laborders/labpapers.h"
#include "chart/laborders/paperlines.h"
#include "chart/services/wardhooks.h"
#include "chartwin/ui/images/imagespanel.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chart::emptyGrid;

namespace orv::chartwin {

namespace {

// An index past the last page leaves the current page alone: with three pages, 3 < 3 fails and
// nothing changes.
void showTab(QTabWidget *tabs, int index)
{
    if (tabs && index < tabs->count())
        tabs->setCurrentIndex(index);
}

// Cuts by position, so the date must be eight digits: 20240305 becomes 2024-03-05.
QString ymdToDashed(const QString &ymd) { return ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2); }

} // namespace

void ChartWindow::chartNumberFocused()
{
    Class_W_SubFunction::Text_Block(Mask_W_In[0], true, 1);
    Chart_Screen_Clear();
    Panel_W_Kwa->setEnabled(true);
    Panel_W_IpWe->setEnabled(true);
    PublicState::Order_Sent_B = false;
}

// Clears only the slip side of the screen and leaves Order_Sent_B as it is, unlike the chart
// number's handler.
void ChartWindow::dateBoxFocused()
{
    Class_W_SubFunction::Text_Block(Mask_W_In[1], true, 2);
    Panel_W_Kwa->setEnabled(true);
    Panel_W_IpWe->setEnabled(true);
    Slip_Screen_Clear();
}

void ChartWindow::Chart_Screen_Clear()
{
    if (variant == ChartVariant::Doctor)
        clearDoctorScreen();
    else
        clearAdminScreen();
    // Both flags belong to the chart just cleared and would otherwise carry over to the next one.
    m_saveRefused = false;
    m_saveUnsure = false;
    showScreen();
}

// The grids both clears empty alike: the order and diagnosis grids, the
// previous charts, the chart record and the chart read, the order papers and
// the loaded flags.
void ChartWindow::clearCommonGrids()
{
    orv::chart::ChartScreen &s = m_screen;
    const bool doctor = variant == ChartVariant::Doctor;
    // The first four digits of the yyyyMM month are the year, 202403 giving 2024, so calendarMonth
    // must be settled before this runs.
    ChartModule().MonthSpread_Clear(s.Sp_W_Month, s.calendarMonth.left(4));
    orv::chart::clearSlipGrid(s.Sp_W_Slip, doctor);
    emptyGrid(s.Sp_W_SlipOld);
    s.Sp_W_Dis.clear(-1, -1, -1, -1);
    if (doctor)
        s.Sp_W_Dis.setActiveCell(1, 1);
    ChartModule().Clear();
    s.readChart = {};
    emptyGrid(s.Sp_W_LabOrderPaper);
    orv::chart::forgetPaperRead(s.Sp_W_LabOrderPaper);
    orv::chart::clearPaperCatalogue(s, orv::chart::PaperKind::Lab);
    s.Sp_W_LabSetup.setActiveCell(4, 1);
    s.Sp_W_LabHead.setActiveCell(4, 1);
    s.Sp_W_LabHead.setActiveCell(4, 2);
    emptyGrid(s.Sp_W_XrayOrderPaper);
    orv::chart::forgetPaperRead(s.Sp_W_XrayOrderPaper);
    xrayCatalogueClear(*this);
    showTab(Tab_W_XrayHead, 0);
    emptyGrid(s.Sp_W_PhysicOrderPaper);
    orv::chart::forgetPaperRead(s.Sp_W_PhysicOrderPaper);
    orv::chart::clearPaperCatalogue(s, orv::chart::PaperKind::Physic);
    // The grids were emptied above, so a flag left true would claim contents that are gone.
    s.LabList_Loaded_B = false;
    s.XrayList_Loaded_B = false;
    s.PhysicList_Loaded_B = false;
    s.IpInf_Loaded_B = false;
    clearInpatientPanel();
}

void ChartWindow::clearInpatientPanel()
{
    SpreadModel &ip = m_screen.Sp_W_IpInf;
    // Starts at column 2, so the text in column 1 stays.
    ip.clearText(2, 1, -1, -1);
    ip.setActiveCell(2, 1);
    Panel_W_Chart[21]->setText(QStringLiteral(" 입원횟차 : 1"));
    M_DefModule::Spread_Kwa_Dr_Combo_Setting(ip, 0, 0);
}

void ChartWindow::clearDoctorScreen()
{
    orv::chart::ChartScreen &s = m_screen;
    const Class_W_Setup_User &user = Setup_Rec().User;
    const QDate today = Clock::today();
    s.Menu_W_DefLabInf.clear();
    s.Combo_W_Slip.fill(0);
    // Only entries 0 to 3 are emptied here, while the administration clear resets the whole
    // member.
    for (int i = 0; i < 4; ++i)
        s.Panel_W_Inf.at(std::size_t(i)).clear();
    s.Text_W_In = {};
    s.Text_W_History.clear();
    for (int set : {1, 0, 2})
        showTab(SSTab_W_Chart[set], 1);
    s.DateCombo_W_Slip = today.toString(QStringLiteral("yyyyMMdd"));
    // Only a set standing on its page 3 is moved back; on another page the user's choice stays,
    // and Tab_M_Tree with it.
    if (SSTab_W_Chart[3]->currentIndex() == 3) {
        showTab(SSTab_W_Chart[3], 1);
        showTab(Tab_M_Tree, 1);
    }
    showTab(Tab_M_History, 1);
    // Without this setting the calendar keeps the date it had. The change has to precede
    // Calender_Sp_Set and clearCommonGrids, which take the date and the month.
    if (user.Etc_CalendarToday_B) {
        s.DateCombo_W_Cal = today.toString(QStringLiteral("yyyyMMdd"));
        s.calendarMonth = today.toString(QStringLiteral("yyyyMM"));
    }
    Class_W_SubFunction::Calender_Sp_Set(ymdToDashed(s.DateCombo_W_Cal), s.Sp_W_Cal);
    emptyGrid(s.Sp_W_DayList);
    clearCommonGrids();
    clearDoctorPanels();
}

// The doctor's chart's own panels: memos, images, examinations, family list,
// chart captions, room menu, reception kind and the memo button.
void ChartWindow::clearDoctorPanels()
{
    orv::chart::ChartScreen &s = m_screen;
    const Class_W_Setup_User &user = Setup_Rec().User;
    s.Text_W_Memo.clear();
    s.Text_W_OldMemo.clear();
    Lead_W_Padient->clear();
    emptyGrid(s.Sp_M_PicList);
    if (user.Etc_SmallPicture_B) {
        Pnl_M_Small->clear();
        if (Cbo_M_Small->count() > 0)
            Cbo_M_Small->setCurrentIndex(0);
        clearImages(*this);
        Lbl_M_Small->clear();
    }
    emptyGrid(s.Sp_M_DefLab);
    emptyGrid(s.Sp_M_EyeLab);
    s.Option_W_In = -1;
    s.Combo_W_JubSuBun = 0;
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // lifted just long enough to leave none chosen, matching the -1 in the model.
    for (QRadioButton *o : Option_W_In) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    emptyGrid(s.Sp_W_Family);
    Panel_W_Chart[12]->setText(QStringLiteral("외래입원"));
    Panel_W_Chart[11]->setText(QStringLiteral("청 구 과"));
    for (QAction *a : Menu_W_DegiSilSel_S)
        a->setChecked(false);
    if (Combo_W_JubSuBun->count() > 0)
        Combo_W_JubSuBun->setCurrentIndex(0);
    if (toolButtons.size() > 24)
        toolButtons.at(24)->setIcon(QIcon());
}

void ChartWindow::clearAdminScreen()
{
    orv::chart::ChartScreen &s = m_screen;
    constexpr int kDays = 31;
    s.Sp_W_Day.setMaxRows(1);
    // At least 2 * 31 + 1 = 63 columns; a grid already wider keeps its width. Days 1 to 31 then go
    // into the columns of the same number.
    s.Sp_W_Day.setMaxCols(std::max(s.Sp_W_Day.MaxCols(), 2 * kDays + 1));
    s.Sp_W_Day.clear(0, 1, -1, 1);
    for (int d = 1; d <= kDays; ++d)
        s.Sp_W_Day.setText(1, d, QString::number(d));
    s.Menu_W_DefLabInf = QStringLiteral("최근검사결과");
    s.Combo_W_Slip.fill(0);
    s.Panel_W_Inf = {};
    Combo_W_Tel->clear();
    s.Text_W_History.clear();
    showTab(Tab_W_Slip, 1);
    showTab(Tab_W_SlipOld, 1);
    showTab(Tab_W_Ip, 4);
    const QDate today = Clock::today();
    s.Mask_W_In.at(1) = today.toString(QStringLiteral("yyyyMMdd"));
    // A calendar date already chosen survives this clear; today only fills an empty one.
    if (s.DateCombo_W_Cal.isEmpty())
        s.DateCombo_W_Cal = today.toString(QStringLiteral("yyyyMMdd"));
    Class_W_SubFunction::Calender_Sp_Set(ymdToDashed(s.DateCombo_W_Cal), s.Sp_W_Cal);
    emptyGrid(s.Sp_W_DayList);
    clearCommonGrids();
    s.NurseChart_Loaded_B = false;
    s.OrderSheet_Loaded_B = false;
    for (SpreadModel *g : {&s.Sp_W_NurseChart, &s.Sp_W_OrderSheetOld, &s.Sp_W_OrderSheet, &s.Sp_W_IpInfYs,
                           &s.Sp_W_IpJangbu, &s.Sp_W_IpYsList})
        emptyGrid(*g);
    for (QLabel *p : Panel_W_IpCalc)
        p->setText(QStringLiteral("0"));
    orv::chart::Ward_Hooks().IpYs_Spread_Clear(s);
    emptyGrid(s.Sp_W_JoHap);
    // Set after the emptying, so the grid ends with kJoHapRows rows whatever emptyGrid leaves.
    s.Sp_W_JoHap.setMaxRows(orv::chart::ChartScreen::kJoHapRows);
    s.readCards = {};
}

void ChartWindow::Slip_Screen_Clear()
{
    // The namespace is needed: the bare name would find this method and call it again.
    orv::chart::Slip_Screen_Clear(m_screen);
    m_saveRefused = false;
    m_saveUnsure = false;
    showScreen();
}

} // namespace orv::chartwin
