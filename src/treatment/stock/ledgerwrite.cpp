#include "treatment/stock/ledgerwrite.h"

#include "app/db/directquery.h"
#include "app/db/schema.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

constexpr auto kInitialStock = "SELECT Def_JeGo_S FROM stock_jego WHERE CI_EQ(medi_code_t, ?)";
constexpr auto kLedgerSums = "SELECT COALESCE(SUM(In_TotDos_S), 0), COALESCE(SUM(Out_TotDos_S), 0) "
                             "FROM stock_list WHERE CI_EQ(medi_code_t, ?)";
constexpr auto kSetCurrent = "UPDATE stock_jego SET Hun_JeGo_S = ? WHERE CI_EQ(medi_code_t, ?)";
constexpr auto kSetInitial = "UPDATE stock_jego SET Def_JeGo_S = ? WHERE CI_EQ(medi_code_t, ?)";
constexpr auto kAddLevel = "INSERT INTO stock_jego (Medi_Code_T, Hun_JeGo_S, Def_JeGo_S) VALUES (?, ?, ?)";

QVariant storedCode(const QString &code) { return Schema::stored(Schema::text("Medi_Code_T", 10), code); }

// Sets `update`'s value on the drug's row, or adds the row with `current`
// and `initial` when it has none.
bool writeLevel(AdoConnection &db, const char *update, double value, const QString &code, double current,
                double initial)
{
    const int changed = db.ExecAffected(Sql(update, {value, code.trimmed()}));
    if (changed < 0)
        return false;
    return changed > 0 || db.Exec(Sql(kAddLevel, {storedCode(code), current, initial}));
}

} // namespace

LedgerWriteScope::LedgerWriteScope(AdoConnection &db) : m_db(db), m_tx(db)
{
    m_ok = m_tx.ok() && db.Exec(Sql(SqlDialect::writeLockSql(db.backend(), QStringLiteral("stock_list"))));
}

void LedgerWriteScope::touch(const QString &mediCode)
{
    const QString code = mediCode.trimmed();
    for (const QString &t : std::as_const(m_touched))
        if (t.compare(code, Qt::CaseInsensitive) == 0)
            return;
    m_touched << code;
}

bool LedgerWriteScope::commit()
{
    if (!m_ok)
        return false;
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
    const double current = initial + sums.Num(0) - sums.Num(1);
    sums.Close();
    return writeLevel(db, kSetCurrent, current, code, current, 0);
}

Verdict saveInitialStock(const QString &mediCode, double quantity, AdoConnection &db)
{
    const double value = double(float(quantity));
    {
        LedgerWriteScope scope(db);
        if (scope.ok() && writeLevel(db, kSetInitial, value, mediCode, 0, value) && scope.commit())
            return Verdict::done();
    }
    return Verdict::dbError(db.Errors);
}

} // namespace orv::treatment
