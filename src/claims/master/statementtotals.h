#pragma once
#include "app/rules/zxdim.h"
#include "claims/master/askrec.h"

#include <QString>

#include <functional>

// The totals of a statement and the patient's share. The rate of an
// automatic-fee row is its price / 100, the amount of a row the price
// itself; amounts are doubles, "cut to tens" drops the units digit of the
// whole part.
namespace orv::claims::master {

double cutToTensWon(double amount);

// What the share of a statement rests on besides its head.
struct ShareBasis {
    short hospitalClass = 0;  // institution class of the settings slot
    QString specialCode;      // special code of the first diagnosis
    double visitShares = 0;   // sum of the visits' patient shares
    // The weekly table: type 12 one inpatient rate, type 22 always the
    // dialysis rate, types 32 and 33 the aid rate less nothing, all of it
    // the patient's share.
    bool weekly = false;
};

// The share and disabled-fund amount of the statement type, before any
// cut: `head` holds Price_Tot_S, the CT parts, sum column 17 of subtotal
// I, Price_Dae_S, the share scheme and the visit days.
struct Share {
    double buDam = 0;
    double jang = 0;
    bool operator==(const Share &) const = default;
};
Share statementShare(const Class_W_Rec_Ask_Head &head, const ShareBasis &basis, const orv::app::ZxTable &zx);

// Everything after the lines are written, in order: the surcharge
// (subtotal II × Price_GaSanYul_S / 100, half up), the total cut to tens,
// the share by type (`appendShare` replaces it for an additional claim with
// picked codes, which also zeroes the day counts), care kind 9 zeroes it,
// share and disabled-fund amount cut to tens, the claim amount; in
// certification mode a discount sum above the non-covered sum lowers the
// share by the difference, the claim amount as it was.
struct TotalsBasis {
    ShareBasis share;
    std::function<double(double tot)> appendShare; // of Price_Tot_S
    short careKind = 0;     // build-list column 25
    bool certification = false;
    double discounts = 0;   // sum of the visits' discounts
    double nonCovered = 0;  // sum of the visits' non-covered amounts
};
void applyTotals(Class_W_Rec_Ask_Head &head, const TotalsBasis &basis, const orv::app::ZxTable &zx);

} // namespace orv::claims::master
