#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/rowtable.h"

#include <QString>

// One row of `ask_err`: a finding of the claim review (error numbers of the
// review's rules) or of the claims recalculation (25001 upward).
class Class_W_Ask_Err
{
public:
    QString ChartNo_T;
    QString Ymd_t;
    short Kwa_I = 0;
    short IpWe_I = 0;
    int Err_I = 0;
    QString Err_T;
    QString SimSaYmd_T;
    short BunBoHum_I = 0;

    // Texts empty, numbers 0.
    void Clear() { *this = Class_W_Ask_Err(); }

    // Deletes the findings of visits dated `firstYmd` to `lastYmd`
    // inclusive, of department `kwa` when it is above 0, and of the classes
    // the review group number `group` selects (every class for 0, 10, 23 and
    // numbers outside the group table). One statement in a transaction of
    // its own on `db`: done, or the database's error.
    orv::app::Verdict Delete_B(const QString &firstYmd, const QString &lastYmd, short kwa, short group,
                               orv::app::AdoConnection &db = orv::app::programDb()) const;

    // Writes the record as the row of its key (chart number, date,
    // department, in/outpatient, error number), replacing a stored one;
    // texts trimmed and cut to their widths (error text 100 bytes), an empty
    // text stored as one blank. Refused without a message (Verdict::failed())
    // when the trimmed chart number or date is empty or IpWe_I is 0. Inside a
    // transaction that `db` holds, the row is written in a savepoint of its
    // own, so a failed row leaves the others; otherwise in a transaction of
    // its own. A failure returns the database's first error for the caller
    // to show.
    orv::app::Verdict Insert_B(orv::app::AdoConnection &db = orv::app::programDb()) const;
};

// The program-wide record.
Class_W_Ask_Err &Ask_Err();

namespace orv::claims {
// `ask_err`, one row per finding, key `chartno_t`, `ymd_t`, `kwa_i`,
// `ipwe_i`, `err_i`; `err_i` is 32-bit, as the recalculation numbers its
// findings from 25001 on.
const orv::app::RowTable<Class_W_Ask_Err> &askErrTable();
} // namespace orv::claims
