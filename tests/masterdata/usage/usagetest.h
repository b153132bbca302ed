#pragma once
#include "masterdata/masterdatatest.h"

#include "masterdata/masterdataschema.h"

// Helpers of the usage tests on a real database.
namespace usagetest {

// Recreates `table` of the master data schema, empty, with `check` added as
// a CHECK constraint, so that a case can make one insert fail.
inline QString createWithCheck(const QString &table, const char *check)
{
    for (const orv::app::Schema::Table &t : orv::masterdata::tables()) {
        if (t.name != table)
            continue;
        QString sql = t.createSql;
        sql.insert(sql.lastIndexOf(QLatin1Char(')')), QStringLiteral(", CHECK (%1)").arg(QLatin1String(check)));
        return sql;
    }
    return {};
}

} // namespace usagetest

// The fixture of the usage data tests: MasterdataFixture and a way to make
// an insert into a table fail.
template <typename Base>
class UsageFixture : public MasterdataFixture<Base>
{
protected:
    // From now on inserting a row for which `check` is false fails.
    void failInsertsUnless(const char *table, const char *check)
    {
        this->exec(orv::app::Sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))));
        this->exec(orv::app::Sql(usagetest::createWithCheck(QLatin1String(table), check)));
    }
    // "col row text" of every `ps_yb` row, by column and row.
    QStringList psRows()
    {
        QStringList out;
        AdoEngine().Open_Rs_I(orv::app::Sql("SELECT col_i, row_i, value_t FROM ps_yb ORDER BY col_i, row_i"));
        for (; AdoEngine().Rs.IsOpen() && !AdoEngine().Rs.Eof(); AdoEngine().Rs.MoveNext())
            out << QStringLiteral("%1 %2 %3")
                       .arg(AdoEngine().Rs.Int(QStringLiteral("col_i")))
                       .arg(AdoEngine().Rs.Int(QStringLiteral("row_i")))
                       .arg(AdoEngine().Rs.Text(QStringLiteral("value_t")));
        AdoEngine().Close_Rs();
        return out;
    }
    void addPs(int col, int row, const QString &text)
    {
        this->exec(orv::app::Sql::insert(QStringLiteral("ps_yb"), {"col_i", "row_i", "value_t"}, {col, row, text}));
    }
};

using UsageDbTest = UsageFixture<DbTest>;
