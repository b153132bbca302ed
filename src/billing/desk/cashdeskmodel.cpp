/*
 * Carries the payment of one visit from opening to write-back. `load()` arms the opening, and
 * `activate()` then runs it once: it counts items, draws numbers, fills the grids and settles what
 * earlier payments leave to collect. Edits keep bill, discount, total, cash and card cells in
 * step, and `PaymentSum()` copies the cells into the visit record before printing or unloading.
 * Passbook mode takes its own branch in most of these steps, working with the new payment in
 * `m_new` and the earlier ones in `m_paid`. Messages gather in `notices` until the window takes
 * them.
 */
#include "billing/desk/cashdeskmodel.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/devices/printerchoices.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/text/numbertext.h"
#include "billing/desk/deskpapers.h"
#include "billing/desk/paymenthistory.h"
#include "billing/deskprint/deskprinting.h"
#include "billing/numbers/prescriptionnumbers.h"
#include "billing/prescriptions/prescriptionsheets.h"
#include "billing/receipts/receiptform.h"
#include "billing/receipts/receiptnumbers.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/save/cashdesk.h"
#include "reception/registration/frontdeskservices.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

using namespace orv::app;

namespace orv::billing {

namespace {

constexpr auto kReservationsDone = "UPDATE reserve SET sw_i = 1 WHERE chartno_t = ? AND ymd_t = ?";

// Cells of the collection grid (row, column).
struct DeskCell {
    int row, col;
};
constexpr DeskCell kOutstandingBalance{3, 2}, kTodayUnpaid{3, 3}, kPaidOffCash{3, 4}, kPaidOffCard{3, 5};
constexpr DeskCell kDiscount{5, 2}, kTotal{5, 3}, kCash{5, 4}, kCard{5, 5}, kConfirmed{5, 6};
constexpr int kAmountRow = 5;
// The collection cells the user types amounts into, each named by the
// heading above it: whole won from 0, the total also a percentage
// (percentOrAmountField).
struct TypedAmount {
    DeskCell cell;
    bool percent = false;
};
constexpr TypedAmount kTypedAmounts[] = {{kTodayUnpaid}, {kPaidOffCash}, {kPaidOffCard}, {kDiscount},
                                         {kTotal, true},  {kCash},        {kCard}};

// Same order as the amounts in `fillBill`; both are indexed by grid row - 1, so they must change
// together.
const char *const kBillLabels[] = {"총진료비", "청 구 액", "본인부담", "비 급 여", "수납금액"};

struct CollectionHeading {
    DeskCell cell;
    const char *text;
};
// An amount's heading sits one row above it in the same column, which is how `headingAbove` finds
// it. The confirmation heading is the exception (row 2, its check box in row 5), which does no
// harm as that cell takes no typed amount.
const CollectionHeading kCollectionHeadings[] = {
    {{2, 2}, "현미수금액"}, {{2, 3}, "당일미수금"},   {{2, 4}, "미수입금(현금)"}, {{2, 5}, "미수입금(카드)"},
    {{4, 2}, "D C"},        {{4, 3}, "총수납금액"},   {{4, 4}, "수납금액(현금)"}, {{4, 5}, "수납금액(카드)"},
    {{2, 6}, "수납확인"},
};

QString deskText(const char *utf8) { return QString::fromUtf8(utf8); }

// For the cash cell {5, 4} this finds the heading at {4, 4}. A cell without a heading directly
// above gives an empty text.
QString headingAbove(DeskCell c)
{
    for (const CollectionHeading &h : kCollectionHeadings)
        if (h.cell.row == c.row - 1 && h.cell.col == c.col)
            return deskText(h.text);
    return {};
}

NumberField typedAmountField(const TypedAmount &a)
{
    const QString name = headingAbove(a.cell);
    return a.percent ? percentOrAmountField(name) : amountField(name);
}

// Asks whether to collect only the difference to what the visit already
// paid; true for Yes.
bool askDifference()
{
    return MsgBox(deskText("전에 수납한 자료가 있습니다.\r\n차액만큼 수납을 할까요?"), Msg::YesNo | Msg::Question,
                  deskText("수납확인"))
           == Msg::Yes;
}

// A setting of 0 counts as not set and shows as "1"; other values show as they are.
QString countText(short n) { return n == 0 ? QStringLiteral("1") : QString::number(n); }

// A database connection of the desk's own, without a transaction, for the
// number draws and records; false when it could not be opened (the failure
// recorded: the caller takes it as its notice).
bool openDeskConnection(AdoConnection &db) { return Class_W_SubFunction::Open_TempDb_B(db); }

} // namespace

CashDeskModel::CashDeskModel(ChartRecord &rec, Class_W_Bank &paid, Class_W_Bank &bankNew,
                             orv::chart::CashDesk &desk, const SetupRecord &setup, const DeskContext &context)
    : Sp_W_InPrice(5, 2), Sp_W_SuNap(5, 6), m_rec(rec), m_paid(paid), m_new(bankNew), m_desk(desk), m_setup(setup),
      m_ctx(context)
{
    for (int r = 1; r <= 5; ++r)
        Sp_W_InPrice.setText(r, 1, deskText(kBillLabels[r - 1]));
    Sp_W_InPrice.setLocked(1, true);
    // Rows 1 to 4 of the bill are for display; the collected amount in row 5 is the one the user
    // may type.
    for (int r = 1; r < kAmountRow; ++r)
        Sp_W_InPrice.cellRef(r, 2).locked = true;
    for (int c = 1; c <= 6; ++c)
        for (int r : {1, 2, 4})
            Sp_W_SuNap.cellRef(r, c).locked = true;
    Sp_W_SuNap.cellRef(3, 1).locked = Sp_W_SuNap.cellRef(5, 1).locked = Sp_W_SuNap.cellRef(3, 6).locked = true;
    Sp_W_SuNap.cellRef(kConfirmed.row, kConfirmed.col).type = SpreadModel::CellType::Check;
    Sp_W_InPrice.setNumberField(kAmountRow, 2, percentOrAmountField(deskText("수납금액")));
    for (const TypedAmount &a : kTypedAmounts)
        Sp_W_SuNap.setNumberField(a.cell.row, a.cell.col, typedAmountField(a));
    for (const CollectionHeading &h : kCollectionHeadings)
        Sp_W_SuNap.setText(h.cell.row, h.cell.col, deskText(h.text));
    paymentHistoryGrid(Sp_W_Bank);
    earlierVisitsGrid(Sp_W_SuNapList);
    caption = deskText("진료비");
    layOutPrescription(Sp_Ps[0], PsLayout::Form);
    layOutPrescription(Sp_Ps[1], PsLayout::Blank);
    layOutSimpleBill(Sp_W_YoungSu[0]);
    layOutReceiptForm(Sp_W_YoungSu[4], true);
    layOutReceiptForm(Sp_W_YoungSu[5], false);
    layOutOrderList(Sp_W_Slip);
}

QStringList CashDeskModel::printerItems() { return printerChoices(); }

QStringList CashDeskModel::psPaperItems()
{
    return {deskText("A4백지"), deskText("A4폼지"), deskText("연속용지"), deskText("롤용지")};
}

QStringList CashDeskModel::ysPaperItems()
{
    return {deskText("간이 A4"), deskText("롤"), deskText("정식 A4(가로)"), deskText("정식 롤"),
            deskText("정식 A4(세로)")};
}

QStringList CashDeskModel::optionCaptions()
{
    return {deskText("용량, 용법, 일수순으로 출력"), deskText("IC 처방전달카드 출력"),
            deskText("무선 처방전달 송신"), deskText("2차원 바코드 처방전달 출력")};
}

// A verdict with neither text nor box has nothing to show and is dropped, so callers can pass a
// result on without testing it first.
void CashDeskModel::notify(const Verdict &v)
{
    if (!v.text.isEmpty() || v.boxed)
        notices.append(v);
}

// Empties the list while handing it over, so that no notice is shown twice.
QList<Verdict> CashDeskModel::takeNotices() { return std::exchange(notices, {}); }

// Read from the settings of the user's department at each call. It decides whether amounts run
// through the two bank records or through the visit record alone.
bool CashDeskModel::passbookMode() const
{
    return m_setup.Kwa(m_setup.User.UserKwaTabIndex).Jin.Bank_List_Use_B;
}

short CashDeskModel::roundingRule() const { return m_setup.Kwa(m_setup.User.UserKwaTabIndex).Jin.SunapJulsa_I; }

short CashDeskModel::certificationMode() const
{
    return m_setup.Kwa(m_setup.User.UserKwaTabIndex).Hos.AskSwVer_I;
}

// ---- Loading and opening

void CashDeskModel::load()
{
    // Lets the next `activate()` run the opening. The counts go to 0 so that none from before
    // remain until the slips are counted.
    FirstActivate_Sw_B = true;
    m_desk.Ps_Count_I = m_desk.NeBok_Count_I = m_desk.JuSa_Count_I = 0;
    m_desk.Lab_Count_I = m_desk.XRay_Count_I = m_desk.PhySic_Count_I = 0;
    Slip_Count_I = 0;
}

// The counts decide in `drawNumbers` whether a number is needed. `printCommand` counts again, so
// slips changed since the opening are taken into account.
void CashDeskModel::PrescriptionItemCount()
{
    const ItemCounts c = orv::billing::PrescriptionItemCount(m_rec.Slips());
    m_desk.Ps_Count_I = c.Ps_Count_I;
    m_desk.NeBok_Count_I = c.NeBok_Count_I;
    m_desk.JuSa_Count_I = c.JuSa_Count_I;
    m_desk.Lab_Count_I = c.Lab_Count_I;
    m_desk.XRay_Count_I = c.XRay_Count_I;
    m_desk.PhySic_Count_I = c.PhySic_Count_I;
    Slip_Count_I = c.Slip_Count_I;
}

// The longer of the two day counts goes into the rule: 3 and 7 days give 7. It replaces the amount
// to collect, so it has to run before the bill is filled and before any discount or difference is
// worked out from it.
void CashDeskModel::fixedAmounts()
{
    Class_W_Rec_List &v = m_rec.List;
    const int days = std::max(m_rec.Head.Dim_WonNeNeBokCnt, m_rec.Head.Dim_WonYeNeBokCnt);
    v.Price_S_SuNap_S = fixedAmountToCollect(v.BunBoHum_I, days, v.Price_S_SuNap_S, m_setup.User);
}

// The entries are positional, one per kind of paper, so their order must stay. The receipt entry
// is 0 while `BoRou_Key_B` is set, whatever the user's setting.
void CashDeskModel::printerPresets()
{
    const Class_W_Setup_User &u = m_setup.User;
    printerChoice = {u.Printer_Drug_I, u.Printer_Jusa_I,
                     *m_ctx.BoRou_Key_B ? short(0) : u.Printer_YoungSu_I,
                     u.Printer_Lab_I,  u.Printer_Xray_I, u.Printer_Physic_I, u.Printer_PS_I, u.Printer_BoKwan_I};
}

// Runs before `drawNumbers`, which may put a newly drawn number over the one shown here. The
// change handler is called by hand so that the sheets receive the number, and a negative paper
// setting becomes 0.
void CashDeskModel::prescriptionSettings()
{
    const Class_W_Setup_User &u = m_setup.User;
    psPaper = std::max<short>(0, u.Print_PS_Paper_I);
    psDiseaseCode = u.Print_PS_DisName_B;
    Mask_W_Ps = psNumberText(QString::number(m_rec.List.Number_PS_I));
    Mask_W_Ps_Change();
    Panel_W_KiKan = countText(u.Print_PS_UseDay_I);
    Panel_W_MeSu = countText(u.Print_PS_MeSu_I);
}

// A number is drawn when the visit has none and has items that need it, so opening a numbered
// visit again keeps its numbers. A visit without prescription items has its prescription number
// set to 0.
void CashDeskModel::drawNumbers()
{
    Class_W_Rec_List &v = m_rec.List;
    const bool psDraw = v.Number_PS_I == 0 && m_desk.Ps_Count_I > 0;
    const bool orderDraw = v.Number_Order_I == 0 && Slip_Count_I > 0;
    if (m_desk.Ps_Count_I == 0)
        v.Number_PS_I = 0;
    // Returns before a connection is opened when there is nothing to draw.
    if (!psDraw && !orderDraw)
        return;
    AdoConnection db;
    if (!openDeskConnection(db)) {
        notify(DbFailures::takeVerdict());
        return;
    }
    // The drawn number goes into the box; the write-back later reads it from there into the
    // record. When the draw fails, the box stays as it was and the order number is still tried.
    if (psDraw) {
        const PsNumberDraw d = NextPrescriptionNumber(db, v, m_setup.User.Print_PS_StartNumber_T);
        if (d.verdict.ok) {
            Mask_W_Ps = d.number;
            Mask_W_Ps_Change();
        } else
            notify(d.verdict);
    }
    // `orderDraw` was decided before the prescription draw, which is handed the same record;
    // testing again keeps a number set in the meantime.
    if (orderDraw && v.Number_Order_I == 0) {
        const OrderNumberDraw d = NextOrderNumber(db, v);
        if (d.verdict.ok)
            v.Number_Order_I = d.number;
        else
            notify(d.verdict);
    }
}

void CashDeskModel::receiptSettings()
{
    const Class_W_Setup_User &u = m_setup.User;
    ysPaper = u.Print_YoungSu_Paper_I;
    Mask_W_YoungSuMesu = countText(u.Print_YoungSu_MeSu_I);
    // Same order as `optionCaptions`. For the second and third option a printer setting of 0 means
    // off.
    options = {u.Print_BoKwan_DosYbDay_B, u.Printer_IC_I != 0, u.Printer_RF_I != 0, u.Print_PS_BarCode_B};
}

void CashDeskModel::fillBill()
{
    const Class_W_Rec_List &v = m_rec.List;
    const double amounts[] = {v.Price_B_Tot_S, v.Price_B_Cho_S, v.Price_B_Bu_S, v.Price_S_Bi_S, v.Price_S_SuNap_S};
    for (int r = 1; r <= 5; ++r)
        Sp_W_InPrice.setText(r, 2, amountCell(amounts[r - 1]));
}

void CashDeskModel::fillCollection()
{
    const Class_W_Rec_List &v = m_rec.List;
    // The balance lookup is a hook that may be unset; the outstanding balance then shows as 0.
    const auto &balances = orv::reception::balances();
    setCollection(kOutstandingBalance.row, kOutstandingBalance.col,
                  balances.Misu_Gein_S ? balances.Misu_Gein_S(v.ChartNo_T, v.Ymd_t) : 0);
    setCollection(kTodayUnpaid.row, kTodayUnpaid.col, v.Price_S_MiSu_S);
    setCollection(kPaidOffCash.row, kPaidOffCash.col, v.Price_S_MiSuIp_S);
    setCollection(kPaidOffCard.row, kPaidOffCard.col, v.Price_S_MiSuIpCD_S);
    setCollection(kDiscount.row, kDiscount.col, v.Price_S_DC_S);
    setCollection(kTotal.row, kTotal.col, v.Price_S_SuNap_S - v.Price_S_DC_S);
    // Cash is what remains of the paid amount after card and unpaid: 10,000 with 3,000 by card and
    // 2,000 unpaid gives 5,000.
    setCollection(kCash.row, kCash.col, v.Price_S_SuNapedII_S - v.Price_S_SuNapII_S - v.Price_S_MiSu_S);
    setCollection(kCard.row, kCard.col, v.Price_S_SuNapII_S);
    Sp_W_SuNap.setChecked(kConfirmed.row, kConfirmed.col, v.Sw_SuNap_I == 1);
}

// The order matters: items are counted before numbers are drawn, and the fixed amounts are set
// before the bill is filled. With `Exit_Sw_B` set the payment steps, and with them the questions
// to the user, are left out. A second call without `load()` does nothing.
CashDeskModel::OpeningEnd CashDeskModel::activate()
{
    if (!FirstActivate_Sw_B)
        return OpeningEnd::Nothing;
    FirstActivate_Sw_B = false;
    // Kept for `stampConfirmingUser`, which must know whether the visit was already confirmed at
    // the opening; later steps overwrite the record's value.
    Old_SuNap_I = m_rec.List.Sw_SuNap_I;
    PrescriptionItemCount();
    if (!m_desk.Exit_Sw_B || m_desk.Print_Only_Sw) {
        fixedAmounts();
        printerPresets();
    }
    prescriptionSettings();
    drawNumbers();
    receiptSettings();
    UsageTexts(*this);
    if (m_desk.Exit_Sw_B)
        fillBill();
    else
        openForPayment();
    // `setActiveCell` takes column then row, while `setText` and `checked` take row then column.
    Sp_W_InPrice.setActiveCell(2, kAmountRow);
    return openingEnd();
}

void CashDeskModel::openForPayment()
{
    Class_W_Rec_List &v = m_rec.List;
    notify(PaymentHistoryLoad(Sp_W_Bank, v.ChartNo_T, v.Ymd_t, BankLoad_Sw_B));
    // Keeps the charge as it stands before a difference or a discount reduces the amount to
    // collect.
    v.Price_S_HunChal_S = v.Price_S_SuNap_S;
    fillBill();
    Sp_W_InPrice.setActiveCell(2, kAmountRow);
    fillCollection();
    // For a visit not found in the store, with nothing unpaid and nothing on card, the whole
    // amount is proposed as cash.
    if (v.Price_S_MiSu_S == 0 && v.Price_S_SuNapII_S == 0 && !m_rec.Head.Finded_B)
        setCollection(kCash.row, kCash.col, v.Price_S_SuNap_S);
    // The cell holds the discount of the new payment alone here; `passbookWriteBack` adds the
    // earlier discounts to it, so starting from the record's value would count them twice.
    if (passbookMode())
        setCollection(kDiscount.row, kDiscount.col, 0);
    ChaYek_Sw_B = false;
    if (passbookMode()) {
        passbookBranch();
    } else {
        const double before = v.Price_S_SuNap_S;
        categoryDiscount();
        secondVisitDifference(before);
    }
}

// The tests run in order of precedence. `Print_Only_Sw` comes before `Exit_Sw_B` because both can
// be set, and the visit must then still be printed. The earlier visits and the receipt number are
// fetched only when the desk stays open.
CashDeskModel::OpeningEnd CashDeskModel::openingEnd()
{
    if (m_setup.User.SuNap_BoRou_B && *m_ctx.BoRou_Key_B) {
        *m_ctx.SuNap_Skip_B = true;
        return OpeningEnd::Close;
    }
    if (m_desk.Print_Only_Sw) {
        OpeningSheets(*this);
        return OpeningEnd::Print;
    }
    if (m_desk.Exit_Sw_B)
        return OpeningEnd::Close;
    OpeningSheets(*this);
    listEarlierVisits(false);
    if (m_setup.User.SuNap_Chart_B) {
        Sp_W_SuNap.setActiveCell(kTotal.col, kTotal.row);
        focus = Focus::CollectionGrid;
    }
    receiptNumber();
    return OpeningEnd::StayOpen;
}

float CashDeskModel::receiptNumber()
{
    if (!m_receiptAsked) {
        // Set before the connection is tried, so that a failure is reported once and later calls
        // return the 0 kept in `YsNumber_S` without asking again.
        m_receiptAsked = true;
        AdoConnection db;
        if (!openDeskConnection(db)) {
            notify(DbFailures::takeVerdict());
            return YsNumber_S = 0;
        }
        const ReceiptNumberDraw d = orv::billing::receiptNumber(db, m_rec.List.ChartNo_T, m_rec.Head.Ymd_t,
                                                                m_rec.List.IpWe_I);
        YsNumber_S = d.number;
        notify(d.verdict);
    }
    return YsNumber_S;
}

// ---- Earlier payments of the visit

void CashDeskModel::passbookBranch()
{
    Class_W_Rec_List &v = m_rec.List;
    const double a = v.Price_S_SuNap_S;
    const double p = m_paid.AP_Price_S_SuNapHal_S;
    const double d = m_paid.AP_Price_S_DC_S;
    const bool found = v.Finded_B && m_paid.Finded_B;
    // With a charge of 15,000, 10,000 paid and 1,000 discounted earlier, Yes makes the new payment
    // 4,000 and clears the confirmation. No keeps the full 15,000 and sets the skip flag. Both
    // ways return before the category discount, which is therefore not applied here.
    if (a > p + d && found) {
        if (askDifference()) {
            m_new.Price_S_SuNapHal_S = a - p - d;
            v.Sw_SuNap_I = 0;
            Sp_W_SuNap.setChecked(kConfirmed.row, kConfirmed.col, false);
        } else {
            Class_W_SubFunction::Bank_To_BankL();
            m_new.Price_S_SuNapHal_S = a;
            *m_ctx.SuNap_Skip_B = true;
        }
        v.Price_S_SuNap_S = m_new.Price_S_SuNapHal_S;
        setBillAmount(v.Price_S_SuNap_S);
        return;
    }
    // The earlier payments equal the charge: nothing is left to collect. In the other cases the
    // full charge is taken, with a notice when earlier payment items exist.
    if (p == a && found) {
        m_new.Price_S_SuNapHal_S = 0;
        *m_ctx.SuNap_Skip_B = true;
    } else {
        m_new.Price_S_SuNapHal_S = a;
        if (m_paid.Finded_B)
            notify(Verdict::told(
                deskText("전에 수납지시한 항목이 있습니다.\r\n\r\n수납리스트에서 해당 수납리스트를 확인하시고 삭제하십시요"),
                deskText("수납리스트 확인"), Msg::Information));
    }
    // Record and bill cell take the new amount before the discount, which is worked out from it.
    v.Price_S_SuNap_S = m_new.Price_S_SuNapHal_S;
    setBillAmount(v.Price_S_SuNap_S);
    categoryDiscount();
}

void CashDeskModel::secondVisitDifference(double a)
{
    Class_W_Rec_List &v = m_rec.List;
    // Unless this is a confirmed, stored visit with a charge and the user's setting asks for
    // differences, the whole charge counts as the paid amount and no question is asked.
    if (!(a > 0 && v.Finded_B && v.Sw_SuNap_I != 0 && m_setup.User.SuNap_TwoNeWonChaYek_B)) {
        v.Price_S_SuNaped_S = 0;
        v.Price_S_SuNapedII_S = a;
        return;
    }
    if (a <= v.Price_S_SuNapedII_S)
        return;
    if (!askDifference())
        return;
    // With a charge of 15,000, 10,000 collected before and a discount of 1,000, 4,000 is left to
    // collect.
    v.Price_S_SuNap_S = a - v.Price_S_SuNapedII_S - v.Price_S_DC_S;
    v.Sw_SuNap_I = 0;
    // The earlier amount must be saved here, because `Price_S_SuNapedII_S` is overwritten with the
    // difference two steps below.
    v.Price_S_SuNaped_S = v.Price_S_SuNapedII_S;
    setBillAmount(v.Price_S_SuNap_S);
    v.Price_S_SuNapedII_S = v.Price_S_SuNap_S;
    // Tells `visitWriteBack` to keep the amounts set here and not replace them with the total
    // cell.
    ChaYek_Sw_B = true;
    Sp_W_SuNap.setChecked(kConfirmed.row, kConfirmed.col, false);
}

// ---- Discounts and the amount rules

void CashDeskModel::categoryDiscount()
{
    const QString category = Class_W_Const::Item_PersonJubSuBun_T(m_rec.List.BunJubSu_I);
    const QString t = DiscountRateFromCategory(category);
    // A category without a rate, or with a rate of 0, leaves amounts and caption alone.
    if (t.isEmpty() || leadingNumber(t) == 0)
        return;
    // The setting limits the discount to the `Price_S_Bi_S` part. Otherwise the rate is put into
    // the bill cell as if the user had typed it, and `billChanged` turns it into an amount.
    if (m_setup.User.SuNap_Only_Bi_DC_B) {
        DiscountApply(t);
    } else {
        Sp_W_InPrice.setActiveCell(2, kAmountRow);
        Sp_W_InPrice.setText(kAmountRow, 2, t);
        billChanged(kAmountRow);
    }
    caption = discountCaption(t, category);
}

void CashDeskModel::billChanged(int row)
{
    if (row != kAmountRow)
        return;
    // In passbook mode the entry is measured against the new payment, otherwise against the
    // visit's amount. If 9,000 comes out of a base of 10,000, the discount is 1,000 and the total
    // 9,000; an amount above the base gives a discount of 0.
    const double base = passbookMode() ? m_new.Price_S_SuNapHal_S : m_rec.List.Price_S_SuNap_S;
    const TypedNumber entry = Sp_W_InPrice.typedNumber(kAmountRow, 2);
    if (!entry.ok()) {
        notify(entry.verdict());
        return;
    }
    bool percent = false;
    double a = entryAmount(entry, base, &percent);
    // A percentage is rounded by the desk's rule and replaced in the cell by its amount, since the
    // write-back reads the cell as won. A typed amount is left unrounded.
    if (percent) {
        a = deskRounding(a, certificationMode(), roundingRule());
        setBillAmount(a);
    }
    setCollection(kDiscount.row, kDiscount.col, std::max(0.0, base - a));
    setCollection(kTotal.row, kTotal.col, a);
    // Passbook mode stops at discount and total; cash and card are split for visit payments only.
    if (!passbookMode()) {
        collectionChanged(kTotal.row, kTotal.col);
        focus = Focus::PrintButton;
    }
    *m_ctx.SuNap_Skip_B = false;
}

void CashDeskModel::DiscountApply(const QString &t)
{
    const Class_W_Rec_List &v = m_rec.List;
    const PercentEntry e = percentEntry(t);
    const double s = v.Price_S_SuNap_S;
    double a = billAmount();
    if (e.p <= 100) {
        const double x = percentOfBase(v.Price_S_Bi_S, e.p);
        // Take an amount of 10,000 made of 4,000 `Price_S_Bi_S` and 6,000 `Price_B_Bu_S`. With a
        // minus entry of 10, x is 400 and 9,600 remains; a plain entry of 90 gives 3,600 + 6,000,
        // the same 9,600, before rounding. A value above 100 leaves the bill as it is.
        a = deskRounding(e.minus ? s - x : x + v.Price_B_Bu_S, certificationMode(), roundingRule());
        setBillAmount(a);
    }
    setCollection(kDiscount.row, kDiscount.col, std::max(0.0, s - a));
    setCollection(kTotal.row, kTotal.col, a);
    collectionChanged(kTotal.row, kTotal.col);
    focus = Focus::PrintButton;
}

void CashDeskModel::collectionChanged(int row, int col)
{
    if (const TypedNumber typed = Sp_W_SuNap.typedNumber(row, col); !typed.ok()) {
        notify(typed.verdict());
        return;
    }
    // The total may be typed as a percentage, so it is first turned into won and the discount set
    // to the rest. The split below then reads the finished amount from the cell.
    if (row == kTotal.row && col == kTotal.col) {
        const double s = m_rec.List.Price_S_SuNap_S;
        const double total = entryAmount(Sp_W_SuNap.typedNumber(row, col), s);
        setCollection(kTotal.row, kTotal.col, total);
        setCollection(kDiscount.row, kDiscount.col, std::max(0.0, s - total));
    }
    // Four cells take part in the split: unpaid, total, cash and card. An edit of the discount or
    // of the paid-off cells ends here and moves nothing else.
    SplitChange changed;
    if (row == kTodayUnpaid.row && col == kTodayUnpaid.col)
        changed = SplitChange::Outstanding;
    else if (row == kTotal.row && col == kTotal.col)
        changed = SplitChange::Total;
    else if (row == kCash.row && col == kCash.col)
        changed = SplitChange::Cash;
    else if (row == kCard.row && col == kCard.col)
        changed = SplitChange::Card;
    else
        return;
    const Split s = recomputeSplit({collection(kTodayUnpaid.row, kTodayUnpaid.col), collection(kTotal.row, kTotal.col),
                                    collection(kCash.row, kCash.col), collection(kCard.row, kCard.col)},
                                   changed);
    // The cell just typed is never the one overwritten: typed cash moves the card amount, and a
    // change to unpaid, total or card moves the cash.
    if (changed == SplitChange::Cash)
        setCollection(kCard.row, kCard.col, s.card);
    else
        setCollection(kCash.row, kCash.col, s.cash);
}

void CashDeskModel::setBillAmount(double a) { Sp_W_InPrice.setText(kAmountRow, 2, amountCell(a)); }

// Takes the value without testing whether the text was readable; `typedAmountsCheck` is the place
// that reports a bad entry.
double CashDeskModel::billAmount() const { return Sp_W_InPrice.typedNumber(kAmountRow, 2).value; }

void CashDeskModel::setCollection(int row, int col, double v) { Sp_W_SuNap.setText(row, col, amountCell(v)); }

double CashDeskModel::collection(int row, int col) const { return Sp_W_SuNap.typedNumber(row, col).value; }

// Stops at the first unreadable amount, the bill first and then the collection cells in table
// order, and moves focus and active cell onto it. `PaymentSum` does not test the cells itself, so
// this check belongs before it.
Verdict CashDeskModel::typedAmountsCheck()
{
    if (const TypedNumber bill = Sp_W_InPrice.typedNumber(kAmountRow, 2); !bill.ok()) {
        Sp_W_InPrice.setActiveCell(2, kAmountRow);
        focus = Focus::BillGrid;
        return bill.verdict();
    }
    for (const auto &[c, percent] : kTypedAmounts)
        if (const TypedNumber n = Sp_W_SuNap.typedNumber(c.row, c.col); !n.ok()) {
            Sp_W_SuNap.setActiveCell(c.col, c.row);
            focus = Focus::CollectionGrid;
            return n.verdict();
        }
    return Verdict::done();
}

// ---- Write-back and closing

void CashDeskModel::stampConfirmingUser()
{
    // Records the user only when the state goes from 0 to 1; a visit already confirmed at the
    // opening keeps the name it has.
    if (Old_SuNap_I == 0 && m_rec.List.Sw_SuNap_I == 1)
        m_rec.List.Nm_Nurse_T = m_ctx.user->UserName_T;
}

// With `ChartInsert_Only_Sw` set, the prescription number is written back and the amounts stay
// untouched.
void CashDeskModel::PaymentSum()
{
    if (m_desk.ChartInsert_Only_Sw) {
        m_rec.List.Number_PS_I = psBoxNumber(Mask_W_Ps);
        return;
    }
    if (passbookMode())
        passbookWriteBack();
    else
        visitWriteBack();
}

void CashDeskModel::passbookWriteBack()
{
    Class_W_Rec_List &v = m_rec.List;
    m_new.Price_S_SuNapHal_S = billAmount();
    // The visit holds the sum over its payments: 4,000 now and 10,000 earlier are stored as
    // 14,000, while `m_new` keeps the 4,000.
    v.Price_S_SuNap_S = m_new.Price_S_SuNapHal_S + m_paid.AP_Price_S_SuNapHal_S;
    v.Price_S_SuNapedII_S = v.Price_S_SuNap_S;
    if (v.Price_S_SuNap_S > 0)
        v.Sw_SuNap_I = 0;
    v.SW_Degi_I = *m_ctx.BoRou_Key_B ? 2 : 9;
    v.Number_PS_I = psBoxNumber(Mask_W_Ps);
    if (!m_desk.Exit_Sw_B) {
        m_new.Price_S_DC_S = collection(kDiscount.row, kDiscount.col);
        v.Sw_SuNap_I = Sp_W_SuNap.checked(kConfirmed.row, kConfirmed.col) ? 1 : 0;
        stampConfirmingUser();
        // Unpaid and paid-off amounts come from the earlier payments, not from the collection
        // cells, in this mode.
        v.Price_S_MiSu_S = m_paid.AP_Price_S_MiSu_S;
        v.Price_S_MiSuIp_S = m_paid.AP_Price_S_MiSuIp_CH_S;
        v.Price_S_MiSuIpCD_S = m_paid.AP_Price_S_MiSuIp_CD_S;
    }
    // Has to follow the block above, which reads the new payment's discount from its cell.
    v.Price_S_DC_S = m_new.Price_S_DC_S + m_paid.AP_Price_S_DC_S;
}

void CashDeskModel::visitWriteBack()
{
    Class_W_Rec_List &v = m_rec.List;
    v.Price_S_SuNap_S = billAmount();
    // While a difference is collected, `Price_S_SuNapedII_S` already holds it from
    // `secondVisitDifference` and must stay.
    if (!ChaYek_Sw_B)
        v.Price_S_SuNapedII_S = v.Price_S_SuNap_S;
    v.SW_Degi_I = *m_ctx.BoRou_Key_B ? 2 : 9;
    // Stays 0 when `Exit_Sw_B` ends the method early; otherwise the check box decides further
    // down.
    v.Sw_SuNap_I = 0;
    v.Number_PS_I = psBoxNumber(Mask_W_Ps);
    if (m_desk.Exit_Sw_B)
        return;
    v.Price_S_MiSu_S = collection(kTodayUnpaid.row, kTodayUnpaid.col);
    v.Price_S_MiSuIp_S = collection(kPaidOffCash.row, kPaidOffCash.col);
    v.Price_S_MiSuIpCD_S = collection(kPaidOffCard.row, kPaidOffCard.col);
    v.Price_S_DC_S = collection(kDiscount.row, kDiscount.col);
    // For an ordinary payment the total cell, after discount, replaces the bill amount taken
    // above.
    if (!ChaYek_Sw_B) {
        v.Price_S_SuNap_S = collection(kTotal.row, kTotal.col);
        v.Price_S_SuNapedII_S = v.Price_S_SuNap_S;
    }
    v.Price_S_SuNapII_S = collection(kCard.row, kCard.col);
    v.Sw_SuNap_I = Sp_W_SuNap.checked(kConfirmed.row, kConfirmed.col) ? 1 : 0;
    stampConfirmingUser();
}

void CashDeskModel::orderPaperState()
{
    // Each call moves the state at most one step: a sent order gives 1, later calls without a new
    // sending give 3 and then 9. Other values stay as they are.
    short &paper = m_rec.List.SW_Etc1_I;
    if (*m_ctx.Order_Sent_B)
        paper = 1;
    else if (paper == 1)
        paper = 3;
    else if (paper == 3)
        paper = 9;
}

// Leaves without taking over the amounts typed in the grids; only the waiting state, the
// prescription number, the lab state and the order paper state are written.
void CashDeskModel::exitClick()
{
    Class_W_Rec_List &v = m_rec.List;
    v.SW_Degi_I = *m_ctx.BoRou_Key_B ? 2 : 9;
    v.Number_PS_I = psBoxNumber(Mask_W_Ps);
    if (m_setup.User.Etc_BoRouToLabHakIn_B && v.SW_Lab_I > 0)
        v.SW_Lab_I = 9;
    orderPaperState();
}

void CashDeskModel::recordPrescriptionNumber()
{
    AdoConnection db;
    // An empty or zero box means there is no number to record, so no connection is opened.
    if (psBoxNumber(Mask_W_Ps) == 0)
        return;
    if (!openDeskConnection(db)) {
        notify(DbFailures::takeVerdict());
        return;
    }
    if (const Verdict v = PrescriptionNumberSave(db, m_rec.List, Mask_W_Ps); !v.ok)
        notify(v);
}

// `PaymentSum` runs before the documents so that the record they are given holds the amounts shown
// in the grids, and the recount before both picks up changed slips.
void CashDeskModel::printCommand()
{
    PrescriptionItemCount();
    PaymentSum();
    PrintDeskDocuments(*this);
    recordPrescriptionNumber();
    orderPaperState();
}

// The context may bring its own connection; without one the program's connection is used.
AdoConnection &CashDeskModel::db() const { return m_ctx.db ? *m_ctx.db : programDb(); }

Verdict CashDeskModel::ReservationDone()
{
    AdoConnection &c = db();
    return c.Exec(Sql(kReservationsDone, {m_rec.List.ChartNo_T, m_rec.List.Ymd_t})) ? Verdict::done()
                                                                                     : Verdict::dbError(c.Errors);
}

// The amounts are in the record before `yield` runs, so the callback can rely on them. The
// prescription number and the reservation follow after it; `yield` may be empty.
void CashDeskModel::unload(const std::function<void()> &yield)
{
    PaymentSum();
    if (yield)
        yield();
    recordPrescriptionNumber();
    notify(ReservationDone());
}

// ---- The prescription box and option

void CashDeskModel::Mask_W_Ps_Change()
{
    // Both prescription sheets, form and blank, are updated from the box, so this must run after
    // each change to `Mask_W_Ps` made in code.
    PrescriptionNumberCells(Sp_Ps[0], Sp_Ps[1], Mask_W_Ps, m_rec.List.Ymd_t);
}

void CashDeskModel::Check_W_PsDis_Click() { PrescriptionDiseaseOption(Sp_Ps[0], Sp_Ps[1], psDiseaseCode); }

// ---- The day's payment rows and the earlier visits

void CashDeskModel::bankCheckClicked(int col, int row)
{
    const Verdict v = PaymentRowCheckClick(Sp_W_Bank, col, row, BankLoad_Sw_B, m_rec.Head.ChartNo_T, m_rec.Head.Ymd_t,
                                           m_ctx.user->UserName_T, Clock::now(), db());
    // A row that is gone needs no box restored, because the list is loaded again below.
    if (!v.ok && v != paymentRowGone()) {
        // Nothing was written: the box shows what the row holds again, so
        // that the next click does what it shows.
        QScopedValueRollback<bool> loading(BankLoad_Sw_B, true);
        // The raised loading flag marks this change as the program's own and not a click; it
        // returns to its former value at the end of the block.
        Sp_W_Bank.setChecked(row, col, !Sp_W_Bank.checked(row, col));
    }
    notify(v);
    if (v == paymentRowGone())
        notify(PaymentHistoryLoad(Sp_W_Bank, m_rec.List.ChartNo_T, m_rec.List.Ymd_t, BankLoad_Sw_B));
}

void CashDeskModel::listEarlierVisits(bool all)
{
    notify(EarlierVisitsLoad(Sp_W_SuNapList, m_rec.Head.ChartNo_T, all, db()));
}

} // namespace orv::billing
