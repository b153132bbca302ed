#pragma once
#include <QString>

// A patient's outstanding balance over the visit rows of `list`: the unpaid
// amounts less the outstanding amounts paid in cash and by card, in won, and
// never below 0. No rows or a database error (shown by the engine) give 0.
namespace Class_W_SubFunction {

// Over every visit of the chart number, or of department `Kwa` when it is
// above 0.
double Misu_Find_S(const QString &FindChtNo, short Kwa);
// Over the visits up to and including `Ymd` ("YYYYMMDD").
double Misu_Gein_S(const QString &ChtNo, const QString &Ymd);

} // namespace Class_W_SubFunction
