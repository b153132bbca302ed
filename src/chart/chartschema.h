#pragma once
#include "app/db/schema.h"

#include <QList>

#include <span>

// The schema place of the chart records: `chart_head`, `chart_soge`,
// `chart_slip`, `chart_dis`, `chart_month`. Chart key: `chartno_t`, `ymd_t`,
// `kwa_i`, `ipwe_i`; `chart_dis` is keyed by month (`ym_t`), `chart_month`
// by year (`yyyy_t`) without the in/outpatient part.
namespace orv::chart {

std::span<const orv::app::Schema::Column> headColumns();
std::span<const orv::app::Schema::Column> subtotalColumns();
// With the index `chart_slip_code_t` on `code_t`.
std::span<const orv::app::Schema::Column> slipColumns();
std::span<const orv::app::Schema::Column> diagnosisColumns();
std::span<const orv::app::Schema::Column> monthColumns();

QList<orv::app::Schema::Table> tables();

} // namespace orv::chart
