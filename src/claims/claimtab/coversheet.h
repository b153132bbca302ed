#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QDate>
#include <QString>

namespace orv::app {
class SpreadModel;
}

namespace orv::claims::claimtab {

// Fills the industrial-accident claim cover sheet Sp_W_SanChong from the
// claim master of the claim month (the year item's first four characters
// and the month item's first two) and claim group: the ordinary statements
// (master category = group followed by 0) of types 61 and 62 counted and
// their total costs added in (11, 5)/(12, 5) all, (11, 7)/(12, 7) type 61,
// (11, 8)/(12, 8) type 62 (left empty without statements; supplementary,
// additional and omitted claims are not counted); the institution cells of
// the group's settings slot, the claim sentence in (14, 4) and the claim
// date `today` and claimant in (16, 8) and (18, 8). The statements are
// read on `db`; a failed read is recorded for the windows' reporter and
// fills the sheet as a month without statements. Returns the number of
// statements counted.
int fillCoverSheet(orv::app::SpreadModel &sheet, const QString &yearItem, const QString &monthItem, short claimGroup,
                   const orv::app::SetupRecord &setup, const QDate &today,
                   orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claims::claimtab
