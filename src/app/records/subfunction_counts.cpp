#include "app/records/subfunction_counts.h"

#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace {

constexpr auto kAllPersons = "SELECT COUNT(chartno_t) AS c FROM person";
constexpr auto kNewPersons = "SELECT COUNT(chartno_t) AS c FROM person WHERE ymdstart_t = ?";

int countOf(const Sql &q)
{
    Class_AdoEngine &engine = AdoEngine();
    const int n = engine.Open_Rs_I(q) == QueryResult::Rows ? engine.Rs.Int(QStringLiteral("c")) : 0;
    engine.Close_Rs();
    return n;
}

} // namespace

namespace Class_W_SubFunction {

int Count_Person_L() { return countOf(Sql(kAllPersons)); }

int Count_Person_New_L(const QString &Ymd_t) { return countOf(Sql(kNewPersons, {Ymd_t})); }

} // namespace Class_W_SubFunction
