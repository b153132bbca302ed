#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the examination desks. For now the tables the chart
// and the desks share: the item catalogues `lab_setup` (with its result
// unit), `xray_setup` and `physic_setup`, one row per catalogue line, key
// `g_t`, `n_t` (catalogue order); the measured values `deflab` (key
// `chartno_t`, `ymd_t`, `row_i`, `col_i`, `etclabno_i`) and `eyelab` (key
// `chartno_t`, `ymd_t`, `row_i`, `col_i`, `lr_t`), one row per value; the
// obstetric examination's `ob_bunman` (deliveries, key `chartno_t`, `ymd_t`,
// `row_i`) and `ob_san` (history, key `chartno_t`), which the schema upgrade
// creates on an older database from the definitions here; and the x-ray
// desk's reading reports `xray_report` (key `chartno_t`, `ymd_t`, `no_i`).
namespace orv::examdesks {

QList<orv::app::Schema::Table> tables();

} // namespace orv::examdesks
