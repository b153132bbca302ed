#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>

// Writes to the stock ledger `stock_list` and the stock levels `stock_jego`.
namespace orv::treatment {

// The ledger's write scope: a transaction that first takes the ledger's
// write lock, so that one workstation at a time writes the ledger and what
// it reads before writing (entry numbers, sums) stays true until it commits.
// Every write to `stock_list` or `stock_jego` runs in one. The drugs whose
// ledger rows the scope changed are named with touch(); commit() recomputes
// their current stock (RecomputeCurrentStock) and then commits, so no
// workstation ever reads a current stock that disagrees with the committed
// ledger. Any other way out rolls back. No message is shown while a scope
// is open: callers show their verdict after it ends.
class LedgerWriteScope
{
public:
    explicit LedgerWriteScope(orv::app::AdoConnection &db);
    LedgerWriteScope(const LedgerWriteScope &) = delete;
    LedgerWriteScope &operator=(const LedgerWriteScope &) = delete;

    // Whether the transaction began and holds the lock (else db.Errors says why).
    bool ok() const { return m_ok; }
    // The drug code of a ledger row written, changed or deleted in the scope.
    void touch(const QString &mediCode);
    // Recomputes the touched drugs and commits; false (rolled back, the
    // database's text in db.Errors) when a step failed.
    bool commit();

private:
    orv::app::AdoConnection &m_db;
    orv::app::TransactionScope m_tx;
    bool m_ok = false;
    QStringList m_touched;
};

// The current stock of drug `mediCode`, run inside the ledger write scope
// that changed its rows: the initial stock `Def_JeGo_S` (0 without a
// `stock_jego` row) plus every received quantity `In_TotDos_S` minus every
// issued one `Out_TotDos_S` over all `stock_list` rows of the code (every
// date and supplier, typed and automatic entries), stored in `Hun_JeGo_S`;
// the row is added, with initial stock 0, when missing. Codes compare without
// regard to case. No lower bound: the stock may go negative. An empty code
// does nothing. False on a database failure (db.Errors).
bool RecomputeCurrentStock(const QString &mediCode, orv::app::AdoConnection &db);

// RecomputeCurrentStock of each of `mediCodes` at once: the ledger is summed
// in one pass, grouped by code, so recomputing every registered drug reads
// the ledger once. The same rule and outcome as one call per code.
bool RecomputeCurrentStocks(const QStringList &mediCodes, orv::app::AdoConnection &db);

// Sets the initial stock `Def_JeGo_S` of drug `mediCode` (32-bit float) in
// its own ledger write scope, adding the `stock_jego` row (code cut to 10
// bytes, current stock 0) when missing. The current stock is left as it
// is until the drug's next recomputation. Done, or the database's error.
orv::app::Verdict saveInitialStock(const QString &mediCode, double quantity,
                                   orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::treatment
