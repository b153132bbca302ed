// The front desk's lists: rebuild, tab captions, timer, refresh hook, and
// the waiting grid's commands.
#include "reception/ui/frontdesk/frm_w_person_main.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/devices/s_call.h"
#include "app/grid/spreadhelpers.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/setup_rec.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/deferredbox.h"
#include "app/ui/formhelpers.h"
#include "app/ui/spreadview.h"
#include "reception/frontdesk/waitingcommands.h"
#include "reception/registration/patientsave.h"
#include "reception/ui/frontdesk/programdb.h"
#include "reception/ui/frontdesk/patientsearchpanel.h"
#include "reception/ui/frontdesk/registrationtab.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <utility>

using namespace orv::app;
using namespace orv::reception;
using Class_W_SubFunction::YMD_WeekDay_T;

// Takes the state of the tabs, combo box, check boxes and settings at one moment, so that a
// rebuild works on a single consistent set of choices.
ListFilter frm_W_Person_Main::currentFilter() const
{
    const SetupRecord &s = Setup_Rec();
    const Class_W_Setup_Public_Jin &jin = s.Kwa(s.User.UserKwaTabIndex).Jin;
    ListFilter f;
    f.ymd = workingDate();
    // currentIndex() is -1 on an empty tab bar; both indexes fall back to the first tab, and a
    // department tab without a room bar counts as room 0.
    f.kwaTab = std::max(0, Tab_W_Degi->currentIndex());
    f.roomTab = f.kwaTab < roomTabs.size() ? std::max(0, roomTabs.at(f.kwaTab)->currentIndex()) : 0;
    // Entry 0 stands for the first tab. The others are read from the first two characters of the
    // caption, so "05..." gives 5 and a caption that starts with no number gives 0. Captions must
    // therefore keep their number in front.
    f.tabKwa << 0;
    for (int k = 1; k < Tab_W_Degi->count(); ++k)
        f.tabKwa << short(Tab_W_Degi->tabText(k).left(2).toInt());
    f.degiFilter = ComBo_W_Degi->currentIndex();
    f.suNapOnly = Check_W_SuNap->isChecked();
    f.ipwonInclude = Check_W_Ipwon->isChecked();
    f.reserveDegi = s.User.JubSu_ReserveDegi_B;
    f.timeSort = s.User.JubSu_TimeSort_B;
    f.ipYsAfterSunap = jin.IpYs_After_Sunap_B;
    f.bankListUse = jin.Bank_List_Use_B;
    return f;
}

void frm_W_Person_Main::Refresh_Waiting_Lists()
{
    // A message box or other nested event loop can bring a second call while a rebuild is running;
    // that call is dropped.
    if (m_lists.Degi_Refreshing_B)
        return;
    const ListFilter f = currentFilter();
    if (!m_lists.Refresh_Waiting_Lists(f, AdoEngine().settings()))
        return;
    relabelTabs();
    Panel_W_Degi->setText(QStringLiteral(" [ 대기:%1명 ]").arg(m_lists.degiRows));
    Panel_W_SuNap->setText(QStringLiteral(" [ 수납:%1명 ]").arg(m_lists.suNapRows));
    Sp_W_Degi->applyLayout();
    // At 96 dpi the height is 15 * 96 / 72 = 20 pixels.
    if (f.bankListUse) {
        // Every passbook row 15 points high.
        const int height = qRound(15 * Sp_W_SuNapBank->logicalDpiY() / 72.0);
        for (int r = 0; r < Sp_W_SuNapBank->model()->rowCount(); ++r)
            Sp_W_SuNapBank->setRowHeight(r, height);
    }
    // Timer1 keeps ticking while a box below is open. A rebuild made then still updates lists and
    // captions but ends here, so boxes do not pile up.
    if (m_listFailureShown)
        return;
    // Copied because a rebuild made while a box is open may replace the list's errors in the
    // middle of the loop.
    const QStringList errors = m_lists.errors;
    m_listFailureShown = true;
    for (const QString &e : errors)
        MsgBox(e);
    m_listFailureShown = false;
}

// Captions carry the counts of the last rebuild made in a counting mode.
void frm_W_Person_Main::relabelTabs()
{
    const int k = Tab_W_Degi->currentIndex();
    const CountMode mode = countModeOf(k, k >= 0 && k < roomTabs.size() ? roomTabs.at(k)->currentIndex() : 0);
    if (mode == CountMode::None)
        return;
    m_lists.Degi_TabSetting_B = true;
    const TabCounts &n = m_lists.counts;
    // Each caption is built again from its base text, so counts never add up in it. Rooms or tabs
    // beyond the size of the count table show 0.
    auto roomCaptions = [&](int tab, int countTab) {
        QTabBar *bar = roomTabs.at(tab);
        for (int r = 0; r < bar->count(); ++r)
            bar->setTabText(r, countedCaption(m_roomCaptions.value(tab).value(r),
                                              r < TabCounts::kRooms && countTab < TabCounts::kTabs ? n.at(r, countTab) : 0));
    };
    // Counting all departments renews every department caption and the rooms of the first tab.
    // Otherwise only the current tab and its rooms are renewed, and the other tabs keep the counts
    // they had.
    if (mode == CountMode::AllDepartments) {
        for (int t = 0; t < Tab_W_Degi->count(); ++t)
            Tab_W_Degi->setTabText(t, countedCaption(m_deptCaptions.value(t), t < TabCounts::kTabs ? n.at(0, t) : 0));
        roomCaptions(0, 0);
    } else {
        Tab_W_Degi->setTabText(k, countedCaption(m_deptCaptions.value(k), k < TabCounts::kTabs ? n.at(0, k) : 0));
        roomCaptions(k, k);
    }
    m_lists.Degi_TabSetting_B = false;
}

void frm_W_Person_Main::Timer1_Timer()
{
    const QDateTime now = Clock::now();
    id_time_button->setText(clockCaption(now.time()));
    // The working date is this button's caption, so it has to be set before the registration panel
    // is given the date.
    id_day_button->setText(YMD_WeekDay_T(now.date()));
    registration->setWorkingDate(workingDate());
    // The rebuild, and the box of a failed read, wait while the user answers
    // a box or types in a cell.
    if (boxWouldInterrupt())
        return;
    // The flag is cleared before the rebuild, so a request that arrives meanwhile is kept for a
    // later tick. Several requests made while the clerk was busy end in one rebuild.
    if (std::exchange(m_rebuildAsked, false)) {
        rebuildAsked();
        return;
    }
    if (m_lists.tick(Check_W_Refresh->isChecked())) {
        // Must stay a named local: it marks the reads as unasked for as long as it lives, which
        // has to cover the whole rebuild.
        TimerReads unasked;
        Refresh_Waiting_Lists();
    }
}

void frm_W_Person_Main::setCRequest(const QString &text)
{
    CRequest->setText(text);
    if (!isModifyRequest(text))
        return;
    if (boxWouldInterrupt())
        m_rebuildAsked = true;
    else
        rebuildAsked();
}

void frm_W_Person_Main::rebuildAsked()
{
    TimerReads unasked;
    Refresh_Waiting_Lists();
}

// Callers take 0 as "no active row" and do nothing.
int frm_W_Person_Main::activeDegiRow() const
{
    return m_lists.Sp_W_Degi.activeRowInGrid();
}

void frm_W_Person_Main::showRefusal(const Verdict &v)
{
    if (!v.ok)
        Msg::show(v);
}

// The delete question; on Yes the display message "Del" for the row, the
// visit's waiting state 3 and a rebuild.
bool frm_W_Person_Main::askAndDelete(int row, const VisitKey &key)
{
    // The row is read before the question: a refresh while it is asked
    // (another workstation's request) may put another patient in its place.
    S_Call::WaitingDisplayFields d;
    d.chartNo = key.chartNo;
    d.name = m_lists.Sp_W_Degi.text(row, kDegiName);
    d.kwa = m_lists.Sp_W_Degi.text(row, kDegiKwa);
    d.sil = m_lists.Sp_W_Degi.text(row, kDegiSil);
    d.time = m_lists.Sp_W_Degi.text(row, kDegiTime);
    if (MsgBox(deleteQuestion(d.name), Msg::YesNo | Msg::Question, deleteTitle()) != Msg::Yes)
        return false;
    S_Call::SendWaitingDisplayMessage(QStringLiteral("Del"), row, {}, false, d, displayPort);
    if (AdoConnection *db = openProgramDb())
        showRefusal(deleteFromQueue(*db, key));
    Refresh_Waiting_Lists();
    // True says that the clerk answered Yes. A refusal by the database has been shown by then but
    // does not change the result.
    return true;
}

void frm_W_Person_Main::Menu_W_Degi_Sel(int item)
{
    const int row = activeDegiRow();
    if (row == 0)
        return;
    // Read before any box opens, because a rebuild may move the rows while the clerk answers.
    const VisitKey key = visitKeyOfRow(m_lists.Sp_W_Degi, row);
    // Only deleting and changing the reception time ask for the reception right here; the other
    // items go straight to the update.
    if (item == kMenuDelete || item == kMenuReceptionTime) {
        const Verdict right = receptionRight();
        if (!right.ok) {
            Msg::show(right);
            return;
        }
    }
    if (item == kMenuReceptionTime) {
        // Nothing is written yet: the visit is kept for Cmd_M_Defday_Click, which stores the time
        // once the clerk confirms.
        m_receptionTimeVisit = key;
        Mask_M_Defday->setText(m_lists.Sp_W_Degi.text(row, kDegiTime));
        showReceptionTimeBox();
        Timer1->start();
        return;
    }
    // Keeps the timed rebuild out of the question and the update. Every path below leads to the
    // start at the end, and a new path must do so too, or the lists stop refreshing.
    Timer1->stop();
    if (item == kMenuDelete) {
        askAndDelete(row, key);
    } else if (degiMenuCaption(item) != QLatin1String("-")) {
        if (AdoConnection *db = openProgramDb())
            showRefusal(degiMenuUpdate(*db, item, key));
        Refresh_Waiting_Lists();
    }
    Timer1->start();
}

void frm_W_Person_Main::Delete_Waiting()
{
    const int row = activeDegiRow();
    if (row == 0)
        return;
    const VisitKey key = visitKeyOfRow(m_lists.Sp_W_Degi, row);
    Timer1->stop();
    // The order matters: no chart number, no question; no Yes, no second deletion. askAndDelete
    // has already rebuilt the list, so the test for 25 uses the key read beforehand and not the
    // row, which may now hold another patient.
    if (!key.chartNo.isEmpty() && askAndDelete(row, key) && key.ipWe == 25)
        if (AdoConnection *db = openProgramDb())
            showRefusal(deleteScreeningWaiting(*db, key));
    Timer1->start();
}

void frm_W_Person_Main::showReceptionTimeBox()
{
    Panel_W_JubTime->show();
    Panel_W_JubTime->raise();
    Mask_M_Defday->setFocus();
    Class_W_SubFunction::Text_Block(Mask_M_Defday, false, 2);
}

void frm_W_Person_Main::Cmd_M_Defday_Click(int index)
{
    Panel_W_JubTime->hide();
    // Only button 0 confirms; the other just closes the box. Without a remembered visit there is
    // nothing to write to.
    if (index != 0 || m_receptionTimeVisit.chartNo.isEmpty())
        return;
    const TypedTime t = receptionTimeOf(Mask_M_Defday->text());
    if (!t.ok()) {
        // The box stays open on what was typed, for the clerk to mend.
        Msg::show(t.verdict());
        showReceptionTimeBox();
        return;
    }
    // An empty time leaves the visit as it was, with the box closed.
    if (t.blank)
        return;
    Timer1->stop();
    if (AdoConnection *db = openProgramDb())
        showRefusal(setReceptionTime(*db, m_receptionTimeVisit, t.time));
    Refresh_Waiting_Lists();
    Timer1->start();
}

void frm_W_Person_Main::openWaitingRow(int row)
{
    // Grid rows count from 1, so a click on the heading, row 0, opens nobody.
    if (row < 1 || row > m_lists.Sp_W_Degi.MaxRows())
        return;
    Timer1->stop();
    const QString chartNo = m_lists.Sp_W_Degi.text(row, kDegiChartNo).trimmed();
    if (!chartNo.isEmpty()) {
        Tab_W_Person->setCurrentIndex(1);
        registration->openChartNo(chartNo);
        // Comes after the chart is opened, so that the panel ends up with the department and room
        // of the waiting row.
        registration->setDepartmentRoom(short(leadingNumber(m_lists.Sp_W_Degi.text(row, kDegiKwa))),
                                        short(leadingNumber(m_lists.Sp_W_Degi.text(row, kDegiSil))));
    }
    Timer1->start();
}

void frm_W_Person_Main::openListedPatient(int row)
{
    if (row < 1 || row > searchPanel->Sp_W_PersonList->MaxRows())
        return;
    Timer1->stop();
    // Only the chart number is handed over from the index; unlike a waiting row, it sets no
    // department or room.
    const QString chartNo = searchPanel->cell(row, 1);
    if (!chartNo.isEmpty()) {
        Tab_W_Person->setCurrentIndex(1);
        registration->openChartNo(chartNo);
    }
    Timer1->start();
}

void frm_W_Person_Main::degiHeaderClicked(int col, bool descending)
{
    if (col < 1)
        return;
    // An ascending sort starts from freshly read rows, a descending one reorders those already
    // shown. The row count is taken after the rebuild, so the sort covers the new rows to the
    // last.
    if (!descending)
        Refresh_Waiting_Lists();
    M_DefModule::Spread_Sort(m_lists.Sp_W_Degi, col, descending ? Qt::DescendingOrder : Qt::AscendingOrder, 1,
                             kDegiCols, 1, m_lists.Sp_W_Degi.MaxRows());
}
