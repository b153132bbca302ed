/*
 * Opens a patient's chart in the window and guards the stored chart against being overwritten
 * unasked. Enter in the number or date box leads to openDoctorChart or openAdminChart. Both lock
 * saving, load the visit lists, put the record on the screen, run further steps when the person
 * was found, place the cursor and unlock saving. They share m_screen and the global ChartRec(),
 * which the later steps read, so the order of the calls matters. The patient search joins the same
 * path by imitating Enter in the number box.
 */
#include "chartwin/ui/chartwindow.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/db/class_w_dimpublic.h"
#include "app/ui/spreadview.h"
#include "app/rules/zxdim.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "chart/exam/examcells.h"
#include "chart/grids/disgrid.h"
#include "chart/grids/slipgrid.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/save/readchart.h"
#include "chart/screen/recordtoscreen.h"
#include "chart/services/class_w_chartmodule.h"
#include "chartwin/lists/chartlists.h"
#include "chart/orders/visitkind.h"
#include "chart/panels/inpatientpanel.h"
#include "chartwin/opening/patientopening.h"
#include "chartwin/ui/images/imagespanel.h"
#include "chartwin/ui/laborders/labpaperpanel.h"
#include "chartwin/ui/notes/chartnotes.h"
#include "chartwin/ui/panels/sidepanels.h"
#include "chartwin/ui/previous/previouschartsentry.h"
#include "reception/registration/frontdeskservices.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
namespace Opening = orv::chartwin::Opening;

namespace orv::chartwin {

ChartWindow *windowOf(ChartScreen &s)
{
    // The screen is compared by address, so the window that owns this very object is found;
    // nullptr when no top-level chart window does.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *cw = qobject_cast<ChartWindow *>(w); cw && &cw->screen() == &s)
            return cw;
    return nullptr;
}

void ChartWindow::Mask_W_In_KeyDown(int index, int keyCode)
{
    // 13 is the Enter key; other keys are left alone.
    if (keyCode != 13)
        return;
    // On the doctor's chart Enter in either box opens the chart, provided a number is entered.
    if (variant == ChartVariant::Doctor) {
        if (!m_screen.Mask_W_In.at(0).trimmed().isEmpty())
            openDoctorChart();
        return;
    }
    // The administration chart opens in two steps: Enter in the number box loads the insurance and
    // moves to the date box, and Enter there opens the chart.
    if (index == 0) {
        if (m_screen.Mask_W_In.at(0).trimmed().isEmpty())
            return;
        insuranceLoad(*this);
        Mask_W_In[1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_screen.Mask_W_In.at(0).trimmed().isEmpty())
        openAdminChart();
}

bool ChartWindow::visitOpened(QStringList &told)
{
    const Verdict v = orv::chart::openedVisitCheck(m_screen);
    if (v.ok)
        return true;
    // The refusal is shown here and also added to told, so the caller can see what was said
    // without showing it again.
    Msg::show(v);
    told << v.text;
    return false;
}

bool ChartWindow::mayWriteOverStored(QStringList &told)
{
    // Unchanged lets the save go on without a question. A failed read refuses it, since nobody can
    // tell what would be overwritten. A changed chart is put to the user.
    const orv::chart::ChartChange c = orv::chart::storedChartChange(m_screen);
    if (c.kind == orv::chart::ChartChange::Unchanged)
        return true;
    if (c.kind == orv::chart::ChartChange::ReadFailed) {
        const Verdict v = Verdict::dbError(c.errors);
        Msg::show(v);
        told << v.text;
        return false;
    }
    if (orv::chart::askSaveOverChangedChart(m_screen, c)) {
        orv::chart::acceptStoredChart(m_screen, c);
        return true;
    }
    // The user declined, so the stored chart replaces the screen. The false answer tells the
    // caller to drop its save, which would otherwise write the reopened chart.
    reopenStoredChart();
    return false;
}

void ChartWindow::reopenStoredChart()
{
    // This is a copy on purpose: the steps below work on the same screen, and openVisit still
    // needs the day and ipWe of the chart that was read.
    const orv::chart::ChartScreen::ReadChart read = m_screen.readChart;
    // The user chose the stored chart over the screen's lines: the opening
    // does not ask about them again.
    m_saveRefused = false;
    m_reopenedStored = true;
    if (variant == ChartVariant::Administration)
        Slip_Screen_Clear();
    openVisit(read.ymd, read.ipWe);
}

void ChartWindow::setSaveEnabled(bool on)
{
    // The menu action and the whole toolbar are switched together, so neither route can start a
    // save while a chart is loading.
    if (QAction *save = menuActions.value(QStringLiteral("Menu_W_Insert_L")))
        save->setEnabled(on);
    if (Toolbar_W_Command)
        Toolbar_W_Command->setEnabled(on);
}

void ChartWindow::openDoctorChart()
{
    ChartScreen &s = m_screen;
    // Day, ipWe and number are taken before the loading starts, because the record is then written
    // onto the same screen.
    const QString ymd = s.DateCombo_W_Slip;
    const short ipWe = IpWePanel_To_IpWe_I();
    const QString chartNo = s.Mask_W_In.at(0).trimmed();
    // Taken from the first two characters of the combo's text. It stands until a found person
    // replaces it with the department of the slip's head row.
    short kwa = short(leadingNumber(Combo_W_Slip[0]->currentText().left(2)));
    // From here to the matching call below the screen may mix the old and the new chart, so saving
    // stays locked.
    setSaveEnabled(false);
    visitListsLoad(chartNo);
    const bool noted = orv::chart::Chart_Record_To_Screen_B(s, ChartLists::departments());
    orv::chart::SlipSpread_Color_Set(s.Sp_W_Slip);
    if (ChartRec().Person.Finded_B)
        kwa = openedDoctorPatient(chartNo, ymd, noted);
    startCursor();
    setSaveEnabled(true);
    showScreen();
    // An empty optional is a failed count and is told as a database error, while 0 passes quietly.
    // With 1 or more notes the entry is opened through menuClicked, so its right check applies.
    if (!noted) {
        AdoConnection &db = programDb();
        const std::optional<int> notes = Opening::preExaminationCount(chartNo, ymd, db);
        if (!notes)
            Msg::show(Verdict::dbError(db.Errors));
        else if (*notes > 0)
            menuClicked(ChartMenus::Control::Menu_W_YeJin_L);
    }
    // Runs last because kwa is settled by now: the head row's for a found person, the combo's
    // otherwise.
    orv::chart::Bank_Paid().Find_B(chartNo, ymd, kwa, ipWe, 0);
    orv::chart::Bank_New().Clear();
}

// The doctor's chart's steps for a patient that exists; returns the
// department of the head row (the automatic-fee table's).
short ChartWindow::openedDoctorPatient(const QString &chartNo, const QString &ymd, bool noted)
{
    ChartScreen &s = m_screen;
    const SetupRecord &setup = Setup_Rec();
    const Class_W_Setup_User &user = setup.User;
    setWindowTitle(Opening::patientCaption(UserRec().UserName_T, ChartRec().Person));
    Panel_W_Kwa->setEnabled(false);
    Panel_W_IpWe->setEnabled(false);
    HistoryNotes_Load(s);
    M_DefModule::DefLab_Spread_Read(s.Sp_M_DefLab, chartNo);
    M_DefModule::EyeLab_Spread_Read(s.Sp_M_EyeLab, chartNo);
    // Settings from 1 to 3 are used and anything else becomes 1, so 0 and 7 both give 1. The tab
    // is then chosen just if it exists: with three tabs, index 3 is skipped.
    const int historyTab = user.OldSlip_SelDefEye_I >= 1 && user.OldSlip_SelDefEye_I <= 3 ? user.OldSlip_SelDefEye_I : 1;
    if (Tab_M_History && historyTab < Tab_M_History->count())
        Tab_M_History->setCurrentIndex(historyTab);
    ChartRec().Head.LastWt_S = ChartModule().LastWt_Find_S(chartNo);
    Previous::OldSlip_Search(s);
    LabHistory_Load(*this);
    // A negative cell value becomes 0. The cell is read after the record has been put on the
    // screen, so it belongs to the chart being opened.
    const short kwa = short(std::max(0.0, s.Sp_W_Slip.value(1, 1)));
    Class_W_SubFunction::Zx_Read(ymd, kwa);
    AdoConnection &db = programDb();
    const std::optional<QString> memos = Opening::OldMemo_Load(chartNo, db);
    // After a failed read the box is emptied, so that the memos of the patient before do not stay
    // on view.
    s.Text_W_OldMemo = memos.value_or(QString());
    if (!memos)
        Msg::show(Verdict::dbError(db.Errors));
    // Stays behind OldSlip_Search, because the carry-over works from the old-chart grid.
    if (!user.Dis_ClearMonth_B)
        carryOverDiagnoses();
    s.Menu_W_DefLabInf = ChartModule().LastDefLab_Find_T(chartNo);
    orv::chart::IpInf_Load(s, s.Mask_W_In.at(0));
    // These starting values are for a visit without a record; an existing one keeps what was read.
    if (!noted) {
        orv::chart::VisitType_Surcharge_Set(s);
        if (setup.Kwa(user.UserKwaTabIndex).Jin.DivisionException_B)
            s.Combo_W_Slip.at(4) = 1;
    }
    const short room = ChartRec().List.Sil_I;
    // Rooms 1 to 20 map to menu entries 0 to 19, so room 20 checks entry 19. Other numbers would
    // index outside the entries.
    if (ChartRec().List.Finded_B && room >= 1 && room <= 20)
        Menu_W_DegiSilSel_S.at(room - 1)->setChecked(true);
    if (user.Etc_SmallPicture_B)
        PatientPicture_Load(*this);
    if (user.OldSlip_ReadCaptureList_B)
        Images_Load(*this);
    Opening::writeCaptureFile(chartNo, s.Panel_W_Inf.at(0));
    Opening::reportListLoad(s.Sp_W_ReportList, chartNo);
    chronicCounts(chartNo, ymd);
    // Misu_Gein_S is a function that may not be set; the balance then counts as 0.
    const auto &misu = orv::reception::balances().Misu_Gein_S;
    Panel_W_Chart[12]->setText(Opening::balanceCaption(misu ? misu(chartNo, ymd) : 0));
    if (user.Cho_PTCount_B)
        s.Sp_W_Slip.setText(1, 5, Opening::physiotherapyCountText(ChartModule().GetPTCount()));
    return kwa;
}

void ChartWindow::openAdminChart()
{
    ChartScreen &s = m_screen;
    const QString chartNo = s.Mask_W_In.at(0).trimmed();
    // The day comes from the second box here, not from the date combo the doctor's chart uses.
    const QString ymd = s.Mask_W_In.at(1).trimmed();
    setSaveEnabled(false);
    visitListsLoad(chartNo);
    const bool noted = orv::chart::Chart_Record_To_Screen_B(s, ChartLists::departments());
    // openedAdminPatient calls Zx_Read itself, so the else branch makes up for it when no person
    // was found.
    if (ChartRec().Person.Finded_B)
        openedAdminPatient(chartNo, ymd, noted);
    else
        Class_W_SubFunction::Zx_Read(ymd, short(std::max(0.0, s.Sp_W_Slip.value(1, 1))));
    startCursor();
    setSaveEnabled(true);
    showScreen();
}

void ChartWindow::openedAdminPatient(const QString &chartNo, const QString &ymd, bool noted)
{
    ChartScreen &s = m_screen;
    setWindowTitle(Opening::patientCaption(UserRec().UserName_T, ChartRec().Person));
    Panel_W_Kwa->setEnabled(false);
    Panel_W_IpWe->setEnabled(false);
    HistoryNotes_Load(s);
    ChartRec().Head.LastWt_S = ChartModule().LastWt_Find_S(chartNo);
    Previous::OldSlip_Search(s);
    LabHistory_Load(*this);
    Class_W_SubFunction::Zx_Read(ymd, short(std::max(0.0, s.Sp_W_Slip.value(1, 1))));
    // Unlike the doctor's chart, this one carries diagnoses over without asking the
    // Dis_ClearMonth_B setting.
    carryOverDiagnoses();
    orv::chart::IpInf_Load(s, s.Mask_W_In.at(0));
    if (!noted)
        orv::chart::VisitType_Surcharge_Set(s);
    chronicCounts(chartNo, ymd);
}

void ChartWindow::carryOverDiagnoses()
{
    ChartScreen &s = m_screen;
    const SetupRecord &setup = Setup_Rec();
    orv::chart::DisCarryOver in;
    in.ipWe = IpWePanel_To_IpWe_I();
    in.kwaPanel = s.Panel_W_Kwa;
    in.autoChojeKwa = setup.Kwa(setup.User.UserKwaTabIndex).Jin.AutoChoje_Kwa;
    in.chartYmd = s.chartYmd();
    // One non-blank code is enough: rows with "", " " and "J00" give true, rows with blanks alone
    // give false.
    for (const Class_W_Rec_Chart_Dis &d : ChartRec().Diagnoses())
        in.chartHasDiagnoses = in.chartHasDiagnoses || !d.Code_T.trimmed().isEmpty();
    orv::chart::OldDis_Auto_Copy(s.Sp_W_Dis, variant, s.Sp_W_SlipOld, in, orv::chart::programDisSettings(),
                                 orv::chart::programDisServices([] { return QString(); }));
}

void ChartWindow::chronicCounts(const QString &chartNo, const QString &ymd)
{
    short month = 0;
    // The year's count is returned and the month's comes back through the last argument. An empty
    // text leaves the slip cell untouched.
    const short year = ChartModule().ManSung_Count_I(chartNo, ymd, Setup_Rec().User.UserKwaTabIndex, month);
    const QString text = Opening::chronicCountText(year, month);
    if (!text.isEmpty())
        m_screen.Sp_W_Slip.setText(1, 3, text);
}

void ChartWindow::startCursor()
{
    const short start = Setup_Rec().User.Cho_StartPosition_I;
    SpreadModel &slip = m_screen.Sp_W_Slip;
    switch (start) {
    case 1:
        slip.setActiveCell(2, 2);
        grids.value(QStringLiteral("Sp_W_Slip"))->setFocus();
        break;
    case 2:
        m_screen.Sp_W_Dis.setActiveCell(1, 1);
        grids.value(QStringLiteral("Sp_W_Dis"))->setFocus();
        break;
    // The administration chart leaves the focus where it is. On the doctor's chart, with three
    // tabs, a setting of 2 selects tab 2, while 0 or 3 puts the focus in the history text.
    case 3:
        if (variant == ChartVariant::Administration)
            break;
        if (const short tab = Setup_Rec().User.OldSlip_SelDefEye_I; tab != 0 && Tab_M_History && tab < Tab_M_History->count())
            Tab_M_History->setCurrentIndex(tab);
        else
            Text_W_History->setFocus();
        break;
    default:
        slip.setActiveCell(1, 2);
        grids.value(QStringLiteral("Sp_W_Slip"))->setFocus();
        break;
    }
}

void ChartWindow::memoLostFocus(int box)
{
    ChartScreen &s = m_screen;
    const QString chartNo = s.Mask_W_In.at(0).trimmed();
    if (s.Panel_W_Inf.at(0).trimmed().isEmpty() || chartNo.isEmpty())
        return;
    for (int i = 0; i < 2; ++i)
        s.Text_W_In.at(std::size_t(i)) = Opening::patientMemoText(s.Text_W_In.at(std::size_t(i)));
    // Both texts are brought into form above, but just the box that was left is stored. Both are
    // then written back, so the boxes show the same text as the screen record.
    Msg::show(Opening::savePatientMemo(chartNo, box, s.Text_W_In.at(std::size_t(box))));
    for (int i = 0; i < 2; ++i)
        Text_W_In[i]->setText(s.Text_W_In.at(std::size_t(i)));
}

void ChartWindow::Menu_W_Find_L()
{
    // Emptied first so that a search closed without a choice can be told from one that found a
    // patient.
    Public_Dim().ChartNo_T.clear();
    DeskRegistry::open(QStringLiteral("frm_W_Search_Person"), true);
    if (variant == ChartVariant::Doctor) {
        Text_W_In[0]->setFocus(Qt::OtherFocusReason);
    } else {
        if (Tab_W_Slip && Tab_W_Slip->count() > 1)
            Tab_W_Slip->setCurrentIndex(1);
        Mask_W_In[1]->setFocus(Qt::OtherFocusReason);
    }
    const QString chartNo = Public_Dim().ChartNo_T;
    // The empty test comes first, so a cancelled search does not raise the question about refused
    // lines.
    if (chartNo.trimmed().isEmpty() || !mayDropRefusedLines())
        return;
    // The clear must come before the number is set, or it could wipe the new number.
    Chart_Screen_Clear();
    m_screen.Mask_W_In.at(0) = chartNo;
    Mask_W_In[0]->setText(chartNo);
    // Acts as Enter in the number box: the doctor's chart opens at once, the administration chart
    // loads the insurance and waits at the date.
    Mask_W_In_KeyDown(0, 13);
}

} // namespace orv::chartwin
