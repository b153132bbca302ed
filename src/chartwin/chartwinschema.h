#pragma once
#include "app/db/schema.h"

#include <QList>

// The tables of the chart windows: the patients' history notes (`history`)
// the prepared pick-list entries (`select_item`) and the standing
// prescriptions (`rt_head`, `rt_slip`).
namespace orv::chartwin {

QList<orv::app::Schema::Table> tables();

} // namespace orv::chartwin
