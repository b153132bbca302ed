#include "claims/statement/statementtables.h"

#include "app/rules/subfunction_codes.h"
#include "billing/rules/class_w_zxconst.h"

#include <cmath>

namespace orv::claims::statement {

namespace {

using Z = Class_W_ZxConst;

constexpr short kOut = 1;
constexpr short kIn = 2;
constexpr short kDialysisOnly = 1;
constexpr short kNoDialysis = 2;

double je(const orv::app::ZxTable &zx, short row) { return double(zx[std::size_t(row)].PriceJe_S); }
double heng(const orv::app::ZxTable &zx, short row) { return double(zx[std::size_t(row)].PriceHeng_S); }

// The whole part of dose × days (a 32-bit float product).
double wholeDoses(const Class_W_Rec_Ask_Myu &m) { return std::trunc(double(m.DosAsk_S * m.Day_S)); }

} // namespace

StatementKind statementKind(int type)
{
    // Types 22 and 23 take the same insurance class and differ only in the dialysis test, so a
    // visit fits one of them, not both.
    switch (type) {
    case 11: return {kIn, 0, 1, {17, 28}, 0};
    case 12: return {kIn, 0, 0, {7, 21}, 0};
    case 21: return {kOut, 0, 1, {16}, kNoDialysis};
    case 22: return {kOut, 0, 0, {1}, kDialysisOnly};
    case 23: return {kOut, 0, 0, {1}, kNoDialysis};
    case 31: return {kIn, 1, 0, {8, 22}, 0};
    case 32: return {kIn, 2, 0, {9, 23}, 0};
    case 33: return {kIn, 0, 0, {10, 11, 24, 25}, 0};
    case 41: return {kOut, 1, 0, {2}, kDialysisOnly};
    case 42: return {kOut, 1, 0, {2}, kNoDialysis};
    case 43: return {kOut, 2, 0, {3}, kDialysisOnly};
    case 44: return {kOut, 2, 0, {3}, kNoDialysis};
    case 45: return {kOut, 0, 0, {4, 5}, kDialysisOnly};
    case 46: return {kOut, 0, 0, {4, 5}, kNoDialysis};
    case 51: return {kIn, 0, 0, {13, 26}, 0};
    case 52: return {kOut, 0, 0, {12}, 0};
    case 61: return {kIn, 0, 0, {15, 27}, 0};
    case 62: return {kOut, 0, 0, {14}, 0};
    default: return {};
    }
}

bool takesClaimPeriod(int type) { return statementKind(type).ipWe == kIn || type == 21 || type == 52 || type == 62; }

Consultations consultations(short bunChoJeJin)
{
    // Class 8, for instance, adds one initial and one return consultation, of which the return one
    // is at night or on a holiday. Unlisted classes add nothing.
    switch (bunChoJeJin) {
    case 1: return {1, 0, 0, 0};
    case 2:
    case 3:
    case 15: return {1, 0, 1, 0};
    case 4:
    case 17:
    case 18: return {0, 1, 0, 0};
    case 5:
    case 6:
    case 16: return {0, 1, 0, 1};
    case 7: return {1, 1, 0, 0};
    case 8: return {1, 1, 0, 1};
    case 9: return {0, 2, 0, 0};
    case 10: return {0, 2, 0, 1};
    case 11:
    case 13: return {1, 1, 1, 1};
    case 12:
    case 14: return {0, 2, 0, 2};
    case 19: return {0, 1, 1, 0};
    case 20: return {2, 0, 0, 0};
    default: return {};
    }
}

float roundedPrice(float dosAsk, float day, float danGa)
{
    // 1.5 × 3 × 115 is 517.5 and gives 518. Multiplying in doubles could put a product on the
    // other side of a half and change the won.
    const float product = dosAsk * day * danGa;
    return float(M_DefModule::Round_Half_Up(double(product), 0));
}

double truncatedToTens(double amount) { return std::trunc(amount / 10) * 10; }

void countLine(Class_W_Rec_Ask_Head &h, int row, const Class_W_Rec_Ask_Myu &m)
{
    double added = 0;
    // -1 means no limit, while a limit of 0 does hold and keeps the count at 0.
    double cap = -1;
    if ((row >= 2 && row <= 16) || row == 18) {
        added = m.Day_S;
        cap = h.TotNeWon_I;
    } else if (row == 19 || row == 20) {
        added = m.Day_S;
        cap = h.YouYang_I;
    } else if (row == 22 || row == 23) {
        if (m.I_II_I != 1)
            return;
        added = m.Day_S;
        cap = h.TotNeWon_I;
    } else if (row == 17 || row == 24 || row == 25 || (row >= 41 && row <= 48)) {
        added = wholeDoses(m);
    } else {
        if (m.BunChongGu_I != 1)
            return;
        added = wholeDoses(m);
    }
    // The limit applies to the running count, so the head's day numbers must be set before the
    // first line: 8 days plus 5 with 10 visit dates give 10.
    double count = h.SoGe_He_S(row) + added;
    if (cap >= 0 && count > cap)
        count = cap;
    h.setSoGe_He_S(row, count);
}

Shares statementShares(const Class_W_Rec_Ask_Head &h, short hospitalClass, const orv::app::ZxTable &zx)
{
    const double t = h.Price_Tot_S;
    const double v = h.TotNeWon_I;
    const double p = h.Ps_Count_I;
    const bool rate = h.YulYek1_I == 1 || h.YulYek2_I == 1;
    switch (h.AskSw_I) {
    case 12: return {t * je(zx, Z::B_BH_Ip_Y) / 100, 0};
    case 23:
        if (hospitalClass == 2 || rate)
            return {t * je(zx, Z::B_BH_We_Yul_Y) / 100, 0};
        if (hospitalClass != 3 && h.YulYek3_I == 1)
            return {v * je(zx, Z::B_BH_We_Yek_65Age_P), 0};
        return {v * je(zx, Z::B_BH_We_Yek_P), 0};
    case 31: return {t * je(zx, Z::B_Bo_Ip1_Y) / 100, 0};
    case 32:
    case 33: return {(t - h.SoGe_Je_S(17)) * je(zx, Z::B_Bo_Ip2_Y) / 100, 0};
    case 42: return {v * je(zx, Z::B_Bo_We1_P), 0};
    case 44:
        if (hospitalClass != 0)
            return {t * je(zx, Z::B_Bo_We2_Y) / 100, 0};
        // With 5 visit dates and 2 prescriptions, 3 take the Je price and 2 the Heng price.
        return {(v - p) * je(zx, Z::B_Bo_We2_P) + p * heng(zx, Z::B_Bo_We2_P), 0};
    case 46:
        if (hospitalClass != 0)
            return {0, v * je(zx, Z::B_Bo_We2JangK_P)};
        return {(v - p) * je(zx, Z::B_Bo_We2Jang_P) + p * heng(zx, Z::B_Bo_We2Jang_P),
                v * je(zx, Z::B_Bo_We2JangK_P)};
    // The types not named here carry no share, so the whole total is claimed.
    default: return {};
    }
}

void applyTotals(Class_W_Rec_Ask_Head &h, short hospitalClass, short careKind, const orv::app::ZxTable &zx)
{
    const float surcharge = float(h.Price_So_2_S) * float(h.Price_GaSanYul_S) / 100.0f;
    h.Price_GaSanKum_S = M_DefModule::Round_Half_Up(double(surcharge), 0);
    // The total comes before the shares, because statementShares reads it from the head.
    h.Price_Tot_S = truncatedToTens(h.Price_So_1_S + h.Price_So_2_S + h.Price_GaSanKum_S);
    const Shares s = statementShares(h, hospitalClass, zx);
    h.Price_BuDam_S = truncatedToTens(s.buDam);
    if (careKind == 9)
        h.Price_BuDam_S = 0;
    h.Price_Jang_S = truncatedToTens(s.jang);
    h.Price_Dae_S = 0;
    // Taken from the amounts already cut: a total of 12340 with a patient's share of 3702 cut to
    // 3700 leaves 8640, so the parts add up to the total.
    h.Price_Chong_S = h.Price_Tot_S - h.Price_BuDam_S - h.Price_Jang_S;
}

} // namespace orv::claims::statement
