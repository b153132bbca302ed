#pragma once
#include "app/db/adoconnection.h"
#include "app/db/directquery.h"

namespace orv::app {

// A savepoint inside the transaction that `db` holds: release() keeps what
// ran since it was taken; any other way out rolls back to it alone, so the
// transaction goes on (on PostgreSQL a failed statement otherwise spoils the
// whole transaction). The name is the program's own constant.
class SavepointScope
{
public:
    SavepointScope(AdoConnection &db, const char *name) : m_db(db), m_name(QString::fromLatin1(name))
    {
        m_active = db.InTransaction() && run(QStringLiteral("SAVEPOINT "));
    }
    ~SavepointScope()
    {
        if (!m_active)
            return;
        // The rollback must not hide the error that led here.
        const QStringList errors = m_db.Errors;
        run(QStringLiteral("ROLLBACK TO SAVEPOINT "));
        run(QStringLiteral("RELEASE SAVEPOINT "));
        m_db.Errors = errors;
    }
    SavepointScope(const SavepointScope &) = delete;
    SavepointScope &operator=(const SavepointScope &) = delete;

    bool ok() const { return m_active; }
    bool release()
    {
        if (!m_active)
            return false;
        m_active = false;
        return run(QStringLiteral("RELEASE SAVEPOINT "));
    }

private:
    // Kept prepared: a batch takes a savepoint per row or statement.
    bool run(const QString &verb) { return DirectQuery(m_db).Exec(Sql(verb + m_name)) >= 0; }

    AdoConnection &m_db;
    QString m_name;
    bool m_active = false;
};

} // namespace orv::app
