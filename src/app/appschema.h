#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the base subsystem.
namespace orv::app {

// The tables of settings (`setup`), users (`userlist`), the phone book
// (`telbook`), calendar memos (`schedule`) and holidays (`holiday`), with the
// upgrade's version table `db_update` and `vac_report_Setup`.
QList<Schema::Table> tables();

// The columns of `userlist`, `telbook` and `schedule`, for the widths of the
// boxes bound to them.
QList<Schema::Column> userColumns();
QList<Schema::Column> phoneBookColumns();
QList<Schema::Column> calendarMemoColumns();

} // namespace orv::app
