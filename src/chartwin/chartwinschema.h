#pragma once
#include "app/db/schema.h"

#include <QList>

// The tables of the chart windows: the patients' history notes (`history`)
// and the prepared pick-list entries (`select_item`).
namespace orv::chartwin {

QList<orv::app::Schema::Table> tables();

} // namespace orv::chartwin
