#pragma once
#include "chart/records/chartrec.h"

#include <QString>

namespace orv::chart {

// List_XraySw_Update: the open visit's x-ray desk switch. Nothing when no
// visit was found at loading (`rec.List.Finded_B`); otherwise the visit
// record takes the value and the `list` row of the key (chart number, date
// "YYYYMMDD", department, in/outpatient) is written only when its stored
// switch differs. A failed write is shown by the engine; no row, no write.
void List_XraySw_Update(const QString &ChartNo_T, const QString &Ymd_T, short Kwa_I, short IpWe_I, short SW_Xray_I,
                        ChartRecord &rec = ChartRec());

} // namespace orv::chart
