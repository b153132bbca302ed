#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the examination desks. For now the item catalogues
// the chart and the desks read: `lab_setup` (with its result unit),
// `xray_setup` and `physic_setup`, one row per catalogue line, key `g_t`,
// `n_t` (catalogue order).
namespace orv::examdesks {

QList<orv::app::Schema::Table> tables();

} // namespace orv::examdesks
