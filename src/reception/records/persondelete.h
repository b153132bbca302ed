#pragma once
#include "app/base/publicstate.h"
#include "app/base/verdict.h"

#include <QString>

#include <optional>

namespace orv::reception {

// Deletes the patient's row (`person`) and insurance cards (`personjohap`)
// in one transaction (see deleteInOneTransaction), labelled "person" and
// "personjohap"; told "신상삭제완료" on success. The patient's charts,
// visits, payments and orders are left as they are.
orv::app::Verdict deletePatient(const QString &chartNo);

} // namespace orv::reception

namespace M_DefModule {

// The front desk's patient deletion: with a chart number, asks "먼저 챠트를
// 삭제 한 후 신상을 삭제 해야 합니다." and "신상을 삭제 하시겠습니까?" on the
// next line (title "신상삭제", OK and Cancel, warning icon, OK preselected);
// on OK deletes the patient (orv::reception::deletePatient) and returns the
// outcome for the window to show. Nothing without a chart number or once the
// user cancelled.
std::optional<orv::app::Verdict> Person_Delete(const QString &chartNo = Public_Dim().ChartNo_T);

} // namespace M_DefModule
