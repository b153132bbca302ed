/*
 * Finds which master tables are empty and words the notice about them. One constant table drives
 * the names, the checks and the labels, so its order is the order of every result.
 */
#include "app/records/mastertables.h"

#include "app/db/schema.h"

using namespace orv::app;

namespace {

struct MasterTable {
    const char *name;
    const char *label; // as the list bar calls its window
    // Fetches at most one row, enough to tell empty from filled without counting.
    const char *anyRow;
};

constexpr MasterTable kTables[] = {
    {"medi", "약품·수가", "SELECT 1 AS x FROM medi LIMIT 1"},
    {"automedi", "자동수가", "SELECT 1 AS x FROM automedi LIMIT 1"},
    {"dis", "병명", "SELECT 1 AS x FROM dis LIMIT 1"},
    {"johap", "조합", "SELECT 1 AS x FROM johap LIMIT 1"},
    {"post", "우편번호", "SELECT 1 AS x FROM post LIMIT 1"},
};

} // namespace

namespace orv::app::MasterTables {

QStringList names()
{
    QStringList out;
    for (const MasterTable &t : kTables)
        out << QString::fromLatin1(t.name);
    return out;
}

QStringList empty(AdoConnection &db)
{
    QStringList out;
    for (const MasterTable &t : kTables) {
        const QString name = QString::fromLatin1(t.name);
        AdoRecordset rs;
        // Only NoRows counts as empty; a failed read gives another result, and a missing table is
        // not queried.
        if (Schema::tableExists(db, name)
            && Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(t.anyRow)) == QueryResult::NoRows)
            out << name;
    }
    return out;
}

QString notice(const QStringList &empty)
{
    // {"post"} alone gives no text, while {"post", "medi"} lists "약품·수가(medi), 우편번호(post)", in
    // table order rather than the argument's.
    if (!empty.contains(QLatin1String("medi")) && !empty.contains(QLatin1String("automedi")))
        return {};
    QStringList named;
    for (const MasterTable &t : kTables)
        if (empty.contains(QLatin1String(t.name)))
            named << QString::fromUtf8(t.label) + QLatin1Char('(') + QLatin1String(t.name) + QLatin1Char(')');
    return QStringLiteral("기초자료가 비어 있습니다: ") + named.join(QStringLiteral(", "))
           + QStringLiteral(". 불러오는 방법은 README의 \"Master data from outside\"에 있습니다.");
}

} // namespace orv::app::MasterTables
