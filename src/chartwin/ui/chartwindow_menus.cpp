/*
 * Carries out what the user picks in a chart window's menus, toolbar and ribbon. A menu control is
 * looked up for the window's variant, checked against the user's rights, and then dispatched by
 * its action to a command, a desk, a companion program or the exit. Ribbon and toolbar clicks have
 * their own switches, and some of their cases come back through menuClicked, so the menu's own
 * checks apply to those too. The commands work on m_screen, while Public_Dim() carries values to
 * the desks, which is why a hand-over has to come before the desk is opened.
 */
#include "chartwin/ui/chartwindow.h"

#include "app/base/companion.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_w_dimpublic.h"
#include "app/ui/dbfailurereporter.h"
#include "app/rules/class_w_const.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/spreadview.h"
#include "chart/records/chartdelete.h"
#include "chart/save/readchart.h"
#include "chart/screen/handover.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/services/wardhooks.h"
#include "chartwin/ui/chartgridcontrols.h"
#include "chartwin/ui/laborders/labpaperpanel.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"
#include "chartwin/ui/notes/chartnotes.h"
#include "chartwin/ui/panels/sidepanels.h"
#include "chartwin/ui/picklists/preparedentry.h"

#include <QAction>
#include <QCursor>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <optional>

using namespace orv::app;
using orv::chart::ChartVariant;
using namespace orv::chartwin::ChartMenus;

namespace orv::chartwin {

// Triggers the action with this object name, so whatever is connected to it runs as it would on a
// click. An unknown name does nothing.
void ChartWindow::menuClicked(const QString &control)
{
    if (auto *a = findChild<QAction *>(control))
        a->trigger();
}

void ChartWindow::menuClicked(Control control)
{
    // A control that this variant's table lacks is dropped without a message.
    const MenuEntry *e = findEntry(variant, control);
    if (!e)
        return;
    // The right is checked before anything else is touched: a refused user sees the message, and
    // the cell being edited stays as it is.
    const Verdict right = checkRight(variant, *e);
    if (!right.ok) {
        Msg::show(right);
        return;
    }
    runEntry(*e);
}

void ChartWindow::runEntry(const MenuEntry &e)
{
    // The window's commands and the desks it hands the chart to read its
    // grids; leaving the window or starting a companion program does not.
    const bool readsGrids = e.action == Action::Command || e.action == Action::Modal || e.action == Action::Modeless;
    // endCellEdits is told whether a save follows. That holds for the three save entries and for
    // no other command or desk.
    const bool saves = e.action == Action::Command && (e.id == Control::Menu_W_Insert_L ||
                                                       e.id == Control::Menu_W_InsertOnly_L ||
                                                       e.id == Control::Menu_W_PrtOnly_L);
    // A false answer gives up the whole entry, before a desk opens or a save starts.
    if (readsGrids && !endCellEdits(saves))
        return;
    switch (e.action) {
    case Action::Command:
        runCommand(e.id);
        break;
    case Action::Modal:
    case Action::Modeless:
        // The hand-over runs first because the desk may read the shared values as it opens; when
        // it answers false the desk stays shut.
        if (handOver(e))
            openDesk(e);
        break;
    case Action::MainWindow:
        showMainWindow();
        break;
    case Action::Statistics:
    case Action::Certificates:
    case Action::Capture:
        startCompanion(e);
        break;
    case Action::DeleteChart:
        // An empty optional means there is nothing to tell, so a message appears just when a
        // verdict came back.
        if (const std::optional<Verdict> deleted = M_DefModule::Chart_Delete_B())
            Msg::show(*deleted);
        break;
    case Action::Exit:
        exitAsked();
        break;
    case Action::Nothing:
        break;
    }
}

// The window's own command of a menu entry (Action::Command); the entries
// a window lacks never come here.
void ChartWindow::runCommand(Control control)
{
    // Each command tells the server being away once, whatever its steps meet.
    UserAction action;
    switch (control) {
    case Control::Menu_W_Insert_L:
        // The argument is the save mode: 0 for Insert, 1 for InsertOnly and 2 for PrtOnly.
        saveCommand(0);
        break;
    case Control::Menu_W_InsertOnly_L:
        saveCommand(1);
        break;
    case Control::Menu_W_PrtOnly_L:
        saveCommand(2);
        break;
    case Control::Menu_W_Find_L:
        Menu_W_Find_L();
        break;
    case Control::Menu_W_SuNap_L:
        orv::chartwin::Menu_W_SuNap_L(*this);
        break;
    case Control::Menu_W_Vaccine_L:
        // Without grid controls for this screen the entry does nothing.
        if (ChartGridControls *controls = ChartGridControls::controlsOf(m_screen))
            controls->vaccination();
        break;
    case Control::Menu_W_IpInf_L:
        inpatientManagement(*this);
        break;
    case Control::Menu_Ingredient:
        if (ChartGridControls *controls = ChartGridControls::controlsOf(m_screen))
            controls->ingredient();
        break;
    case Control::Menu_W_DegiDel_L:
        degiDelete();
        break;
    case Control::Menu_W_RtInsert:
        rtInsertMenu(*this);
        break;
    case Control::Menu_W_Setup_Lab:
        catalogueSetup(*this, orv::chart::PaperKind::Lab);
        break;
    case Control::Menu_W_Setup_Physic:
        catalogueSetup(*this, orv::chart::PaperKind::Physic);
        break;
    case Control::Menu_W_Setup_Xray:
        xraySetup(*this);
        break;
    default:
        break;
    }
}

// The hand-over of an entry; false when the entry then does nothing.
bool ChartWindow::handOver(const MenuEntry &e)
{
    const bool doctor = variant == ChartVariant::Doctor;
    switch (e.handOver) {
    case HandOver::Standard:
        // Standard ignores the answer of Public_Dim_Set_B, so the desk opens in either case;
        // StandardIfOpen below turns a false answer into "do not open".
        Public_Dim_Set_B();
        break;
    case HandOver::StandardIfOpen:
        if (!Public_Dim_Set_B())
            return false;
        break;
    case HandOver::Desk:
        // The administration chart's vaccination makes the standard hand-over first.
        if (!doctor && e.id == Control::Menu_W_Vaccine_L)
            Public_Dim_Set_B();
        orv::chart::Desk_Hand_Over(m_screen);
        break;
    case HandOver::None:
    case HandOver::File:
        break;
    }
    // Set after the hand-over, so that this value is the one standing when the desk opens:
    // Program_Chart_I from the doctor's chart, 0 from the administration chart.
    if (e.id == Control::Menu_W_YeJin_L)
        Public_Dim().Program_I = doctor ? Class_W_Const::Program_Chart_I : 0;
    return true;
}

void ChartWindow::openDesk(const MenuEntry &e)
{
    if (e.action == Action::Modal) {
        // A modal desk runs its own event loop, in which Timer1 would go on firing behind it. The
        // doctor's chart therefore stops the timer around the reserve desk; other modal desks
        // leave it running.
        const bool pauseTimer = variant == ChartVariant::Doctor && e.id == Control::Menu_W_Reserve_L;
        if (pauseTimer)
            Timer1->stop();
        DeskRegistry::open(e.desk, true);
        if (pauseTimer)
            Timer1->start();
        return;
    }
    // The doctor's chart goes through DeskRegistry::open each time. The administration chart does
    // so just for a desk that has no instance yet, and otherwise shows and raises the existing
    // one.
    if (variant == ChartVariant::Doctor) {
        DeskRegistry::open(e.desk, false);
        return;
    }
    // The administration chart shows the desk without setting its window state.
    if (QWidget *w = DeskRegistry::instance(e.desk)) {
        w->show();
        w->raise();
    } else {
        DeskRegistry::open(e.desk, false);
    }
}

void ChartWindow::startCompanion(const MenuEntry &e)
{
    // The statistics program gets no patient, so it starts without a hand-off file.
    if (e.action == Action::Statistics) {
        Companion::start(statisticsPrograms());
        return;
    }
    // With no patient open the file is still written, with an empty chart number. Writing comes
    // before the start, so the program finds the file when it comes up.
    const QString chartNo = m_screen.patientOpen() ? m_screen.Mask_W_In.at(0).trimmed() : QString();
    const bool capture = e.action == Action::Capture;
    writeHandOffFile(capture ? captureCallFile() : diagCallFile(), chartNo);
    Companion::start(capture ? capturePrograms() : certificatePrograms());
}

void ChartWindow::exitAsked()
{
    // The question has Cancel as its default button, so a stray Enter keeps the chart open.
    const bool closes = orv::app::closingConfirmed(this, [] {
        return MsgBox(QStringLiteral("챠트를 종료합니다."), Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton2,
                      QStringLiteral("종료"))
               == Msg::OK;
    });
    // The close is put off to the next turn of the event loop, so the menu handler that led here
    // has returned before the window goes. Having the window as context cancels the call if it is
    // destroyed earlier.
    if (closes)
        QTimer::singleShot(0, this, &QWidget::close);
}

void ChartWindow::showMainWindow()
{
    frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    if (!main)
        return;
    // Clearing both bits brings the main window back at its normal size. From the administration
    // chart its state is left alone.
    if (variant == ChartVariant::Doctor)
        main->setWindowState(main->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    main->show();
    main->raise();
}

void ChartWindow::toolClicked(const QString &caption)
{
    // Captions are compared exactly, and the first match ends the search, so of two buttons with
    // the same text the earlier one is triggered.
    for (QAction *a : toolButtons)
        if (a->text() == caption) {
            a->trigger();
            return;
        }
}

void ChartWindow::toolButtonClicked(const ToolButton &b)
{
    switch (b.action) {
    case ToolAction::Clear: {
        // Focusing the chart-number box clears the screen; a box that has the
        // focus already gets no new focus event, so the clear runs here.
        const bool hadFocus = Mask_W_In[0]->hasFocus();
        Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        // The second test covers a box that could not take the focus, for instance because its
        // window is not active.
        if (hadFocus || !Mask_W_In[0]->hasFocus())
            chartNumberFocused();
        break;
    }
    case ToolAction::Hold:
        runInsert(true);
        break;
    case ToolAction::DataMenu:
        // popup returns at once, so this handler does not wait for the user's choice.
        if (QMenu *data = findChild<QMenu *>(QStringLiteral("Menu_Group_자료 관리")))
            data->popup(QCursor::pos());
        break;
    case ToolAction::Menu:
        menuClicked(b.control);
        break;
    }
}

void ChartWindow::ribbonClicked(int element)
{
    QPushButton *b = Ribbon_W_Command.value(element);
    // Ribbon buttons can go down or come up. The outcome is kept in Temp_B either way, but a
    // command runs just for a press.
    const bool pressed = Class_W_SubFunction::Ribbon_Click_B(b);
    DimPublic().Temp_B = pressed;
    if (!pressed)
        return;
    if (const RibbonCommand *c = findRibbon(variant, element))
        ribbonCommand(*c);
}

void ChartWindow::ribbonCommand(const RibbonCommand &c)
{
    // The ribbon has its own right check, by element number. IpInfManage, PatientSearch and
    // SaveAndPrint go on through menuClicked and must then pass the menu entry's check as well.
    const Verdict right = checkRibbonRight(variant, c.element);
    if (!right.ok) {
        Msg::show(right);
        return;
    }
    if (!endCellEdits(c.action == RibbonAction::SaveOnly || c.action == RibbonAction::SaveAndPrint))
        return;
    orv::chart::WardHooks &ward = orv::chart::Ward_Hooks();
    switch (c.action) {
    case RibbonAction::Element:
        elementCommand(c.element);
        break;
    case RibbonAction::IpInfManage:
        menuClicked(Control::Menu_W_IpInf_L);
        break;
    case RibbonAction::MemoTemplate:
        saveMemoAsTemplate();
        break;
    case RibbonAction::RoomSetup:
        DeskRegistry::open(QStringLiteral("frm_W_Room_Setup"), true);
        break;
    case RibbonAction::Admission:
        Msg::show(ward.admissionCommand(m_screen, c.element));
        break;
    case RibbonAction::OrderSheetPickup:
        ward.orderSheetPickup(m_screen);
        break;
    case RibbonAction::OrderSheetSave:
        ward.orderSheetSave(m_screen);
        break;
    case RibbonAction::OrderSheetDelete:
        ward.orderSheetDelete(m_screen);
        break;
    case RibbonAction::IpCalc:
        ward.interimCalculation(m_screen);
        break;
    case RibbonAction::IpReceipt:
        ward.receiptSaveAndPrint(m_screen);
        break;
    case RibbonAction::PatientSearch:
        menuClicked(Control::Menu_W_Find_L);
        break;
    case RibbonAction::FrontDesk:
        openFrontDesk();
        break;
    case RibbonAction::SaveOnly:
        adminSaveOnly();
        break;
    case RibbonAction::SaveAndPrint:
        menuClicked(Control::Menu_W_Insert_L);
        break;
    case RibbonAction::None:
        break;
    }
}

// The command of a ribbon element of the chart's own features: the x-ray
// paper (8-15, and 35 of the doctor's chart), the laboratory and
// physiotherapy papers (those that write to the visit only on the visit
// opened), the doctor's admission panel (1-4) and the administration
// chart's insurance save (18).
void ChartWindow::elementCommand(int element)
{
    // Receives the refusal texts that visitOpened collects. They are not read here, since
    // visitOpened has already shown the message.
    QStringList told;
    if (const std::optional<orv::chart::XrayCommand> x = orv::chart::xrayElement(variant, element)) {
        // The visit is checked just for commands that write to it, so a reading command raises no
        // message when no visit is open. The return below also holds for a refusal, so the number
        // is not tried as another kind of element.
        if (!orv::chart::writesTheVisit(*x) || visitOpened(told))
            orv::chart::runXrayCommand(m_screen, *x, xrayHost(*this));
        return;
    }
    // The variant is needed because the numbers differ between the windows: element 27 sits on the
    // physiotherapy page of the doctor's chart but on the laboratory page of the administration
    // chart.
    if (const std::optional<orv::chart::PaperElement> p = orv::chart::paperElement(variant, element)) {
        if (!orv::chart::writesTheVisit(p->command) || visitOpened(told))
            orv::chart::runPaperCommand(m_screen, p->kind, p->command, paperHost(*this, p->kind));
        return;
    }
    if (variant == ChartVariant::Doctor && element >= 1 && element <= 4)
        Msg::show(orv::chart::IpInf_Command(m_screen, element));
    else if (variant == ChartVariant::Administration && element == 18)
        insuranceSave(*this);
}

void ChartWindow::saveMemoAsTemplate()
{
    const QString memo = m_screen.Text_W_Memo;
    if (memo.trimmed().isEmpty())
        return;
    const QString desk = QStringLiteral("frm_W_MemoInsert");
    // The memo must be put in before the open below, because a modal desk returns once the user
    // has closed it. The field may be a multi-line box or a single line, so both types are tried.
    if (QWidget *w = DeskRegistry::instance(desk)) {
        if (auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("Text_W_ReportMemo")))
            box->setPlainText(memo);
        else if (auto *line = w->findChild<QLineEdit *>(QStringLiteral("Text_W_ReportMemo")))
            line->setText(memo);
    }
    DeskRegistry::open(desk, true);
    // The user may have changed the templates in the desk, so the window's list is read again.
    ReportTemplates_Load(*this);
}

void ChartWindow::openFrontDesk()
{
    // Without an open patient ChartNo_T keeps what it held before.
    if (m_screen.patientOpen())
        Public_Dim().ChartNo_T = m_screen.Mask_W_In.at(0).trimmed();
    DeskRegistry::open(QStringLiteral("frm_W_Person_Main"), false);
}

void ChartWindow::adminSaveOnly()
{
    const orv::chart::ChartScreen &s = m_screen;
    // The day must exist in the calendar: 30 February fails. A missing name, chart number or valid
    // day ends the save without a message.
    const bool dated = QDate::fromString(orv::chart::dashedYmd(s.Mask_W_In.at(1)), QStringLiteral("yyyy-MM-dd")).isValid();
    if (s.Panel_W_Inf.at(0).trimmed().isEmpty() || s.Mask_W_In.at(0).trimmed().isEmpty() || !dated)
        return;
    // The save-only mode (written -1 where the chart windows call it).
    Chart_Save(1);
}

} // namespace orv::chartwin
