/*
 * Gives screening tests a database fixture, plus helpers that read rows back as text or make a
 * table reject writes. ScreeningDbTest names the tables to create, and a test then seeds them
 * through insertSetup and insertList. Calling rowsOf before and after an action shows whether it
 * stored anything. The refuse functions only build statements: the test has to execute them in
 * list order, after its own seeding of that table.
 */
#pragma once
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "screening/catalogue/setuptables.h"
#include "screening/screeningschema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the global namespace,
// where QString lives.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace screeningtest {

// Every row of `q` on the program-wide connection, each value trimmed, '|'
// between them.
inline QStringList rowsOf(const orv::app::Sql &q)
{
    orv::app::AdoConnection &db = AdoEngine().Db;
    // Cleared first so that the failure message below holds no errors of earlier statements.
    db.Errors.clear();
    QSqlQuery *r = db.run(q);
    EXPECT_NE(r, nullptr) << db.Errors.join(QLatin1Char('|')).toStdString();
    QStringList out;
    // A failed query fails the check above but still returns an empty list, just like a query
    // without rows.
    while (r && r->next()) {
        QStringList row;
        for (int i = 0; i < r->record().count(); ++i)
            row << r->value(i).toString().trimmed();
        // NULL and an empty string look alike here: '100', NULL, 0 becomes "100||0".
        out << row.join(QLatin1Char('|'));
    }
    db.release(r);
    return out;
}

// The statement that makes every insert into `table` fail with "insert
// refused" (a trigger; on PostgreSQL with its function).
inline QList<orv::app::Sql> refuseInserts(bool postgres, const QString &table)
{
    // The function comes first because the trigger names it; OR REPLACE lets a second table be
    // refused in the same database.
    if (postgres)
        return {orv::app::Sql(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_insert() RETURNS trigger AS $$ BEGIN"
                                             " RAISE EXCEPTION 'insert refused'; END; $$ LANGUAGE plpgsql")),
                orv::app::Sql(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_insert()")
                                  .arg(table))};
    return {orv::app::Sql(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'insert refused'); END")
                              .arg(table))};
}

// The statements that make every insert and update of `table` fail with
// "write refused".
inline QList<orv::app::Sql> refuseWrites(bool postgres, const QString &table)
{
    if (postgres)
        return {orv::app::Sql(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger AS $$ BEGIN"
                                             " RAISE EXCEPTION 'write refused'; END; $$ LANGUAGE plpgsql")),
                orv::app::Sql(QStringLiteral("CREATE TRIGGER refuse_w_%1 BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW "
                                             "EXECUTE FUNCTION refuse_write()")
                                  .arg(table))};
    // A SQLite trigger takes a single event, so table "list" gets refuse_INSERT_list and
    // refuse_UPDATE_list. Deletes still pass on both databases.
    QList<orv::app::Sql> out;
    for (const char *event : {"INSERT", "UPDATE"})
        out << orv::app::Sql(QStringLiteral("CREATE TRIGGER refuse_%2_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'write refused'); END")
                                 .arg(table, QLatin1String(event)));
    return out;
}

// A test on both databases with the screening tables.
class ScreeningDbTest : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orv::screening::tables()}; }

    void insertSetup(short sw, const char *g, const char *n, const char *code, const char *nm, short row)
    {
        orv::screening::SetupRow r;
        r.sw = sw;
        r.g = orvtest::u(g);
        r.n = orvtest::u(n);
        r.code = orvtest::u(code);
        r.nm = orvtest::u(nm);
        r.row = row;
        exec(orv::screening::setupTable().insert(r));
    }
    // The braces fill the row by position, and three shorts in succession mean swapped arguments
    // would still compile.
    void insertList(short no, short sw, short row, double price)
    {
        exec(orv::screening::setupListTable().insert({no, sw, row, price}));
    }
};

} // namespace screeningtest
