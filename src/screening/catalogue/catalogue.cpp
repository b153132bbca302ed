/*
 * Reads and replaces catalogue rows through two templates that take the columns, the row reader
 * and the insert statement from a RowTable. The public functions only choose the table, the filter
 * and the order, and bind kinds and package numbers as parameters. Errors come back as a Verdict
 * built from the connection's error list.
 */
#include "screening/catalogue/catalogue.h"

#include "app/db/adorecordset.h"

using namespace orv::app;

namespace orv::screening {

namespace {

template <typename Row>
Verdict readRows(const RowTable<Row> &table, const Sql &q, QList<Row> &rows, AdoConnection &db)
{
    // Cleared before the query, so a failed read leaves an empty list and not the caller's earlier
    // rows.
    rows.clear();
    AdoRecordset rs;
    if (rs.Open(db, q) == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (; !rs.Eof(); rs.MoveNext()) {
        Row r;
        table.read(rs, r);
        rows.append(r);
    }
    return Verdict::done();
}

// Deletes `remove` and inserts `rows` in one transaction.
template <typename Row>
Verdict replaceRows(const RowTable<Row> &table, const Sql &remove, const QList<Row> &rows, AdoConnection &db)
{
    {
        // The inner block ends the transaction scope before the error is returned below. The first
        // failed step turns `ok` false, which skips the remaining inserts and the commit.
        TransactionScope tx(db);
        bool ok = tx.ok() && db.Exec(remove);
        for (qsizetype i = 0; ok && i < rows.size(); ++i)
            ok = db.Exec(table.insert(rows.at(i)));
        if (ok && tx.commit())
            return Verdict::told(savedText());
    }
    return Verdict::dbError(db.Errors);
}

} // namespace

QString savedText() { return QStringLiteral("저장완료"); }

Verdict readSetupRows(QList<SetupRow> &rows, AdoConnection &db)
{
    const RowTable<SetupRow> &t = setupTable();
    return readRows(t, Sql(QStringLiteral("SELECT %1 FROM totlab_setup ORDER BY sw_i, row_i").arg(t.select())), rows, db);
}

Verdict readTreeRows(short kind, QList<SetupRow> &rows, AdoConnection &db)
{
    const RowTable<SetupRow> &t = setupTable();
    // Detailed tests keep their saved position order because the field tree starts a group node
    // whenever the group changes from one row to the next.
    const QString order = kind == kKindAdditional ? QStringLiteral("g_t, n_t, row_i") : QStringLiteral("row_i");
    return readRows(t, Sql(QStringLiteral("SELECT %1 FROM totlab_setup WHERE sw_i = ? ORDER BY %2").arg(t.select(), order), {kind}),
                    rows, db);
}

Verdict readListRows(short totlabNo, QList<ListRow> &rows, AdoConnection &db)
{
    const RowTable<ListRow> &t = setupListTable();
    return readRows(t,
                    Sql(QStringLiteral("SELECT %1 FROM totlab_setup_list WHERE totlabno_i = ? ORDER BY sw_i, row_i").arg(t.select()),
                        {totlabNo}),
                    rows, db);
}

Verdict replaceKind(short kind, const QList<SetupRow> &rows, AdoConnection &db)
{
    return replaceRows(setupTable(), Sql("DELETE FROM totlab_setup WHERE sw_i = ?", {kind}), rows, db);
}

Verdict replaceList(short totlabNo, const QList<ListRow> &rows, AdoConnection &db)
{
    // With an empty `rows` just the delete runs, which leaves the package without tests.
    return replaceRows(setupListTable(), Sql("DELETE FROM totlab_setup_list WHERE totlabno_i = ?", {totlabNo}), rows, db);
}

Verdict deleteList(short totlabNo, AdoConnection &db)
{
    {
        TransactionScope tx(db);
        if (tx.ok() && db.Exec(Sql("DELETE FROM totlab_setup_list WHERE totlabno_i = ?", {totlabNo})) && tx.commit())
            return Verdict::done();
    }
    return Verdict::dbError(db.Errors);
}

} // namespace orv::screening
