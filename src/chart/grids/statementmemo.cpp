#include "chart/grids/statementmemo.h"

#include "app/db/class_adoengine.h"

namespace orv::chart {

namespace {
constexpr auto kStatementMemoCode =
    "SELECT code_t FROM medi WHERE bunbohum_i = ? AND COALESCE(TRIM(nmk_t), '') = '' "
    "AND COALESCE(TRIM(nme_t), '') = '' AND ymd_t <= ? ORDER BY ymd_t DESC, code_t LIMIT 1";
constexpr int kStatementMemoCategory = 53;
} // namespace

QString statementMemoCode(const QString &ymd)
{
    Class_AdoEngine &e = AdoEngine();
    QString code;
    if (e.Open_Rs_I(orv::app::Sql(kStatementMemoCode, {kStatementMemoCategory, ymd})) == QueryResult::Rows)
        code = e.Rs.Fields(0).toString().trimmed();
    e.Close_Rs();
    return code;
}

} // namespace orv::chart
