/*
 * Keeps dated versions of fee rows in `automedi`, where one version is the set of rows sharing a
 * date and a group. Reading places the rows by their row number. Saving and deleting both build a
 * list of bound statements and hand it to one transaction helper, so a save is a delete of the
 * whole version followed by fresh inserts.
 */
#include "billing/autofee/autofeestore.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/rules/zxdim.h"
#include "app/text/hangultext.h"

using namespace orv::app;

namespace orv::billing {

namespace {

constexpr auto kDates = "SELECT DISTINCT ymd_t FROM automedi ORDER BY ymd_t DESC";
constexpr auto kVersion =
    "SELECT row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s FROM automedi"
    " WHERE ymd_t = ? AND ganada_i = ? ORDER BY row_i";
constexpr auto kDeleteVersion = "DELETE FROM automedi WHERE ymd_t = ? AND ganada_i = ?";
constexpr auto kInsertRow =
    "INSERT INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

// Matches the width of the `CodeY_T` column in the billing schema; change the two together.
constexpr int kCodeBytes = 100;

// A name is stored as typed; the column refuses an empty text.
QString storedName(const QString &name) { return name.isEmpty() ? QStringLiteral(" ") : name; }

// Runs `statements` on `db` in one transaction: all or none. Once committed,
// the fee rows that Zx_Read keeps are dropped (their stamp moved too, for
// the other workstations).
Verdict allInOneTransaction(AdoConnection &db, const QList<Sql> &statements)
{
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    TransactionScope tx(db);
    // When the transaction does not begin, `ok` is false from the start: the loop runs no
    // statement and the return below reports the connection's errors. A failing statement ends the
    // loop the same way.
    bool ok = tx.ok();
    for (qsizetype i = 0; ok && i < statements.size(); ++i)
        ok = db.Exec(statements.at(i));
    if (!ok || !tx.commit())
        return Verdict::dbError(db.Errors);
    // Must follow the commit: rows dropped earlier could be read again from the old version and
    // kept.
    Class_W_SubFunction::Zx_Forget();
    return Verdict::done();
}

} // namespace

QStringList autoFeeDates(AdoConnection &db)
{
    QStringList dates;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kDates)) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            dates << rs.Text(QStringLiteral("ymd_t")).trimmed();
    return dates;
}

QList<AutoFeeRow> loadAutoFee(const QString &ymd, short group, AdoConnection &db)
{
    QList<AutoFeeRow> rows;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kVersion, {ymd, int(group)})) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = rs.Int(QStringLiteral("row_i"));
            // A number below 1 has no place in the list; `n - 1` would be a negative index.
            if (n < 1)
                continue;
            // Rows 1, 2 and 5 give a list of five, with indexes 2 and 3 left as default rows.
            if (rows.size() < n)
                rows.resize(n);
            rows[n - 1] = {rs.Text(QStringLiteral("nm_t")), rs.Text(QStringLiteral("codey_t")),
                           rs.Num(QStringLiteral("priceje_s")), rs.Num(QStringLiteral("priceheng_s")),
                           rs.Num(QStringLiteral("priceil_s"))};
        }
    return rows;
}

Verdict saveAutoFee(const QString &ymd, short group, const QList<AutoFeeRow> &rows, AdoConnection &db)
{
    // The delete comes first because the inserts reuse the same keys (date, group, row number).
    // With no rows given, the save amounts to a delete.
    QList<Sql> statements{Sql(kDeleteVersion, {ymd, int(group)})};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AutoFeeRow &r = rows.at(i);
        statements << Sql(kInsertRow, {ymd, int(group), int(i + 1), storedName(r.Nm_T),
                                       Class_W_SubFunction::StringOverCheck(r.CodeY_T, kCodeBytes), r.PriceJe_S,
                                       r.PriceHeng_S, r.PriceIL_S});
    }
    const Verdict v = allInOneTransaction(db, statements);
    return v.ok ? Verdict::told(QString::fromUtf8("저장 완료")) : v;
}

Verdict deleteAutoFee(const QString &ymd, short group, AdoConnection &db)
{
    return allInOneTransaction(db, {Sql(kDeleteVersion, {ymd, int(group)})});
}

} // namespace orv::billing
