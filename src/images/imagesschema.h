#pragma once
#include "app/db/schema.h"

#include <QList>

namespace orv::images {

// The clinical images' index: table `capture`, one row per image file of a
// patient. Rows come from the doctor's chart (its drawings) and from the
// outside capture program, so the table has no primary key and every
// column but `key` takes NULL; an index on `key` and one on `code`, `ymd`.
QList<orv::app::Schema::Table> tables();

// The typed columns of `capture`, for the widths a writer cuts to.
const orv::app::Schema::Table &captureTable();

} // namespace orv::images
