/*
 * Keeps the stock levels in `stock_jego` in step with the ledger `stock_list`: current stock is
 * the initial stock plus all received minus all issued. A LedgerWriteScope opens a transaction and
 * takes the ledger's write lock; its user changes ledger rows, calls touch() for the drug codes
 * concerned and ends with commit(), which recomputes those drugs before the transaction is
 * committed. RecomputeCurrentStocks works out the same sum for many drugs from two full reads.
 */
#include "treatment/stock/ledgerwrite.h"

#include "app/db/directquery.h"
#include "app/db/schema.h"

#include <QHash>
#include <QSet>

using namespace orv::app;

namespace orv::treatment {

namespace {

constexpr auto kInitialStock = "SELECT Def_JeGo_S FROM stock_jego WHERE CI_EQ(medi_code_t, ?)";
constexpr auto kLedgerSums = "SELECT COALESCE(SUM(In_TotDos_S), 0), COALESCE(SUM(Out_TotDos_S), 0) "
                             "FROM stock_list WHERE CI_EQ(medi_code_t, ?)";
constexpr auto kAllInitial = "SELECT Medi_Code_T, Def_JeGo_S FROM stock_jego";
// The ledger by stored code: summed by the server where it groups by hashing
// (PostgreSQL); SQLite groups by sorting every row or reading each through
// the code's index, so there the rows are summed here.
constexpr auto kAllMoves = "SELECT medi_code_t, In_TotDos_S, Out_TotDos_S FROM stock_list";
constexpr auto kAllMovesGrouped =
    "SELECT medi_code_t, SUM(In_TotDos_S), SUM(Out_TotDos_S) FROM stock_list GROUP BY medi_code_t";
// Matches the code exactly, for the bulk run that already holds each stored spelling; the two
// updates below ignore letter case.
constexpr auto kSetCurrentOf = "UPDATE stock_jego SET Hun_JeGo_S = ? WHERE Medi_Code_T = ?";
constexpr auto kSetCurrent = "UPDATE stock_jego SET Hun_JeGo_S = ? WHERE CI_EQ(medi_code_t, ?)";
constexpr auto kSetInitial = "UPDATE stock_jego SET Def_JeGo_S = ? WHERE CI_EQ(medi_code_t, ?)";
constexpr auto kAddLevel = "INSERT INTO stock_jego (Medi_Code_T, Hun_JeGo_S, Def_JeGo_S) VALUES (?, ?, ?)";

QVariant storedCode(const QString &code) { return Schema::stored(Schema::text("Medi_Code_T", 10), code); }

// Sets `update`'s value on the drug's row, or adds the row with `current`
// and `initial` when it has none.
bool writeLevel(AdoConnection &db, const char *update, double value, const QString &code, double current,
                double initial)
{
    // A negative count is an error. 0 means the drug has no row yet, so one is added with the code
    // cut to its column.
    const int changed = db.ExecAffected(Sql(update, {value, code.trimmed()}));
    if (changed < 0)
        return false;
    return changed > 0 || db.Exec(Sql(kAddLevel, {storedCode(code), current, initial}));
}

} // namespace

LedgerWriteScope::LedgerWriteScope(AdoConnection &db) : m_db(db), m_tx(db)
{
    // The lock is asked for only once the transaction has begun, and commit() refuses when either
    // step failed.
    m_ok = m_tx.ok() && db.Exec(Sql(SqlDialect::writeLockSql(db.backend(), QStringLiteral("stock_list"))));
}

void LedgerWriteScope::touch(const QString &mediCode)
{
    const QString code = mediCode.trimmed();
    // A drug named twice, even in another letter case, is recomputed once.
    for (const QString &t : std::as_const(m_touched))
        if (t.compare(code, Qt::CaseInsensitive) == 0)
            return;
    m_touched << code;
}

bool LedgerWriteScope::commit()
{
    if (!m_ok)
        return false;
    // The recompute runs inside the transaction, so it sums the rows just written, and a failure
    // returns before anything is committed.
    for (const QString &code : std::as_const(m_touched))
        if (!RecomputeCurrentStock(code, m_db))
            return false;
    return m_tx.commit();
}

bool RecomputeCurrentStock(const QString &mediCode, AdoConnection &db)
{
    const QString code = mediCode.trimmed();
    if (code.isEmpty())
        return true;
    double initial = 0;
    {
        DirectQuery q(db);
        const QueryResult r = q.Open(Sql(kInitialStock, {code}));
        if (r == QueryResult::Error)
            return false;
        if (r == QueryResult::Rows)
            initial = q.Num(0);
    }
    DirectQuery sums(db);
    if (sums.Open(Sql(kLedgerSums, {code})) != QueryResult::Rows)
        return false;
    // Initial 10, received 30 and issued 12 give 28. A drug without a level row starts from
    // initial 0.
    const double current = initial + sums.Num(0) - sums.Num(1);
    sums.Close();
    return writeLevel(db, kSetCurrent, current, code, current, 0);
}

bool RecomputeCurrentStocks(const QStringList &mediCodes, AdoConnection &db)
{
    // The stored codes of each drug (letter case aside) with the initial stock of the first.
    QHash<QString, QStringList> stored;
    QHash<QString, double> initial;
    {
        DirectQuery q(db);
        if (q.Open(Sql(kAllInitial)) == QueryResult::Error)
            return false;
        for (; !q.Eof(); q.MoveNext()) {
            const QString code = q.Text(0).trimmed();
            const QString key = code.toUpper();
            // "ab1" and "AB1" share one key: the first row's initial stock counts, and every
            // spelling is kept so that all the rows get updated.
            if (!initial.contains(key))
                initial.insert(key, q.Num(1));
            stored[key] << code;
        }
    }
    QHash<QString, std::pair<double, double>> sums;
    {
        DirectQuery q(db);
        const bool grouped = db.backend() == SqlDialect::Backend::Postgres;
        if (q.Open(Sql(grouped ? kAllMovesGrouped : kAllMoves)) == QueryResult::Error)
            return false;
        // By the code as stored first, then by drug.
        TextPool pool;
        QHash<QString, std::pair<double, double>> byText;
        for (; !q.Eof(); q.MoveNext()) {
            // Grouped rows come once per text, single rows many times; adding up serves both.
            // Trimming and upper-casing then run once per distinct text, not once per ledger row.
            std::pair<double, double> &s = byText[q.Text(0, pool)];
            s.first += q.Num(1);
            s.second += q.Num(2);
        }
        for (auto it = byText.cbegin(); it != byText.cend(); ++it) {
            std::pair<double, double> &s = sums[it.key().trimmed().toUpper()];
            s.first += it.value().first;
            s.second += it.value().second;
        }
    }
    QSet<QString> done;
    for (const QString &mediCode : mediCodes) {
        const QString code = mediCode.trimmed();
        const QString key = code.toUpper();
        if (code.isEmpty() || done.contains(key))
            continue;
        done.insert(key);
        // value() gives 0 for a missing key, so a drug without ledger rows ends with its initial
        // stock, and one without a level row with its ledger sum.
        const std::pair<double, double> s = sums.value(key);
        const double current = initial.value(key) + s.first - s.second;
        const QStringList rows = stored.value(key);
        for (const QString &row : rows)
            if (!db.Exec(Sql(kSetCurrentOf, {current, row})))
                return false;
        if (rows.isEmpty() && !db.Exec(Sql(kAddLevel, {storedCode(code), current, 0.0})))
            return false;
    }
    return true;
}

Verdict saveInitialStock(const QString &mediCode, double quantity, AdoConnection &db)
{
    // The quantity is first rounded to the nearest 32-bit number: 0.1 becomes about 0.1000000015.
    const double value = double(float(quantity));
    {
        LedgerWriteScope scope(db);
        // The chain stops at the first step that fails, so commit() is reached only after the
        // level was written.
        if (scope.ok() && writeLevel(db, kSetInitial, value, mediCode, 0, value) && scope.commit())
            return Verdict::done();
    }
    return Verdict::dbError(db.Errors);
}

} // namespace orv::treatment
