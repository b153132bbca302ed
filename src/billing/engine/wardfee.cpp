// The ward fee by length of stay: the full fee up to a number of days, then
// two reduced bands whose rates are rows of the automatic fees.
#include "billing/engine/class_w_sumprice.h"

#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "billing/engine/insurancecode.h"
#include "billing/engine/kindsets.h"
#include "billing/rules/class_w_zxconst.h"
#include "chart/records/chartrec.h"

#include <cmath>

using namespace orv::billing;
using Z = Class_W_ZxConst;

namespace {

// The last full-fee day and the last day of band 1 of an insurance kind,
// with each band's rate row and line name. Car insurance reads the
// industrial-accident rate rows.
struct WardBands {
    int fullDays;
    int band1Days;
    short rateRow[2];
    const char *name[2];
};

const WardBands &wardBandsOf(short kind)
{
    static const WardBands kCar{50, 180, {Z::G_San_Ip51_150_Y, Z::G_San_Ip150_Over_Y},
                                {"입원료 51일~180일", "입원료 180일초과"}};
    static const WardBands kIndustrial{50, 150, {Z::G_San_Ip51_150_Y, Z::G_San_Ip150_Over_Y},
                                       {"입원료 51일~150일", "입원료 150일초과"}};
    static const WardBands kOther{15, 30, {Z::G_BH_Ip16_30_Y, Z::G_BH_Ip30_Over_Y},
                                  {"입원료 16일~30일", "입원료 30일초과"}};
    return kind == 13 ? kCar : kind == 15 ? kIndustrial : kOther;
}

} // namespace

Class_W_SumPrice::WardBand Class_W_SumPrice::wardBand(const Class_W_Rec_Chart_Slip &l, int band) const
{
    if (band == 0)
        return {l.Nm_T, l.CodeY_T, l.PriceJe_S + l.PriceHeng_S};
    const WardBands &bands = wardBandsOf(chart().List.BunBoHum_I);
    InsuranceCode code = InsuranceCode::of(l.CodeY_T);
    code.mods[0] = band == 1 ? QLatin1Char('8') : QLatin1Char('9');
    const float rate = zx(bands.rateRow[band - 1]).PriceJe_S;
    const float points = Class_W_SubFunction::SaSa_O_Ip_Sosu2(float(l.PriceJe_S + l.PriceHeng_S) * rate / 100.0f);
    return {QString::fromUtf8(bands.name[band - 1]), code.text(), points};
}

// A line of `days` days in band `w` after the entered ward-fee line, priced
// and booked at once; the line loop does not visit it. False when no line
// was made (no days, or no free slot).
bool Class_W_SumPrice::addWardLine(const Class_W_Rec_Chart_Slip &entered, const WardBand &w, int days)
{
    if (days <= 0)
        return false;
    Class_W_Rec_Chart_Slip *n = appendLine();
    if (!n)
        return false;
    n->Sw_I = Class_W_Const::Slip_AutoSuGa_I;
    n->BunChongGu_I = 1;
    n->BunILBan_I = 2;
    n->Day_S = days;
    n->Dos_S = n->DosAsk_S = 1;
    n->I_II_I = 1;
    n->Hang_T = entered.Hang_T;
    n->Mok_T = entered.Mok_T;
    n->Code_T = entered.Code_T;
    n->SoGeRow_I = entered.SoGeRow_I;
    n->Nm_T = w.name;
    n->CodeY_T = w.codeY;
    n->JumSu_S = w.points;
    n->DanGa_S = toWon(float(w.points), 1);
    n->Price_S = n->DanGa_S * n->DosAsk_S * n->Day_S;
    const short row = n->SoGeRow_I;
    if (inRange(row, 1, Class_W_Rec_Chart_Head::kSoGeRows)) {
        Class_W_Rec_Chart_Head &h = chart().Head;
        h.setSoGe_Je_S(row, h.SoGe_Je_S(row) + n->Price_S);
        h.setSoGe_He_S(row, h.SoGe_He_S(row) + n->Day_S);
    }
    return true;
}

// One line a day is repriced in its band; a line of several days is
// replaced by lines split at the band limits.
void Class_W_SumPrice::WardFeeByStay(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    const QChar sixth = InsuranceCode::of(l.CodeY_T).mods[0];
    if (sixth == QLatin1Char('1') || sixth == QLatin1Char('2'))
        return;
    const WardBands &bands = wardBandsOf(chart().List.BunBoHum_I);
    const int f = bands.fullDays, last1 = bands.band1Days;
    const int c = chart().Head.IpWon_Count_I;
    if (!m_in.wardBatch) {
        if (c < f)
            return;
        const int band = c < last1 ? 1 : 2;
        const WardBand b = wardBand(l, band);
        l.JumSu_S = b.points;
        l.CodeY_T = b.codeY;
        l.Nm_T = b.name;
        // At a rate the fee table does not hold the band charges nothing, as
        // a batch line of that band does; the engine would otherwise price
        // a line of 0 points at its full fee.
        if (zx(bands.rateRow[band - 1]).PriceJe_S == 0) {
            l.PriceJe_S = 0;
            l.PriceHeng_S = 0;
        }
        return;
    }
    const int d = int(std::nearbyint(l.Day_S));
    const int q = c + d;
    if (q <= f)
        return;
    bool added = false;
    auto add = [&](int band, int days) { added = addWardLine(l, wardBand(l, band), days) || added; };
    if (q <= last1) {
        if (c < f)
            add(0, f - c);
        add(1, c >= f ? d : d - (f - c));
    } else {
        if (c < last1)
            add(1, last1 - c);
        add(2, c >= last1 ? d : d - (last1 - c));
    }
    if (added) {
        l.Hang_T = QStringLiteral("00");
        l.SoGeRow_I = -1;
    }
}
