#include "chartwin/ui/chartwindow.h"

#include "app/ui/spreadview.h"
#include "chartwin/shell/charthooks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartVariant;

namespace orv::chartwin {

namespace {

QString indexed(const char *name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QLabel *panelLabel(const QString &name, QWidget *parent, int minWidth = 60)
{
    auto *l = named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(minWidth);
    return l;
}

} // namespace

ChartHooks &ChartWindow::hooks() const { return chartHooks(variant); }

ChartWindow::ChartWindow(ChartVariant v, QWidget *parent) : QMainWindow(parent, Qt::Window), variant(v), m_screen(v)
{
    setObjectName(orv::chart::traits(v).windowName);
    setAttribute(Qt::WA_DeleteOnClose);
    buildRibbons();
    buildMenus();
    if (orv::chart::traits(v).hasToolBar)
        buildToolBar();

    auto *central = new QWidget(this);
    auto *v1 = new QVBoxLayout(central);
    v1->setContentsMargins(2, 2, 2, 2);
    v1->setSpacing(2);
    v1->addWidget(buildHeader());
    auto *body = named(new QSplitter(Qt::Horizontal, central), QStringLiteral("Splitter_W_Body"));
    body->addWidget(buildWaitingSide());
    body->addWidget(buildCentre());
    body->addWidget(v == ChartVariant::Doctor ? buildSidePanels() : buildAdminSide());
    body->setStretchFactor(0, 2);
    body->setStretchFactor(1, 5);
    body->setStretchFactor(2, 4);
    v1->addWidget(body, 1);
    setCentralWidget(central);

    if (v == ChartVariant::Doctor) {
        auto *tip = gridView(QStringLiteral("Sp_W_ToolTip"), m_screen.Sp_W_ToolTip, central);
        tip->hide();
        tip->setMouseTracking(true);
        tip->viewport()->setMouseTracking(true);
        tip->viewport()->installEventFilter(this);
    }
    CRequest = named(new QLabel(this), QStringLiteral("CRequest"));
    CRequest->hide();
    Timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &ChartWindow::Timer1_Timer);
    // Lists size to a few characters, so the frame keeps its design size.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
    }
    loadWindow();
}

SpreadView *ChartWindow::gridView(const QString &name, SpreadModel &model, QWidget *parent)
{
    auto *view = named(new SpreadView(&model, parent), name);
    grids.insert(name, view);
    return view;
}

SpreadModel *ChartWindow::gridModel(const QString &name)
{
    orv::chart::ChartScreen &s = m_screen;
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
    return models.value(name);
}

QWidget *ChartWindow::page(const QString &place, QWidget *parent, const QStringList &gridNames)
{
    if (const ChartHooks::PageFactory factory = hooks().page(place))
        if (QWidget *w = factory(*this, parent)) {
            w->setObjectName(QStringLiteral("Page_") + place);
            return w;
        }
    auto *w = named(new QWidget(parent), QStringLiteral("Page_") + place);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(1, 1, 1, 1);
    for (const QString &g : gridNames)
        if (SpreadModel *m = gridModel(g))
            l->addWidget(gridView(g, *m, w), 1);
    return w;
}

void ChartWindow::buildRibbons()
{
    const int n = orv::chart::traits(variant).ribbonElements;
    Ribbon_W_Command.fill(nullptr, n);
    for (const ChartMenus::RibbonCommand &c : ChartMenus::ribbonCommands(variant)) {
        auto *b = named(new QPushButton(c.caption, this), indexed("Ribbon_W_Command", c.element));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        if (c.caption.isEmpty())
            b->setMaximumWidth(28);
        const int element = c.element;
        connect(b, &QPushButton::clicked, this, [this, element] { ribbonClicked(element); });
        Ribbon_W_Command[element] = b;
    }
}

void ChartWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QHash<QString, QMenu *> groups;
    auto groupMenu = [&](const QString &g) -> QMenu * {
        if (g.isEmpty())
            return nullptr;
        if (!groups.contains(g)) {
            const bool dataSub = g == QStringLiteral("자료 관리") || g == QStringLiteral("환경 설정");
            QMenu *m = dataSub ? groups.value(QStringLiteral("지원업무"))->addMenu(g) : bar->addMenu(g);
            m->setObjectName(QStringLiteral("Menu_Group_") + g);
            groups.insert(g, m);
        }
        return groups.value(g);
    };
    groupMenu(QStringLiteral("챠트관리"));
    groupMenu(QStringLiteral("보조업무"));
    groupMenu(QStringLiteral("지원부서"));
    groupMenu(QStringLiteral("지원업무"));
    for (const ChartMenus::MenuEntry &e : ChartMenus::menuEntries(variant)) {
        if (e.group.isEmpty())
            continue;
        QMenu *m = groupMenu(e.group);
        if (e.control == QStringLiteral("Menu_W_DegiSilSel_S")) {
            QMenu *sub = m->addMenu(e.caption);
            sub->setObjectName(e.control);
            for (int n = 1; n <= 20; ++n) {
                QAction *a = sub->addAction(QStringLiteral("제 %1진료실").arg(n));
                a->setObjectName(indexed("Menu_W_DegiSilSel_S", n));
                a->setCheckable(true);
                connect(a, &QAction::triggered, this, [this, n] { menuClicked(indexed("Menu_W_DegiSilSel_S", n)); });
                Menu_W_DegiSilSel_S << a;
            }
            continue;
        }
        QAction *a = m->addAction(e.caption);
        a->setObjectName(e.control);
        const QString control = e.control;
        connect(a, &QAction::triggered, this, [this, control] { menuClicked(control); });
        menuActions.insert(e.control, a);
    }
    Menu_W_Time_H = bar->addAction(QString());
    Menu_W_Time_H->setObjectName(QStringLiteral("Menu_W_Time_H"));
    Menu_W_DefLabInf = bar->addAction(QStringLiteral("최근검사결과"));
    Menu_W_DefLabInf->setObjectName(QStringLiteral("Menu_W_DefLabInf"));
    connect(Menu_W_DefLabInf, &QAction::triggered, this, [this] { menuClicked(QStringLiteral("Menu_W_DefLabInf")); });
    menuActions.insert(QStringLiteral("Menu_W_DefLabInf"), Menu_W_DefLabInf);
    Menu_W_Button_H = buildButtonMenu();

    Menu_W_Dis_Tools = named(new QMenu(QStringLiteral("병명Tools"), this), QStringLiteral("Menu_W_Dis_Tools"));
    const char *fixed[4] = {"병명부위 삭제", "(좌측)", "(우측)", "(양측)"};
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
    for (int i = 0; i < orv::chart::traits(variant).buttonEntries; ++i) {
        QAction *a = menu->addAction(QString::fromUtf8(kCaptions[i]));
        a->setObjectName(indexed("Menu_W_Button_L", i));
        a->setCheckable(true);
        a->setChecked(true);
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
        a->setObjectName(indexed("Toolbar_W_Command", n++));
        a->setToolTip(b.toolTip);
        const QString caption = b.caption;
        connect(a, &QAction::triggered, this, [this, caption] { toolClicked(caption); });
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
    for (int i = 0; i < (doctor ? 1 : 2); ++i) {
        Mask_W_In[i] = named(new QLineEdit(w), doctor ? QStringLiteral("Mask_W_In") : indexed("Mask_W_In", i));
        Mask_W_In[i]->setMaximumWidth(90);
        Mask_W_In[i]->installEventFilter(this);
        connect(Mask_W_In[i], &QLineEdit::textChanged, this, [this, i](const QString &t) { m_screen.Mask_W_In.at(std::size_t(i)) = t; });
        row->addWidget(Mask_W_In[i]);
    }
    if (doctor) {
        DateCombo_W_Slip = named(new QDateEdit(w), QStringLiteral("DateCombo_W_Slip"));
        DateCombo_W_Slip->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DateCombo_W_Slip->setCalendarPopup(true);
        connect(DateCombo_W_Slip, &QDateEdit::dateChanged, this,
                [this](const QDate &d) { m_screen.DateCombo_W_Slip = d.toString(QStringLiteral("yyyyMMdd")); });
        row->addWidget(DateCombo_W_Slip);
    }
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
        connect(Combo_W_Slip[i], &QComboBox::currentIndexChanged, this,
                [this, i](int index) { m_screen.Combo_W_Slip.at(std::size_t(i)) = index; });
        row2->addWidget(Combo_W_Slip[i]);
    }
    if (doctor) {
        Panel_W_Chart.insert(16, panelLabel(indexed("Panel_W_Chart", 16), w, 40));
        Panel_W_Chart[16]->setText(QStringLiteral("진료실"));
        row2->addWidget(Panel_W_Chart[16]);
        Combo_W_Sil = named(new QComboBox(w), QStringLiteral("Combo_W_Sil"));
        Combo_W_Sil->setEditable(true);
        Combo_W_Sil->installEventFilter(this);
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
            connect(Text_W_In[i], &QLineEdit::textChanged, this, [this, i](const QString &t) { m_screen.Text_W_In.at(std::size_t(i)) = t; });
            row2->addWidget(Text_W_In[i], 1);
        }
        for (int e : {11, 12}) {
            Panel_W_Chart.insert(e, panelLabel(indexed("Panel_W_Chart", e), w, 60));
            row->addWidget(Panel_W_Chart[e]);
        }
        Command_Option = named(new QPushButton(QStringLiteral("버튼"), w), QStringLiteral("Command_Option"));
        Command_Option->setFocusPolicy(Qt::NoFocus);
        connect(Command_Option, &QPushButton::clicked, this, [this] { Menu_W_Button_H->popup(QCursor::pos()); });
        row->addWidget(Command_Option);
        row->addStretch(1);
    } else {
        row->addStretch(1);
        row2->addStretch(1);
        row2->addWidget(Ribbon_W_Command[21]);
        row2->addWidget(Ribbon_W_Command[22]);
    }
    return w;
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
    Tab_W_DegiList = named(new QTabWidget(w), QStringLiteral("Tab_W_DegiList"));
    auto *waiting = named(new QWidget(Tab_W_DegiList), QStringLiteral("Page_Degi"));
    auto *wl = new QVBoxLayout(waiting);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->addWidget(gridView(QStringLiteral("Sp_W_Degi"), m_screen.Sp_W_Degi, waiting));
    Tab_W_DegiList->addTab(waiting, QStringLiteral("대기"));
    Tab_W_DegiList->addTab(page(QStringLiteral("WaitingTabs"), Tab_W_DegiList, {}), QStringLiteral("보류"));
    v->addWidget(Tab_W_DegiList, 3);
    if (variant == ChartVariant::Doctor) {
        SSTab_W_Chart[3] = named(new QTabWidget(w), indexed("SSTab_W_Chart", 3));
        QWidget *cal = page(QStringLiteral("Calendar"), SSTab_W_Chart[3], {QStringLiteral("Sp_W_Cal")});
        DateCombo_W_Cal = named(new QDateEdit(cal), QStringLiteral("DateCombo_W_Cal"));
        DateCombo_W_Cal->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        connect(DateCombo_W_Cal, &QDateEdit::dateChanged, this,
                [this](const QDate &d) { m_screen.DateCombo_W_Cal = d.toString(QStringLiteral("yyyyMMdd")); });
        if (cal->layout())
            cal->layout()->addWidget(DateCombo_W_Cal);
        SSTab_W_Chart[3]->addTab(cal, QStringLiteral("달력"));
        Tab_M_Tree = named(new QTabWidget(SSTab_W_Chart[3]), QStringLiteral("Tab_M_Tree"));
        Tab_M_Tree->addTab(page(QStringLiteral("VisitTree"), Tab_M_Tree, {}), QStringLiteral("Tree"));
        Tab_M_Tree->addTab(page(QStringLiteral("DayList"), Tab_M_Tree, {QStringLiteral("Sp_W_DayList")}), QStringLiteral("Day"));
        SSTab_W_Chart[3]->addTab(Tab_M_Tree, QStringLiteral("방문"));
        SSTab_W_Chart[3]->addTab(page(QStringLiteral("Month"), SSTab_W_Chart[3], {QStringLiteral("Sp_W_Month")}),
                                 QStringLiteral("월별"));
        QWidget *memo = named(new QWidget(SSTab_W_Chart[3]), QStringLiteral("Page_OldMemo"));
        auto *ml = new QVBoxLayout(memo);
        Text_W_OldMemo = named(new QPlainTextEdit(memo), QStringLiteral("Text_W_OldMemo"));
        ml->addWidget(Text_W_OldMemo);
        SSTab_W_Chart[3]->addTab(memo, QStringLiteral("메모"));
        SSTab_W_Chart[3]->addTab(page(QStringLiteral("Family"), SSTab_W_Chart[3], {QStringLiteral("Sp_W_Family")}),
                                 QStringLiteral("가족"));
        QWidget *sunap = page(QStringLiteral("SuNap"), SSTab_W_Chart[3], {QStringLiteral("Sp_W_SuNap")});
        SSTab_W_Chart[3]->addTab(sunap, QStringLiteral("수납"));
        QWidget *rooms = page(QStringLiteral("Rooms"), SSTab_W_Chart[3], {QStringLiteral("Sp_W_RoomS")});
        SSTab_W_Chart[3]->addTab(rooms, QStringLiteral("병실"));
        for (int i = 0; i < 2; ++i) {
            Combo_W_SuNap[i] = named(new QComboBox(sunap), indexed("Combo_W_SuNap", i));
            ComBo_W_Room[i] = named(new QComboBox(rooms), indexed("ComBo_W_Room", i));
            if (sunap->layout())
                sunap->layout()->addWidget(Combo_W_SuNap[i]);
            if (rooms->layout())
                rooms->layout()->addWidget(ComBo_W_Room[i]);
        }
        QWidget *family = SSTab_W_Chart[3]->widget(4);
        const char *options[3] = {"주민번호", "전화번호", "보험증"};
        for (int i = 0; i < 3; ++i) {
            Option_W_In[i] = named(new QRadioButton(QString::fromUtf8(options[i]), family), indexed("Option_W_In", i));
            if (family->layout())
                family->layout()->addWidget(Option_W_In[i]);
            connect(Option_W_In[i], &QRadioButton::clicked, this, [this] { hooks().run(QStringLiteral("FamilyList_Load"), m_screen); });
        }
        connect(SSTab_W_Chart[3], &QTabWidget::currentChanged, this, [this](int t) { chartTabChosen(3, t); });
        v->addWidget(SSTab_W_Chart[3], 2);
    } else {
        for (int i = 0; i < 2; ++i)
            Combo_W_SuNap[i] = named(new QComboBox(w), indexed("Combo_W_SuNap", i));
        for (int i = 0; i < 2; ++i)
            Combo_W_SuNap[i]->hide();
        Tab_W_SlipOld = named(new QTabWidget(w), QStringLiteral("Tab_W_SlipOld"));
        Tab_W_SlipOld->addTab(page(QStringLiteral("Calendar"), Tab_W_SlipOld,
                                   {QStringLiteral("Sp_W_Day"), QStringLiteral("Sp_W_Cal")}),
                              QStringLiteral("일별"));
        Tab_W_SlipOld->addTab(page(QStringLiteral("Month"), Tab_W_SlipOld, {QStringLiteral("Sp_W_Month")}), QStringLiteral("월별"));
        Tab_W_SlipOld->addTab(page(QStringLiteral("DayList"), Tab_W_SlipOld, {QStringLiteral("Sp_W_DayList")}),
                              QStringLiteral("방문"));
        v->addWidget(Tab_W_SlipOld, 2);
    }
    return w;
}

QWidget *ChartWindow::buildCentre()
{
    SSSplitter1 = named(new QSplitter(Qt::Vertical, this), QStringLiteral("SSSplitter1"));
    if (variant == ChartVariant::Doctor) {
        Tab_M_History = named(new QTabWidget(SSSplitter1), QStringLiteral("Tab_M_History"));
        Tab_M_History->addTab(page(QStringLiteral("History"), Tab_M_History, {}), QStringLiteral("History"));
        Tab_M_History->addTab(page(QStringLiteral("ExamPanels"), Tab_M_History,
                                   {QStringLiteral("Sp_M_DefLab"), QStringLiteral("Sp_M_EyeLab")}),
                              QStringLiteral("DEF"));
        SSSplitter1->addWidget(Tab_M_History);
    }
    Text_W_History = named(new QPlainTextEdit(SSSplitter1), QStringLiteral("Text_W_History"));
    connect(Text_W_History, &QPlainTextEdit::textChanged, this, [this] { m_screen.Text_W_History = Text_W_History->toPlainText(); });
    SSSplitter1->addWidget(Text_W_History);
    SSSplitter1->addWidget(gridView(QStringLiteral("Sp_W_Dis"), m_screen.Sp_W_Dis, SSSplitter1));
    SSSplitter1->addWidget(gridView(QStringLiteral("Sp_W_Slip"), m_screen.Sp_W_Slip, SSSplitter1));
    SSSplitter1->setStretchFactor(SSSplitter1->count() - 1, 4);
    SSSplitter1->setStretchFactor(SSSplitter1->count() - 2, 1);
    return SSSplitter1;
}

void ChartWindow::addRibbonRow(QWidget *p, std::initializer_list<int> elements)
{
    auto *row = new QHBoxLayout;
    for (int e : elements)
        if (Ribbon_W_Command.value(e))
            row->addWidget(Ribbon_W_Command[e]);
    row->addStretch(1);
    if (auto *l = qobject_cast<QVBoxLayout *>(p->layout()))
        l->addLayout(row);
}

void ChartWindow::addSlipOldBoxes(QWidget *slipOld)
{
    for (int i = 0; i < 2; ++i) {
        ComBo_W_SlipOld[i] = named(new QComboBox(slipOld), indexed("ComBo_W_SlipOld", i));
        if (slipOld->layout())
            slipOld->layout()->addWidget(ComBo_W_SlipOld[i]);
    }
}

void ChartWindow::addAbcBoxes(QWidget *select)
{
    for (int i = 0; i < 2; ++i) {
        Mask_W_ABC[i] = named(new QLineEdit(select), indexed("Mask_W_ABC", i));
        if (select->layout())
            select->layout()->addWidget(Mask_W_ABC[i]);
        Mask_W_ABC[i]->hide();
    }
}

void ChartWindow::addXrayHead(QWidget *xray)
{
    Tab_W_XrayHead = named(new QTabWidget(xray), QStringLiteral("Tab_W_XrayHead"));
    Tab_W_XrayHead->setMaximumHeight(28);
    if (auto *l = qobject_cast<QVBoxLayout *>(xray->layout()))
        l->insertWidget(0, Tab_W_XrayHead);
}

void ChartWindow::addClaimBoxes(QWidget *claims)
{
    auto *row = new QHBoxLayout;
    auto box = [&](const char *name) {
        auto *b = named(new QComboBox(claims), QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    Combo_W_AskBohum = box("Combo_W_AskBohum");
    Combo_W_YY = box("Combo_W_YY");
    Combo_W_MM = box("Combo_W_MM");
    Combo_W_AskGroup = box("Combo_W_AskGroup");
    Combo_W_ErrKwa = box("Combo_W_ErrKwa");
    Combo_W_ErrBoHum = box("Combo_W_ErrBoHum");
    if (auto *l = qobject_cast<QVBoxLayout *>(claims->layout()))
        l->insertLayout(0, row);
}

QWidget *ChartWindow::buildSidePanels()
{
    auto *side = named(new QSplitter(Qt::Vertical, this), QStringLiteral("Splitter_W_Side"));

    SSTab_W_Chart[0] = named(new QTabWidget(side), indexed("SSTab_W_Chart", 0));
    QWidget *select = page(QStringLiteral("SelectList"), SSTab_W_Chart[0], {QStringLiteral("Sp_W_SelectList_0")});
    addAbcBoxes(select);
    SSTab_W_Chart[0]->addTab(select, QStringLiteral("상용"));
    SSTab_W_Chart[0]->addTab(page(QStringLiteral("RtHead"), SSTab_W_Chart[0], {}), QStringLiteral("약속처방"));

    SSTab_W_Chart[1] = named(new QTabWidget(side), indexed("SSTab_W_Chart", 1));
    QWidget *slipOld = page(QStringLiteral("SlipOld"), SSTab_W_Chart[1], {QStringLiteral("Sp_W_SlipOld")});
    addSlipOldBoxes(slipOld);
    SSTab_W_Chart[1]->addTab(slipOld, QStringLiteral("이전챠트"));
    SSTab_W_Chart[1]->addTab(page(QStringLiteral("HistoryNotes"), SSTab_W_Chart[1], {}), QStringLiteral("History"));
    SSTab_W_Chart[1]->addTab(page(QStringLiteral("LabResults"), SSTab_W_Chart[1], {}), QStringLiteral("검사결과"));
    QWidget *images = page(QStringLiteral("Images"), SSTab_W_Chart[1], {QStringLiteral("Sp_M_PicList")});
    SSTab_W_Chart[1]->addTab(images, QStringLiteral("영상"));
    QWidget *ipInf = page(QStringLiteral("IpInf"), SSTab_W_Chart[1], {QStringLiteral("Sp_W_IpInf")});
    Panel_W_Chart.insert(21, panelLabel(indexed("Panel_W_Chart", 21), ipInf, 100));
    if (ipInf->layout())
        ipInf->layout()->addWidget(Panel_W_Chart[21]);
    addRibbonRow(ipInf, {0, 1, 2, 3, 4});
    SSTab_W_Chart[1]->addTab(ipInf, QStringLiteral("입원"));
    QWidget *lab = page(QStringLiteral("Lab"), SSTab_W_Chart[1],
                        {QStringLiteral("Sp_W_LabSetup"), QStringLiteral("Sp_W_LabOrderPaper")});
    Chk_M_Chamgo = named(new QCheckBox(QStringLiteral("참고치"), lab), QStringLiteral("Chk_M_Chamgo"));
    if (lab->layout())
        lab->layout()->addWidget(Chk_M_Chamgo);
    addRibbonRow(lab, {19, 20, 21, 22, 23, 24, 25, 26});
    SSTab_W_Chart[1]->addTab(lab, QStringLiteral("병리"));
    QWidget *physic = page(QStringLiteral("Physic"), SSTab_W_Chart[1],
                           {QStringLiteral("Sp_W_PhysicSetup"), QStringLiteral("Sp_W_PhysicOrderPaper")});
    addRibbonRow(physic, {27, 28, 29, 30, 31, 32, 33, 34});
    SSTab_W_Chart[1]->addTab(physic, QStringLiteral("물리"));
    QWidget *claims = page(QStringLiteral("Claims"), SSTab_W_Chart[1], {QStringLiteral("Sp_W_AskList")});
    addClaimBoxes(claims);
    SSTab_W_Chart[1]->addTab(claims, QStringLiteral("청구"));
    QWidget *xray = page(QStringLiteral("Xray"), SSTab_W_Chart[1],
                         {QStringLiteral("Sp_W_Xray"), QStringLiteral("Sp_W_XrayOrderPaper")});
    addXrayHead(xray);
    for (int i = 0; i < 2; ++i) {
        Combo_W_Printer[i] = named(new QComboBox(xray), indexed("Combo_W_Printer", i));
        if (xray->layout())
            xray->layout()->addWidget(Combo_W_Printer[i]);
    }
    addRibbonRow(xray, {8, 9, 10, 11, 12, 13, 14, 15, 35, 36});
    SSTab_W_Chart[1]->addTab(xray, QStringLiteral("X-Ray"));
    QWidget *report = page(QStringLiteral("Report"), SSTab_W_Chart[1], {});
    Text_W_Memo = named(new QPlainTextEdit(report), QStringLiteral("Text_W_Memo"));
    connect(Text_W_Memo, &QPlainTextEdit::textChanged, this, [this] { m_screen.Text_W_Memo = Text_W_Memo->toPlainText(); });
    if (report->layout())
        report->layout()->addWidget(Text_W_Memo);
    addRibbonRow(report, {18});
    SSTab_W_Chart[1]->addTab(report, QStringLiteral("판독"));
    SSTab_W_Chart[1]->addTab(page(QStringLiteral("Calc"), SSTab_W_Chart[1], {QStringLiteral("Sp_W_SumPrice")}),
                             QStringLiteral("계산"));

    SSTab_W_Chart[2] = named(new QTabWidget(side), indexed("SSTab_W_Chart", 2));
    QWidget *drawing = page(QStringLiteral("Drawing"), SSTab_W_Chart[2], {});
    Pnl_M_SmallPic = named(new QWidget(drawing), QStringLiteral("Pnl_M_SmallPic"));
    auto *dl = new QHBoxLayout(Pnl_M_SmallPic);
    Cbo_M_Small = named(new QComboBox(Pnl_M_SmallPic), QStringLiteral("Cbo_M_Small"));
    Pnl_M_Small = panelLabel(QStringLiteral("Pnl_M_Small"), Pnl_M_SmallPic, 30);
    Lbl_M_Small = named(new QLabel(Pnl_M_SmallPic), QStringLiteral("Lbl_M_Small"));
    dl->addWidget(Cbo_M_Small);
    dl->addWidget(Pnl_M_Small);
    dl->addWidget(Lbl_M_Small);
    if (drawing->layout())
        drawing->layout()->addWidget(Pnl_M_SmallPic);
    SSTab_W_Chart[2]->addTab(drawing, QStringLiteral("그림"));
    SSTab_W_Chart[2]->addTab(page(QStringLiteral("Notes"), SSTab_W_Chart[2], {}), QStringLiteral("기록"));
    SSTab_W_Chart[2]->addTab(page(QStringLiteral("Reports"), SSTab_W_Chart[2], {}), QStringLiteral("판독문"));
    QWidget *picture = page(QStringLiteral("Picture"), SSTab_W_Chart[2], {});
    Lead_W_Padient = named(new QLabel(picture), QStringLiteral("Lead_W_Padient"));
    Lead_W_Padient->setAlignment(Qt::AlignCenter);
    if (picture->layout())
        picture->layout()->addWidget(Lead_W_Padient);
    SSTab_W_Chart[2]->addTab(picture, QStringLiteral("환자사진"));

    for (int set = 0; set < 3; ++set) {
        side->addWidget(SSTab_W_Chart[set]);
        connect(SSTab_W_Chart[set], &QTabWidget::currentChanged, this, [this, set](int t) { chartTabChosen(set, t); });
    }
    side->setStretchFactor(1, 3);
    return side;
}

QWidget *ChartWindow::buildAdminSide()
{
    auto *side = named(new QSplitter(Qt::Vertical, this), QStringLiteral("Splitter_W_Side"));
    Tab_W_Slip = named(new QTabWidget(side), QStringLiteral("Tab_W_Slip"));
    QWidget *slipOld = page(QStringLiteral("SlipOld"), Tab_W_Slip, {QStringLiteral("Sp_W_SlipOld")});
    addSlipOldBoxes(slipOld);
    Tab_W_Slip->addTab(slipOld, QStringLiteral("이전챠트"));
    QWidget *select = page(QStringLiteral("SelectList"), Tab_W_Slip, {QStringLiteral("Sp_W_SelectList_0")});
    addAbcBoxes(select);
    Tab_W_Slip->addTab(select, QStringLiteral("상용"));
    QWidget *lab = page(QStringLiteral("Lab"), Tab_W_Slip, {QStringLiteral("Sp_W_LabSetup"), QStringLiteral("Sp_W_LabOrderPaper")});
    Chk_M_Chamgo = named(new QCheckBox(QStringLiteral("참고치"), lab), QStringLiteral("Chk_M_Chamgo"));
    if (lab->layout())
        lab->layout()->addWidget(Chk_M_Chamgo);
    addRibbonRow(lab, {23, 24, 25, 26, 27, 28, 29, 30});
    Tab_W_Slip->addTab(lab, QStringLiteral("병리"));
    QWidget *physic = page(QStringLiteral("Physic"), Tab_W_Slip,
                           {QStringLiteral("Sp_W_PhysicSetup"), QStringLiteral("Sp_W_PhysicOrderPaper")});
    addRibbonRow(physic, {31, 32, 33, 34, 35, 36, 37, 38});
    Tab_W_Slip->addTab(physic, QStringLiteral("물리"));
    QWidget *xray = page(QStringLiteral("Xray"), Tab_W_Slip, {QStringLiteral("Sp_W_Xray"), QStringLiteral("Sp_W_XrayOrderPaper")});
    addXrayHead(xray);
    addRibbonRow(xray, {8, 9, 10, 11, 12, 13, 14, 15});
    Tab_W_Slip->addTab(xray, QStringLiteral("X-Ray"));
    QWidget *claims = page(QStringLiteral("Claims"), Tab_W_Slip, {QStringLiteral("Sp_W_AskList"), QStringLiteral("Sp_W_ErrList")});
    addClaimBoxes(claims);
    Tab_W_Slip->addTab(claims, QStringLiteral("청구"));

    Tab_W_Ip = named(new QTabWidget(side), QStringLiteral("Tab_W_Ip"));
    QWidget *ipInf = page(QStringLiteral("IpInf"), Tab_W_Ip, {QStringLiteral("Sp_W_IpInf")});
    Panel_W_Chart.insert(21, panelLabel(indexed("Panel_W_Chart", 21), ipInf, 100));
    if (ipInf->layout())
        ipInf->layout()->addWidget(Panel_W_Chart[21]);
    addRibbonRow(ipInf, {0, 1, 2, 3, 4});
    Tab_W_Ip->addTab(ipInf, QStringLiteral("입원정보"));
    Tab_W_Ip->addTab(page(QStringLiteral("Ward"), Tab_W_Ip, {QStringLiteral("Sp_W_NurseChart")}), QStringLiteral("간호기록"));
    QWidget *sheet = page(QStringLiteral("OrderSheet"), Tab_W_Ip,
                          {QStringLiteral("Sp_W_OrderSheetOld"), QStringLiteral("Sp_W_OrderSheet")});
    addRibbonRow(sheet, {5, 6, 7});
    Tab_W_Ip->addTab(sheet, QStringLiteral("오더지"));
    QWidget *receipt = page(QStringLiteral("Receipt"), Tab_W_Ip, {QStringLiteral("Sp_W_IpInfYs"), QStringLiteral("Sp_W_IpYs")});
    for (int i = 0; i < 4; ++i) {
        Panel_W_IpCalc[i] = panelLabel(indexed("Panel_W_IpCalc", i), receipt, 60);
        if (receipt->layout())
            receipt->layout()->addWidget(Panel_W_IpCalc[i]);
    }
    addRibbonRow(receipt, {16, 17});
    Tab_W_Ip->addTab(receipt, QStringLiteral("중간계산"));
    QWidget *johap = page(QStringLiteral("JoHap"), Tab_W_Ip, {QStringLiteral("Sp_W_JoHap")});
    addRibbonRow(johap, {18, 19, 20});
    Tab_W_Ip->addTab(johap, QStringLiteral("보험"));
    side->addWidget(Tab_W_Slip);
    side->addWidget(Tab_W_Ip);
    return side;
}

} // namespace orv::chartwin

frm_W_Chart_Main::frm_W_Chart_Main(QWidget *parent) : ChartWindow(orv::chart::ChartVariant::Doctor, parent) {}

frm_W_Chart_WonMoo::frm_W_Chart_WonMoo(QWidget *parent)
    : ChartWindow(orv::chart::ChartVariant::Administration, parent)
{
}
