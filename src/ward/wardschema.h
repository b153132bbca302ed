#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the inpatient ward: the stays `ip_inf` (key
// `chartno_t`, `col_i`: one row per stay of a patient), the deposits
// `ip_jangbu` (key `chartno_t`, `col_i`, `ymd_t`: one row per stay and
// payment date), and the beds `room_setup` (key `room_t`, `bed_t`) and room
// classes `room_gbsetup` (key `gb_t`) of the ward board.
namespace orv::ward {

QList<orv::app::Schema::Table> tables();

} // namespace orv::ward
