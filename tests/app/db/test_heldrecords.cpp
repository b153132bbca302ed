// A record that another workstation's save holds past the wait for the
// server's answer: the waiting statement is told the record is in use, and
// nothing takes the server for away.
#include "support/dbtest.h"

#include "app/base/programsettings.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/connectattempt.h"
#include "app/db/directquery.h"
#include "app/db/storedstamp.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <optional>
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

namespace {

constexpr auto kHeldRows = "SELECT k, v FROM t_held WHERE k > ? ORDER BY k";
constexpr auto kHeldMissing = "SELECT missing_column FROM t_held WHERE k = ?";

// A refusal the connection `waiter` meets: a record another connection
// holds in its save, a key already stored, a statement the database
// refuses.
struct LeftRefusal {
    const char *name;
    enum Kind { InUse, DuplicateKey, Refused } kind;
    // Inside a transaction of the waiter's, which then rolls back.
    bool inTransaction;
};

const LeftRefusal kLeftRefusals[] = {
    {"in_use", LeftRefusal::InUse, false},
    {"in_use_in_a_transaction", LeftRefusal::InUse, true},
    {"duplicate_key", LeftRefusal::DuplicateKey, false},
    {"duplicate_key_in_a_transaction", LeftRefusal::DuplicateKey, true},
    {"refused_read", LeftRefusal::Refused, false},
    {"refused_read_in_a_transaction", LeftRefusal::Refused, true},
};

class RefusalsOver : public DbCaseTest<LeftRefusal>
{
protected:
    // The stamp of the stored rows as `db` reads them, or its failure.
    static QString stampOf(AdoConnection &db)
    {
        const std::optional<QByteArray> stamp = storedStamp(db, {Sql(kHeldRows, {QString()})});
        return stamp ? QString::fromLatin1(stamp->toHex()) : QStringLiteral("(%1)").arg(db.Errors.join(u'|'));
    }
    // Runs the case's refusal on `waiter` (the holder's save committed
    // afterwards); false when it was not refused.
    bool refuse(AdoConnection &waiter)
    {
        switch (row().kind) {
        case LeftRefusal::InUse:
            return !waiter.Exec(Sql(kHeldUpdate, {QStringLiteral("waiter"), QStringLiteral("a")}));
        case LeftRefusal::DuplicateKey:
            return !waiter.Exec(Sql(kHeldInsert, {QStringLiteral("a"), QStringLiteral("twin")}));
        case LeftRefusal::Refused:
            break;
        }
        AdoRecordset rs;
        return rs.Open(waiter, Sql(kHeldMissing, {QStringLiteral("a")})) == QueryResult::Error;
    }
};

} // namespace

// A refusal is over once it was told: the connection that met it keeps
// none of it. Its next read through each way of reading (the stamp of
// stored rows, a record set, a read by position) and its next save, in a
// transaction, run and store.
TEST_P(RefusalsOver, TheConnectionsNextStatementsRunAndStore)
{
    exec(Sql(kHeldTable));
    exec(Sql(kHeldInsert, {QStringLiteral("a"), QStringLiteral("stored")}));
    ProgramSettings::setValue(QStringLiteral("database/answer_timeout"), kHeldAnswerSec);
    AdoConnection holder, waiter, reader;
    ASSERT_TRUE(holder.Open(db) && waiter.Open(db) && reader.Open(db)) << holder.Errors.join(u'|').toStdString();
    if (waiter.sqliteHandle())
        sqlite3_busy_timeout(waiter.sqliteHandle(), kHeldBusyWaitMs);
    const QString before = stampOf(waiter);
    ASSERT_EQ(before, stampOf(reader));
    const bool held = row().kind == LeftRefusal::InUse;
    if (held) {
        ASSERT_TRUE(holder.BeginTrans());
        ASSERT_TRUE(holder.Exec(Sql(kHeldUpdate, {QStringLiteral("stored"), QStringLiteral("a")})));
    }
    {
        // On SQLite a transaction begins as the only writer: the held
        // record refuses its start.
        std::optional<TransactionScope> tx;
        if (row().inTransaction)
            tx.emplace(waiter);
        ASSERT_TRUE((tx && !tx->ok()) || refuse(waiter)) << "refused";
    }
    ASSERT_FALSE(waiter.Errors.isEmpty());
    if (held) {
        ASSERT_TRUE(holder.CommitTrans()) << holder.Errors.join(u'|').toStdString();
    }

    EXPECT_EQ(stampOf(waiter), before);
    EXPECT_EQ(valueOf(waiter, "a"), QStringLiteral("stored"));
    DirectQuery direct(waiter);
    EXPECT_EQ(direct.Open(Sql(kHeldByKey, {QStringLiteral("a")})), QueryResult::Rows)
        << waiter.Errors.join(u'|').toStdString();
    direct.Close();
    {
        TransactionScope tx(waiter);
        EXPECT_TRUE(tx.ok() && waiter.Exec(Sql(kHeldUpdate, {QStringLiteral("waiter"), QStringLiteral("a")})) &&
                    tx.commit())
            << waiter.Errors.join(u'|').toStdString();
    }
    EXPECT_EQ(valueOf(reader, "a"), QStringLiteral("waiter")) << "stored";
}

ORV_DB_CASE_TEST_SUITE(RefusalsOver, kLeftRefusals);
