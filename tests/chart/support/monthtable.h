#pragma once
#include "app/db/adoconnection.h"

namespace orvtest {

// Makes the month write of a chart save fail: `chart_month` with its key
// only. The save's lock on the row (lockChartSave) is still taken; the
// visit day's column is missing.
inline const orv::app::Sql kMonthWithoutMonths[] = {
    orv::app::Sql("DROP TABLE chart_month"),
    orv::app::Sql("CREATE TABLE chart_month (yyyy_t varchar(4) NOT NULL DEFAULT ' ', chartno_t varchar(15) NOT NULL "
                  "DEFAULT ' ', kwa_i smallint NOT NULL DEFAULT 0, PRIMARY KEY (chartno_t, kwa_i, yyyy_t))"),
};

} // namespace orvtest
