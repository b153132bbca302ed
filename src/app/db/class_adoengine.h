#pragma once
#include "app/db/adoconnection.h"
#include "app/db/adorecordset.h"
#include "app/db/directquery.h"
#include "app/db/dbfailures.h"

#include <QString>

// The data-access engine: one connection (`Db`) and one record set (`Rs`).
// Open_Rs_I gives a QueryResult; Execute_B runs one statement in a
// transaction of its own.
//
// The engine shows nothing. A failed connection or read is recorded (the
// database's text in Db.Errors and in DbFailures, the statement in the
// log) and the caller decides: it takes the failure into the verdict it
// returns, or leaves it for the windows' reporter. A failed Execute_B is
// only returned (false, Db.Errors): a write's caller always handles it.
//
// The flags keep their meaning (closing the record set closes the logical
// connection), but the physical connection stays open and is reused, so
// each query costs only what the database costs.
class Class_AdoEngine
{
public:
    // A statement on `Db` after the engine closed it opens it again
    // (Open_Db_B), so a rule holding the connection never meets it closed;
    // a link the server dropped is connected afresh with the engine's
    // settings in force (each setter passes them on).
    Class_AdoEngine() { Db.setReopen([this] { return Open_Db_B(); }); }
    Class_AdoEngine(const Class_AdoEngine &) = delete;
    Class_AdoEngine &operator=(const Class_AdoEngine &) = delete;

    orv::app::AdoConnection Db;
    orv::app::AdoRecordset Rs;
    bool Opened_Db_B = false;
    bool Opened_Rs_B = false;
    // Rebuilt whenever one of the four connection properties is set.
    QString ConnectionString_T;

    QString ServerName_T() const { return m_server; }
    void setServerName_T(const QString &vdata);
    QString Dbname_T() const { return m_dbName; }
    void setDbname_T(const QString &vdata);
    QString ID_T() const { return m_id; }
    void setID_T(const QString &vdata);
    QString Password_T() const { return m_password; }
    void setPassword_T(const QString &vdata);

    void Close_Db();
    void Close_Rs();
    // Records the first error of this engine's connection as a failure, then Close_Rs.
    void Err_Msg();
    bool Execute_B(const orv::app::Sql &Sqlq_T, int Time_Out = 0);
    orv::app::QueryResult Open_Rs_I(const orv::app::Sql &Sqlq_T, bool ReadOnly_B = true, bool Close_B = false,
                                    int Time_Out = 0);
    bool Open_Db_B(int Time_Out = 0);

    // The connection, opened first when it is not (or connected afresh
    // when its link was found dropped): the one way to "open it unless it
    // is open". When it cannot be opened the failure is recorded and the
    // connection stays closed, so statements on it fail with the
    // connection's text, and the next use tries again.
    orv::app::AdoConnection &connection();

    orv::app::ConnectionSettings settings() const;

private:
    void ConnectionString_Build();

    QString m_server;
    QString m_dbName;
    QString m_id;
    QString m_password;
};

// The program-wide engine.
Class_AdoEngine &AdoEngine();

namespace orv::app {
// The program-wide engine's connection, opened when needed: what a rule
// that takes its connection gets by default.
inline AdoConnection &programDb() { return AdoEngine().connection(); }
} // namespace orv::app

namespace orv::app {

// Scope of a transaction on a connection: commit() at its end; any other way
// out rolls back.
class TransactionScope
{
public:
    explicit TransactionScope(AdoConnection &db) : m_db(db), m_active(db.BeginTrans()) {}
    ~TransactionScope()
    {
        if (m_active)
            m_db.RollbackTrans();
    }
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    bool ok() const { return m_active; }
    bool commit()
    {
        if (!m_active)
            return false;
        m_active = false;
        return m_db.CommitTrans();
    }

private:
    AdoConnection &m_db;
    bool m_active;
};

} // namespace orv::app

// Second result sets.
namespace Class_W_SubFunction {

// Copies the program-wide engine's server, database, id and password into `Temp_Ado`.
void Ado_Set_TempAdo(Class_AdoEngine &Temp_Ado);
// Opens a caller-owned connection with the program-wide engine's settings;
// on failure records it (DbFailures) and returns false.
bool Open_TempDb_B(orv::app::AdoConnection &TempDb, int Time_Out = 0);
// A read on a caller-owned connection; a failure is recorded (DbFailures).
// Never closes TempDb.
orv::app::QueryResult Open_TempRs_I(orv::app::AdoConnection &TempDb, orv::app::AdoRecordset &TempRs,
                                    const orv::app::Sql &Sqlq_T, bool ReadOnly_B = true, bool Close_B = false,
                                    int Time_Out = 0);
// The same read, its rows read by position (DirectQuery).
orv::app::QueryResult Open_TempRs_I(orv::app::AdoConnection &TempDb, orv::app::DirectQuery &TempRs,
                                    const orv::app::Sql &Sqlq_T);

} // namespace Class_W_SubFunction
