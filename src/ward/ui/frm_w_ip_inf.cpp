/*
 * Runs the inpatient ward window: a bed board from which a patient is picked, and four further
 * pages about that patient's stay. Picking a row publishes the patient to the shared Public_Dim
 * record, clears the patient pages and loads the admission data; the order sheet and interim bill
 * pages then refresh when they are turned to. The grid models in `screen` are shared with the ward
 * and chart functions, which do the calculating and storing, while this class connects widgets to
 * them and shows their results. One grid, Room, holds either the bed board or the admission and
 * discharge list, and Tab_IpTe tells which. Numbered command buttons all end in one dispatcher,
 * and page numbers are fixed by the order in which the constructor adds the pages.
 */
#include "ward/ui/frm_w_ip_inf.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "chart/panels/inpatientgrid.h"
#include "chart/panels/inpatientpanel.h"
#include "chart/screen/chartvariant.h"
#include "chart/services/ipcalcrecord.h"
#include "ward/board/wardboard.h"
#include "ward/ui/boardgrid.h"
#include "ward/ui/nursechartpage.h"
#include "ward/receipts/deposits.h"
#include "ward/receipts/interimbill.h"
#include "ward/receipts/receiptsheets.h"
#include "ward/ui/receiptlists.h"
#include "ward/ui/receiptprint.h"
#include "ward/ui/wardordersheetpage.h"
#include "ward/window/receiptapproval.h"
#include "ward/window/wardadmission.h"
#include "ward/window/wardstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

using namespace orv::app;
namespace Grid = orv::chart::InpatientGrid;

namespace {

// The window's size is kept in twips and converted to pixels when the constructor centres the
// window.
constexpr int kWidthTwips = 15405;
constexpr int kHeightTwips = 11550;
// The board's last captioned column, left out on paper: printBoard hides it for the print and
// shows it again afterwards.
constexpr int kBoardHiddenCol = 17;

// QPointer turns null by itself when the window is destroyed, so current() gives null after a
// close instead of a dangling pointer.
QPointer<frm_W_Ip_Inf> &openWardWindow()
{
    static QPointer<frm_W_Ip_Inf> w;
    return w;
}

QLabel *panel(const QString &name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

orv::app::SpreadView *gridView(SpreadModel *model, const QString &name, QWidget *parent)
{
    auto *v = new SpreadView(model, parent);
    v->setObjectName(name);
    return v;
}

// The rows a list beside the bill sheet shows.
constexpr int kListRows = 2;

// Lists that share a page with the bill sheet keep the height of a few rows,
// so that the sheet, the point of the page, gets the rest.
void holdToRows(QAbstractItemView *view, int rows)
{
    // The height is worked out from table headers, so a view that is not a QTableView is left at
    // its own size.
    auto *grid = qobject_cast<QTableView *>(view);
    if (!grid)
        return;
    // The cap adds header, rows, horizontal scroll bar and both frame edges. With a 25-pixel
    // header, 2 rows of 30, a 15-pixel bar and a 1-pixel frame it is 25 + 60 + 15 + 2 = 102. The
    // scroll bar is counted even while hidden, so its appearance does not cover a row.
    const int headers = grid->horizontalHeader()->sizeHint().height();
    const int scrollBar = grid->horizontalScrollBar()->sizeHint().height();
    grid->setMaximumHeight(headers + rows * grid->verticalHeader()->defaultSectionSize() + scrollBar
                           + 2 * grid->frameWidth());
}

// The position in this list is the printer number: the user's setting is used directly as the
// combo index, and the chosen index is handed to the receipt print job. Inserting or reordering
// entries would change what stored settings select.
const QStringList &printerItems()
{
    static const QStringList items{
        QStringLiteral("0.출력 않함"),         QStringLiteral("1.LPT1-도트프린터"), QStringLiteral("2.LPT2-도트프린터"),
        QStringLiteral("3.LPT3-도트프린터"),   QStringLiteral("4.LPT4-도트프린터"), QStringLiteral("5.LPT5-도트프린터"),
        QStringLiteral("6.LPT6-도트프린터"),   QStringLiteral("7.LPT7-도트프린터"), QStringLiteral("8.LPT8-도트프린터"),
        QStringLiteral("9.일반프린터"),        QStringLiteral("10.사용자정의1"),    QStringLiteral("11.사용자정의2"),
        QStringLiteral("12.사용자정의3"),      QStringLiteral("13.SRP770-라벨프린터")};
    return items;
}

} // namespace

// The build order matters. The receipt lists and the menus come before the pages because the
// interim page uses both, and the board, the caption and the clearing come last because they write
// to widgets of several pages.
frm_W_Ip_Inf::frm_W_Ip_Inf(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm_W_Ip_Inf"));
    // Closing the window also deletes it, so a pointer to it must not be kept past a close;
    // current() is the way to reach it.
    setAttribute(Qt::WA_DeleteOnClose);
    openWardWindow() = this;
    // A print asks this function for a fresh printer, so no page settings carry over from one
    // print to the next.
    pagePrinter = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };

    // Load: the flag, the size, the board, the caption, the empty pages.
    orv::ward::WardState::IpInf_Loaded_B = true;
    // Makes the first show event run firstActivation, once the window is fully built.
    m_firstActivation = true;
    screen.IpInf_CopyCol_I = 0;

    auto *layout = new QVBoxLayout(this);
    receiptLists = new orv::ward::WardReceiptLists(*this);
    buildMenus();
    layout->setMenuBar(menuBar);
    auto *panels = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Panel_W_Inf << panel(QStringLiteral("Panel_W_Inf_%1").arg(i), this);
        panels->addWidget(Panel_W_Inf.last());
    }
    layout->addLayout(panels);
    SSTab_W_Chart = new QTabWidget(this);
    SSTab_W_Chart->setObjectName(QStringLiteral("SSTab_W_Chart"));
    layout->addWidget(SSTab_W_Chart);
    // Makes 14 empty places, 0 to 13, before any page is built: ribbon() stores by index, and the
    // pages create their buttons out of order, the board page starting with 0, 11 and 12.
    Ribbon_W_Command.fill(nullptr, 14);

    // Pages are numbered in the order they are added: 0 board, 1 nurse chart, 2 order sheet, 3
    // admission, 4 interim bill. The menu, pageChanged and rightClicked rely on these numbers.
    auto *board = new QWidget(SSTab_W_Chart);
    buildBoardPage(board);
    SSTab_W_Chart->addTab(board, QStringLiteral("입원실 현황판"));
    // The page gets a function rather than a patient, so it reads whoever Public_Dim holds at the
    // moment it asks.
    auto *nurse = new orv::ward::NurseChartPage(screen.Sp_W_NurseChart, screen.NurseChart_Loaded_B, [] {
        return orv::ward::NurseChartPatient{Public_Dim().ChartNo_T, Public_Dim().Nm_T};
    }, SSTab_W_Chart);
    SSTab_W_Chart->addTab(nurse, QStringLiteral("간 호 챠 트"));
    auto *sheet = new QWidget(SSTab_W_Chart);
    auto *sl = new QVBoxLayout(sheet);
    sl->addWidget(gridView(&screen.Sp_W_OrderSheetOld, QStringLiteral("Sp_W_OrderSheetOld"), sheet));
    sl->addWidget(gridView(&screen.Sp_W_OrderSheet, QStringLiteral("Sp_W_OrderSheet"), sheet));
    auto *sheetButtons = new QHBoxLayout;
    sheetButtons->addWidget(ribbon(5, QStringLiteral("Pickup"), sheet));
    sheetButtons->addWidget(ribbon(6, QStringLiteral("저  장"), sheet));
    sheetButtons->addWidget(ribbon(7, QStringLiteral("삭  제"), sheet));
    sheetButtons->addWidget(ribbon(10, QStringLiteral("Open"), sheet));
    sl->addLayout(sheetButtons);
    orderSheet = new orv::ward::WardOrderSheetPage(screen, sheet, sheetButtons);
    SSTab_W_Chart->addTab(sheet, QStringLiteral("Order Sheet"));
    auto *admission = new QWidget(SSTab_W_Chart);
    buildAdmissionPage(admission);
    SSTab_W_Chart->addTab(admission, QStringLiteral("개인 입원 정보"));
    auto *interim = new QWidget(SSTab_W_Chart);
    buildInterimPage(interim);
    SSTab_W_Chart->addTab(interim, QStringLiteral("입원 중간 계산"));
    // Connected after the pages are added, because adding the first tab already changes the
    // current index and would run pageChanged on a half-built window.
    connect(SSTab_W_Chart, &QTabWidget::currentChanged, this, &frm_W_Ip_Inf::pageChanged);

    Class_W_SubFunction::Form_Center(this, orv::chart::twipsToPixels(kWidthTwips),
                                     orv::chart::twipsToPixels(kHeightTwips));
    Class_W_SubFunction::LoadAllPictures(this);
    Load_Ward_Board();
    setWindowTitle(orv::ward::wardCaption(Public_Dim().ChartNo_T, Public_Dim().Nm_T));
    Ward_Screen_Clear();
    Combo_W_Printer->addItems(printerItems());
    // Must follow addItems: on an empty combo box the stored index would select nothing.
    Combo_W_Printer->setCurrentIndex(Setup_Rec().User.Printer_YoungSu_I);
    Cbo_Kwa->addItems(Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.모든과")));
    Cbo_Kwa->setCurrentIndex(0);
}

frm_W_Ip_Inf::~frm_W_Ip_Inf()
{
    // Runs while the members still exist; they are destroyed after this body, and the child
    // widgets only after that, by the QWidget base.
    orv::app::releaseWindowControls(this);
    // closeEvent lowers the flag too, but a window deleted without being closed gets no close
    // event.
    orv::ward::WardState::IpInf_Loaded_B = false;
}

frm_W_Ip_Inf *frm_W_Ip_Inf::current() { return openWardWindow(); }

// Creates a command button and files it under its number, which is also what a click passes to
// ribbonClicked. The index must lie within the 14 places laid out by the constructor.
QPushButton *frm_W_Ip_Inf::ribbon(int index, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(index));
    b->setCheckable(true);
    connect(b, &QPushButton::clicked, this, [this, index] { ribbonClicked(index); });
    Ribbon_W_Command[index] = b;
    return b;
}

void frm_W_Ip_Inf::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu *menu = menuBar->addMenu(QStringLiteral("&Menu"));
    const QStringList pages{QStringLiteral("입원실 현황판"), QStringLiteral("간  호  챠  트"), QStringLiteral("Order Sheet"),
                            QStringLiteral("개인 입원정보"), QStringLiteral("입원 중간계산")};
    // Entry i turns to page i, so this list must keep the order in which the constructor adds the
    // tabs. Turning the page raises currentChanged, so the menu loads a page just as a click on
    // its tab does.
    for (int i = 0; i < pages.size(); ++i) {
        QAction *a = menu->addAction(pages.at(i));
        a->setObjectName(QStringLiteral("Menu_W_MenuSel_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { SSTab_W_Chart->setCurrentIndex(i); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("종  료 (Esc)")), &QAction::triggered, this, &QWidget::close);
    QAction *chart = menuBar->addAction(QStringLiteral("&Chart"));
    chart->setObjectName(QStringLiteral("Menu_W_Chart"));
    connect(chart, &QAction::triggered, this, &frm_W_Ip_Inf::chartMenu);
    QAction *exit = menuBar->addAction(QStringLiteral("&Exit (Esc)"));
    exit->setObjectName(QStringLiteral("Menu_W_Exit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // The receipt menu's items are the receipt stores' and printing's.
    QMenu *receipts = menuBar->addMenu(QStringLiteral("입원영수증 관리"));
    // buildInterimPage looks the menu up again by this name; the two strings must stay the same.
    receipts->setObjectName(QStringLiteral("Menu_W_IpYs"));
    // The callbacks reach the receipt lists and sheets through `this` when an item is chosen, so
    // the menu can be built before those widgets exist.
    orv::ward::addReceiptMenuItems(
        receipts, [this] { receiptLists->saveShownReceipt(); }, [this] { receiptLists->deleteShownReceipt(); },
        [this] { printReceipt(); });
}

void frm_W_Ip_Inf::buildBoardPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    Tab_IpTe = new QTabBar(page);
    Tab_IpTe->setObjectName(QStringLiteral("Tab_IpTe"));
    Tab_IpTe->addTab(QStringLiteral("입원실 현황"));
    Tab_IpTe->addTab(QStringLiteral("입.퇴원환자 현황"));
    l->addWidget(Tab_IpTe);

    auto *boardBar = new QHBoxLayout;
    Tab_W_Room = new QTabBar(page);
    Tab_W_Room->setObjectName(QStringLiteral("Tab_W_Room"));
    boardBar->addWidget(Tab_W_Room, 1);
    Check_W_RoomOption = new QCheckBox(QStringLiteral("빈병실만"), page);
    Check_W_RoomOption->setObjectName(QStringLiteral("Check_W_RoomOption"));
    boardBar->addWidget(Check_W_RoomOption);
    Com_W_IpPrint = new QPushButton(QStringLiteral("Print"), page);
    Com_W_IpPrint->setObjectName(QStringLiteral("Com_W_IpPrint"));
    boardBar->addWidget(Com_W_IpPrint);
    boardBar->addWidget(ribbon(0, QStringLiteral("병실 설정"), page));
    l->addLayout(boardBar);

    auto *listBar = new QHBoxLayout;
    Cbo_Kwa = new QComboBox(page);
    Cbo_Kwa->setObjectName(QStringLiteral("Cbo_Kwa"));
    listBar->addWidget(Cbo_Kwa);
    listBar->addWidget(new QLabel(QStringLiteral("검색일자 :"), page));
    // Entry 0 is the start and entry 1 the end of the search range; both begin at today, so the
    // first list covers a single day.
    for (int i = 0; i < 2; ++i) {
        auto *d = new QDateEdit(Clock::today(), page);
        d->setObjectName(QStringLiteral("Date_W_IpTe_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        Date_W_IpTe << d;
        listBar->addWidget(d);
    }
    for (int i = 0; i < 2; ++i) {
        auto *o = new QRadioButton(i == 0 ? QStringLiteral("입원") : QStringLiteral("퇴원"), page);
        o->setObjectName(QStringLiteral("Option_IpTe_%1").arg(i));
        Option_IpTe << o;
        listBar->addWidget(o);
    }
    // Admissions are the default; IpTe_List_Load and printList look at button 1 alone to tell
    // discharges from admissions.
    Option_IpTe[0]->setChecked(true);
    Panel_IpTe = panel(QStringLiteral("Panel_IpTe"), page);
    listBar->addWidget(Panel_IpTe);
    listBar->addWidget(ribbon(11, QStringLiteral("검  색"), page));
    listBar->addWidget(ribbon(12, QStringLiteral("출  력"), page));
    l->addLayout(listBar);

    orv::ward::setUpBoardGrid(Room);
    Sp_W_Room = gridView(&Room, QStringLiteral("Sp_W_Room"), page);
    Sp_W_Room->setContextMenuPolicy(Qt::CustomContextMenu);
    // An item view's mouse and tool-tip events go to its viewport, not to the view itself, so
    // eventFilter has to watch that.
    orv::app::watchEvents(Sp_W_Room->viewport(), this);
    l->addWidget(Sp_W_Room);

    // Connected once the whole page exists: the first addTab above changes the current index, and
    // boardViewChanged uses widgets that are created after it.
    connect(Tab_IpTe, &QTabBar::currentChanged, this, &frm_W_Ip_Inf::boardViewChanged);
    // tabBarClicked also fires for the tab already chosen, so a second click applies the
    // empty-rooms box anew. Tabs set by code do not fire it.
    connect(Tab_W_Room, &QTabBar::tabBarClicked, this, &frm_W_Ip_Inf::roomTabClicked);
    connect(Com_W_IpPrint, &QPushButton::clicked, this, &frm_W_Ip_Inf::printBoard);
    connect(Sp_W_Room->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { headerClicked(section + 1); });
    connect(Sp_W_Room, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { RoomBoard_Patient_Open(at.row() + 1, true); });
    // A click below the last row gives an invalid index with row -1, which becomes 0 here and is
    // turned away by rightClicked.
    connect(Sp_W_Room, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { rightClicked(Sp_W_Room->indexAt(at).row() + 1); });
}

void frm_W_Ip_Inf::buildAdmissionPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    // The grid is set up before its view is made, as widenToTexts measures the label texts in its
    // rows.
    orv::ward::setUpAdmissionGrid(screen.Sp_W_IpInf);
    Sp_W_IpInf = gridView(&screen.Sp_W_IpInf, QStringLiteral("Sp_W_IpInf"), page);
    Sp_W_IpInf->widenToTexts(Grid::kLabelCol, 1, Grid::kLabelCol, screen.Sp_W_IpInf.MaxRows());
    l->addWidget(Sp_W_IpInf);
    auto *bar = new QHBoxLayout;
    Panel_W_Chart_21 = panel(QStringLiteral("Panel_W_Chart_21"), page);
    bar->addWidget(Panel_W_Chart_21, 1);
    bar->addWidget(ribbon(1, QStringLiteral("저  장"), page));
    bar->addWidget(ribbon(2, QStringLiteral("복  사"), page));
    bar->addWidget(ribbon(3, QStringLiteral("붙여넣기"), page));
    bar->addWidget(ribbon(4, QStringLiteral("삭  제"), page));
    l->addLayout(bar);
    // The stay caption follows the column entered; a list choice of row 1
    // or 20 that the user changed runs the page's list rules.
    connect(Sp_W_IpInf->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &was) {
                // Moving within one column leaves the caption alone, and so does entering column
                // 1, which holds no stay. Going from column 2 to column 3 shows the caption for 3,
                // while going from row 4 to row 9 in column 2 changes nothing.
                const int col = now.column() + 1;
                if (col != was.column() + 1 && col > 1)
                    Panel_W_Chart_21->setText(orv::chart::stayCaption(col));
            });
    orv::app::watchUserCellChanges(Sp_W_IpInf, [this](int col, int row) {
        if (row == 1 || row == Grid::kDepartmentRow)
            orv::ward::wardAdmissionListChanged(screen, col, row);
    });
}

// Builds the interim bill page from top to bottom: stays, totals with the date range, deposits,
// receipt lists and the bill sheets. The lists above are held to a few rows so that the sheets get
// the remaining height.
void frm_W_Ip_Inf::buildInterimPage(QWidget *page)
{
    auto *l = new QVBoxLayout(page);
    orv::ward::setUpStayList(screen.Sp_W_IpInfYs);
    Sp_W_IpInfYs = gridView(&screen.Sp_W_IpInfYs, QStringLiteral("Sp_W_IpInfYs"), page);
    holdToRows(Sp_W_IpInfYs, kListRows);
    l->addWidget(Sp_W_IpInfYs);
    auto *totals = new QHBoxLayout;
    // Panels 0 to 2 show the deposit totals and panel 3 the stay number; showDepositPanels and
    // Ip_Mid_Calc_Show fill them by these positions.
    for (int i = 0; i < 4; ++i) {
        Panel_W_IpCalc << panel(QStringLiteral("Panel_W_IpCalc_%1").arg(i), page);
        totals->addWidget(Panel_W_IpCalc.last());
    }
    for (int i = 0; i < 2; ++i) {
        totals->addWidget(new QLabel(i == 0 ? QStringLiteral("입원시작일") : QStringLiteral("입원 끝 일"), page));
        auto *d = new QDateEdit(Clock::today(), page);
        d->setObjectName(QStringLiteral("Date_W_IpCalc_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        Date_W_IpCalc << d;
        totals->addWidget(d);
    }
    Combo_W_Printer = new QComboBox(page);
    Combo_W_Printer->setObjectName(QStringLiteral("Combo_W_Printer"));
    totals->addWidget(Combo_W_Printer);
    totals->addWidget(ribbon(9, QStringLiteral("다시 계산"), page));
    totals->addWidget(ribbon(8, QStringLiteral("영수증출력"), page));
    totals->addWidget(ribbon(13, QStringLiteral("저  장"), page));
    l->addLayout(totals);
    orv::ward::setUpDepositGrid(screen.Sp_W_IpJangbu, orv::ward::DepositHost::WardWindow);
    Sp_W_IpJangbu = gridView(&screen.Sp_W_IpJangbu, QStringLiteral("Sp_W_IpJangbu"), page);
    holdToRows(Sp_W_IpJangbu, kListRows);
    l->addWidget(Sp_W_IpJangbu);
    // A deposit row is stored the moment the user changes one of its cells.
    watchCommittedCellEdits(Sp_W_IpJangbu, [this](int, int row) { depositChanged(row); });
    // Checks the typed text of a cell. This callback takes the row first, whereas the change
    // callback above takes it second.
    Sp_W_IpJangbu->setCellCheck([this](int row, int col, const QString &text) {
        return orv::ward::IpJangbu_TypedCellCheck(screen.Sp_W_IpJangbu, row, col, text,
                                                  orv::ward::DepositHost::WardWindow);
    });
    QWidget *receipts = receiptLists->build(page);
    for (QAbstractItemView *list : receipts->findChildren<QAbstractItemView *>())
        holdToRows(list, kListRows);
    // With a Maximum policy the receipt lists cannot grow past their size hint; the horizontal
    // policy is kept as it was.
    receipts->setSizePolicy(receipts->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    l->addWidget(receipts);
    connect(Sp_W_IpInfYs, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { stayChosen(at.row() + 1); });

    // The tab order is part of the print contract: printReceipt passes the tab index plus 1, so
    // these sheets are pages 1, 2 and 3.
    Tab_W_YS = new QTabWidget(page);
    Tab_W_YS->setObjectName(QStringLiteral("Tab_W_YS"));
    orv::ward::setUpCurrentSheet(Sp_W_YoungSu[0], 0);
    orv::ward::setUpCurrentSheet(Sp_W_YoungSu[1], 1);
    orv::ward::setUpOlderSheet(screen.Sp_W_IpYs);
    Tab_W_YS->addTab(gridView(&Sp_W_YoungSu[0], QStringLiteral("Sp_W_YoungSu_0"), Tab_W_YS),
                     QStringLiteral("입원 진료비 계산서-가로"));
    Tab_W_YS->addTab(gridView(&Sp_W_YoungSu[1], QStringLiteral("Sp_W_YoungSu_1"), Tab_W_YS),
                     QStringLiteral("입원 진료비 계산서-세로"));
    Tab_W_YS->addTab(gridView(&screen.Sp_W_IpYs, QStringLiteral("Sp_W_IpYs"), Tab_W_YS),
                     QStringLiteral("(개정전)입원 진료비 계산서"));
    l->addWidget(Tab_W_YS, 1);
    // Comes last because the sheets must exist by now, and needs buildMenus to have run, since the
    // menu is found by name in the menu bar.
    receiptLists->attachSheets(menuBar->findChild<QMenu *>(QStringLiteral("Menu_W_IpYs")));
}

// Takes over the double-clicked stay: its number and dates go to the controls, then the bill is
// calculated from those. A row outside the list changes nothing.
void frm_W_Ip_Inf::stayChosen(int row)
{
    if (row < 1 || row > screen.Sp_W_IpInfYs.MaxRows())
        return;
    // The row is made current first because Ip_Mid_Calc_Show takes the stay from the list's active
    // row, not from an argument.
    Sp_W_IpInfYs->setCurrentIndex(screen.Sp_W_IpInfYs.index(row - 1, 0));
    Panel_W_IpCalc[3]->setText(screen.Sp_W_IpInfYs.text(row, 1));
    // Accepts eight plain digits or the form with hyphens, tried in that order; blank or other
    // text gives an invalid date.
    const auto dateOf = [this, row](int col) {
        const QString t = screen.Sp_W_IpInfYs.text(row, col).trimmed();
        const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        return d.isValid() ? d : QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    };
    // An unreadable start leaves the start box as it was, while an unreadable or blank end becomes
    // today, so such a stay is calculated up to the current day.
    if (const QDate from = dateOf(3); from.isValid())
        Date_W_IpCalc[0]->setDate(from);
    const QDate to = dateOf(4);
    Date_W_IpCalc[1]->setDate(to.isValid() ? to : Clock::today());
    Ip_Mid_Calc_Show();
}

// Prints whichever bill sheet is in front. The job carries the three sheets, the printer number
// from the combo box and the printer factory, so printing needs no access to this window.
void frm_W_Ip_Inf::printReceipt()
{
    const orv::ward::ReceiptPrintJob job{Sp_W_YoungSu[0], Sp_W_YoungSu[1], screen.Sp_W_IpYs, screen,
                                         Combo_W_Printer->currentIndex(), pagePrinter};
    orv::ward::printReceiptPage(Tab_W_YS->currentIndex() + 1, job);
}

// Calculates the bill for the active stay and the two date boxes, then spreads the result over the
// sheets and panels. Its namesake in orv::ward does the calculation; the qualified name is needed,
// as a plain one would find this method.
void frm_W_Ip_Inf::Ip_Mid_Calc_Show()
{
    const int row = screen.Sp_W_IpInfYs.activeRowInGrid();
    const orv::ward::InterimRun run =
        orv::ward::Ip_Mid_Calc_Show(screen.Sp_W_IpInfYs, row, screen.Sp_W_IpJangbu, Date_W_IpCalc[0]->date(),
                                    Date_W_IpCalc[1]->date(), Clock::today());
    Panel_W_IpCalc[3]->setText(run.stayNumber);
    orv::ward::fillInterimSheets(run, IpCalc_Record(), {&screen.Sp_W_IpYs, &Sp_W_YoungSu[0], &Sp_W_YoungSu[1]},
                                 Clock::today());
    // With no stay there can be no receipts to list, so the list is emptied. The deposit panels
    // are still updated in that case; the NoBill outcome alone leaves them as they were.
    if (run.outcome == orv::ward::InterimRun::Outcome::NoStay)
        orv::chart::emptyGrid(screen.Sp_W_IpYsList);
    if (run.outcome != orv::ward::InterimRun::Outcome::NoBill)
        showDepositPanels(run.panels);
}

// Stores an edited deposit row and shows the new totals before the message, whatever the verdict,
// so the panels match the grid while the user reads it.
void frm_W_Ip_Inf::depositChanged(int row)
{
    const Verdict v = orv::ward::IpJangbu_Change(screen.Sp_W_IpJangbu, row, IpCalc_Record(),
                                                 orv::ward::DepositHost::WardWindow);
    showDepositPanels(orv::ward::IpJangbu_Total_Show(screen.Sp_W_IpJangbu, IpCalc_Record(),
                                                     orv::ward::DepositHost::WardWindow));
    Msg::show(v);
    // Reloading replaces the rows of the grid whose edit is still being handled. The queued call
    // waits until control is back in the event loop, and Qt drops it if the window is destroyed
    // first.
    if (v == orv::ward::depositsChangedElsewhere())
        QMetaObject::invokeMethod(this, &frm_W_Ip_Inf::readDepositsAgain, Qt::QueuedConnection);
}

void frm_W_Ip_Inf::readDepositsAgain()
{
    orv::ward::IpJangbu_Load(screen.Sp_W_IpJangbu, IpCalc_Record(), orv::ward::DepositHost::WardWindow,
                             Clock::today());
    showDepositPanels(orv::ward::IpJangbu_Total_Show(screen.Sp_W_IpJangbu, IpCalc_Record(),
                                                     orv::ward::DepositHost::WardWindow));
}

void frm_W_Ip_Inf::showDepositPanels(const orv::ward::DepositPanels &panels)
{
    Panel_W_IpCalc[0]->setText(panels.recorded);
    Panel_W_IpCalc[1]->setText(panels.paidAndDiscounts);
    Panel_W_IpCalc[2]->setText(panels.balance);
}

void frm_W_Ip_Inf::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing the window again later must not reopen the patient. The flag is lowered before the
    // call because firstActivation processes events, during which another show event could arrive.
    if (m_firstActivation) {
        m_firstActivation = false;
        firstActivation();
    }
}

// Picks up the patient already in Public_Dim when the window opens; with an empty chart number the
// board simply stays as loaded.
void frm_W_Ip_Inf::firstActivation()
{
    const PublicDimRecord &d = Public_Dim();
    if (d.ChartNo_T.isEmpty())
        return;
    showPatientPanels();
    for (int r = 1; r <= Room.MaxRows(); ++r) {
        // Column 11 of the board is the chart number. The first matching row is opened and the
        // search ends there.
        if (Room.text(r, 11) == d.ChartNo_T) {
            // setActiveCell takes the column first, while text() takes the row first.
            Room.setActiveCell(11, r);
            QCoreApplication::processEvents();
            RoomBoard_Patient_Open(r, true);
            break;
        }
    }
    // Needed for a patient without a row on the board, whom the loop did not open.
    orv::chart::IpInf_Load(screen, Public_Dim().ChartNo_T);
}

void frm_W_Ip_Inf::showPatientPanels()
{
    const PublicDimRecord &d = Public_Dim();
    // The order is that of the five panels: name, resident number, sex, age, chart number.
    const QStringList texts{d.Nm_T, d.JuMin_T, d.Sex_T, d.Age_T, d.ChartNo_T};
    for (int i = 0; i < 5; ++i)
        Panel_W_Inf[i]->setText(texts.at(i));
}

// Takes the previous patient off the pages: panels, grids and loaded flags together. The board and
// Public_Dim are left alone, so callers fill the patient panels and load the admission after this
// call, never before it.
void frm_W_Ip_Inf::Ward_Screen_Clear()
{
    for (QLabel *p : Panel_W_Inf)
        p->clear();
    screen.IpInf_Loaded_B = false;
    // Starts at column 2, which keeps the row labels in column 1.
    screen.Sp_W_IpInf.clearText(2, 1, -1, -1);
    screen.Sp_W_IpInf.setActiveCell(2, 1);
    Panel_W_Chart_21->setText(orv::chart::stayCaption(2));
    // A loaded flag is lowered together with its grid, so that it does not vouch for rows that are
    // gone.
    screen.NurseChart_Loaded_B = false;
    orv::chart::emptyGrid(screen.Sp_W_NurseChart);
    screen.OrderSheet_Loaded_B = false;
    orv::chart::emptyGrid(screen.Sp_W_OrderSheetOld);
    orv::chart::emptyGrid(screen.Sp_W_OrderSheet);
    orv::chart::emptyGrid(screen.Sp_W_IpInfYs);
    orv::chart::emptyGrid(screen.Sp_W_IpJangbu);
    orv::chart::emptyGrid(screen.Sp_W_IpYsList);
    for (QLabel *p : Panel_W_IpCalc)
        p->setText(QStringLiteral("0"));
    M_DefModule::Spread_Kwa_Dr_Combo_Setting(screen.Sp_W_IpInf, 0, 0);
}

void frm_W_Ip_Inf::Load_Ward_Board()
{
    orv::ward::showBoardTabs(Tab_W_Room, orv::ward::Load_Ward_Board(Room, orv::ward::BoardHost::WardWindow));
    // Hiding belongs to the view's row positions and outlasts a reload of the model, so every row
    // is shown again. The list has one entry more than there are rows because it is indexed from
    // 1: 20 rows need 21 entries.
    applyHiddenRows(QList<bool>(Room.MaxRows() + 1, false));
}

// Fills the board's own grid with the patients admitted or discharged in the date range, limited
// by the department box. The count and the rows are shown before the verdict's message.
void frm_W_Ip_Inf::IpTe_List_Load()
{
    const orv::ward::WardListFilter f{Option_IpTe[1]->isChecked(), Date_W_IpTe[0]->date(), Date_W_IpTe[1]->date(),
                                      Cbo_Kwa->currentIndex(), Cbo_Kwa->currentText()};
    QString count;
    const Verdict v = orv::ward::IpTe_List_Load(Room, f, &count);
    Panel_IpTe->setText(count);
    applyHiddenRows(QList<bool>(Room.MaxRows() + 1, false));
    Msg::show(v);
}

void frm_W_Ip_Inf::applyHiddenRows(const QList<bool> &hidden)
{
    orv::ward::showHiddenRows(Sp_W_Room, Room, hidden);
}

// Room tabs, the empty-rooms box and the board's print button belong to the bed board and vanish
// in list view. Both views share one grid, so each switch loads its content afresh.
void frm_W_Ip_Inf::boardViewChanged(int tab)
{
    const bool board = tab == 0;
    Tab_W_Room->setVisible(board);
    Check_W_RoomOption->setVisible(board);
    Com_W_IpPrint->setVisible(board);
    if (board)
        Load_Ward_Board();
    else
        IpTe_List_Load();
}

void frm_W_Ip_Inf::roomTabClicked(int tab)
{
    // A click on the bar beside the tabs reports index -1.
    if (tab < 0 || Room.MaxRows() == 0)
        return;
    applyHiddenRows(orv::ward::boardHiddenRows(Room, tab, Check_W_RoomOption->isChecked()));
}

void frm_W_Ip_Inf::headerClicked(int col)
{
    // On the board, sorting works on the first tab alone. The other tabs hide rows by position,
    // and a sort would move different beds into the hidden places. The list view has no such
    // limit.
    if (Tab_IpTe->currentIndex() == 0 && Tab_W_Room->currentIndex() != 0)
        return;
    int first = 0;
    // The order returned is remembered and handed in at the next header click, so the sort can
    // depend on the one before. `first` stays 0 unless the sort names a row, and then the active
    // cell is not moved.
    m_sortOrder = orv::ward::sortBoard(Room, col, m_sortOrder, &first);
    if (Room.MaxRows() > 0)
        Sp_W_Room->scrollTo(Room.index(Room.MaxRows() - 1, 0));
    if (first > 0) {
        Room.setActiveCell(1, first);
    }
}

// Makes the patient of a board row the current one. A row without a usable pick returns before
// anything is changed, so the previous patient stays on screen.
void frm_W_Ip_Inf::RoomBoard_Patient_Open(int row, bool withDepartment)
{
    const std::optional<orv::ward::BoardPick> pick = orv::ward::boardPick(Room, row);
    if (!pick)
        return;
    // Publishing comes first, as showPatientPanels reads Public_Dim. Clearing comes before the
    // panels and the admission load, because it would wipe both.
    orv::ward::publishPick(*pick, withDepartment, Clock::todayYmd());
    Ward_Screen_Clear();
    showPatientPanels();
    setWindowTitle(orv::ward::wardCaption(pick->chartNo, pick->name));
    orv::chart::IpInf_Load(screen, pick->chartNo);
}

void frm_W_Ip_Inf::rightClicked(int row)
{
    if (row < 1)
        return;
    // The patient is opened before the page is turned, because the turn runs the order sheet's
    // pageShown. Unlike a double click, this passes false for the department.
    RoomBoard_Patient_Open(row, false);
    SSTab_W_Chart->setCurrentIndex(2);
}

bool frm_W_Ip_Inf::eventFilter(QObject *watched, QEvent *event)
{
    if (Sp_W_Room && watched == Sp_W_Room->viewport() && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = Sp_W_Room->indexAt(help->pos()).row() + 1;
        // The tip is the text of a hidden column, so it is readable without widening the board.
        // Space below the rows gives row 0 and no text.
        const QString tip = row >= 1 ? Room.text(row, orv::ward::kBoardResidentCol).trimmed() : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, Sp_W_Room->viewport());
        // Reporting the event as handled keeps the view from answering it with a tip of its own.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm_W_Ip_Inf::pageChanged(int index)
{
    switch (index) {
    case 0:
        // Returning to this page always ends on the bed board. In list view, changing the tab runs
        // boardViewChanged, which loads the board and brings its controls back, so loading it here
        // too would do the work twice.
        if (Tab_IpTe->currentIndex() == 0)
            Load_Ward_Board();
        else
            Tab_IpTe->setCurrentIndex(0);
        break;
    case 2:
        orderSheet->pageShown();
        break;
    case 4:
        // The stays are rebuilt from the admission grid at each visit, so what that page holds now
        // is what can be billed. The receipt lists are loaded after them.
        orv::ward::rebuildStayList(screen.Sp_W_IpInf, screen.Sp_W_IpInfYs);
        receiptLists->IpYsList_New_Load();
        receiptLists->IpYsList_Load();
        break;
    default:
        // The nurse chart loads itself when its page is shown.
        break;
    }
}

void frm_W_Ip_Inf::ribbonClicked(int index)
{
    // A command runs only when the button accepts the click and an open cell edit could be ended;
    // otherwise a save could miss text still being typed. value() gives null for a number outside
    // the list.
    if (!Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command.value(index)) || !orv::app::endCellEdits(this))
        return;
    switch (index) {
    case 0:
        // The set-up window is modal: when it returns it has closed, and the
        // beds and classes it saved are the board's rows.
        if (DeskRegistry::open(QStringLiteral("frm_W_Room_Setup"), true) && Tab_IpTe->currentIndex() == 0)
            Load_Ward_Board();
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        // The question is passed in as a function, so the admission command decides whether to
        // ask, and the message box appears only if it does.
        Msg::show(orv::ward::wardAdmissionCommand(screen, index, [] {
            return MsgBox(QStringLiteral("입원정보를 삭제합니다."), Msg::YesNo | Msg::Question, QStringLiteral("입원정보 삭제"))
                   == Msg::Yes;
        }));
        break;
    case 5:
        DeskRegistry::open(QStringLiteral("frm_W_Chart_List"), true);
        break;
    case 6:
        orderSheet->save();
        break;
    case 7:
        orderSheet->remove();
        break;
    case 10:
        orderSheet->open();
        break;
    case 8: {
        // The approval step; printing and storing the sheet are the
        // interim bill's.
        const IpCalcRecord &calc = IpCalc_Record();
        // The request is built from the first sheet, whichever sheet tab is in front, with the
        // chart number and department of the calculated bill. The answer is kept in `approved`.
        approved = orv::ward::approveReceipt(
            orv::ward::approvalRequest(Sp_W_YoungSu[0], screen.Sp_W_IpJangbu, calc.ChartNo_T, calc.Kwa_I));
        break;
    }
    case 9:
        Ip_Mid_Calc_Show();
        break;
    case 11:
        IpTe_List_Load();
        break;
    case 12:
        printList();
        break;
    case 13:
        receiptLists->ribbonSave();
        break;
    default:
        break;
    }
}

void frm_W_Ip_Inf::chartMenu()
{
    // The flag reads false while the chart list is open, although this window still exists, and is
    // raised again once the modal list returns.
    orv::ward::WardState::IpInf_Loaded_B = false;
    DeskRegistry::open(QStringLiteral("frm_W_Chart_List"), true);
    orv::ward::WardState::IpInf_Loaded_B = true;
}

GridPrintOptions frm_W_Ip_Inf::boardPrintOptions() const
{
    GridPrintOptions options;
    options.border = options.colHeaders = options.gridLines = true;
    options.header = orv::ward::boardPrintHeader(Clock::today());
    options.orientation = QPageLayout::Landscape;
    return options;
}

void frm_W_Ip_Inf::printBoard()
{
    // The column is hidden in the model because the printer is given the model, not the view. It
    // comes back after the print, so an early return added in between would leave it hidden.
    Room.setColumnHidden(kBoardHiddenCol, true);
    std::unique_ptr<QPrinter> printer = pagePrinter();
    printer->setPageOrientation(QPageLayout::Landscape);
    GridPrinter(Room, boardPrintOptions()).print(*printer);
    QCoreApplication::processEvents();
    Room.setColumnHidden(kBoardHiddenCol, false);
}

void frm_W_Ip_Inf::printList()
{
    // Prints the same grid as printBoard but with its own options: no border or grid lines asked
    // for, the orientation left at the printer's default, and column 17 not hidden.
    GridPrintOptions options;
    options.colHeaders = true;
    // Dates and kind are read from the filter controls at print time, the count from the panel
    // filled by the last search.
    options.header = orv::ward::listPrintHeader(Option_IpTe[1]->isChecked(), Date_W_IpTe[0]->text(),
                                                Date_W_IpTe[1]->text(), Panel_IpTe->text());
    options.footer = QStringLiteral("/c/p");
    std::unique_ptr<QPrinter> printer = pagePrinter();
    GridPrinter(Room, options).print(*printer);
}

void frm_W_Ip_Inf::keyPressEvent(QKeyEvent *event)
{
    // Escape closes, and thereby deletes, the window; other keys go on to the base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frm_W_Ip_Inf::closeEvent(QCloseEvent *event)
{
    // The flag is lowered at once, since the deletion that follows a close is deferred and the
    // destructor runs later.
    orv::ward::WardState::IpInf_Loaded_B = false;
    QWidget::closeEvent(event);
}
