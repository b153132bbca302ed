/*
 * Runs the interim billing page over grids that belong to the chart's screen; the page itself owns
 * the views, the pickers and the menu. Choosing a stay sets the active row and the period, and the
 * bill then reads them back, fills the older sheet and writes the totals panels. Deposit edits go
 * to the store row by row and the totals are worked out again after each. Receipts are stored,
 * deleted, reopened and printed through helpers working on the same grids. Pages register by their
 * screen, so that code holding only a screen can find its page.
 */
#include "ward/ui/admininterimpage.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/ui/spreadview.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/ipcalcrecord.h"
#include "chartwin/ui/chartwindow.h"
#include "ward/receipts/deposits.h"
#include "ward/receipts/interimbill.h"
#include "ward/receipts/receiptrecalc.h"
#include "ward/receipts/receiptsheets.h"
#include "ward/receipts/receiptstore.h"
#include "ward/ui/receiptlists.h"
#include "ward/ui/receiptprint.h"
#include "ward/window/wardadmission.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::ward {

namespace {

// Keyed by the screen's address. The QPointer turns null by itself when its page is destroyed, so
// a lookup cannot give a dangling page.
QHash<const orv::chart::ChartScreen *, QPointer<AdminInterimPage>> &interimPages()
{
    static QHash<const orv::chart::ChartScreen *, QPointer<AdminInterimPage>> pages;
    return pages;
}

SpreadView *interimGrid(SpreadModel &model, const QString &name, QWidget *parent)
{
    auto *v = new SpreadView(&model, parent);
    v->setObjectName(name);
    return v;
}

} // namespace

AdminInterimPage::AdminInterimPage(orv::chartwin::ChartWindow &window, QWidget *parent)
    : QWidget(parent), m_window(window), m_screen(window.screen()), m_key(&window.screen())
{
    interimPages().insert(m_key, this);
    // A factory rather than one printer, so each call makes a new one and a caller can put another
    // in its place before printing.
    pagePrinter = [] { return std::make_unique<QPrinter>(QPrinter::HighResolution); };

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    setUpStayList(m_screen.Sp_W_IpInfYs);
    setUpDepositGrid(m_screen.Sp_W_IpJangbu, DepositHost::Administration);
    setUpOlderSheet(m_screen.Sp_W_IpYs);

    auto *top = new QHBoxLayout;
    Sp_W_IpInfYs = interimGrid(m_screen.Sp_W_IpInfYs, QStringLiteral("Sp_W_IpInfYs"), this);
    top->addWidget(Sp_W_IpInfYs, 3);
    Sp_W_IpJangbu = interimGrid(m_screen.Sp_W_IpJangbu, QStringLiteral("Sp_W_IpJangbu"), this);
    top->addWidget(Sp_W_IpJangbu, 2);
    l->addLayout(top, 1);

    auto *period = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        period->addWidget(new QLabel(i == 0 ? QStringLiteral("입원시작일") : QStringLiteral("입원 끝 일"), this));
        auto *d = new QDateEdit(Clock::today(), this);
        d->setObjectName(QStringLiteral("Date_W_IpCalc_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        Date_W_IpCalc[std::size_t(i)] = d;
        period->addWidget(d);
    }
    period->addStretch(1);
    l->addLayout(period);
    // The window's totals panels go into these boxes, each after its label,
    // on a row of their own so that each label reads whole on a small screen.
    auto *totals = new QHBoxLayout;
    // The order is that of the panel indexes: 0 to 2 are the amounts showDepositPanels writes, 3
    // is the stay number.
    const char *captions[4] = {"총  진 료 비", "중간수납+DC", "현   잔   액", "입원  횟차"};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QHBoxLayout;
        box->setObjectName(QStringLiteral("Box_W_IpCalc_%1").arg(i));
        box->addWidget(new QLabel(QString::fromUtf8(captions[i]), this));
        totals->addLayout(box);
    }
    totals->addStretch(1);
    l->addLayout(totals);

    auto *sheets = new QSplitter(Qt::Horizontal, this);
    Sp_W_IpYs = interimGrid(m_screen.Sp_W_IpYs, QStringLiteral("Sp_W_IpYs"), sheets);
    auto *list = new QWidget(sheets);
    auto *ll = new QVBoxLayout(list);
    ll->setContentsMargins(0, 0, 0, 0);
    Check_W_IpYS = new QCheckBox(QStringLiteral("개인별 발급 현황"), list);
    Check_W_IpYS->setObjectName(QStringLiteral("Check_W_IpYS"));
    ll->addWidget(Check_W_IpYS);
    setUpOlderReceiptList(m_screen.Sp_W_IpYsList);
    Sp_W_IpYsList = interimGrid(m_screen.Sp_W_IpYsList, QStringLiteral("Sp_W_IpYsList"), list);
    ll->addWidget(Sp_W_IpYsList);
    sheets->addWidget(Sp_W_IpYs);
    sheets->addWidget(list);
    // Index 0 is the sheet and 1 the list, in the order they were added; spare width is shared 4
    // to 1.
    sheets->setStretchFactor(0, 4);
    sheets->setStretchFactor(1, 1);
    l->addWidget(sheets, 3);

    // Model indexes count rows from 0 and the grids from 1, so the first stay, index row 0, is
    // passed as row 1.
    connect(Sp_W_IpInfYs, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { stayChosen(at.row() + 1); });
    // A deposit row is stored the moment the user changes one of its cells.
    watchCommittedCellEdits(Sp_W_IpJangbu, [this](int, int row) { depositChanged(row); });
    Sp_W_IpJangbu->setCellCheck([this](int row, int col, const QString &text) {
        return IpJangbu_TypedCellCheck(m_screen.Sp_W_IpJangbu, row, col, text, DepositHost::Administration);
    });

    Menu_W_Ip_Ys = new QMenu(QStringLiteral("입원영수증 관리"), this);
    Menu_W_Ip_Ys->setObjectName(QStringLiteral("Menu_W_Ip_Ys"));
    addReceiptMenuItems(
        Menu_W_Ip_Ys, [this] { saveOlderSheet(m_screen); }, [this] { deleteOlderSheet(m_screen); },
        [this] { printReceipt(); });
    popUpOnRightClick(Sp_W_IpYs, Menu_W_Ip_Ys);
    watchUserCellChanges(Sp_W_IpYs, [this](int col, int) { recalcOlderSheet(m_screen.Sp_W_IpYs, col); });
    connect(Sp_W_IpYsList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { openOlderListRow(m_screen, at.row() + 1); });
    // The signal is clicked, not toggled: ticking the box from code does not read the list again.
    connect(Check_W_IpYS, &QCheckBox::clicked, this, &AdminInterimPage::IpYsList_Load);
}

AdminInterimPage::~AdminInterimPage()
{
    // Uses only the address kept in m_key, never the screen behind it, which may already be gone.
    interimPages().remove(m_key);
}

AdminInterimPage *AdminInterimPage::of(const orv::chart::ChartScreen &screen)
{
    return interimPages().value(&screen);
}

void AdminInterimPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    rebuildStayList(m_screen.Sp_W_IpInf, m_screen.Sp_W_IpInfYs);
    // Preselects the last stay, so a bill asked for without a double click has a row to work on.
    // With 3 stays this is index row 2; with none the selection is left alone.
    if (m_screen.Sp_W_IpInfYs.MaxRows() > 0)
        Sp_W_IpInfYs->setCurrentIndex(m_screen.Sp_W_IpInfYs.index(m_screen.Sp_W_IpInfYs.MaxRows() - 1, 0));
    if (const auto &load = receiptStores().IpYsList_Load)
        load(m_screen);
}

QLabel *AdminInterimPage::panel(int index) const
{
    // May be null, as the panels belong to the window; callers test the result before writing.
    return m_window.Panel_W_IpCalc[index];
}

void AdminInterimPage::stayChosen(int row)
{
    SpreadModel &stays = m_screen.Sp_W_IpInfYs;
    if (row < 1 || row > stays.MaxRows())
        return;
    Sp_W_IpInfYs->setCurrentIndex(stays.index(row - 1, 0));
    if (QLabel *p = panel(3))
        p->setText(stays.text(row, 1));
    // Reads a date cell in either form, "20240305" first and then "2024-03-05"; a blank or other
    // text gives an invalid date.
    const auto dateOf = [&stays, row](int col) {
        const QString t = stays.text(row, col).trimmed();
        const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        return d.isValid() ? d : QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    };
    // An unreadable start leaves the picker at its former date, while an unreadable end becomes
    // today.
    if (const QDate from = dateOf(3); from.isValid())
        Date_W_IpCalc[0]->setDate(from);
    const QDate to = dateOf(4);
    Date_W_IpCalc[1]->setDate(to.isValid() ? to : Clock::today());
    // Comes last because the bill takes its row and period from the active row and the two pickers
    // set above.
    Ip_Mid_Calc_Show();
}

void AdminInterimPage::Ip_Mid_Calc_Show()
{
    const int row = m_screen.Sp_W_IpInfYs.activeRowInGrid();
    const QDate today = Clock::today();
    // The namespace is spelled out because the member of the same name hides the free function.
    const InterimRun run = orv::ward::Ip_Mid_Calc_Show(
        InterimHost::Administration, {m_screen.Mask_W_In.at(0), m_screen.Panel_W_Inf.at(0)}, m_screen.Sp_W_IpInfYs,
        row, m_screen.Sp_W_IpJangbu, Date_W_IpCalc[0]->date(), Date_W_IpCalc[1]->date(), today);
    if (QLabel *p = panel(3))
        p->setText(run.stayNumber);
    // Runs for every outcome; the page hands over its one sheet and null for the other two.
    fillInterimSheets(run, IpCalc_Record(), {&m_screen.Sp_W_IpYs, nullptr, nullptr}, today);
    if (run.outcome == InterimRun::Outcome::NoStay)
        orv::chart::emptyGrid(m_screen.Sp_W_IpYsList);
    // After NoBill the three amount panels keep what they showed; NoStay still writes them.
    if (run.outcome != InterimRun::Outcome::NoBill)
        showDepositPanels(run.panels);
}

void AdminInterimPage::depositChanged(int row)
{
    // The totals are worked out before the message appears, so the panels already match the grid
    // while the user reads it.
    const Verdict v = IpJangbu_Change(m_screen.Sp_W_IpJangbu, row, IpCalc_Record(), DepositHost::Administration);
    showDepositPanels(IpJangbu_Total_Show(m_screen.Sp_W_IpJangbu, IpCalc_Record(), DepositHost::Administration));
    Msg::show(v);
    // Queued, so the grid is refilled only once control is back in the event loop and not in the
    // middle of the cell edit that led here.
    if (v == depositsChangedElsewhere())
        QMetaObject::invokeMethod(this, &AdminInterimPage::readDepositsAgain, Qt::QueuedConnection);
}

void AdminInterimPage::readDepositsAgain()
{
    IpJangbu_Load(m_screen.Sp_W_IpJangbu, IpCalc_Record(), DepositHost::Administration, Clock::today());
    showDepositPanels(IpJangbu_Total_Show(m_screen.Sp_W_IpJangbu, IpCalc_Record(), DepositHost::Administration));
}

void AdminInterimPage::showDepositPanels(const DepositPanels &panels)
{
    // The position in the array is the panel index, so the order must stay; panel 3 is not
    // touched.
    const QString texts[3] = {panels.recorded, panels.paidAndDiscounts, panels.balance};
    for (int i = 0; i < 3; ++i)
        if (QLabel *p = panel(i))
            p->setText(texts[i]);
}

void AdminInterimPage::printReceipt()
{
    printOlderSheet(m_screen.Sp_W_IpYs, pagePrinter);
}

void AdminInterimPage::saveAndPrintReceipt()
{
    // Storing comes first because IpYs_Save can give the receipt another number and write it into
    // the sheet; the paper must carry that number.
    saveOlderSheet(m_screen);
    printReceipt();
}

void AdminInterimPage::IpYsList_Load()
{
    SpreadModel &list = m_screen.Sp_W_IpYsList;
    setUpOlderReceiptList(list);
    // Unticked, a blank chart number is passed, which lists the receipts of all patients. Ticked
    // before any bill has set ChartNo_T, the list is just as wide.
    Msg::show(orv::ward::IpYsList_Load(list, Check_W_IpYS->isChecked() ? IpCalc_Record().ChartNo_T : QString()));
}

} // namespace orv::ward
