#pragma once
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"

namespace orv::chart {

class ChartScreen;

// The open patient handed to the desk about to open, in the shared
// hand-over record.
//
// Standard hand-over (Public_Dim_Set_B of each window): with no patient open
// (the name panel blank) the record is cleared and the result is false.
// Otherwise ChartNo_T is the trimmed chart-number box; Nm_T, JuMin_T,
// Sex_T, Age_T the trimmed patient panels 0, 1, 2, 3; Ymd_T the chart date:
// the doctor's chart's date combo "YYYYMMDD", the administration chart's date
// box text as it stands; Kwa_I the department code of Panel_W_Kwa; Sil_I the
// user's room; IpWe_I 1 or 2 from Panel_W_IpWe. Program_I, Code_T and Kind_I
// keep their values. True.
bool Public_Dim_Set_B(const ChartScreen &screen, const orv::app::SetupRecord &rec = Setup_Rec(),
                      orv::app::PublicDimRecord &dim = Public_Dim());

// Desk hand-over (the laboratory, x-ray and physiotherapy desks, and the
// administration chart's vaccination): as the standard one, except that
// ChartNo_T is the chart-number box untrimmed and Ymd_T the chart date as
// "YYYY-MM-DD"; with no patient open the record is cleared. Returns whether
// a patient was handed over.
bool Desk_Hand_Over(const ChartScreen &screen, const orv::app::SetupRecord &rec = Setup_Rec(),
                    orv::app::PublicDimRecord &dim = Public_Dim());

// "YYYYMMDD" formatted with the mask "&&&&-&&-&&" (characters placed as they come).
QString dashedYmd(const QString &ymd);

} // namespace orv::chart
