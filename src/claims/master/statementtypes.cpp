/*
 * Fixed lookup tables written as switches, without state or database access. A statement type
 * gives its in/out kind, category and visit filter, a payer class its surcharge row, and a visit
 * kind its counters. Values outside a table fall to a default instead of failing.
 */
#include "claims/master/statementtypes.h"

#include "billing/rules/class_w_zxconst.h"

namespace orv::claims::master {

namespace {

constexpr short kOut = 1;
constexpr short kIn = 2;
constexpr short kDialysisOnly = 1;
constexpr short kNoDialysis = 2;

} // namespace

StatementType statementType(short askSw, short hospitalClass)
{
    // Each row fills StatementType in field order: ipWe, jong, kongSang, classes, dialysis. The
    // constants are plain shorts and kOut equals kDialysisOnly, so a swapped position would still
    // compile.
    switch (askSw) {
    case 11: return {kIn, 0, 1, {17, 28}, 0};
    case 12: return {kIn, 0, 0, {7, 21}, 0};
    case 21: return {kOut, 0, 1, {16}, kNoDialysis};
    case 22: return {kOut, 0, 0, {1}, kDialysisOnly};
    case 23: return {kOut, 0, 0, {1}, kNoDialysis};
    case 31: return {kIn, 1, 0, {8, 22}, 0};
    case 32: return {kIn, 2, 0, {9, 23}, 0};
    case 33: return {kIn, 6, 0, {10, 11, 24, 25}, 0};
    case 41: return {kOut, 1, 0, {2}, kDialysisOnly};
    case 42: return {kOut, 1, 0, {2}, kNoDialysis};
    case 43: return {kOut, 2, 0, {3, 4, 5}, kDialysisOnly};
    case 44: return {kOut, 2, 0, {3}, kNoDialysis};
    case 45: return {kOut, 0, 0, {4, 5}, kDialysisOnly};
    // The cast is needed because braces refuse to narrow the int of the conditional to short.
    case 46: return {kOut, short(hospitalClass != 0 ? 6 : 8), 0, {4, 5}, kNoDialysis};
    case 51: return {kIn, 0, 0, {13, 26}, 0};
    case 52: return {kOut, 0, 0, {12}, 0};
    case 61: return {kIn, 0, 0, {15, 27}, 0};
    case 62: return {kOut, 0, 0, {14}, 0};
    default: return {};
    }
}

const ClassSet &inpatientStatementTypes()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const ClassSet types{11, 12, 31, 32, 33, 51, 61};
    return types;
}

bool isInpatientStatement(short askSw) { return inpatientStatementTypes().contains(askSw); }

bool takesClaimPeriod(short askSw)
{
    return isInpatientStatement(askSw) || askSw == 52 || askSw == 62;
}

std::optional<short> surchargeRow(int payerClass)
{
    // Type 46, for example, has payer class 4 and shares its row with class 3.
    switch (payerClass) {
    case 1:
    case 2: return Class_W_ZxConst::G_BH_Heng_Y;
    case 3:
    case 4: return Class_W_ZxConst::G_Bo_Heng_Y;
    case 5: return Class_W_ZxConst::G_Ja_Heng_Y;
    case 6: return Class_W_ZxConst::G_San_Heng_Y;
    default: return std::nullopt;
    }
}

VisitCounts visitCounts(short bunChoJeJin)
{
    // The values are choJin, jeJin, choJinSimKong, jeJinSimKong. The last two count again visits
    // already in the first two: kind 8 is one first and one return visit, the return one also in
    // jeJinSimKong.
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
    case 19: return {1, 1, 1, 0};
    case 20: return {2, 0, 0, 0};
    default: return {};
    }
}

} // namespace orv::claims::master
