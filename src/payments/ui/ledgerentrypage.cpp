/*
 * Drives the ledger page of the front desk: it shows the bill and slip of a visit, writes that
 * visit or a free line to the ledger and lists the lines of the day and of the patient.
 * Load_Visit_Bill clears the page and fills it for one visit; the buttons and button cells then
 * act on what the widgets hold. Three flags keep signals from running back into the code:
 * Bill_Filling_B while the code writes to the bill, JangBu_Loading_B while it writes to the lists,
 * and Bill_Loading_B during a whole load. Calculation and storage lie in called functions, to
 * which the page passes texts and models.
 */
#include "payments/ui/ledgerentrypage.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/text/hangultext.h"
#include "app/ui/combofillers.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "payments/desk/deskhooks.h"
#include "payments/desk/desksums.h"
#include "payments/ledger/billview.h"
#include "payments/ledger/dayledger.h"
#include "payments/ledger/visitledger.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>

using namespace orv::app;

namespace orv::payments {

namespace {

// The bill sheet's two boxes and two button cells, column 6 and 7 of rows
// 6 and 7.
constexpr int kBillBoxCol = 6, kBillButtonCol = 7, kReceiptRow = 6, kLedgerRow = 7;

// The two buttons of the bill are ordinary locked cells painted to look like buttons. They send no
// signal of their own; billCellClicked recognises them by row and column.
void setUpBillCells(SpreadModel &bill)
{
    bill.cellRef(kReceiptRow, kBillBoxCol).type = SpreadModel::CellType::Check;
    bill.cellRef(kLedgerRow, kBillBoxCol).type = SpreadModel::CellType::Check;
    for (int row : {kReceiptRow, kLedgerRow}) {
        SpreadModel::Cell &button = bill.cellRef(row, kBillButtonCol);
        button.locked = true;
        button.bold = true;
        button.align = Qt::AlignCenter;
        button.back = QColor(Qt::lightGray);
    }
    bill.setText(kReceiptRow, kBillButtonCol, QStringLiteral("영수증 발급하기"));
    bill.setText(kLedgerRow, kBillButtonCol, QStringLiteral("장부에 기입하기"));
}

void makeLastLineCurrent(SpreadView *view, const SpreadModel &list)
{
    // Model indexes count from 0, so with 12 lines the last one is row 11. An empty list has no
    // line to choose and is left alone.
    if (list.MaxRows() > 0)
        view->setCurrentIndex(list.index(list.MaxRows() - 1, 0));
}

// Up to 15 significant digits without trailing zeros: 1234567 stays "1234567" and 1500.5 stays
// "1500.5", where the default of six digits would turn the first into "1.23457e+06".
QString plainBalance(double amount) { return QString::number(amount, 'g', 15); }

} // namespace

LedgerEntryPage::LedgerEntryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LedgerEntryPage"));
    setUpLedgerBill(bill);
    setUpBillCells(bill);
    setUpLedgerSlip(slip);
    setUpLedgerList(personalList, QStringLiteral("Row"));
    setUpLedgerList(dayList, QStringLiteral("일련"));
    auto *g = new QGridLayout(this);
    const auto view = [this](SpreadModel *m, const char *name) {
        auto *v = new SpreadView(m, this);
        v->setObjectName(QString::fromLatin1(name));
        return v;
    };
    Sp_W_Slip = view(&slip, "Sp_W_Slip");
    Sp_W_JangBuIn = view(&bill, "Sp_W_JangBuIn");
    Sp_W_JangBuList = view(&personalList, "Sp_W_JangBuList");
    Sp_W_JangBuDayList = view(&dayList, "Sp_W_JangBuDayList");
    // The order of the build calls counts: buildFreeLine creates Com_W_Hanbul, which is placed
    // beside the bill below, and buildLedgerLists adds its date and time boxes to the row made by
    // buildPanels.
    QHBoxLayout *panels = buildPanels();
    QHBoxLayout *free = buildFreeLine();
    g->addLayout(panels, 0, 0, 1, 2);
    g->addWidget(Sp_W_Slip, 1, 0, 2, 1);
    g->addWidget(Sp_W_JangBuIn, 1, 1);
    g->addWidget(Com_W_Hanbul, 2, 1, Qt::AlignRight);
    g->addLayout(free, 3, 0, 1, 2);
    g->addWidget(buildLedgerLists(panels), 4, 0, 1, 2);
    g->setRowStretch(4, 1);
    connectControls();
    // Needs the views, combo boxes, option buttons and panels, so it comes after they are built.
    Clear_JangBu_Panel();
}

QHBoxLayout *LedgerEntryPage::buildPanels()
{
    auto *panels = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Panel_W_Jangbu[i] = new QLabel(this);
        Panel_W_Jangbu[i]->setObjectName(QStringLiteral("Panel_W_Jangbu_%1").arg(i));
        Panel_W_Jangbu[i]->setFrameShape(QFrame::Panel);
        // A QLabel has no clicked signal, so presses on the panels are caught in eventFilter.
        orv::app::watchEvents(Panel_W_Jangbu[i], this);
        panels->addWidget(Panel_W_Jangbu[i]);
    }
    Panel_W_Jangbu[3]->setToolTip(QStringLiteral("현미수금 [더블클릭하면 미수입금처리]"));
    Panel_W_Jangbu[4]->setToolTip(QStringLiteral("현선납금액 [더블클릭하면 선납공제처리]"));
    return panels;
}

QHBoxLayout *LedgerEntryPage::buildFreeLine()
{
    auto *free = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Text_W_JangBu[i] = new QLineEdit(this);
        Text_W_JangBu[i]->setObjectName(QStringLiteral("Text_W_JangBu_%1").arg(i));
        orv::app::watchEvents(Text_W_JangBu[i], this);
        free->addWidget(Text_W_JangBu[i], i == 0 ? 3 : 1);
    }
    limitToColumn(Text_W_JangBu[0], 100); // the ledger line's item
    for (int i = 0; i < 2; ++i) {
        Combo_W_JangBu[i] = new QComboBox(this);
        Combo_W_JangBu[i]->setObjectName(QStringLiteral("Combo_W_JangBu_%1").arg(i));
        free->addWidget(Combo_W_JangBu[i]);
        // Radio buttons with the same parent exclude each other, so checking one of the two is
        // enough to clear the other.
        Option_W_JangBu[i] = new QRadioButton(i == 0 ? QStringLiteral("외래") : QStringLiteral("입원"), this);
        Option_W_JangBu[i]->setObjectName(QStringLiteral("Option_W_JangBu_%1").arg(i));
    }
    free->addWidget(Option_W_JangBu[0]);
    free->addWidget(Option_W_JangBu[1]);
    Com_W_JangbuJangbu = new QPushButton(QStringLiteral("장부등록하기"), this);
    Com_W_JangbuJangbu->setObjectName(QStringLiteral("Com_W_JangbuJangbu"));
    Com_W_Hanbul = new QPushButton(QStringLiteral("환불 계산하기"), this);
    Com_W_Hanbul->setObjectName(QStringLiteral("Com_W_Hanbul"));
    free->addWidget(Com_W_JangbuJangbu);
    Class_W_SubFunction::Combo_Item_In_Kwa(Combo_W_JangBu[0]);
    // Starts with the list for department 1, matching the first department item; departmentChosen
    // numbers the departments in the same way.
    Class_W_SubFunction::Combo_Item_In_PersonJinRouSilBun(Combo_W_JangBu[1], 1);
    return free;
}

QTabWidget *LedgerEntryPage::buildLedgerLists(QHBoxLayout *panels)
{
    Tab_W_JangBuList = new QTabWidget(this);
    Tab_W_JangBuList->setObjectName(QStringLiteral("Tab_W_JangBuList"));
    Tab_W_JangBuList->addTab(Sp_W_JangBuDayList, QStringLiteral("금일 장부"));
    Tab_W_JangBuList->addTab(Sp_W_JangBuList, QStringLiteral("개인별 장부"));
    DateCombo_W_DayJangBu = new QDateEdit(this);
    DateCombo_W_DayJangBu->setObjectName(QStringLiteral("DateCombo_W_DayJangBu"));
    DateCombo_W_DayJangBu->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Read-only, as Load_Visit_Bill sets the date and time of the bill shown.
    DateCombo_W_DayJangBu->setReadOnly(true);
    DateCombo_W_DayJangBu->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Mask_W_Time = new QLineEdit(this);
    Mask_W_Time->setObjectName(QStringLiteral("Mask_W_Time"));
    Mask_W_Time->setReadOnly(true);
    panels->addWidget(DateCombo_W_DayJangBu);
    panels->addWidget(Mask_W_Time);
    return Tab_W_JangBuList;
}

void LedgerEntryPage::connectControls()
{
    connect(Com_W_JangbuJangbu, &QPushButton::clicked, this, &LedgerEntryPage::Com_W_JangbuJangbu_Click);
    connect(Com_W_Hanbul, &QPushButton::clicked, this, &LedgerEntryPage::Com_W_Hanbul_Click);
    // `activated` is sent for a choice by the user and not for setCurrentIndex, so
    // Clear_JangBu_Panel and selectDepartment do not refill the second combo box.
    connect(Combo_W_JangBu[0], &QComboBox::activated, this, &LedgerEntryPage::departmentChosen);
    // billCellClicked takes column before row, billEdited below row before column; both count from
    // 1.
    connect(Sp_W_JangBuIn, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { billCellClicked(i.column() + 1, i.row() + 1); });
    connect(&bill, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &i) {
        if (!Bill_Filling_B)
            billEdited(i.row() + 1, i.column() + 1);
    });
    for (SpreadModel *list : {&personalList, &dayList})
        connect(list, &QAbstractItemModel::dataChanged, this, [this, list](const QModelIndex &i) {
            // Column 1 is the strike box, and changes in other columns store nothing.
            if (i.column() + 1 == 1)
                strikeClicked(*list, i.row() + 1);
        });
}

void LedgerEntryPage::Clear_JangBu_Panel()
{
    QScopedValueRollback<bool> guard(Bill_Filling_B, true);
    slip.setMaxRows(1);
    // One empty slip line is kept, so its cells are blanked as well; columns come before rows in
    // the arguments.
    slip.clearText(1, 1, slip.MaxCols(), 1);
    clearLedgerBill(bill);
    // Indexes count from 0, so this is row 7, column 5 of the bill.
    Sp_W_JangBuIn->setCurrentIndex(bill.index(6, 4));
    {
        // Needs its own flag: the lists are guarded by JangBu_Loading_B, and Bill_Filling_B has no
        // effect on strikeClicked.
        QScopedValueRollback<bool> loading(JangBu_Loading_B, true);
        personalList.setMaxRows(0);
        dayList.setMaxRows(0);
    }
    for (QComboBox *c : Combo_W_JangBu)
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    Option_W_JangBu[0]->setChecked(true);
    // The two balance panels fall back to their captions, while the first three become empty; an
    // empty panel 0 tells Com_W_Hanbul_Click that no visit is loaded.
    Panel_W_Jangbu[3]->setText(QStringLiteral("현미수금"));
    Panel_W_Jangbu[4]->setText(QStringLiteral("현선납금액"));
    for (int i = 0; i < 3; ++i)
        Panel_W_Jangbu[i]->clear();
    // Drops the figures of the earlier visit, which billEdited would otherwise pass on with the
    // next edit.
    loaded = {};
}

void LedgerEntryPage::billEdited(int row, int col)
{
    // ledgerBillEdited gets the bill itself and can write to it; without the flag such a write
    // would come back here as a new edit.
    QScopedValueRollback<bool> guard(Bill_Filling_B, true);
    ledgerBillEdited(bill, row, col, loaded);
}

void LedgerEntryPage::Com_W_JangbuJangbu_Click()
{
    // Filled by position from the free line's widgets. When the lists are read again afterwards,
    // it is for the patient in panel 0 and today's date, not the date of the bill shown.
    const FreeLedgerLine line{Text_W_JangBu[0]->text(), Text_W_JangBu[1]->text(), Text_W_JangBu[2]->text(),
                              Combo_W_JangBu[0]->currentText(), Combo_W_JangBu[1]->currentIndex(),
                              Option_W_JangBu[0]->isChecked()};
    const Verdict v = writeFreeLedgerLine(line);
    if (!v.text.isEmpty())
        Msg::show(v);
    // The refusal of the right and a blank line leave the lists as they are.
    if (v.ok || (v.title.isEmpty() && !v.text.isEmpty()))
        Load_Day_Ledger(ledgerChartNo(Panel_W_Jangbu[0]->text()), Clock::todayYmd());
}

void LedgerEntryPage::Com_W_Hanbul_Click()
{
    if (Panel_W_Jangbu[0]->text().isEmpty())
        return;
    // Opened modally, so the lines below run after the dialog has closed and read what it left
    // behind.
    DeskRegistry::open(QStringLiteral("Frm_M_MH"), true);
    QScopedValueRollback<bool> guard(Bill_Filling_B, true);
    const PublicDimRecord &d = Public_Dim();
    // In the sense Frm_M_MH gives them, these are the outstanding amount, the cash received and
    // the refund.
    takeRefundIntoBill(bill, d.Age_T, d.ChartNo_T, d.JuMin_T);
}

void LedgerEntryPage::Panel_W_Jangbu_Click(int index)
{
    // The panel's text goes into the bill by code, so it must not count as an edit by the user.
    QScopedValueRollback<bool> guard(Bill_Filling_B, true);
    takeLedgerPanel(bill, index, Panel_W_Jangbu[index]->text());
}

void LedgerEntryPage::strikeClicked(SpreadModel &list, int row)
{
    // Filling the lists changes column 1 too; without this test a load would store strikes.
    if (JangBu_Loading_B)
        return;
    // The signal comes after the change, so the cell already holds the new state.
    const bool struck = list.text(row, 1) == QLatin1String("1");
    // Columns 2, 3 and 4 of the list identify the ledger line to be stored, so their places must
    // not change.
    const Verdict v = strikeLedgerLine(short(list.value(row, 2)), list.text(row, 3).trimmed(),
                                       short(list.value(row, 4)), struck);
    if (!v.ok) {
        // Nothing was stored: the box shows what the line holds again.
        {
            // Putting the box back changes column 1 again, and without the flag that would store
            // the opposite strike.
            QScopedValueRollback<bool> loading(JangBu_Loading_B, true);
            // `struck` is the refused state, so its opposite is written: a box just ticked goes
            // back to "0".
            list.setText(row, 1, struck ? QStringLiteral("0") : QStringLiteral("1"));
        }
        if (!v.text.isEmpty())
            Msg::show(v);
    }
}

void LedgerEntryPage::Load_Day_Ledger(const QString &chartNo, const QString &ymd)
{
    // The free function of the same name fills both lists and is given JangBu_Loading_B, the flag
    // that strikeClicked tests.
    orv::payments::Load_Day_Ledger(dayList, personalList, chartNo, ymd, JangBu_Loading_B);
    makeLastLineCurrent(Sp_W_JangBuDayList, dayList);
    makeLastLineCurrent(Sp_W_JangBuList, personalList);
}

void LedgerEntryPage::Load_Visit_Bill(const QString &chartNo, const QString &ymd, short kwa, short ipwe,
                                      const QString &name, short room)
{
    // A call that arrives during a running load is dropped, so a signal raised by the filling
    // cannot restart it halfway.
    if (Bill_Loading_B)
        return;
    QScopedValueRollback<bool> loading(Bill_Loading_B, true);
    // Comes first, since it resets the panels, combo boxes, options and `loaded` that the lines
    // below set.
    Clear_JangBu_Panel();
    DateCombo_W_DayJangBu->setDate(QDate::fromString(ymd, QStringLiteral("yyyyMMdd")));
    Mask_W_Time->setText(Clock::nowHms());
    for (QLineEdit *box : Text_W_JangBu)
        box->clear();
    Panel_W_Jangbu[0]->setText(ledgerPanelCaption(chartNo));
    Panel_W_Jangbu[1]->setText(ledgerPanelName(name));
    Panel_W_Jangbu[2]->setText(ledgerPanelDate(ymd));
    // The registration panel is brought to the same patient only if the page sits in a front desk
    // window; elsewhere the bill is loaded without it.
    if (auto *fd = qobject_cast<frm_W_Person_Main *>(window()); fd && fd->registration) {
        RegistrationPanelWidget *panel = fd->registration->panel();
        panel->Mask_W_In[0]->setText(chartNo);
        panel->Load_Patient(false);
        fd->Tab_W_Person->setCurrentWidget(this);
    }
    Sp_W_JangBuIn->setFocus();
    selectDepartment(kwa);
    // A room beyond the list selects nothing: with 5 items, room 4 picks the last one and room 5
    // gives -1.
    Combo_W_JangBu[1]->setCurrentIndex(room < Combo_W_JangBu[1]->count() ? room : -1);
    Option_W_JangBu[ipwe == Class_W_Const::Chart_WeRe ? 0 : 1]->setChecked(true);
    Panel_W_Jangbu[3]->setText(plainBalance(orv::reception::balances().Misu_Find_S(chartNo, 0)));
    Panel_W_Jangbu[4]->setText(plainBalance(SunSu_Find_S(chartNo)));
    const VisitBillKey key{chartNo, ymd, kwa, ipwe};
    {
        QScopedValueRollback<bool> filling(Bill_Filling_B, true);
        // When no bill comes back, `loaded` keeps the empty state set by Clear_JangBu_Panel.
        if (const std::optional<LoadedBill> l = fillBillFromVisit(bill, slip, key))
            loaded = *l;
    }
    Load_Day_Ledger(chartNo, ymd);
    fillSlipLines(slip, key);
    fillSlipHead(slip, key);
}

void LedgerEntryPage::billCellClicked(int col, int row)
{
    // Clicks outside the button column are ordinary cell clicks and do nothing here.
    if (col != kBillButtonCol)
        return;
    if (row == kLedgerRow)
        writeVisitLine();
    else if (row == kReceiptRow)
        issueReceipt();
}

void LedgerEntryPage::writeVisitLine()
{
    const VisitLedgerTab tab{Panel_W_Jangbu[0]->text(), Panel_W_Jangbu[1]->text(), Panel_W_Jangbu[2]->text(),
                             Combo_W_JangBu[0]->currentText(), Combo_W_JangBu[1]->currentIndex(),
                             Option_W_JangBu[0]->isChecked()};
    VisitLedgerResult r;
    {
        // writeVisitLedger receives the bill itself; changes it makes there are not to be handled
        // as edits. The flag is released before a message is shown.
        QScopedValueRollback<bool> filling(Bill_Filling_B, true);
        r = writeVisitLedger(tab, bill);
    }
    if (!r.verdict.text.isEmpty())
        Msg::show(r.verdict);
    // `refresh` decides about reloading and not the verdict, so a result with a message can still
    // renew the lists.
    if (!r.refresh)
        return;
    orv::reception::frontDeskLists().Refresh_Waiting_Lists();
    // Uses the patient and date of the result, so the lists follow the visit that was written,
    // whereas the free line reloads today's.
    Load_Day_Ledger(r.chartNo, r.ymd);
}

void LedgerEntryPage::issueReceipt()
{
    auto *fd = qobject_cast<frm_W_Person_Main *>(window());
    // The patient's data come from the registration tab, so without a front desk window there is
    // nothing to hand over.
    if (!fd || !fd->registration)
        return;
    const orv::reception::RegistrationTab *reg = fd->registration;
    // Hands the patient over before the desk is opened; a refusal is shown, starts the window's
    // Timer1 and opens no desk.
    const Verdict right = receiptButtonHandOver({reg->chartNo(), reg->juMin(), reg->name(), reg->age(), reg->sex()});
    if (!right.ok) {
        Msg::show(right);
        fd->Timer1->start();
        return;
    }
    const QString desk = QStringLiteral("frm_W_SuNapList");
    // If the desk already exists, its second page is chosen before it is opened.
    if (QWidget *list = DeskRegistry::instance(desk))
        if (auto *pages = list->findChild<QTabWidget *>(QStringLiteral("Tab_M_Sunap")))
            pages->setCurrentIndex(1);
    DeskRegistry::open(desk, true);
    // Read after the desk has closed: the receipt box is ticked when the desk leaves 9 in
    // Program_I, and otherwise keeps its state. The flag stops the tick from reaching billEdited.
    if (Public_Dim().Program_I == 9) {
        QScopedValueRollback<bool> filling(Bill_Filling_B, true);
        bill.setChecked(kReceiptRow, kBillBoxCol, true);
    }
}

void LedgerEntryPage::selectDepartment(short kwa)
{
    QComboBox *c = Combo_W_JangBu[0];
    for (int i = 0; i < c->count(); ++i)
        if (short(leadingNumber(c->itemText(i).left(2))) == kwa) {
            c->setCurrentIndex(i);
            return;
        }
}

void LedgerEntryPage::departmentChosen()
{
    // With a single department the second combo box keeps the list it got when the page was built.
    if (Setup_Rec().User.AskKwaSu_I <= 1)
        return;
    // Departments count from 1 and combo items from 0, so the third item asks for the list of
    // department 3.
    Class_W_SubFunction::Combo_Item_In_PersonJinRouSilBun(Combo_W_JangBu[1], short(Combo_W_JangBu[0]->currentIndex() + 1));
    // The refilled list starts at its first item; an empty one has no selection.
    Combo_W_JangBu[1]->setCurrentIndex(Combo_W_JangBu[1]->count() > 0 ? 0 : -1);
}

bool LedgerEntryPage::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 5; ++i)
        if (watched == Panel_W_Jangbu[i] && event->type() == QEvent::MouseButtonPress) {
            Panel_W_Jangbu_Click(i);
            // The press is used up here, so the label does not handle it as well.
            return true;
        }
    for (int i = 0; i < 3; ++i) {
        if (watched != Text_W_JangBu[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // Selecting waits for the event loop, because the mouse press that gave the focus
            // would otherwise clear the selection again. The box is the timer's context object, so
            // nothing runs if it is destroyed first.
            QTimer::singleShot(0, Text_W_JangBu[i], [box = Text_W_JangBu[i]] { box->selectAll(); });
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter and Down lead from box 0 to 1 to 2 and then to the button that writes the
            // line.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                if (i == 2)
                    Com_W_JangbuJangbu->setFocus();
                else
                    Text_W_JangBu[i + 1]->setFocus();
                return true;
            }
            // Up goes back one box; in box 0 it falls through to the normal handling.
            if (key == Qt::Key_Up && i > 0) {
                Text_W_JangBu[i - 1]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv::payments
