/*
 * Does the cash desk's sums without holding any state: it counts order lines by kind, derives the
 * amount to collect, reads percentages, splits a total between cash and card, and decides where a
 * key moves in the collection grid. Each public function works from its arguments alone. A typed
 * entry arrives already read as a TypedNumber and becomes an amount in entryAmount, and
 * deskRounding serves amounts derived from a percentage. amountCell and cellAmount are a pair: one
 * writes the thousands separators that the other strips.
 */
#include "billing/desk/cashdeskrules.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "billing/engine/patientshare.h"
#include "chart/records/class_w_rec_chart_slip.h"
#include "chart/save/chartsave.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace orv::billing {

using orv::app::kLargestAmount;
using orv::app::NumberField;
using orv::app::TypedNumber;

namespace {

constexpr int kDeskCountedLines = 100;

bool deskBetween(short v, short lo, short hi) { return v >= lo && v <= hi; }

bool isDrugLine(const Class_W_Rec_Chart_Slip &l)
{
    // Category 4 counts as a drug here although kindCounter has no counter for it, so such a line
    // can raise Ps_Count_I alone.
    if (l.BunBoHum_I == 0 || l.BunBoHum_I == 1)
        return deskBetween(l.BunILBan_I, 3, 5);
    return deskBetween(l.BunBoHum_I, 12, 22);
}

// The counter a line adds to, by class or, for classes 0 and 1, by category.
short *kindCounter(ItemCounts &c, const Class_W_Rec_Chart_Slip &l)
{
    if (l.BunBoHum_I == 0 || l.BunBoHum_I == 1) {
        const short g = l.BunILBan_I;
        if (g == 3)
            return &c.NeBok_Count_I;
        if (g == 5)
            return &c.JuSa_Count_I;
        if (g == 7)
            return &c.PhySic_Count_I;
        if (g == 13 || g == 14)
            return &c.Lab_Count_I;
        if (deskBetween(g, 15, 17))
            return &c.XRay_Count_I;
        return nullptr;
    }
    const short b = l.BunBoHum_I;
    if (deskBetween(b, 12, 15))
        return &c.NeBok_Count_I;
    if (deskBetween(b, 16, 22))
        return &c.JuSa_Count_I;
    if (b == 24)
        return &c.PhySic_Count_I;
    if (b == 30 || b == 31)
        return &c.Lab_Count_I;
    if (deskBetween(b, 32, 39))
        return &c.XRay_Count_I;
    return nullptr;
}

double daySetting(int days, const Class_W_Setup_User &u)
{
    const float byDay[] = {u.SuNap_Day1_S, u.SuNap_Day2_S, u.SuNap_Day3_S, u.SuNap_Day4_S,
                           u.SuNap_Day5_S, u.SuNap_Day6_S, u.SuNap_Day7_S};
    if (days >= 1 && days <= 7)
        return byDay[days - 1];
    if (days >= 8 && days <= 100)
        return u.SuNap_Day7Over_S;
    return 0;
}

QString withoutSeparators(const QString &text)
{
    QString t = text;
    return t.remove(QLatin1Char(','));
}

} // namespace

ItemCounts PrescriptionItemCount(std::span<const Class_W_Rec_Chart_Slip> lines)
{
    ItemCounts c;
    const int n = std::min<int>(kDeskCountedLines, int(lines.size()));
    for (int i = 0; i < n; ++i) {
        const Class_W_Rec_Chart_Slip &l = lines[std::size_t(i)];
        if (l.Code_T.isEmpty() && l.Nm_T.isEmpty())
            break;
        c.Slip_Count_I = short(i + 1);
        // The two counts are independent: a class 12 line with Ps_I set raises both Ps_Count_I and
        // NeBok_Count_I.
        if (isDrugLine(l) && l.Ps_I != 0)
            ++c.Ps_Count_I;
        if (short *k = kindCounter(c, l))
            ++*k;
    }
    return c;
}

double fixedAmountToCollect(short kind, int days, double amount, const Class_W_Setup_User &user)
{
    if (orv::chart::isInpatientClass(kind))
        return amount;
    if (kind != 0) {
        const double fixed = daySetting(days, user);
        // daySetting gives 0 for days outside 1 to 100, so those visits keep the engine's amount,
        // as does a setting left at 0.
        return fixed > 0 ? fixed : amount;
    }
    if (user.SuNap_ilbanPro_S > 0 && !user.SuNap_ilbangaCalc_B)
        return std::nearbyint(amount * double(user.SuNap_ilbanPro_S) / 10000.0) * 100.0;
    return amount;
}

PercentEntry percentEntry(const QString &entry)
{
    const QString t = withoutSeparators(entry);
    PercentEntry e;
    e.minus = t.startsWith(QLatin1Char('-'));
    e.p = orv::app::leadingNumber(e.minus ? t.mid(1) : t);
    return e;
}

// The cut goes toward zero and is not a rounding: 15,990 won at 50 gives 79.95, cut to 79, so
// 7,900 won.
double percentOfBase(double base, double p) { return std::trunc(base / 100.0 * p / 100.0) * 100.0; }

NumberField percentOrAmountField(const QString &name) { return {name, -100, kLargestAmount, true, false}; }

double entryAmount(const TypedNumber &entry, double base, bool *percent)
{
    const double p = std::fabs(entry.value);
    const bool isPercent = p <= 100;
    if (percent)
        *percent = isPercent;
    // Against a base of 10,000, an entry of 30 gives 3,000 and -30 gives 7,000. The minus flag
    // decides, not the sign of the value, so a zero with the flag set gives the whole base and a
    // plain zero gives 0.
    if (!isPercent)
        return entry.value;
    const double x = percentOfBase(base, p);
    return entry.minus ? base - x : x;
}

double deskRounding(double amount, short askSwVer, short sunapJulsa)
{
    // Single precision holds every whole number only up to 16,777,216, so a larger amount can
    // shift slightly before the table sees it; dropping the cast could change results.
    return roundAmountToCollect(double(float(amount)), askSwVer, sunapJulsa);
}

QString DiscountRateFromCategory(const QString &categoryText)
{
    int at = -1;
    // The order of the marks outranks their position: "A/20,30" gives 30, because the comma is
    // looked for first.
    for (const QChar mark : {QLatin1Char(','), QLatin1Char('/'), QLatin1Char('^')}) {
        at = categoryText.indexOf(mark);
        if (at >= 0)
            break;
    }
    if (at < 0)
        return {};
    return QString::number(orv::app::leadingNumber(categoryText.mid(at + 1)), 'g', 15);
}

QString discountCaption(const QString &t, const QString &categoryText)
{
    return QStringLiteral("DC=") + t + QStringLiteral("% (접수분류가 '") + categoryText.mid(2) + QStringLiteral("')");
}

double cellAmount(const QString &text) { return orv::app::leadingNumber(withoutSeparators(text)); }

QString amountCell(double amount)
{
    QLocale c = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options brings them back.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(std::round(amount) + 0.0, 'f', 0); // + 0.0: no "-0"
}

Split recomputeSplit(Split s, SplitChange changed)
{
    s.outstanding = std::nearbyint(s.outstanding);
    s.total = std::nearbyint(s.total);
    s.cash = std::nearbyint(s.cash);
    s.card = std::nearbyint(s.card);
    // The part just typed stands and the other one takes up the difference. With total 10,000 and
    // outstanding 2,000, cash 5,000 makes the card 3,000, while cash 9,000 makes it 0 and not
    // -1,000.
    if (changed == SplitChange::Cash)
        s.card = std::max(0.0, s.total - s.outstanding - s.cash);
    else
        s.cash = std::max(0.0, s.total - s.outstanding - s.card);
    return s;
}

KeyMove collectionKey(int key, int row, int col)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter runs along row 3 to column 5, drops to row 5 column 2, goes on to column 6 and from
    // there to the print button.
    if (enter) {
        if (row == 5 && col == 6)
            return {KeyMove::PrintButton};
        if (col >= 1 && col <= 4)
            return {KeyMove::Cell, row, col + 1};
        if (col == 5)
            return row == 3 ? KeyMove{KeyMove::Cell, 5, 2} : KeyMove{KeyMove::Cell, 5, 6};
        return {};
    }
    if (key == Qt::Key_Down) {
        if (row == 3)
            return {KeyMove::Cell, 5, col};
        if (col == 6)
            return {KeyMove::PrintButton};
        return {};
    }
    if (key == Qt::Key_Up) {
        if (row == 5)
            return {KeyMove::Cell, 3, col};
        // Row 5 has already returned, so of the two value rows only row 3 gets here: up from
        // column 6 steps back to column 5.
        if (col == 6)
            return {KeyMove::Cell, 3, 5};
    }
    return {};
}

} // namespace orv::billing
