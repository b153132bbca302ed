// Totals and shares of a visit: the insured and uninsured totals from the
// subtotal rows, the surcharge of the payer, the patient's share by
// insurance kind, the claim and the amount to collect.
#include "billing/engine/patientshare.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "billing/engine/kindsets.h"
#include "billing/engine/class_w_sumprice.h"
#include "billing/rules/class_w_zxconst.h"
#include "billing/rules/lineclass.h"
#include "chart/records/chartrec.h"

#include <QDate>

#include <algorithm>
#include <cmath>

using Z = Class_W_ZxConst;

namespace orv::billing {

// Division by 10 before truncating drops the last digit: 12,345 becomes 1234.5, then 1234, then
// 12,340. Negative amounts move toward zero too, so -12,345 gives -12,340 and not -12,350.
double cutTo10(double amount) { return std::trunc(amount / 10) * 10; }

namespace {

double cutTo100(double amount) { return std::trunc(amount / 100) * 100; }

// The amount written as text, the way a number prints: no trailing zeros.
QString amountText(double amount) { return QString::number(amount, 'g', 15); }

// Looks at the printed form, so a decimal digit counts as a last character: with n 1, 120.5 ends
// in "5" and passes. An amount shorter than n characters is tested whole.
bool lastCharsNotZero(double amount, int n)
{
    return orv::app::leadingNumber(amountText(amount).right(n)) != 0;
}

} // namespace

double roundAmountToCollect(double s, short askSwVer, short sunapJulsa)
{
    // Certification mode is decided first, so rules 2 to 6 have no effect of their own here and
    // cut to 100.
    if (askSwVer == -1)
        return sunapJulsa == 1 ? cutTo10(s) : cutTo100(s);
    switch (sunapJulsa) {
    // 12,340 ends in "40", so it becomes 12,440 and is cut to 12,400; 12,300 ends in "00" and
    // stays as it is.
    case 2: return cutTo100(lastCharsNotZero(s, 2) ? s + 100 : s);
    // A tie goes to the even hundred: 12,350 gives 123.5 and then 12,400, while 12,250 gives 122.5
    // and then 12,200.
    case 3: return roundHalfEvenDecimal(s / 100, 0) * 100;
    case 4: return cutTo10(s);
    // 12,345 becomes 12,355 and is cut to 12,350; 12,340 stays.
    case 5: return cutTo10(lastCharsNotZero(s, 1) ? s + 10 : s);
    case 6: return roundHalfEvenDecimal(s / 10, 0) * 10;
    default: return cutTo100(s);
    }
}

} // namespace orv::billing

using namespace orv::billing;

namespace {

// The whole code must match after trimming and upper-casing: " v073 " is found, "V0731" is not.
bool rareDiseaseCode(const QString &code)
{
    static const QStringList kCodes = {"V073", "V074", "V075", "V076", "V077", "V078", "V081",
                                       "V082", "V083", "V084", "V085", "V086", "V087", "V088"};
    return kCodes.contains(code.trimmed().toUpper());
}

// Admission and discharge on the chart date.
bool oneDayStay(const QString &ymd, const QString &start, const QString &end)
{
    const QDate s = QDate::fromString(start.trimmed(), QStringLiteral("yyyyMMdd"));
    const QDate e = QDate::fromString(end.trimmed(), QStringLiteral("yyyyMMdd"));
    // The day count includes both ends, so the same date gives 1 and a discharge on the next day
    // gives 2. A chart outside any stay has blank dates, which do not parse, and the answer is
    // false.
    return end == ymd && s.isValid() && e.isValid() && s.daysTo(e) + 1 == 1;
}

} // namespace

// The fee table holds rates as percentages in the price column: 30 becomes 0.3. Use shareValue for
// rows that hold an amount in won.
double Class_W_SumPrice::shareRate(short row) const { return zx(row).PriceJe_S / 100.0; }

double Class_W_SumPrice::shareValue(short row) const { return zx(row).PriceJe_S; }

// Insured material and act-fee amounts, the uninsured total and the CT and
// MRI amounts from the subtotal rows.
void Class_W_SumPrice::sumSubtotalRows()
{
    Class_W_Rec_Chart_Head &h = chart().Head;
    Class_W_Rec_List &v = chart().List;
    // Everything summed or set conditionally below starts at 0, so a second calculation of the
    // same chart does not add to the first. Price_B_De_S is left alone because advanceFundRule may
    // have filled it during the line loop and inpatientShare still needs it.
    v.Price_B_Tot_S = v.Price_B_Cho_S = v.Price_B_Bu_S = v.Price_B_Jang_S = v.Price_S_Bi_S = 0;
    h.Price_So_1_S = h.Price_So_2_S = h.Price_CT_1_S = h.Price_CT_2_S = 0;
    for (short r = 1; r <= Class_W_Rec_Chart_Head::kSoGeRows; ++r) {
        if (TotalPrice_Hap_B(v.BunBoHum_I, r, 0)) {
            // For rows 1 to 3 and row 21 only this amount enters the insured totals. Their Su
            // amount is left out, and so bears no surcharge.
            h.Price_So_1_S += h.SoGe_Je_S(r);
            if (r > 3 && r != 21)
                h.Price_So_2_S += h.SoGe_Su_S(r);
        } else {
            v.Price_S_Bi_S += h.SoGe_Je_S(r) + (r > 3 ? h.SoGe_Su_S(r) : 0);
        }
    }
    // These amounts are a breakdown taken whatever the insured test said. They are used to apply a
    // separate rate and must not be added to the total again.
    h.Price_CT_1_S = h.SoGe_Je_S(41) + h.SoGe_Je_S(42);
    h.Price_CT_2_S = h.SoGe_Su_S(41) + h.SoGe_Su_S(42);
}

// The insured outpatient's share of `t`: a rate for rare diseases and
// dialysis, hospitals and totals above the threshold, else the fixed copay
// (at 65 and over its own row, never above the total).
double Class_W_SumPrice::insuredOutpatientShare(double t)
{
    Class_W_Rec_List &v = chart().List;
    const short hc = m_in.institutionClass;
    // Cleared first so that 1 remains only when the senior copay row was used in this calculation.
    v.SW_Etc3_I = 0;
    double b = 0;
    // This case comes before the institution class and the threshold, so it applies at any total:
    // a rare disease code on the first diagnosis turns 50,000 into 15,000.
    if (v.BunJinRou_I == 5) {
        b = rareDiseaseCode(chart().Dis(1).TukJung_T) ? t * 0.3 : t * shareRate(Z::B_BH_TuSerk_Y);
        v.YulYek_I = 10;
    } else if (hc == 2 || t > shareValue(Z::U_Yek_P)) {
        // The threshold test is strict: a total equal to it still takes a fixed copay unless the
        // institution class is 2.
        b = t * shareRate(Z::B_BH_We_Yul_Y);
        v.YulYek_I = 10;
    } else if (hc == 3) {
        b = shareValue(Z::B_BH_We_Yek_P);
        v.YulYek_I = 30;
    } else {
        const bool senior = orv::app::leadingNumber(v.Age_T) >= 65;
        b = shareValue(senior ? Z::B_BH_We_Yek_65Age_P : Z::B_BH_We_Yek_P);
        if (senior)
            v.SW_Etc3_I = 1;
        // With a copay of 1,500 and a total of 1,230 the patient owes 1,230.
        b = std::min(b, cutTo10(t));
        v.YulYek_I = 30;
    }
    return cutTo10(b);
}

// The medical-aid outpatient's share of `t` (kinds 2-5); kinds 4 and 5 set
// the disabled fund's part.
double Class_W_SumPrice::aidOutpatientShare(double t)
{
    Class_W_Rec_Chart_Head &h = chart().Head;
    Class_W_Rec_List &v = chart().List;
    const double ct = h.Price_CT_1_S + h.Price_CT_2_S;
    const bool clinic = m_in.institutionClass == 0;
    // Outside-prescription lines counted in PsCount_I select the other price column of the same
    // row, so the line loop must have finished before this is read.
    const double prescriptionCopay = PsCount_I == 0 ? shareValue(Z::B_Bo_We2_P) : zx(Z::B_Bo_We2_P).PriceHeng_S;
    double b = 0;
    switch (v.BunBoHum_I) {
    case 2:
        b = shareValue(Z::B_Bo_We1_P);
        break;
    case 3:
        // A clinic charges the fixed copay plus a rate on CT and MRI only; other institutions
        // apply the rate to the whole total. With a copay of 1,000, CT of 100,000 and a rate of
        // 15%, the clinic's patient owes 16,000.
        b = cutTo10(clinic ? prescriptionCopay + ct * shareRate(Z::B_Bo_We2_Y) : t * shareRate(Z::B_Bo_We2_Y));
        break;
    default:
        if (!clinic) {
            // The patient's share stays 0 here because the fund takes all of it.
            v.Price_B_Jang_S = cutTo10(t * shareRate(Z::B_Bo_We2_Y));
        } else {
            v.Price_B_Jang_S = shareValue(Z::B_Bo_We2JangK_P);
            // The fund's fixed part comes out of the copay: a copay of 1,000 and a fund part of
            // 750 leave 250 without CT or MRI.
            b = cutTo10(prescriptionCopay - v.Price_B_Jang_S + ct * shareRate(Z::B_Bo_We2_Y));
        }
        break;
    }
    v.YulYek_I = 30;
    return b > t ? cutTo10(t) : b;
}

// The inpatient's share of `t` (kinds 7-11 and 21-25), cut to 10 for a
// day-settled visit; disabled kinds move it to the fund, the advance is
// taken off.
double Class_W_SumPrice::inpatientShare(double t, bool settled)
{
    const Class_W_Rec_Chart_Head &h = chart().Head;
    Class_W_Rec_List &v = chart().List;
    const short kind = v.BunBoHum_I;
    auto settledCut = [&](double x) { return settled ? cutTo10(x) : x; };
    if (kind == 7 || kind == 21) {
        const double ct = h.Price_CT_1_S + h.Price_CT_2_S;
        v.YulYek_I = 10;
        // CT and MRI take the outpatient rate and the rest the inpatient rate. For a total of
        // 200,000 with 50,000 of CT, at 50% and 20%, the share is 25,000 + 30,000 = 55,000.
        return settledCut(ct > 0 ? ct * shareRate(Z::B_BH_We_Yul_Y) + (t - ct) * shareRate(Z::B_BH_Ip_Y)
                                 : t * shareRate(Z::B_BH_Ip_Y));
    }
    if (kind == 8 || kind == 22)
        return settledCut(t * shareRate(Z::B_Bo_Ip1_Y));
    // The Je amount of subtotal row 17 is taken out before the rate, so the patient bears no share
    // of it.
    double b = settledCut((t - h.SoGe_Je_S(17)) * shareRate(Z::B_Bo_Ip2_Y));
    if (kind == 10 || kind == 11 || kind == 24 || kind == 25) {
        v.Price_B_Jang_S = b;
        b = 0;
    }
    if (v.Price_B_De_S > 0)
        b -= v.Price_B_De_S;
    return b;
}

// Needs finished subtotal rows, PsCount_I and BuLim_B, so both the normal and the flat-fee path
// call it after their last line is in place.
void Class_W_SumPrice::PatientShareCalc()
{
    Class_W_Rec_Chart_Head &h = chart().Head;
    Class_W_Rec_List &v = chart().List;
    const short kind = v.BunBoHum_I;
    const bool settled = v.IpWe_I == Class_W_Const::Chart_WeRe || oneDayStay(h.Ymd_t, m_in.stayStart, m_in.stayEnd);
    const bool outpatientAid = inRange(kind, 1, 5);
    const bool general = kind == 0 || kind == 6 || kind == 20;
    const bool known = inRange(kind, 0, 29);

    sumSubtotalRows();
    h.Price_GaSanYul_S = (outpatientAid && BuLim_B) ? 0 : payerRate();
    // The surcharge is on act fees alone: 3,000 of material, 10,000 of act fees and a rate of 0.15
    // give 1,500 and a total of 14,500.
    h.Price_GaSanKum_S = h.Price_So_2_S * h.Price_GaSanYul_S;
    double t = h.Price_So_1_S + h.Price_So_2_S + h.Price_GaSanKum_S;
    t = (outpatientAid || settled) ? cutTo10(t) : t;

    // Kinds that reach no branch below, such as 12 or 26, keep a share of 0, so their whole total
    // becomes the claim.
    double b = 0;
    if (general) {
        v.YulYek_I = t > shareValue(Z::U_Yek_P) ? 10 : 30;
        v.Price_S_Tot_S = t;
    } else if (kind == 1) {
        b = insuredOutpatientShare(t);
    } else if (outpatientAid) {
        b = aidOutpatientShare(t);
    } else if (inRange(kind, 7, 11) || inRange(kind, 21, 25)) {
        b = inpatientShare(t, settled);
    }
    v.Price_B_Tot_S = t;
    if (known) {
        v.Price_B_Bu_S = b;
        v.Price_B_Cho_S = general ? 0 : t - b - ((kind == 4 || kind == 5) ? v.Price_B_Jang_S : 0);
        v.Price_S_SuNap_S = (general ? t : b) + v.Price_S_Bi_S;
    }
    // Must follow the block above, whose split it overrides: the claim takes the whole insured
    // total and only the uninsured part is collected.
    if (v.BunJinRou_I == 9) {
        v.Price_B_Bu_S = 0;
        v.Price_B_Cho_S = t;
        v.Price_S_SuNap_S = v.Price_S_Bi_S;
    }
    if (settled)
        v.Price_B_Tot_S = cutTo10(v.Price_B_Tot_S);
    v.Price_S_Tot_S = v.Price_B_Tot_S + v.Price_S_Bi_S;
    if (settled)
        v.Price_S_Tot_S = cutTo10(v.Price_S_Tot_S);
    // Rounding comes last, once the uninsured part is included, so the collected sum is rounded as
    // one amount.
    if (settled && known)
        v.Price_S_SuNap_S = roundAmountToCollect(v.Price_S_SuNap_S, m_in.certificationMode, m_in.roundingRule);
}
