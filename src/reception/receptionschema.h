#pragma once
#include "app/db/schema.h"

#include <QList>

#include <span>

// The schema place of patient registration and reception: `person`,
// `personjohap` and the visit row `list`, in their final shape (the columns
// the schema upgrade adds to `person` and `list` included, last, in the
// upgrade's order, so that a new and an upgraded database end alike);
// `reserve`, the appointments; `yejin`, the pre-examination notes (key
// `ChartNo_T`, `Ymd_T`, `Row_I`), which the schema upgrade creates on an older
// database from the definition here.
namespace orv::reception {

// One row per patient; key `chartno_t`.
std::span<const orv::app::Schema::Column> personColumns();
// One row per insurance card of a patient; indexed by `chartno_t`.
std::span<const orv::app::Schema::Column> personJohapColumns();
// One row per visit; key `chartno_t`, `ymd_t`, `kwa_i`, `ipwe_i`; indexed by
// `ymd_t` and each day list's order, the waiting lists' by an index that
// holds every column they read.
std::span<const orv::app::Schema::Column> listColumns();

QList<orv::app::Schema::Table> tables();

} // namespace orv::reception
