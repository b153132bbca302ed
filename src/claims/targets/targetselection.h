#pragma once
#include "app/settings/setup_rec.h"
#include "chart/services/claimservices.h"

#include <QString>
#include <QStringList>

namespace orv::app {
class SpreadModel;
}

// The claim targets: every statement that a claim month's visits and
// admissions will produce, one row of the 30-column claim-target grid each
// (columns in claims/targets/claimtarget.h). Both selections empty the grid
// first, read through two connections of their own with the program-wide
// engine's settings, write nothing, run to their end without yielding, and
// leave Zx_Dim loaded for the claim month's (the week's) first day,
// department index 0 (claims/targets/claimfees.h). Without automatic fees
// of that group valid on that day the selection tells `run` so (its
// message) and leaves the grid empty. A failed query is recorded for the
// windows' reporter (the database's error; the statement goes to the log)
// and adds no rows; the selection goes on with the next admission or
// section. Amounts are summed in whole won as 64-bit integers before they
// are cut.
namespace M_DefModule {

// The targets of claim month `ym` ("YYYYMM") and `claimGroup`:
//  - statement type `typeCode` ("00" all, "11" to "62" one type, "88" DRG,
//    "91" insured and medical-aid inpatients, "92" outpatients, "99" all
//    insured), in/out selector `inOut` (0 all, 1 outpatients, 2
//    inpatients);
//  - `codes`: for an additional claim, only visits with an order line of
//    one of these codes (without regard to case) take part; empty: all.
// Admissions of the month (kind by type; DRG kind 10 only with "88"; the
// departments of the claim group when more than one claim department is set
// up) give one row each from their visits in the claim period, marked "1",
// "0", "0", total and share cut to tens; an admission without visits gives
// none. Outpatients give one row per statement: dialysis (care kind 5) and
// other outpatients, the insured ones split by the fixed-amount threshold
// (row U_Yek_P of the automatic fees). A class-16 visit that a listed
// kind-6 admission already claims is not listed again. Rows sorted by
// columns 3, 4, 5, 1, 6, 7, 8, 9. Progress after each admission and each
// day row.
void SelectClaimTargets(orv::app::SpreadModel &grid, const QString &ym, short claimGroup,
                        orv::chart::ClaimRunContext &run, const QString &typeCode, short inOut,
                        const QStringList &codes, const orv::app::SetupRecord &setup = Setup_Rec());

// The targets of one claim week of `ym`: `weekItem` as the week combo
// gives it ("9 : ..." the whole month), `kwaText` the claim-group item
// ("1 01.내과,02.소아과": the group from its first two characters, the
// department from characters 3 and 4). Admissions of that department give
// one row with the claim period clipped to the week (columns 13 and 14);
// outpatients one row per visit (class 16 not listed), columns 5 to 7
// empty. Rows sorted by columns 3, 4, 5, 1, 6, 7, 8, 9, 10. An unreadable
// week item leaves the grid empty.
void SelectClaimTargetsWeekly(orv::app::SpreadModel &grid, const QString &ym, const QString &weekItem,
                              const QString &kwaText, orv::chart::ClaimRunContext &run, const QString &typeCode,
                              short inOut);

} // namespace M_DefModule
