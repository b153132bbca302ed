/*
 * Builds the tab widgets beside the chart for both windows and wires the signals that belong to
 * them. Each tab starts as a page made for a Place with its named grids; boxes, labels and ribbon
 * buttons are then added to it. The pointers are kept in members, many of them under the same
 * names in both windows, so that shared code can work with either. Ribbon buttons are merely
 * placed here, so they have to exist in Ribbon_W_Command before these builders run. The ward pages
 * also pass their grid changes on to Ward_Hooks().
 */
#include "chartwin/ui/chartwindow.h"

#include "app/ui/deferredbox.h"
#include "app/ui/spreadview.h"
#include "chart/services/wardhooks.h"
#include "chartwin/shell/charthooks.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/notes/chartnotes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

// The side panels of the two chart windows: their tab sets and the places
// where the chart's features put their pages.

using namespace orv::app;
using orv::chart::ChartVariant;

namespace orv::chartwin {

using namespace ChartWidgets;

QTabWidget *ChartWindow::buildDayTabs(QWidget *parent)
{
    SSTab_W_Chart[3] = named(new QTabWidget(parent), indexed("SSTab_W_Chart", 3));
    QWidget *cal = page(Place::Calendar, SSTab_W_Chart[3], {QStringLiteral("Sp_W_Cal")});
    DateCombo_W_Cal = named(new QDateEdit(cal), QStringLiteral("DateCombo_W_Cal"));
    DateCombo_W_Cal->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The box shows dashes but the screen gets plain digits: 2024-03-05 is stored as 20240305.
    connect(DateCombo_W_Cal, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { m_screen.DateCombo_W_Cal = d.toString(QStringLiteral("yyyyMMdd")); });
    // A page may come without a layout. The box is then still a child of the page and owned by it,
    // just not arranged.
    if (cal->layout())
        cal->layout()->addWidget(DateCombo_W_Cal);
    SSTab_W_Chart[3]->addTab(cal, QStringLiteral("달력"));
    Tab_M_Tree = named(new QTabWidget(SSTab_W_Chart[3]), QStringLiteral("Tab_M_Tree"));
    Tab_M_Tree->addTab(page(Place::VisitTree, Tab_M_Tree, {}), QStringLiteral("Tree"));
    Tab_M_Tree->addTab(page(Place::DayList, Tab_M_Tree, {QStringLiteral("Sp_W_DayList")}), QStringLiteral("Day"));
    SSTab_W_Chart[3]->addTab(Tab_M_Tree, QStringLiteral("방문"));
    SSTab_W_Chart[3]->addTab(page(Place::Month, SSTab_W_Chart[3], {QStringLiteral("Sp_W_Month")}),
                             QStringLiteral("월별"));
    QWidget *memo = named(new QWidget(SSTab_W_Chart[3]), QStringLiteral("Page_OldMemo"));
    auto *ml = new QVBoxLayout(memo);
    Text_W_OldMemo = named(new QPlainTextEdit(memo), QStringLiteral("Text_W_OldMemo"));
    ml->addWidget(Text_W_OldMemo);
    SSTab_W_Chart[3]->addTab(memo, QStringLiteral("메모"));
    SSTab_W_Chart[3]->addTab(page(Place::Family, SSTab_W_Chart[3], {QStringLiteral("Sp_W_Family")}),
                             QStringLiteral("가족"));
    QWidget *sunap = page(Place::SuNap, SSTab_W_Chart[3], {QStringLiteral("Sp_W_SuNap")});
    SSTab_W_Chart[3]->addTab(sunap, QStringLiteral("수납"));
    QWidget *rooms = page(Place::Rooms, SSTab_W_Chart[3], {QStringLiteral("Sp_W_RoomS")});
    SSTab_W_Chart[3]->addTab(rooms, QStringLiteral("병실"));
    for (int i = 0; i < 2; ++i) {
        Combo_W_SuNap[i] = named(new QComboBox(sunap), indexed("Combo_W_SuNap", i));
        ComBo_W_Room[i] = named(new QComboBox(rooms), indexed("ComBo_W_Room", i));
        if (sunap->layout())
            sunap->layout()->addWidget(Combo_W_SuNap[i]);
        if (rooms->layout())
            rooms->layout()->addWidget(ComBo_W_Room[i]);
    }
    // The family page is found by position: calendar 0, visits 1, months 2, memo 3, family 4. A
    // tab inserted before it would put the options on the wrong page, so this number has to move
    // along.
    QWidget *family = SSTab_W_Chart[3]->widget(4);
    const char *options[3] = {"주민번호", "전화번호", "보험증"};
    for (int i = 0; i < 3; ++i) {
        Option_W_In[i] = named(new QRadioButton(QString::fromUtf8(options[i]), family), indexed("Option_W_In", i));
        if (family->layout())
            family->layout()->addWidget(Option_W_In[i]);
        // clicked reacts to the user alone, once per click. toggled would also fire for the option
        // being switched off and for changes made by code, and load the list again.
        connect(Option_W_In[i], &QRadioButton::clicked, this, [this] { FamilyList_Load(*this); });
    }
    // Connected after the tabs are in, because adding the first tab already emits currentChanged.
    // The 3 tells chartTabChosen which tab set spoke; t is the position within it, so the tab
    // order matters there too.
    connect(SSTab_W_Chart[3], &QTabWidget::currentChanged, this, [this](int t) { chartTabChosen(3, t); });
    return SSTab_W_Chart[3];
}

QTabWidget *ChartWindow::buildAdminDayTabs(QWidget *parent)
{
    for (int i = 0; i < 2; ++i)
        Combo_W_SuNap[i] = named(new QComboBox(parent), indexed("Combo_W_SuNap", i));
    // This window has no page for the two boxes, but they are still created, so that Combo_W_SuNap
    // points to real widgets here as well.
    for (int i = 0; i < 2; ++i)
        Combo_W_SuNap[i]->hide();
    Tab_W_SlipOld = named(new QTabWidget(parent), QStringLiteral("Tab_W_SlipOld"));
    // The calendar page carries two grids here, the day grid and the calendar, where the other
    // window's has one grid and a date box.
    Tab_W_SlipOld->addTab(page(Place::Calendar, Tab_W_SlipOld,
                               {QStringLiteral("Sp_W_Day"), QStringLiteral("Sp_W_Cal")}),
                          QStringLiteral("일별"));
    Tab_W_SlipOld->addTab(page(Place::Month, Tab_W_SlipOld, {QStringLiteral("Sp_W_Month")}), QStringLiteral("월별"));
    Tab_W_SlipOld->addTab(page(Place::DayList, Tab_W_SlipOld, {QStringLiteral("Sp_W_DayList")}),
                          QStringLiteral("방문"));
    return Tab_W_SlipOld;
}

void ChartWindow::addRibbonRow(QWidget *p, std::initializer_list<int> elements, int rows)
{
    auto *grid = new QGridLayout;
    // Rounds up, so the last row may be shorter: 10 elements in 2 rows give (10 + 1) / 2 = 5 per
    // row, and 3 elements in 1 row give 3. rows must be at least 1.
    const int perRow = (int(elements.size()) + rows - 1) / rows;
    int at = 0;
    for (int e : elements) {
        // A number without a button is skipped and leaves no gap, since the position advances just
        // for placed buttons. If 12 were missing from 8 to 15, 35 and 36, button 13 would move up
        // to position 4, which is row 0, column 4.
        if (Ribbon_W_Command.value(e)) {
            grid->addWidget(Ribbon_W_Command[e], at / perRow, at % perRow);
            ++at;
        }
    }
    // The empty column after the last one takes the spare width, which keeps the buttons together
    // on the left.
    grid->setColumnStretch(perRow, 1);
    // The rows are appended below what the page already holds, so the caller's order of adding
    // decides where they appear. The page needs a QVBoxLayout for this.
    if (auto *l = qobject_cast<QVBoxLayout *>(p->layout()))
        l->addLayout(grid);
}

void ChartWindow::addSlipOldBoxes(QWidget *slipOld)
{
    for (int i = 0; i < 2; ++i) {
        // Both windows call this for their old-chart page, so the two boxes have the same names
        // and pointers in each.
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
        // The boxes have their place in the layout but start hidden, so they take no room until
        // they are shown.
        Mask_W_ABC[i]->hide();
    }
}

void ChartWindow::addXrayHead(QWidget *xray)
{
    Tab_W_XrayHead = named(new QTabWidget(xray), QStringLiteral("Tab_W_XrayHead"));
    // The low height leaves room for the tab bar and practically none for page contents, so the
    // widget serves as a row of choices.
    Tab_W_XrayHead->setMaximumHeight(28);
    // Position 0 puts the bar above the grids that page() has already laid out.
    if (auto *l = qobject_cast<QVBoxLayout *>(xray->layout()))
        l->insertWidget(0, Tab_W_XrayHead);
}

void ChartWindow::addClaimBoxes(QWidget *claims)
{
    auto *row = new QHBoxLayout;
    // Creates a box and appends it to the row, so the order of the calls below is the order from
    // left to right.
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
    // Inserted at the top, so the choices stand above the claim grids.
    if (auto *l = qobject_cast<QVBoxLayout *>(claims->layout()))
        l->insertLayout(0, row);
}

QWidget *ChartWindow::buildSidePanels()
{
    auto *side = named(new QSplitter(Qt::Vertical, this), QStringLiteral("Splitter_W_Side"));

    SSTab_W_Chart[0] = named(new QTabWidget(side), indexed("SSTab_W_Chart", 0));
    QWidget *select = page(Place::SelectList, SSTab_W_Chart[0], {QStringLiteral("Sp_W_SelectList_0")});
    addAbcBoxes(select);
    SSTab_W_Chart[0]->addTab(select, QStringLiteral("상용"));
    SSTab_W_Chart[0]->addTab(page(Place::RtHead, SSTab_W_Chart[0], {}), QStringLiteral("약속처방"));

    // Both builders must run before the loop, which reads the SSTab_W_Chart entries they fill.
    buildOrderTabs(side);
    buildPictureTabs(side);

    for (int set = 0; set < 3; ++set) {
        // Adding the sets in index order fixes their order from top to bottom, whatever order they
        // were created in.
        side->addWidget(SSTab_W_Chart[set]);
        // set is captured by value, so each connection keeps its own number. As the tabs are
        // already in, building them does not call chartTabChosen.
        connect(SSTab_W_Chart[set], &QTabWidget::currentChanged, this, [this, set](int t) { chartTabChosen(set, t); });
    }
    // Index 1 is the set with the order tabs, which is favoured when the splitter shares out its
    // height.
    side->setStretchFactor(1, 3);
    return side;
}

void ChartWindow::buildOrderTabs(QWidget *parent)
{
    SSTab_W_Chart[1] = named(new QTabWidget(parent), indexed("SSTab_W_Chart", 1));
    QWidget *slipOld = page(Place::SlipOld, SSTab_W_Chart[1], {QStringLiteral("Sp_W_SlipOld")});
    addSlipOldBoxes(slipOld);
    SSTab_W_Chart[1]->addTab(slipOld, QStringLiteral("이전챠트"));
    SSTab_W_Chart[1]->addTab(page(Place::HistoryNotes, SSTab_W_Chart[1], {}), QStringLiteral("History"));
    SSTab_W_Chart[1]->addTab(page(Place::LabResults, SSTab_W_Chart[1], {}), QStringLiteral("검사결과"));
    QWidget *images = page(Place::Images, SSTab_W_Chart[1], {QStringLiteral("Sp_M_PicList")});
    SSTab_W_Chart[1]->addTab(images, QStringLiteral("영상"));
    QWidget *ipInf = page(Place::IpInf, SSTab_W_Chart[1], {QStringLiteral("Sp_W_IpInf")});
    // The label is stored under key 21 in both windows, so code that writes to it needs no
    // distinction between them.
    Panel_W_Chart.insert(21, panelLabel(indexed("Panel_W_Chart", 21), ipInf, 100));
    if (ipInf->layout())
        ipInf->layout()->addWidget(Panel_W_Chart[21]);
    addRibbonRow(ipInf, {0, 1, 2, 3, 4});
    SSTab_W_Chart[1]->addTab(ipInf, QStringLiteral("입원"));
    QWidget *lab = page(Place::Lab, SSTab_W_Chart[1],
                        {QStringLiteral("Sp_W_LabSetup"), QStringLiteral("Sp_W_LabOrderPaper")});
    Chk_M_Chamgo = named(new QCheckBox(QStringLiteral("참고치"), lab), QStringLiteral("Chk_M_Chamgo"));
    if (lab->layout())
        lab->layout()->addWidget(Chk_M_Chamgo);
    // Eight buttons in two rows make four per row, 19 to 22 above 23 to 26. These are the doctor's
    // numbers; the administration chart has 23 to 30 on its laboratory page.
    addRibbonRow(lab, {19, 20, 21, 22, 23, 24, 25, 26}, 2);
    SSTab_W_Chart[1]->addTab(lab, QStringLiteral("병리"));
    QWidget *physic = page(Place::Physic, SSTab_W_Chart[1],
                           {QStringLiteral("Sp_W_PhysicSetup"), QStringLiteral("Sp_W_PhysicOrderPaper")});
    addRibbonRow(physic, {27, 28, 29, 30, 31, 32, 33, 34}, 2);
    SSTab_W_Chart[1]->addTab(physic, QStringLiteral("물리"));
    QWidget *claims = page(Place::Claims, SSTab_W_Chart[1], {QStringLiteral("Sp_W_AskList")});
    addClaimBoxes(claims);
    SSTab_W_Chart[1]->addTab(claims, QStringLiteral("청구"));
    QWidget *xray = page(Place::Xray, SSTab_W_Chart[1],
                         {QStringLiteral("Sp_W_Xray"), QStringLiteral("Sp_W_XrayOrderPaper")});
    addXrayHead(xray);
    auto *printers = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Combo_W_Printer[i] = named(new QComboBox(xray), indexed("Combo_W_Printer", i));
        printers->addWidget(Combo_W_Printer[i]);
    }
    // Added before the ribbon rows, so the printer boxes stand above the buttons.
    if (auto *l = qobject_cast<QVBoxLayout *>(xray->layout()))
        l->addLayout(printers);
    // Ten numbers in two rows put 8 to 12 above 13, 14, 15, 35 and 36. The last two are not on the
    // administration chart's x-ray page.
    addRibbonRow(xray, {8, 9, 10, 11, 12, 13, 14, 15, 35, 36}, 2);
    SSTab_W_Chart[1]->addTab(xray, QStringLiteral("X-Ray"));
    QWidget *report = page(Place::Report, SSTab_W_Chart[1], {});
    Text_W_Memo = named(new QPlainTextEdit(report), QStringLiteral("Text_W_Memo"));
    // textChanged also fires when code sets the text, so the screen's copy follows in both cases.
    // saveMemoAsTemplate reads that copy and not the box.
    connect(Text_W_Memo, &QPlainTextEdit::textChanged, this, [this] { m_screen.Text_W_Memo = Text_W_Memo->toPlainText(); });
    if (report->layout())
        report->layout()->addWidget(Text_W_Memo);
    addRibbonRow(report, {18});
    SSTab_W_Chart[1]->addTab(report, QStringLiteral("판독"));
    SSTab_W_Chart[1]->addTab(page(Place::Calc, SSTab_W_Chart[1], {QStringLiteral("Sp_W_SumPrice")}),
                             QStringLiteral("계산"));
}

void ChartWindow::buildPictureTabs(QWidget *parent)
{
    SSTab_W_Chart[2] = named(new QTabWidget(parent), indexed("SSTab_W_Chart", 2));
    QWidget *drawing = page(Place::Drawing, SSTab_W_Chart[2], {});
    // The small-picture controls sit in a panel of their own, so they can be shown, hidden or
    // moved as one.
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
    SSTab_W_Chart[2]->addTab(page(Place::Notes, SSTab_W_Chart[2], {}), QStringLiteral("기록"));
    SSTab_W_Chart[2]->addTab(page(Place::Reports, SSTab_W_Chart[2], {}), QStringLiteral("판독문"));
    QWidget *picture = page(Place::Picture, SSTab_W_Chart[2], {});
    // The label fills the page of the patient's picture; centring keeps a picture smaller than the
    // page in the middle.
    Lead_W_Padient = named(new QLabel(picture), QStringLiteral("Lead_W_Padient"));
    Lead_W_Padient->setAlignment(Qt::AlignCenter);
    if (picture->layout())
        picture->layout()->addWidget(Lead_W_Padient);
    SSTab_W_Chart[2]->addTab(picture, QStringLiteral("환자사진"));
}

QWidget *ChartWindow::buildAdminSide()
{
    auto *side = named(new QSplitter(Qt::Vertical, this), QStringLiteral("Splitter_W_Side"));
    // The two builders create Tab_W_Slip and Tab_W_Ip, so they must come before the addWidget
    // calls, which put the slip tabs above the ward tabs.
    buildAdminSlipTabs(side);
    buildWardTabs(side);
    side->addWidget(Tab_W_Slip);
    side->addWidget(Tab_W_Ip);
    return side;
}

void ChartWindow::buildAdminSlipTabs(QWidget *parent)
{
    Tab_W_Slip = named(new QTabWidget(parent), QStringLiteral("Tab_W_Slip"));
    // The grid names are those of the doctor's window, so features that look a grid up by name
    // work in both.
    QWidget *slipOld = page(Place::SlipOld, Tab_W_Slip, {QStringLiteral("Sp_W_SlipOld")});
    addSlipOldBoxes(slipOld);
    Tab_W_Slip->addTab(slipOld, QStringLiteral("이전챠트"));
    QWidget *select = page(Place::SelectList, Tab_W_Slip, {QStringLiteral("Sp_W_SelectList_0")});
    addAbcBoxes(select);
    Tab_W_Slip->addTab(select, QStringLiteral("상용"));
    QWidget *lab = page(Place::Lab, Tab_W_Slip, {QStringLiteral("Sp_W_LabSetup"), QStringLiteral("Sp_W_LabOrderPaper")});
    Chk_M_Chamgo = named(new QCheckBox(QStringLiteral("참고치"), lab), QStringLiteral("Chk_M_Chamgo"));
    if (lab->layout())
        lab->layout()->addWidget(Chk_M_Chamgo);
    // The administration chart numbers its elements differently: 23 to 30 here and 31 to 38 for
    // physiotherapy, against 19 to 26 and 27 to 34 on the doctor's chart. A number therefore has a
    // meaning just together with the variant.
    addRibbonRow(lab, {23, 24, 25, 26, 27, 28, 29, 30}, 2);
    Tab_W_Slip->addTab(lab, QStringLiteral("병리"));
    QWidget *physic = page(Place::Physic, Tab_W_Slip,
                           {QStringLiteral("Sp_W_PhysicSetup"), QStringLiteral("Sp_W_PhysicOrderPaper")});
    addRibbonRow(physic, {31, 32, 33, 34, 35, 36, 37, 38}, 2);
    Tab_W_Slip->addTab(physic, QStringLiteral("물리"));
    QWidget *xray = page(Place::Xray, Tab_W_Slip, {QStringLiteral("Sp_W_Xray"), QStringLiteral("Sp_W_XrayOrderPaper")});
    addXrayHead(xray);
    // Four buttons per row, 8 to 11 above 12 to 15.
    addRibbonRow(xray, {8, 9, 10, 11, 12, 13, 14, 15}, 2);
    Tab_W_Slip->addTab(xray, QStringLiteral("X-Ray"));
    // This window's claims page has a second grid, Sp_W_ErrList, below the same row of boxes.
    QWidget *claims = page(Place::Claims, Tab_W_Slip, {QStringLiteral("Sp_W_AskList"), QStringLiteral("Sp_W_ErrList")});
    addClaimBoxes(claims);
    Tab_W_Slip->addTab(claims, QStringLiteral("청구"));
    Tab_W_Slip->addTab(page(Place::Statement, Tab_W_Slip, {}), QStringLiteral("명 세 서"));
}

void ChartWindow::buildWardTabs(QWidget *parent)
{
    Tab_W_Ip = named(new QTabWidget(parent), QStringLiteral("Tab_W_Ip"));
    QWidget *ipInf = page(Place::IpInf, Tab_W_Ip, {QStringLiteral("Sp_W_IpInf")});
    Panel_W_Chart.insert(21, panelLabel(indexed("Panel_W_Chart", 21), ipInf, 100));
    if (ipInf->layout())
        ipInf->layout()->addWidget(Panel_W_Chart[21]);
    addRibbonRow(ipInf, {0, 1, 2, 3, 4});
    Tab_W_Ip->addTab(ipInf, QStringLiteral("입원정보"));
    QWidget *nurse = page(Place::Ward, Tab_W_Ip, {QStringLiteral("Sp_W_NurseChart")});
    // Called once the page exists, because the wiring looks for the nurse grid inside it, and
    // after Tab_W_Ip has been created, because it connects to that widget.
    wireNurseChart(nurse);
    Tab_W_Ip->addTab(nurse, QStringLiteral("간호기록"));
    QWidget *sheet = page(Place::OrderSheet, Tab_W_Ip,
                          {QStringLiteral("Sp_W_OrderSheetOld"), QStringLiteral("Sp_W_OrderSheet")});
    addRibbonRow(sheet, {5, 6, 7});
    Tab_W_Ip->addTab(sheet, QStringLiteral("오더지"));
    connect(Tab_W_Ip, &QTabWidget::currentChanged, this, [this, sheet] {
        // The page is compared and not its index, so adding or moving tabs does not break the
        // test.
        if (Tab_W_Ip->currentWidget() == sheet)
            orv::chart::Ward_Hooks().orderSheetShown(m_screen);
    });
    // The grid must already be registered, so this follows the page() call above. The watcher
    // passes the column before the row, and the hook expects them in that order.
    if (SpreadView *v = grids.value(QStringLiteral("Sp_W_OrderSheet")))
        watchUserCellChanges(v, [this](int col, int row) { orv::chart::Ward_Hooks().orderSheetChanged(m_screen, col, row); });
    QWidget *receipt = page(Place::Receipt, Tab_W_Ip, {QStringLiteral("Sp_W_IpInfYs"), QStringLiteral("Sp_W_IpYs")});
    for (int i = 0; i < 4; ++i) {
        Panel_W_IpCalc[i] = panelLabel(indexed("Panel_W_IpCalc", i), receipt, 60);
        // Each sum label goes into a layout of its own name if the page has one, and otherwise
        // into the page's main layout.
        QLayout *box = receipt->findChild<QLayout *>(indexed("Box_W_IpCalc", i));
        if (QLayout *l = box ? box : receipt->layout())
            l->addWidget(Panel_W_IpCalc[i]);
    }
    addRibbonRow(receipt, {16, 17});
    Tab_W_Ip->addTab(receipt, QStringLiteral("중간계산"));
    QWidget *johap = page(Place::JoHap, Tab_W_Ip, {QStringLiteral("Sp_W_JoHap")});
    // Element 18 is the insurance save in elementCommand; on the doctor's chart the same number
    // sits on the report page.
    addRibbonRow(johap, {18, 19, 20});
    Tab_W_Ip->addTab(johap, QStringLiteral("보험"));
    // The ward board is optional: without a hook the tab is left out. A hook that is set must
    // return a widget, since the page is named and added without a further test.
    if (const ChartHooks::Page &board = chartHooks().adminWardBoardPage) {
        QWidget *boardPage = board(*this, Tab_W_Ip);
        boardPage->setObjectName(QStringLiteral("Page_WardBoard"));
        Tab_W_Ip->addTab(boardPage, QStringLiteral("입원실 현황판"));
    }
}

// The nurse chart is the ward's: loaded when its page is shown, each cell
// the user changed stored, for the patient of the chart-number box and the
// name panel; read again after a write the ward refused because the notes
// changed elsewhere.
void ChartWindow::wireNurseChart(QWidget *nursePage)
{
    // The patient is read from the boxes at the moment of the event and not captured here, because
    // the window goes on to other patients while the connections stay. The null tests give empty
    // texts where a box does not exist.
    auto patientShown = [this] {
        return std::pair{Mask_W_In[0] ? Mask_W_In[0]->text().trimmed() : QString(),
                         Panel_W_Inf[0] ? Panel_W_Inf[0]->text().trimmed() : QString()};
    };
    // Loads the notes through the ward and then applies the grid's layout again, so the view fits
    // the lines just read.
    auto showNotes = [this, nursePage, patientShown] {
        const auto [chartNo, name] = patientShown();
        orv::chart::Ward_Hooks().nurseChartShown(m_screen, chartNo, name);
        if (auto *view = nursePage->findChild<orv::app::SpreadView *>(QStringLiteral("Sp_W_NurseChart")))
            view->applyLayout();
    };
    // The helpers are captured by copy because they are locals of this method, while the
    // connection lives on after it returns.
    connect(Tab_W_Ip, &QTabWidget::currentChanged, this, [this, nursePage, showNotes] {
        if (Tab_W_Ip->currentWidget() == nursePage)
            showNotes();
    });
    if (auto *view = nursePage->findChild<orv::app::SpreadView *>(QStringLiteral("Sp_W_NurseChart")))
        // The note's notice is told once the cell's commit has returned, also
        // when that commit was the last edit of a chart being destroyed.
        orv::app::watchUserCellChanges(view, [this, nursePage, patientShown, showNotes](int col, int row) {
            // Number and name go along with the cell, so the ward can tell whose note is being
            // written.
            const auto [chartNo, name] = patientShown();
            const orv::app::Verdict v = orv::chart::Ward_Hooks().nurseChartChanged(m_screen, col, row, chartNo, name);
            orv::app::showWhenReturned(nullptr, v);
            // A refusal alone does not reload: the loaded flag must have been dropped too,
            // otherwise the grid stays as the user left it. The reload is queued because the
            // cell's commit is still running, and reading the grid anew beneath it would disturb
            // it. With the page as context, the call lapses if the page is destroyed first.
            if (!v.ok && !m_screen.NurseChart_Loaded_B)
                QMetaObject::invokeMethod(nursePage, showNotes, Qt::QueuedConnection);
        });
}

} // namespace orv::chartwin
