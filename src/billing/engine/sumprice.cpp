// The frame of a calculation: inputs, the order of the steps, the line loop
// with its per-class rules, and the day counts of the visit.
#include "billing/engine/class_w_sumprice.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "billing/engine/kindsets.h"
#include "billing/rules/lineclass.h"
#include "chart/records/chartrec.h"

#include <algorithm>
#include <cmath>

using namespace orv::billing;

namespace {

// A quantity as the 16-bit counters take it: to the nearest whole number,
// a half going to the even one.
int whole(double v) { return int(std::nearbyint(v)); }

bool endsWith(const QString &code, QChar c) { return code.trimmed().endsWith(c); }

void raiseTo(int &counter, double days) { counter = std::max(counter, whole(days)); }
void raiseTo(short &counter, double days) { counter = short(std::max(int(counter), whole(days))); }

} // namespace

Class_W_Rec_Chart_Slip &Class_W_SumPrice::slip(short i) const { return m_chart->Slip(i); }

const orv::app::ZxRow &Class_W_SumPrice::zx(short row) const
{
    static const orv::app::ZxRow none;
    return row >= 1 && row <= orv::app::kZxRows ? (*m_zx)[std::size_t(row)] : none;
}

double Class_W_SumPrice::toWon(float points, short claimClass) const
{
    return Class_W_SubFunction::JumSu_To_DanGa(points, claimClass, zx(orv::app::kZxUnitValueRow).PriceJe_S);
}

double Class_W_SumPrice::payerRate() const
{
    const short k = chart().List.BunBoHum_I;
    short row = 0;
    if (k == 0 || k == 1 || k == 6 || k == 7 || inRange(k, 16, 21) || k == 28 || k == 29)
        row = 54;
    else if (inRange(k, 2, 5) || inRange(k, 8, 11) || inRange(k, 22, 25))
        row = 55;
    else if (k == 12 || k == 13 || k == 26)
        row = 56;
    else if (k == 14 || k == 15 || k == 27)
        row = 57;
    return row ? zx(row).PriceJe_S / 100.0 : 0.0;
}

double Class_W_SumPrice::inpatientPrice(double won) const
{
    return generalInpatientPrice(won, chart().List.BunBoHum_I, m_in.generalInpatientPercent);
}

Class_W_Rec_Chart_Slip *Class_W_SumPrice::appendLine()
{
    if (SlipLast_I >= ChartRecord::kOrderLines) {
        ++Unplaced_Lines_I;
        return nullptr;
    }
    ++SlipLast_I;
    Class_W_Rec_Chart_Slip &l = slip(SlipLast_I);
    l.Clear();
    return &l;
}

void Class_W_SumPrice::classify(short i)
{
    LineContext ctx;
    ctx.lineNo = i;
    ctx.sutakHospitalNumber = m_in.consignmentNumber;
    ctx.psYb = m_in.psYb;
    classifyLine(slip(i), ctx);
}

void Class_W_SumPrice::Price(ChartRecord &chart, const orv::app::ZxTable &zxTable, const PricingInputs &in)
{
    m_chart = &chart;
    m_zx = &zxTable;
    m_in = in;
    Unplaced_Lines_I = 0;
    m_noMedOnDischarge = false;
    m_daysAfterDischarge = 0;
    m_careDays = -1;
    Class_W_Rec_List &visit = chart.List;

    const short kind = visit.BunBoHum_I;
    if ((inRange(kind, 0, 5) || kind == 16 || kind == 18) && in.socialWelfare) {
        SocialWelfareFlatFee();
        return;
    }
    SumYmd_T = chart.Head.Ymd_t;
    SumAge_S = float(orv::app::leadingNumber(visit.Age_T));
    PsCount_I = 0;

    const LineScan scan = scanLines(chart.Slips(), visit.BunJinRou_I, in.chronicCodes);
    SlipCount_I = scan.count;
    SlipLast_I = scan.count;
    ManSung_Use_I = scan.chronic;
    BuLim_B = scan.sterilisation;
    GumJin_B = visit.BunJinRou_I == 7;

    if (!BuLim_B && !GumJin_B)
        ConsultFeeRows();
    visit.TooYakNebok_I = 0;
    visit.TooYakJoosa_I = 0;
    if (BuLim_B) {
        sterilisationLoop();
    } else {
        lineLoop();
        AutoFeeLines();
    }
    PatientShareCalc();
    dayCounts();
}

void Class_W_SumPrice::sterilisationLoop()
{
    for (short i = 1; i <= SlipCount_I; ++i) {
        Class_W_Rec_Chart_Slip &l = slip(i);
        const short c = l.BunBoHum_I;
        const bool kept = inRange(c, 43, 45) || c == 53 || inRange(c, 57, 61) || (c == 27 && l.BunHakJang_I == 13);
        if (!kept) {
            l.Sw_I = Class_W_Const::Slip_BuLimETC_I;
            continue;
        }
        classify(i);
        priceLine(i);
    }
}

void Class_W_SumPrice::lineLoop()
{
    for (short i = 1; i <= SlipCount_I; ++i) {
        classify(i);
        if (slip(i).Ps_I == 1)
            ++PsCount_I;
        applyClassRule(i);
        sharpRule(slip(i));
        priceLine(i);
    }
}

// In-house injection counts of classes 16 and 17.
void Class_W_SumPrice::injectionCounts(short i, int &inHouseCounter)
{
    const Class_W_Rec_Chart_Slip &l = slip(i);
    if (l.BunHakJang_I == 1 || l.BunChongGu_I <= 1)
        return;
    const short k = chart().List.BunBoHum_I;
    if (k == 12 || k == 13 || k == 26) {
        if (m_in.carInsuranceDays)
            inHouseCounter += whole(l.Day_S);
        else if (l.Dos_S >= 1)
            inHouseCounter += int(std::trunc(l.Dos_S));
        else if (l.Dos_S > 0)
            inHouseCounter += 1;
        return;
    }
    inHouseCounter += whole(l.Day_S);
    if (!endsWith(l.Code_T, QLatin1Char('*')))
        raiseTo(chart().List.TooYakJoosa_I, l.Day_S);
}

void Class_W_SumPrice::applyClassRule(short i)
{
    Class_W_Rec_Chart_Slip &l = slip(i);
    Class_W_Rec_Chart_Head &h = chart().Head;
    Class_W_Rec_List &v = chart().List;
    const bool outside = l.Ps_I != 0;
    const bool detail1 = l.BunHakJang_I == 1;
    const bool star = endsWith(l.Code_T, QLatin1Char('*'));
    const double days = l.Day_S;
    const int doses = whole(l.Day_S * l.DosAsk_S);
    auto visitDays = [&](short &counter) {
        if (!star)
            raiseTo(counter, days);
    };
    switch (l.BunBoHum_I) {
    case 5: case 6: case 8:
        WardFeeByStay(i);
        break;
    case 12:
        if (outside) {
            raiseTo(h.Dim_WonYeNeBokCnt, days);
            DrugManagementLine(i);
        } else {
            raiseTo(h.Dim_WonNeNeBokCnt, days);
            if (!detail1) {
                raiseTo(h.Dim_TooYakilSu, days);
                visitDays(v.TooYakNebok_I);
            }
        }
        break;
    case 13:
        if (outside) {
            raiseTo(h.Dim_WonYeWeYongCnt, days);
            DrugManagementLine(i);
        } else if (!detail1) {
            raiseTo(h.Dim_WonNeWeYongCnt, days);
            visitDays(v.TooYakNebok_I);
        }
        break;
    case 14: case 15:
        if (outside)
            DrugManagementLine(i);
        break;
    case 16: case 17:
        if (outside) {
            (l.BunBoHum_I == 16 ? h.Dim_WonYePiHaJuCnt : h.Dim_WonYeJungMekCnt) += doses;
            DrugManagementLine(i);
        } else {
            injectionCounts(i, l.BunBoHum_I == 16 ? h.Dim_WonNePiHaJuCnt : h.Dim_WonNeJungMekCnt);
        }
        if (l.BunBoHum_I == 17 && l.BunChongGu_I == 1)
            InjectionAgeSurcharge(i);
        break;
    case 18: case 19: case 20: {
        int *const outsideCounts[] = {&h.Dim_WonYeSuYek100_Cnt, &h.Dim_WonYeSuYek500_Cnt, &h.Dim_WonYeSuYek1000_Cnt};
        int *const inHouseCounts[] = {&h.Dim_WonNeSuYek100_Cnt, &h.Dim_WonNeSuYek500_Cnt, &h.Dim_WonNeSuYek1000_Cnt};
        const int band = l.BunBoHum_I - 18;
        if (outside) {
            *outsideCounts[band] += doses;
            DrugManagementLine(i);
        } else if (!detail1 && l.BunChongGu_I > 1) {
            *inHouseCounts[band] += doses;
            visitDays(v.TooYakJoosa_I);
        }
        break;
    }
    case 21:
        DrugManagementLine(i);
        if (l.BunChongGu_I == 1)
            InjectionAgeSurcharge(i);
        if (l.BunChongGu_I == 3) {
            raiseTo(h.Dim_EtcJuSa_Cnt, days);
            if (!detail1)
                visitDays(v.TooYakJoosa_I);
        }
        break;
    case 22:
        DrugManagementLine(i);
        if (l.BunChongGu_I == 3 && !detail1)
            visitDays(v.TooYakJoosa_I);
        break;
    case 23: AnesthesiaSurcharge(i); break;
    case 26:
        if (l.BunChongGu_I != 2)
            SurgerySurcharge(i);
        break;
    case 27: SurgerySurcharge(i); break;
    case 29: CastSurcharge(i); break;
    case 30: case 31: LabAgeSurcharge(i); break;
    case 32: XrayShotReadPricing(i); break;
    case 33: XrayShotPricing(i); break;
    case 34: XrayReadPricing(i); break;
    case 37: SpecialXrayPricing(i); break;
    case 38: case 39: CtMriPricing(i); break;
    case 43: h.MaChiDrJunMoonYe_T = l.Nm_T; break;
    case 44: h.MaChiDrJuMinNo_T = l.Nm_T; break;
    case 45: h.MaChiDrName_T = l.Nm_T; break;
    case 67: m_noMedOnDischarge = true; break;
    case 68: m_daysAfterDischarge = whole(days); break;
    case 72: m_careDays = whole(days); break;
    case 74: v.Price_B_De_S = orv::app::leadingNumber(l.Nm_T); break;
    default: break;
    }
}

// A line whose code ends in "#" becomes an oral drug of the outside
// prescription.
void Class_W_SumPrice::sharpRule(Class_W_Rec_Chart_Slip &l)
{
    if (!endsWith(l.Code_T, QLatin1Char('#')))
        return;
    l.Hang_T = QStringLiteral("03");
    l.Mok_T = QStringLiteral("03");
    l.I_II_I = 1;
    l.CodeY_T = l.Code_T.left(9);
    l.BunBoHum_I = 12;
    l.BunChongGu_I = 5;
}

void Class_W_SumPrice::dayCounts()
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    Class_W_Rec_List &v = chart().List;
    v.TooYakilSu_I = short(std::max(h.Dim_WonNeNeBokCnt, h.Dim_WonYeNeBokCnt));
    int care = 1;
    if (h.Dim_WonNeNeBokCnt > h.Dim_EtcJuSa_Cnt)
        care = h.Dim_WonNeNeBokCnt;
    else if (h.Dim_EtcJuSa_Cnt > 1)
        care = h.Dim_EtcJuSa_Cnt;
    if (m_careDays >= 0)
        care = m_careDays;
    v.YouYangilSu_I = short(care);
    const short k = v.BunBoHum_I;
    if (inRange(k, 0, 5) || k == 12 || k == 14 || k == 15 || k == 26 || k == 27)
        return;
    if (h.Ymd_t != m_in.stayEnd) {
        v.YouYangilSu_I = 1;
        v.TooYakNebok_I = v.TooYakNebok_I > 0 ? 1 : 0;
        v.TooYakJoosa_I = v.TooYakJoosa_I > 0 ? 1 : 0;
        return;
    }
    if (m_daysAfterDischarge > 0) {
        v.YouYangilSu_I = short(m_daysAfterDischarge + 1);
        if (v.TooYakNebok_I > 0)
            v.TooYakNebok_I = short(m_daysAfterDischarge + 1);
    } else if (m_noMedOnDischarge) {
        v.YouYangilSu_I = short(v.YouYangilSu_I + 1);
    }
    if (v.TooYakJoosa_I <= 2)
        v.TooYakJoosa_I = 1;
}
