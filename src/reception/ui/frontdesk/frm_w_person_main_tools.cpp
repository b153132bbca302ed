// The front desk's tool bar, command buttons and window keys.
#include "reception/ui/frontdesk/frm_w_person_main.h"

#include "app/base/clockservice.h"
#include "app/base/companion.h"
#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/base/publicstate.h"
#include "app/devices/s_call.h"
#include "app/records/subfunction_counts.h"
#include "app/session/class_w_pass.h"
#include "app/ui/spreadview.h"
#include "app/settings/setup_rec.h"
#include "app/ui/dbfailurereporter.h"
#include "app/ui/deskregistry.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "reception/frontdesk/frontdesktools.h"
#include "reception/records/persondelete.h"
#include "reception/registration/patientsave.h"
#include "reception/ui/frontdesk/patientsearchpanel.h"
#include "reception/ui/frontdesk/registrationtab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

#include <optional>

using namespace orv::app;
using namespace orv::reception;

namespace {

// Selects tab `tab` (counted from 1) of the QTabWidget child `name` of `desk`.
void selectChildTab(QWidget *desk, const char *name, int tab)
{
    // A null `desk`, or one without such a child, is left alone. QTabWidget counts from 0, so tab
    // 2 selects index 1.
    if (auto *t = desk ? desk->findChild<QTabWidget *>(QLatin1String(name)) : nullptr)
        t->setCurrentIndex(tab - 1);
}

} // namespace

// Runs `action` with Timer1 stopped, so that its ticks do not come between the steps. If
// endCellEdits() returns false the action is dropped and the timer is left as it was.
void frm_W_Person_Main::runCommand(const std::function<void()> &action)
{
    if (!orv::app::endCellEdits(this))
        return;
    Timer1->stop();
    UserAction once;
    action();
    // Asked after the action, because the action itself may have begun to close the window; the
    // timer must then stay stopped.
    if (!m_closing)
        Timer1->start();
}

// Takes the patient from the tab on show: the active list row on the first tab, otherwise the
// fields of the registration tab. Only that tab's members are filled.
void frm_W_Person_Main::handOver()
{
    HandOverSource s;
    s.personTab = Tab_W_Person->currentIndex() + 1;
    s.today = Clock::todayYmd();
    if (s.personTab == 1) {
        const int row = searchPanel->activeRow();
        // activeRow() is 0 when the grid has no data row; the list fields then keep their initial
        // values and hasListRow is false.
        s.hasListRow = row > 0;
        if (row > 0) {
            s.listChartNo = searchPanel->cell(row, 1);
            s.listName = searchPanel->cell(row, 2);
            s.listJuMin = searchPanel->cell(row, 3);
        }
    } else {
        s.chartNo = registration->chartNo();
        s.name = registration->name();
        s.juMin = registration->juMin();
        s.age = registration->age();
        s.sex = registration->sex();
    }
    // The full name is needed: a plain handOver would find this method and not the free function.
    orv::reception::handOver(s);
}

void frm_W_Person_Main::openDesk(const QString &name) { DeskRegistry::open(name, true); }

// Lets pending events run once the tab is switched, before the chart is opened, and again before
// the caller goes on. Other handlers can therefore run inside this call.
void frm_W_Person_Main::openInRegistration(const QString &chartNo)
{
    Tab_W_Person->setCurrentIndex(1);
    QApplication::processEvents();
    registration->openChartNo(chartNo);
    QApplication::processEvents();
}

// ChartNo_T may name another patient once a desk has been opened. An empty number, or the one
// already in the registration tab, loads nothing.
void frm_W_Person_Main::loadReturnedPatient()
{
    const QString chartNo = Public_Dim().ChartNo_T;
    if (!chartNo.isEmpty() && chartNo != registration->chartNo())
        openInRegistration(chartNo);
}

// Runs the tool named by its caption. Timer1 is started again on each way out except the confirmed
// closing. The patient is handed over before the right is checked, so a refused click has handed
// over too.
void frm_W_Person_Main::toolClicked(const QString &caption)
{
    Timer1->stop();
    handOver();
    const Verdict right = toolRight(caption);
    if (!right.ok) {
        Msg::show(right);
        Timer1->start();
        return;
    }
    const ToolAction a = toolAction(caption);
    const bool panelTab = Tab_W_Person->currentIndex() == 1;
    if (caption == QStringLiteral("환자색인")) {
        Tab_W_Person->setCurrentIndex(0);
        searchPanel->Text_W_Search[1]->setFocus();
    } else if (caption == QStringLiteral("신상등록")) {
        Tab_W_Person->setCurrentIndex(1);
        registration->focusChartNo();
    } else if (caption == QStringLiteral("수납집계")) {
        if (Public_Dim().ChartNo_T.isEmpty())
            registration->emptyChartNo();
        // Fetched before the opening, so that the desk already carries the property by then.
        // Without an instance nothing is brought back.
        QWidget *desk = DeskRegistry::instance(a.desk);
        if (desk)
            desk->setProperty("CallFromPerson", true);
        openDesk(a.desk);
        if (desk && !Public_Dim().ChartNo_T.isEmpty()) {
            openInRegistration(Public_Dim().ChartNo_T);
            // An unset property reads as 0 and leaves the registration tab, which
            // openInRegistration() selected, on show. A value of 1 goes to index 0, the search
            // list.
            const int tab = desk->property("PersonTabindex").toInt();
            if (tab > 0)
                Tab_W_Person->setCurrentIndex(tab - 1);
            desk->close();
        }
    } else if (caption == QStringLiteral("환불계산")) {
        if (!registration->chartNo().isEmpty())
            openDesk(a.desk);
    } else if (caption == QStringLiteral("영수증발급") || caption == QStringLiteral("예약관리")) {
        if (Public_Dim().ChartNo_T.isEmpty())
            registration->emptyChartNo();
        if (caption == QStringLiteral("영수증발급"))
            selectChildTab(DeskRegistry::instance(a.desk), "Tab_M_Sunap", 2);
        openDesk(a.desk);
        loadReturnedPatient();
    } else if (caption == QStringLiteral("백신접종")) {
        Public_Dim().Ymd_T.clear();
        openDesk(a.desk);
    } else if (caption == QStringLiteral("성장그라프")) {
        selectChildTab(DeskRegistry::instance(a.desk), "Tab_W_Deflab", 2);
        openDesk(a.desk);
    } else if (caption == QStringLiteral("기본화면")) {
        if (QWidget *main = frm_W_OrvSqlMain::instance()) {
            main->showNormal();
            main->raise();
        }
    } else if (caption == QStringLiteral("예진등록")) {
        Public_Dim().Program_I = 1;
        openDesk(a.desk);
    } else if (caption == QStringLiteral("신상삭제")) {
        if (panelTab) {
            // An empty optional means there is nothing to tell, so no box is shown; the focus
            // returns to the chart number in either case.
            if (const std::optional<Verdict> deleted = M_DefModule::Person_Delete(Public_Dim().ChartNo_T))
                Msg::show(*deleted);
            registration->focusChartNo();
        }
    } else if (caption == QStringLiteral("진단서발급")) {
        writeDiagCall(registration->chartNo());
        Companion::start(diagCompanion());
    } else if (caption == QStringLiteral("종료(Esc)")) {
        // The second button, No, is the default, so a plain Enter does not close. After a Yes the
        // method returns at once and leaves Timer1 stopped.
        const bool closes = orv::app::closingConfirmed(this, [] {
            return MsgBox(closeQuestion(), Msg::YesNo | Msg::DefaultButton2 | Msg::Question, closeTitle()) == Msg::Yes;
        });
        if (closes) {
            close();
            return;
        }
    } else if (!a.desk.isEmpty()) {
        openDesk(a.desk);
    }
    Timer1->start();
}

void frm_W_Person_Main::commandClicked(int index)
{
    runCommand([this, index] {
        switch (index) {
        case 0:
        case 4: Refresh_Waiting_Lists(); break;
        case 1:
            if (Pass().Pass_Jubsu_I == 2)
                Delete_Waiting();
            else
                Msg::show(receptionRight());
            break;
        case 6:
            if (!registration->chartNo().isEmpty())
                openDesk(QStringLiteral("Frm_M_MH"));
            break;
        case 7: registration->saveAndReceive(); break;
        case 8: registration->newPatient(); break;
        case 9: registration->saveOnly(); break;
        case 10:
            if (Pass().Pass_Jubsu_I != 2) {
                Msg::show(receptionRight());
            } else if (const int row = searchPanel->activeRow()) {
                registration->receiveListed(searchPanel->cell(row, 1));
            }
            break;
        case 11:
            // cell() trims, so a row whose chart number is only blanks counts as empty and is not
            // opened.
            if (const int row = searchPanel->activeRow(); row > 0 && !searchPanel->cell(row, 1).isEmpty()) {
                registration->editListed(searchPanel->cell(row, 1));
                Refresh_Waiting_Lists();
                Tab_W_Person->setCurrentIndex(1);
            }
            break;
        case 12:
            Tab_W_Person->setCurrentIndex(1);
            registration->newPatient();
            break;
        default: break; // 2, 3, 5 do nothing
        }
    });
}

void frm_W_Person_Main::showPatientCount()
{
    MsgBox(patientCountText(Class_W_SubFunction::Count_Person_L(),
                            Class_W_SubFunction::Count_Person_New_L(Clock::todayYmd())),
           Msg::OKOnly, patientCountTitle());
}

// Installed on the application: the window's keys come before its controls'.
bool frm_W_Person_Main::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the events of all windows; those outside this one are passed on, so dialogs
    // keep their own Escape. The widget test must come before the cast.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Here Escape hides the panel and Enter confirms the day; returning true keeps Escape from
    // reaching windowKey(), which would close the window. Other keys go on to it.
    if (watched == Mask_M_Defday) {
        if (key->key() == Qt::Key_Escape) {
            Panel_W_JubTime->hide();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Cmd_M_Defday_Click(0);
            return true;
        }
    }
    return windowKey(key);
}

// Returns true when the key is used up, false when the focused control should still get it. Insert
// and F7 need the registration tab, F1 and F5 need Ctrl.
bool frm_W_Person_Main::windowKey(QKeyEvent *key)
{
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const bool panelTab = Tab_W_Person->currentIndex() == 1;
    switch (key->key()) {
    case Qt::Key_Insert:
        if (!panelTab)
            return false;
        commandClicked(7);
        return true;
    case Qt::Key_F7:
        if (!panelTab)
            return false;
        // AutoChtNo_B at the user's UserKwaTabIndex decides between allocating a number and
        // saving. Both go through runCommand(), so a cell edit that cannot end blocks them.
        if (Setup_Rec().Kwa(Setup_Rec().User.UserKwaTabIndex).Jin.AutoChtNo_B)
            runCommand([this] { registration->allocateChartNo(); });
        else
            runCommand([this] { registration->saveOnly(); });
        return true;
    case Qt::Key_Escape:
        // Taken before an open cell editor: its edit is cancelled, not kept.
        orv::app::cancelCellEdits(this);
        close();
        return true;
    case Qt::Key_F1:
        if (!ctrl)
            return false;
        Command_S_nhic_Click();
        return true;
    case Qt::Key_F5:
        if (!ctrl)
            return false;
        Timer1->stop();
        Refresh_Waiting_Lists();
        PublicState::Timer_Count_I = 0;
        Timer1->start();
        S_Call::SendWaitingDisplayMessage(QStringLiteral("List"), 0, {}, false, {}, displayPort);
        return true;
    default: return false;
    }
}
