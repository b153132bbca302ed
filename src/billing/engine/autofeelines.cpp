// Lines the engine adds by itself: the management line of certain drugs and
// the meal share inside the line loop; after it the injection technique,
// drip, inpatient dispensing and drug-management fees.
#include "billing/engine/class_w_sumprice.h"

#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "billing/engine/kindsets.h"
#include "billing/rules/class_w_zxconst.h"
#include "chart/records/chartrec.h"

#include <algorithm>
#include <cmath>

using namespace orv::billing;
using Class_W_SubFunction::SaSa_O_Ip_Sosu2;
using Z = Class_W_ZxConst;

namespace {

// Fills the row up with zeros to the given width: row 43 gives "zx43" with 2 digits and "zx043"
// with 3.
QString feeCode(short row, int digits) { return QStringLiteral("zx%1").arg(row, digits, 10, QLatin1Char('0')); }

bool medicalAidInpatient(short kind) { return inRange(kind, 8, 11) || inRange(kind, 22, 25); }

// Set B of drug management: set A and kind 16.
bool drugManagementSetB(short kind) { return outpatientSetA(kind) || kind == 16; }

const QString kInpatientMgmt = QString::fromUtf8("의약품관리료(입원)");
const QString kOutpatientMgmt = QString::fromUtf8("의약품관리료(외래)");

} // namespace

// A blank stay end never matches. The dates are compared as text, so both must have the same form.
bool Class_W_SumPrice::dischargeDay() const
{
    return !m_in.stayEnd.trimmed().isEmpty() && SumYmd_T == m_in.stayEnd;
}

// Ward-fee days of this chart: the day counts of subtotal rows 9, 10 and 12.
int Class_W_SumPrice::wardDays() const
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    // Reads the subtotals, so the ward-fee lines must be booked before. Rounding comes first
    // because the cast alone would cut 2.9999 to 2.
    return int(std::nearbyint(h.SoGe_He_S(9) + h.SoGe_He_S(10) + h.SoGe_He_S(12)));
}

void Class_W_SumPrice::addAutoLine(const AutoFee &f)
{
    if (f.day <= 0 || f.dos <= 0)
        return;
    Class_W_Rec_Chart_Slip *l = appendLine();
    // Leaves before the subtotals are touched, so a line without a slot adds no money either.
    if (!l)
        return;
    const orv::app::ZxRow &row = zx(f.row);
    l->Sw_I = Class_W_Const::Slip_AutoSuGa_I;
    l->BunChongGu_I = 1;
    l->BunILBan_I = f.ilBan;
    l->Hang_T = QString::fromLatin1(f.hang);
    l->Mok_T = QString::fromLatin1(f.mok);
    l->Day_S = f.day;
    l->Dos_S = f.dos;
    l->DosAsk_S = f.dos;
    l->I_II_I = f.iII;
    l->Nm_T = f.name;
    l->Code_T = f.code;
    l->JumSu_S = f.exactPoints ? row.PriceJe_S : SaSa_O_Ip_Sosu2(row.PriceJe_S * f.m);
    l->DanGa_S = GeneralPatientPrice(toWon(float(l->JumSu_S), 1));
    l->Price_S = l->DanGa_S * l->DosAsk_S * l->Day_S;
    l->CodeY_T = row.CodeY_T + f.suffix;
    l->SoGeRow_I = f.soGeRow;
    Class_W_Rec_Chart_Head &h = chart().Head;
    // Group 1 books its amount and its days; otherwise only the amount is booked, in a separate
    // column.
    if (f.iII == 1) {
        h.setSoGe_Je_S(f.soGeRow, h.SoGe_Je_S(f.soGeRow) + l->Price_S);
        h.setSoGe_He_S(f.soGeRow, h.SoGe_He_S(f.soGeRow) + l->Day_S);
    } else {
        h.setSoGe_Su_S(f.soGeRow, h.SoGe_Su_S(f.soGeRow) + l->Price_S);
    }
}

// A drug with a management amount in its act-fee column gets a companion
// line of that amount.
void Class_W_SumPrice::DrugManagementLine(short i)
{
    const Class_W_Rec_Chart_Slip &src = slip(i);
    if (src.PriceHeng_S <= 0 || src.I_II_I != 1 || src.BunChongGu_I != 3)
        return;
    Class_W_Rec_Chart_Slip *l = appendLine();
    if (!l)
        return;
    l->Sw_I = Class_W_Const::Slip_TeChiYeYakPum_I;
    l->BunChongGu_I = 3;
    l->BunILBan_I = 3;
    l->Day_S = src.Day_S;
    l->Dos_S = 1;
    l->DosAsk_S = src.DosAsk_S;
    l->Hang_T = QStringLiteral("03");
    l->Mok_T = QStringLiteral("03");
    l->I_II_I = 1;
    l->Nm_T = QString::fromUtf8("퇴치의약품관리료-") + src.Nm_T;
    l->Code_T = src.Code_T;
    l->CodeY_T = src.CodeY_T;
    // Already an amount of money, so the step from points to won in addAutoLine has no place here.
    l->JumSu_S = src.PriceHeng_S;
    l->DanGa_S = GeneralPatientPrice(l->JumSu_S);
    l->Price_S = l->DanGa_S * l->DosAsk_S * l->Day_S;
    l->SoGeRow_I = 21;
    l->WonNeSaYou_I = 99;
    Class_W_Rec_Chart_Head &h = chart().Head;
    h.setSoGe_Je_S(21, h.SoGe_Je_S(21) + l->Price_S);
}

// The part of a medical-aid inpatient's meal the patient pays in full goes
// on a line of its own; the meal line keeps the rest.
void Class_W_SumPrice::MealShare(short i)
{
    Class_W_Rec_Chart_Slip &meal = slip(i);
    if (meal.BunBoHum_I != 40 || !medicalAidInpatient(chart().List.BunBoHum_I))
        return;
    // The fee row holds a percentage, and the share is rounded to the nearest ten won: 20 percent
    // of 3390 is 678, which becomes 680 and leaves 2710 on the meal line.
    const double share = 10 * std::floor(meal.DanGa_S * zx(Z::B_Bo_Food_Y).PriceJe_S / 100 / 10 + 0.5);
    Class_W_Rec_Chart_Slip *l = appendLine();
    if (!l)
        return;
    l->Sw_I = Class_W_Const::Slip_AutoSuGa_I;
    l->BunChongGu_I = 1;
    l->BunILBan_I = 2;
    l->Day_S = meal.Day_S;
    l->Dos_S = meal.Dos_S;
    l->DosAsk_S = meal.DosAsk_S;
    l->Hang_T = QStringLiteral("XX");
    l->Mok_T = QStringLiteral("02");
    l->I_II_I = 1;
    l->Nm_T = QString::fromUtf8("식대본인부담100/100");
    l->Code_T = feeCode(Z::B_Bo_Food_Y, 3);
    l->CodeY_T = zx(Z::B_Bo_Food_Y).CodeY_T + QStringLiteral("000");
    l->DanGa_S = GeneralPatientPrice(share);
    l->Price_S = l->DanGa_S * l->DosAsk_S * l->Day_S;
    l->SoGeRow_I = 52;
    Class_W_Rec_Chart_Head &h = chart().Head;
    h.setSoGe_Je_S(52, h.SoGe_Je_S(52) + l->Price_S);
    meal.CodeY_T = meal.CodeY_T.left(4) + QLatin1Char('1');
    // Comes after the share is worked out from the full unit price; a second call for the same
    // line would split it again.
    meal.DanGa_S -= share;
}

// Each step takes the next free slots, so when the chart is nearly full the later steps are the
// first to lose lines.
void Class_W_SumPrice::AutoFeeLines()
{
    injectionLines();
    dripLines();
    inpatientDispensing();
    drugManagement();
}

void Class_W_SumPrice::injectionLines()
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    const short k = chart().List.BunBoHum_I;
    const bool car = m_in.carInsuranceDays;
    const bool batch = m_in.wardBatch && !dischargeDay();
    const int s = wardDays();
    // Kinds count in three ways: one fee per visit, one per injection, or a daily limit for the
    // rest. Kind 12 with car insurance joins the per-visit kinds in the tests below.
    const bool perVisit = inRange(k, 0, 5) || k == 14 || k == 27;
    const bool countEach = (k == 12 || k == 13 || k == 26) && !car;

    if (const int n = h.Dim_WonNePiHaJuCnt; n > 0) {
        AutoFee f;
        f.row = Z::S_Pi_P;
        f.name = QString::fromUtf8("피하근육내주사수기료");
        f.code = feeCode(f.row, 2);
        f.hang = "04";
        f.mok = "01";
        f.soGeRow = 22;
        f.exactPoints = true;
        if (countEach) {
            f.dos = n;
        } else if (perVisit || k == 12) {
            f.dos = 1;
        } else if (batch && n < 2 * s) {
            f.dos = 2;
            f.day = n / 2;
            if (n % 2) {
                addAutoLine(f);
                f.dos = 1;
                f.day = 1;
            }
        } else if (batch) {
            // Nine injections in four ward days are held to 2 a day for 4 days, so 8 are charged.
            f.dos = 2;
            f.day = s;
        } else {
            f.dos = n < 2 ? 1 : 2;
        }
        addAutoLine(f);
    }
    if (const int n = h.Dim_WonNeJungMekCnt; n > 0) {
        AutoFee f;
        f.row = Z::S_Jung_P;
        f.hang = "04";
        f.mok = "02";
        f.soGeRow = 23;
        // Age is years.months, so 7.11 is still under 8. A rate of 30 in the fee row gives the
        // factor 1.3.
        if (SumAge_S < 8) {
            f.m = 1 + zx(Z::G_EtcJu_8Age_Y).PriceJe_S / 100.0f;
            f.name = QString::fromUtf8("정맥내주사수기료-8세미만");
            f.code = feeCode(f.row, 2) + QStringLiteral("18");
            f.suffix = QStringLiteral("300");
        } else {
            f.name = QString::fromUtf8("정맥내주사수기료");
            f.code = feeCode(f.row, 2);
        }
        // A ward batch charges one fee a day, on no more days than there were injections: 3
        // injections in 5 ward days give 3 days.
        if (countEach)
            f.dos = n;
        else if (!perVisit && k != 12 && batch)
            f.day = std::min(s, n);
        addAutoLine(f);
    }
}

void Class_W_SumPrice::dripLines()
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    const int counts[] = {h.Dim_WonNeSuYek100_Cnt, h.Dim_WonNeSuYek500_Cnt, h.Dim_WonNeSuYek1000_Cnt};
    static const char *const names[] = {"정맥내점적주사수기료(100ml미만)", "정맥내점적주사수기료(100~500ml)",
                                            "정맥내점적주사수기료(501~1000ml)"};
    for (int b = 0; b < 3; ++b) {
        if (counts[b] <= 0)
            continue;
        AutoFee f;
        // The three volume rows must follow one another in the fee table in the order of counts
        // and names.
        f.row = short(Z::S_Su100_P + b);
        f.name = QString::fromUtf8(names[b]);
        f.code = feeCode(f.row, 2);
        f.hang = "04";
        f.mok = "03";
        f.soGeRow = 24;
        f.dos = counts[b];
        if (SumAge_S < 8) {
            f.m = 1 + zx(Z::G_Su_8Age_Y).PriceJe_S / 100.0f;
            f.name += QString::fromUtf8("-8세미만");
            f.code += QStringLiteral("17");
            f.suffix = QStringLiteral("300");
        }
        addAutoLine(f);
    }
}

void Class_W_SumPrice::inpatientDispensing()
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    const int w = h.Dim_WonNeWeYongCnt;
    int t = h.Dim_TooYakilSu;
    if (h.IpWe_I != Class_W_Const::Chart_IpWon || (w <= 0 && t <= 0) || m_in.priorIllness
        || outpatientSetA(chart().List.BunBoHum_I))
        return;
    AutoFee guide;
    guide.row = Z::JJ_IpWon_P;
    guide.name = QString::fromUtf8("처방조제복약지도료");
    guide.code = feeCode(guide.row, 2);
    guide.hang = "03";
    guide.mok = "01";
    guide.soGeRow = 19;
    // Before discharge only the guidance fee is due: in a ward batch for the medication days up to
    // the ward days, otherwise for one day.
    if (!dischargeDay()) {
        if (m_in.wardBatch)
            guide.day = std::min(t, wardDays());
        addAutoLine(guide);
        return;
    }
    if (!m_noMedOnDischarge && t >= 1)
        addAutoLine(guide);

    const int d = m_daysAfterDischarge;
    if (d > 0 || t >= 2) {
        // A day count set by an information line wins. Otherwise the discharge day itself is taken
        // off, unless m_noMedOnDischarge is set: 4 days give 3, or stay 4 with the flag.
        if (d > 0)
            t = d;
        else if (!m_noMedOnDischarge)
            t -= 1;
        // The copy keeps the receipt item and subtotal row of the guidance line. The number of
        // days picks the fee row, so the line itself counts one day.
        AutoFee f = guide;
        f.row = Z::JJ_Day_P(short(t));
        f.name = QString::fromUtf8("퇴원후조제료(%1일분)").arg(t);
        f.code = feeCode(f.row, 2);
        if (SumAge_S < 6) {
            f.m = 1 + zx(Z::G_JoJe_6Age_Y).PriceJe_S / 100.0f;
            f.name += QString::fromUtf8("-6세미만");
            f.code += QStringLiteral("20");
            f.suffix = QStringLiteral("600");
        }
        f.day = 1;
        addAutoLine(f);
        if (d > 0)
            return;
    }
    if (w > 0) {
        AutoFee f;
        // t was lowered only from 2 or more, so it is below 1 here only when no medication days
        // were counted at all.
        f.row = t < 1 ? Z::JJ_We_Only_P : Z::JJ_We_NeBok_P;
        f.name = t < 1 ? QString::fromUtf8("퇴원후조제료(외용약)") : QString::fromUtf8("퇴원후조제료(내복외용동시)");
        f.code = feeCode(f.row, 2);
        f.ilBan = 6;
        f.hang = "03";
        f.mok = "02";
        f.soGeRow = 20;
        addAutoLine(f);
    }
}

bool Class_W_SumPrice::inHouseMedication() const
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    return h.Dim_WonNePiHaJuCnt > 0 || h.Dim_WonNeJungMekCnt > 0 || h.Dim_WonNeSuYek100_Cnt > 0
           || h.Dim_WonNeSuYek500_Cnt > 0 || h.Dim_WonNeSuYek1000_Cnt > 0 || h.Dim_WonNeWeYongCnt > 0
           || h.Dim_EtcJuSa_Cnt > 0 || (h.Dim_WonNeNeBokCnt > 0 && !m_noMedOnDischarge);
}

void Class_W_SumPrice::drugManagement()
{
    const bool present = inHouseMedication();
    // The discharge day goes on even without medication on this chart, because the fee for the
    // whole stay can fall due then.
    if ((!present && !dischargeDay()) || m_in.priorIllness)
        return;
    const int t = std::max(chart().Head.Dim_TooYakilSu, 1);
    const short k = chart().List.BunBoHum_I;
    // Dates as YYYYMMDD sort as text in date order. This test comes first, so the older rules hold
    // for every kind.
    if (chart().List.Ymd_t < QLatin1String("20020101"))
        drugManagementBefore2002(t);
    else if (k == 15)
        drugManagementInpatient(t, present, true);
    else if (drugManagementSetB(k))
        outpatientDrugManagement(t);
    else
        drugManagementInpatient(t, present, false);
}

void Class_W_SumPrice::drugManagementBefore2002(int t)
{
    AutoFee f;
    f.row = Z::JJ_YakPum_We_P;
    f.name = kOutpatientMgmt;
    f.code = feeCode(f.row, 3);
    f.hang = "01";
    f.mok = "03";
    f.soGeRow = 4;
    f.iII = 1;
    if (outpatientSetA(chart().List.BunBoHum_I)) {
        f.day = t;
        addAutoLine(f);
        return;
    }
    const bool discharge = dischargeDay();
    inpatientDrugManagement(Z::JJ_YakPum_Ip_P, kInpatientMgmt,
                            m_in.wardBatch && !discharge ? std::min(t, wardDays()) : 1);
    // With 5 medication days, one is charged at the inpatient row above and 4 at the outpatient
    // row.
    if (discharge && t >= 2) {
        f.day = t - 1;
        addAutoLine(f);
    }
}

// From 2002: kind 15 by the day, other inpatient kinds once on the
// discharge day for the in-house medication days of the whole stay.
void Class_W_SumPrice::drugManagementInpatient(int t, bool present, bool industrial)
{
    const bool discharge = dischargeDay();
    if (industrial) {
        if (discharge && present) {
            inpatientDrugManagement(Z::JJ_YakPum_Ip_P, kInpatientMgmt, 1);
            if (t >= 2)
                outpatientDrugManagement(t - 1);
        } else if (m_in.wardBatch) {
            inpatientDrugManagement(Z::JJ_YakPum_Ip_P, kInpatientMgmt, std::min(t, wardDays()));
        } else if (present) {
            inpatientDrugManagement(Z::JJ_YakPum_Ip_P, kInpatientMgmt, 1);
        }
        return;
    }
    if (!discharge)
        return;
    // An unset callback counts as 0 days, and medication on this chart adds one: 5 counted days
    // become the 6-day row, charged once.
    int n = m_in.inHouseDays ? m_in.inHouseDays(m_in.stayStart, m_in.stayEnd) : 0;
    if (present)
        ++n;
    if (n <= 0)
        return;
    inpatientDrugManagement(Z::YK_Day_Ip_P(short(n)), kInpatientMgmt + QStringLiteral(" %1일분").arg(n), 1);
    if (m_daysAfterDischarge > 0)
        outpatientDrugManagement(m_daysAfterDischarge);
    else if (t > 1)
        outpatientDrugManagement(m_noMedOnDischarge ? t : t - 1);
}

void Class_W_SumPrice::outpatientDrugManagement(int days)
{
    AutoFee f;
    // The days choose the row, so the line keeps its single day: 7 days are one 7-day fee, not
    // seven fees.
    f.row = Z::YK_Day_We_P(short(days));
    f.name = kOutpatientMgmt + QStringLiteral(" %1일분").arg(days);
    f.code = feeCode(f.row, 3);
    f.hang = "01";
    f.mok = "03";
    f.soGeRow = 4;
    f.iII = 1;
    addAutoLine(f);
}

// Inpatient drug management is priced with the fees of the admission date;
// the chart date's fees are in hand again right after it.
void Class_W_SumPrice::inpatientDrugManagement(short row, const QString &name, double day)
{
    AutoFee f;
    f.row = row;
    f.name = name;
    f.code = feeCode(row, 3);
    f.hang = "01";
    f.mok = "03";
    f.soGeRow = 4;
    f.iII = 1;
    f.day = day;
    if (!m_in.feesOn) {
        addAutoLine(f);
        return;
    }
    const orv::app::ZxTable admission = m_in.feesOn(m_in.stayStart);
    const orv::app::ZxTable *chartDate = m_zx;
    // Points at a local copy for this one line, so it must be set back before the function ends.
    m_zx = &admission;
    addAutoLine(f);
    m_zx = chartDate;
    // Called for its effect, not its result: the feesOn set up in SumPrice loads the shared
    // Zx_Dim(), which would otherwise keep the admission date's fees.
    m_in.feesOn(SumYmd_T);
}
