/*
 * Guards and fills the automatic-fee table of a claim run. A one-row probe comes first, so a group
 * without a fee row dated on or before the day ends in a refusal and the caller's table is not
 * loaded; a failed probe or load returns the connection's errors instead.
 */
#include "claims/targets/claimfees.h"

#include "app/db/adorecordset.h"
#include "app/rules/subfunction_codes.h"

#include <QDate>

using namespace orv::app;

namespace orv::claims {

namespace {

constexpr auto kAnyFeeRow = "SELECT ymd_t FROM automedi WHERE ganada_i = ? AND row_i >= ? AND row_i <= ?"
                            " AND ymd_t <= ? LIMIT 1";

QString groupName(short group)
{
    switch (group) {
    case 1: return QStringLiteral("가군");
    case 2: return QStringLiteral("나군");
    default: return QStringLiteral("다군");
    }
}

} // namespace

short claimFeeGroup() { return Class_W_SubFunction::Kwa_To_GaNaDa_I(0); }

Verdict loadClaimFees(AdoConnection &db, const QString &ymd, ZxTable &zx)
{
    const short group = claimFeeGroup();
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kAnyFeeRow, {group, 1, kZxRows, ymd}));
    rs.Close();
    if (found == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    if (found == QueryResult::NoRows) {
        const QDate day = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
        return Verdict::refused(QStringLiteral("자동수가 %1군(%2) 자료가 없습니다 (기준일 %3). 자동수가 등록에서 입력하십시오.")
                                    .arg(group)
                                    .arg(groupName(group), day.isValid() ? day.toString(Qt::ISODate) : ymd));
    }
    // The 0 has to stay the same index as in claimFeeGroup(); otherwise the probe would vouch for
    // another group than the one loaded.
    if (!Class_W_SubFunction::Zx_Read(db, ymd, 0, zx))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

} // namespace orv::claims
