#include "payments/ui/paymentdesk.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadhelpers.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "billing/desk/paymenthistory.h"
#include "chart/save/chartsave.h"
#include "payments/desk/deskamounts.h"
#include "payments/desk/deskhooks.h"
#include "payments/desk/desklists.h"
#include "payments/ui/ledgerentrypage.h"
#include "payments/ui/passbookpage.h"
#include "reception/frontdesk/paymenttabs.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

using namespace orv::app;
using orv::reception::frontDeskLists;

namespace orv::payments {

namespace {

QPointer<PassbookPage> g_passbook;
QPointer<LedgerEntryPage> g_ledger;
// Set while a handler writes into a list itself (a refused box put back, the
// computed amounts shown), so the list's change does not come back here.
bool g_listWriting = false;

// Cash-desk list columns.
constexpr int kCdName = 1, kCdState = 2, kCdKwa = 10, kCdRoom = 11, kCdChartNo = 12, kCdInOut = 13, kCdYmd = 14;
// Day's payment list columns.
constexpr int kBkName = 1, kBkState = 3, kBkKwa = 8, kBkNo = 9, kBkChartNo = 24, kBkYmd = 25, kBkInOut = 38;

// Timer1 off while a handler runs, on again at its end.
struct RefreshPaused {
    RefreshPaused() { frontDeskLists().stopRefreshTimer(); }
    ~RefreshPaused() { frontDeskLists().startRefreshTimer(); }
};

VisitKey cashDeskVisit(const SpreadModel &g, int row)
{
    return {g.text(row, kCdChartNo).trimmed(), g.text(row, kCdYmd).trimmed(), short(g.value(row, kCdKwa)),
            short(g.value(row, kCdInOut))};
}

PassbookKey bankLineKey(const SpreadModel &g, int row)
{
    return {g.text(row, kBkChartNo).trimmed(), g.text(row, kBkYmd).trimmed(), short(g.value(row, kBkKwa)),
            short(g.value(row, kBkInOut)), short(g.value(row, kBkNo))};
}

void putBack(SpreadModel &g, int row, int col, const QString &text)
{
    QScopedValueRollback<bool> writing(g_listWriting, true);
    g.setText(row, col, text);
}

// A box of a list (`clicked` its state now) whose write was refused or
// failed: nothing was stored, so it shows what the row holds again, the
// state before the click, and the verdict is told.
void markNotStored(SpreadModel &g, int row, int col, bool clicked, const Verdict &v)
{
    putBack(g, row, col, clicked ? QStringLiteral("0") : QStringLiteral("1"));
    if (!v.text.isEmpty())
        Msg::show(v);
}

bool isScreeningLine(const SpreadModel &g, int row) { return g.text(row, 0).trimmed() == QStringLiteral("종검"); }

void sortList(SpreadModel &g, int col, bool descending)
{
    M_DefModule::Spread_Sort(g, col, descending ? Qt::DescendingOrder : Qt::AscendingOrder, 0, 0, 0, 0);
}

} // namespace

PassbookPage *PaymentDesk::passbook() { return g_passbook; }
LedgerEntryPage *PaymentDesk::ledger() { return g_ledger; }

frm_W_Person_Main *PaymentDesk::frontDesk()
{
    QWidget *page = g_passbook ? static_cast<QWidget *>(g_passbook) : g_ledger;
    return page ? qobject_cast<frm_W_Person_Main *>(page->window()) : nullptr;
}

void PaymentDesk::install()
{
    orv::reception::PaymentTabs &t = orv::reception::paymentTabs();
    t.createPage = [](int tab, QWidget *parent) -> QWidget * {
        if (auto *tabs = qobject_cast<QTabWidget *>(parent); tabs && tab == 3)
            QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int index) {
                tabChanged(qobject_cast<frm_W_Person_Main *>(tabs->window()), index);
            });
        if (tab == 3)
            return g_ledger = new LedgerEntryPage(parent);
        return g_passbook = new PassbookPage(parent);
    };
    t.setStaff = [](const QStringList &names) {
        if (g_passbook)
            g_passbook->setStaff(names);
    };
    t.cashDeskCellChanged = &PaymentDesk::cashDeskCellChanged;
    t.cashDeskDoubleClicked = &PaymentDesk::cashDeskDoubleClicked;
    t.cashDeskHeaderClicked = [](int col) { cashDeskHeaderClicked(col, false); };
    t.cashDeskHeaderRightClicked = [](int col) { cashDeskHeaderClicked(col, true); };
    t.cdClicked = &PaymentDesk::cdClicked;
    t.bankCellChanged = &PaymentDesk::bankCellChanged;
    t.bankDoubleClicked = &PaymentDesk::bankDoubleClicked;
    t.bankHeaderClicked = [](int col) { bankHeaderClicked(col, false); };
    t.bankHeaderRightClicked = [](int col) { bankHeaderClicked(col, true); };
    orv::reception::PaymentPanels &p = orv::reception::paymentPanels();
    p.Clear_SuNapB = [] {
        if (g_passbook)
            g_passbook->Clear_SuNapB();
    };
    p.Clear_JangBu_Panel = [] {
        if (g_ledger)
            g_ledger->Clear_JangBu_Panel();
    };
    p.Load_Passbook_Rows = [](const QString &chartNo, const QString &ymd) {
        if (g_passbook)
            g_passbook->Load_Passbook_Rows(chartNo, ymd);
    };
    LedgerViews &views = ledgerViews();
    views.Load_Day_Ledger = [](const QString &chartNo, const QString &ymd) {
        if (g_ledger)
            g_ledger->Load_Day_Ledger(chartNo, ymd);
    };
    views.Load_Visit_Bill = [](const QString &chartNo, const QString &ymd, short kwa, short ipwe,
                               const QString &name, short room) {
        if (g_ledger)
            g_ledger->Load_Visit_Bill(chartNo, ymd, kwa, ipwe, name, room);
    };
}

void PaymentDesk::tabChanged(frm_W_Person_Main *fd, int index)
{
    if (!fd || !fd->registration)
        return;
    const auto *panel = fd->registration->panel();
    const QString chartNo = panel->Mask_W_In[0]->text().trimmed();
    if (index == 2 && g_ledger && ledgerChartNo(g_ledger->Panel_W_Jangbu[0]->text()) != chartNo) {
        const short cls = short(cellWon(panel->Combo_W_In[0]->currentText().left(2)));
        const bool inpatient = orv::chart::isInpatientClass(cls);
        ledgerViews().Load_Visit_Bill(chartNo, Clock::todayYmd(), short(cellWon(panel->Combo_W_In[4]->currentText().left(2))),
                                      inpatient ? 3 : 1, panel->Text_W_In[0]->text().trimmed(),
                                      short(panel->Combo_W_In[5]->currentIndex()));
    } else if (index == 3 && g_passbook && !chartNo.isEmpty()) {
        g_passbook->loadBankRow(4);
    }
}

void PaymentDesk::cashDeskCellChanged(int row, int col)
{
    frm_W_Person_Main *fd = frontDesk();
    if (!fd || g_listWriting)
        return;
    if (col == kCdState) {
        confirmCashDesk(fd, row);
        return;
    }
    SpreadModel &g = fd->lists().Sp_W_SuNap;
    const VisitKey key = cashDeskVisit(g, row);
    if (key.chartNo.isEmpty() || key.ymd.isEmpty())
        return;
    if (isScreeningLine(g, row)) {
        Class_W_SubFunction::Public_Dim_Clear();
        Public_Dim().ChartNo_T = key.chartNo;
        Public_Dim().Ymd_T = key.ymd;
        DeskRegistry::open(QStringLiteral("frm_W_TotLab"), true);
        return;
    }
    const CellCorrection c = correctCashDeskCell(key, col, g.text(row, col).trimmed());
    if (!c.verdict.ok && !c.verdict.text.isEmpty())
        Msg::show(c.verdict);
    // An amount the rule of typed numbers refuses stays as typed.
    if (!c.typedRefused)
        fd->Refresh_Waiting_Lists();
}

void PaymentDesk::confirmCashDesk(frm_W_Person_Main *fd, int row)
{
    SpreadModel &g = fd->lists().Sp_W_SuNap;
    const bool paid = g.text(row, kCdState) == QLatin1String("1");
    const Verdict right = receptionWriteRight();
    if (!right.ok) {
        markNotStored(g, row, kCdState, paid, right);
        return;
    }
    RefreshPaused paused;
    const VisitKey key = cashDeskVisit(g, row);
    const QString name = g.text(row, kCdName);
    const short room = short(g.value(row, kCdRoom));
    const Verdict v = confirmVisitPayment(key, paid);
    if (!v.ok) {
        markNotStored(g, row, kCdState, paid, v);
        if (v == orv::billing::paymentRowGone())
            fd->Refresh_Waiting_Lists();
        return;
    }
    if (!paid)
        return;
    const double balance = orv::reception::balances().Misu_Find_S(key.chartNo, 0);
    if (balance > 0)
        MsgBox(outstandingNotice(name, balance));
    if (!Setup_Rec().User.JubSu_NotJangBoo_B)
        ledgerViews().Load_Visit_Bill(key.chartNo, key.ymd, key.kwa, key.ipwe, name, room);
}

void PaymentDesk::cashDeskDoubleClicked(int row)
{
    frm_W_Person_Main *fd = frontDesk();
    if (!fd || row < 1)
        return;
    SpreadModel &g = fd->lists().Sp_W_SuNap;
    const VisitKey key = cashDeskVisit(g, row);
    if (key.chartNo.isEmpty())
        return;
    if (isScreeningLine(g, row)) {
        Public_Dim().ChartNo_T = key.chartNo;
        DeskRegistry::open(QStringLiteral("frm_W_TotLab"), true);
        return;
    }
    fd->registration->panel()->Mask_W_In[0]->setText(key.chartNo);
    QCoreApplication::processEvents();
    if (!Setup_Rec().User.JubSu_NotJangBoo_B) {
        ledgerViews().Load_Visit_Bill(key.chartNo, key.ymd, key.kwa, key.ipwe, g.text(row, kCdName),
                                      short(g.value(row, kCdRoom)));
    } else {
        fd->Tab_W_Person->setCurrentIndex(1);
        fd->registration->openChartNo(key.chartNo);
    }
}

void PaymentDesk::cashDeskHeaderClicked(int col, bool descending)
{
    frm_W_Person_Main *fd = frontDesk();
    if (!fd)
        return;
    if (!descending)
        fd->Refresh_Waiting_Lists();
    sortList(fd->lists().Sp_W_SuNap, col, descending);
}

void PaymentDesk::cdClicked()
{
    frm_W_Person_Main *fd = frontDesk();
    if (!fd)
        return;
    SpreadView *v = fd->Sp_W_SuNap;
    const SpreadModel &list = fd->lists().Sp_W_SuNap;
    const int row = std::max(0, list.activeRowInGrid() - 1);
    const bool cards = list.activeRowInGrid() > 0 && list.activeCol() > 14;
    v->setCurrentIndex(v->model()->index(row, (cards ? 3 : 16) - 1));
    v->setCurrentIndex(v->model()->index(row, (cards ? 1 : 15) - 1));
    if (fd->lists().Sp_W_SuNap.MaxRows() > 0)
        v->setFocus();
}

void PaymentDesk::bankCellChanged(int row, int col)
{
    frm_W_Person_Main *fd = frontDesk();
    if (!fd || g_listWriting)
        return;
    RefreshPaused paused;
    SpreadModel &g = fd->lists().Sp_W_SuNapBank;
    const PassbookKey key = bankLineKey(g, row);
    if (col == kBkState) {
        const bool paid = g.text(row, kBkState) == QLatin1String("1");
        const Verdict v = confirmBankLine(key, paid);
        if (!v.ok) {
            markNotStored(g, row, kBkState, paid, v);
            if (v == orv::billing::paymentRowGone())
                fd->Refresh_Waiting_Lists();
            return;
        }
        const double balance = paid ? orv::reception::balances().Bank_Misu_S(key.chartNo, key.kwa) : 0;
        if (balance > 0)
            MsgBox(outstandingNotice(g.text(row, kBkName), balance));
        return;
    }
    const auto n = [&](int c) { return cellWon(g.text(row, c)); };
    BankLine line{n(4), n(10), n(11), n(12), n(13), n(14), n(15), n(29), n(30), n(31)};
    const BankLineWrite write = bankLineChanged(line, col, g.text(row, col).trimmed());
    // An amount the rule of typed numbers refuses is told and stays as typed.
    if (!write.refusal.ok) {
        Msg::show(write.refusal);
        return;
    }
    const Verdict v = storeBankLine(key, write);
    if (!v.ok && !v.text.isEmpty()) {
        Msg::show(v);
        fd->Refresh_Waiting_Lists();
        return;
    }
    if (write.columns.isEmpty())
        return;
    QScopedValueRollback<bool> writing(g_listWriting, true);
    const std::pair<int, double> shown[] = {{10, line.P}, {11, line.K}, {12, line.H}, {13, line.O},
                                            {14, line.M}, {15, line.N}, {29, line.R}, {30, line.RK},
                                            {31, line.RH}};
    for (const auto &[c, value] : shown)
        g.setValue(row, c, value);
}

void PaymentDesk::bankDoubleClicked(int row)
{
    frm_W_Person_Main *fd = frontDesk();
    if (!fd || row < 1 || !g_passbook)
        return;
    const SpreadModel &g = fd->lists().Sp_W_SuNapBank;
    const QString chartNo = g.text(row, kBkChartNo).trimmed();
    fd->registration->panel()->Mask_W_In[0]->setText(chartNo);
    QCoreApplication::processEvents();
    fd->Tab_W_Person->setCurrentIndex(3);
    fd->registration->openChartNo(chartNo);
    g_passbook->loadDayLine(g, row);
}

void PaymentDesk::bankHeaderClicked(int col, bool descending)
{
    frm_W_Person_Main *fd = frontDesk();
    if (!fd)
        return;
    if (!descending)
        fd->Refresh_Waiting_Lists();
    sortList(fd->lists().Sp_W_SuNapBank, col, descending);
}

} // namespace orv::payments
