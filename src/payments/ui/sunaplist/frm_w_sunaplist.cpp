/*
 * Builds the modal payment list window and runs its life cycle: filters on top, four pages in the
 * middle, a row of command buttons below. The constructor creates and wires the controls; the
 * first show fills them in loadSteps() and then loads data in firstActivation(), which also takes
 * over a patient left in Public_Dim. An accepted close runs unload(), so the next show repeats
 * both steps. Loading_B stays on from loadSteps() to the end of firstActivation(), which keeps
 * department tab clicks from loading lists meanwhile.
 */
#include "payments/ui/sunaplist/frm_w_sunaplist.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/devices/printerchoices.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/session/listbar.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/frm_w_orvsqlmain.h"
#include "app/ui/spreadview.h"
#include "payments/lists/hiddencolumns.h"
#include "payments/lists/paymentlists.h"
#include "payments/lists/paymentlistwindow.h"
#include "payments/receipts/receiptform.h"
#include "payments/receipts/receiptledgerlist.h"
#include "payments/ui/sunaplist/departmentroomtabs.h"
#include "payments/ui/sunaplist/sunaplisthooks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::payments;

namespace {

// Caption colour of a switch panel while it is off: its own background.
const QColor kSwitchOff(192, 192, 192);

// The index ends up in the object name and is the same number that slipYmd() and kInnerPages use
// for the box.
QDateEdit *dateBox(QWidget *parent, int index)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QStringLiteral("DateCombo_W_Slip_%1").arg(index));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setDate(Clock::today());
    return d;
}

QComboBox *comboBox(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QLabel *panelLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Inner pages of page 2: caption, the date pair, department and printer combos.
struct InnerPage {
    const char *caption;
    // Indices into DateCombo_W_Slip, start of the period first: {8, 9} makes box 8 the start and
    // box 9 the end.
    int dates[2];
    // Index into Combo_W_Kwa.
    int kwa;
    // Index into Cbo_M_YSPrint.
    int printer;
};
// Row order is the tab order of SSActiveTabs1, and kInnerGrids must stay in the same order. The
// control numbers do not follow the tabs: the second tab takes dates 4 and 5 with printer combo 1,
// the third takes dates 6 and 7 with printer combo 3.
const InnerPage kInnerPages[] = {
    {"진료비 납입 확인서(연말정산용)", {8, 9}, 3, 2},
    {"외래 진료비 계산서(가로양식)", {4, 5}, 1, 1},
    {"외래 진료비 계산서(세로양식)", {6, 7}, 2, 3},
    {"개정전 영수증", {2, 3}, 0, 0},
};
// The receipt grids of each inner page.
const QList<int> kInnerGrids[] = {{3, 4, 7}, {5}, {6}, {0, 1}};

} // namespace

frm_W_SuNapList::frm_W_SuNapList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_SuNapList"));
    setWindowTitle(QStringLiteral(" 수납집계현황표"));
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    auto *filters = new QWidget(this);
    // Has to run before buildReceiptPages(), which places date boxes 2 to 9 that are created in
    // here.
    buildFilters(filters);
    outer->addWidget(filters);

    Tab_M_Sunap = new QTabWidget(this);
    Tab_M_Sunap->setObjectName(QStringLiteral("Tab_M_Sunap"));
    Tab_M_Sunap->addTab(buildListPage(Tab_W_Degi, SuNap, Sp_W_SuNap, "Sp_W_SuNap", "Tab_W_Degi"),
                        QStringLiteral("집  계"));
    Tab_M_Sunap->addTab(buildReceiptPages(), QStringLiteral("영수증"));
    Tab_M_Sunap->addTab(buildListPage(Tab_W_JangBu, JangBu, Sp_W_JangBu, "Sp_W_JangBu", "Tab_W_JangBu"),
                        QStringLiteral("장  부"));
    Tab_M_Sunap->addTab(buildListPage(Tab_W_Bank, Bank, Sp_W_Bank, "Sp_W_Bank", "Tab_W_Bank"),
                        QStringLiteral("대  장"));
    outer->addWidget(Tab_M_Sunap, 1);

    auto *ribbon = new QWidget(this);
    buildRibbon(ribbon);
    outer->addWidget(ribbon);

    // Connected only now because adding the first page already emits currentChanged, and
    // tabChanged() needs the ribbon buttons to exist.
    connect(Tab_M_Sunap, &QTabWidget::currentChanged, this, [this] { tabChanged(); });
    connect(Tab_W_Degi, &DepartmentRoomTabs::clicked, this, [this] {
        if (!Loading_B)
            VisitPaymentListLoad();
    });
    connect(Tab_W_JangBu, &DepartmentRoomTabs::clicked, this, [this] {
        if (!Loading_B)
            LedgerLoad();
    });
    // Labels have no double-click signal, so their events are routed to eventFilter(), which flips
    // the switch.
    for (QLabel *panel : {Panel_W_ilBan, Panel_W_Bi})
        orv::app::watchEvents(panel, this);
    wireReceiptPages();
    wireListGrids();
    resize(1200, 800);
}

void frm_W_SuNapList::buildFilters(QWidget *area)
{
    auto *g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    const char *const captions[] = {"기  간", "보험구분", "색인조건", "시작시간", "끝 시간", "수납직원", "수납유무",
                                    "장부삭제유무"};
    for (int i = 0; i < 8; ++i)
        SSPanel1[i] = panelLabel(area, QStringLiteral("SSPanel1_%1").arg(i), QString::fromUtf8(captions[i]));
    // All ten boxes are made here, but only 0 and 1 go into the filter row. The others belong to
    // the window until buildReceiptPages() adds them to an inner page's layout, which reparents
    // them.
    for (int i = 0; i < 10; ++i)
        DateCombo_W_Slip[i] = dateBox(this, i);
    Combo_W_In = comboBox(area, QStringLiteral("Combo_W_In"));
    Mask_W_In = new QLineEdit(area);
    Mask_W_In->setObjectName(QStringLiteral("Mask_W_In"));
    Text_W_In = new QLineEdit(area);
    Text_W_In->setObjectName(QStringLiteral("Text_W_In"));
    Check_W_Check = new QCheckBox(QStringLiteral("시간적용"), area);
    Check_W_Check->setObjectName(QStringLiteral("Check_W_Check"));
    // Element 0 of each pair holds the hour and element 1 the minute.
    for (int i = 0; i < 2; ++i) {
        Combo_W_StTime[i] = comboBox(area, QStringLiteral("Combo_W_StTime_%1").arg(i));
        Combo_W_EdTime[i] = comboBox(area, QStringLiteral("Combo_W_EdTime_%1").arg(i));
    }
    Combo_W_Nurse = comboBox(area, QStringLiteral("Combo_W_Nurse"));
    Combo_W_SuNapChk = comboBox(area, QStringLiteral("Combo_W_SuNapChk"));
    Combo_W_JangBuChk = comboBox(area, QStringLiteral("Combo_W_JangBuChk"));
    Panel_W_ilBan = panelLabel(area, QStringLiteral("Panel_W_ilBan"), QStringLiteral("일반"));
    Panel_W_Bi = panelLabel(area, QStringLiteral("Panel_W_Bi"), QStringLiteral("비급여"));

    g->addWidget(SSPanel1[0], 0, 0);
    g->addWidget(DateCombo_W_Slip[0], 0, 1);
    g->addWidget(DateCombo_W_Slip[1], 0, 2);
    g->addWidget(SSPanel1[1], 0, 3);
    g->addWidget(Combo_W_In, 0, 4);
    g->addWidget(SSPanel1[2], 0, 5);
    g->addWidget(Mask_W_In, 0, 6);
    g->addWidget(Text_W_In, 0, 7);
    g->addWidget(Panel_W_ilBan, 0, 8);
    g->addWidget(Panel_W_Bi, 0, 9);
    g->addWidget(Check_W_Check, 1, 0);
    g->addWidget(SSPanel1[3], 1, 1);
    g->addWidget(Combo_W_StTime[0], 1, 2);
    g->addWidget(Combo_W_StTime[1], 1, 3);
    g->addWidget(SSPanel1[4], 1, 4);
    g->addWidget(Combo_W_EdTime[0], 1, 5);
    g->addWidget(Combo_W_EdTime[1], 1, 6);
    g->addWidget(SSPanel1[5], 2, 0);
    g->addWidget(Combo_W_Nurse, 2, 1, 1, 2);
    g->addWidget(SSPanel1[6], 2, 3);
    g->addWidget(Combo_W_SuNapChk, 2, 4);
    g->addWidget(SSPanel1[7], 2, 5);
    g->addWidget(Combo_W_JangBuChk, 2, 6);
}

// Hands the new tab bar and view back through the reference parameters, so the caller's members
// are set once this returns. The view works on the model passed in, which therefore has to outlive
// it; the callers pass members of the window.
QWidget *frm_W_SuNapList::buildListPage(DepartmentRoomTabs *&tabs, SpreadModel &model, SpreadView *&view,
                                        const char *gridName, const char *tabsName)
{
    auto *page = new QWidget(this);
    auto *box = new QVBoxLayout(page);
    tabs = new DepartmentRoomTabs(page);
    tabs->setObjectName(QLatin1String(tabsName));
    view = new SpreadView(&model, page);
    // The name is more than a label: applyHiddenColumns() derives the file of stored column
    // settings from it, so renaming a grid makes it look for another file.
    view->setObjectName(QLatin1String(gridName));
    box->addWidget(tabs);
    box->addWidget(view, 1);
    return page;
}

QWidget *frm_W_SuNapList::buildReceiptPages()
{
    auto *page = new QWidget(this);
    auto *box = new QVBoxLayout(page);
    SSActiveTabs1 = new QTabWidget(page);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    for (int i = 0; i < 8; ++i) {
        Sp_W_YoungSu[i] = new SpreadView(&YoungSu[i], this);
        Sp_W_YoungSu[i]->setObjectName(QStringLiteral("Sp_W_YoungSu_%1").arg(i));
    }
    // Grid 2 is on no inner page. As a direct child of the window it would otherwise be drawn over
    // the other controls.
    Sp_W_YoungSu[2]->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        Combo_W_Kwa[i] = comboBox(this, QStringLiteral("Combo_W_Kwa_%1").arg(i));
        Cbo_M_YSPrint[i] = comboBox(this, QStringLiteral("Cbo_M_YSPrint_%1").arg(i));
        Cmd_H_Hyunkum[i] = button(this, QStringLiteral("Cmd_H_Hyunkum_%1").arg(i),
                                  i == 0 || i == 3 ? QStringLiteral("현금영수증승인취소") : QStringLiteral("현금영수증리스트"));
    }
    for (int i = 0; i < 2; ++i) {
        Sp_W_IpYsList_New[i] = new SpreadView(&IpYsList[i], this);
        Sp_W_IpYsList_New[i]->setObjectName(QStringLiteral("Sp_W_IpYsList_New_%1").arg(i));
        Com_W_ipYs_Insert_New[i] = button(this, QStringLiteral("Com_W_ipYs_Insert_New_%1").arg(i),
                                          QStringLiteral("영수증대장 저장"));
        Com_W_ipYs_Delete_New[i] = button(this, QStringLiteral("Com_W_ipYs_Delete_New_%1").arg(i),
                                          QStringLiteral("영수증대장 삭제"));
        Check_W_IpYS_New[i] = new QCheckBox(QStringLiteral("개인별 발급 현황"), this);
        Check_W_IpYS_New[i]->setObjectName(QStringLiteral("Check_W_IpYS_New_%1").arg(i));
        // Index 0 is the ledger beside the landscape receipt and index 1 the one beside the
        // portrait receipt.
        connect(Com_W_ipYs_Insert_New[i], &QPushButton::clicked, this, [this, i] { ReceiptLedgerStore(i); });
    }
    for (int p = 0; p < 4; ++p) {
        const InnerPage &ip = kInnerPages[p];
        auto *inner = new QWidget(SSActiveTabs1);
        auto *g = new QGridLayout(inner);
        g->addWidget(DateCombo_W_Slip[ip.dates[0]], 0, 0);
        g->addWidget(DateCombo_W_Slip[ip.dates[1]], 0, 1);
        g->addWidget(Combo_W_Kwa[ip.kwa], 0, 2);
        g->addWidget(Cbo_M_YSPrint[ip.printer], 0, 3);
        int col = 0;
        // Grids stand side by side from column 0, so afterwards col is the first free column: 3 on
        // the certificate page, 1 on the two receipt pages.
        for (int grid : kInnerGrids[p])
            g->addWidget(Sp_W_YoungSu[grid], 1, col++);
        // Only the two outpatient receipt pages have a ledger column; tabs 1 and 2 map to ledger
        // sets 0 and 1.
        if (p == 1 || p == 2) {
            const int k = p - 1;
            auto *side = new QVBoxLayout;
            side->addWidget(Sp_W_IpYsList_New[k], 1);
            side->addWidget(Check_W_IpYS_New[k]);
            side->addWidget(Com_W_ipYs_Insert_New[k]);
            side->addWidget(Com_W_ipYs_Delete_New[k]);
            // Buttons 0 and 3 carry the cancel caption, 1 and 2 the list caption. Picking 0 then 1
            // for the landscape page and 3 then 2 for the portrait page puts cancel above list on
            // both.
            side->addWidget(Cmd_H_Hyunkum[p == 1 ? 0 : 3]);
            side->addWidget(Cmd_H_Hyunkum[p == 1 ? 1 : 2]);
            g->addLayout(side, 1, col);
        }
        SSActiveTabs1->addTab(inner, QString::fromUtf8(ip.caption));
    }
    Cmd_Today = button(page, QStringLiteral("Cmd_Today"), QStringLiteral("오늘"));
    connect(Cmd_Today, &QPushButton::clicked, this, [this] {
        // Changes the two dates of the inner page in front and leaves the other pages' periods
        // alone. The lower bound of 0 keeps an index of -1 from reading before the table.
        const InnerPage &ip = kInnerPages[std::max(0, SSActiveTabs1->currentIndex())];
        DateCombo_W_Slip[ip.dates[0]]->setDate(Clock::today());
        DateCombo_W_Slip[ip.dates[1]]->setDate(Clock::today());
    });
    box->addWidget(Cmd_Today, 0, Qt::AlignLeft);
    box->addWidget(SSActiveTabs1, 1);
    return page;
}

void frm_W_SuNapList::buildRibbon(QWidget *area)
{
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    const char *const captions[16] = {"Open",      "Exit(Esc)", "Print",  "Print-간이", "Print-정식", "Open-계산",
                                      "Print",     "Print",     "Open-계산", "Print",   "Open-계산", "Open",
                                      "양식저장",  "양식저장",  "양식저장", "임의활용 저장"};
    for (int i = 0; i < 16; ++i) {
        Ribbon_W_Command[i] = button(area, QStringLiteral("Ribbon_W_Command_%1").arg(i), QString::fromUtf8(captions[i]));
        Ribbon_W_Command[i]->setCheckable(true);
        Ribbon_W_Command[i]->setProperty("tag", QStringLiteral("P/button5.gif"));
        row->addWidget(Ribbon_W_Command[i]);
        connect(Ribbon_W_Command[i], &QPushButton::clicked, this, [this, i] {
            // The command runs only if Ribbon_Click_B accepts the press; i is the button's
            // position in the captions array.
            if (Class_W_SubFunction::Ribbon_Click_B(Ribbon_W_Command[i]))
                runCommand(i);
        });
    }
    // "Exit(Esc)": a press leaves an open cell edit as it is.
    Ribbon_W_Command[kExitCommand]->setFocusPolicy(Qt::NoFocus);
}

namespace {
// Returns true, after telling the user, when Pass_Sunap_I is 0. Both ways of showing the window
// ask here.
bool paymentListRefused()
{
    if (Pass().Pass_Sunap_I != 0)
        return false;
    MsgBox(ListBar::refusalText(), Msg::Information, ListBar::refusalTitle());
    return true;
}
} // namespace

int frm_W_SuNapList::exec()
{
    // setVisible() would refuse as well, but QDialog::exec() would then still enter its event loop
    // and wait on a window that never appeared. Checking first returns Rejected at once and shows
    // the message a single time.
    if (paymentListRefused())
        return QDialog::Rejected;
    return QDialog::exec();
}

// Gives the date as eight digits, so 5 March 2024 becomes "20240305". The index must be 0 to 9; it
// is not checked.
QString frm_W_SuNapList::slipYmd(int index) const
{
    return DateCombo_W_Slip[index]->date().toString(QStringLiteral("yyyyMMdd"));
}

void frm_W_SuNapList::setVisible(bool visible)
{
    // Asked only on the change from hidden to shown, so hiding always works and a window already
    // open is not questioned again. A refusal returns before QDialog shows anything, so no show
    // event arrives and nothing is loaded.
    if (visible && !isVisible() && paymentListRefused())
        return;
    QDialog::setVisible(visible);
}

void frm_W_SuNapList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events can come again while the window is open, for example after it was minimised, so
    // the two flags limit the work to once per opening. Loading comes first because activation
    // relies on filled combos and laid-out grids.
    if (!m_loaded) {
        m_loaded = true;
        loadSteps();
    }
    if (!m_activated) {
        m_activated = true;
        firstActivation();
    }
}

void frm_W_SuNapList::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // A close that was turned down leaves the window open, so its contents must stay.
    if (event->isAccepted())
        unload();
}

// What an unloaded window forgets: the next show loads and activates again
// from the controls' first state; a page a caller selects before then holds.
void frm_W_SuNapList::unload()
{
    m_loaded = m_activated = false;
    // Set before the controls are reset, so a department tab signal from here on starts no list
    // load.
    Loading_B = true;
    CallFromPerson = false;
    PersonTabindex = 0;
    YsChartNo_T.clear();
    YsYmd_T.clear();
    YsKwa_I = YsIpWe_I = 0;
    YsHyunkum_S = 0;
    PersonJuMin_T.clear();
    // The page is reset here and not in loadSteps(), because firstActivation() looks at the page
    // selected before the show to decide what to open. The change also runs tabChanged(), which
    // enables the print button again.
    Tab_M_Sunap->setCurrentIndex(0);
    SSActiveTabs1->setCurrentIndex(0);
    // firstActivation() moves start dates only when a patient is handed over; without this reset
    // an old period would survive into the next opening.
    for (QDateEdit *d : DateCombo_W_Slip)
        d->setDate(Clock::today());
    Mask_W_In->clear();
    Text_W_In->clear();
    Check_W_Check->setChecked(false);
    // fillFilterItems() appends to these combos. Left uncleared, the hour boxes would hold 48
    // entries after a second opening instead of 24.
    for (QComboBox *c : {Combo_W_In, Combo_W_Nurse, Combo_W_SuNapChk, Combo_W_JangBuChk, Combo_W_StTime[0],
                         Combo_W_StTime[1], Combo_W_EdTime[0], Combo_W_EdTime[1], Combo_W_Kwa[0], Combo_W_Kwa[1],
                         Combo_W_Kwa[2], Combo_W_Kwa[3], Cbo_M_YSPrint[0], Cbo_M_YSPrint[1], Cbo_M_YSPrint[2],
                         Cbo_M_YSPrint[3]})
        c->clear();
    // Cuts the lists back to their first three rows, which include the totals rows 2 and 3, and so
    // drops the rows loaded below them.
    for (SpreadModel *g : {&SuNap, &JangBu, &Bank})
        g->setMaxRows(3);
    for (QCheckBox *c : Check_W_IpYS_New)
        c->setChecked(false);
}

void frm_W_SuNapList::loadSteps()
{
    Loading_B = true;
    Class_W_SubFunction::Form_Center(this, 0, 0);
    for (QPushButton *b : Ribbon_W_Command)
        Class_W_SubFunction::LoadPictures(b);
    fillFilterItems();
    setUpListGrids();
    // Follows setUpListGrids(), so the stored column settings are applied on top of the standard
    // layout and not overwritten by it.
    applyHiddenColumns();
    setSwitch(Panel_W_ilBan, false);
    setSwitch(Panel_W_Bi, false);
    hideTotalsRows(Sp_W_SuNap);
    hideTotalsRows(Sp_W_JangBu);
    hideTotalsRows(Sp_W_Bank);
}

// With JubSu_SunapSumHide_B the totals rows (grid rows 2 and 3) are computed but not seen.
void frm_W_SuNapList::hideTotalsRows(SpreadView *view)
{
    const bool hide = Setup_Rec().User.JubSu_SunapSumHide_B;
    // The view counts rows from 0, so 1 and 2 are grid rows 2 and 3.
    for (int r : {1, 2})
        view->setRowHidden(r, hide);
}

// Expects empty combos, as they are after construction or unload(), because items are appended.
// Each selection is set after its items, since an index into an empty combo selects nothing.
void frm_W_SuNapList::fillFilterItems()
{
    const SetupRecord &rec = Setup_Rec();
    Combo_W_In->addItems(insuranceClassItems());
    Combo_W_In->setCurrentIndex(outpatientClassIndex());
    const QStringList departments = receiptDepartmentItems(rec);
    for (QComboBox *c : Combo_W_Kwa) {
        c->addItems(departments);
        c->setCurrentIndex(0);
    }
    const DepartmentTabs tabs = departmentTabs(rec);
    for (DepartmentRoomTabs *t : {Tab_W_Degi, Tab_W_JangBu, Tab_W_Bank})
        t->build(tabs);
    for (QComboBox *c : Cbo_M_YSPrint) {
        c->addItems(printerChoices());
        // Keeps a stored number outside the range usable: -1 selects entry 0 and 20 selects entry
        // 13.
        c->setCurrentIndex(std::clamp<int>(rec.User.Printer_YoungSu_I, 0, 13));
    }
    // Stands in as an empty two-column staff list when the main window or its user list does not
    // exist, so collectorItems() still gets a grid to read.
    SpreadModel noStaff(0, 2);
    const frm_W_OrvSqlMain *main = frm_W_OrvSqlMain::instance();
    Combo_W_Nurse->addItems(collectorItems(main && main->Sp_UserList ? *main->Sp_UserList : noStaff));
    Combo_W_Nurse->setCurrentIndex(0);
    // Items start at 0 and are padded to two digits, so the index equals the hour: index 7 shows
    // "07시". The minutes below work the same way.
    for (int h = 0; h < 24; ++h)
        for (QComboBox *c : {Combo_W_StTime[0], Combo_W_EdTime[0]})
            c->addItem(QStringLiteral("%1시").arg(h, 2, 10, QLatin1Char('0')));
    for (int m = 0; m < 60; ++m)
        for (QComboBox *c : {Combo_W_StTime[1], Combo_W_EdTime[1]})
            c->addItem(QStringLiteral("%1분").arg(m, 2, 10, QLatin1Char('0')));
    // The default span runs overnight, from 18:00 to 07:59, so the start is later in the day than
    // the end.
    Combo_W_StTime[0]->setCurrentIndex(18);
    Combo_W_StTime[1]->setCurrentIndex(0);
    Combo_W_EdTime[0]->setCurrentIndex(7);
    Combo_W_EdTime[1]->setCurrentIndex(59);
    Combo_W_SuNapChk->addItems({QStringLiteral("모두"), QStringLiteral("수납 유"), QStringLiteral("수납 무")});
    Combo_W_SuNapChk->setCurrentIndex(0);
    Combo_W_JangBuChk->addItems({QStringLiteral("모두"), QStringLiteral("삭제 유"), QStringLiteral("삭제 무")});
    // Entry 2 is "삭제 무", so deleted ledger entries are filtered out by default, while the payment
    // filter above starts on "모두".
    Combo_W_JangBuChk->setCurrentIndex(2);
}

void frm_W_SuNapList::setUpListGrids()
{
    setUpVisitListGrid(SuNap);
    setUpLedgerGrid(JangBu);
    setUpRegisterGrid(Bank);
    layOutSimpleReceipt(YoungSu[0]);
    layOutPreRevisionForm(YoungSu[1]);
    layOutCertificateForm(YoungSu[3]);
    layOutCertificateText(YoungSu[4]);
    // The flag separates the two forms of one layout: grid 5 sits on the landscape tab, grid 6 on
    // the portrait tab. Grid 2 gets no layout because it is never shown.
    layOutReceiptForm(YoungSu[5], true);
    layOutReceiptForm(YoungSu[6], false);
    layOutCertificateVisitList(YoungSu[7]);
    for (SpreadModel &list : IpYsList)
        setUpReceiptLedgerList(list);
    const QPixmap off(OrvPaths::programPath(QStringLiteral("background/checkout.bmp")));
    const QPixmap on(OrvPaths::programPath(QStringLiteral("background/checkin.bmp")));
    for (SpreadView *v : {Sp_W_SuNap, Sp_W_JangBu, Sp_W_Bank, Sp_W_YoungSu[7]}) {
        v->applyLayout();
        // A missing file gives a null pixmap. The pictures are set only as a pair, so a check cell
        // never has an image for just one of its states.
        if (!off.isNull() && !on.isNull())
            v->setCheckPictures(off, on);
    }
}

void frm_W_SuNapList::applyHiddenColumns()
{
    for (SpreadView *view : {Sp_W_SuNap, Sp_W_JangBu, Sp_W_Bank}) {
        const int i = listIndex(view);
        // Widths and the edited mark are kept per list under listIndex(). The mark is cleared
        // because the settings are about to be read afresh from the file.
        m_listFlagsEdited[i] = false;
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Class_W_SubFunction::Spread_Hidden_Read(*view->grid(),
                                                Class_W_SubFunction::Spread_Hidden_File(view->objectName()),
                                                m_listWidths[i]);
        // The stored settings were read into the model, so the view has to take over the layout
        // again to show them.
        view->applyLayout();
    }
}

// Chooses the first page and loads its data. The passbook setting of the user's department decides
// between the transaction list and the visit list.
void frm_W_SuNapList::firstActivation()
{
    PublicDimRecord &dim = Public_Dim();
    const bool receiptPage = Tab_M_Sunap->currentIndex() == 1;
    const SetupRecord &rec = Setup_Rec();
    const bool passbook = rec.Kwa(rec.User.UserKwaTabIndex).Jin.Bank_List_Use_B;
    // A handover counts only if both chart number and name hold more than blanks; otherwise the
    // filters and dates stay as they are.
    if (!dim.ChartNo_T.trimmed().isEmpty() && !dim.Nm_T.trimmed().isEmpty()) {
        Mask_W_In->setText(dim.ChartNo_T.trimmed());
        Text_W_In->setText(dim.Nm_T.trimmed());
        PersonJuMin_T = dim.JuMin_T;
        const QDate newYear(Clock::today().year(), 1, 1);
        // These are start dates: 0 for the filter row, 2 for the old receipt page, 8 for the
        // certificate page. Opened on any day of 2024, they go to 2024-01-01 while the end dates
        // stay on today.
        for (int d : {0, 2, 8})
            DateCombo_W_Slip[d]->setDate(newYear);
        // Boxes 4 and 6 start the two outpatient receipt periods. With the passbook setting they
        // stay on today.
        if (!passbook)
            for (int d : {4, 6})
                DateCombo_W_Slip[d]->setDate(newYear);
    }
    // Must come after the values are copied out, since dim refers to the shared record. Clearing
    // it stops the next opening from picking up the same patient.
    Class_W_SubFunction::Public_Dim_Clear();
    if (passbook) {
        // A caller that selected the receipt page before the show gets the portrait receipt; any
        // other start goes to the register page, index 3.
        if (receiptPage) {
            SSActiveTabs1->setCurrentIndex(2);
            suNapListHooks().ReceiptOpen(*this, 10);
        } else {
            Tab_M_Sunap->setCurrentIndex(3);
        }
        PaymentTransactionListLoad();
    } else {
        // JubSu_NotJangBoo_B skips only the receipt; the visit list is loaded either way.
        if (!rec.User.JubSu_NotJangBoo_B)
            suNapListHooks().ReceiptOpen(*this, 10);
        VisitPaymentListLoad();
    }
    // Lifted only after the first lists are in; from here on a department or room tab click
    // reloads its list.
    Loading_B = false;
    YoungSu[7].setMaxRows(0);
    suNapListHooks().ReceiptLedgerLoad(*this);
}

// Button 2 is a print command and is disabled on the receipt page, index 1.
void frm_W_SuNapList::tabChanged() { Ribbon_W_Command[2]->setEnabled(Tab_M_Sunap->currentIndex() != 1); }

bool frm_W_SuNapList::switchOn(const QLabel *panel)
{
    // The state lives in a dynamic property of the label. Before the first setSwitch() the
    // property is missing, which reads as false, so the switch is off.
    return panel->property("switchOn").toBool();
}

// The text stays grey in both states, so only the background changes: the caption blends in while
// off and stands out on the coloured panel while on.
void frm_W_SuNapList::setSwitch(QLabel *panel, bool on)
{
    panel->setProperty("switchOn", on);
    const QColor back = on ? WinColor_To_QColor(Class_W_Const::Color_Pinc) : kSwitchOff;
    panel->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; }")
                             .arg(back.name(), kSwitchOff.name()));
}

bool frm_W_SuNapList::eventFilter(QObject *watched, QEvent *event)
{
    // Panels 0 and 2 only report the event type to panelEvent(); the event then carries on to
    // normal handling.
    for (int i : {0, 2})
        if (watched == SSPanel1[i])
            panelEvent(i, event->type());
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Panel_W_ilBan || watched == Panel_W_Bi)) {
        auto *panel = static_cast<QLabel *>(watched);
        setSwitch(panel, !switchOn(panel));
        // Returning true ends the event here, so the label does not process the double-click too.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frm_W_SuNapList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through close() so that closeEvent() runs and unload() resets the window, instead
        // of leaving Escape to QDialog's own handling.
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
