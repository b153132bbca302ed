/*
 * Shows a patient's outstanding figures and works out a refund over past visits, using three
 * grids: `misu` for the outstanding figures, `list` for the visits and `hwanbul` for the refund.
 * The constructor builds the grids and ends with openFor, which takes the patient from the open
 * front desk window and loads the data. Ticking a visit or choosing another class runs RefundCalc,
 * which reads the visits out of `list`, has them calculated and writes them and the totals back.
 * m_filling marks writes made by the code, so that these do not start RefundCalc. The two save
 * methods leave their results in Public_Dim for the opener.
 */
#include "payments/ui/frm_m_mh.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/cellnumbers.h"
#include "app/settings/setup_rec.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"
#include "billing/desk/paymenthistory.h"
#include "payments/desk/deskamounts.h"
#include "reception/ui/frontdesk/frm_w_person_main.h"
#include "reception/ui/frontdesk/registrationtab.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using namespace orv::app;
using namespace orv::payments;

namespace {

// The number before the dot is the class code: RefundCalc and RefundSave take it from the cell
// with leadingNumber, so "2.보호1외래" stands for class 2. A new item must start with its code.
const char *const kClassItems[] = {"0.일반외래", "1.보험외래", "2.보호1외래", "3.보호2외래", "4.보호2외래장애",
                                   "5.보호2외래장애2차"};

// Returns the first top-level window of this type, or null when there is none.
frm_W_Person_Main *frontDeskWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *fd = qobject_cast<frm_W_Person_Main *>(w))
            return fd;
    return nullptr;
}

QString headerChartNo(const QString &chartNo)
{
    // Up to six characters stay as they are; a longer number gets a hyphen before its last seven,
    // so "0012345678" becomes "001-2345678".
    if (chartNo.size() <= 6)
        return chartNo;
    return chartNo.left(chartNo.size() - 7) + QLatin1Char('-') + chartNo.right(7);
}

// Format 'f' without decimals keeps large amounts readable as digits: 1234567 gives "1234567",
// where the default format would give "1.23457e+06".
QString amountText(double v) { return QString::number(v, 'f', 0); }

} // namespace

Frm_M_MH::Frm_M_MH(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_M_MH"));
    setWindowTitle(QStringLiteral("미수 환불 관리"));
    auto *g = new QGridLayout(this);
    auto *title = new QLabel(QStringLiteral("  [미수 관리]"), this);
    title->setObjectName(QStringLiteral("PnlTitle"));
    g->addWidget(title, 0, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        PnlHeader[i] = new QLabel(this);
        PnlHeader[i]->setObjectName(QStringLiteral("PnlHeader_%1").arg(i));
        PnlHeader[i]->setFrameShape(QFrame::Panel);
        g->addWidget(PnlHeader[i], 1, i);
    }
    misu.setMaxCols(4);
    misu.setMaxRows(1);
    const char *misuHeads[] = {"미수금", "미수입금(현금)", "미수입금(카드)", "현미수금"};
    for (int c = 0; c < 4; ++c)
        misu.setText(0, c + 1, QString::fromUtf8(misuHeads[c]));
    // Column 4, the balance, gets no number field: OutstandingSave reads columns 1 to 3 only, and
    // showFigures fills the fourth.
    for (int c = 1; c <= 3; ++c)
        misu.setNumberField(-1, c, amountField(QString::fromUtf8(misuHeads[c - 1])));
    // Columns 9 to 11 hold the uncovered amount, psNo and shareKind of the visit. They must keep
    // their places although they have no heading, because candidates() rebuilds the visits from
    // the cells.
    list.setMaxCols(12);
    // Columns 9 to 11 have no heading (a blank one, not the column's number).
    const char *listHeads[] = {"계산", "일자", "과", "수납금액", "총진료비", "본인부담", "청구액", "장애인기금",
                               " ", " ", " ", "나이"};
    for (int c = 0; c < 12; ++c)
        list.setText(0, c + 1, QString::fromUtf8(listHeads[c]));
    list.setCellType(1, SpreadModel::CellType::Check);
    hwanbul.setMaxCols(4);
    hwanbul.setMaxRows(1);
    const char *hwanbulHeads[] = {"보험구분", "수납금액", "본인부담", "환불금액"};
    QStringList classes;
    for (const char *c : kClassItems)
        classes << QString::fromUtf8(c);
    for (int c = 0; c < 4; ++c)
        hwanbul.setText(0, c + 1, QString::fromUtf8(hwanbulHeads[c]));
    hwanbul.setComboList(1, 1, classes, false);
    // The range runs to both sides of zero, so a refund may be negative.
    hwanbul.setNumberField(-1, 4, {QString::fromUtf8(hwanbulHeads[3]), -kLargestAmount, kLargestAmount, true, false});
    SpMisu = new SpreadView(&misu, this);
    SpMisu->setObjectName(QStringLiteral("SpMisu"));
    SpList = new SpreadView(&list, this);
    SpList->setObjectName(QStringLiteral("SpList"));
    SpHwanbul = new SpreadView(&hwanbul, this);
    SpHwanbul->setObjectName(QStringLiteral("SpHwanbul"));
    g->addWidget(SpMisu, 2, 0, 1, 3);
    for (int i = 0; i < 2; ++i) {
        DateHwanbul[i] = new QDateEdit(this);
        DateHwanbul[i]->setObjectName(QStringLiteral("DateHwanbul_%1").arg(i));
        DateHwanbul[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        g->addWidget(DateHwanbul[i], 3, i);
    }
    g->addWidget(SpList, 4, 0, 1, 3);
    g->addWidget(SpHwanbul, 5, 0, 1, 3);
    const char *captions[] = {"닫기", "미수처리", "환불목록", "환불처리"};
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        CmdMH[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        CmdMH[i]->setObjectName(QStringLiteral("CmdMH_%1").arg(i));
        CmdMH[i]->setAutoDefault(false);
        buttons->addWidget(CmdMH[i]);
    }
    g->addLayout(buttons, 6, 0, 1, 3);
    connect(CmdMH[0], &QPushButton::clicked, this, &QDialog::reject);
    // "닫기" leaves an open cell edit to the window's going, which cancels it.
    CmdMH[0]->setFocusPolicy(Qt::NoFocus);
    connect(CmdMH[1], &QPushButton::clicked, this, &Frm_M_MH::OutstandingSave);
    connect(CmdMH[2], &QPushButton::clicked, this, &Frm_M_MH::RefundVisitsLoad);
    connect(CmdMH[3], &QPushButton::clicked, this, &Frm_M_MH::RefundSave);
    // Model indexes count from 0 and the grid's columns from 1, hence the + 1. Column 1 is the
    // tick box; a change in another column does not start the calculation.
    connect(&list, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &i) {
        if (!m_filling && i.column() + 1 == 1)
            RefundCalc();
    });
    // Column 1 of this grid is the insurance class; typing over the refund in column 4 must not
    // recalculate it away.
    connect(&hwanbul, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &i) {
        if (!m_filling && i.column() + 1 == 1)
            RefundCalc();
    });
    // Last, since it fills the labels, date boxes and grids made above.
    openFor();
}

void Frm_M_MH::openFor()
{
    // Without a front desk window or its registration tab, ChartNo and Nm stay empty and the rest
    // still runs.
    if (frm_W_Person_Main *fd = frontDeskWindow(); fd && fd->registration) {
        ChartNo = fd->registration->panel()->Mask_W_In[0]->text().trimmed();
        Nm = fd->registration->panel()->Text_W_In[0]->text().trimmed();
    }
    const QDate today = Clock::today();
    Ymd = today.toString(QStringLiteral("yyyyMMdd"));
    PnlHeader[0]->setText(headerChartNo(ChartNo));
    PnlHeader[1]->setText(Nm);
    PnlHeader[2]->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    DateHwanbul[0]->setDate(refundPeriodStart(today));
    DateHwanbul[1]->setDate(today);
    {
        // Setting the class cell below would otherwise count as the user's choice and start
        // RefundCalc.
        QScopedValueRollback<bool> guard(m_filling, true);
        // clearText takes column before row, unlike setText: this clears columns 1 to 3 of row 1.
        misu.clearText(1, 1, 3, 1);
        hwanbul.setText(1, 1, QString::fromUtf8(kClassItems[0]));
        hwanbul.clearText(2, 1, 4, 1);
        list.setMaxRows(0);
    }
    const SetupRecord &s = Setup_Rec();
    // Must be set before RefundVisitsLoad, which picks its source by it. The setting belongs to
    // the user's department slot.
    passbookMode = s.Kwa(s.User.UserKwaTabIndex).Jin.Bank_List_Use_B;
    if (passbookMode) {
        RefundVisitsLoad();
        showFigures(outstandingFromPassbook(ChartNo));
        // Figures from the passbook are for viewing: OutstandingSave stores and reloads by visit,
        // so its button is off in this mode.
        CmdMH[1]->setEnabled(false);
    } else {
        showFigures(outstandingFromVisits(ChartNo, Ymd));
        RefundVisitsLoad();
    }
    // Empties the hand-over record, so that values from earlier use are not taken for results of
    // this dialog.
    Class_W_SubFunction::Public_Dim_Clear();
}

void Frm_M_MH::showFigures(const OutstandingFigures &f)
{
    QScopedValueRollback<bool> guard(m_filling, true);
    // With no figures found the first three cells stay blank instead of showing 0, while the
    // balance is written in both cases.
    misu.setText(1, 1, f.found ? amountText(f.misu) : QString());
    misu.setText(1, 2, f.found ? amountText(f.cash) : QString());
    misu.setText(1, 3, f.found ? amountText(f.card) : QString());
    misu.setText(1, 4, amountText(f.balance));
}

void Frm_M_MH::OutstandingSave()
{
    // An amount still being typed is not in the model yet; if the open edit cannot be ended,
    // nothing is saved.
    if (!orv::app::endCellEdits(this))
        return;
    // The three reads come before the check, so tellRefusedCell judges them together.
    CellNumbers typed(misu);
    const double m = typed.read(1, 1), cash = typed.read(1, 2), card = typed.read(1, 3);
    if (!tellRefusedCell(SpMisu, typed))
        return;
    const Verdict v = saveOutstanding(ChartNo, Ymd, m, cash, card);
    if (!v.ok) {
        Msg::show(v);
        return;
    }
    // Reads the figures again after saving, so the grid shows what is stored and not what was
    // typed.
    showFigures(outstandingFromVisits(ChartNo, Ymd));
    Msg::show(v);
    // The field names do not fit their contents: Age_T carries the outstanding amount and
    // ChartNo_T the cash received. LedgerEntryPage::Com_W_Hanbul_Click reads them in this sense,
    // so both places must change together.
    Public_Dim().Age_T = amountText(m);
    Public_Dim().ChartNo_T = amountText(cash);
}

void Frm_M_MH::showCandidates(const QList<RefundVisit> &visits)
{
    QScopedValueRollback<bool> guard(m_filling, true);
    list.setMaxRows(int(visits.size()));
    for (int r = 1; r <= visits.size(); ++r) {
        const RefundVisit &v = visits.at(r - 1);
        list.setText(r, 1, v.ticked ? QStringLiteral("1") : QStringLiteral("0"));
        list.setText(r, 2, v.ymd);
        list.setText(r, 3, QString::number(v.kwa));
        // Amount i goes to column 4 + i, so `collected` lands in 4 and `nonCovered` in 9.
        // candidates() reads the same columns back, and a change of order has to be made in both.
        const double amounts[] = {v.collected, v.cost, v.share, v.claim, v.fund, v.nonCovered};
        for (int i = 0; i < 6; ++i)
            list.setValue(r, 4 + i, amounts[i]);
        list.setText(r, 10, QString::number(v.psNo));
        list.setText(r, 11, QString::number(v.shareKind));
        list.setText(r, 12, v.age);
    }
}

// The reverse of showCandidates. The grid is the one place where the visits are kept between
// steps, so ticks are read from here and a column missed here would be lost at the next
// RefundCalc.
QList<RefundVisit> Frm_M_MH::candidates() const
{
    QList<RefundVisit> out;
    for (int r = 1; r <= list.MaxRows(); ++r) {
        RefundVisit v;
        v.ticked = list.text(r, 1) == QLatin1String("1");
        v.ymd = list.text(r, 2).trimmed();
        v.kwa = short(list.value(r, 3));
        v.collected = list.value(r, 4);
        v.cost = list.value(r, 5);
        v.share = list.value(r, 6);
        v.claim = list.value(r, 7);
        v.fund = list.value(r, 8);
        v.nonCovered = list.value(r, 9);
        v.psNo = int(list.value(r, 10));
        v.shareKind = short(list.value(r, 11));
        v.age = list.text(r, 12).trimmed();
        out << v;
    }
    return out;
}

void Frm_M_MH::RefundVisitsLoad()
{
    const QString from = DateHwanbul[0]->date().toString(QStringLiteral("yyyyMMdd"));
    const QString to = DateHwanbul[1]->date().toString(QStringLiteral("yyyyMMdd"));
    // The dates are those chosen in the two date boxes; loading replaces the grid and with it the
    // ticks set by hand.
    showCandidates(passbookMode ? refundVisitsFromPassbook(ChartNo, from, to)
                                : refundVisitsFromVisits(ChartNo, from, to));
}

void Frm_M_MH::RefundCalc()
{
    QList<RefundVisit> visits = candidates();
    const SetupRecord &s = Setup_Rec();
    const SetupKwaSlot &slot = s.Kwa(s.User.UserKwaTabIndex);
    const RefundSettings settings{slot.Jin.SunapJulsa_I, slot.Hos.AskSwVer_I != 0, s.User.SuNap_ilbangaCalc_B};
    RefundTotals totals;
    const short cls = short(leadingNumber(hwanbul.text(1, 1)));
    const QString chartNo = ChartNo;
    // Works on the local copy of the visits, so a refusal leaves both grids as they were. The
    // lambda supplies the uncovered sum of a single visit, and zxAt the automatic fees, which a
    // test can replace.
    const Verdict v = orv::payments::RefundCalc(visits, cls, settings, zxAt, totals, [chartNo](const RefundVisit &r) {
        return NonCoveredSum_S(chartNo, r.ymd, r.kwa);
    });
    if (!v.ok) {
        Msg::show(v);
        return;
    }
    showCandidates(visits);
    // The guard inside showCandidates has ended by now and m_filling is false again, so the totals
    // need their own.
    QScopedValueRollback<bool> guard(m_filling, true);
    hwanbul.setValue(1, 2, totals.collected);
    hwanbul.setValue(1, 3, totals.share);
    hwanbul.setValue(1, 4, totals.refund);
}

void Frm_M_MH::RefundSave()
{
    if (!orv::app::endCellEdits(this))
        return;
    const short cls = short(leadingNumber(hwanbul.text(1, 1)));
    CellNumbers typed(hwanbul);
    // Rounds to a whole amount, halves away from zero: 1250.5 becomes 1251 and -1250.5 becomes
    // -1251.
    const double refund = std::round(typed.read(1, 4));
    if (!tellRefusedCell(SpHwanbul, typed))
        return;
    const Verdict v = saveRefund(ChartNo, Ymd, cls, refund, candidates());
    Msg::show(v);
    // A payment row that the list still shows is gone, so the visits are loaded again; the save
    // itself counts as failed and hands nothing over.
    if (v == orv::billing::paymentRowGone())
        RefundVisitsLoad();
    if (!v.ok)
        return;
    // Again borrowed fields: Program_I carries the class and JuMin_T the refund, which
    // Com_W_Hanbul_Click puts in the bill.
    Public_Dim().Program_I = cls;
    Public_Dim().JuMin_T = amountText(refund);
}

void Frm_M_MH::keyPressEvent(QKeyEvent *event)
{
    // Compares the key alone, so Escape together with a modifier closes the dialog as well.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
