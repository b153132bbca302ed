/*
 * Works out the money of a statement head once its subtotals are in it. applyTotals writes
 * surcharge, total, share, fund amount and claim amount into the head step by step, and each step
 * reads what the earlier ones stored. statementShare changes nothing: it picks the formula by
 * statement type and takes its rates and fixed amounts from the automatic-fee table.
 */
#include "claims/master/statementtotals.h"

#include "app/rules/subfunction_codes.h"
#include "billing/rules/class_w_zxconst.h"

#include <QStringList>

#include <cmath>

namespace orv::claims::master {

namespace {

using Z = Class_W_ZxConst;

double amountOf(const orv::app::ZxTable &zx, short row) { return zx[std::size_t(row)].PriceJe_S; }
double rateOf(const orv::app::ZxTable &zx, short row) { return amountOf(zx, row) / 100; }

bool isDialysisSpecialCode(const QString &code)
{
    static const QStringList codes{"V073", "V074", "V075", "V076", "V077", "V078", "V081",
                                   "V082", "V083", "V084", "V085", "V086", "V087", "V088"};
    return codes.contains(code);
}

} // namespace

// Cuts toward zero, so 12,345 gives 12,340 and a negative share of -1,239 gives -1,230.
double cutToTensWon(double amount) { return std::trunc(amount / 10) * 10; }

Share statementShare(const Class_W_Rec_Ask_Head &h, const ShareBasis &b, const orv::app::ZxTable &zx)
{
    const double tot = h.Price_Tot_S;
    const double ct = h.Price_CT_1_S + h.Price_CT_2_S;
    const bool rateScheme = h.YulYek1_I == 1 || h.YulYek2_I == 1;
    Share s;
    // The weekly rates leave the fund amount 0. Types without a weekly case fall through to the
    // ordinary table below.
    if (b.weekly) {
        switch (h.AskSw_I) {
        case 12: return {tot * rateOf(zx, Z::B_BH_Ip_Y), 0};
        case 22: return {tot * rateOf(zx, Z::B_BH_TuSerk_Y), 0};
        case 32:
        case 33: return {(tot - h.SoGe_Je_S(17)) * rateOf(zx, Z::B_Bo_Ip2_Y), 0};
        default: break;
        }
    }
    switch (h.AskSw_I) {
    case 12: s.buDam = ct * rateOf(zx, Z::B_BH_We_Yul_Y) + (tot - ct) * rateOf(zx, Z::B_BH_Ip_Y); break;
    case 22:
        s.buDam = isDialysisSpecialCode(b.specialCode) ? tot * 0.3 : tot * rateOf(zx, Z::B_BH_TuSerk_Y);
        break;
    case 23:
        if (b.hospitalClass == 2 || rateScheme)
            s.buDam = tot * rateOf(zx, Z::B_BH_We_Yul_Y);
        else if (b.hospitalClass == 3)
            s.buDam = h.TotNeWon_I * amountOf(zx, Z::B_BH_We_Yek_P);
        else
            s.buDam = b.visitShares;
        break;
    case 31: s.buDam = tot * rateOf(zx, Z::B_Bo_Ip1_Y); break;
    case 32:
        s.buDam = (tot - h.SoGe_Je_S(17)) * rateOf(zx, Z::B_Bo_Ip2_Y);
        if (h.Price_Dae_S > 0)
            s.buDam -= h.Price_Dae_S;
        break;
    // The aid share goes to the fund amount here, and Price_Dae_S makes the patient's share
    // negative. With a total of 100,000, column 17 at 0, a rate of 10 and Price_Dae_S 5,000, that
    // is -5,000 and 10,000, so applyTotals claims 95,000.
    case 33:
        if (h.Price_Dae_S > 0)
            s.buDam = -h.Price_Dae_S;
        s.jang = (tot - h.SoGe_Je_S(17)) * rateOf(zx, Z::B_Bo_Ip2_Y);
        break;
    case 42:
    case 46: s.buDam = b.visitShares; break;
    case 44: s.buDam = b.hospitalClass != 0 ? tot * rateOf(zx, Z::B_Bo_We2_Y) : b.visitShares; break;
    default: break;
    }
    if (h.AskSw_I == 46)
        s.jang = h.TotNeWon_I * amountOf(zx, Z::B_Bo_We2JangK_P);
    return s;
}

void applyTotals(Class_W_Rec_Ask_Head &h, const TotalsBasis &b, const orv::app::ZxTable &zx)
{
    h.Price_GaSanKum_S = M_DefModule::Round_Half_Up(h.Price_So_2_S * h.Price_GaSanYul_S / 100, 0);
    h.Price_Tot_S = cutToTensWon(h.Price_So_1_S + h.Price_So_2_S + h.Price_GaSanKum_S);
    const Share s = statementShare(h, b.share, zx);
    h.Price_BuDam_S = s.buDam;
    h.Price_Jang_S = s.jang;
    // Must follow statementShare, which still needs TotNeWon_I for its day-based amounts. The fund
    // amount it gave stays.
    if (b.appendShare) {
        h.Price_BuDam_S = b.appendShare(h.Price_Tot_S);
        h.YouYang_I = 0;
        h.TotNeWon_I = 0;
        h.TooYakJoosa_I = 0;
        h.TooYakNebok_I = 0;
    }
    if (b.careKind == 9)
        h.Price_BuDam_S = 0;
    h.Price_BuDam_S = cutToTensWon(h.Price_BuDam_S);
    h.Price_Jang_S = cutToTensWon(h.Price_Jang_S);
    h.Price_Chong_S = h.Price_Tot_S - h.Price_BuDam_S - h.Price_Jang_S;
    // Comes after the claim amount on purpose: with total 50,000, share 10,000, discounts 3,000
    // and non-covered 1,000, the claim stays 40,000 while the share drops to 8,000.
    if (b.certification && b.discounts > b.nonCovered)
        h.Price_BuDam_S -= b.discounts - b.nonCovered;
}

} // namespace orv::claims::master
