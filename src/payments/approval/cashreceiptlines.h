#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

namespace orv::app {
class SpreadModel;
}

namespace Class_W_SubFunction {

// The cash-receipt lines of a printed receipt from the visit's approval log
// row. Layout "G" has two copies side by side (columns 6-7 and 13-14), "S"
// one. D_gubun "Print" writes "현금(소득공제)" in row 1, the approval number in
// row 34 and the first eight characters of the identification number followed
// by seven asterisks in row 35; "Clear" empties the same cells. Any other
// layout or D_gubun leaves the grid as it is. The log row is read on `db`;
// a failed read prints the lines without its values and is recorded
// (DbFailures) for the windows' reporter.
void Set_hyunkumYS(orv::app::SpreadModel &CtlSp, const QString &Pgubun, const QString &s_chartno,
                   const QString &s_ymd, short s_kwa, short s_ipwe, const QString &D_gubun,
                   orv::app::AdoConnection &db = orv::app::programDb());

} // namespace Class_W_SubFunction
