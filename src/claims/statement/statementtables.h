#pragma once
#include "app/rules/zxdim.h"
#include "claims/master/askrec.h"
#include "claims/master/statementtypes.h"

#include <QList>
#include <QString>

#include <optional>

// The fixed tables of the itemised claim statement: what a statement type
// makes of the statement, the consultation counters of a visit, the counts
// of the subtotal rows, and the totals with the patient's share.
namespace orv::claims::statement {

// What a statement type (11 to 62) makes of a statement.
struct StatementKind {
    short ipWe = 1;     // 1 outpatient, 2 inpatient
    short jong = 0;     // 1 medical aid class 1, 2 class 2, else 0
    short kongSang = 0; // 1 for the 공상 types 11 and 21
    // The insurance classes (`list.bunbohum_i`) of the visits it takes;
    // empty: every visit (a type outside the table).
    QList<short> classes;
    // The treatment-class test on `list.bunjinrou_i`: 0 none, 1 dialysis
    // (5) only, 2 all but dialysis.
    short dialysis = 0;
    bool operator==(const StatementKind &) const = default;
};
StatementKind statementKind(int type);

// Whether the statement's visits are those of the claim period (the
// inpatient types and 21, 52 and 62) rather than the listed visit days.
bool takesClaimPeriod(int type);

// The automatic-fee row of the surcharge rate for the first digit of the
// type is the claim master's (none, rate 0, for a digit outside 1 to 6).
using master::surchargeRow;

// Initial and return consultations a visit's consultation class
// (`bunchojejin_i`) adds, and of those the night or holiday ones.
struct Consultations {
    short choJin = 0;
    short jeJin = 0;
    short choJinSimKong = 0;
    short jeJinSimKong = 0;
    bool operator==(const Consultations &) const = default;
};
Consultations consultations(short bunChoJeJin);

// The amount of a line: dose × days × unit price as a 32-bit float product,
// half up to whole won.
float roundedPrice(float dosAsk, float day, float danGa);
// The amount cut to tens of won (the units and any fraction dropped).
double truncatedToTens(double amount);

// Adds line `m`, which falls into subtotal row `row`, to the row's count:
// rows 2-16 and 18 its days up to the visit dates, 19 and 20 its days up to
// the care days, 22 and 23 the days of class I lines up to the visit dates,
// 17, 24, 25 and 41-48 the whole part of dose × days, every other row the
// whole part of dose × days of fee-item lines (`BunChongGu_I` 1) only.
void countLine(Class_W_Rec_Ask_Head &head, int row, const Class_W_Rec_Ask_Myu &m);

// The patient's share and the disabled fund's share of a statement before
// any cut: `head` holds its type, total, visit dates, prescriptions, share
// flags and row 17's class I amount; `hospitalClass` is the institution
// class of the user's settings slot.
struct Shares {
    double buDam = 0;
    double jang = 0;
    bool operator==(const Shares &) const = default;
};
Shares statementShares(const Class_W_Rec_Ask_Head &head, short hospitalClass, const orv::app::ZxTable &zx);

// The totals from the class I and II sums: the surcharge on class II, the
// total cut to tens, the shares cut to tens (the patient's 0 when the
// treatment class `careKind` is 9) and the claim amount.
void applyTotals(Class_W_Rec_Ask_Head &head, short hospitalClass, short careKind, const orv::app::ZxTable &zx);

} // namespace orv::claims::statement
