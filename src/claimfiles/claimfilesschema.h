#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the claim files. For now the DRG tables: the
// reference data `drginit` (one row per DRG and year, key `key_t`; the clinic
// loads it, the program only reads it) and the statement-and-receipt of a
// DRG stay, `drg_yshead` (key `ymd_t`, `no_i`) and its lines `drg_yslist`
// (key `ymd_t`, `no_i`, `colys_i`); and the claim numbers issued per claim
// month, `ediaskno` (key `ym_t`, `no_i`). The schema upgrade creates them on an
// older database from the definitions here.
namespace orv::claimfiles {

QList<orv::app::Schema::Table> tables();

} // namespace orv::claimfiles
