/*
 * Stores what a clerk confirms or corrects in the two payment lists. A cash-desk cell goes through
 * correctCashDeskCell() straight to one column of its visit row. A day-list line takes two steps:
 * bankLineChanged() recomputes the line in memory and names the columns to store, then
 * storeBankLine() writes them. The column tables tie grid column numbers to database columns or
 * line amounts, and each write ends in runOnListedRow().
 */
#include "payments/desk/desklists.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/text/numbertext.h"
#include "payments/desk/deskamounts.h"

#include "app/text/hangultext.h"

#include <algorithm>

using namespace orv::app;

namespace orv::payments {

namespace {

// Parameters are bound by position: the key values come after the SET values, in the order
// visitArgs() and bankLineArgs() return them.
constexpr auto kVisitRowKey = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
constexpr auto kBankLineKey = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND no_i = ?";
constexpr auto kVisitConfirm = "UPDATE list SET sw_sunap_i = ?, Nm_Nurse_T = ?";
constexpr auto kBankLineConfirm = "UPDATE list_append SET Sw_SuNap_I = ?, Nm_SuNap_T = ?, TimeSuNap_T = ?";
constexpr auto kVisitLineConfirm = "UPDATE list SET sw_sunap_i = ?, Nm_SuNap_T = ?, TimeSuNap_T = ?";

struct CashDeskColumn {
    int col;
    const char *column;
    bool text;
    const char *heading; // an amount's, naming it when refused
};
// The column name that correctCashDeskCell() places in its SQL text comes from this table, so a
// name here must be a real column of `list`.
const CashDeskColumn kCashDeskColumns[] = {
    {5, "price_s_sunapii_s", false, "카드수납액"}, {7, "price_s_misu_s", false, "당일미수"},
    {8, "price_s_misuip_s", false, "당일미수입"}, {15, "price_s_misuipcd_s", false, "미수입금(카드)"},
    {16, "cardname_t", true, ""},
};

// The field of an amount column: whole won from 0; what is left unpaid (7)
// signed.
NumberField cashDeskAmountField(const CashDeskColumn &c)
{
    return {QString::fromUtf8(c.heading), c.col == 7 ? -kLargestAmount : 0, kLargestAmount, false, false};
}

// The amount columns of the day list that the clerk types into, the line's
// amount each sets and its heading: whole won from 0, the outstanding (13)
// with a sign.
struct BankAmountColumn {
    int col;
    // A pointer to the BankLine member, which lets one loop set whichever amount the grid column
    // stands for.
    double BankLine::*amount;
    const char *heading;
};
const BankAmountColumn kBankAmountColumns[] = {
    {10, &BankLine::P, "총수납금액"},     {11, &BankLine::K, "카드수납금액"},   {12, &BankLine::H, "현금수납금액"},
    {13, &BankLine::O, "미수금"},         {14, &BankLine::M, "미수입금(카드)"}, {15, &BankLine::N, "미수입금(현금)"},
    {29, &BankLine::R, "환불금"},         {30, &BankLine::RK, "환불금(카드)"},  {31, &BankLine::RH, "환불금(현금)"},
};

// Sets the line's amount of a typed amount column from `text`; false with
// the refusal in `refusal` when the rule of typed numbers refuses it.
bool takeTypedAmount(BankLine &l, int col, const QString &text, Verdict &refusal)
{
    for (const BankAmountColumn &c : kBankAmountColumns) {
        if (c.col != col)
            continue;
        const NumberField field{QString::fromUtf8(c.heading), col == 13 ? -kLargestAmount : 0, kLargestAmount, false,
                                false};
        const TypedNumber typed = readTypedNumber(text, field);
        if (!typed.ok()) {
            refusal = typed.verdict();
            return false;
        }
        // Changes the typed amount alone; bankLineChanged() then adjusts the amounts that depend
        // on it.
        l.*c.amount = typed.value;
    }
    // Columns outside the amount table also arrive here and count as accepted.
    return true;
}

QVariantList visitArgs(const VisitKey &k) { return {k.chartNo, k.ymd, k.kwa, k.ipwe}; }
QVariantList bankLineArgs(const PassbookKey &k) { return {k.chartNo, k.ymd, k.kwa, k.ipwe, k.no}; }

// A part of a total: at least 0.
double notBelowZero(double v) { return std::max(0.0, v); }

// Paid-like columns (total, card, cash) as 10, 11 and 12 do them.
void splitTotal(double &total, double &card, double &cash, int which)
{
    // `which` is the distance from the group's first column: 0 total, 1 card, 2 cash. With card
    // 30000, a typed total of 50000 gives cash 20000.
    if (which == 0) {
        if (total == 0)
            card = cash = 0;
        else
            cash = notBelowZero(total - card);
    } else if (total == 0) {
        // Without a total the parts build it: card 30000 and cash 0 give 30000.
        total = card + cash;
    } else if (which == 1) {
        cash = notBelowZero(total - card);
    } else {
        card = notBelowZero(total - cash);
    }
}

struct BankTextColumn {
    int col;
    const char *column;
    // The length limit handed to StringOverCheck().
    int width;
};
const BankTextColumn kBankTextColumns[] = {
    {23, "Memo_T", 60},
    {27, "Nm_Dr_T", 20},
    {28, "Nm_SuNap_T", 20},
    {32, "CardNm_SuNapHan_CD_T", 20},
    {33, "CardNm_MiSuIp_CD_T", 20},
    {34, "CardNm_HanBul_CD_T", 20},
};

} // namespace

QString outstandingNotice(const QString &name, double balance)
{
    return QStringLiteral("환자 '") + name + QStringLiteral("'가 미수금이 있습니다.(") + wonText(balance) +
           QStringLiteral("원)");
}

Verdict confirmVisitPayment(const VisitKey &key, bool paid, AdoConnection &db)
{
    // The right is checked before the arguments are built, so a refused user causes no database
    // write.
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    QVariantList args{paid ? 1 : 0, userName20()};
    args << visitArgs(key);
    return runOnListedRow(Sql(QString::fromLatin1(kVisitConfirm) + QString::fromLatin1(kVisitRowKey), args), {}, db);
}

QString cashDeskColumn(int col)
{
    for (const CashDeskColumn &c : kCashDeskColumns)
        if (c.col == col)
            return QString::fromLatin1(c.column);
    return {};
}

CellCorrection correctCashDeskCell(const VisitKey &key, int col, const QString &text, AdoConnection &db)
{
    const auto it = std::find_if(std::begin(kCashDeskColumns), std::end(kCashDeskColumns),
                                 [col](const CashDeskColumn &c) { return c.col == col; });
    if (it == std::end(kCashDeskColumns))
        return {};
    // The card name is not a number, so a default TypedNumber takes its place; this relies on that
    // default being ok(), or the test below would refuse every name.
    const TypedNumber typed = it->text ? TypedNumber{} : readTypedNumber(text, cashDeskAmountField(*it));
    // A refused amount is reported ahead of a missing right, and sets the flag that keeps the cell
    // as typed.
    if (!typed.ok())
        return {typed.verdict(), true};
    if (Verdict right = receptionWriteRight(); !right.ok)
        return {right};
    // An emptied card name is stored as one blank, not as an empty string.
    const QVariant value = it->text ? QVariant(text.isEmpty() ? QStringLiteral(" ") : text) : QVariant(typed.value);
    QVariantList args{value};
    args << visitArgs(key);
    return {runOnListedRow(Sql(QStringLiteral("UPDATE list SET %1 = ?").arg(QLatin1String(it->column)) +
                                   QString::fromLatin1(kVisitRowKey),
                               args),
                           {}, db)};
}

BankLineWrite bankLineChanged(BankLine &l, int col, const QString &text)
{
    BankLineWrite w;
    // On a refusal the column list is still empty, so passing the result to storeBankLine() would
    // store nothing.
    if (!takeTypedAmount(l, col, text, w.refusal))
        return w;
    // Both lambdas capture by reference and read the line when called, so they must run after the
    // amounts have been recomputed.
    const auto paidWrite = [&] {
        w.columns = {QStringLiteral("Price_S_SuNapHan_S"), QStringLiteral("Price_S_SuNapHan_CD_S"),
                     QStringLiteral("Price_S_SuNapHan_CH_S")};
        w.values = {l.P, l.K, l.H};
    };
    const auto refundWrite = [&] {
        w.columns = {QStringLiteral("Price_S_HanBul_S"), QStringLiteral("Price_S_HanBul_CD_S"),
                     QStringLiteral("Price_S_HanBul_CH_S")};
        w.values = {l.R, l.RK, l.RH};
    };
    switch (col) {
    case 10:
    case 11:
    case 12: splitTotal(l.P, l.K, l.H, col - 10); paidWrite(); return w;
    case 29:
    case 30:
    case 31: splitTotal(l.R, l.RK, l.RH, col - 29); refundWrite(); return w;
    case 13:
        // With A 100000 and K 50000, an outstanding amount of 30000 gives P 70000 and H 20000. An
        // outstanding amount of 120000 would make P -20000, so P, K and H all become 0.
        l.P = l.A - l.O;
        if (l.P < 0)
            l.P = l.K = l.H = 0;
        else
            l.H = notBelowZero(l.P - l.K);
        paidWrite();
        // Appended after paidWrite(), which assigns both lists anew and would drop anything added
        // earlier.
        w.columns << QStringLiteral("Price_S_MiSu_S");
        w.values << l.O;
        return w;
    case 14:
    case 15:
        w.columns = {QStringLiteral("Price_S_MiSuIp_S"), QStringLiteral("Price_S_MiSuIp_CD_S"),
                     QStringLiteral("Price_S_MiSuIp_CH_S")};
        // The sum has no member in BankLine, so it is worked out for the write: M 10000 and N 5000
        // store 15000, 10000 and 5000.
        w.values = {l.M + l.N, l.M, l.N};
        return w;
    default: break;
    }
    // Reached by columns that carry no typed amount; without a match here the write stays empty.
    for (const BankTextColumn &t : kBankTextColumns)
        if (t.col == col) {
            w.columns = {QString::fromLatin1(t.column)};
            w.values = {Class_W_SubFunction::StringOverCheck(text, t.width)};
        }
    return w;
}

Verdict storeBankLine(const PassbookKey &key, const BankLineWrite &write, AdoConnection &db)
{
    // Tested before the right, so a change that stores nothing is not refused for lack of
    // permission.
    if (write.columns.isEmpty())
        return Verdict::done();
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    QStringList sets;
    // Builds one "column = ?" for each entry, so `columns` and `values` must have equal length and
    // matching order.
    for (const QString &c : write.columns)
        sets << c + QStringLiteral(" = ?");
    QVariantList args = write.values;
    args << bankLineArgs(key);
    return runOnListedRow(Sql(QStringLiteral("UPDATE list_append SET ") + sets.join(QStringLiteral(", ")) +
                                  QString::fromLatin1(kBankLineKey),
                              args),
                          {}, db);
}

Verdict confirmBankLine(const PassbookKey &key, bool paid, AdoConnection &db)
{
    if (Verdict right = receptionWriteRight(); !right.ok)
        return right;
    // The time is read once, so the payment row and the visit row carry the same value.
    const QString user = userName20(), now = Clock::nowHms();
    QVariantList rowArgs{paid ? 1 : 0, user, now};
    // Copied before the key is appended: both statements begin with the same three SET values, but
    // the visit key has no line number.
    QVariantList visit = rowArgs;
    rowArgs << bankLineArgs(key);
    visit << key.chartNo << key.ymd << key.kwa << key.ipwe;
    // The payment row goes first because runOnListedRow() tests that one for existence; the visit
    // update depends on it.
    return runOnListedRow(Sql(QString::fromLatin1(kBankLineConfirm) + QString::fromLatin1(kBankLineKey), rowArgs),
                          {Sql(QString::fromLatin1(kVisitLineConfirm) + QString::fromLatin1(kVisitRowKey), visit)}, db);
}

} // namespace orv::payments
