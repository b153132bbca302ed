#pragma once
#include "app/db/schema.h"

#include <QList>

#include <span>

// The schema place of the chart records: `chart_head`, `chart_soge`,
// `chart_slip`, `chart_dis`, `chart_month`, and the orders a chart sends to
// the examination desks, `lab_list`, `xray_list`, `physic_list`. Chart key:
// `chartno_t`, `ymd_t`, `kwa_i`, `ipwe_i`; `chart_dis` is keyed by month
// (`ym_t`), `chart_month` by year (`yyyy_t`) without the in/outpatient part;
// the desk orders by `chartno_t`, `ymd_t`, `listrow_i` (the line on the
// day's order paper, whatever the department). Each desk order line also
// has its own number `linekey_l` (kLineKey), given by the database when the
// line is first stored and kept while the line stays on the paper, however
// it is renumbered: the paper and the desks find a line by it.
namespace orv::chart {

inline constexpr const char *kLineKey = "linekey_l";

std::span<const orv::app::Schema::Column> headColumns();
std::span<const orv::app::Schema::Column> subtotalColumns();
// With the index `chart_slip_code_t` on `code_t`.
std::span<const orv::app::Schema::Column> slipColumns();
std::span<const orv::app::Schema::Column> diagnosisColumns();
std::span<const orv::app::Schema::Column> monthColumns();
std::span<const orv::app::Schema::Column> labOrderColumns();
std::span<const orv::app::Schema::Column> xrayOrderColumns();
std::span<const orv::app::Schema::Column> physicOrderColumns();

QList<orv::app::Schema::Table> tables();

} // namespace orv::chart
