#pragma once
#include "app/base/verdict.h"

#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>
#include <QStringList>

// Dated versions of the automatic-fee table (`automedi`), one set of rows
// per date and department group (1, 2, 3), on the connection given (the
// program's by default). Dates are "YYYYMMDD". Every value is bound. A save
// or delete that committed drops the fee rows Zx_Read keeps in memory.
namespace orv::billing {

// One row of a version as the editor grid holds it; row numbers are the
// positions (row 1 first).
struct AutoFeeRow {
    QString Nm_T;
    QString CodeY_T;
    double PriceJe_S = 0;
    double PriceHeng_S = 0;
    double PriceIL_S = 0;

    bool operator==(const AutoFeeRow &) const = default;
};

// The stored dates, newest first; empty when none (or the read failed: the
// failure is recorded for the windows' reporter).
QStringList autoFeeDates(orv::app::AdoConnection &db = orv::app::programDb());

// The rows of one version, each at the position of its row number (row
// number n at index n - 1; numbers missing in between give empty rows);
// as many rows as the highest row number read, none when nothing is
// stored (or the read failed, recorded as for autoFeeDates). Codes as
// stored.
QList<AutoFeeRow> loadAutoFee(const QString &ymd, short group, orv::app::AdoConnection &db = orv::app::programDb());

// Replaces the version of `ymd` and `group` by `rows` (row i + 1 = rows[i],
// empty rows included) in one transaction: names as typed, codes trimmed
// and cut to 100 bytes without splitting a Korean character (a blank code
// stored as " "). Verdicts: told("저장 완료") after the commit; the
// database's first error text (the old version kept), the connection's
// failure when it could not be opened.
orv::app::Verdict saveAutoFee(const QString &ymd, short group, const QList<AutoFeeRow> &rows,
                              orv::app::AdoConnection &db = orv::app::programDb());

// Deletes the version of `ymd` and `group`, other dates and groups
// untouched. done(), or the database's error as for saveAutoFee.
orv::app::Verdict deleteAutoFee(const QString &ymd, short group, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::billing
