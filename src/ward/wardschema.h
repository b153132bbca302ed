#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the inpatient ward. For now the tables the chart
// reads: the stays `ip_inf` (key `chartno_t`, `col_i`: one row per stay of
// a patient) and the deposits `ip_jangbu` (key `chartno_t`, `col_i`,
// `ymd_t`: one row per stay and payment date).
namespace orv::ward {

QList<orv::app::Schema::Table> tables();

} // namespace orv::ward
