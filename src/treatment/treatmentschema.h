#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the treatment room: the vaccine catalogue `vac_setup`,
// the dose marks `vac_order` and the doses given `vac_list`
// (vaccination/vaccinetables.h), created on a new database; and the tables
// the schema upgrade creates: the additional orders of a visit `AddOrder_Slip` (key
// `chartno_t`, `ymd_t`, `kwa_i`, `row_i`), the order bundles `AddRt_Head`
// (key `ltitlecode_t`, `stitlecode_t`, `rtcode_t`) and their lines
// `AddRt_Slip` (the same key and `row_i`), and the stock ledger: suppliers
// `stock_office`, stocked items per supplier `stock_medi`, stock levels
// `stock_jego`, closing runs `stock_jobday` and movements `stock_list`. The
// upgrade creates them on an older database from the definitions here.
namespace orv::treatment {

QList<orv::app::Schema::Table> tables();

} // namespace orv::treatment
