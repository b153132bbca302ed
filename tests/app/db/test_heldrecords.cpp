// A record that another workstation's save holds past the wait for the
// server's answer: the waiting statement is told the record is in use, and
// nothing takes the server for away.
#include "support/dbtest.h"

#include "app/base/programsettings.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/connectattempt.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <string>

using namespace orv::app;

namespace {
constexpr auto kHeldTable = "CREATE TABLE t_held (k varchar(20) NOT NULL, v varchar(20) NOT NULL, PRIMARY KEY (k))";
constexpr auto kHeldInsert = "INSERT INTO t_held (k, v) VALUES (?, ?)";
constexpr auto kHeldUpdate = "UPDATE t_held SET v = ? WHERE k = ?";
constexpr auto kHeldByKey = "SELECT v FROM t_held WHERE k = ?";

// The installation's wait for the server's answer in this test.
constexpr int kHeldAnswerSec = 2;
// The embedded database's wait for another writer in this test (the
// program's is half a minute).
constexpr int kHeldBusyWaitMs = 300;

QString valueOf(AdoConnection &db, const char *key)
{
    AdoRecordset rs;
    if (rs.Open(db, Sql(kHeldByKey, {QString::fromLatin1(key)})) != QueryResult::Rows)
        return QStringLiteral("(%1)").arg(db.Errors.value(0));
    return rs.Text(QStringLiteral("v"));
}
} // namespace

using HeldRecords = DbTest;

// One connection's transaction holds row "a"; another's change of it waits
// and ends before the answer wait with the in-use text, nothing of it done.
// A third connection's read, the waiter's next read and the holder's own
// commit work at once, and the server is not taken for away.
TEST_P(HeldRecords, AWaitForAnotherSessionsRecordIsToldInUseAndMarksNothingAway)
{
    exec(Sql(kHeldTable));
    exec(Sql(kHeldInsert, {QStringLiteral("a"), QStringLiteral("stored")}));
    exec(Sql(kHeldInsert, {QStringLiteral("b"), QStringLiteral("other")}));
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kHeldAnswerSec);
    AdoConnection holder, waiter, reader;
    ASSERT_TRUE(holder.Open(db) && waiter.Open(db) && reader.Open(db)) << holder.Errors.join(u'|').toStdString();
    if (waiter.sqliteHandle())
        sqlite3_busy_timeout(waiter.sqliteHandle(), kHeldBusyWaitMs);
    ASSERT_TRUE(holder.BeginTrans());
    ASSERT_TRUE(holder.Exec(Sql(kHeldUpdate, {QStringLiteral("holder"), QStringLiteral("a")})));

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(waiter.Exec(Sql(kHeldUpdate, {QStringLiteral("waiter"), QStringLiteral("a")})));
    const qint64 waited = clock.elapsed();
    RecordProperty("waiter_ms", std::to_string(waited));
    EXPECT_LT(waited, kHeldAnswerSec * 1000) << "ended before the wait for the answer";
    EXPECT_EQ(waiter.Errors, QStringList{AdoConnection::inUseText()});

    clock.restart();
    EXPECT_EQ(valueOf(reader, "b"), QStringLiteral("other"));
    EXPECT_EQ(valueOf(waiter, "a"), QStringLiteral("stored")) << "nothing of the change done";
    EXPECT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString();
    EXPECT_LT(clock.elapsed(), 500) << "at once";
    EXPECT_FALSE(ConnectAttempt::paused(db.server));
    EXPECT_EQ(valueOf(reader, "a"), QStringLiteral("holder")) << "the holder's save stored";
    EXPECT_TRUE(waiter.Exec(Sql(kHeldUpdate, {QStringLiteral("waiter"), QStringLiteral("a")})))
        << "tried again, it works";
    EXPECT_EQ(valueOf(reader, "a"), QStringLiteral("waiter"));
}

ORV_DB_TEST_SUITE(HeldRecords);
