#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

// Sums the front desk shows from the payment rows and the visit rows, in
// won. A failed read gives 0 and is recorded (DbFailures) for the windows'
// reporter.
namespace orv::payments {

// A patient's outstanding balance from the passbook rows (`list_append`)
// not deleted, of every date, of department `kwa` when it is above 0:
// unpaid - received in cash - received by card; 0 without rows, on an error
// and when it would be below 0.
double Bank_Misu_S(const QString &chartNo, short kwa, orv::app::AdoConnection &db = orv::app::programDb());

// A patient's remaining advance payment over every visit row: the advances
// less their corrections; 0 without visits, on an error and below 0.
double SunSu_Find_S(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());

// The visit's prescription count (`count_ps_i`), read on a second
// connection; 0 when there is no such visit or on an error.
short PsCount_Find_I(const QString &chartNo, const QString &ymd, short kwa, short ipwe);

} // namespace orv::payments
