#include "payments/ui/passbookpage.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/cellnumbers.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/deskregistry.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"
#include "billing/desk/paymenthistory.h"
#include "payments/desk/deskamounts.h"
#include "payments/desk/desksums.h"
#include "payments/desk/passbook.h"
#include "payments/ledger/passbookrows.h"
#include "reception/frontdesk/paymenttabs.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr int kBankRowCols = 30;
const char *const kBankRowHeads[kBankRowCols] = {
    "수납", "삭제", "외래", "과", "순서", "총진료비", "수납할금액", "수납한금액(캐쉬/카드)-카드명", "미수금",
    "미수입금(캐쉬/카드)-카드명", "환불(캐쉬/카드)-카드명", "선수금(캐쉬/카드)-카드명", "보정금액", "수납DC",
    "비급여", "보험총진료비", "보험청구액", "보험부담금", "보험장애인", "보험대불금", "메모", "일자", "챠트",
    "환자명", "의사명", "수납자", "카드명칭(수납)", "카드명칭(미수)", "카드명칭(환불)", "DC"};

// A composite cell "total(cash/card)-name": its three amounts.
struct Composite {
    QString total, cash, card;
};
Composite splitComposite(const QString &t)
{
    const int open = t.indexOf(QLatin1Char('(')), slash = t.indexOf(QLatin1Char('/')),
              close = t.indexOf(QLatin1Char(')'));
    Composite c;
    c.total = open >= 0 ? t.left(open) : t;
    if (open >= 0 && slash > open)
        c.cash = t.mid(open + 1, slash - open - 1);
    if (slash >= 0 && close > slash)
        c.card = t.mid(slash + 1, close - slash - 1);
    return c;
}

} // namespace

PassbookPage::PassbookPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PassbookPage"));
    setUpPassbookSheet(sheet);
    sheet.cellRef(3, 6).type = SpreadModel::CellType::Check;
    sheet.cellRef(7, 8).type = SpreadModel::CellType::Check;
    rows.setMaxCols(kBankRowCols);
    rows.setMaxRows(3);
    for (int c = 0; c < kBankRowCols; ++c)
        rows.setText(0, c + 1, QString::fromUtf8(kBankRowHeads[c]));
    auto *g = new QGridLayout(this);
    Sp_W_SuNapB = new SpreadView(&sheet, this);
    Sp_W_SuNapB->setObjectName(QStringLiteral("Sp_W_SuNapB"));
    Sp_W_Bank = new SpreadView(&rows, this);
    Sp_W_Bank->setObjectName(QStringLiteral("Sp_W_Bank"));
    Text_W_Bank = new QLineEdit(QStringLiteral("[메모]"), this);
    Text_W_Bank->setObjectName(QStringLiteral("Text_W_Bank"));
    limitToColumn(Text_W_Bank, 60); // the payment row's memo
    Command4 = new QPushButton(QStringLiteral("환불금 계산"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command1 = new QPushButton(QStringLiteral("새로운장부작성"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("수납대장 저장"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    g->addWidget(Sp_W_SuNapB, 0, 0, 1, 4);
    g->addWidget(Text_W_Bank, 1, 0);
    g->addWidget(Command4, 1, 1);
    g->addWidget(Command1, 1, 2);
    g->addWidget(Command2, 1, 3);
    g->addWidget(Sp_W_Bank, 2, 0, 1, 4);
    g->setRowStretch(2, 1);
    connect(Command1, &QPushButton::clicked, this, &PassbookPage::newRow);
    connect(Command2, &QPushButton::clicked, this, &PassbookPage::saveSheet);
    connect(Command4, &QPushButton::clicked, this, &PassbookPage::refund);
    connect(&sheet, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &i) {
        if (Sheet_Filling_B)
            return;
        const int row = i.row() + 1, col = i.column() + 1;
        if ((col == 6 && row == 3) || (col == 8 && row == 7))
            sheetBoxClicked(row, col);
        else
            sheetChanged(row, col);
    });
    connect(Sp_W_Bank, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.row() + 1 >= 4)
            loadBankRow(i.row() + 1);
    });
}

frm_W_Person_Main *PassbookPage::frontDesk() const { return qobject_cast<frm_W_Person_Main *>(window()); }

void PassbookPage::putCell(int col, int row, const QString &text) { sheet.setText(row, col, text); }

void PassbookPage::Clear_SuNapB()
{
    QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
    clearPassbookSheet(sheet);
    Text_W_Bank->setText(QStringLiteral("[메모]"));
    sheetStored = false;
}

void PassbookPage::Load_Passbook_Rows(const QString &chartNo, const QString &ymd)
{
    const int last = orv::payments::Load_Passbook_Rows(rows, chartNo, ymd);
    const int height = qRound(13.5 * Sp_W_Bank->logicalDpiY() / 72.0);
    for (int r = 0; r < last; ++r)
        Sp_W_Bank->setRowHeight(r, height);
}

void PassbookPage::setStaff(const QStringList &names)
{
    QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
    sheet.setComboList(5, 8, names, true);
    sheet.setComboList(6, 8, names, true);
}

void PassbookPage::showBalance(const QString &chartNo, short kwa)
{
    putCell(8, 3, wonText(orv::reception::balances().Bank_Misu_S(chartNo, kwa)));
}

void PassbookPage::loadBankRow(int r)
{
    if (r < 4 || r > rows.MaxRows())
        return;
    const auto t = [this, r](int c) { return rows.text(r, c); };
    const Composite paid = splitComposite(t(8)), received = splitComposite(t(10)), refunded = splitComposite(t(11));
    QString collector = t(26).trimmed();
    if (collector.isEmpty())
        collector = UserRec().UserName_T;
    {
        QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
        putCell(0, 0, t(22).trimmed());
        putCell(3, 2, t(23).trimmed());
        putCell(5, 2, t(24).trimmed());
        putCell(6, 2, t(3).trimmed() == QLatin1String("1") ? QStringLiteral("외래") : QStringLiteral("입원"));
        putCell(7, 2, QStringLiteral("진료과 : ") + t(4).trimmed());
        putCell(3, 3, wonText(cellWon(t(7))));
        putCell(5, 3, t(9).trimmed());
        putCell(6, 3, t(1).trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
        putCell(7, 3, QStringLiteral("순서 : ") + t(5).trimmed());
        putCell(3, 4, wonText(cellWon(paid.total)));
        putCell(5, 4, wonText(cellWon(received.card) + cellWon(received.cash)));
        putCell(7, 4, wonText(cellWon(refunded.total)));
        putCell(2, 6, paid.card);
        putCell(3, 6, paid.cash);
        putCell(4, 6, received.card);
        putCell(5, 6, received.cash);
        putCell(6, 6, refunded.card);
        putCell(7, 6, refunded.cash);
        putCell(2, 7, t(27).trimmed());
        putCell(4, 7, t(28).trimmed());
        putCell(6, 7, t(29).trimmed());
        showBalance(t(23).trimmed(), short(cellWon(t(4))));
        putCell(8, 4, t(14).trimmed());
        putCell(8, 5, t(25).trimmed());
        putCell(8, 6, collector);
        putCell(8, 7, t(2).trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
        Text_W_Bank->setText(t(21));
        sheetStored = true;
    }
    Sp_W_SuNapB->setCurrentIndex(sheet.index(5, 1));
    Sp_W_SuNapB->setFocus();
}

void PassbookPage::loadDayLine(const SpreadModel &list, int r)
{
    const auto t = [&list, r](int c) { return list.text(r, c).trimmed(); };
    const QString chartNo = t(24), ymd = t(25);
    const short kwa = short(cellWon(t(8))), ipwe = short(cellWon(t(38)));
    QString collector = t(28);
    if (collector.isEmpty())
        collector = UserRec().UserName_T;
    const bool prescribed = PsCount_Find_I(chartNo, ymd, kwa, ipwe) >= 1;
    QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
    putCell(0, 0, ymd);
    putCell(3, 2, chartNo);
    putCell(4, 2, prescribed ? QStringLiteral("수진자명(처방전)") : QStringLiteral("수  진  자  명"));
    sheet.setForeColor(2, 4, prescribed ? QColor(Qt::blue) : QColor(Qt::black));
    putCell(5, 2, t(1));
    putCell(6, 2, ipwe == 1 ? QStringLiteral("외래") : QStringLiteral("입원"));
    putCell(7, 2, QStringLiteral("진료과 : ") + t(8));
    putCell(3, 3, wonText(cellWon(t(4))));
    putCell(5, 3, t(13));
    putCell(6, 3, t(3) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    putCell(7, 3, QStringLiteral("순서 : ") + t(9));
    putCell(3, 4, wonText(cellWon(t(10))));
    putCell(5, 4, wonText(cellWon(t(14)) + cellWon(t(15))));
    putCell(7, 4, wonText(cellWon(t(29))));
    const int fromCols[6] = {11, 12, 14, 15, 30, 31};
    for (int i = 0; i < 6; ++i)
        putCell(2 + i, 6, t(fromCols[i]));
    putCell(2, 7, t(32));
    putCell(4, 7, t(33));
    putCell(6, 7, t(34));
    showBalance(chartNo, kwa);
    putCell(8, 4, t(40));
    putCell(8, 5, t(27));
    putCell(8, 6, collector);
    putCell(8, 7, t(39) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    Text_W_Bank->setText(list.text(r, 23));
    sheetStored = true;
    Sp_W_SuNapB->setCurrentIndex(sheet.index(5, 1));
    Sp_W_SuNapB->setFocus();
}

void PassbookPage::newRow()
{
    frm_W_Person_Main *fd = frontDesk();
    const auto *panel = fd ? fd->registration->panel() : nullptr;
    const QString chartNo = panel ? panel->Mask_W_In[0]->text().trimmed() : QString();
    const QString name = panel ? panel->Text_W_In[0]->text().trimmed() : QString();
    if (chartNo.isEmpty() || name.isEmpty()) {
        MsgBox(QStringLiteral("신상을 먼저 찾아야 합니다."));
        return;
    }
    const short kwa = short(cellWon(panel->Combo_W_In[4]->currentText().left(2)));
    const QString today = Clock::todayYmd();
    const short no = nextPassbookNumber(chartNo, today, kwa);
    Clear_SuNapB();
    QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
    putCell(0, 0, today);
    putCell(3, 2, chartNo);
    putCell(5, 2, name);
    putCell(6, 2, QStringLiteral("외래"));
    putCell(7, 2, QStringLiteral("진료과 : ") + QString::number(kwa));
    putCell(7, 3, QStringLiteral("순서 : ") + QString::number(no));
    showBalance(chartNo, kwa);
    Sp_W_SuNapB->setCurrentIndex(sheet.index(5, 4));
    Sp_W_SuNapB->setFocus();
}

void PassbookPage::saveSheet()
{
    if (!orv::app::endCellEdits(this))
        return;
    if (!tellRefusedCell(Sp_W_SuNapB, typedCells(sheet)))
        return;
    PassbookEntry e = readPassbookSheet(sheet, Text_W_Bank->text());
    const Verdict v = savePassbookEntry(e, sheetStored);
    if (v.ok || !v.text.isEmpty())
        Msg::show(v);
    if (v.ok) {
        QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
        putCell(7, 3, QStringLiteral("순서 : ") + QString::number(e.no));
    }
    // A database error reloads as a save does; a refusal or a sheet without
    // its key reloads nothing.
    if (v.ok || (!v.text.isEmpty() && v.title.isEmpty()))
        afterWrite();
}

void PassbookPage::afterWrite()
{
    const PassbookKey k = passbookSheetKey(sheet);
    orv::reception::paymentPanels().Load_Passbook_Rows(k.chartNo, k.ymd);
    orv::reception::frontDeskLists().Refresh_Waiting_Lists();
}

void PassbookPage::sheetChanged(int row, int col)
{
    SheetChange change;
    {
        QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
        change = passbookSheetChanged(sheet, col, row);
    }
    if (change == SheetChange::Refused)
        Msg::show(sheet.typedNumber(row, col).verdict());
    if (change == SheetChange::Save)
        saveSheet();
}

void PassbookPage::sheetBoxClicked(int row, int col)
{
    const PassbookKey key = passbookSheetKey(sheet);
    const bool on = sheet.text(row, col) == QLatin1String("1");
    const Verdict v = col == 6 ? setPassbookPaid(key, on) : setPassbookDeleted(key, on);
    if (!v.ok) {
        // Nothing was stored: the box shows what the row holds again.
        {
            QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
            putCell(col, row, on ? QStringLiteral("0") : QStringLiteral("1"));
        }
        if (!v.text.isEmpty())
            Msg::show(v);
        if (v == orv::billing::paymentRowGone())
            afterWrite();
        return;
    }
    afterWrite();
}

void PassbookPage::refund()
{
    if (Sheet_Filling_B)
        return;
    DeskRegistry::open(QStringLiteral("Frm_M_MH"), true);
    {
        QScopedValueRollback<bool> guard(Sheet_Filling_B, true);
        takeRefundIntoSheet(sheet, Public_Dim().JuMin_T);
    }
    saveSheet();
}

} // namespace orv::payments
