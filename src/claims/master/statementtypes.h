#pragma once
#include "claims/review/reviewgroups.h"

#include <QString>

#include <optional>

// What a statement type (`AskSw_I`, 11 to 62) makes of a statement: its
// in/out kind, category, 공상 flag and the visits it takes; the visit
// counters of a visit kind; the surcharge row of a payer class.
namespace orv::claims::master {

struct StatementType {
    short ipWe = 1;     // 1 outpatient, 2 inpatient
    short jong = 0;     // statement category
    short kongSang = 0; // 1 for the 공상 types 11 and 21
    // The visits a statement of the type takes (`list` columns); no
    // classes: every visit.
    ClassSet classes;
    // Care kind (`bunjinrou_i`) test: 0 none, 1 dialysis only (5), 2 all
    // but dialysis.
    short dialysis = 0;
};

// The type's table row; `hospitalClass` is the institution class of the
// user's settings slot (type 46 is category 6 with a class, else 8). Type
// 43 takes the dialysis visits of classes 3, 4 and 5; a type outside the
// table is an outpatient statement of category 0 without a visit filter.
StatementType statementType(short askSw, short hospitalClass);

// The claim period of a statement type runs from the claim start to the
// claim end (inpatients, types 52 and 62), else it is the listed days.
bool takesClaimPeriod(short askSw);

// The inpatient types: 11, 12, 31, 32, 33, 51, 61 (the deletions of an
// outpatient-only or inpatient-only build bind this list).
const ClassSet &inpatientStatementTypes();
bool isInpatientStatement(short askSw);

// Row of the automatic-fee table holding the surcharge rate of a payer
// class (the first digit of the type); nullopt: the rate is 0.
std::optional<short> surchargeRow(int payerClass);

// First and return visits counted for a visit kind (`bunchojejin_i`).
struct VisitCounts {
    short choJin = 0;
    short jeJin = 0;
    short choJinSimKong = 0;
    short jeJinSimKong = 0;
    bool operator==(const VisitCounts &) const = default;
};
VisitCounts visitCounts(short bunChoJeJin);

} // namespace orv::claims::master
