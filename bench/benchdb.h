#pragma once
#include "app/base/orvpaths.h"
#include "app/db/adoconnection.h"
#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <QString>

#include <cstdio>
#include <cstdlib>

// The database a benchmark runs on: PostgreSQL when the test server's
// variables are set (ORVSQL_TEST_PG_HOST, _USER, _PASSWORD, as ./test.sh and
// scripts/pgtest.sh give them), a fresh database of `name` on it; otherwise
// the embedded database `name` in `dataFolder`. The program-wide engine is
// set to it.
inline bool benchOnPostgres() { return !qEnvironmentVariableIsEmpty("ORVSQL_TEST_PG_HOST"); }

// "SQLite" or "PostgreSQL", for the benchmarks' labels.
inline const char *benchBackend() { return benchOnPostgres() ? "PostgreSQL" : "SQLite"; }

inline void useBenchDatabase(const QString &dataFolder, const QString &name)
{
    orv::app::OrvPaths::setHome(dataFolder);
    Class_AdoEngine &e = AdoEngine();
    if (!benchOnPostgres()) {
        e.setServerName_T(QStringLiteral("(local)"));
        e.setDbname_T(name);
        return;
    }
    const orv::app::ConnectionSettings admin{qEnvironmentVariable("ORVSQL_TEST_PG_HOST"), QStringLiteral("postgres"),
                                             qEnvironmentVariable("ORVSQL_TEST_PG_USER", QStringLiteral("sa")),
                                             qEnvironmentVariable("ORVSQL_TEST_PG_PASSWORD")};
    {
        orv::app::AdoConnection db;
        // `name` is the benchmark's own constant.
        if (!db.Open(admin, 15) || !db.Exec(orv::app::Sql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)))
            || !db.Exec(orv::app::Sql(
                QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name)))) {
            std::fprintf(stderr, "benchmark database %s: %s\n", qPrintable(name), qPrintable(db.Errors.value(0)));
            std::abort();
        }
        db.Disconnect();
    }
    e.setServerName_T(admin.server);
    e.setDbname_T(name);
    e.setID_T(admin.id);
    e.setPassword_T(admin.password);
}

// A plain Qt connection `connection` to the benchmark's database, for the
// figures of raw Qt SQL beside the engine's.
inline QSqlDatabase benchPlainDatabase(const QString &connection)
{
    const orv::app::ConnectionSettings s = AdoEngine().settings();
    QSqlDatabase db =
        QSqlDatabase::addDatabase(orv::app::SqlDialect::driverName(orv::app::SqlDialect::backendFor(s.server)), connection);
    QString error;
    if (!orv::app::SqlDialect::configure(db, s.server, s.dbName, s.id, s.password, 15, &error) || !db.open()) {
        std::fprintf(stderr, "plain connection: %s %s\n", qPrintable(error), qPrintable(db.lastError().text()));
        std::abort();
    }
    return db;
}
