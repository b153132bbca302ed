#include "support/dbtest.h"
#include "support/files.h"
#include "support/serverproxy.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/schemaregistry.h"
#include "app/db/schemawork.h"
#include "app/db/sqldialect.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

using namespace orv::app;

namespace {

constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// How a run of the program ended, and what its user met.
struct Outcome {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QStringList boxes;        // every box, in order
    QStringList unregistered; // tables the schema upgrade needs that no subsystem registers
    QStringList screens;      // "brightness dark-pixels line": the screen as the user looked at it
    QString errors;
};

void writeLines(const QString &path, const QStringList &lines)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

} // namespace

// The program on a data folder of its own: the embedded database in a new
// folder, or a new database on the PostgreSQL server named in the folder's
// connection files.
class Program : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        folder = home->path() + QStringLiteral("/data");
        if (!isPostgres())
            return;
        ASSERT_TRUE(QDir().mkpath(folder));
        writeLines(folder + QStringLiteral("/OrvSql_Server.ini"), {db.server, db.dbName});
        writeLines(folder + QStringLiteral("/OrvSql.ini"), {db.password});
        if (db.id != QLatin1String("sa"))
            writeLines(folder + QStringLiteral("/orvsql.conf"),
                       {QStringLiteral("[database]"), QStringLiteral("login_id=") + db.id});
    }

    // A run that has not ended after `limit` ms is ended (Outcome::finished
    // false).
    Outcome start(int limit = 120000)
    {
        QProcess p;
        launch(p);
        return outcome(p, limit);
    }
    // The program started in `p`, its outcome read by outcome(), with
    // `extra` in its environment; through `wrapper` when one is given (a
    // command that runs the program that ORVSQL_TEST_PROGRAM names).
    void launch(QProcess &p, const QProcessEnvironment &extra = {}, const QStringList &wrapper = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVSQL_HOME"), folder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ORVSQL_TEST_PROGRAM"), orvtest::besideProgram(ORV_DRIVEN_PROGRAM));
        env.insert(extra);
        p.setProcessEnvironment(env);
        if (wrapper.isEmpty())
            p.start(orvtest::besideProgram(ORV_DRIVEN_PROGRAM), {});
        else
            p.start(wrapper.first(), wrapper.mid(1));
    }
    // Runs `statements` on the program's database, as another program does.
    void execOnProgramDb(const QList<Sql> &statements)
    {
        if (isPostgres()) {
            orvtest::execElsewhere(db, statements);
            return;
        }
        const QString name = QStringLiteral("program_db");
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            d.setDatabaseName(folder + QStringLiteral("/orvsql.db"));
            ASSERT_TRUE(d.open());
            for (const Sql &q : statements) {
                QSqlQuery run(d);
                run.prepare(q.text);
                for (const QVariant &v : q.args)
                    run.addBindValue(v);
                EXPECT_TRUE(run.exec()) << run.lastError().text().toStdString() << " : " << q.text.toStdString();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }
    // The first value `q` reads on the program's database; empty without a
    // row, "<failed>" when it cannot be read.
    QString readOnProgramDb(const Sql &q, const QString &file = QString())
    {
        QString value;
        const QString name = QStringLiteral("program_db");
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(isPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
            if (isPostgres()) {
                QString host, port;
                SqlDialect::hostAndPort(db.server, &host, &port);
                d.setHostName(host);
                d.setPort(port.toInt());
                d.setDatabaseName(db.dbName);
                d.setUserName(db.id);
                d.setPassword(db.password);
            } else {
                d.setDatabaseName(file.isEmpty() ? folder + QStringLiteral("/orvsql.db") : file);
            }
            value = QStringLiteral("<failed>");
            if (d.open()) {
                QSqlQuery read(d);
                read.prepare(q.text);
                for (const QVariant &v : q.args)
                    read.addBindValue(v);
                if (read.exec())
                    value = read.next() ? read.value(0).toString() : QString();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return value;
    }

    Outcome outcome(QProcess &p, int limit)
    {
        Outcome r;
        r.finished = p.waitForFinished(limit);
        if (!r.finished)
            p.kill();
        r.status = p.exitStatus();
        r.code = p.exitCode();
        r.errors = QString::fromUtf8(p.readAllStandardError());
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("box: ")))
                r.boxes << line.mid(5).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            else if (line.startsWith(QLatin1String("unregistered: ")))
                r.unregistered << line.mid(14);
            else if (line.startsWith(QLatin1String("screen: ")))
                r.screens << line.mid(8);
        }
        return r;
    }

    QString folder;
};

TEST_P(Program, NormalExitEndsWithStatusZeroAndLeavesEverythingTheOwnersOnly)
{
    const Outcome r = start();

    ASSERT_TRUE(r.finished) << "the program did not end";
    EXPECT_EQ(r.status, QProcess::NormalExit) << r.errors.toStdString();
    EXPECT_EQ(r.code, 0) << r.errors.toStdString();
    EXPECT_EQ(r.boxes.value(0), QStringLiteral("사용자 권한이 부여 되었습니다."));
    EXPECT_EQ(r.boxes.value(r.boxes.size() - 1), QStringLiteral("Orv Sql 2002를 종료합니다."));
    EXPECT_EQ(QFile::permissions(folder), kOwnerOnlyFolder);
    EXPECT_EQ(QFile::permissions(folder + QStringLiteral("/orvsql.conf")), kOwnerOnlyFile);
    EXPECT_TRUE(QDir(folder + QStringLiteral("/c/OrvSQL2002")).exists());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/c/OrvSQL2002/hwndMain.ini"))) << "the exit removes it";
    if (!isPostgres()) {
        EXPECT_EQ(QFile::permissions(folder + QStringLiteral("/orvsql.db")), kOwnerOnlyFile);
        QFile conf(folder + QStringLiteral("/orvsql.conf"));
        ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(conf.readAll().startsWith("; ")) << "written at the first start with its comments";
    }
}

// A settings file that is a FIFO is neither waited on nor written over: the
// start says what stands under its name and ends, before any database.
TEST_P(Program, ASettingsFileThatIsAFifoIsToldAndTheStartEnds)
{
    if (isPostgres())
        GTEST_SKIP() << "the settings file is read before any database";
    const QString conf = folder + QStringLiteral("/orvsql.conf");
    const orvtest::Fifo fifo(conf);

    const Outcome r = start(30000);

    ASSERT_TRUE(r.finished) << "the start waits on the FIFO";
    EXPECT_EQ(r.status, QProcess::NormalExit) << r.errors.toStdString();
    EXPECT_EQ(r.code, 1);
    ASSERT_EQ(r.boxes.size(), 1) << r.boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.boxes.at(0).startsWith(QStringLiteral("설정 파일 %1이(가) 일반 파일이 아니어서(FIFO(이름 있는 파이프))").arg(conf)))
        << r.boxes.at(0).toStdString();
    EXPECT_TRUE(fifo.standing());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/orvsql.db"))) << "no database opened";
}

// Every table the schema upgrade changes is created at the start, in its
// final shape: the upgrade finds nothing to do but write its version row, and
// the user meets no database error, no statement and no "creating" notice.
TEST_P(Program, FirstLoginOnANewDatabaseShowsNoDatabaseError)
{
    const Outcome r = start();

    ASSERT_TRUE(r.finished) << "the program did not end";
    EXPECT_EQ(r.unregistered, QStringList()) << "tables the schema upgrade changes that no subsystem creates";
    EXPECT_EQ(r.boxes, QStringList({QStringLiteral("사용자 권한이 부여 되었습니다."),
                                    QStringLiteral("수정된 Database 작성완료"),
                                    QStringLiteral("Orv Sql 2002를 종료합니다.")}));
}

// A new clinic's server: the script creates the role and the database, the
// workstation's files name them as the script says, and the program starts,
// creates its tables, lets "orv" in and ends normally.
TEST_P(Program, ScriptCreatesTheRoleAndDatabaseTheProgramThenUses)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database needs no server";
    const QString role = db.dbName + QStringLiteral("_role"), name = db.dbName + QStringLiteral("_made");
    const QString password = QStringLiteral("it's a \\ pw:1");
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), db.server.section(QLatin1Char(':'), 0, 0));
    env.insert(QStringLiteral("PGPORT"), db.server.section(QLatin1Char(':'), 1));
    env.insert(QStringLiteral("PGUSER"), db.id);
    env.insert(QStringLiteral("PGPASSWORD"), db.password);
    env.insert(QStringLiteral("ORVSQL_ROLE_PASSWORD"), password);
    script.setProcessEnvironment(env);
    script.start(QStringLiteral("bash"), {orvtest::besideProgram(ORV_SOURCE_DIR "/scripts/pg-create-db.sh"), name, role});
    ASSERT_TRUE(script.waitForFinished(60000));
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    writeLines(folder + QStringLiteral("/OrvSql_Server.ini"), {db.server, name});
    writeLines(folder + QStringLiteral("/OrvSql.ini"), {password});
    writeLines(folder + QStringLiteral("/orvsql.conf"), {QStringLiteral("[database]"), QStringLiteral("login_id=") + role});
    const Outcome r = start();

    orvtest::dropDatabase({db.server, name, db.id, db.password});
    Class_AdoEngine admin;
    admin.setServerName_T(db.server);
    admin.setDbname_T(db.dbName);
    admin.setID_T(db.id);
    admin.setPassword_T(db.password);
    EXPECT_TRUE(admin.Execute_B(Sql(QStringLiteral("DROP ROLE IF EXISTS ") + role)));
    admin.Db.Disconnect();

    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, 0) << r.errors.toStdString();
    EXPECT_EQ(r.boxes.value(0), QStringLiteral("사용자 권한이 부여 되었습니다."))
        << r.boxes.join(QLatin1Char('|')).toStdString();
}

namespace {

// The sessions of the test's database other than the asking one (the
// test's own kept for reuse closed first): all of them, or those that wait
// for a lock.
int sessions(const ConnectionSettings &db, bool waitingForALock)
{
    AdoConnection::closeIdle();
    AdoConnection look;
    AdoRecordset rs;
    const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE datname = current_database()"
                                       " AND pid <> pg_backend_pid()")
                        + (waitingForALock ? QStringLiteral(" AND wait_event_type = 'Lock'") : QString());
    if (!look.Open(db, 15) || rs.Open(look, Sql(sql)) != QueryResult::Rows)
        return -1;
    const int n = rs.Int(QStringLiteral("n"));
    rs.Close();
    look.Disconnect();
    return n;
}

bool waitUntil(const std::function<bool()> &ready, int limitMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.hasExpired(limitMs))
            return false;
        QThread::msleep(20);
    }
    return true;
}

// "rows, lowest..highest, numbers" of the laboratory lines' own numbers;
// empty when the lines have none.
QString lineNumbers(const ConnectionSettings &db)
{
    AdoConnection look;
    AdoRecordset rs;
    if (!look.Open(db, 15)
        || rs.Open(look, Sql("SELECT COUNT(*) AS n, MIN(linekey_l) AS lo, MAX(linekey_l) AS hi,"
                             " COUNT(DISTINCT linekey_l) AS d FROM lab_list"))
               != QueryResult::Rows)
        return {};
    const QString out = QStringLiteral("%1, %2..%3, %4")
                            .arg(rs.Text(QStringLiteral("n")), rs.Text(QStringLiteral("lo")), rs.Text(QStringLiteral("hi")),
                                 rs.Text(QStringLiteral("d")));
    rs.Close();
    look.Disconnect();
    return out;
}

} // namespace

// The start of a database an earlier version made numbers its laboratory
// lines; the server stops answering while it does (its statement waits for
// the table another session holds, as a long numbering does): the program
// finds the server gone within two of the connect's waits, tells one box in
// the clinic's words (not the database's, not that it cannot connect) and
// ends without a login; the lines are as they were. The next start, the
// server back, numbers every line once and logs in.
TEST_P(Program, AStartWhoseServerStopsInItsSchemaWorkTellsOneBoxAndTheNextStartFinishes)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to lose";
    ASSERT_EQ(start().code, 0) << "a new database made";
    constexpr int kLines = 200;
    QList<Sql> earlier{Sql("DROP FUNCTION lab_list_linekey_l_serial() CASCADE"),
                       Sql("ALTER TABLE lab_list DROP COLUMN linekey_l"), Sql("DROP SEQUENCE lab_list_linekey_l_seq"),
                       Sql("DELETE FROM db_update WHERE ymd_t = ?", {QStringLiteral("level")})};
    for (int i = 0; i < kLines; ++i)
        earlier << Sql("INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, code_t) VALUES (?, ?, ?, ?)",
                       {QString::number(100 + i / 10), QStringLiteral("20050701"), i % 10 + 1,
                        QStringLiteral("C%1").arg(i % 10 / 2)});
    orvtest::execElsewhere(db, earlier);
    orvtest::ServerProxy proxy(db.server);
    writeLines(folder + QStringLiteral("/OrvSql_Server.ini"), {proxy.server(), db.dbName});
    writeLines(folder + QStringLiteral("/orvsql.conf"),
               {QStringLiteral("[database]"), QStringLiteral("login_id=") + db.id, QStringLiteral("answer_timeout=2"),
                QStringLiteral("connect_timeout=2")});
    AdoConnection holder;
    ASSERT_TRUE(holder.Open(db, 15));
    ASSERT_TRUE(holder.BeginTrans());
    ASSERT_TRUE(holder.Exec(Sql("LOCK TABLE lab_list IN ACCESS SHARE MODE")));

    QProcess first;
    launch(first);
    ASSERT_TRUE(waitUntil([&] { return sessions(db, true) == 1; })) << "the numbering waits for the table";
    proxy.setMode(orvtest::ServerProxy::Mode::Stall, std::chrono::seconds(60));
    QElapsedTimer clock;
    clock.start();
    const Outcome stopped = outcome(first, 60000);
    const qint64 found = clock.elapsed();
    proxy.setMode(orvtest::ServerProxy::Mode::Forward);
    holder.RollbackTrans();
    holder.Disconnect();

    ASSERT_TRUE(stopped.finished);
    EXPECT_EQ(stopped.status, QProcess::NormalExit) << stopped.errors.toStdString();
    EXPECT_EQ(stopped.code, 1);
    EXPECT_LT(found, 3 * 2 * 1000) << "within two of the connect's waits";
    ASSERT_EQ(stopped.boxes.size(), 1) << stopped.boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(stopped.boxes.at(0).startsWith(QStringLiteral("데이터베이스를 이 버전의 프로그램에 맞게 준비하지 못하였습니다. "
                                                              "준비하는 중에 데이터베이스 서버와의 연결이 끊어졌습니다")))
        << stopped.boxes.at(0).toStdString();
    EXPECT_FALSE(AdoConnection::isUnreachableText(stopped.boxes.at(0)));
    ASSERT_TRUE(waitUntil([&] { return sessions(db, false) == 0; })) << "the stopped start's session ended";
    EXPECT_EQ(lineNumbers(db), QString()) << "the lines as they were";

    const Outcome next = start();

    ASSERT_TRUE(next.finished);
    EXPECT_EQ(next.code, 0) << next.errors.toStdString();
    EXPECT_EQ(next.boxes, QStringList({QStringLiteral("사용자 권한이 부여 되었습니다."),
                                       QStringLiteral("Orv Sql 2002를 종료합니다.")}));
    EXPECT_EQ(lineNumbers(db), QStringLiteral("%1, 1..%1, %1").arg(kLines)) << "every line numbered once";
}

namespace {

const QString kGranted = QStringLiteral("사용자 권한이 부여 되었습니다.");
const QString kExit = QStringLiteral("Orv Sql 2002를 종료합니다.");
const QString kNotPrepared = QStringLiteral("데이터베이스를 이 버전의 프로그램에 맞게 준비하지 못하였습니다. ");

// What the user saw of the screen: its mean brightness, the dark pixels of
// the status line and the line's text.
struct Screen {
    double brightness = 0;
    int dark = 0;
    QString line;
};
Screen screenOf(const QString &seen)
{
    return {seen.section(QLatin1Char(' '), 0, 0).toDouble(), seen.section(QLatin1Char(' '), 1, 1).toInt(),
            seen.section(QLatin1Char(' '), 2)};
}

// Whether a mount namespace of its own with a file system mounted in it can
// be had (a root with the right to mount); the reason when not.
QString noMountNamespace()
{
    const QTemporaryDir point;
    QProcess p;
    p.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("mount"), QStringLiteral("-t"),
                                        QStringLiteral("tmpfs"), QStringLiteral("tmpfs"), point.path()});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("the test mounts a small file system of its own, which needs unshare and the right to "
                              "mount: ")
               + QString::fromUtf8(p.readAllStandardError());
    return {};
}

} // namespace

// A start with schema work to do that waits (for another workstation's
// work, or in a step on a table another program holds): the window is
// painted meanwhile, its status line telling what it waits for; a close
// of the window asks once and, answered Yes, ends the program at once; the
// step is undone (nothing of it stored), and the next start, nothing held,
// does it.
TEST_P(Program, AStartThatWaitsIsPaintedAndAClosedWindowAsksOnceAndEnds)
{
    ASSERT_EQ(start().code, 0) << "a new database made";
    const Sql levelRow("SELECT value_t FROM db_update WHERE ymd_t = ?", {QStringLiteral("level")});
    for (const bool anothersWork : {true, false}) {
        SCOPED_TRACE(anothersWork ? "another workstation's work" : "a step on a table another program holds");
        execOnProgramDb({Sql("DELETE FROM db_update WHERE ymd_t = ?", {QStringLiteral("level")})});
        AdoConnection holder;
        int lockFile = -1;
        QSqlDatabase embedded;
        if (isPostgres()) {
            ASSERT_TRUE(holder.Open(db, 15));
            if (anothersWork) {
                ASSERT_TRUE(holder.Exec(Sql(SqlDialect::schemaLockSql(false), {SqlDialect::schemaLockKey()})));
            } else {
                ASSERT_TRUE(holder.BeginTrans());
                ASSERT_TRUE(holder.Exec(Sql("LOCK TABLE db_update IN SHARE MODE")));
            }
        } else if (anothersWork) {
            lockFile = ::open(QFile::encodeName(folder + QStringLiteral("/orvsql.db-schema")).constData(),
                              O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_EQ(::flock(lockFile, LOCK_EX), 0);
        } else {
            embedded = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            embedded.setDatabaseName(folder + QStringLiteral("/orvsql.db"));
            ASSERT_TRUE(embedded.open());
            QSqlQuery(embedded).exec(QStringLiteral("BEGIN IMMEDIATE"));
        }
        QProcessEnvironment env;
        env.insert(QStringLiteral("ORVSQL_DRIVER_CLOSE_WHILE_PREPARING"), anothersWork ? QStringLiteral("waiting")
                                                                                        : QStringLiteral("preparing"));
        QProcess p;
        launch(p, env);
        const Outcome closed = outcome(p, 60000);
        if (isPostgres()) {
            holder.RollbackTrans();
            holder.Disconnect();
        } else if (lockFile >= 0) {
            ::close(lockFile);
        } else {
            QSqlQuery(embedded).exec(QStringLiteral("ROLLBACK"));
            embedded.close();
            embedded = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        }

        ASSERT_TRUE(closed.finished) << "the window was closed while the start waited";
        EXPECT_EQ(closed.code, 0) << closed.errors.toStdString();
        ASSERT_EQ(closed.screens.size(), 1);
        const Screen seen = screenOf(closed.screens.first());
        EXPECT_GT(seen.brightness, 0.5) << "the window is painted, not black";
        EXPECT_GT(seen.dark, 50) << "the status line shows its text";
        EXPECT_EQ(seen.line, anothersWork ? SchemaWork::waitingText() : SchemaWork::preparingText());
        ASSERT_EQ(closed.boxes.size(), 1) << "asked once: " << closed.boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(closed.boxes.first().endsWith(QStringLiteral("프로그램을 끝낼까요?")))
            << closed.boxes.first().toStdString();
        EXPECT_EQ(readOnProgramDb(levelRow), QString()) << "nothing of the step stored";

        const Outcome next = start();
        EXPECT_EQ(next.code, 0) << next.errors.toStdString();
        EXPECT_EQ(next.boxes, QStringList({kGranted, kExit}));
        EXPECT_EQ(readOnProgramDb(levelRow), QString::number(SchemaRegistry::kLevel));
    }
}

// A clinic's server whose workstations log in with a role that may only
// read and write the tables (no right to create anything): on a database
// this version prepared, the start reads what it needs, changes nothing,
// and the user logs in. Where the database needs a change of its tables
// (an index gone), the start says that the role may not make it, and ends.
TEST_P(Program, ALoginThatMayOnlyReadAndWriteStartsOnAPreparedDatabase)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no logins";
    ASSERT_EQ(start().code, 0) << "prepared by the owner's login";
    const QString role = db.dbName + QStringLiteral("_rw");
    const QString password = QStringLiteral("rw-pass-1");
    orvtest::execElsewhere(
        db, {Sql(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password)),
             Sql("REVOKE CREATE ON SCHEMA public FROM PUBLIC"),
             Sql(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(db.dbName, role)),
             Sql(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(role)),
             Sql(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1").arg(role)),
             Sql(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role))});
    writeLines(folder + QStringLiteral("/OrvSql.ini"), {password});
    writeLines(folder + QStringLiteral("/orvsql.conf"), {QStringLiteral("[database]"), QStringLiteral("login_id=") + role});

    const Outcome readWrite = start();
    orvtest::execElsewhere(db, {Sql("DROP INDEX yejin_chartno_t")});
    const Outcome indexGone = start();
    orvtest::execElsewhere(db, {Sql(QStringLiteral("DROP OWNED BY %1").arg(role)),
                                Sql(QStringLiteral("DROP ROLE %1").arg(role))});

    ASSERT_TRUE(readWrite.finished);
    EXPECT_EQ(readWrite.code, 0) << readWrite.errors.toStdString();
    EXPECT_EQ(readWrite.boxes, QStringList({kGranted, kExit}));
    ASSERT_TRUE(indexGone.finished);
    EXPECT_EQ(indexGone.code, 1);
    ASSERT_EQ(indexGone.boxes.size(), 1) << indexGone.boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(indexGone.boxes.first().startsWith(
        kNotPrepared + QStringLiteral("데이터베이스 로그인 ID %1에게 테이블을 만들거나 바꿀 권한이 없습니다.").arg(role)))
        << indexGone.boxes.first().toStdString();
}

namespace {

// An earlier version's laboratory lines (without their own numbers) in the
// embedded database the program made in `folder`, `lines` of them.
QList<Sql> earlierLabLines(int lines)
{
    return {Sql("DROP TRIGGER lab_list_linekey_l_serial"), Sql("ALTER TABLE lab_list DROP COLUMN linekey_l"),
            Sql("DELETE FROM rowserial WHERE name_t = ?", {QStringLiteral("lab_list.linekey_l")}),
            Sql("WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < ?)"
                " INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, code_t, value_t, drname_t)"
                " SELECT CAST(i / 20 AS TEXT), '20050701', i % 20 + 1, 'C' || (i % 10), 'value of a line', 'Kim' FROM s",
                {lines})};
}

} // namespace

// The embedded database's folder on a disk too small for the start's work
// (numbering an earlier version's laboratory lines): the one box names the
// full disk, not the log on that disk; the database is as it was, and the
// next start with room finishes the work.
TEST_P(Program, AFullDiskIsToldAsSuchAndTheDatabaseStaysWhole)
{
    if (isPostgres())
        GTEST_SKIP() << "the server's disk is the server's";
    if (const QString why = noMountNamespace(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    constexpr int kLines = 40000;
    ASSERT_EQ(start().code, 0) << "a new database made";
    execOnProgramDb(earlierLabLines(kLines));
    const QString staging = home->path() + QStringLiteral("/staging"), after = home->path() + QStringLiteral("/after");
    ASSERT_TRUE(QDir().mkpath(staging) && QDir().mkpath(after));
    for (const QString &f : QDir(folder).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(folder + QLatin1Char('/') + f, staging + QLatin1Char('/') + f)) << f.toStdString();
    // Room for the database and little more: the numbering's writes do not fit.
    const qint64 size = QFileInfo(staging + QStringLiteral("/orvsql.db")).size() + 512 * 1024;
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=%1,mode=0700 tmpfs \"$1\" && cp -a \"$2\"/. \"$1\"/ || exit 90\n"
        "\"$ORVSQL_TEST_PROGRAM\"; rc=$?\ncp -a \"$1\"/. \"$3\"/; exit $rc").arg(size);
    QProcess full;
    launch(full, {}, {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("bash"), QStringLiteral("-c"), script,
                      QStringLiteral("full"), folder, staging, after});
    const Outcome r = outcome(full, 120000);

    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.code, 1) << r.errors.toStdString();
    ASSERT_EQ(r.boxes.size(), 1) << r.boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.boxes.first().startsWith(kNotPrepared + QStringLiteral("데이터베이스의 디스크가 가득 찼습니다.")))
        << r.boxes.first().toStdString();
    EXPECT_FALSE(r.boxes.first().contains(QStringLiteral("orvsql.log")));
    const QString stayed = after + QStringLiteral("/orvsql.db");
    EXPECT_EQ(readOnProgramDb(Sql("PRAGMA integrity_check"), stayed), QStringLiteral("ok"));
    EXPECT_EQ(readOnProgramDb(Sql("SELECT COUNT(*) FROM lab_list"), stayed), QString::number(kLines));
    EXPECT_EQ(readOnProgramDb(Sql("SELECT COUNT(*) FROM pragma_table_info('lab_list') WHERE name = 'linekey_l'"), stayed),
              QStringLiteral("0"))
        << "the numbering undone";

    for (const QString &f : QDir(folder).entryList({QStringLiteral("orvsql.db*")}, QDir::Files))
        QFile::remove(folder + QLatin1Char('/') + f);
    for (const QString &f : QDir(after).entryList(QDir::Files)) {
        QFile::remove(folder + QLatin1Char('/') + f);
        ASSERT_TRUE(QFile::copy(after + QLatin1Char('/') + f, folder + QLatin1Char('/') + f)) << f.toStdString();
    }
    const Outcome next = start();
    EXPECT_EQ(next.code, 0) << next.errors.toStdString();
    EXPECT_EQ(next.boxes, QStringList({kGranted, kExit}));
    EXPECT_EQ(readOnProgramDb(Sql("SELECT COUNT(DISTINCT linekey_l) FROM lab_list")), QString::number(kLines));
}

namespace {
struct LockFileCase {
    const char *name;
    bool folderInTheWay; // a folder stands under the lock file's name; else a read-only file
};
const LockFileCase kLockFiles[] = {{"read_only_file_serves", false}, {"folder_in_the_way_is_told", true}};
} // namespace

// The file beside the embedded database through which the workstations of
// one computer hold the schema work (orvsql.db-schema) restored read-only
// from a copy: the lock needs it only to read, and the start does its work.
// A folder under its name cannot serve: the start says what stands there
// and what to do, in Korean, and ends.
TEST_P(Program, ALockFileThatIsReadOnlyServesAndOneThatCannotServeIsTold)
{
    if (isPostgres())
        GTEST_SKIP() << "the server holds the lock";
    for (const LockFileCase &c : kLockFiles) {
        SCOPED_TRACE(c.name);
        const QString lock = folder + QStringLiteral("/orvsql.db-schema");
        ASSERT_EQ(start().code, 0);
        execOnProgramDb({Sql("DELETE FROM db_update WHERE ymd_t = ?", {QStringLiteral("level")})});
        QFile::remove(lock);
        QStringList wrapper;
        if (c.folderInTheWay) {
            ASSERT_TRUE(QDir().mkpath(lock));
        } else {
            orvtest::writeFile(lock, {});
            ASSERT_TRUE(QFile::setPermissions(lock, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            // Permission bits stop no open of root's: a file of a read-only
            // mount stops it.
            if (::geteuid() == 0) {
                if (const QString why = noMountNamespace(); !why.isEmpty())
                    GTEST_SKIP() << why.toStdString();
                wrapper = {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("bash"), QStringLiteral("-c"),
                           QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit 90\n"
                                          "exec \"$ORVSQL_TEST_PROGRAM\""),
                           QStringLiteral("lockfile"), lock};
            }
        }
        QProcess p;
        launch(p, {}, wrapper);
        const Outcome r = outcome(p, 120000);
        const QString level = readOnProgramDb(Sql("SELECT value_t FROM db_update WHERE ymd_t = ?", {QStringLiteral("level")}));
        const QString told = SchemaWork::lockFileText(lock, EISDIR).text;
        QDir(lock).removeRecursively();
        QFile::remove(lock);

        ASSERT_TRUE(r.finished);
        if (!c.folderInTheWay) {
            EXPECT_EQ(r.code, 0) << r.errors.toStdString();
            EXPECT_EQ(r.boxes, QStringList({kGranted, kExit}));
            EXPECT_EQ(level, QString::number(SchemaRegistry::kLevel)) << "the work done";
            continue;
        }
        EXPECT_EQ(r.code, 1);
        ASSERT_EQ(r.boxes.size(), 1) << r.boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r.boxes.first().toStdString(), told.toStdString());
        EXPECT_TRUE(r.boxes.first().contains(QStringLiteral("일반 파일이 아니라 폴더입니다")));
        EXPECT_TRUE(r.boxes.first().contains(QStringLiteral("이것을 지우거나 다른 곳으로 옮기십시오")));
        EXPECT_FALSE(r.boxes.first().contains(QString::fromLocal8Bit(std::strerror(EISDIR))));
        EXPECT_EQ(level, QString()) << "nothing done";
    }
}

ORV_DB_TEST_SUITE(Program);
