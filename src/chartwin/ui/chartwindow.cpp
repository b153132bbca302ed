/*
 * Builds the widget tree of the chart window in its doctor and administration variants. The
 * constructor runs the build steps in a fixed order: ribbon buttons and menus first, because the
 * header takes finished ribbon buttons, then the header above a three-part splitter, and last the
 * steps that work over the finished tree. Grids are views over models held in m_screen and are
 * registered by name in `grids`; page() fills a place with a feature's panel or, failing that,
 * with such grids. Edit controls made here write each change into m_screen through their signals,
 * while menus, ribbon and tool bar only pass an id or element number to a handler.
 */
#include "chartwin/ui/chartwindow.h"

#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "chartwin/shell/charthooks.h"
#include "chartwin/ui/chartgridcontrols.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/claimspanel.h"
#include "chartwin/ui/images/drawingpane.h"
#include "chartwin/ui/images/imagespanel.h"
#include "chartwin/ui/laborders/labpaperpanel.h"
#include "chartwin/ui/laborders/xraypaperpanel.h"
#include "chartwin/ui/notes/chartnotes.h"
#include "chartwin/ui/notes/reportspanel.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "chartwin/ui/panels/sidepanels.h"
#include "chartwin/ui/picklists/picklistpage.h"
#include "chartwin/ui/picklists/standingrxpanel.h"
#include "chartwin/ui/previous/previouschartspanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartVariant;

namespace orv::chartwin {

using namespace ChartWidgets;

// `variant` and m_screen are set before the body runs, so every build step can branch on the one
// and bind its controls to the other.
ChartWindow::ChartWindow(ChartVariant v, QWidget *parent) : QMainWindow(parent, Qt::Window), variant(v), m_screen(v)
{
    setObjectName(orv::chart::traits(v).windowName);
    // Closing deletes the window and with it m_screen and every control, so a plain pointer to it
    // must not be used after the close. Code that may outlive the window needs a QPointer or a
    // fresh look-up.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must come before buildHeader(): the administration header puts elements 21 and 22 of
    // Ribbon_W_Command into its second row.
    buildRibbons();
    buildMenus();
    // Without a tool bar Toolbar_W_Command stays null and toolButtons empty, so code shared by
    // both variants has to check for that.
    if (orv::chart::traits(v).hasToolBar)
        buildToolBar();

    auto *central = new QWidget(this);
    auto *v1 = new QVBoxLayout(central);
    v1->setContentsMargins(2, 2, 2, 2);
    v1->setSpacing(2);
    v1->addWidget(buildHeader());
    // The order of the addWidget calls fixes the pane indexes: 0 the waiting side, 1 the centre, 2
    // the side panels. Sizes and stretch factors of a splitter go by these indexes.
    auto *body = named(new QSplitter(Qt::Horizontal, central), QStringLiteral("Splitter_W_Body"));
    body->addWidget(buildWaitingSide());
    body->addWidget(buildCentre());
    body->addWidget(v == ChartVariant::Doctor ? buildSidePanels() : buildAdminSide());
    // The stretch of 1 gives the splitter all spare height; the header row above keeps the height
    // it asks for.
    v1->addWidget(body, 1);
    setCentralWidget(central);

    if (v == ChartVariant::Doctor) {
        // This grid is in no layout: it floats over the central widget and stays hidden until
        // something shows and places it.
        auto *tip = gridView(QStringLiteral("Sp_W_ToolTip"), m_screen.Sp_W_ToolTip, central);
        tip->hide();
        tip->setMouseTracking(true);
        // In a scroll area the viewport receives the mouse events, so it needs tracking of its
        // own; without it moves arrive only while a button is held.
        tip->viewport()->setMouseTracking(true);
        orv::app::watchEvents(tip->viewport(), this);
    }
    CRequest = named(new QLabel(this), QStringLiteral("CRequest"));
    CRequest->hide();
    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    // One tick a second once the timer runs; it is only configured and connected here, not
    // started.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ChartWindow::Timer1_Timer);
    // Lists size to a few characters, so the frame keeps its design size.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        // findChildren reaches the boxes that exist at this moment. A combo box created by one of
        // the later steps keeps its own size policy unless that step sets it.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
    }
    // From here on the steps work on the finished tree: they find the grids, splitters and tabs
    // made above. Moving one of them before setCentralWidget() would let it meet null members or
    // an incomplete `grids`.
    installChartGridControls(*this);
    installNotesControls(*this);
    installSlipKeys(*this);
    buildVisitControls();
    applyColumnWidths();
    setPaneProportions();
    watchOrderPages();
    // Last, so that whatever it loads meets controls that are all built and connected.
    loadWindow();
}

// Makes the view of one model and registers it. The parent widget owns the view, while the model
// stays a member of m_screen, so the view must not outlive the window.
SpreadView *ChartWindow::gridView(const QString &name, SpreadModel &model, QWidget *parent)
{
    auto *view = named(new SpreadView(&model, parent), name);
    // The hash keeps one view for a name: a second view made under the same name would replace the
    // first here, though both would still exist as widgets.
    grids.insert(name, view);
    return view;
}

// Turns a grid name as page() receives it into the model of this window's screen.
SpreadModel *ChartWindow::gridModel(const QString &name)
{
    orv::chart::ChartScreen &s = m_screen;
    // Built anew on each call because it holds addresses inside this window's m_screen; a static
    // table would keep pointing at the screen of the first window that asked.
    const QHash<QString, SpreadModel *> models{
        {QStringLiteral("Sp_W_Slip"), &s.Sp_W_Slip},
        {QStringLiteral("Sp_W_Dis"), &s.Sp_W_Dis},
        {QStringLiteral("Sp_W_SumPrice"), &s.Sp_W_SumPrice},
        {QStringLiteral("Sp_W_SlipOld"), &s.Sp_W_SlipOld},
        {QStringLiteral("Sp_W_Month"), &s.Sp_W_Month},
        {QStringLiteral("Sp_W_Degi"), &s.Sp_W_Degi},
        {QStringLiteral("Sp_W_SuNap"), &s.Sp_W_SuNap},
        {QStringLiteral("Sp_W_IpInf"), &s.Sp_W_IpInf},
        {QStringLiteral("Sp_W_Cal"), &s.Sp_W_Cal},
        {QStringLiteral("Sp_W_DayList"), &s.Sp_W_DayList},
        {QStringLiteral("Sp_W_Day"), &s.Sp_W_Day},
        {QStringLiteral("Sp_W_Family"), &s.Sp_W_Family},
        {QStringLiteral("Sp_W_RoomS"), &s.Sp_W_RoomS},
        {QStringLiteral("Sp_W_AskList"), &s.Sp_W_AskList},
        {QStringLiteral("Sp_W_ErrList"), &s.Sp_W_ErrList},
        {QStringLiteral("Sp_W_LabSetup"), &s.Sp_W_LabSetup},
        {QStringLiteral("Sp_W_LabOrderPaper"), &s.Sp_W_LabOrderPaper},
        {QStringLiteral("Sp_W_Xray"), &s.Sp_W_Xray},
        {QStringLiteral("Sp_W_XrayOrderPaper"), &s.Sp_W_XrayOrderPaper},
        {QStringLiteral("Sp_W_PhysicSetup"), &s.Sp_W_PhysicSetup},
        {QStringLiteral("Sp_W_PhysicOrderPaper"), &s.Sp_W_PhysicOrderPaper},
        {QStringLiteral("Sp_M_PicList"), &s.Sp_M_PicList},
        {QStringLiteral("Sp_M_DefLab"), &s.Sp_M_DefLab},
        {QStringLiteral("Sp_M_EyeLab"), &s.Sp_M_EyeLab},
        {QStringLiteral("Sp_W_SelectList_0"), &s.Sp_W_SelectList.at(0)},
        {QStringLiteral("Sp_W_JoHap"), &s.Sp_W_JoHap},
        {QStringLiteral("Sp_W_NurseChart"), &s.Sp_W_NurseChart},
        {QStringLiteral("Sp_W_OrderSheetOld"), &s.Sp_W_OrderSheetOld},
        {QStringLiteral("Sp_W_OrderSheet"), &s.Sp_W_OrderSheet},
        {QStringLiteral("Sp_W_IpInfYs"), &s.Sp_W_IpInfYs},
        {QStringLiteral("Sp_W_IpYs"), &s.Sp_W_IpYs},
    };
    // An unlisted name gives nullptr, the default value of a pointer, and page() then leaves that
    // grid out without a message.
    return models.value(name);
}

// Makes the page for a place in two steps: the feature's panel if there is one, else a plain
// widget with the named grids stacked in it. An empty list gives an empty page, as for
// Place::History, for other code to fill.
QWidget *ChartWindow::page(Place place, QWidget *parent, const QStringList &gridNames)
{
    // The name comes from the enumerator itself: Place::Lab gives "Page_Lab". Renaming an
    // enumerator therefore renames the page for everything that looks it up by objectName.
    const QString name = QStringLiteral("Page_") + QLatin1String(QMetaEnum::fromType<Place>().valueToKey(int(place)));
    // A feature's panel wins over `gridNames`. The two grids buildCentre() names for
    // Place::ExamPanels, for instance, are used only if featurePage() returns nothing for it.
    if (QWidget *w = featurePage(place, parent)) {
        w->setObjectName(name);
        return w;
    }
    auto *w = named(new QWidget(parent), name);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(1, 1, 1, 1);
    // Every grid gets the same stretch, so several grids on a page share its height equally.
    for (const QString &g : gridNames)
        if (SpreadModel *m = gridModel(g))
            l->addWidget(gridView(g, *m, w), 1);
    return w;
}

// The chart feature's panel at a place; nullptr where the place shows its grids.
QWidget *ChartWindow::featurePage(Place place, QWidget *parent)
{
    const bool doctor = variant == ChartVariant::Doctor;
    // The administration chart's claim pages are reached through function hooks, so the frame
    // needs no class of theirs. Each hook is tested before its call; an unset one yields nullptr
    // and page() falls back to the grids.
    const ChartHooks &later = chartHooks();
    // Lists every Place and has no default, so a compiler that checks enum switches points here
    // when a place is added.
    switch (place) {
    case Place::SelectList:
        return new PickListPage(*this, parent);
    case Place::RtHead:
        return new StandingRxPanel(*this, parent);
    case Place::SlipOld:
        return new PreviousChartsPanel(*this, parent);
    case Place::LabResults:
        return new LabResultsPage(*this, parent);
    case Place::Images:
        return new ImagesPanel(*this, parent);
    case Place::Drawing:
        return new DrawingPane(*this, parent);
    case Place::IpInf:
        return inpatientPage(*this, parent);
    case Place::Lab:
        // The laboratory and physiotherapy papers are one class; the PaperKind alone tells them
        // apart, so a change to the panel touches both.
        return new LabPaperPanel(*this, orv::chart::PaperKind::Lab, parent);
    case Place::Physic:
        return new LabPaperPanel(*this, orv::chart::PaperKind::Physic, parent);
    case Place::Xray:
        return new XrayPaperPanel(*this, parent);
    case Place::Claims:
        // The doctor's chart has its own claims panel; only the administration chart asks the
        // hook.
        if (doctor)
            return new ClaimsPanel(*this, parent);
        return later.adminClaimsPage ? later.adminClaimsPage(*this, parent) : nullptr;
    case Place::Statement:
        return later.adminStatementPage ? later.adminStatementPage(*this, parent) : nullptr;
    case Place::Reports:
        return new ReportsPanel(*this, parent);
    case Place::ExamPanels:
        return basicMeasurementsPage(*this, parent);
    case Place::SuNap:
        return paymentPage(*this, parent);
    case Place::Rooms:
        return roomPage(*this, parent);
    case Place::JoHap:
        return insurancePage(*this, parent);
    case Place::Receipt:
        return later.adminInterimPage ? later.adminInterimPage(*this, parent) : nullptr;
    case Place::HistoryNotes:
    case Place::Report:
    case Place::Calc:
    case Place::Notes:
    case Place::Picture:
    case Place::Calendar:
    case Place::VisitTree:
    case Place::DayList:
    case Place::Month:
    case Place::Family:
    case Place::Ward:
    case Place::OrderSheet:
    case Place::WaitingTabs:
    case Place::History:
        break;
    }
    return nullptr;
}

void ChartWindow::buildRibbons()
{
    const int n = orv::chart::traits(variant).ribbonElements;
    // The list is sized first so that an element's number is its index. Numbers for which the
    // variant has no command stay null, so a caller must know that its element exists. Each
    // `element` has to be below `ribbonElements`.
    Ribbon_W_Command.fill(nullptr, n);
    for (const ChartMenus::RibbonCommand &c : ChartMenus::ribbonCommands(variant)) {
        auto *b = named(new QPushButton(c.caption, this), indexed("Ribbon_W_Command", c.element));
        b->setCheckable(true);
        // A click leaves the keyboard focus where it was, so no focus-out handling runs in the box
        // the user was typing in.
        b->setFocusPolicy(Qt::NoFocus);
        if (c.caption.isEmpty())
            b->setMaximumWidth(28);
        // Copied so that the lambda holds the number itself and not a reference into the command
        // list, which may be gone when the button is clicked.
        const int element = c.element;
        connect(b, &QPushButton::clicked, this, [this, element] { ribbonClicked(element); });
        Ribbon_W_Command[element] = b;
    }
}

void ChartWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QHash<QString, QMenu *> groups;
    // Finds the menu of a group or makes it on first use, so entries of one group may lie apart in
    // the entry list and still share a menu.
    auto groupMenu = [&](const QString &g) -> QMenu * {
        if (g.isEmpty())
            return nullptr;
        if (!groups.contains(g)) {
            const bool dataSub = g == QStringLiteral("자료 관리") || g == QStringLiteral("환경 설정");
            // The two sub-groups hang under 지원업무, whose menu must already exist: groups.value()
            // would otherwise give a null pointer to call addMenu() on.
            QMenu *m = dataSub ? groups.value(QStringLiteral("지원업무"))->addMenu(g) : bar->addMenu(g);
            m->setObjectName(QStringLiteral("Menu_Group_") + g);
            groups.insert(g, m);
        }
        return groups.value(g);
    };
    // Creating the four main groups up front fixes their order on the bar whatever order the
    // entries come in, and gives the two sub-groups their parent.
    groupMenu(QStringLiteral("챠트관리"));
    groupMenu(QStringLiteral("보조업무"));
    groupMenu(QStringLiteral("지원부서"));
    groupMenu(QStringLiteral("지원업무"));
    for (const ChartMenus::MenuEntry &e : ChartMenus::menuEntries(variant)) {
        // An entry without a group gets no place in the menus; groupMenu() would return null for
        // it.
        if (e.group.isEmpty())
            continue;
        QMenu *m = groupMenu(e.group);
        // This one entry becomes a submenu with a checkable action for each of 20 rooms. Room n
        // sits at index n - 1 of Menu_W_DegiSilSel_S but carries n in its objectName: room 1 is
        // element 0, named "Menu_W_DegiSilSel_S_1".
        if (e.id == ChartMenus::Control::Menu_W_DegiSilSel_S) {
            QMenu *sub = m->addMenu(e.caption);
            sub->setObjectName(e.control);
            for (int n = 1; n <= 20; ++n) {
                QAction *a = sub->addAction(QStringLiteral("제 %1진료실").arg(n));
                a->setObjectName(indexed("Menu_W_DegiSilSel_S", n));
                a->setCheckable(true);
                connect(a, &QAction::triggered, this, [this, n] { degiRoomTransfer(n); });
                Menu_W_DegiSilSel_S << a;
            }
            // Skips the registration below, so neither the submenu nor its rooms are found in
            // menuActions.
            continue;
        }
        QAction *a = m->addAction(e.caption);
        a->setObjectName(e.control);
        const ChartMenus::Control control = e.id;
        connect(a, &QAction::triggered, this, [this, control] { menuClicked(control); });
        menuActions.insert(e.control, a);
    }
    // Created with an empty caption and no handler; its text is set elsewhere.
    Menu_W_Time_H = bar->addAction(QString());
    Menu_W_Time_H->setObjectName(QStringLiteral("Menu_W_Time_H"));
    Menu_W_DefLabInf = bar->addAction(QStringLiteral("최근검사결과"));
    Menu_W_DefLabInf->setObjectName(QStringLiteral("Menu_W_DefLabInf"));
    connect(Menu_W_DefLabInf, &QAction::triggered, this, [this] { menuClicked(ChartMenus::Control::Menu_W_DefLabInf); });
    // This action is made outside the loop, so it is entered by hand to be found by its control
    // name like the others.
    menuActions.insert(QStringLiteral("Menu_W_DefLabInf"), Menu_W_DefLabInf);
    Menu_W_Button_H = buildButtonMenu();

    Menu_W_Dis_Tools = named(new QMenu(QStringLiteral("병명Tools"), this), QStringLiteral("Menu_W_Dis_Tools"));
    const char *fixed[4] = {"병명부위 삭제", "(좌측)", "(우측)", "(양측)"};
    // Elements 0 to 3 carry the fixed captions; 4 to 13 are made empty, so the list has its 14
    // elements from the start and their texts can be set later by index.
    for (int i = 0; i < 14; ++i) {
        QAction *a = Menu_W_Dis_Tools->addAction(i < 4 ? QString::fromUtf8(fixed[i]) : QString());
        a->setObjectName(indexed("Menu_W_Dis_Tools_L", i));
        Menu_W_Dis_Tools_L << a;
    }
    if (variant == ChartVariant::Doctor) {
        Menu_W_Dis_Yek = Menu_W_Dis_Tools->addAction(QStringLiteral("정액병명"));
        Menu_W_Dis_Yek->setObjectName(QStringLiteral("Menu_W_Dis_Yek"));
    }
}

QMenu *ChartWindow::buildButtonMenu()
{
    static const char *const kCaptions[26] = {"챠트 저장", "환자 색인", "화면 Clear", "수납 집계", "백신 처방",
                                              "예약 관리", "예진 등록", "기초 검사", "좌우 검사", "산과 기록",
                                              "병리 검사", "방  사  선", "물리 치료", "청력 검사", "종합 검진",
                                              "성인병검진", "자료 관리", "청구 작업", "통계 관리", "화상 자료",
                                              "진단서 발급", "보류 대기", "챠트저장만", "추가 Order", "청구 메모",
                                              "성분 처방"};
    auto *menu = named(new QMenu(QStringLiteral("버튼설정"), this), QStringLiteral("Menu_W_Button_H"));
    // The index into kCaptions is also the entry number passed to buttonEntryClicked(), so
    // captions must keep their order. `buttonEntries` may be at most 26, the length of the table.
    for (int i = 0; i < orv::chart::traits(variant).buttonEntries; ++i) {
        QAction *a = menu->addAction(QString::fromUtf8(kCaptions[i]));
        a->setObjectName(indexed("Menu_W_Button_L", i));
        a->setCheckable(true);
        a->setChecked(true);
        // triggered() comes from a user's choice or trigger(), not from setChecked(), so setting
        // the check marks from code does not run the handler.
        connect(a, &QAction::triggered, this, [this, i] { buttonEntryClicked(i); });
        Menu_W_Button_L << a;
    }
    return menu;
}

void ChartWindow::buildToolBar()
{
    Toolbar_W_Command = named(new QToolBar(QStringLiteral("Toolbar_W_Command"), this), QStringLiteral("Toolbar_W_Command"));
    Toolbar_W_Command->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar_W_Command->setMovable(false);
    int n = 1;
    for (const ChartMenus::ToolButton &b : ChartMenus::toolButtons()) {
        QAction *a = Toolbar_W_Command->addAction(b.caption);
        // Object names count from 1 and the list from 0: "Toolbar_W_Command_1" is toolButtons[0].
        a->setObjectName(indexed("Toolbar_W_Command", n++));
        a->setToolTip(b.toolTip);
        // The lambda refers to the entry itself and not to a copy, so the list behind
        // toolButtons() must live as long as the window.
        connect(a, &QAction::triggered, this, [this, &b] { toolButtonClicked(b); });
        toolButtons << a;
    }
    addToolBar(Qt::TopToolBarArea, Toolbar_W_Command);
}

QWidget *ChartWindow::buildHeader()
{
    const bool doctor = variant == ChartVariant::Doctor;
    auto *w = named(new QWidget(this), QStringLiteral("Panel_W_Head"));
    auto *rows = new QVBoxLayout(w);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    auto *row = new QHBoxLayout;
    auto *row2 = new QHBoxLayout;
    row->setSpacing(3);
    row2->setSpacing(3);
    rows->addLayout(row);
    rows->addLayout(row2);
    // The doctor's chart has one box, named without an index; the administration chart has two.
    // Mask_W_In[1] stays null in the doctor's chart.
    for (int i = 0; i < (doctor ? 1 : 2); ++i) {
        Mask_W_In[i] = named(new QLineEdit(w), doctor ? QStringLiteral("Mask_W_In") : indexed("Mask_W_In", i));
        Mask_W_In[i]->setMaximumWidth(90);
        orv::app::watchEvents(Mask_W_In[i], this);
        connect(Mask_W_In[i], &QLineEdit::textChanged, this, [this, i](const QString &t) { m_screen.Mask_W_In.at(std::size_t(i)) = t; });
        row->addWidget(Mask_W_In[i]);
    }
    if (doctor) {
        DateCombo_W_Slip = named(new QDateEdit(w), QStringLiteral("DateCombo_W_Slip"));
        DateCombo_W_Slip->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DateCombo_W_Slip->setCalendarPopup(true);
        // The screen keeps the date as eight digits while the box shows dashes: 2024-03-05 is
        // stored as "20240305". The signal comes only on a change, so the date the box starts with
        // is not written here.
        connect(DateCombo_W_Slip, &QDateEdit::dateChanged, this,
                [this](const QDate &d) { m_screen.DateCombo_W_Slip = d.toString(QStringLiteral("yyyyMMdd")); });
        row->addWidget(DateCombo_W_Slip);
    }
    // Panels 4 to 6 exist only in the administration chart and are null in the other. Panel 1 is
    // made wider than the rest.
    for (int i = 0; i < (doctor ? 4 : 7); ++i) {
        Panel_W_Inf[i] = panelLabel(indexed("Panel_W_Inf", i), w, i == 1 ? 110 : 50);
        row->addWidget(Panel_W_Inf[i]);
    }
    if (!doctor) {
        Combo_W_Tel = named(new QComboBox(w), QStringLiteral("Combo_W_Tel"));
        row->addWidget(Combo_W_Tel);
    }
    Panel_W_Kwa = named(new QPushButton(w), QStringLiteral("Panel_W_Kwa"));
    Panel_W_Kwa->setFocusPolicy(Qt::NoFocus);
    connect(Panel_W_Kwa, &QPushButton::clicked, this, &ChartWindow::Panel_W_Kwa_Click);
    Panel_W_IpWe = named(new QPushButton(w), QStringLiteral("Panel_W_IpWe"));
    Panel_W_IpWe->setFocusPolicy(Qt::NoFocus);
    Panel_W_IpWe->setAutoFillBackground(true);
    connect(Panel_W_IpWe, &QPushButton::clicked, this, &ChartWindow::Panel_W_IpWe_Click);
    row->addWidget(Panel_W_Kwa);
    row->addWidget(Panel_W_IpWe);
    for (int i = 0; i < 5; ++i) {
        Combo_W_Slip[i] = named(new QComboBox(w), indexed("Combo_W_Slip", i));
        // The signal also comes with -1 when a box is emptied, so the screen's index may be -1 and
        // has to be checked before it is used to pick an item.
        connect(Combo_W_Slip[i], &QComboBox::currentIndexChanged, this,
                [this, i](int index) { m_screen.Combo_W_Slip.at(std::size_t(i)) = index; });
        row2->addWidget(Combo_W_Slip[i]);
    }
    if (doctor) {
        addDoctorHeader(w, row, row2);
    } else {
        row->addStretch(1);
        row2->addStretch(1);
        // Adding the buttons to this layout makes the header their parent in place of the window.
        // Both elements must be among the administration chart's ribbon commands, else the
        // pointers are null.
        row2->addWidget(Ribbon_W_Command[21]);
        row2->addWidget(Ribbon_W_Command[22]);
    }
    return w;
}

void ChartWindow::addDoctorHeader(QWidget *w, QHBoxLayout *row, QHBoxLayout *row2)
{
    // Panel_W_Chart is a hash by element number because only some numbers are used. Reading a
    // missing one with [] would insert a null pointer, so a look-up should use value().
    Panel_W_Chart.insert(16, panelLabel(indexed("Panel_W_Chart", 16), w, 40));
    Panel_W_Chart[16]->setText(QStringLiteral("진료실"));
    row2->addWidget(Panel_W_Chart[16]);
    Combo_W_Sil = named(new QComboBox(w), QStringLiteral("Combo_W_Sil"));
    Combo_W_Sil->setEditable(true);
    orv::app::watchEvents(Combo_W_Sil, this);
    // The room is kept as its text and not as an index, unlike the boxes of Combo_W_Slip. With no
    // item chosen the index is -1 and the stored text is empty.
    connect(Combo_W_Sil, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_silText = Combo_W_Sil->itemText(i);
        m_screen.Combo_W_Sil = m_silText;
    });
    connect(Combo_W_Sil, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (t != m_silText)
            Combo_W_Sil->setEditText(m_silText);
    });
    row2->addWidget(Combo_W_Sil);
    Combo_W_JubSuBun = named(new QComboBox(w), QStringLiteral("Combo_W_JubSuBun"));
    row2->addWidget(Combo_W_JubSuBun);
    Panel_W_Chart.insert(2, panelLabel(indexed("Panel_W_Chart", 2), w, 40));
    Panel_W_Chart[2]->setText(QStringLiteral("메모"));
    row2->addWidget(Panel_W_Chart[2]);
    for (int i = 0; i < 2; ++i) {
        Text_W_In[i] = named(new QLineEdit(w), indexed("Text_W_In", i));
        limitToColumn(Text_W_In[i], 60); // the patient's memos of `person`
        connect(Text_W_In[i], &QLineEdit::textChanged, this, [this, i](const QString &t) { m_screen.Text_W_In.at(std::size_t(i)) = t; });
        row2->addWidget(Text_W_In[i], 1);
    }
    // These two panels go into the first row, while panels 16 and 2 above go into the second.
    for (int e : {11, 12}) {
        Panel_W_Chart.insert(e, panelLabel(indexed("Panel_W_Chart", e), w, 60));
        row->addWidget(Panel_W_Chart[e]);
    }
    Command_Option = named(new QPushButton(QStringLiteral("버튼"), w), QStringLiteral("Command_Option"));
    Command_Option->setFocusPolicy(Qt::NoFocus);
    // The menu opens at the mouse pointer. Menu_W_Button_H is read at the click, so it only has to
    // be set by then.
    connect(Command_Option, &QPushButton::clicked, this, [this] { Menu_W_Button_H->popup(QCursor::pos()); });
    row->addWidget(Command_Option);
    row->addStretch(1);
}

QWidget *ChartWindow::buildWaitingSide()
{
    auto *w = named(new QWidget(this), QStringLiteral("Panel_W_DegiSide"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    auto *filters = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        ComBo_W_Degi[i] = named(new QComboBox(w), indexed("ComBo_W_Degi", i));
        filters->addWidget(ComBo_W_Degi[i]);
    }
    v->addLayout(filters);
    // The six tabs choose what the one grid below them lists.
    Tab_W_DegiList = named(new QTabWidget(w), QStringLiteral("Tab_W_DegiList"));
    // The pages are blank and their captions empty at this point; the tabs serve as a selector and
    // hold no content.
    for (int i = 0; i < 6; ++i)
        Tab_W_DegiList->addTab(named(new QWidget(Tab_W_DegiList), indexed("Page_DegiTab", i)), QString());
    // Cuts the tab set down to its tab row, so the blank pages take no height from the grid below.
    Tab_W_DegiList->setMaximumHeight(Tab_W_DegiList->tabBar()->sizeHint().height());
    v->addWidget(Tab_W_DegiList);
    auto *waiting = named(new QWidget(w), QStringLiteral("Page_Degi"));
    auto *wl = new QVBoxLayout(waiting);
    wl->setContentsMargins(0, 0, 0, 0);
    designWaitingList();
    wl->addWidget(gridView(QStringLiteral("Sp_W_Degi"), m_screen.Sp_W_Degi, waiting), 1);
    wl->addWidget(page(Place::WaitingTabs, waiting, {}));
    // The waiting list and the day tabs share the height 3 to 2, in both variants.
    v->addWidget(waiting, 3);
    if (variant == ChartVariant::Doctor)
        v->addWidget(buildDayTabs(w), 2);
    else
        v->addWidget(buildAdminDayTabs(w), 2);
    return w;
}

// The waiting list's design, which the layout file kept on the workstation
// replaces: the eleventh column has no heading.
void ChartWindow::designWaitingList()
{
    // Eleven widths above 0 show all eleven columns. The last heading is a space and not an empty
    // string, so setHeaders() does write it; a heading the grid already has is kept.
    designColumns(m_screen.Sp_W_Degi,
                  {{"수진자", 9}, {"st", 8}, {variant == ChartVariant::Doctor ? "ag" : "나이", 5}, {"과", 2}, {"실", 2},
                   {"접수시간", 8}, {"챠트번호", 8}, {"입외", 1}, {"일자", 8}, {"접수구분", 2}, {" ", 10}});
}

// Stacks the centre from top to bottom: the history tabs (doctor's chart only), the history text,
// the diagnosis grid and the order grid.
QWidget *ChartWindow::buildCentre()
{
    SSSplitter1 = named(new QSplitter(Qt::Vertical, this), QStringLiteral("SSSplitter1"));
    if (variant == ChartVariant::Doctor) {
        Tab_M_History = named(new QTabWidget(SSSplitter1), QStringLiteral("Tab_M_History"));
        Tab_M_History->addTab(page(Place::History, Tab_M_History, {}), QStringLiteral("History"));
        Tab_M_History->addTab(page(Place::ExamPanels, Tab_M_History,
                                   {QStringLiteral("Sp_M_DefLab"), QStringLiteral("Sp_M_EyeLab")}),
                              QStringLiteral("DEF"));
        SSSplitter1->addWidget(Tab_M_History);
    }
    Text_W_History = named(new QPlainTextEdit(SSSplitter1), QStringLiteral("Text_W_History"));
    // textChanged() of this editor carries no text, so the whole content is read again at each
    // change.
    connect(Text_W_History, &QPlainTextEdit::textChanged, this, [this] { m_screen.Text_W_History = Text_W_History->toPlainText(); });
    SSSplitter1->addWidget(Text_W_History);
    SSSplitter1->addWidget(gridView(QStringLiteral("Sp_W_Dis"), m_screen.Sp_W_Dis, SSSplitter1));
    SSSplitter1->addWidget(gridView(QStringLiteral("Sp_W_Slip"), m_screen.Sp_W_Slip, SSSplitter1));
    // Counted from the end because the doctor's chart has one pane more: the order grid is index 3
    // of 4 there and 2 of 3 in the administration chart. A pane added after it would take over its
    // stretch of 4.
    SSSplitter1->setStretchFactor(SSSplitter1->count() - 1, 4);
    SSSplitter1->setStretchFactor(SSSplitter1->count() - 2, 1);
    return SSSplitter1;
}

} // namespace orv::chartwin

// Only fixes the variant, which is const for the window's life; all differences between the two
// windows built here follow from it.
frm_W_Chart_Main::frm_W_Chart_Main(QWidget *parent) : ChartWindow(orv::chart::ChartVariant::Doctor, parent) {}

frm_W_Chart_WonMoo::frm_W_Chart_WonMoo(QWidget *parent)
    : ChartWindow(orv::chart::ChartVariant::Administration, parent)
{
}
