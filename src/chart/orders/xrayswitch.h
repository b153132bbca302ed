#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "chart/records/chartrec.h"

#include <QString>

namespace orv::chart {

// List_XraySw_Update: the open visit's x-ray desk switch. Nothing when no
// visit was found at loading (`rec.List.Finded_B`); otherwise the visit
// record takes the value and the `list` row of the key (chart number, date
// "YYYYMMDD", department, in/outpatient) is written only when its stored
// switch differs; no row, no write. Once written, the record knows the
// switch stored (orv::chart::visitSwitchStored), so that the chart save
// does not write it back over a desk's later mark. Done, or the database's
// error (the record keeps the new value; the row is unchanged).
orv::app::Verdict List_XraySw_Update(const QString &ChartNo_T, const QString &Ymd_T, short Kwa_I, short IpWe_I,
                                     short SW_Xray_I, ChartRecord &rec = ChartRec(),
                                     orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chart
