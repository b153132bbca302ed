#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of fee calculation and the cash desk: the automatic-fee
// table `automedi` (one row per row number of one dated version of one
// department group, key `ymd_t`, `ganada_i`, `row_i`) with its change stamp
// `automedi_stamp` (a new stamp with every write to the fee table, from this
// program or any other, so that the fee rows kept in memory by Zx_Read are
// read again once it moved), and the prescription issue and order numbers
// in use, `ps_number` and `order_number` (key date, department, number).
// They exist, empty, from the first start, so that a new database prices
// and numbers from the first day.
namespace orv::billing {

QList<orv::app::Schema::Table> tables();

} // namespace orv::billing
