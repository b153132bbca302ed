/*
 * Runs statements over one connection and one record set, with two flags telling which of them
 * counts as open. Reads and writes open the connection when its flag is down; a write outside a
 * transaction closes it again afterwards, while a read leaves it open unless asked. Where a
 * failure path closes things, the error texts are copied first and put back after, so the caller
 * still finds them. The helpers at the end do the same work on connections the caller owns, with
 * the shared engine's settings.
 */
#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace {
void recordFailure(const AdoConnection &db, const QString &statement)
{
    // value(0) gives an empty text when the list has no entry, so this can be called without
    // checking.
    DbFailures::record({db.Errors.value(0), statement});
}
} // namespace

Class_AdoEngine &AdoEngine()
{
    // Built at the first call and kept until the program ends, so the reference may be held.
    static Class_AdoEngine engine;
    return engine;
}

void Class_AdoEngine::ConnectionString_Build()
{
    ConnectionString_T = QStringLiteral("Provider=SQLOLEDB;") + QStringLiteral("User ID=") + m_id.trimmed()
                         + QStringLiteral(";") + QStringLiteral("Password=") + m_password.trimmed()
                         + QStringLiteral(";") + QStringLiteral("Initial Catalog=") + m_dbName.trimmed()
                         + QStringLiteral(";") + QStringLiteral("Data Source=") + m_server.trimmed();
}

void Class_AdoEngine::setServerName_T(const QString &vdata)
{
    m_server = vdata;
    ConnectionString_Build();
    // Passed on at each setter, so while several are changed in turn the target mixes old and new
    // values until the last one is set. An open connection is not closed by this.
    Db.setReconnectTarget(settings());
}

void Class_AdoEngine::setDbname_T(const QString &vdata)
{
    m_dbName = vdata;
    ConnectionString_Build();
    Db.setReconnectTarget(settings());
}

void Class_AdoEngine::setID_T(const QString &vdata)
{
    m_id = vdata;
    ConnectionString_Build();
    Db.setReconnectTarget(settings());
}

void Class_AdoEngine::setPassword_T(const QString &vdata)
{
    m_password = vdata;
    ConnectionString_Build();
    Db.setReconnectTarget(settings());
}

ConnectionSettings Class_AdoEngine::settings() const
{
    return {m_server.trimmed(), m_dbName.trimmed(), m_id.trimmed(), m_password.trimmed()};
}

void Class_AdoEngine::Close_Db()
{
    // The record set goes first, while the connection it reads from is still there.
    if (Opened_Rs_B) {
        Rs.Close();
        Opened_Rs_B = false;
    }
    Db.Close();
    Opened_Db_B = false;
}

void Class_AdoEngine::Close_Rs()
{
    Rs.Close();
    // Lowered before Close_Db, which would otherwise close the record set a second time.
    Opened_Rs_B = false;
    Close_Db();
}

void Class_AdoEngine::Err_Msg()
{
    if (!Db.Errors.isEmpty())
        recordFailure(Db, {});
    Close_Rs();
}

bool Class_AdoEngine::Open_Db_B(int Time_Out)
{
    // Close_Rs also closes the connection and lowers its flag, so the next test then finds nothing
    // to do.
    if (Opened_Rs_B)
        Close_Rs();
    if (Opened_Db_B)
        Close_Db();
    if (!Db.Open(settings())) {
        const QStringList errors = Db.Errors;
        Close_Db();
        Db.Errors = errors;
        recordFailure(Db, {});
        return false;
    }
    Db.setCommandTimeout(Time_Out > 0 ? Time_Out : 0);
    Opened_Db_B = true;
    return true;
}

AdoConnection &Class_AdoEngine::connection()
{
    if (!Opened_Db_B)
        Open_Db_B();
    // A fresh connect after a dropped link failed; one made again through
    // Open_Db_B (which then clears Opened_Db_B) has recorded its own.
    else if (!Db.openForUse() && Opened_Db_B)
        recordFailure(Db, {});
    return Db;
}

QueryResult Class_AdoEngine::Open_Rs_I(const Sql &Sqlq_T, bool /*ReadOnly_B*/, bool Close_B, int Time_Out)
{
    if (Opened_Rs_B)
        Close_Rs();
    // Open_Db_B has recorded its own failure, so none is added here.
    if (!Opened_Db_B && !Open_Db_B(Time_Out))
        return QueryResult::Error;
    Db.setCommandTimeout(Time_Out > 0 ? Time_Out : 0);
    const QueryResult result = Rs.Open(Db, Sqlq_T);
    if (result == QueryResult::Error) {
        const QStringList errors = Db.Errors;
        Close_Rs();
        Db.Errors = errors;
        recordFailure(Db, Sqlq_T.text);
        return QueryResult::Error;
    }
    Opened_Rs_B = true;
    // The rows are gone after this and the connection counts as closed; the caller keeps only the
    // result.
    if (Close_B)
        Close_Rs();
    return result;
}

bool Class_AdoEngine::Execute_B(const Sql &Sqlq_T, int Time_Out)
{
    if (!Opened_Db_B && !Open_Db_B(Time_Out))
        return false;
    Db.setCommandTimeout(Time_Out > 0 ? Time_Out : 0);
    // Returning here skips the Close_Db below, which must not run while the caller's transaction
    // is under way. The timeout just set stays in force for the caller's next statements.
    if (Db.InTransaction()) {
        // Inside a caller's transaction the statement joins it; the caller
        // commits or rolls back.
        return Db.Exec(Sqlq_T);
    }
    bool ok = false;
    {
        // The inner block ends the scope before Close_Db, so a transaction that was not committed
        // is rolled back while the connection is still open.
        TransactionScope tx(Db);
        const QStringList beginErrors = Db.Errors;
        if (tx.ok() && Db.Exec(Sqlq_T))
            ok = tx.commit();
        else if (!tx.ok())
            Db.Errors = beginErrors;
    }
    const QStringList errors = Db.Errors;
    Close_Db();
    Db.Errors = errors;
    return ok;
}

namespace Class_W_SubFunction {

void Ado_Set_TempAdo(Class_AdoEngine &Temp_Ado)
{
    // Only settings are copied; nothing is opened, and later changes to the shared engine do not
    // reach the copy.
    Temp_Ado.setServerName_T(AdoEngine().ServerName_T());
    Temp_Ado.setDbname_T(AdoEngine().Dbname_T());
    Temp_Ado.setID_T(AdoEngine().ID_T());
    Temp_Ado.setPassword_T(AdoEngine().Password_T());
}

bool Open_TempDb_B(AdoConnection &TempDb, int Time_Out)
{
    if (!TempDb.Open(AdoEngine().settings(), Time_Out > 0 ? Time_Out : 0)) {
        const QStringList errors = TempDb.Errors;
        TempDb.Disconnect();
        TempDb.Errors = errors;
        recordFailure(TempDb, {});
        return false;
    }
    return true;
}

QueryResult Open_TempRs_I(AdoConnection &TempDb, AdoRecordset &TempRs, const Sql &Sqlq_T, bool /*ReadOnly_B*/,
                          bool Close_B, int Time_Out)
{
    TempDb.setCommandTimeout(Time_Out > 0 ? Time_Out : 0);
    const QueryResult result = TempRs.Open(TempDb, Sqlq_T);
    if (result == QueryResult::Error) {
        // Recorded before the record set is closed, while TempDb still holds the errors of this
        // read.
        recordFailure(TempDb, Sqlq_T.text);
        TempRs.Close();
        return QueryResult::Error;
    }
    if (Close_B)
        TempRs.Close();
    return result;
}

QueryResult Open_TempRs_I(AdoConnection &TempDb, DirectQuery &TempRs, const Sql &Sqlq_T)
{
    // The timeout is set and the errors are read on TempDb, but the read runs on the connection
    // `TempRs` was made with, so both must be the same one.
    TempDb.setCommandTimeout(0);
    const QueryResult result = TempRs.Open(Sqlq_T);
    if (result == QueryResult::Error)
        recordFailure(TempDb, Sqlq_T.text);
    return result;
}

} // namespace Class_W_SubFunction
