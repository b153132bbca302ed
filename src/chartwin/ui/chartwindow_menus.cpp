#include "chartwin/ui/chartwindow.h"

#include "app/base/companion.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/db/class_w_dimpublic.h"
#include "app/rules/class_w_const.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "chart/records/chartdelete.h"
#include "chart/screen/handover.h"
#include "chart/services/wardhooks.h"
#include "chartwin/shell/charthooks.h"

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

void ChartWindow::menuClicked(const QString &control)
{
    if (control.startsWith(QStringLiteral("Menu_W_DegiSilSel_S_"))) {
        hooks().run(control, m_screen);
        return;
    }
    const MenuEntry *e = findEntry(variant, control);
    if (!e)
        return;
    const Verdict right = checkRight(variant, *e);
    if (!right.ok) {
        Msg::show(right);
        return;
    }
    runEntry(*e);
}

void ChartWindow::runEntry(const MenuEntry &e)
{
    switch (e.action) {
    case Action::Command:
        hooks().run(e.control, m_screen);
        break;
    case Action::Modal:
    case Action::Modeless:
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

// The hand-over of an entry; false when the entry then does nothing.
bool ChartWindow::handOver(const MenuEntry &e)
{
    const bool doctor = variant == ChartVariant::Doctor;
    switch (e.handOver) {
    case HandOver::Standard:
        Public_Dim_Set_B();
        break;
    case HandOver::StandardIfOpen:
        if (!Public_Dim_Set_B())
            return false;
        break;
    case HandOver::Desk:
        // The administration chart's vaccination makes the standard hand-over first.
        if (!doctor && e.control == QStringLiteral("Menu_W_Vaccine_L"))
            Public_Dim_Set_B();
        orv::chart::Desk_Hand_Over(m_screen);
        break;
    case HandOver::None:
    case HandOver::File:
        break;
    }
    if (e.control == QStringLiteral("Menu_W_YeJin_L"))
        Public_Dim().Program_I = doctor ? Class_W_Const::Program_Chart_I : 0;
    return true;
}

void ChartWindow::openDesk(const MenuEntry &e)
{
    if (e.action == Action::Modal) {
        const bool pauseTimer = variant == ChartVariant::Doctor && e.control == QStringLiteral("Menu_W_Reserve_L");
        if (pauseTimer)
            Timer1->stop();
        DeskRegistry::open(e.desk, true);
        if (pauseTimer)
            Timer1->start();
        return;
    }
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
    if (e.action == Action::Statistics) {
        Companion::start(statisticsPrograms());
        return;
    }
    const QString chartNo = m_screen.patientOpen() ? m_screen.Mask_W_In.at(0).trimmed() : QString();
    const bool capture = e.action == Action::Capture;
    writeHandOffFile(capture ? captureCallFile() : diagCallFile(), chartNo);
    Companion::start(capture ? capturePrograms() : certificatePrograms());
}

void ChartWindow::exitAsked()
{
    const int answer = MsgBox(QStringLiteral("챠트를 종료합니다."), Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton2,
                              QStringLiteral("종료"));
    if (answer == Msg::OK)
        QTimer::singleShot(0, this, &QWidget::close);
}

void ChartWindow::showMainWindow()
{
    frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    if (!main)
        return;
    if (variant == ChartVariant::Doctor)
        main->setWindowState(main->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    main->show();
    main->raise();
}

void ChartWindow::toolClicked(const QString &caption)
{
    const ToolButton *b = findToolButton(caption);
    if (!b)
        return;
    if (b->control == QStringLiteral("Clear")) {
        // Focusing the chart-number box clears the screen; a box that has the
        // focus already gets no new focus event, so the clear runs here.
        const bool hadFocus = Mask_W_In[0]->hasFocus();
        Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        if (hadFocus || !Mask_W_In[0]->hasFocus())
            chartNumberFocused();
    } else if (b->control == QStringLiteral("Hold")) {
        runInsert(true);
    } else if (b->control == QStringLiteral("DataMenu")) {
        if (QMenu *data = findChild<QMenu *>(QStringLiteral("Menu_Group_자료 관리")))
            data->popup(QCursor::pos());
    } else {
        menuClicked(b->control);
    }
}

void ChartWindow::ribbonClicked(int element)
{
    QPushButton *b = Ribbon_W_Command.value(element);
    const bool pressed = Class_W_SubFunction::Ribbon_Click_B(b);
    DimPublic().Temp_B = pressed;
    if (!pressed)
        return;
    if (const RibbonCommand *c = findRibbon(variant, element))
        ribbonCommand(*c);
}

void ChartWindow::ribbonCommand(const RibbonCommand &c)
{
    const Verdict right = checkRibbonRight(variant, c.element);
    if (!right.ok) {
        Msg::show(right);
        return;
    }
    orv::chart::WardHooks &ward = orv::chart::Ward_Hooks();
    const QString &cmd = c.command;
    if (cmd == QStringLiteral("IpInf_Manage"))
        menuClicked(QStringLiteral("Menu_W_IpInf_L"));
    else if (cmd == QStringLiteral("MemoTemplate"))
        saveMemoAsTemplate();
    else if (cmd == QStringLiteral("RoomSetup"))
        DeskRegistry::open(QStringLiteral("frm_W_Room_Setup"), true);
    else if (cmd.startsWith(QStringLiteral("IpInf_")))
        Msg::show(ward.admissionCommand(m_screen, c.element));
    else if (cmd == QStringLiteral("OrderSheet_Pickup"))
        ward.orderSheetPickup(m_screen);
    else if (cmd == QStringLiteral("OrderSheet_Save"))
        ward.orderSheetSave(m_screen);
    else if (cmd == QStringLiteral("OrderSheet_Delete"))
        ward.orderSheetDelete(m_screen);
    else if (cmd == QStringLiteral("IpCalc"))
        ward.interimCalculation(m_screen);
    else if (cmd == QStringLiteral("IpReceipt"))
        ward.receiptSaveAndPrint(m_screen);
    else if (cmd == QStringLiteral("PatientSearch"))
        menuClicked(QStringLiteral("Menu_W_Find_L"));
    else if (cmd == QStringLiteral("FrontDesk"))
        openFrontDesk();
    else if (cmd == QStringLiteral("SaveOnly"))
        adminSaveOnly();
    else if (cmd == QStringLiteral("SaveAndPrint"))
        menuClicked(QStringLiteral("Menu_W_Insert_L"));
    else if (cmd != QStringLiteral("None"))
        hooks().run(cmd, m_screen);
}

void ChartWindow::saveMemoAsTemplate()
{
    const QString memo = m_screen.Text_W_Memo;
    if (memo.trimmed().isEmpty())
        return;
    const QString desk = QStringLiteral("frm_W_MemoInsert");
    if (QWidget *w = DeskRegistry::instance(desk)) {
        if (auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("Text_W_ReportMemo")))
            box->setPlainText(memo);
        else if (auto *line = w->findChild<QLineEdit *>(QStringLiteral("Text_W_ReportMemo")))
            line->setText(memo);
    }
    DeskRegistry::open(desk, true);
    hooks().run(QStringLiteral("ReportTemplates_Load"), m_screen);
}

void ChartWindow::openFrontDesk()
{
    if (m_screen.patientOpen())
        Public_Dim().ChartNo_T = m_screen.Mask_W_In.at(0).trimmed();
    DeskRegistry::open(QStringLiteral("frm_W_Person_Main"), false);
}

void ChartWindow::adminSaveOnly()
{
    const orv::chart::ChartScreen &s = m_screen;
    const bool dated = QDate::fromString(orv::chart::dashedYmd(s.Mask_W_In.at(1)), QStringLiteral("yyyy-MM-dd")).isValid();
    if (s.Panel_W_Inf.at(0).trimmed().isEmpty() || s.Mask_W_In.at(0).trimmed().isEmpty() || !dated)
        return;
    // The save-only mode (written -1 where the chart windows call it).
    hooks().Chart_Save(m_screen, 1);
}

} // namespace orv::chartwin
