#pragma once
#include "app/db/adoconnection.h"
#include "app/db/adorecordset.h"
#include "app/db/sqldialect.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace orvtest {

// The embedded database of the data folder open in this process, as the
// program holds it while its windows work: a connection open on a table of
// one row. Whatever the test runs meanwhile must leave the database's
// locks alone (no descriptor of the file opened and closed outside SQLite),
// which expectLaterSavesStored() checks.
class EmbeddedInUse
{
public:
    EmbeddedInUse()
    {
        EXPECT_TRUE(m_db.Open(kEmbedded)) << m_db.Errors.join(u'|').toStdString();
        EXPECT_TRUE(m_db.Exec(orv::app::Sql("CREATE TABLE t (k varchar(10) NOT NULL)")));
        EXPECT_TRUE(save(m_db, "a"));
    }
    QString file() const { return orv::app::SqlDialect::sqliteFile(kEmbedded.dbName); }

    // Another process reads the database (sqlite3, as a backup or
    // scripts/load-master.sh does); then the open connection and one opened
    // afresh each save a row, and all three rows are stored.
    void expectLaterSavesStored()
    {
        QProcess reader;
        reader.start(QStringLiteral("sqlite3"), {file(), QStringLiteral("SELECT COUNT(*) FROM t")});
        ASSERT_TRUE(reader.waitForFinished(60000));
        EXPECT_TRUE(save(m_db, "b")) << m_db.Errors.join(u'|').toStdString();
        orv::app::AdoConnection later;
        ASSERT_TRUE(later.Open(kEmbedded)) << later.Errors.join(u'|').toStdString();
        EXPECT_TRUE(save(later, "c")) << later.Errors.join(u'|').toStdString();
        later.Disconnect();
        m_db.Disconnect();
        orv::app::AdoConnection check;
        ASSERT_TRUE(check.Open(kEmbedded));
        orv::app::AdoRecordset rs;
        ASSERT_EQ(rs.Open(check, orv::app::Sql("SELECT COUNT(*) AS n FROM t")), orv::app::QueryResult::Rows);
        EXPECT_EQ(rs.Int(QStringLiteral("n")), 3) << "every save stored";
    }

private:
    static bool save(orv::app::AdoConnection &db, const char *k)
    {
        return db.Exec(orv::app::Sql("INSERT INTO t (k) VALUES (?)", {QString::fromLatin1(k)}));
    }

    inline static const orv::app::ConnectionSettings kEmbedded{orv::app::SqlDialect::localServer(),
                                                                QStringLiteral("orvsql"), QStringLiteral("sa"), {}};
    orv::app::AdoConnection m_db;
};

} // namespace orvtest
