/*
 * Drives the program-wide engine, its connections and its record sets through real statements, and
 * checks what each leaves behind: the result code, the open flags, the rows and the failures
 * queued in DbFailures. Most cases create t_probe, run statements on AdoEngine() or on a
 * connection of their own, and read the rows back. A failure has to reach the caller through the
 * return value, Db.Errors and the queue, while the scripted message list stays empty. The engine,
 * the queue and its reporter outlive a statement, so the order of closing, taking and restoring
 * matters. Other cases cover the settings files, the embedded database's files and, on PostgreSQL,
 * reconnecting and session reuse.
 */
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/appschema.h"
#include "app/base/orvpaths.h"
#include "app/db/class_adoengine.h"
#include "app/db/class_w_dimpublic.h"
#include "app/db/dbfailures.h"
#include "app/db/dblog.h"
#include "app/db/schema.h"
#include "app/db/sqldialect.h"
#include "app/db/writebatch.h"

#include <functional>

#include <QDir>

#include <chrono>
#include <thread>
#include <QFile>

using namespace orv::app;

using Engine = DbTest;

namespace {
// The primary key on k is what makes a second insert of the same key fail, which the failing-write
// case depends on. The defaults let a statement leave columns out without storing NULL.
constexpr auto kCreate = "CREATE TABLE t_probe (k varchar(60) NOT NULL DEFAULT ' ', v varchar(200) NOT NULL DEFAULT ' ', n smallint NOT NULL DEFAULT 0, PRIMARY KEY (k))";
// Values are bound by position, so a list is given as key, text, number: {"a", "x", 1} stores k =
// a, v = x, n = 1.
constexpr auto kInsert = "INSERT INTO t_probe (k, v, n) VALUES (?, ?, ?)";
// The column order counts as well as the names: DirectQuery reads v from this select as column 1,
// counted from 0.
constexpr auto kByKey = "SELECT k, v, n FROM t_probe WHERE k = ?";
// The cases that walk the rows compare their order, so it must come from the ORDER BY and not from
// the order of the inserts.
constexpr auto kAll = "SELECT k, v, n FROM t_probe ORDER BY k";
constexpr auto kCount = "SELECT COUNT(*) AS c FROM t_probe";

// Runs on the program-wide engine and so replaces its record set: don't call it inside a loop over
// AdoEngine().Rs. Close_Rs also closes the connection, so the next statement on the engine starts
// by opening it again.
int rowCount()
{
    AdoEngine().Open_Rs_I(Sql(kCount));
    const int c = AdoEngine().Rs.Int(QStringLiteral("c"));
    AdoEngine().Close_Rs();
    return c;
}
} // namespace

TEST_P(Engine, ResultCodesAndStateFlags)
{
    exec(Sql(kCreate));
    // Starts from a closed connection, so the query below has to open it by itself.
    AdoEngine().Close_Db();

    // The table exists but is empty, so the query itself succeeds. NoRows is therefore kept apart
    // from Error, and the caller still has a record set to close.
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kByKey, {QStringLiteral("none")})), QueryResult::NoRows);
    EXPECT_TRUE(AdoEngine().Opened_Rs_B) << "no rows still leaves the record set open";
    EXPECT_TRUE(AdoEngine().Rs.Eof());
    AdoEngine().Close_Rs();
    EXPECT_FALSE(AdoEngine().Opened_Rs_B);
    EXPECT_FALSE(AdoEngine().Opened_Db_B) << "closing the record set closes the connection";

    ASSERT_TRUE(AdoEngine().Execute_B(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("x"), 1})));
    EXPECT_FALSE(AdoEngine().Opened_Db_B) << "Execute_B always ends disconnected";
    // This form serves as an existence check: the result code is the whole answer, because the
    // record set is already closed on return and no field can be read from it.
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kByKey, {QStringLiteral("a")}), true, true), QueryResult::Rows);
    EXPECT_FALSE(AdoEngine().Opened_Rs_B) << "Close_B closes after the test";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(Engine, BadSqlIsRecordedNotShownAndTheNextQueryWorks)
{
    exec(Sql(kCreate));
    // The misspelled keyword makes the statement fail whatever the table holds. The text is kept
    // in a variable because it must turn up unchanged in the failure and in the log.
    const QString bad = QStringLiteral("SELEC k FROM t_probe WHERE k = ?");
    // The bound value is distinctive on purpose: it occurs nowhere in the statement's text, so
    // finding it in the log further down could only mean that values are written there.
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(bad, {QStringLiteral("900101-1234567")})), QueryResult::Error);
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the engine shows nothing";
    EXPECT_FALSE(AdoEngine().Opened_Rs_B);
    EXPECT_FALSE(AdoEngine().Opened_Db_B);
    // An ASSERT and not an EXPECT, since first() on an empty list is not allowed.
    ASSERT_FALSE(AdoEngine().Db.Errors.isEmpty());
    const QString text = AdoEngine().Db.Errors.first();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QStringLiteral("FROM t_probe WHERE"))) << "the server's quote of the statement is left out";

    // take() hands over the queued failures and empties the queue, so the list is kept here for
    // the checks and pending() must be false afterwards.
    const QList<DbFailure> failures = DbFailures::take();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first(), (DbFailure{text, bad})) << "the database's text, and the statement for the log";
    EXPECT_FALSE(DbFailures::pending()) << "taken";

    QFile log(DbLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(bad)) << logged.toStdString();
    // The database's text can span several lines, while the log turns each line break into a
    // space. A text "ab\ncd" is therefore looked for as "ab cd".
    EXPECT_TRUE(logged.contains(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')))) << "one line an entry";
    EXPECT_FALSE(logged.contains(QStringLiteral("900101-1234567"))) << "bound values never reach the log";
    // The mask keeps four bits, read and write for group and others, and expects none of them set.
    // The owner's own bits are masked out and not judged here.
    EXPECT_EQ(log.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions()) << "owner-only";

    // NoRows instead of Error shows that the failed statement left nothing to repair: the engine
    // opens again by itself and finds the still empty table.
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kAll), true, true), QueryResult::NoRows);
    EXPECT_FALSE(DbFailures::pending());
}

// A batch keeps its failures for one summary at its end; the caller takes
// what it handles into its verdict.
TEST_P(Engine, FailuresAreHeldByABatchAndTakenIntoAVerdict)
{
    exec(Sql(kCreate));
    int noticed = 0;
    // The hook counts into a local variable by reference, so it must be removed again before this
    // test returns.
    DbFailures::reporter().noticed = [&noticed] { ++noticed; };
    {
        // The inner braces set the batch's lifetime. Its end is the point where failures still
        // held would be reported, so take() has to come before the closing brace for the count to
        // stay 0.
        DbFailureBatch batch;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT nosuch FROM t_probe")), QueryResult::Error);
        EXPECT_EQ(noticed, 0) << "no report per statement while the batch runs";
        EXPECT_EQ(batch.take().size(), 3);
    }
    EXPECT_EQ(noticed, 0) << "a batch that took its failures leaves nothing to report";

    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT nosuch FROM t_probe")), QueryResult::Error);
    EXPECT_EQ(noticed, 1) << "outside a batch the reporter hears of it";
    // Taking the verdict also empties the queue. The first call carries the failure's text; a
    // second call finds nothing and gives the plain Verdict::failed().
    const Verdict v = DbFailures::takeVerdict();
    EXPECT_FALSE(v.ok);
    // Db.Errors is read after the verdict was taken: emptying the queue does not clear the
    // connection's own list.
    EXPECT_EQ(v.text, AdoEngine().Db.Errors.value(0));
    EXPECT_EQ(DbFailures::takeVerdict(), Verdict::failed()) << "nothing left";
    // The reporter outlives this test. Left in place, the hook would write to a counter that no
    // longer exists at the next failure.
    DbFailures::reporter().noticed = nullptr;
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// Covers two ways to fail: a row the primary key refuses and a statement naming an unknown column.
// Both must come back as false, with the stored row as it was.
TEST_P(Engine, FailingExecuteChangesNothingAndShowsNothing)
{
    exec(Sql(kCreate));
    ASSERT_TRUE(AdoEngine().Execute_B(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("x"), 1})));
    // A duplicate key fails the statement.
    EXPECT_FALSE(AdoEngine().Execute_B(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("y"), 2})));
    EXPECT_FALSE(AdoEngine().Execute_B(Sql("UPDATE t_probe SET nosuch = 1")));
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_FALSE(AdoEngine().Opened_Db_B);
    // The refused insert carried the text y, so reading x here, together with the count of 1
    // below, shows that it neither replaced the row nor added one.
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(kByKey, {QStringLiteral("a")})), QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("v")), QStringLiteral("x"));
    AdoEngine().Close_Rs();
    EXPECT_EQ(rowCount(), 1);
}

// Each value is stored as key and as text and is then searched for by key, so it passes through
// binding both in the insert and in the WHERE clause.
TEST_P(Engine, HostileValuesRoundTripUnchanged)
{
    exec(Sql(kCreate));
    // The values hold what SQL would act on if it were pasted into the statement: quotes, comment
    // marks and semicolons. The last one looks like a parameter mark itself, so marks must not be
    // looked for inside values.
    const QStringList values = {
        QStringLiteral("O'Brien \"quoted\""),
        QStringLiteral("'; DROP TABLE t_probe; --"),
        QStringLiteral("a -- b /* c */ ; d"),
        QStringLiteral("홍길동's 차트; --"),
        QStringLiteral("?"),
    };
    for (int i = 0; i < values.size(); ++i)
        ASSERT_TRUE(AdoEngine().Execute_B(Sql(kInsert, {values.at(i), values.at(i), i})))
            << values.at(i).toStdString() << " " << AdoEngine().Db.Errors.join(QStringLiteral("|")).toStdString();
    // The index was stored in n, which ties each row to its own value: the fourth value, for
    // instance, must come back with n = 3.
    for (int i = 0; i < values.size(); ++i) {
        ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(kByKey, {values.at(i)})), QueryResult::Rows) << values.at(i).toStdString();
        EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("k")), values.at(i));
        EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("v")), values.at(i));
        EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("n")), i);
        AdoEngine().Close_Rs();
    }
    // Five values went in, so a count of five shows that the table is still there and that no
    // value added or removed a row.
    EXPECT_EQ(rowCount(), values.size());
}

// The column is asked for as K although the table declares k. The keys go in as b, a, c and must
// be read as abc, which also shows that MoveNext passes every row once and that the loop ends at
// Eof.
TEST_P(Engine, FieldsByNameIgnoreCaseAndLoopWithMoveNext)
{
    exec(Sql(kCreate));
    for (const char *k : {"b", "a", "c"})
        exec(Sql(kInsert, {QString::fromLatin1(k), QStringLiteral("v"), 0}));
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(kAll)), QueryResult::Rows);
    QString seen;
    while (!AdoEngine().Rs.Eof()) {
        seen += AdoEngine().Rs.Fields(QStringLiteral("K")).toString();
        AdoEngine().Rs.MoveNext();
    }
    AdoEngine().Close_Rs();
    EXPECT_EQ(seen, QStringLiteral("abc"));
}

TEST_P(Engine, SecondQueryOnTheSameEngineEndsTheFirstRecordSet)
{
    exec(Sql(kCreate));
    exec(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("v"), 0}));
    exec(Sql(kInsert, {QStringLiteral("b"), QStringLiteral("v"), 0}));
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(kAll)), QueryResult::Rows);
    // The first record set is deliberately left open, so that this query has to replace it.
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(kByKey, {QStringLiteral("b")})), QueryResult::Rows);
    // The first query had two rows, the second has one. After a single step Eof can therefore be
    // true only if the record set belongs to the second query.
    AdoEngine().Rs.MoveNext();
    EXPECT_TRUE(AdoEngine().Rs.Eof()) << "the record set is the second query's";
    AdoEngine().Close_Rs();

    // A second engine keeps its own record set.
    Class_AdoEngine temp;
    // Prepares temp to open the same database by itself; the query on it below relies on this.
    Class_W_SubFunction::Ado_Set_TempAdo(temp);
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(kAll)), QueryResult::Rows);
    ASSERT_EQ(temp.Open_Rs_I(Sql(kByKey, {QStringLiteral("b")})), QueryResult::Rows);
    // The program-wide loop must still stand on its first row after temp's query, and the next
    // step must lead on to b.
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("k")), QStringLiteral("a"));
    AdoEngine().Rs.MoveNext();
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("k")), QStringLiteral("b"));
    temp.Close_Rs();
    AdoEngine().Close_Rs();
}

TEST_P(Engine, TransactionScopeRollsBackUnlessCommitted)
{
    exec(Sql(kCreate));
    // The transactions below run on Db directly, so the connection has to be open first. Execute_B
    // would not do here, because it ends disconnected and a transaction can't outlast its
    // connection.
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    {
        // This scope is left without commit(), so its end must undo the insert. The second scope
        // differs only in calling commit().
        TransactionScope tx(AdoEngine().Db);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(AdoEngine().Db.Exec(Sql(kInsert, {QStringLiteral("gone"), QStringLiteral("v"), 0})));
    }
    {
        TransactionScope tx(AdoEngine().Db);
        ASSERT_TRUE(AdoEngine().Db.Exec(Sql(kInsert, {QStringLiteral("kept"), QStringLiteral("v"), 0})));
        ASSERT_TRUE(tx.commit());
    }
    // Closes first, so that the two reads start from an opened connection outside both
    // transactions and see what was really committed.
    AdoEngine().Close_Db();
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kByKey, {QStringLiteral("gone")}), true, true), QueryResult::NoRows);
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kByKey, {QStringLiteral("kept")}), true, true), QueryResult::Rows);
}

// A rule holds the program's connection (programDb) while code written
// for the engine closes it after its own read: the rule's next statement
// and transaction open it again instead of failing.
TEST_P(Engine, TheProgramConnectionOpensAgainForARuleHoldingIt)
{
    exec(Sql(kCreate));
    // The reference is held across every close below. It stays valid because closing ends the link
    // and not the connection object.
    AdoConnection &db = programDb();
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kAll), true, true), QueryResult::NoRows);
    ASSERT_FALSE(db.IsOpen()) << "the engine's read closed it";

    EXPECT_TRUE(db.Exec(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("v"), 0}))) << db.Errors.join(u'|').toStdString();
    EXPECT_TRUE(AdoEngine().Opened_Db_B) << "opened through the engine, its flags in step";
    // Closed once more, so that this time the transaction has to open the connection, and not a
    // plain statement. The same is done below for the look-up of the table.
    AdoEngine().Close_Db();
    {
        TransactionScope tx(db);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(db.Exec(Sql(kInsert, {QStringLiteral("b"), QStringLiteral("v"), 0})));
        ASSERT_TRUE(tx.commit());
    }
    AdoEngine().Close_Db();
    EXPECT_TRUE(Schema::tableExists(db, QStringLiteral("t_probe")));
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(DbFailures::pending());

    // Opening again on demand belongs to the program's connection. This one was never opened and
    // has no settings to connect with, so its statement must fail.
    AdoConnection never;
    EXPECT_FALSE(never.Exec(Sql(kInsert, {QStringLiteral("c"), QStringLiteral("v"), 0})))
        << "a connection of its own stays closed";
}

TEST_P(Engine, WrongServerShowsTheConnectionErrorUntilCorrected)
{
    exec(Sql(kCreate));
    AdoEngine().Close_Db();
    const QString good = AdoEngine().ServerName_T();
    AdoEngine().setServerName_T(QStringLiteral("no such server !!"));
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kAll)), QueryResult::Error);
    EXPECT_TRUE(msgs->shown().isEmpty());
    // One failure for one query: the statement is not tried, and not reported a second time, once
    // the connection has failed.
    ASSERT_EQ(DbFailures::take().size(), 1) << "only the connection error";
    EXPECT_FALSE(AdoEngine().Opened_Db_B);
    EXPECT_FALSE(AdoEngine().Execute_B(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("v"), 0})));

    msgs->clear();
    AdoEngine().setServerName_T(good);
    // The corrected name takes effect at the next open, with no other reset. NoRows also shows
    // that the write tried under the wrong name stored nothing.
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kAll), true, true), QueryResult::NoRows);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(Engine, ErrMsgReportsAndClosesTheEngineItIsCalledOn)
{
    exec(Sql(kCreate));
    exec(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("v"), 0}));
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(kAll)), QueryResult::Rows);

    Class_AdoEngine temp;
    Class_W_SubFunction::Ado_Set_TempAdo(temp);
    ASSERT_TRUE(temp.Open_Db_B());
    // Run on the connection itself and not through Execute_B, so temp is still open and Err_Msg
    // has something to close. Together the two calls must queue exactly one failure.
    EXPECT_FALSE(temp.Db.Exec(Sql("INSERT INTO nosuch VALUES (1)")));
    temp.Err_Msg();
    EXPECT_TRUE(msgs->shown().isEmpty());
    ASSERT_EQ(DbFailures::take().size(), 1);
    EXPECT_FALSE(temp.Opened_Db_B);
    EXPECT_TRUE(AdoEngine().Opened_Rs_B) << "the program-wide loop's record set survives";
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("k")), QStringLiteral("a"));
    AdoEngine().Close_Rs();
}

// Covers the helpers for a connection and a record set that the caller owns. A failed query closes
// the record set but leaves the connection open, so the same pair can run the next query.
TEST_P(Engine, TempConnectionHelpers)
{
    exec(Sql(kCreate));
    exec(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("v"), 0}));
    AdoConnection db;
    AdoRecordset rs;
    ASSERT_TRUE(Class_W_SubFunction::Open_TempDb_B(db, 0));
    EXPECT_EQ(Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kByKey, {QStringLiteral("a")})), QueryResult::Rows);
    EXPECT_EQ(rs.Text(QStringLiteral("v")), QStringLiteral("v"));
    EXPECT_EQ(Class_W_SubFunction::Open_TempRs_I(db, rs, Sql("SELECT nosuch FROM t_probe")), QueryResult::Error);
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(DbFailures::take().size(), 1);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(db.IsOpen()) << "the caller closes its connection";
    EXPECT_EQ(Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kAll), true, true), QueryResult::Rows);
    EXPECT_FALSE(rs.IsOpen());
}

TEST_P(Engine, SchemaCreatesMissingTablesOnce)
{
    QString error;
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::app::tables(), &error)) << error.toStdString();
    // The second run finds its tables already there and must succeed all the same, so the schema
    // can be ensured again on an existing database.
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::app::tables(), &error)) << error.toStdString();
    EXPECT_TRUE(Schema::tableExists(AdoEngine(), QStringLiteral("setup")));
    EXPECT_TRUE(Schema::tableExists(AdoEngine(), QStringLiteral("USERLIST")));
    EXPECT_TRUE(Schema::columns(AdoEngine(), QStringLiteral("setup")).contains(QStringLiteral("setup_t")));
}

// A write batch is all or none and gives the database's error, showing nothing.
TEST_P(Engine, WriteBatchFailureRollsBackEveryStatement)
{
    exec(Sql("CREATE TABLE batch_t (code_t varchar(10) NOT NULL DEFAULT ' ', PRIMARY KEY (code_t))"));
    // This row is the obstacle for the batch: its key makes the batch's second insert fail.
    exec(Sql("INSERT INTO batch_t (code_t) VALUES (?)", {QStringLiteral("B")}));

    const Sql insertA("INSERT INTO batch_t (code_t) VALUES (?)", {QStringLiteral("A")});
    const Sql insertB("INSERT INTO batch_t (code_t) VALUES (?)", {QStringLiteral("B")});

    // The order matters: A goes in first and succeeds, then B meets the existing key. The other
    // way round there would be no completed insert to roll back.
    const Verdict v = execInOneTransaction({insertA, insertB});

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error";
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_FALSE(AdoEngine().Opened_Db_B) << "closed afterwards";
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT COUNT(*) AS n FROM batch_t")), QueryResult::Rows);
    // The one row left is the B from before the batch. Had A stayed, the count would be 2.
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("n")), 1) << "the first insert rolled back";
    AdoEngine().Close_Rs();
    // The same insert alone succeeds, which the primary key would prevent if A were still stored
    // from the failed batch.
    EXPECT_EQ(execInOneTransaction({insertA}), Verdict::done());
}

// An IN list of bound values: as many marks as values, none pasted; an
// empty list matches no row.
TEST_P(Engine, InListBindsEveryValue)
{
    exec(Sql(kCreate));
    for (const char *k : {"a", "b", "c", "d'x"})
        exec(Sql(kInsert, {QString::fromLatin1(k), QStringLiteral("v"), 0}));
    auto keys = [](const QVariantList &values) {
        // One value is already bound before the list is added, so andIn must append its values
        // behind it, in the order of the marks. With c, a and zz the statement ends up with four
        // marks and four values: 0, c, a, zz.
        Sql q("SELECT k FROM t_probe WHERE n = ?", {0});
        q.andIn(QLatin1String("k"), values);
        // Added after andIn, because the ORDER BY has to follow the last condition.
        q.text += QStringLiteral(" ORDER BY k");
        QStringList out;
        if (AdoEngine().Open_Rs_I(q) == QueryResult::Rows)
            for (; !AdoEngine().Rs.Eof(); AdoEngine().Rs.MoveNext())
                out << AdoEngine().Rs.Text(QStringLiteral("k"));
        AdoEngine().Close_Rs();
        return out.join(QLatin1Char(','));
    };
    // The list's order does not decide the result's order, and zz matches no row and is simply
    // left out.
    EXPECT_EQ(keys({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("zz")}), QStringLiteral("a,c"));
    EXPECT_EQ(keys({QStringLiteral("d'x")}), QStringLiteral("d'x"));
    EXPECT_EQ(keys({}), QString());
    EXPECT_EQ(Sql::marks(3), QStringLiteral("?, ?, ?"));
    // keys() gives an empty text for a failed query as well as for no match. Only the empty queue
    // proves that the empty list above ran as a valid statement.
    EXPECT_FALSE(DbFailures::pending());
}

// The Engine cases further down belong to this suite too: GoogleTest combines tests and parameters
// when the run starts, so their position relative to this line does not matter.
ORV_DB_TEST_SUITE(Engine);

// Connection settings files.
TEST(ConnectionFiles, DefaultsToTheEmbeddedDatabaseAndTrimsThePassword)
{
    orvtest::TempHome home;
    Class_W_DimPublic d;
    // The fresh home holds no settings files yet, so this read has to supply the defaults checked
    // below.
    d.SqlServer_Ini_Read();
    EXPECT_EQ(d.ServerName_T, QStringLiteral("(local)"));
    EXPECT_EQ(d.Dbname_T, QStringLiteral("orvsql"));
    EXPECT_EQ(d.ID_T, QStringLiteral("sa"));
    EXPECT_TRUE(d.Password_T.isEmpty());

    QFile pw(OrvPaths::programPath(QStringLiteral("OrvSql.ini")));
    ASSERT_TRUE(pw.open(QIODevice::WriteOnly));
    pw.write("  secret  \r\n");
    pw.close();
    d.ServerName_T = QStringLiteral("dbhost:5433");
    d.Dbname_T = QStringLiteral("clinic");
    // The object still has an empty password when it writes. That the later read finds the
    // password from its file shows that writing the server settings leaves that file alone.
    EXPECT_EQ(d.SqlServer_Ini_Write(), Verdict::done());
    Class_W_DimPublic e;
    e.SqlServer_Ini_Read();
    EXPECT_EQ(e.ServerName_T, QStringLiteral("dbhost:5433"));
    EXPECT_EQ(e.Dbname_T, QStringLiteral("clinic"));
    EXPECT_EQ(e.Password_T, QStringLiteral("secret"));

    QFile server(OrvPaths::programPath(QStringLiteral("OrvSql_Server.ini")));
    ASSERT_TRUE(server.open(QIODevice::ReadOnly));
    // The exact bytes are compared: server first, then database, each ended by CR LF. Reading
    // depends on this order.
    EXPECT_EQ(server.readAll(), QByteArray("dbhost:5433\r\nclinic\r\n"));
}

TEST(ConnectionFiles, ServerFileThatCannotBeSavedIsRefusedUnderItsPath)
{
    orvtest::TempHome home;
    const QString path = OrvPaths::programPath(QStringLiteral("OrvSql_Server.ini"));
    // A folder of the same name makes opening the file for writing fail regardless of the user's
    // rights, so the refusal can be provoked on any account.
    ASSERT_TRUE(QDir().mkpath(path)) << "a folder where the file should go";
    Class_W_DimPublic d;
    d.ServerName_T = QStringLiteral("dbhost");
    d.Dbname_T = QStringLiteral("clinic");

    const Verdict v = d.SqlServer_Ini_Write();

    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.title, path);
    EXPECT_FALSE(v.text.isEmpty()) << "the system's reason";
}

// The string follows the setters without a connection being opened. Each part is trimmed before it
// goes in, so "  host  " becomes host, and the parts stand in the string's own order, not in that
// of the calls.
TEST(ConnectionFiles, ConnectionStringIsBuiltFromTrimmedParts)
{
    Class_AdoEngine e;
    e.setServerName_T(QStringLiteral("  host  "));
    e.setDbname_T(QStringLiteral(" db "));
    e.setID_T(QStringLiteral("sa"));
    e.setPassword_T(QStringLiteral(" pw "));
    EXPECT_EQ(e.ConnectionString_T,
              QStringLiteral("Provider=SQLOLEDB;User ID=sa;Password=pw;Initial Catalog=db;Data Source=host"));
}

TEST(ConnectionFiles, DatabaseNameCannotLeaveTheDataFolder)
{
    orvtest::TempHome home;
    Msg::Scripted &msgs = Msg::installScripted();
    Class_AdoEngine e;
    e.setServerName_T(QStringLiteral("(local)"));
    // With the local server the database name becomes part of a file path. A name that climbs out
    // of the data folder must be refused when opening, with one queued failure and no file
    // created.
    e.setDbname_T(QStringLiteral("../../etc/x"));
    EXPECT_FALSE(e.Open_Db_B());
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_EQ(DbFailures::take().size(), 1);
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("../../etc/x.db"))));
}

namespace {

// A use of a connection of the program after the server dropped its link:
// true when it did its work.
struct LinkUse {
    // Names the use in the trace of a failed check, as all uses run inside one test.
    const char *name;
    // Whether the use goes through a connection of its own (else the
    // program-wide engine's).
    bool ownConnection;
    // Each use is handed the test's own connection; those with ownConnection false ignore it and
    // go through the engine.
    std::function<bool(AdoConnection &own)> use;
};

// A row of a key not written before.
Sql newRow()
{
    // The counter lives as long as the program, giving w1, w2 and so on. An attempt that fails
    // uses up its number too, so a repeated write can't be refused as a duplicate key.
    static int n = 0;
    return Sql(kInsert, {QStringLiteral("w%1").arg(++n), QStringLiteral("x"), 1});
}

// The record set ends with this function while the connection stays open, which is the state the
// drop has to hit.
QueryResult readOn(AdoConnection &db)
{
    AdoRecordset rs;
    return Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kByKey, {QStringLiteral("a")}));
}

// The reads expect at least one row and mostly the key a, so the test must have that row in place
// before it runs a use.
const LinkUse kLinkUses[] = {
    {"engine_read", false, [](AdoConnection &) { return AdoEngine().Open_Rs_I(Sql(kAll), true, true) == QueryResult::Rows; }},
    {"engine_write", false,
     [](AdoConnection &) { return AdoEngine().Execute_B(newRow()); }},
    // The rules' way, as a master look-up of a chart reads: the engine's
    // connection left open, a record set of the caller's.
    {"program_connection_read", false, [](AdoConnection &) { return readOn(programDb()) == QueryResult::Rows; }},
    {"program_connection_transaction", false,
     [](AdoConnection &) {
         AdoConnection &db = programDb();
         TransactionScope tx(db);
         // Stops at the first step that fails. Without a reached commit the scope rolls back on
         // return, so a false result leaves no row behind.
         return tx.ok() && db.Exec(newRow()) && tx.commit();
     }},
    {"own_connection_read", true, [](AdoConnection &own) { return readOn(own) == QueryResult::Rows; }},
    {"own_connection_rows_read_directly", true,
     [](AdoConnection &own) {
         DirectQuery q(own);
         return q.Open(Sql(kByKey, {QStringLiteral("a")})) == QueryResult::Rows && q.Text(1) == QStringLiteral("v");
     }},
};

} // namespace

// The server ends every connection of the program (a restart) while they
// are held open: each connection and reader connects afresh at its next use
// and does its work; so also after a use while the server was away, which
// fails with the one text that says so and leaves the connection closed
// until the next use.
TEST_P(Engine, EveryConnectionConnectsAfreshAfterTheServerDroppedIt)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to drop the connection";
    exec(Sql(kCreate));
    for (const LinkUse &c : kLinkUses) {
        SCOPED_TRACE(c.name);
        // Removes the rows written by earlier uses but keeps a, so every use starts from the same
        // single row. In the first round the table is empty and a is inserted below.
        exec(Sql("DELETE FROM t_probe WHERE k <> ?", {QStringLiteral("a")}));
        if (rowCount() == 0)
            exec(Sql(kInsert, {QStringLiteral("a"), QStringLiteral("v"), 0}));
        AdoConnection own;
        ASSERT_TRUE(own.Open(AdoEngine().settings(), 5));
        ASSERT_TRUE(c.use(own)) << "before";
        // Picks the connection whose state and errors are checked. Asking for programDb() also has
        // it open again after a use that closed it, so there is a link to drop.
        AdoConnection &held = c.ownConnection ? own : programDb();
        ASSERT_TRUE(held.IsOpen());

        EXPECT_GE(dropProgramConnections(), 1);
        EXPECT_TRUE(c.use(own)) << "at the first use after the drop: " << held.Errors.join(u'|').toStdString();

        // Dropped a second time, so that the next use has to connect while the server name already
        // points to one that is away.
        dropProgramConnections();
        const QString away = orvtest::awayServer();
        const QString server = AdoEngine().ServerName_T();
        AdoEngine().setServerName_T(away);
        const ConnectionSettings tried = AdoEngine().settings();
        // The engine reads its new server name from its own settings, but a separate connection
        // keeps its target itself and has to be told.
        own.setReconnectTarget(tried);
        EXPECT_FALSE(c.use(own)) << "while the server is away";
        EXPECT_EQ(held.Errors.value(0), AdoConnection::unreachableText(tried));
        // The first failure must not leave the connection stuck: a second use tries again and
        // fails in the same way, and the use after the server's return succeeds.
        EXPECT_FALSE(c.use(own)) << "tried again while it is away";

        AdoEngine().setServerName_T(server);
        own.setReconnectTarget(AdoEngine().settings());
        EXPECT_TRUE(c.use(own)) << "once it is back: " << held.Errors.join(u'|').toStdString();
        EXPECT_TRUE(msgs->shown().isEmpty());
        // Taking the failures empties the queue for the next round as well as checking each text.
        for (const DbFailure &f : DbFailures::take())
            EXPECT_EQ(f.text, AdoConnection::unreachableText(tried)) << "never the driver's own text or the statement";
        AdoEngine().Close_Db();
    }
}

namespace {
// One value of `sql` on `db`, as text; empty when the query failed.
QString valueOn(AdoConnection &db, const Sql &sql)
{
    // Reads the column named v, so every query given to this helper needs that alias. No rows
    // gives an empty text too, the same as a failure.
    AdoRecordset rs;
    if (rs.Open(db, sql) != QueryResult::Rows)
        return {};
    const QString v = rs.Text(QStringLiteral("v"));
    rs.Close();
    return v;
}
} // namespace

// Two workstations writing at once: the second transaction waits for the
// first and then succeeds, also when both read before they write.
TEST_P(Engine, ASecondWriterWaitsInsteadOfFailing)
{
    exec(Sql(kCreate));
    exec(Sql(kInsert, {QStringLiteral("n"), QStringLiteral("v"), 0}));
    const ConnectionSettings settings = AdoEngine().settings();
    AdoConnection first;
    ASSERT_TRUE(first.Open(settings, 5));
    ASSERT_TRUE(first.BeginTrans());
    ASSERT_EQ(valueOn(first, Sql("SELECT v FROM t_probe WHERE k = ?", {QStringLiteral("n")})), QStringLiteral("v"));
    // From here on the first transaction holds an uncommitted change to the row, which the second
    // writer has to wait for.
    ASSERT_TRUE(first.Exec(Sql("UPDATE t_probe SET n = n + 1 WHERE k = ?", {QStringLiteral("n")})));

    // Both variables are written in the thread and read here only after join(), so they need no
    // lock.
    QStringList secondErrors;
    bool secondDone = false;
    std::thread second([&] {
        AdoConnection db;
        if (!db.Open(settings, 5)) {
            secondErrors = db.Errors;
            return;
        }
        TransactionScope tx(db);
        // Reads before it writes, as the first transaction did. The chain stops at the first
        // failing step, and without a commit the scope rolls back.
        secondDone = tx.ok() && !valueOn(db, Sql("SELECT v FROM t_probe WHERE k = ?", {QStringLiteral("n")})).isEmpty()
                     && db.Exec(Sql("UPDATE t_probe SET n = n + 1 WHERE k = ?", {QStringLiteral("n")})) && tx.commit();
        if (!secondDone)
            secondErrors = db.Errors;
        db.Disconnect();
    });
    // Gives the second thread time to reach the held row before the commit. Without this overlap
    // the two would merely run one after the other and prove nothing about waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(first.CommitTrans());
    second.join();
    EXPECT_TRUE(secondDone) << secondErrors.join(QLatin1Char('|')).toStdString();
    // Both updates must count: n goes from 0 to 1 and then to 2. A second writer working from a
    // stale value would leave 1.
    EXPECT_EQ(valueOn(first, Sql("SELECT CAST(n AS varchar(10)) AS v FROM t_probe WHERE k = ?", {QStringLiteral("n")})),
              QStringLiteral("2"));
}

// A connection to the server ends in the thread's idle pool and serves the next
// connection with the same settings, with nothing of its last user's session.
TEST_P(Engine, ServerConnectionsAreReusedWithNothingLeftOfTheLastSession)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database opens a file, not a server session";
    exec(Sql(kCreate));
    QString firstPid;
    {
        AdoConnection db;
        ASSERT_TRUE(db.Open(AdoEngine().settings(), 5));
        // The process id of the server's backend identifies the session, so equal ids later mean
        // the same session was handed out again.
        firstPid = valueOn(db, "SELECT CAST(pg_backend_pid() AS varchar(20)) AS v");
        ASSERT_FALSE(firstPid.isEmpty());
        db.setCommandTimeout(7);
        // The table and the lock below are made before BeginTrans and belong to the session.
        // Rolling back the transaction would not remove either, so their absence later shows a
        // reset of the session itself.
        ASSERT_TRUE(db.Exec(Sql("CREATE TEMPORARY TABLE t_left (a integer)")));
        ASSERT_EQ(valueOn(db, Sql("SELECT 'held' AS v FROM (SELECT pg_advisory_lock(42)) l")), QStringLiteral("held"));
        ASSERT_TRUE(db.BeginTrans());
        ASSERT_TRUE(db.Exec(Sql(kInsert, {QStringLiteral("left"), QStringLiteral("x"), 1})));
    } // destroyed inside its transaction, holding a lock

    AdoConnection again;
    ASSERT_TRUE(again.Open(AdoEngine().settings(), 5));
    EXPECT_EQ(valueOn(again, "SELECT CAST(pg_backend_pid() AS varchar(20)) AS v"), firstPid) << "the same server session";
    EXPECT_EQ(valueOn(again, "SELECT CAST(COUNT(*) AS varchar(10)) AS v FROM t_probe"), QStringLiteral("0"))
        << "the open transaction was rolled back";
    EXPECT_EQ(valueOn(again, "SELECT CAST(COUNT(*) AS varchar(10)) AS v FROM pg_class WHERE relname = 't_left'"),
              QStringLiteral("0")) << "its temporary table is gone";
    // Limited to the session's own process id, so advisory locks held by others on the server
    // don't disturb the count.
    EXPECT_EQ(valueOn(again, "SELECT CAST(COUNT(*) AS varchar(10)) AS v FROM pg_locks WHERE locktype = 'advisory'"
                            " AND pid = pg_backend_pid()"),
              QStringLiteral("0")) << "its lock was released";
    EXPECT_EQ(valueOn(again, "SELECT current_setting('statement_timeout') AS v"), QStringLiteral("0"));
    EXPECT_EQ(valueOn(again, "SELECT current_setting('client_encoding') AS v"), QStringLiteral("UTF8"));
    // PostgreSQL's default for this setting is auto, so it must be set again once a reset has
    // cleared the session.
    EXPECT_EQ(valueOn(again, "SELECT current_setting('plan_cache_mode') AS v"), QStringLiteral("force_custom_plan"))
        << "each run of a kept statement is planned for its values, after the reset too";

    // The object again still holds the first session, so this connection must get a different one.
    AdoConnection second;
    ASSERT_TRUE(second.Open(AdoEngine().settings(), 5));
    EXPECT_NE(valueOn(second, "SELECT CAST(pg_backend_pid() AS varchar(20)) AS v"), firstPid)
        << "a connection in use is never shared";

    // An idle connection that the server dropped is not handed out.
    again.Disconnect();
    // The session ended here is the one just put back as idle, stopped from the second connection
    // by its process id. The pool therefore holds a dead link when the third connection asks for
    // one.
    ASSERT_EQ(valueOn(second, Sql("SELECT CAST(pg_terminate_backend(CAST(? AS integer)) AS varchar(10)) AS v",
                                  {firstPid.toInt()})),
              QStringLiteral("true"));
    AdoConnection third;
    ASSERT_TRUE(third.Open(AdoEngine().settings(), 5));
    const QString thirdPid = valueOn(third, Sql("SELECT CAST(pg_backend_pid() AS varchar(20)) AS v"));
    EXPECT_FALSE(thirdPid.isEmpty()) << "connected afresh";
    EXPECT_NE(thirdPid, firstPid);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(Engine, TextHoldingNulIsRefusedAlikeOnBothDatabases)
{
    exec(Sql(kCreate));
    // PostgreSQL text cannot hold a NUL character while SQLite can store one, so the refusal has
    // to come from the connection for both to answer alike.
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");

    EXPECT_FALSE(AdoEngine().Execute_B(Sql(kInsert, {QStringLiteral("k"), nul, 1})));
    EXPECT_EQ(AdoEngine().Db.Errors, QStringList{AdoConnection::nulText()});
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql(kByKey, {nul})), QueryResult::Error) << "as a search value too";
    // Two failures are queued by now, from the insert and from the search; value(0) is the
    // insert's.
    EXPECT_EQ(DbFailures::take().value(0).text, AdoConnection::nulText());
    AdoEngine().Close_Rs();
    EXPECT_TRUE(AdoEngine().Execute_B(Sql(kInsert, {QStringLiteral("k"), QStringLiteral("a\tb\r\n"), 1})))
        << "other control characters are the rules' business";
}

TEST_P(Engine, MissingDatabaseIsNamedWithHowToCreateIt)
{
    // Works on a copy, so the fixture's own settings stay as they are.
    ConnectionSettings missing = db;
    missing.dbName = db.dbName + QStringLiteral("_missing");
    orvtest::useDatabase(missing);
    msgs->clear();
    if (!isPostgres()) {
        EXPECT_TRUE(AdoEngine().Open_Db_B()) << "the embedded database is created";
        EXPECT_TRUE(QFile::exists(SqlDialect::sqliteFile(missing.dbName)));
        EXPECT_TRUE(msgs->shown().isEmpty());
        return;
    }
    EXPECT_FALSE(AdoEngine().Open_Db_B());
    EXPECT_TRUE(msgs->shown().isEmpty());
    // The arguments go in as database, server and login; %1 occurs twice and both places get the
    // database name. Passing them in one arg() call keeps a percent sign inside one value from
    // being filled by the next.
    EXPECT_EQ(DbFailures::take().value(0).text,
              QStringLiteral("데이터베이스 \"%1\"이(가) 서버 %2에 없습니다.\n\n서버 관리자가 만들어야 합니다. 예:\n"
                             "  createdb --owner=%3 --encoding=UTF8 --template=template0 %1\n"
                             "(README의 PostgreSQL 설정 참조)")
                  .arg(missing.dbName, missing.server, missing.id));

    // The database is still missing, but now the login is refused as well. The text must then
    // speak of the login and not of the database.
    missing.password = QStringLiteral("wrong");
    orvtest::useDatabase(missing);
    msgs->clear();
    EXPECT_FALSE(AdoEngine().Open_Db_B());
    const QList<DbFailure> failures = DbFailures::take();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().text, AdoConnection::loginRefusedText(missing.id)) << "a refused login, not a missing database";
}

struct DriverAnswer {
    const char *name;
    const char *text;      // the driver's text; %1: the database asked for
    bool databaseExists;   // the database asked for is on the server
    bool loginReadsServer; // the login can read the server's catalogue
    // The expected outcome: whether the text about a missing database is given.
    bool toldMissing;
};

// The first answer must suffice by its wording, as the catalogue can't be read. The second needs
// the catalogue, since its wording is not the English one. The third names a database that does
// exist. In the last the database really is missing, yet no server answered, so nothing may be
// claimed about it.
const DriverAnswer kDriverAnswers[] = {
    {"english_answer_on_a_server_the_login_cannot_read", "FATAL:  database \"%1\" does not exist", false, false,
     true},
    {"answer_in_another_language_and_the_catalogue", "치명적오류:  \"%1\" 데이터베이스 없음", false, true, true},
    {"answer_naming_an_existing_database", "FATAL:  no pg_hba.conf entry for host, database \"%1\"", true, true,
     false},
    {"no_server_reached_is_never_asked_again", "could not connect to server: Connection refused", false, true,
     false},
};

class DriverAnswers : public DbCaseTest<DriverAnswer>
{
};

TEST_P(DriverAnswers, MissingDatabaseIsToldOnlyWhenTheServerSaidSo)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database is created when missing";
    const DriverAnswer &c = row();
    const QString name = c.databaseExists ? db.dbName : db.dbName + QStringLiteral("_missing");
    // A wrong password stands for a login that can't read the catalogue, as any further question
    // to the server then fails.
    const QString password = c.loginReadsServer ? db.password : QStringLiteral("wrong");
    // Uses replace() and not arg(), because one of the texts has no %1 and must pass through
    // unchanged.
    const QString told =
        SqlDialect::missingDatabaseText(db.server, name, db.id, password, 5, QString::fromUtf8(c.text).replace(QStringLiteral("%1"), name));
    // Compares both ways: the text must begin like this when toldMissing is set and must not when
    // it is false.
    EXPECT_EQ(told.startsWith(QStringLiteral("데이터베이스 \"") + name + QStringLiteral("\"이(가) 서버 ")), c.toldMissing)
        << told.toStdString();
}

ORV_DB_CASE_TEST_SUITE(DriverAnswers, kDriverAnswers);

TEST(EmbeddedDatabase, FilesAreTheOwnersOnlyAndEveryCommitReachesTheDisk)
{
    orvtest::TempHome home;
    Msg::Scripted &msgs = Msg::installScripted();
    // Follows the temporary home, so that the database file is created inside it.
    orvtest::useDatabase({SqlDialect::localServer(), QStringLiteral("clinic"), QStringLiteral("sa"), QString()});
    ASSERT_TRUE(AdoEngine().Execute_B(Sql(kCreate))) << msgs.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(AdoEngine().Execute_B(Sql(kInsert, {QStringLiteral("k"), QStringLiteral("v"), 1})));
    // Execute_B has disconnected, and SQLite removes the -wal and -shm files when the last
    // connection closes. The connection is opened again so that all three files exist for the
    // checks.
    ASSERT_TRUE(AdoEngine().Open_Db_B());

    // On Unix, Qt reports the owner's rights and the current user's rights as separate flags, so
    // both pairs belong in an exact comparison.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const QString file = SqlDialect::sqliteFile(QStringLiteral("clinic")) + QLatin1String(suffix);
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(QFile::permissions(file), ownerOnly);
    }
    // SQLite keeps this setting per connection, so it has to be asked on the engine's own. With
    // the write-ahead log, the level 2 syncs the log at every commit.
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("PRAGMA synchronous")), QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("synchronous")), 2) << "FULL";
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("PRAGMA journal_mode")), QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("journal_mode")), QStringLiteral("wal"));
    AdoEngine().Close_Rs();
    // The engine outlives this test but the temporary home does not, so the link to the file is
    // ended here.
    AdoEngine().Db.Disconnect();
}

TEST_P(Engine, WritesWhileLoopingOverARecordSetOfTheSameConnection)
{
    exec(Sql(kCreate));
    for (const char *k : {"a", "b", "c"})
        exec(Sql(kInsert, {QString::fromLatin1(k), QStringLiteral("v"), 0}));
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql(kAll)), QueryResult::Rows);
    QString seen;
    for (; !AdoEngine().Rs.Eof(); AdoEngine().Rs.MoveNext()) {
        const QString k = AdoEngine().Rs.Text(QStringLiteral("k"));
        seen += k;
        // Goes through Db.Exec because Execute_B ends disconnected, which would end the record set
        // being looped over. The update changes n and not the key, so it does not alter the order
        // of the rows.
        ASSERT_TRUE(AdoEngine().Db.Exec(Sql("UPDATE t_probe SET n = ? WHERE k = ?", {1, k})))
            << AdoEngine().Db.Errors.join(QStringLiteral(" | ")).toStdString();
    }
    AdoEngine().Close_Rs();
    EXPECT_EQ(seen, QStringLiteral("abc"));
    // All three rows started with n = 0, so a count of 3 shows that the update reached each row
    // the loop passed.
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT COUNT(*) AS c FROM t_probe WHERE n = ?", {1})), QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("c")), 3);
    AdoEngine().Close_Rs();
}
