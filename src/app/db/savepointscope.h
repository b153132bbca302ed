#pragma once
#include "app/db/adoconnection.h"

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
        m_active = db.InTransaction() && db.Exec(Sql(QStringLiteral("SAVEPOINT ") + m_name));
    }
    ~SavepointScope()
    {
        if (!m_active)
            return;
        // The rollback must not hide the error that led here.
        const QStringList errors = m_db.Errors;
        m_db.Exec(Sql(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name));
        m_db.Exec(Sql(QStringLiteral("RELEASE SAVEPOINT ") + m_name));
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
        return m_db.Exec(Sql(QStringLiteral("RELEASE SAVEPOINT ") + m_name));
    }

private:
    AdoConnection &m_db;
    QString m_name;
    bool m_active = false;
};

} // namespace orv::app
