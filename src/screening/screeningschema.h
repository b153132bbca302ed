#pragma once
#include "app/db/schema.h"

#include <QList>

// The schema place of the health screening: the waiting entry of a
// screening, `totlab_degi` (key `chartno_t`, `ymd_t`), which reception
// writes when it receives a patient for a screening, the catalogue's
// `totlab_setup` and `totlab_setup_list`, a screening's `totlab_head`,
// `totlab_add`, `totlab_list` and `totlab_pic`, and the finding-text
// templates `totlab_memo` and `xray_reportmemo`.
namespace orv::screening {

QList<orv::app::Schema::Table> tables();

} // namespace orv::screening
