/*
 * Counts patients, in total or by first registration day, through one shared helper.
 */
#include "app/records/subfunction_counts.h"

#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace {

constexpr auto kAllPersons = "SELECT COUNT(chartno_t) AS c FROM person";
constexpr auto kNewPersons = "SELECT COUNT(chartno_t) AS c FROM person WHERE ymdstart_t = ?";

// The query must name its result column "c". COUNT(chartno_t) passes over rows whose chart number
// is NULL.
int countOf(const Sql &q, AdoConnection &db)
{
    AdoRecordset rs;
    return Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows ? rs.Int(QStringLiteral("c")) : 0;
}

} // namespace

namespace Class_W_SubFunction {

int Count_Person_L(AdoConnection &db) { return countOf(Sql(kAllPersons), db); }

int Count_Person_New_L(const QString &Ymd_t, AdoConnection &db) { return countOf(Sql(kNewPersons, {Ymd_t}), db); }

} // namespace Class_W_SubFunction
