#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the claims. The claim master: `ask_head`, one
// row per statement, key `ym_t`, `askweek_i`, `masterbun_i`, `asksw_i`,
// `myuno_l`; `ask_slip`, one row per statement line, the same key and
// `row_i`. Text widths hold what the build copies unchanged from the visit
// rows, patients, cards and charts. `ask_soge`, keyed by `ym_t`,
// `masterbun_i`, `asksw_i`, which the monthly build clears. `ask_err`, the findings of the claim
// review, key `chartno_t`, `ymd_t`, `kwa_i`, `ipwe_i`, `err_i`. `ask_build`,
// the started and finished marks of the master builds
// (claims/master/buildmarks.h). `ask_memo`, the claim memos of a visit, key
// `chartno_t`, `ymd_t`, `kwa_i`, `ipwe_i`, `row_i`, which the schema upgrade
// creates on an older database from the definition here. The place creates
// a missing table on an existing database too.
namespace orv::claims {

QList<orv::app::Schema::Table> tables();

} // namespace orv::claims
