/*
 * Finds the statement-memo code with one query, whose parameters are bound in order: category,
 * then date.
 */
#include "chart/grids/statementmemo.h"

#include "app/db/class_adoengine.h"

namespace orv::chart {

namespace {
// YYYYMMDD text sorts in date order, so the first row is the latest; code_t settles equal dates.
constexpr auto kStatementMemoCode =
    "SELECT code_t FROM medi WHERE bunbohum_i = ? AND COALESCE(TRIM(nmk_t), '') = '' "
    "AND COALESCE(TRIM(nme_t), '') = '' AND ymd_t <= ? ORDER BY ymd_t DESC, code_t LIMIT 1";
constexpr int kStatementMemoCategory = 53;
} // namespace

QString statementMemoCode(const QString &ymd, orv::app::AdoConnection &db)
{
    orv::app::AdoRecordset rs;
    QString code;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, orv::app::Sql(kStatementMemoCode, {kStatementMemoCategory, ymd})) == orv::app::QueryResult::Rows)
        code = rs.Fields(0).toString().trimmed();
    return code;
}

} // namespace orv::chart
