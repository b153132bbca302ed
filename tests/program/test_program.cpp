#include "support/dbtest.h"
#include "support/files.h"

#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"

#include <QDir>
#include <QFile>
#include <QProcess>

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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVSQL_HOME"), folder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(orvtest::besideProgram(ORV_DRIVEN_PROGRAM), {});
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

ORV_DB_TEST_SUITE(Program);
