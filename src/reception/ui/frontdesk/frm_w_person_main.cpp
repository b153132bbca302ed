/*
 * Builds the front desk's main window: a tab widget with patient search, registration and two
 * payment pages, and a splitter with the waiting list and the cash desk. The constructor creates
 * the widgets, then loads layouts, callbacks and settings; the choices saved at the last close are
 * restored when the window is first shown. Settings are read again when it is shown after a close,
 * so that part must bear repeating. The lists share one set of grid models and flags, and the
 * flags keep handlers quiet while the program itself changes tabs or rows.
 */
#include "reception/ui/frontdesk/frm_w_person_main.h"

#include "app/ui/eventwatch.h"
#include "reception/eligibility/nhiccompanion.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/combofillers.h"
#include "app/ui/deskregistry.h"
#include "app/ui/formhelpers.h"
#include "app/base/msgservice.h"
#include "app/rules/helpers.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/spreadview.h"
#include "app/ui/windowlayout.h"
#include "app/organiser/subfunction_holidays.h"
#include "reception/frontdesk/frontdeskfiles.h"
#include "reception/frontdesk/frontdesktools.h"
#include "reception/frontdesk/paymenttabs.h"
#include "reception/frontdesk/coversheet.h"
#include "reception/frontdesk/receptionslip.h"
#include "reception/frontdesk/waitingcommands.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/ui/frontdesk/degitabs.h"
#include "reception/ui/frontdesk/patientsearchpanel.h"
#include "reception/ui/frontdesk/refreshhook.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"
#include "reception/ui/slips/frm_m_cardxy.h"
#include "reception/ui/slips/pageprints.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <functional>

using namespace orv::app;
using namespace orv::reception;
using namespace Class_W_SubFunction;

namespace {

// Waiting-grid and cash-desk headings.
const char *const kDegiHeads[kDegiCols] = {"수진자", "나이", "접수시간", "대기", "접수", "과",
                                           "실",     "챠트번호", "외,입", "접수일", "비고"};
// The position in the array is the column: entry 0 heads column 1. Column constants such as
// kSuNapChartNo have to agree with this order, so an insertion moves both. Too few captions still
// compile and leave blank headings at the end.
const char *const kSuNapHeads[kSuNapCols] = {"수진자", "수납",   "총수납액",  "나이",   "카드수납액", "현금수납액",
                                             "당일미수", "당일미수입", "현 미수", "과",     "실",         "챠트번호",
                                             "외입",   "접수일", "미수입금(카드)", "카드명칭"};
const char *const kBankHeads[kBankCols] = {
    "수진자명", "나이", "수납", "수납할금액", "총진료비", "D C", "외래", "과", "순서", "수납한금액",
    "수납한금액(카드)", "수납한금액(현금)", "미수금", "미수입금  (카드)", "미수입금  (현금)", "DC", "비급여",
    "보험총진료비", "보험청구액", "보험부담금", "보험장애인", "보험대불금", "메모", "챠트번호", "접수일", "진료시간",
    "의사명", "수납자명", "환불금", "환불(카드취소)", "환불(현금)", "카드명칭(수납)", "카드명칭(미수)",
    "카드명칭(환불)", "선납한금액", "선납한금액(카드)", "선납한금액(현금)", "입/외", "삭제", "수납DC"};

void setHeads(SpreadModel &g, const char *const *heads, int n)
{
    for (int c = 1; c <= n; ++c)
        g.setText(0, c, QString::fromUtf8(heads[c - 1]));
}

// Command buttons: caption (empty for a picture button) and tool tip.
const char *const kCommandCaptions[13] = {"",          "",          "대기자 전환", "수납대기 삭제", "",
                                          "진료대기 전환", "",          "저장+접수(Ins)", "화면지우기",  "저  장  만",
                                          "접수 (J)",  "수정 (E)",  "신규 (N)"};

// The picture buttons: their tag (the picture in the program folder's
// "background") and the caption they show while that file is missing.
struct PictureButton {
    int index;
    const char *tag;
    const char *caption;
};
const PictureButton kPictureButtons[] = {
    {0, "P:수납대기읽기.gif", "수납대기 읽기"},
    {1, "P:대기자삭제.gif", "대기자 삭제"},
    {4, "P:다시읽기.gif", "다시 읽기"},
    {6, "P:미수환불.gif", "미수/환불"},
};

// The picture of a tool of the button band: its caption + ".gif", but for
// three tools.
QString toolPicture(const QString &caption)
{
    if (caption == QStringLiteral("진료카드접수"))
        return QStringLiteral("진료카드.gif");
    if (caption == QStringLiteral("환자사진"))
        return QStringLiteral("환자사진-J.gif");
    if (caption == QStringLiteral("물리치료실"))
        return QStringLiteral("물리치료.gif");
    return caption + QStringLiteral(".gif");
}

// The caption panel of the waiting list: tells its owner when it is resized.
class DegiCaption : public QLabel
{
public:
    // The callback is called without a check at each resize, so it must not be empty; it may use
    // widgets that are assigned only after this constructor, since resize events come later.
    DegiCaption(const QString &text, QWidget *parent, std::function<void()> resized)
        : QLabel(text, parent), m_resized(std::move(resized))
    {
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        m_resized();
    }

private:
    std::function<void()> m_resized;
};

} // namespace

frm_W_Person_Main::frm_W_Person_Main(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm_W_Person_Main"));
    setWindowTitle(QStringLiteral("Orv SQL 2002 신상 접수 등록"));
    // The command buttons come before the tabs and panels because the build methods only place
    // them in their rows. Their index is the command number passed to commandClicked().
    for (int i = 0; i < 13; ++i) {
        Ribbon_W_Command[i] = new QPushButton(QString::fromUtf8(kCommandCaptions[i]), this);
        Ribbon_W_Command[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        Ribbon_W_Command[i]->setAutoDefault(false);
        // A click leaves the keyboard focus in the field being edited, so the command runs without
        // that field losing it.
        Ribbon_W_Command[i]->setFocusPolicy(Qt::NoFocus);
        connect(Ribbon_W_Command[i], &QPushButton::clicked, this, [this, i] { commandClicked(i); });
    }
    for (const PictureButton &b : kPictureButtons) {
        Ribbon_W_Command[b.index]->setProperty("tag", QString::fromUtf8(b.tag));
        Ribbon_W_Command[b.index]->setText(QString::fromUtf8(b.caption));
    }
    Ribbon_W_Command[6]->setToolTip(QStringLiteral("미수/환불 처리"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    buildToolBar();
    v->addWidget(menuBand);
    v->addWidget(buttonBand);

    Tab_W_Person = new QTabWidget(this);
    Tab_W_Person->setObjectName(QStringLiteral("Tab_W_Person"));
    Tab_W_Person->addTab(buildIndexTab(), QStringLiteral("색인F1"));
    Tab_W_Person->addTab(buildRegistrationTab(), QStringLiteral("등록F2"));
    // The page numbers 3 and 4 belong to createPage(), not to the tab widget, where these pages
    // are at index 2 and 3. A null page is replaced by a label, so the number of tabs stays the
    // same.
    for (int tab : {3, 4}) {
        QWidget *page = paymentTabs().createPage(tab, Tab_W_Person);
        if (!page) {
            auto *l = new QLabel(DeskRegistry::notAvailableText(), Tab_W_Person);
            l->setAlignment(Qt::AlignCenter);
            page = l;
        }
        Tab_W_Person->addTab(page, tab == 3 ? QStringLiteral("수납장부") : QStringLiteral("통장식수납"));
    }

    // Has to exist before the two panels, which are created as its children; placePanels() later
    // gives them their order and fills the outer splitter.
    Splitter_W_Degi = new QSplitter(Qt::Horizontal, this);
    Splitter_W_Degi->setObjectName(QStringLiteral("Splitter_W_Degi"));
    SSPanel4 = buildWaitingPanel();
    SSPanel5 = buildPaymentPanel();
    auto *body = new QSplitter(Qt::Vertical, this);
    body->setObjectName(QStringLiteral("Splitter_W_Person"));
    v->addWidget(body, 1);

    CRequest = new QLabel(this);
    CRequest->setObjectName(QStringLiteral("CRequest"));
    CRequest->hide();
    buildReceptionTimeBox();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 ticks every five seconds and starts in openSettings(); Timer2, every second, is only
    // set up here.
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &frm_W_Person_Main::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &frm_W_Person_Main::Timer2_Timer);
    nhicCompanion = &NhicCompanion::instance();

    // The filter sits on the whole application, so this object sees the events of all its windows
    // until the destructor removes it. loadWindow() comes last because it uses the widgets made
    // above.
    orv::app::watchEvents(qApp, this);
    loadWindow();
}

frm_W_Person_Main::~frm_W_Person_Main()
{
    // First of all, so that no event reaches the filter while the window is being taken apart.
    qApp->removeEventFilter(this);
    // closeEvent() has already saved when m_closing is set; a window destroyed without being
    // closed is saved here, while its widgets still exist.
    if (!m_closing)
        saveOnClose();
    m_sendList.InfFile_Delete();
    saveGridLayouts();
    PersonMain_Loaded_B = false;
    resetFrontDeskServices();
}

QString frm_W_Person_Main::YmdStart_T() const { return registration->ymdStart(); }

// The date is read back from the day button's caption: the first ten characters lose their dashes,
// so a caption starting 2024-03-05 gives 20240305. Changing the format of that caption changes the
// date returned here.
QString frm_W_Person_Main::workingDate() const
{
    return id_day_button->text().left(10).remove(QLatin1Char('-'));
}

void frm_W_Person_Main::buildToolBar()
{
    menuBand = new QToolBar(QStringLiteral("Menu_Title"), this);
    menuBand->setObjectName(QStringLiteral("Menu_Title"));
    for (const ToolMenu &m : toolMenus()) {
        auto *button = new QToolButton(menuBand);
        button->setText(m.caption);
        button->setObjectName(m.caption);
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        // An item marked with '>' goes into the submenu opened last, without its mark. The pointer
        // is null until 자료관리 comes up, so toolMenus() must list that item before any marked one of
        // the same menu.
        QMenu *sub = nullptr;
        for (const QString &item : m.items) {
            if (item == QLatin1String("-")) {
                menu->addSeparator();
            } else if (item.startsWith(QLatin1Char('>'))) {
                const QString caption = item.mid(1);
                sub->addAction(caption, this, [this, caption] { toolClicked(caption); });
            } else if (item == QStringLiteral("자료관리")) {
                sub = menu->addMenu(item);
            } else {
                menu->addAction(item, this, [this, item] { toolClicked(item); });
            }
        }
        button->setMenu(menu);
        menuBand->addWidget(button);
    }
    id_day_button = new QToolButton(menuBand);
    id_day_button->setObjectName(QStringLiteral("id_day_button"));
    id_time_button = new QToolButton(menuBand);
    id_time_button->setObjectName(QStringLiteral("id_시간_버튼"));
    menuBand->addWidget(id_day_button);
    menuBand->addWidget(id_time_button);
    // The caption is read at the click instead of being captured here, since the day is written on
    // its button only later, in openSettings().
    connect(id_day_button, &QToolButton::clicked, this, [this] { toolClicked(id_day_button->text()); });
    connect(id_time_button, &QToolButton::clicked, this, [this] { toolClicked(id_time_button->text()); });

    buttonBand = new QToolBar(QStringLiteral("Button_Title"), this);
    buttonBand->setObjectName(QStringLiteral("Button_Title"));
    buttonBand->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const QString &caption : toolButtons()) {
        const QPixmap picture(OrvPaths::programPath(QStringLiteral("background/") + toolPicture(caption)));
        QAction *a = buttonBand->addAction(picture.isNull() ? QIcon() : QIcon(picture), caption, this,
                                           [this, caption] { toolClicked(caption); });
        a->setObjectName(caption);
        buttonBand->addSeparator();
    }
}

QWidget *frm_W_Person_Main::buildIndexTab()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    searchPanel = new PatientSearchPanel(false, page);
    v->addWidget(searchPanel, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (int i : {10, 11, 12})
        row->addWidget(Ribbon_W_Command[i]);
    v->addLayout(row);
    connect(searchPanel, &PatientSearchPanel::picked, this, &frm_W_Person_Main::openListedPatient);
    return page;
}

QWidget *frm_W_Person_Main::buildRegistrationTab()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    registration = new RegistrationTab(page);
    v->addWidget(registration, 1);
    connect(registration, &RegistrationTab::patientCountAsked, this, &frm_W_Person_Main::showPatientCount);
    auto *row = new QHBoxLayout;
    Com_W_ChartNo = registration->panel()->Com_W_ChartNo;
    Command_S_nhic = new QPushButton(QStringLiteral("자격조회"), page);
    Command_S_nhic->setObjectName(QStringLiteral("Command_S_nhic"));
    Command_S_nhic->setToolTip(QStringLiteral("Ctrl + F1"));
    Com_W_CardPrint = new QPushButton(QStringLiteral("진료카드 출력"), page);
    Com_W_CardPrint->setObjectName(QStringLiteral("Com_W_CardPrint"));
    Command_W_Print = new QPushButton(QStringLiteral("챠트출력"), page);
    Command_W_Print->setObjectName(QStringLiteral("Command_W_Print"));
    connect(Command_W_Print, &QPushButton::clicked, this, [this] { openDesk(QStringLiteral("frm_W_Chart_Print")); });
    connect(Command_S_nhic, &QPushButton::clicked, this, &frm_W_Person_Main::Command_S_nhic_Click);
    connect(Com_W_CardPrint, &QPushButton::clicked, this, &frm_W_Person_Main::printPatientCard);
    Com_W_CardPrint->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Com_W_CardPrint, &QWidget::customContextMenuRequested, this, [this] {
        Frm_M_CardXY dlg(this);
        dlg.exec();
    });
    for (QPushButton *b : {Command_S_nhic, Com_W_CardPrint, Command_W_Print})
        row->addWidget(b);
    row->addStretch(1);
    for (int i : {7, 8, 9})
        row->addWidget(Ribbon_W_Command[i]);
    v->addLayout(row);
    return page;
}

QWidget *frm_W_Person_Main::buildWaitingPanel()
{
    auto *panel = new QWidget(Splitter_W_Degi);
    panel->setObjectName(QStringLiteral("SSPanel4"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    // The delete button lies on the caption without a layout, so each resize must place it: its
    // left edge is kept kDeleteButtonFromRight pixels from the caption's right edge.
    Panel_W_Degi = new DegiCaption(QStringLiteral(" [ 대기:0명 ]"), panel, [this] {
        Ribbon_W_Command[1]->move(Panel_W_Degi->width() - kDeleteButtonFromRight, 0);
    });
    Panel_W_Degi->setObjectName(QStringLiteral("Panel_W_Degi"));
    Ribbon_W_Command[1]->setParent(Panel_W_Degi);
    // No wider than that distance, or the button would run past the caption's right edge.
    Ribbon_W_Command[1]->resize(std::min(Ribbon_W_Command[1]->sizeHint().width(), kDeleteButtonFromRight),
                                Ribbon_W_Command[1]->sizeHint().height());
    // A change of parent hides a widget, so the button must be shown again; the label does not
    // count it in its own size, hence the minimum height below.
    Ribbon_W_Command[1]->show();
    Panel_W_Degi->setMinimumHeight(Ribbon_W_Command[1]->height());
    ComBo_W_Degi = new QComboBox(panel);
    ComBo_W_Degi->setObjectName(QStringLiteral("ComBo_W_Degi"));
    head->addWidget(Panel_W_Degi, 1);
    head->addWidget(ComBo_W_Degi);
    v->addLayout(head);
    Tab_W_Degi = new DegiTabWidget(panel);
    Tab_W_Degi->setObjectName(QStringLiteral("Tab_W_Degi"));
    // The pages hold nothing but room tab bars, so the tabs keep their own height and the list
    // below gets the space left.
    Tab_W_Degi->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    v->addWidget(Tab_W_Degi);
    Sp_W_Degi = new SpreadView(&m_lists.Sp_W_Degi, panel);
    Sp_W_Degi->setObjectName(QStringLiteral("Sp_W_Degi"));
    Sp_W_Degi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_Degi->setSelectionBehavior(QAbstractItemView::SelectRows);
    Sp_W_Degi->setContextMenuPolicy(Qt::CustomContextMenu);
    Sp_W_Degi->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(Sp_W_Degi, 1);
    setHeads(m_lists.Sp_W_Degi, kDegiHeads, kDegiCols);
    connect(Sp_W_Degi, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { openWaitingRow(i.row() + 1); });
    connect(Sp_W_Degi->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { degiHeaderClicked(s + 1, false); });
    connect(Sp_W_Degi->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint &p) {
        degiHeaderClicked(Sp_W_Degi->horizontalHeader()->logicalIndexAt(p) + 1, true);
    });
    Menu_W_Degi = new QMenu(this);
    Menu_W_Degi->setObjectName(QStringLiteral("Menu_W_Degi"));
    for (int i = 0; i < kDegiMenuItems; ++i) {
        const QString caption = degiMenuCaption(i);
        QAction *a = caption == QLatin1String("-") ? Menu_W_Degi->addSeparator()
                                                   : Menu_W_Degi->addAction(caption, this, [this, i] { Menu_W_Degi_Sel(i); });
        a->setObjectName(QStringLiteral("Menu_W_Degi_Sel_%1").arg(i));
    }
    connect(Sp_W_Degi, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = Sp_W_Degi->indexAt(p);
        if (!i.isValid())
            return;
        // Makes the row under the pointer current, so that the menu opens for the row the user
        // pointed at. A click below the last row opens none.
        Sp_W_Degi->setCurrentIndex(i);
        Menu_W_Degi->popup(Sp_W_Degi->viewport()->mapToGlobal(p));
    });
    // This signal comes only from the user's choice, so setting the index in firstActivation()
    // does not refresh the lists by itself.
    connect(ComBo_W_Degi, &QComboBox::activated, this, [this] {
        if (!m_lists.Degi_TabSetting_B)
            Refresh_Waiting_Lists();
    });
    return panel;
}

QWidget *frm_W_Person_Main::buildPaymentPanel()
{
    auto *panel = new QWidget(Splitter_W_Degi);
    panel->setObjectName(QStringLiteral("SSPanel5"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    Panel_W_SuNap = new QLabel(QStringLiteral(" [ 수납:0명 ]"), panel);
    Panel_W_SuNap->setObjectName(QStringLiteral("Panel_W_SuNap"));
    Check_W_SuNap = new QCheckBox(QStringLiteral("수납대기만"), panel);
    Check_W_SuNap->setObjectName(QStringLiteral("Check_W_SuNap"));
    Check_W_Ipwon = new QCheckBox(QStringLiteral("입원포함"), panel);
    Check_W_Ipwon->setObjectName(QStringLiteral("Check_W_Ipwon"));
    Check_W_Refresh = new QCheckBox(QStringLiteral("계속읽기"), panel);
    Check_W_Refresh->setObjectName(QStringLiteral("Check_W_Refresh"));
    Com_W_CD = new QPushButton(QStringLiteral("CD"), panel);
    Com_W_CD->setObjectName(QStringLiteral("Com_W_CD"));
    connect(Com_W_CD, &QPushButton::clicked, this, [] { paymentTabs().cdClicked(); });
    // Ten controls in one row: set close, so that the row fits beside the
    // waiting list on a 1280-pixel screen.
    head->setSpacing(3);
    head->addWidget(Panel_W_SuNap, 1);
    // The list type is spelled out because the pointers differ in type, and a plain braced list of
    // them would not compile. The order here is the order on screen, not that of the command
    // numbers.
    for (QWidget *w : std::initializer_list<QWidget *>{Check_W_SuNap, Check_W_Ipwon, Check_W_Refresh, Com_W_CD,
                                                      Ribbon_W_Command[0], Ribbon_W_Command[4], Ribbon_W_Command[2],
                                                      Ribbon_W_Command[3], Ribbon_W_Command[5], Ribbon_W_Command[6]})
        head->addWidget(w);
    v->addLayout(head);
    Sp_W_SuNap = new SpreadView(&m_lists.Sp_W_SuNap, panel);
    Sp_W_SuNap->setObjectName(QStringLiteral("Sp_W_SuNap"));
    setHeads(m_lists.Sp_W_SuNap, kSuNapHeads, kSuNapCols);
    Sp_W_SuNapBank = new SpreadView(&m_lists.Sp_W_SuNapBank, panel);
    Sp_W_SuNapBank->setObjectName(QStringLiteral("Sp_W_SuNapBank"));
    setHeads(m_lists.Sp_W_SuNapBank, kBankHeads, kBankCols);
    // Both lists share one place; firstActivation() hides the one the settings do not ask for.
    v->addWidget(Sp_W_SuNap, 1);
    v->addWidget(Sp_W_SuNapBank, 1);
    forwardListEvents(Sp_W_SuNap, &PaymentTabs::cashDeskCellChanged, &PaymentTabs::cashDeskDoubleClicked,
                      &PaymentTabs::cashDeskHeaderClicked, &PaymentTabs::cashDeskHeaderRightClicked);
    forwardListEvents(Sp_W_SuNapBank, &PaymentTabs::bankCellChanged, &PaymentTabs::bankDoubleClicked,
                      &PaymentTabs::bankHeaderClicked, &PaymentTabs::bankHeaderRightClicked);
    return panel;
}

// Takes pointers to PaymentTabs members rather than the functions themselves, so each event looks
// up the handler held at that moment, and one installed after the window was built is used too.
// Rows and columns go out counted from 1.
void frm_W_Person_Main::forwardListEvents(SpreadView *view, std::function<void(int, int)> PaymentTabs::*changed,
                                          std::function<void(int)> PaymentTabs::*doubleClicked,
                                          std::function<void(int)> PaymentTabs::*headerClicked,
                                          std::function<void(int)> PaymentTabs::*headerRightClicked)
{
    // Only the first cell of a changed range is reported. While SuNap_Loading_B is set, changes
    // made in filling the list are not taken for the user's.
    connect(view->grid(), &QAbstractItemModel::dataChanged, this, [this, changed](const QModelIndex &i) {
        if (!m_lists.SuNap_Loading_B)
            (paymentTabs().*changed)(i.row() + 1, i.column() + 1);
    });
    connect(view, &QAbstractItemView::doubleClicked, this,
            [doubleClicked](const QModelIndex &i) { (paymentTabs().*doubleClicked)(i.row() + 1); });
    QHeaderView *head = view->horizontalHeader();
    connect(head, &QHeaderView::sectionClicked, this, [headerClicked](int s) { (paymentTabs().*headerClicked)(s + 1); });
    head->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(head, &QWidget::customContextMenuRequested, this, [head, headerRightClicked](const QPoint &at) {
        const int s = head->logicalIndexAt(at);
        if (s >= 0)
            (paymentTabs().*headerRightClicked)(s + 1);
    });
}

void frm_W_Person_Main::buildReceptionTimeBox()
{
    Panel_W_JubTime = new QWidget(this);
    Panel_W_JubTime->setObjectName(QStringLiteral("Panel_W_JubTime"));
    auto *h = new QHBoxLayout(Panel_W_JubTime);
    h->addWidget(new QLabel(QStringLiteral("접수시간:"), Panel_W_JubTime));
    Mask_M_Defday = new QLineEdit(Panel_W_JubTime);
    Mask_M_Defday->setObjectName(QStringLiteral("Mask_M_Defday"));
    Mask_M_Defday->setInputMask(QStringLiteral("99:99:99;_"));
    orv::app::watchEvents(Mask_M_Defday, this);
    h->addWidget(Mask_M_Defday);
    for (int i = 0; i < 2; ++i) {
        Cmd_M_Defday[i] = new QPushButton(i == 0 ? QStringLiteral("확인") : QStringLiteral("취소"), Panel_W_JubTime);
        Cmd_M_Defday[i]->setObjectName(QStringLiteral("Cmd_M_Defday_%1").arg(i));
        connect(Cmd_M_Defday[i], &QPushButton::clicked, this, [this, i] { Cmd_M_Defday_Click(i); });
        h->addWidget(Cmd_M_Defday[i]);
    }
    // In no layout: it floats above the other widgets at a fixed place, and the filled background
    // keeps them from showing through. It starts out hidden.
    Panel_W_JubTime->setGeometry(300, 300, 320, 40);
    Panel_W_JubTime->setAutoFillBackground(true);
    Panel_W_JubTime->hide();
}

void frm_W_Person_Main::buildDepartmentTabs()
{
    const SetupRecord &s = Setup_Rec();
    // One tab more than there are departments, since index 0 stands for all of them; tab i
    // therefore matches s.Kwa(i).
    const int tabs = s.User.AskKwaSu_I + 1;
    m_deptCaptions.clear();
    m_roomCaptions.clear();
    int largest = 0;
    QList<QStringList> rooms(tabs);
    for (int i = 1; i < tabs; ++i) {
        const SetupKwaSlot &slot = s.Kwa(i);
        const QString item = Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(slot.Hos.Kwa_I));
        // The third character is dropped and the two after it are kept: an item "01 ABCD" gives
        // "01AB".
        m_deptCaptions << item.left(2) + item.mid(3, 2);
        rooms[i] << QStringLiteral("모든실");
        for (int j = 1; j <= slot.Hos.JinRouSilSu_I; ++j) {
            const QString dr = slot.Hang.DrName(short(j)).trimmed();
            rooms[i] << (dr.isEmpty() ? QStringLiteral("%1진료").arg(j) : dr);
        }
        largest = std::max(largest, int(rooms[i].size()));
    }
    // The tab for all departments offers as many numbered rooms as the largest one has. The sizes
    // include the entry for all rooms: with 2 and 4 rooms they are 3 and 5, so j runs from 1 to 4.
    rooms[0] << QStringLiteral("모든실");
    for (int j = 1; j < largest; ++j)
        rooms[0] << QStringLiteral("%1진료").arg(j);
    m_deptCaptions.prepend(QStringLiteral("모든과"));
    m_roomCaptions = rooms;
    // Rebuilt at every opening: the old bars go, and no list is refreshed
    // for the tabs as they change.
    const QSignalBlocker quiet(Tab_W_Degi);
    // clear() takes the pages out without deleting them, so the bars have to be deleted separately
    // before the list forgets them.
    Tab_W_Degi->clear();
    qDeleteAll(roomTabs);
    roomTabs.clear();
    for (int k = 0; k < tabs; ++k) {
        auto *bar = new DegiTabBar(Tab_W_Degi);
        bar->setObjectName(QStringLiteral("Tab_W_Degi_Room_%1").arg(k));
        for (const QString &c : rooms[k])
            bar->addTab(c);
        // The click can be signalled before the bar changes its current tab, so the refresh waits
        // for the next turn of the event loop and then reads the new one. A click on the current
        // tab refreshes as well.
        connect(bar, &QTabBar::tabBarClicked, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!m_lists.Degi_TabSetting_B)
                    Refresh_Waiting_Lists();
            });
        });
        roomTabs << bar;
        Tab_W_Degi->addTab(bar, m_deptCaptions.at(k));
    }
}

void frm_W_Person_Main::loadWindow()
{
    Class_W_SubFunction::LoadAllPictures(this);
    for (const PictureButton &b : kPictureButtons)
        if (!Ribbon_W_Command[b.index]->icon().isNull())
            Ribbon_W_Command[b.index]->setText({});
    loadGridLayouts();
    installListsInterface();
    m_hook = new RefreshHook([this](const QString &t) { setCRequest(t); }, this);
    // Rebuilding the tabs does not come here, as buildDepartmentTabs() blocks their signals; a
    // change by the user or by other code does, and refreshes the lists unless Degi_TabSetting_B
    // is set.
    connect(Tab_W_Degi, &QTabWidget::currentChanged, this, [this] {
        if (!m_lists.Degi_TabSetting_B)
            Refresh_Waiting_Lists();
    });
    openSettings();
    openIn(WindowLayout::availableArea(this));
}

// Runs in the constructor and again when the window is shown after a close, so whatever is added
// here must cope with the remains of the last opening. Setting m_firstActivation makes the next
// show event restore the saved choices too.
void frm_W_Person_Main::openSettings()
{
    PersonMain_Loaded_B = true;
    m_firstActivation = true;
    m_closing = false;
    M_DefModule::Card_Setting_Read();
    Combo_Item_In_PersonDegiBun(ComBo_W_Degi);
    registration->panel()->fillDepartmentLists();
    registration->clearPanel();
    const QDate today = Clock::today();
    // Must be set before workingDate() is called below, since that reads the date back from this
    // caption.
    id_day_button->setText(YMD_WeekDay_T(today));
    QPalette pal = id_day_button->palette();
    pal.setColor(QPalette::ButtonText, winColor(Class_W_SubFunction::Week_Color_L(today)));
    id_day_button->setPalette(pal);
    registration->setWorkingDate(workingDate());
    placePanels();
    buildDepartmentTabs();
    const SetupRecord &s = Setup_Rec();
    Command_W_Print->setVisible(s.User.JubSu_ChartPrint_B);
    const bool autoNo = s.Kwa(1).Jin.AutoChtNo_B;
    Com_W_ChartNo->setEnabled(autoNo);
    Ribbon_W_Command[9]->setText(autoNo ? QStringLiteral("저  장  만") : QStringLiteral("저 장 만[F7]"));
    setWindowTitle(frontDeskCaption(UserRec().UserId_T, UserRec().UserName_T));
    Command_S_nhic->setVisible(true);
    setPaneLimits();
    Timer1->start();
}

// QSplitter::addWidget() moves a widget it already holds to the end, so adding both in the wanted
// order also rearranges them on a later opening. With JubSu_Position_B set, the tabs come above
// the lists; with JubSu_SunapDegi_B, the cash desk comes before the waiting list.
void frm_W_Person_Main::placePanels()
{
    const SetupRecord &s = Setup_Rec();
    auto *body = findChild<QSplitter *>(QStringLiteral("Splitter_W_Person"));
    body->addWidget(s.User.JubSu_Position_B ? static_cast<QWidget *>(Tab_W_Person) : Splitter_W_Degi);
    body->addWidget(s.User.JubSu_Position_B ? static_cast<QWidget *>(Splitter_W_Degi) : Tab_W_Person);
    Splitter_W_Degi->addWidget(s.User.JubSu_SunapDegi_B ? SSPanel5 : SSPanel4);
    Splitter_W_Degi->addWidget(s.User.JubSu_SunapDegi_B ? SSPanel4 : SSPanel5);
}

// Hands other parts access to this window's lists through functions that hold its pointer, so they
// may be called only while the window lives.
void frm_W_Person_Main::installListsInterface()
{
    FrontDeskLists &l = frontDeskLists();
    // True when a row for this chart number has a state whose leading number is 0; the chart
    // numbers are compared without surrounding blanks.
    l.unpaidAtCashDesk = [this](const QString &chartNo) {
        const SpreadModel &g = m_lists.Sp_W_SuNap;
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.text(r, kSuNapChartNo).trimmed() == chartNo.trimmed() && leadingNumber(g.text(r, kSuNapState)) == 0)
                return true;
        return false;
    };
    l.selectedKwa = [this] { return currentFilter().selectedKwa(); };
    // Tab 0 means all rooms and is passed as -1, as is a negative index; room tab 3 is passed as
    // 3.
    l.selectedRoom = [this] {
        const int room = currentFilter().roomTab;
        return short(room > 0 ? room : -1);
    };
    l.Refresh_Waiting_Lists = [this] { Refresh_Waiting_Lists(); };
    l.stopRefreshTimer = [this] { Timer1->stop(); };
    l.startRefreshTimer = [this] { Timer1->start(); };
    // The texts of the panel's selected list items (empty when none).
    const auto comboItems = [this] {
        QStringList items;
        for (const QComboBox *c : registration->panel()->Combo_W_In)
            items << (c->currentIndex() >= 0 ? c->currentText() : QString());
        return items;
    };
    l.receptionSlipValues = [this, comboItems] { return slipValues(registration->panel()->panel(), comboItems()); };
    l.coverSheetValues = [this, comboItems] {
        return coverValues(registration->panel()->panel(), comboItems(), Clock::today());
    };
}

void frm_W_Person_Main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again after a close: opened as the first time, since the close
    // stopped the timer and settings may have changed meanwhile.
    if (m_closing)
        openSettings();
    // The saved choices are restored before activated() opens a waiting chart number;
    // m_firstActivation also keeps changeEvent() from opening it earlier.
    if (m_firstActivation)
        firstActivation();
    activated();
}

void frm_W_Person_Main::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_firstActivation)
        activated();
}

void frm_W_Person_Main::firstActivation()
{
    const ListConditions c = readConditions();
    // A stored index outside the box, for instance from a longer list, falls back to entry 1.
    // Choosing it here starts no refresh, so the lists are read explicitly below, after all the
    // conditions are set.
    ComBo_W_Degi->setCurrentIndex(c.degiFilter >= 0 && c.degiFilter < ComBo_W_Degi->count() ? c.degiFilter : 1);
    Check_W_SuNap->setChecked(c.suNapOnly);
    Check_W_Ipwon->setChecked(c.ipwonInclude);
    Check_W_Refresh->setChecked(c.keepReading);
    Refresh_Waiting_Lists();
    const int pane = readPaneWidth();
    if (pane > 0) {
        QList<int> sizes = Splitter_W_Degi->sizes();
        // At least one pixel is left for the second pane. A stored width of 500 with panes of 300
        // and 400 gives 500 and 200; while the panes have no size yet the total is 501, giving 500
        // and 1.
        const int total = std::max(sizes.value(0) + sizes.value(1), pane + 1);
        Splitter_W_Degi->setSizes({pane, total - pane});
    }
    const SetupRecord &s = Setup_Rec();
    m_sendList.SendFolder_T = s.Kwa(1).Path.Send_T;
    m_sendList.UserName_T = UserRec().UserName_T;
    m_sendList.JobName_T = QStringLiteral("접수");
    m_sendList.FileName_Setting();
    m_sendList.MyFile_Delete();
    if (s.User.JubSu_PersonRegist_B)
        Tab_W_Person->setCurrentIndex(1);
    // Staff names are taken from column 2 of the main window's user list; without that window or
    // its list, setStaff() is not called.
    if (const frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance(); main && main->Sp_UserList) {
        QStringList staff;
        for (int r = 1; r <= main->Sp_UserList->MaxRows(); ++r)
            staff << main->Sp_UserList->text(r, 2);
        paymentTabs().setStaff(staff);
    }
    // One of the two lists shows, chosen by the setting of the user's department; the CD button
    // goes with the ordinary list.
    const bool bank = s.Kwa(s.User.UserKwaTabIndex).Jin.Bank_List_Use_B;
    Com_W_CD->setVisible(!bank);
    Sp_W_SuNap->setVisible(!bank);
    Sp_W_SuNapBank->setVisible(bank);
    m_firstActivation = false;
}

void frm_W_Person_Main::activated()
{
    if (SimSaChartNo_T.trimmed().isEmpty())
        return;
    // Copied and cleared before the patient is opened, so an activation that arrives during the
    // opening finds nothing and does not open the patient twice.
    const QString chartNo = SimSaChartNo_T;
    SimSaChartNo_T.clear();
    Tab_W_Person->setCurrentIndex(1);
    registration->openChartNo(chartNo);
}

// Reads the live widgets, so it has to run while they exist. The braces fill the conditions by
// position: the waiting filter first, then the three check boxes in the order in which
// firstActivation() restores them.
void frm_W_Person_Main::saveOnClose()
{
    PersonMain_Loaded_B = false;
    writePaneWidth(Splitter_W_Degi->sizes().value(0));
    writeConditions({ComBo_W_Degi->currentIndex(), Check_W_SuNap->isChecked(), Check_W_Ipwon->isChecked(),
                     Check_W_Refresh->isChecked()});
}

void frm_W_Person_Main::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    Timer2->stop();
    clearNhicClipboard();
    saveOnClose();
    m_sendList.InfFile_Delete();
    // Tells the destructor that saving is done and showEvent() that the settings must be read
    // again, since closing only hides the window unless it is deleted on close.
    m_closing = true;
    QWidget::closeEvent(event);
}

namespace {

// The order holds, for each place from left to right, the column shown there, counted from 1; the
// widths stay in the grid's own column order. With the third of three columns dragged to the
// front, the order is 3, 1, 2.
GridLayout layoutOf(const SpreadView *view, int cols)
{
    GridLayout l;
    for (int visual = 0; visual < cols; ++visual)
        l.order << view->horizontalHeader()->logicalIndex(visual) + 1;
    for (int c = 0; c < cols; ++c)
        l.widths << view->horizontalHeader()->sectionSize(c);
    return l;
}

// Fills the places from left to right. A column is fetched from its place or further right, so
// those already set stay put: for 3, 1, 2 the first step moves column 3 to the front and the rest
// is in place.
void applyLayout(SpreadView *view, const GridLayout &l)
{
    QHeaderView *h = view->horizontalHeader();
    for (int visual = 0; visual < l.order.size() && visual < h->count(); ++visual) {
        const int logical = l.order.at(visual) - 1;
        if (logical < h->count())
            h->moveSection(h->visualIndex(logical), visual);
    }
    for (int c = 0; c < l.widths.size() && c < h->count(); ++c)
        if (l.widths.at(c) > 0)
            h->resizeSection(c, l.widths.at(c));
}

} // namespace

// A list without a saved file keeps the order and widths it was built with. The waiting list's
// column count is set to kDegiCols either way.
void frm_W_Person_Main::loadGridLayouts()
{
    if (QFile::exists(degiLayoutFile()))
        applyLayout(Sp_W_Degi, readGridLayout(degiLayoutFile()));
    m_lists.Sp_W_Degi.setMaxCols(kDegiCols);
    if (QFile::exists(suNapLayoutFile()))
        applyLayout(Sp_W_SuNap, readGridLayout(suNapLayoutFile()));
}

void frm_W_Person_Main::saveGridLayouts()
{
    QFile::remove(degiLayoutFile());
    writeGridLayout(degiLayoutFile(), layoutOf(Sp_W_Degi, m_lists.Sp_W_Degi.MaxCols()));
    QFile::remove(suNapLayoutFile());
    if (m_lists.Sp_W_SuNap.MaxCols() != kSuNapCols)
        writeGridLayout(suNapLayoutFile(), layoutOf(Sp_W_SuNap, m_lists.Sp_W_SuNap.MaxCols()));
}

void frm_W_Person_Main::printPatientCard()
{
    const RegistrationPanel p = registration->panel()->panel();
    const std::unique_ptr<QPrinter> printer = pagePrinter()();
    // The namespace is written out because inside this method the plain name finds the member,
    // which takes no arguments.
    orv::reception::printPatientCard(*printer, cardLayout(p.mask[0], p.text[0], p.mask[1], M_DefModule::Card_Pos_Dim));
    MsgBox(QStringLiteral("진료증카드 출력 완료"));
}
