// The login panel of the main window: login and logout, the status panel,
// maintenance mode and the quick-login grid.
#include "app/ui/frm_w_orvsqlmain.h"

#include "app/ui/dbfailurereporter.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/schedulepanel.h"
#include "app/ui/spreadview.h"
#include "app/ui/telbookpanel.h"

#include "app/db/schemaregistry.h"
#include "app/grid/spreadmodel.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/records/mastertables.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/loginsequence.h"
#include "app/session/userregistration.h"
#include "app/text/trimspaces.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

using namespace orv::app;

// Builds the login frame: the id and password boxes, the two buttons, the status panel and the
// quick-login grid. Indexes 0 and 1 mean id and password in Text_W_LogIn, and login and logout in
// m_command; loginKeys and the grid's double click rely on that order.
QFrame *frm_W_OrvSqlMain::buildLoginPanel()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame_W_Main_0"));
    auto *grid = new QGridLayout(frame);
    const char *labels[] = {"User ID", "Password"};
    for (int i = 0; i < 2; ++i) {
        Text_W_LogIn[i] = new QLineEdit(frame);
        Text_W_LogIn[i]->setObjectName(QStringLiteral("Text_W_LogIn_%1").arg(i));
        orv::app::watchEvents(Text_W_LogIn[i], this);
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), frame), i, 0);
        grid->addWidget(Text_W_LogIn[i], i, 1);
    }
    Text_W_LogIn[1]->setEchoMode(QLineEdit::Password);
    const char *commands[] = {"LogIn", "LogOut"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(commands[i]), frame);
        b->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        m_command[i] = b;
        grid->addWidget(b, 2, i);
    }
    // Called without arguments, so LogIn_W finds an empty user id and reads both boxes.
    connect(m_command[0], &QPushButton::clicked, this, [this] { LogIn_W(); });
    // The password is wiped here and not in LogOut_W, while the user id stays in its box for the
    // next login.
    connect(m_command[1], &QPushButton::clicked, this, [this] {
        LogOut_W();
        Text_W_LogIn[1]->clear();
    });
    Panel_W_LogInOff = new QLabel(frame);
    Panel_W_LogInOff->setObjectName(QStringLiteral("Panel_W_LogInOff"));
    Panel_W_LogInOff->setAlignment(Qt::AlignCenter);
    orv::app::watchEvents(Panel_W_LogInOff, this);
    grid->addWidget(Panel_W_LogInOff, 3, 0, 1, 2);
    // Needs Panel_W_LogInOff to exist already, because StatusPanel_Set writes to it straight away.
    StatusPanel_Set(QStringLiteral("LogOff"), false);
    Sp_UserList = new SpreadModel(0, 2, this);
    m_userGrid = new SpreadView(Sp_UserList, frame);
    m_userGrid->setObjectName(QStringLiteral("Sp_UserList"));
    // Stays hidden until QuickGrid_Visible finds maintenance mode on and the login frame not
    // hidden.
    m_userGrid->setVisible(false);
    // Qt counts rows from 0 and SpreadModel from 1, so the first row arrives in
    // QuickGrid_DoubleClick as 1.
    connect(m_userGrid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { QuickGrid_DoubleClick(i.row() + 1); });
    grid->addWidget(m_userGrid, 4, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return frame;
}

void frm_W_OrvSqlMain::StatusPanel_Set(const QString &caption, bool loggedIn)
{
    Panel_W_LogInOff->setText(caption);
    const QColor c = WinColor_To_QColor(loggedIn ? Class_W_Const::Color_Blue : Class_W_Const::Color_Red);
    Panel_W_LogInOff->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(c.name()));
}

// The user id alone decides the source: when it is empty both values come from the boxes,
// otherwise both come from the arguments, even if the password argument is empty.
void frm_W_OrvSqlMain::LogIn_W(const QString &UserId_T, const QString &UserPass_T)
{
    const bool fromBoxes = UserId_T.isEmpty();
    const QString id = fromBoxes ? Text_W_LogIn[0]->text() : UserId_T;
    const QString pass = fromBoxes ? Text_W_LogIn[1]->text() : UserPass_T;
    LoginWindowSteps steps;
    // These steps are handed to LogIn_Run as callbacks. The organiser step only raises flags on
    // the two panels and reads nothing itself.
    steps.organiserFlags = [this] {
        m_telBook->reloadFlag = true;
        m_schedule->rebuildFlag = true;
    };
    steps.staffListFill = [this] { StaffList_Fill(); };
    // The start's schema work, when the start could not reach the database.
    const SchemaRegistry::Preparation prepared = SchemaRegistry::prepareOnce(AdoEngine());
    // LogIn_Run is reached only when the database is Ready. Otherwise the outcome is made here:
    // not logged in, caption "LogOff", and endProgram set only for Unusable, so any other state
    // leaves the window open for another attempt.
    const LoginOutcome out = prepared.readiness == Readiness::Ready
                                 ? LogIn_Run(id, pass, steps)
                                 : LoginOutcome{false, QStringLiteral("LogOff"),
                                                prepared.readiness == Readiness::Unusable};
    Msg::show(prepared.verdict);
    StatusPanel_Set(out.statusCaption, out.loggedIn);
    if (out.endProgram) {
        // No window reads a database that is not ready for this program.
        hide();
        // exit() only asks the event loop to stop and then comes back here, so the return is what
        // keeps the master table read below from running.
        QCoreApplication::exit(1);
        return;
    }
    if (out.loggedIn)
        MasterData_Notice();
}

void frm_W_OrvSqlMain::MasterData_Notice()
{
    QString text;
    {
        // The block ends the life of this object right after the read, so it does not cover the
        // label work below.
        TimerReads unasked;
        text = MasterTables::notice(MasterTables::empty());
    }
    // With nothing to say and no label yet, the status bar is left untouched. Once the label
    // exists the code goes on, so that an old text is replaced by the empty one and the bar is
    // hidden.
    if (text.isEmpty() && !m_masterNotice)
        return;
    if (!m_masterNotice) {
        m_masterNotice = new QLabel(statusBar());
        m_masterNotice->setObjectName(QStringLiteral("Label_W_MasterData"));
        // The line wraps within the window's width instead of widening it.
        m_masterNotice->setWordWrap(true);
        statusBar()->addWidget(m_masterNotice, 1);
    }
    m_masterNotice->setText(text);
    statusBar()->setVisible(!text.isEmpty());
}

// Stores the text only; Notice_Show decides which of the stored lines is seen. The schema work's
// line in m_workNotice is kept and returns when this one is emptied.
void frm_W_OrvSqlMain::Connecting_Notice(const QString &where)
{
    m_connectNotice =
        where.isEmpty() ? QString() : QStringLiteral("데이터베이스 서버에 연결하는 중입니다 (%1)").arg(where);
    Notice_Show();
}

void frm_W_OrvSqlMain::Status_Notice(const QString &text)
{
    m_workNotice = text;
    Notice_Show();
}

void frm_W_OrvSqlMain::Notice_Show()
{
    // A connect in the middle of the work says so, and the work's line
    // comes back after it.
    const QString &text = m_connectNotice.isEmpty() ? m_workNotice : m_connectNotice;
    // A temporary message covers the label added with addWidget, and clearing it uncovers the
    // label. The bar therefore stays visible only if the master tables' label has text.
    if (text.isEmpty()) {
        statusBar()->clearMessage();
        statusBar()->setVisible(m_masterNotice && !m_masterNotice->text().isEmpty());
        return;
    }
    statusBar()->setVisible(true);
    statusBar()->showMessage(text);
    // A connect on this thread blocks it: the line is drawn before it starts.
    layout()->activate();
    // repaint() draws at once, whereas update() would wait for the event loop, which a blocking
    // connect holds up.
    statusBar()->repaint();
}

void frm_W_OrvSqlMain::LogOut_W()
{
    LogOut_Run();
    StatusPanel_Set(QStringLiteral("LogOff"), false);
}

// An empty id leaves both the box and the focus as they are; otherwise only the password remains
// to be typed.
void frm_W_OrvSqlMain::LogIn_Prefill()
{
    const QString id = LogIn_Prefill_Id();
    if (id.isEmpty())
        return;
    Text_W_LogIn[0]->setText(id);
    Text_W_LogIn[1]->setFocus();
}

void frm_W_OrvSqlMain::StaffList_Fill() { UserRegistration::StaffList_Fill(*Sp_UserList); }

// isHidden() tells whether the frame itself was hidden, so the answer is also right while the main
// window is not on screen yet.
void frm_W_OrvSqlMain::QuickGrid_Visible() { m_userGrid->setVisible(OrvMan_B && !m_frames[0]->isHidden()); }

// Prepares a change of user without logging in: the current user is logged out, the id of the row
// is filled in and the password must still be typed. The id is copied before the logout, so it
// does not depend on what the list holds afterwards.
void frm_W_OrvSqlMain::QuickGrid_DoubleClick(int row)
{
    if (row < 1 || row > Sp_UserList->MaxRows())
        return;
    const QString id = Sp_UserList->text(row, 1);
    LogOut_W();
    Text_W_LogIn[0]->setText(id);
    Text_W_LogIn[1]->clear();
    Text_W_LogIn[1]->setFocus();
}

void frm_W_OrvSqlMain::Maintenance_Mode_Ask()
{
    const QString typed = inputBox(QStringLiteral("타르벨론 관리자 Password?"), QStringLiteral("관리자모드"));
    // Spaces at the ends and letter case do not count, so " ab " equals "AB". An answer that
    // differs switches the mode off, even if it was on before.
    OrvMan_B = trimSpaces(typed).toUpper() == MaintenanceAccount::code().toUpper();
    // Without a logged-in user only the flag changes here, and the grid keeps its present state.
    if (UserRec().UserLogin_B)
        QuickGrid_Visible();
}

void frm_W_OrvSqlMain::MsgUser_List_Fill()
{
    // Emptied first, since addItems appends and a second fill would list each user twice.
    m_msgUsers->clear();
    m_msgUsers->addItems(UserRegistration::MsgUser_Items());
}

// Returns true only for keys it has used up; with false the box still handles the event itself, as
// it must for FocusIn and for ordinary typing.
bool frm_W_OrvSqlMain::loginKeys(QObject *watched, QEvent *event)
{
    const int box = watched == Text_W_LogIn[0] ? 0 : watched == Text_W_LogIn[1] ? 1 : -1;
    if (box < 0)
        return false;
    if (event->type() == QEvent::FocusIn) {
        Class_W_SubFunction::Text_Block(Text_W_LogIn[box]);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Down works like Enter: from the id it moves to the password, and from the password it
    // presses the login button, so the keyboard takes the same path as a mouse click.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        if (box == 0)
            Text_W_LogIn[1]->setFocus();
        else
            m_command[0]->click();
        return true;
    }
    if (key == Qt::Key_Up && box == 1) {
        Text_W_LogIn[0]->setFocus();
        return true;
    }
    return false;
}
