#include "app/ui/frm_w_orvsqlmain.h"

#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/frm_w_sqldb.h"
#include "app/ui/schedulepanel.h"
#include "app/ui/spreadview.h"
#include "app/ui/telbookpanel.h"
#include "app/ui/titlebuttons.h"

#include "app/base/companion.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/base/savefile.h"
#include "app/db/class_adoengine.h"
#include "app/db/class_w_dimpublic.h"
#include "app/db/schemawork.h"
#include "app/devices/s_call.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/listbar.h"
#include "app/text/inifile.h"
#include "app/text/trimspaces.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QToolBox>
#include <QUdpSocket>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>
#include <unistd.h>

using namespace orv::app;

namespace {
frm_W_OrvSqlMain *g_main = nullptr;

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}
} // namespace

frm_W_OrvSqlMain::Hooks &frm_W_OrvSqlMain::hooks()
{
    static Hooks h;
    return h;
}

frm_W_OrvSqlMain *frm_W_OrvSqlMain::instance() { return g_main; }

QString frm_W_OrvSqlMain::handleFilePath() { return OrvPaths::map(QStringLiteral("c:\\OrvSQL2002\\hwndMain.ini")); }

frm_W_OrvSqlMain::frm_W_OrvSqlMain(QWidget *parent) : QMainWindow(parent)
{
    g_main = this;
    setObjectName(QStringLiteral("frm_W_OrvSqlMain"));
    setWindowTitle(QStringLiteral("ORV SQL 2002 (Main)"));
    inputBox = [this](const QString &prompt, const QString &title) {
        return askPassword(this, prompt, title).value_or(QString());
    };
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    auto *head = new QWidget(central);
    buildHead(head);
    outer->addWidget(head);
    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    body->addWidget(buildListBar());
    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    auto *switches = new QHBoxLayout;
    const char *switchTexts[] = {"로그인", "메세지", "일정메모", "전화번호부"};
    for (int i = 0; i < 4; ++i) {
        auto *b = button(QStringLiteral("Ribbon_W_Main_%1").arg(i), QString::fromUtf8(switchTexts[i]), central);
        m_panelSwitch[i] = b;
        switches->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { Panel_Switch(i); });
    }
    right->addLayout(switches);
    m_frames[0] = buildLoginPanel();
    m_frames[1] = buildMessagePanel();
    m_frames[2] = m_schedule = new SchedulePanel(central);
    m_frames[3] = m_telBook = new TelBookPanel(central);
    for (int i = 0; i < 4; ++i) {
        right->addWidget(m_frames[i], 1);
        m_frames[i]->setVisible(i == 0);
    }
    setCentralWidget(central);
    Winsock1 = new QUdpSocket(this);
    S_Call::Set_Socket(Winsock1);
    connect(Winsock1, &QUdpSocket::readyRead, this, [this] {
        while (Winsock1->hasPendingDatagrams())
            Winsock1->receiveDatagram();
    });
}

frm_W_OrvSqlMain::~frm_W_OrvSqlMain()
{
    if (g_main == this)
        g_main = nullptr;
}

void frm_W_OrvSqlMain::buildHead(QWidget *parent)
{
    auto *row = new QHBoxLayout(parent);
    Label_Build = new QLabel(parent);
    Label_Build->setObjectName(QStringLiteral("Label_Build"));
    orv::app::watchEvents(Label_Build, this);
    m_dbName = new QLabel(parent);
    m_dbName->setObjectName(QStringLiteral("Panel_W_DbName"));
    m_sqlDb = new QLabel(QStringLiteral("DB"), parent);
    m_sqlDb->setObjectName(QStringLiteral("Panel_W_SqlDb"));
    m_sqlDb->setFrameShape(QFrame::Panel);
    m_sqlDb->setFrameShadow(QFrame::Raised);
    orv::app::watchEvents(m_sqlDb, this);
    row->addWidget(Label_Build, 1);
    row->addWidget(m_dbName);
    row->addWidget(m_sqlDb);
    const char *texts[] = {"_", "□", "X"};
    for (int i = 0; i < 3; ++i) {
        m_headCom[i] = button(QStringLiteral("Ribbon_W_HeadCom_%1").arg(i), QString::fromUtf8(texts[i]), parent);
        // A press leaves an open cell edit (the schedule's) as it is.
        m_headCom[i]->setFocusPolicy(Qt::NoFocus);
        row->addWidget(m_headCom[i]);
    }
    connect(m_headCom[0], &QAbstractButton::clicked, this, [this] { minimiseUnlessModal(this); });
    connect(m_headCom[1], &QAbstractButton::clicked, this, &QWidget::showMaximized);
    connect(m_headCom[2], &QAbstractButton::clicked, this, &frm_W_OrvSqlMain::Exit_Click);
}

QToolBox *frm_W_OrvSqlMain::buildListBar()
{
    m_listBar = new QToolBox(this);
    m_listBar->setObjectName(QStringLiteral("ListBar_Main"));
    m_listBar->setFixedWidth(180);
    for (const QString &group : ListBar::groups()) {
        auto *list = new QListWidget(m_listBar);
        for (const ListBar::Entry &e : ListBar::entries())
            if (e.group == group)
                list->addItem(e.caption);
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { ListBar_Click(it->text()); });
        m_listBar->addItem(list, group);
    }
    // The master tables may have been loaded (or emptied) since the login,
    // by a master window or the loader: the status line is told anew.
    connect(m_listBar, &QToolBox::currentChanged, this, [this] {
        if (UserRec().UserLogin_B)
            MasterData_Notice();
    });
    return m_listBar;
}

QFrame *frm_W_OrvSqlMain::buildMessagePanel()
{
    m_msgPanel = new QFrame(this);
    m_msgPanel->setObjectName(QStringLiteral("Frame_W_Main_1"));
    auto *box = new QVBoxLayout(m_msgPanel);
    auto *caption = new QLabel(m_msgPanel);
    m_msgUsers = new QListWidget(m_msgPanel);
    m_msgUsers->setObjectName(QStringLiteral("List_W_Msg"));
    box->addWidget(caption);
    box->addWidget(m_msgUsers, 1);
    connect(m_msgUsers, &QListWidget::currentTextChanged, caption, [caption](const QString &t) {
        caption->setText(QStringLiteral("[ User ID : ") + t + QStringLiteral(" ]"));
    });
    return m_msgPanel;
}

void frm_W_OrvSqlMain::Form_Load()
{
    m_telBook->reloadFlag = true;
    m_schedule->rebuildFlag = true;
    Msg::show(SqlServer_Settings_Load());
    if (trimSpaces(AdoEngine().ServerName_T()).isEmpty()) {
        frm_W_SqlDb dlg(this);
        dlg.exec();
    }
    Startup_Files();
    Class_W_SubFunction::Form_Center(this, 557, 567);
    Class_W_SubFunction::LoadAllPictures(this);
    Label_Build->setText(QStringLiteral("ORV SQL 2002 의원 진료관리\nCertification No. ")
                         + DimPublic().Ask_SW_Approval_No);
    show();
    LogIn_Prefill();
    Handle_File_Write();
    if (hooks().receiptFreeText)
        hooks().receiptFreeText();
    DbName_Caption();
    Socket_Bind();
}

void frm_W_OrvSqlMain::Startup_Files()
{
    if (!QFileInfo(OrvPaths::map(QStringLiteral("C:\\tolmere"))).isFile()) {
        S_Module::Path_Folders_Ensure(QStringLiteral("C:\\tolmere\\data"));
        S_Module::Path_Folders_Ensure(QStringLiteral("C:\\tolmere\\logs"));
    }
}

void frm_W_OrvSqlMain::Handle_File_Write()
{
    const QString path = handleFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    // Companion programs find this running copy by its process id.
    SaveFile::save(path, QByteArray::number(QCoreApplication::applicationPid()) + "\r\n");
}

void frm_W_OrvSqlMain::Socket_Bind()
{
    // A second copy on this computer finds the port taken; that is ignored.
    Winsock1->bind(QHostAddress::AnyIPv4, udpPort, QAbstractSocket::DontShareAddress);
}

void frm_W_OrvSqlMain::DbName_Caption() { m_dbName->setText(QStringLiteral("Data : ") + DimPublic().Dbname_T); }

void frm_W_OrvSqlMain::Db_Panel_Press()
{
    m_sqlDb->setFrameShadow(QFrame::Sunken);
    frm_W_SqlDb dlg(this);
    dlg.exec();
    DbName_Caption();
    m_sqlDb->setFrameShadow(QFrame::Raised);
}

void frm_W_OrvSqlMain::Exit_Click()
{
    DimPublic().Temp_T = QStringLiteral("Orv Sql 2002를 종료합니다.");
    const bool exits = closingConfirmed(this, [] {
        DimPublic().Temp_I = static_cast<short>(
            MsgBox(DimPublic().Temp_T, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QStringLiteral("작업 종료")));
        return DimPublic().Temp_I == Msg::Yes;
    });
    if (!exits)
        return;
    QFile::remove(handleFilePath());
    QCoreApplication::exit(0);
}

void frm_W_OrvSqlMain::Close_While_Preparing(QCloseEvent *event)
{
    static const QString kQuestion =
        QStringLiteral("데이터베이스를 이 버전의 프로그램에 맞게 준비하는 중입니다. 지금 끝내면 하던 단계는 "
                       "데이터베이스가 되돌리고, 남은 준비는 다음에 프로그램을 시작할 때 합니다.\n\n"
                       "프로그램을 끝낼까요?");
    event->ignore();
    if (MsgBox(kQuestion, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QStringLiteral("작업 종료")) != Msg::Yes)
        return;
    QFile::remove(handleFilePath());
    std::fflush(nullptr);
    // The work's thread is in the middle of a statement or a wait: the
    // process ends with it, and the database undoes the step's transaction
    // and gives the schema lock back, as after a kill.
    ::_exit(0);
}

void frm_W_OrvSqlMain::closeEvent(QCloseEvent *event)
{
    if (SchemaWork::running()) {
        Close_While_Preparing(event);
        return;
    }
    AdoEngine().Close_Db();
    QFile::remove(handleFilePath());
    event->accept();
}

void frm_W_OrvSqlMain::ListBar_Click(const QString &caption)
{
    const ListBar::Entry *entry = ListBar::find(caption);
    if (entry && entry->action == ListBar::Action::Exit) {
        m_headCom[2]->click();
        return;
    }
    if (!UserRec().UserLogin_B)
        return;
    MasterData_Notice();
    Class_W_SubFunction::Public_Dim_Clear();
    switch (ListBar::decide(caption)) {
    case ListBar::Verdict::Refuse:
        MsgBox(ListBar::refusalText(), Msg::Information, ListBar::refusalTitle());
        return;
    case ListBar::Verdict::Act:
        Act(*entry);
        return;
    case ListBar::Verdict::Ignore:
        return;
    }
}

void frm_W_OrvSqlMain::Act(const ListBar::Entry &entry)
{
    switch (entry.action) {
    case ListBar::Action::OpenDeskClear2:
        Class_W_SubFunction::Public_Dim_Clear();
        DeskRegistry::open(entry.target, false);
        break;
    case ListBar::Action::OpenDesk:
        DeskRegistry::open(entry.target, false);
        break;
    case ListBar::Action::OpenDeskModal:
        DeskRegistry::open(entry.target, true);
        break;
    case ListBar::Action::Companion:
        Companion::start(entry.target.split(QLatin1Char('|')));
        break;
    case ListBar::Action::WebPage:
        QDesktopServices::openUrl(QUrl(ListBar::webAddress(entry.target)));
        break;
    case ListBar::Action::Exit:
    case ListBar::Action::Nothing:
        break;
    }
}

void frm_W_OrvSqlMain::Panel_Switch(int index)
{
    if (!UserRec().UserLogin_B || index < 0 || index > 3)
        return;
    for (int i = 0; i < 4; ++i)
        m_frames[i]->setVisible(i == index);
    if (m_telBook->reloadFlag)
        m_telBook->TelBook_Tree_Fill();
    if (index == 2 && m_schedule->rebuildFlag)
        m_schedule->Month_Rebuild();
    if (index == 1)
        MsgUser_List_Fill();
    QuickGrid_Visible();
}

bool frm_W_OrvSqlMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sqlDb && event->type() == QEvent::MouseButtonPress) {
        Db_Panel_Press();
        return true;
    }
    if (watched == Label_Build && event->type() == QEvent::MouseButtonPress && hooks().certificationLabelClick) {
        hooks().certificationLabelClick();
        return true;
    }
    if (watched == Panel_W_LogInOff && event->type() == QEvent::MouseButtonDblClick) {
        Maintenance_Mode_Ask();
        return true;
    }
    return loginKeys(watched, event) || QMainWindow::eventFilter(watched, event);
}

orv::app::HookSlots hookSlots(const frm_W_OrvSqlMain::Hooks &h)
{
    static_assert(orv::app::holdsHooks<frm_W_OrvSqlMain::Hooks>(2),
                  "every hook of frm_W_OrvSqlMain::Hooks is listed here");
    return {
        {QStringLiteral("frm_W_OrvSqlMain::Hooks::receiptFreeText"), bool(h.receiptFreeText), QString()},
        {QStringLiteral("frm_W_OrvSqlMain::Hooks::certificationLabelClick"), bool(h.certificationLabelClick),
         QString()},
    };
}
