#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

namespace orv::chart {

// The statement-memo code valid at `ymd` ("YYYYMMDD"): the code of the
// drug and fee master row of category 53 with blank Korean and English
// names and the latest date not after `ymd`; "" when there is none (or the
// read failed: left for the windows' reporter).
QString statementMemoCode(const QString &ymd, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chart
