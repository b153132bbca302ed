// Pricing of one order line: the price column, the "/" rule, subtotal
// booking, the in-house dispensing reason and the general-price difference.
#include "billing/engine/class_w_sumprice.h"

#include "app/rules/subfunction_codes.h"
#include "billing/engine/kindsets.h"
#include "billing/rules/class_w_zxconst.h"
#include "billing/rules/lineclass.h"
#include "chart/records/chartrec.h"

#include <algorithm>
#include <cmath>

using namespace orv::billing;
using Class_W_SubFunction::SaSa_O_Ip_Sosu2;

namespace {

bool validRow(short row) { return inRange(row, 1, Class_W_Rec_Chart_Head::kSoGeRows); }

// Points of a line whose step-6 procedure may have set them: fee lines keep
// them, or take material plus act fee when 0; other lines their material price.
float linePoints(const Class_W_Rec_Chart_Slip &l)
{
    if (l.BunChongGu_I == 1 || l.BunChongGu_I == 2)
        return float(l.JumSu_S != 0 ? l.JumSu_S : l.PriceJe_S + l.PriceHeng_S);
    return float(l.PriceJe_S);
}

} // namespace

// Prices one classified line and books it. The order matters: the row must be settled before
// anything is counted, the unit price before Price_S, and Price_S before bookSubtotals and
// generalPriceDifference, which both read it.
void Class_W_SumPrice::priceLine(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    // A trailing "*" overrides the line's classification: BunILBan_I 5 gives item "05" and row 55,
    // while 0 gives "29" and row 79. This comes before the -1 test, so such a line is priced even
    // if its row was -1.
    if (l.Code_T.trimmed().endsWith(QLatin1Char('*'))) {
        l.Hang_T = QStringLiteral("XX");
        l.Mok_T = l.BunILBan_I == 0 ? QStringLiteral("29") : twoDigitText(l.BunILBan_I);
        l.SoGeRow_I = l.BunILBan_I == 0 ? 79 : short(50 + l.BunILBan_I);
    }
    if (l.SoGeRow_I == -1)
        return;
    Class_W_Rec_Chart_Head &h = chart().Head;
    const short row = l.SoGeRow_I;
    const double quantity = std::trunc(l.DosAsk_S * l.Day_S);
    if (validRow(row)) {
        const bool daysItem = l.Hang_T == QLatin1String("03")
                              || (l.Hang_T == QLatin1String("04")
                                  && (l.Mok_T == QLatin1String("01") || l.Mok_T == QLatin1String("02")));
        // Day-based items keep the longest run instead of a sum: lines of 3 and 5 days in the same
        // row leave 5. The other counted lines add their whole quantity, so 0.5 a day for 3 days
        // adds 1.
        if (daysItem)
            h.setSoGe_He_S(row, std::max(h.SoGe_He_S(row), l.Day_S));
        else if (l.Hang_T == QLatin1String("04") || l.BunChongGu_I == 1 || l.BunChongGu_I == 2)
            h.setSoGe_He_S(row, h.SoGe_He_S(row) + quantity);
    }
    priceByColumn(l);
    MealShare(i);
    l.Price_S = l.DanGa_S * l.DosAsk_S * l.Day_S;
    bookSubtotals(l);
    dispensingReason(l);
    generalPriceDifference(i);
}

void Class_W_SumPrice::priceByColumn(Class_W_Rec_Chart_Slip &l) const
{
    switch (l.ilBan_I) {
    case 1:
        if (l.PriceIL_S != 0) {
            l.DanGa_S = l.PriceIL_S;
        } else {
            // Without a general price the line falls back to material plus act points, converted
            // to won without the GeneralPatientPrice step that ordinary insured lines go through.
            l.JumSu_S = l.PriceJe_S + l.PriceHeng_S;
            l.DanGa_S = toWon(float(l.JumSu_S), l.BunChongGu_I);
        }
        return;
    case 2:
    case 4:
        // The line carries no charge here, yet priceLine has already added its quantity or days to
        // the row's count.
        l.JumSu_S = 0;
        l.DanGa_S = 0;
        return;
    case 3:
        slashRule(l);
        return;
    default:
        break;
    }
    if (l.BunChongGu_I == 1 && l.Code_T.trimmed().endsWith(QLatin1Char('*'))) {
        if (l.JumSu_S == 0)
            l.JumSu_S = l.PriceJe_S + l.PriceHeng_S;
        l.DanGa_S = toWon(float(l.JumSu_S), 1) * (1 + payerRate());
        return;
    }
    l.JumSu_S = linePoints(l);
    l.DanGa_S = GeneralPatientPrice(toWon(float(l.JumSu_S), l.BunChongGu_I));
}

// An insured price charged as a general item: the payer's act-fee
// surcharge and the drug-management and dispensing fees of the line's own
// class are folded into the unit price.
void Class_W_SumPrice::slashRule(Class_W_Rec_Chart_Slip &l) const
{
    l.JumSu_S = l.BunChongGu_I == 1 ? linePoints(l) : l.PriceJe_S;
    l.DanGa_S = toWon(float(l.JumSu_S), l.BunChongGu_I);
    // Day_S is rounded half to even in the default rounding mode, so 0.5 becomes 0 and the line
    // keeps its bare unit price, while 1.5 counts as 2 days.
    if (std::nearbyint(l.Day_S) < 1)
        return;
    const double r = payerRate();
    const short own = l.WonBon_BunBoHum_I;
    const bool outpatient = outpatientSetA(chart().List.BunBoHum_I);
    // Row points times m, to two decimals, in won.
    auto fee = [&](short row, float m) { return toWon(SaSa_O_Ip_Sosu2(zx(row).PriceJe_S * m), 1); };
    const bool under6 = SumAge_S < 6, under8 = SumAge_S < 8;
    // The management fee is added without the payer rate. Classes 21 and 22 get it too but match
    // no dispensing row, so with I_II_I 2 the surcharge at the end also multiplies this fee.
    if (own == 12 || own == 13 || inRange(own, 16, 22)) {
        const short mgmt = outpatient ? Class_W_ZxConst::YK_Day_We_P(1) : Class_W_ZxConst::YK_Day_Ip_P(1);
        l.DanGa_S += fee(mgmt, 1);
    }
    short row = 0;
    float m = 1;
    switch (own) {
    case 12:
        row = outpatient ? Class_W_ZxConst::JJ_Day_P(short(std::nearbyint(l.Day_S))) : Class_W_ZxConst::JJ_IpWon_P;
        if (under6)
            m = 1 + zx(Class_W_ZxConst::G_JoJe_6Age_Y).PriceJe_S / 100.0f;
        break;
    case 13: row = Class_W_ZxConst::JJ_We_Only_P; break;
    case 16: row = Class_W_ZxConst::S_Pi_P; break;
    case 17:
        row = Class_W_ZxConst::S_Jung_P;
        if (under8)
            m = 1 + zx(Class_W_ZxConst::G_EtcJu_8Age_Y).PriceJe_S / 100.0f;
        break;
    case 18: case 19: case 20:
        // Classes 18, 19 and 20 map to S_Su100_P and the two rows after it, so these three rows
        // must stay consecutive.
        row = short(Class_W_ZxConst::S_Su100_P + own - 18);
        if (under8)
            m = 1 + zx(Class_W_ZxConst::G_Su_8Age_Y).PriceJe_S / 100.0f;
        break;
    default: break;
    }
    if (row) {
        l.DanGa_S += fee(row, m) * (1 + r);
        return;
    }
    if (own == 32 || own == 34 || own == 38) {
        float mx = 1;
        if (radiologistOnRecord())
            mx += zx(Class_W_ZxConst::G_Xray_8Age_Y).PriceJe_S / 100.0f;
        if (under8)
            mx += zx(Class_W_ZxConst::G_Su_8Age_Y).PriceJe_S / 100.0f;
        // Replaces the unit price set at the start instead of adding to it, and rounds the points
        // to two decimals before converting them to won.
        l.DanGa_S = toWon(SaSa_O_Ip_Sosu2(float(l.JumSu_S) * mx), l.BunChongGu_I) * (1 + r);
        return;
    }
    const bool actFee = inRange(own, 21, 31) || own == 33 || own == 35 || own == 36 || own == 37 || own == 39;
    if (actFee && l.I_II_I == 2)
        l.DanGa_S += l.DanGa_S * r;
}

void Class_W_SumPrice::bookSubtotals(const Class_W_Rec_Chart_Slip &l)
{
    const short row = l.SoGeRow_I;
    if (!validRow(row))
        return;
    // Drug and injection lines with a nonzero Ps_I are still booked, into the Su column; other
    // lines with a nonzero Ps_I are left out of the subtotals.
    const bool drugOrInjection = l.Hang_T == QLatin1String("03") || l.Hang_T == QLatin1String("04");
    if (!drugOrInjection && l.Ps_I != 0)
        return;
    Class_W_Rec_Chart_Head &h = chart().Head;
    if (l.Ps_I == 0 && l.I_II_I == 1)
        h.setSoGe_Je_S(row, h.SoGe_Je_S(row) + l.Price_S);
    else
        h.setSoGe_Su_S(row, h.SoGe_Su_S(row) + l.Price_S);
}

// Sets the in-house reason for class 3 lines with Ps_I 0. The visit's own reason wins over the
// line's, and kinds outside the listed ones are reset to 0.
void Class_W_SumPrice::dispensingReason(Class_W_Rec_Chart_Slip &l) const
{
    if (l.Ps_I != 0 || l.BunChongGu_I != 3)
        return;
    const Class_W_Rec_List &v = chart().List;
    const short k = v.BunBoHum_I;
    if (!(inRange(k, 1, 5) || k == 12 || k == 14 || k == 16)) {
        l.WonNeSaYou_I = 0;
        return;
    }
    // Indexed by BunNeWon_I - 1: visit reason 1 gives 1, 2 gives 11 and 11 gives 29.
    static const short kVisitReasons[] = {1, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29};
    if (inRange(v.BunNeWon_I, 1, 11)) {
        l.WonNeSaYou_I = kVisitReasons[v.BunNeWon_I - 1];
        return;
    }
    switch (l.BunWonNeWe_I) {
    case 1: l.WonNeSaYou_I = 41; break;
    case 2: l.WonNeSaYou_I = 43; break;
    case 3: case 4: case 5: case 6: case 7: case 8: l.WonNeSaYou_I = 45; break;
    case 9: l.WonNeSaYou_I = 52; break;
    case 10: l.WonNeSaYou_I = 53; break;
    case 11: l.WonNeSaYou_I = 55; break;
    case 12: l.WonNeSaYou_I = 57; break;
    default: l.WonNeSaYou_I = 0; break;
    }
    // Last resort, reached when neither the visit nor the line's WonNeWe code gave a reason.
    if (l.WonNeSaYou_I == 0 && inRange(l.BunBoHum_I, 16, 21))
        l.WonNeSaYou_I = 52;
}

// For a general outpatient priced item by item: what the general price
// asks beyond the insured amount goes into the line's uninsured row.
void Class_W_SumPrice::generalPriceDifference(short i)
{
    if (chart().List.BunBoHum_I != 0 || !m_in.generalPriceDifference)
        return;
    const Class_W_Rec_Chart_Slip &l = slip(i);
    const short row = BoHum_To_Bi_SoGeRow_I(i);
    if (row <= 0)
        return;
    const bool outsideDrug =
        l.Ps_I != 0 && (l.Hang_T == QLatin1String("03") || l.Hang_T == QLatin1String("04"));
    if (outsideDrug)
        return;
    // Without a general price the percentage applies to the line's total: 1005 won at 150 % is
    // 1507.5, rounded half to even to 1508, a difference of 503.
    const double difference = l.PriceIL_S > 0
                                  ? l.PriceIL_S - l.Price_S
                                  : roundHalfEvenDecimal(l.Price_S * m_in.generalPercent / 100, 0) - l.Price_S;
    // A general price at or below the insured amount books nothing, so this step cannot lower the
    // uninsured row.
    if (difference <= 0)
        return;
    Class_W_Rec_Chart_Head &h = chart().Head;
    if (l.I_II_I == 1)
        h.setSoGe_Je_S(row, h.SoGe_Je_S(row) + difference);
    else
        h.setSoGe_Su_S(row, h.SoGe_Su_S(row) + difference);
}
