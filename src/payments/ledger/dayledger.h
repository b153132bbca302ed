#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

namespace orv::app {
class SpreadModel;
}

// The day's cash ledger as the front desk lists it: the lines of `jangbu`
// written on a date, all of them ("금일 장부") and those of one patient
// ("개인별 장부"), 26 columns each.
namespace orv::payments {

// Headers and column count of both lists; `rowHead` is column 4's ("Row" for
// the personal list, "일련" for the day's).
void setUpLedgerList(orv::app::SpreadModel &list, const QString &rowHead);

// Fills `day` with every written line of date `ymd` ("YYYYMMDD") and
// `personal` with those of chart number `chartNo` (trimmed; an empty number
// matches no line, so manual lines never reach it). Lines are ordered by
// their number, both kinds interleaved (kind 0 first on a tie); a reserved
// line never written (time ' ') is left out; a cancelled line is listed with
// its box ticked. Amounts are plain numbers; column 10 is the cash part
// (amount received less its card part). `busy` is raised while the lists are
// filled, so the lists' cancel boxes ignore the fill; a call while it is
// raised returns at once. A failed query leaves both lists empty, without a
// message.
void Load_Day_Ledger(orv::app::SpreadModel &day, orv::app::SpreadModel &personal, const QString &chartNo,
                     const QString &ymd, bool &busy, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::payments
