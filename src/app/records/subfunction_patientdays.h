#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

// Day counts of a patient's records: pregnancy week and in-house medication
// days, read on `db`; a failed read is left for the windows' reporter.
namespace Class_W_SubFunction {

// Pregnancy week at `ToDay_T` (YYYYMMDD) from the first `ob_san` row of the
// chart: due date `ymd_edc_t`, else LMP_To_EDC(`ymd_lmp_t`). "W주 D일" of
// (280 - days left) (beyond 40 weeks once the date has passed); empty when
// there is no row, no due date, an invalid date, or more than 280 days left.
QString OB_Ymd_T(const QString &ChartNo_T, const QString &ToDay_T,
                 orv::app::AdoConnection &db = orv::app::programDb());

// Distinct dates `ymd_t` in [Ip_St_Ymd_T, Ip_Ed_Ymd_T) of inpatient
// (`ipwe_i` 2) `chart_soge` rows of the chart with `row_i` 19, 20 or 22-26
// and `he_s` above 0, read in a record set of its own (a caller's open
// reading stays as it is). 0 on failure, and without a query when
// `TeWonil_PoHam_B` is set and the end date is invalid.
short Count_Ip_WonNe_I(const QString &ChartNo_T, const QString &Ip_St_Ymd_T, const QString &Ip_Ed_Ymd_T,
                       bool TeWonil_PoHam_B, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace Class_W_SubFunction
