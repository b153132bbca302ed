#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "app/text/numbertext.h"
#include "claimfiles/edilists/statementlist.h"

#include <QString>

namespace orv::app {
class SpreadModel;
}

// The differential-fee figures of a claim month (form 060: claim week) and
// claim group: the figures grid's column 1, rows 1 (doctors' working days)
// and 2 (open days) typed by the clerk, rows 3 to 8 computed.
namespace orv::claimfiles::edilists {

// The days of the period: the claim month's, or in form 060 for a week item
// ("2주 : 08~14") its last day minus its first plus 1.
int periodDays(const MasterChoice &choice);
// The average number of doctors: the configured count, or with more than
// one doctor and working days `w` above 0, w / d rounded half up to 2
// decimals (d 0: the period's days); 0 becomes 1.
float averageDoctors(short doctors, double w, double d, int period);
// The differential index of `f` consultations per doctor per day, half up
// at 7 decimals.
float differentialIndex(int f);
// The shortest decimal text of a single-precision value ("0.9986842").
QString floatText(float value);

// The field of typed row 1 ("근무일수") or 2 ("개원일수"): days with
// decimals, 0 to app::kLargestDays.
orv::app::NumberField typedFigureField(int row);

// Computes rows 3 to 8 of the figures grid `cha` for the choice (rows 3
// to 7 always from the general claim; row 8 only in form 060). Rows 3 to 8
// are blanked when the institution class of the user's own slot is above 1
// or the period has no treatment day, and when the rule of typed numbers
// refuses a typed row: then that refusal is returned, else done.
orv::app::Verdict chaDung(orv::app::SpreadModel &cha, const MasterChoice &choice,
             orv::app::AdoConnection &db = orv::app::programDb(),
             const orv::app::SetupRecord &rec = Setup_Rec());

} // namespace orv::claimfiles::edilists
