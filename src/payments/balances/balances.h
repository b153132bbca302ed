#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

// A patient's outstanding balance over the visit rows of `list`: the unpaid
// amounts less the outstanding amounts paid in cash and by card, in won, and
// never below 0. No rows give 0; so does a failed read, which is recorded
// (DbFailures) for the windows' reporter.
namespace Class_W_SubFunction {

// Over every visit of the chart number, or of department `Kwa` when it is
// above 0.
double Misu_Find_S(const QString &FindChtNo, short Kwa, orv::app::AdoConnection &db = orv::app::programDb());
// Over the visits up to and including `Ymd` ("YYYYMMDD").
double Misu_Gein_S(const QString &ChtNo, const QString &Ymd, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace Class_W_SubFunction
