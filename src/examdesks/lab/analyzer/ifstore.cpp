/*
 * Moves channel maps, visits and results between the database and plain lists, with the values
 * bound as parameters. Reads report an SQL error in a verdict beside their rows; the two saves run
 * inside a TransactionScope and reach commit() only when no statement failed. Samples filled by
 * IF_Data_Parse already carry their catalogue items, so saving results does not read the channel
 * map again.
 */
#include "examdesks/lab/analyzer/ifstore.h"

#include "app/db/directquery.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "examdesks/examdesksschema.h"

#include <algorithm>

using namespace orv::app;

namespace orv::examdesks {

namespace {

// The equipment filter sits inside the joined subquery; in an outer WHERE it would drop the
// catalogue items without a channel, which are to come back with ''.
constexpr auto kIfMapRead =
    "SELECT s.g_t, s.n_t, s.code_t, s.nm_t, COALESCE(ifs.ch_t, '') FROM lab_setup s "
    "LEFT OUTER JOIN (SELECT * FROM ifsetup WHERE eno_i = ?) ifs "
    "ON s.g_t = ifs.g_t AND s.n_t = ifs.n_t AND s.code_t = ifs.code_t ORDER BY s.g_t, s.n_t";
constexpr auto kIfMapDelete = "DELETE FROM ifsetup WHERE eno_i = ?";
constexpr auto kIfMapInsert = "INSERT INTO ifsetup (eno_i, g_t, n_t, code_t, name_t, ch_t) VALUES (?, ?, ?, ?, ?, ?)";
constexpr auto kIfVisits = "SELECT chartno_t, nm_t FROM list WHERE ymd_t = ?";
// The sw_lab_i = 1 condition leaves visits in another state alone, so saving the same sample twice
// does not change the switch again.
constexpr auto kIfVisitDone = "UPDATE list SET sw_lab_i = 3 WHERE chartno_t = ? AND ymd_t = ? AND sw_lab_i = 1";
constexpr auto kIfValue =
    "UPDATE lab_list SET value_t = ? WHERE chartno_t = ? AND ymd_t = ? AND g_t = ? AND n_t = ? AND code_t = ?";

// The position is the state index: 4 adds sw_lab_i = 3. The non-empty pieces start with " AND"
// because they follow the WHERE of kIfVisits.
const char *const kIfStateFilters[] = {
    "",
    " AND sw_degi_i = 1",
    " AND sw_degi_i = 2",
    " AND sw_lab_i = 1",
    " AND sw_lab_i = 3",
    " AND sw_lab_i = 9",
    " AND sw_degi_i = 9",
    " AND sw_sunap_i = 1",
};

// Creates `ifsetup` on `db`; false when that failed too.
bool createChannelMap(AdoConnection &db)
{
    QList<Schema::Table> t;
    for (const Schema::Table &table : tables())
        if (table.name == QLatin1String("ifsetup"))
            t << table;
    return Schema::create(db, t);
}

bool readMap(AdoConnection &db, short eno, QList<IfChannel> &rows)
{
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(kIfMapRead, {eno}));
    if (r == QueryResult::Error)
        return false;
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
        rows << IfChannel{q.Text(4).trimmed(), q.Text(0), q.Text(1), q.Text(2), q.Text(3)};
    return true;
}

} // namespace

IfChannelMap ifChannelMapLoad(short eno, AdoConnection &db)
{
    IfChannelMap out;
    if (!readMap(db, eno, out.rows)) {
        out.rows.clear();
        if (!createChannelMap(db) || !readMap(db, eno, out.rows)) {
            out.rows.clear();
            out.verdict = Verdict::dbError(db.Errors);
        }
    }
    return out;
}

Verdict ifChannelMapSave(short eno, const QList<IfChannel> &rows, AdoConnection &db)
{
    // A failed statement spoils a transaction on some databases: the table
    // is made before the transaction begins.
    if (!Schema::tableExists(db, QStringLiteral("ifsetup")) && !createChannelMap(db))
        return Verdict::dbError(db.Errors);
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    // Zero deleted rows is normal for equipment without a map; only a negative count is an error.
    // Deleting first is also what removes a channel that has been blanked, since the loop below
    // skips such rows.
    if (DirectQuery(db).Exec(Sql(kIfMapDelete, {eno})) < 0)
        return Verdict::dbError(db.Errors);
    QStringList errors;
    for (const IfChannel &c : rows) {
        if (c.ch.trimmed().isEmpty())
            continue;
        if (DirectQuery(db).Exec(Sql(kIfMapInsert, {eno, c.g, c.n, c.code, c.name, c.ch})) < 0 && errors.isEmpty())
            errors = db.Errors;
    }
    if (!errors.isEmpty())
        return Verdict::dbError(errors);
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

IfVisits ifListRead(const QString &ymd, int stateIndex, AdoConnection &db)
{
    IfVisits out;
    QString sql = QString::fromLatin1(kIfVisits);
    // An index outside 1 to 7 reads unfiltered and never reaches the array.
    if (stateIndex >= 1 && stateIndex <= 7)
        sql += QLatin1String(kIfStateFilters[stateIndex]);
    sql += QLatin1String(" ORDER BY timejinrou_t");
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(sql, {ymd}));
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
        out.rows << IfVisit{q.Text(0).trimmed(), q.Text(1).trimmed()};
    return out;
}

IfSaveOutcome ifResultSave(const QList<IfSample> &samples, AdoConnection &db)
{
    IfSaveOutcome out;
    TransactionScope tx(db);
    if (!tx.ok()) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // Every statement runs; the first failure rolls the whole save back.
    QStringList errors;
    const auto run = [&](const Sql &q) {
        if (DirectQuery(db).Exec(q) < 0 && errors.isEmpty())
            errors = db.Errors;
    };
    int highest = 0;
    for (const IfSample &s : samples) {
        // The list can hold entries for rows that received no record; those have no chart number.
        if (s.chartNo.trimmed().isEmpty())
            continue;
        run(Sql(kIfVisitDone, {s.chartNo, s.ymd}));
        for (const IfResult &r : s.result) {
            // Slots are filled from the first on, so an empty channel text ends the sample. A
            // channel of two spaces is not empty: it goes on to the next check, which skips it for
            // having no item.
            if (r.ch.isEmpty())
                break;
            // A channel without an item has no line to take its value.
            if (r.g.isEmpty() && r.n.isEmpty() && r.code.isEmpty())
                continue;
            run(Sql(kIfValue, {r.value.trimmed(), s.chartNo, s.ymd, r.g, r.n, r.code}));
        }
        highest = std::max(highest, int(leadingNumber(s.sno)));
    }
    if (!errors.isEmpty()) {
        out.verdict = Verdict::dbError(errors);
        return out;
    }
    if (!tx.commit()) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // Set after the commit, so a failed save reports 0; with samples 9 and 12 saved it is 12.
    out.highest = highest;
    return out;
}

} // namespace orv::examdesks
