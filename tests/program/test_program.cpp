#include "support/dbtest.h"
#include "support/files.h"
#include "support/serverproxy.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <functional>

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
    // The program started in `p`, its outcome read by outcome().
    void launch(QProcess &p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVSQL_HOME"), folder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(orvtest::besideProgram(ORV_DRIVEN_PROGRAM), {});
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

ORV_DB_TEST_SUITE(Program);
