#pragma once
#include "app/db/schema.h"

#include <QList>

#include <span>

// The schema place of the inpatient ward: the stays `ip_inf` (key
// `chartno_t`, `col_i`: one row per stay of a patient), the deposits
// `ip_jangbu` (key `chartno_t`, `col_i`, `ymd_t`: one row per stay and
// payment date; each payment also has its own number `depositkey_l`, given
// by the database), the beds `room_setup` (key `room_t`, `bed_t`) and room
// classes `room_gbsetup` (key `gb_t`) of the ward board, and the older-form
// inpatient receipts `ip_yshead` (key `ymd_t`, `no_i`) with their cells
// `ip_yslist` (key `ymd_t`, `no_i`, `colys_i`, `rowys_i`), and the nursing
// notes `nurse_chart` (key `chartno_t`, `ymd_t`, `time_t`; each note also
// has its own number `notekey_l`, given by the database).
namespace orv::ward {

QList<orv::app::Schema::Table> tables();
// The columns of `nurse_chart` a note's write sets, in table order (its own
// number, which the database gives, not among them).
std::span<const orv::app::Schema::Column> nurseChartColumns();

} // namespace orv::ward
