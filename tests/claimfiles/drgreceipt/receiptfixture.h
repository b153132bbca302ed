#pragma once
#include "support/dbtest.h"

#include "app/db/adorecordset.h"
#include "claimfiles/claimfilesschema.h"

// What the receipt's tests on a database share: the receipt tables, the
// stays with the columns the room look-up reads, and a count of rows.
namespace orvtest::drgreceipt {

inline QList<orv::app::Schema::Table> receiptTables()
{
    using namespace orv::app;
    static const Schema::Column stay[] = {Schema::text("chartno_t", 15), Schema::i16("col_i"),
                                          Schema::text("startymd_t", 8), Schema::text("room_t", 10)};
    QList<Schema::Table> out =
        tablesNamed(orv::claimfiles::tables(), {QStringLiteral("drg_yshead"), QStringLiteral("drg_yslist")});
    out << Schema::table("ip_inf", stay, {QStringLiteral("chartno_t"), QStringLiteral("col_i")});
    return out;
}

// The first field of the first row of `sql` on the program's connection; -1
// when the read fails or finds no row.
inline qint64 count(const char *sql, QVariantList args = {})
{
    using namespace orv::app;
    AdoRecordset rs;
    return rs.Open(programDb(), Sql(sql, std::move(args))) == QueryResult::Rows ? rs.Fields(0).toLongLong() : -1;
}

} // namespace orvtest::drgreceipt
