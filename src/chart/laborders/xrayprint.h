#pragma once
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"

#include <QByteArray>
#include <QString>

// The doctor's chart's raw print of the x-ray order paper for the x-ray
// room's dot-matrix or receipt printer: CP949 text lines ended by CR LF,
// with the printer's control bytes SO (14), DC3 (19), ESC (27) and NUL (0).
namespace orv::chart {

class ChartScreen;

// The bytes of the print of the doctor's (`setup.User.User_DrName_T`)
// rows not yet taken (taken flag other than -1), for the patient and visit
// of the screen (`rec.List.Age_T` the visit's age), at the clock's time;
// empty when no row counts. Item names are fitted to 37 bytes, film and
// additional names to 26, never splitting a Korean character; numbers in
// their shortest decimal form.
QByteArray xrayPrintBytes(const ChartScreen &screen, const ChartRecord &rec = ChartRec(),
                          const orv::app::SetupRecord &setup = Setup_Rec());

// The port of printer choice `choice` of the chart's printer box: "LPT1" ..
// "LPT8" for choices 1 to 8; empty for every other choice (0 "출력 않함",
// 9 the page printer, 10-13), which prints nothing.
QString xrayPrintPort(int choice);

// XrayPaper_Print: the print written to the device or file the user set
// for the port of `choice` (replacing a file). Failures print nothing and
// say nothing, as on a printer that is off.
void XrayPaper_Print(const ChartScreen &screen, int choice, const ChartRecord &rec = ChartRec(),
                     const orv::app::SetupRecord &setup = Setup_Rec());

} // namespace orv::chart
