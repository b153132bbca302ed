#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

// Patient counts of table `person` on `db`; 0 when the query fails (its
// failure left for the windows' reporter).
namespace Class_W_SubFunction {

// Number of registered patients.
int Count_Person_L(orv::app::AdoConnection &db = orv::app::programDb());
// Number of patients first registered (`ymdstart_t`) on `Ymd_t` (YYYYMMDD).
int Count_Person_New_L(const QString &Ymd_t, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace Class_W_SubFunction
