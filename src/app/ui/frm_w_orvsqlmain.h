#pragma once
#include "app/base/hookslot.h"
#include <QMainWindow>

#include <functional>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBox;
class QUdpSocket;
namespace orv::app::ListBar {
struct Entry;
}
namespace orv::app {
class SchedulePanel;
class SpreadModel;
class SpreadView;
class TelBookPanel;
} // namespace orv::app

// "ORV SQL 2002 (Main)": the program's home window. Start-up, the login
// panel, the list bar that opens every desk, the organiser panels and exit.
class frm_W_OrvSqlMain : public QMainWindow
{
    Q_OBJECT
public:
    // Steps of start-up and of the certification label that other parts of
    // the program provide; empty steps are skipped.
    struct Hooks {
        std::function<void()> receiptFreeText;          // reads the receipt free text
        std::function<void()> certificationLabelClick;  // switches the certification mode
    };
    static Hooks &hooks();
    // The one main window (nullptr before it is built).
    static frm_W_OrvSqlMain *instance();

    explicit frm_W_OrvSqlMain(QWidget *parent = nullptr);
    ~frm_W_OrvSqlMain() override;

    // The load handler: connection settings, server dialog when no server is
    // known, folders, size, pictures, captions, show, login pre-fill, handle
    // file, receipt free text, database caption, UDP socket.
    void Form_Load();

    // Logs in with the arguments, or with the login boxes when `UserId_T` is empty.
    void LogIn_W(const QString &UserId_T = QString(), const QString &UserPass_T = QString());
    void LogOut_W();

    // A click on a list-bar entry.
    void ListBar_Click(const QString &caption);
    // Panel switch 0 login, 1 messages, 2 calendar, 3 phone book (only while logged in).
    void Panel_Switch(int index);
    // Asks the exit question; on Yes removes the handle file and ends the program.
    void Exit_Click();
    // Asks the maintenance code and sets OrvMan_B.
    void Maintenance_Mode_Ask();
    // The status line while a connect to the database server waits,
    // naming `where` (the server, port and database); an empty `where`
    // ends it.
    void Connecting_Notice(const QString &where);
    // The status line while the database is being prepared (the schema
    // work, on a thread of its own); an empty `text` ends it. A connect
    // meanwhile shows its own line until it ends.
    void Status_Notice(const QString &text);

    bool OrvMan_B = false;
    QUdpSocket *Winsock1 = nullptr;
    // The UDP port the load handler binds Winsock1 to; tests give a free one.
    static constexpr quint16 kUdpPort = 9010;
    quint16 udpPort = kUdpPort;
    // Staff list: user id and name (never a password).
    orv::app::SpreadModel *Sp_UserList = nullptr;
    QLineEdit *Text_W_LogIn[2] = {nullptr, nullptr};
    QLabel *Label_Build = nullptr;
    QLabel *Panel_W_LogInOff = nullptr;

    // The maintenance code prompt (a text input box); tests replace it.
    std::function<QString(const QString &prompt, const QString &title)> inputBox;

    // "c:\OrvSQL2002\hwndMain.ini", holding this running copy's process id as a decimal number.
    static QString handleFilePath();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHead(QWidget *parent);
    QToolBox *buildListBar();
    QFrame *buildLoginPanel();
    QFrame *buildMessagePanel();
    void Startup_Files();
    void Handle_File_Write();
    void Socket_Bind();
    void LogIn_Prefill();
    void StaffList_Fill();
    void StatusPanel_Set(const QString &caption, bool loggedIn);
    // The status line: the connect's text while a connect waits, else the
    // schema work's, else the master tables' line when it has one.
    void Notice_Show();
    // A close while the database is being prepared: asked first; Yes ends
    // the program at once, the step in progress undone by the database as
    // after a kill; No keeps it running.
    void Close_While_Preparing(QCloseEvent *event);
    // The status line after a login, at each opening of a list bar group and
    // each list bar click: which master tables are still empty
    // (app/records/mastertables.h), hidden when there is nothing to say. A
    // read nobody asked for (TimerReads): it waits at most a connect's wait
    // and tells no outage; the user's next action tells it.
    void MasterData_Notice();
    void QuickGrid_Visible();
    void QuickGrid_DoubleClick(int row);
    void MsgUser_List_Fill();
    void DbName_Caption();
    void Db_Panel_Press();
    void Act(const orv::app::ListBar::Entry &entry);
    bool loginKeys(QObject *watched, QEvent *event);

    QToolBox *m_listBar = nullptr;
    QFrame *m_frames[4] = {nullptr, nullptr, nullptr, nullptr};
    QAbstractButton *m_headCom[3] = {nullptr, nullptr, nullptr};
    QAbstractButton *m_panelSwitch[4] = {nullptr, nullptr, nullptr, nullptr};
    QAbstractButton *m_command[2] = {nullptr, nullptr};
    orv::app::SpreadView *m_userGrid = nullptr;
    QLabel *m_dbName = nullptr;
    QLabel *m_sqlDb = nullptr;
    QLabel *m_masterNotice = nullptr;
    QString m_connectNotice;
    QString m_workNotice;
    QListWidget *m_msgUsers = nullptr;
    QFrame *m_msgPanel = nullptr;
    orv::app::TelBookPanel *m_telBook = nullptr;
    orv::app::SchedulePanel *m_schedule = nullptr;
};

// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const frm_W_OrvSqlMain::Hooks &hooks);
