// The embedded database's file before SQLite opens it: its permissions and
// those of its -wal and -shm files, and what is told, in Korean, when the
// file or its folder cannot serve.
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/files.h"

#include "app/base/orvpaths.h"
#include "app/db/adoconnection.h"
#include "app/db/embeddeddb.h"
#include "app/db/sqldialect.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>
#include <optional>

using namespace orv::app;

namespace {

const ConnectionSettings kEmbedded{QStringLiteral("(local)"), QStringLiteral("orvsql"), QStringLiteral("sa"), {}};

QString databaseFile() { return SqlDialect::sqliteFile(QStringLiteral("orvsql")); }

// A database with one row, written and closed as a workstation leaves it.
void makeDatabase()
{
    AdoConnection db;
    ASSERT_TRUE(db.Open(kEmbedded)) << db.Errors.join(u'|').toStdString();
    ASSERT_TRUE(db.Exec(Sql("CREATE TABLE t (k varchar(10) NOT NULL)")));
    ASSERT_TRUE(db.Exec(Sql("INSERT INTO t (k) VALUES (?)", {QStringLiteral("a")})));
    db.Disconnect();
}

struct StateCase {
    const char *name;
    std::function<void(const QString &path)> make; // leaves the data folder as the case finds it
    const char *told;                              // the text's beginning, %1 the file, %2 the folder
    // Also through a connect. Not for the folder: a superuser writes in it
    // whatever its bits, and each connect makes the data folder its
    // owner's to write (OrvPaths::ensureHome), so the rule is asked alone.
    bool connects;
};

const StateCase kStates[] = {
    {"read_only_file", [](const QString &path) { ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner)); },
     "데이터베이스 파일 %1이(가) 읽기 전용이어서 쓸 수 없습니다.", true},
    {"folder_that_cannot_be_written",
     [](const QString &path) {
         ASSERT_TRUE(QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::ExeOwner));
     },
     "데이터 폴더 %2에 쓸 수 없습니다. 데이터베이스 orvsql.db은(는) 이 폴더에 작업 파일(-wal, -shm)을 만들어야", false},
    {"file_that_is_not_a_database",
     [](const QString &path) { orvtest::writeFile(path, "patients.csv\r\n1,홍길동\r\n"); },
     "%1은(는) 데이터베이스 파일이 아닙니다", true},
    {"link", [](const QString &path) { ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".real")) && QFile::link(path + QStringLiteral(".real"), path)); },
     "데이터베이스 파일 %1이(가) 링크(", true},
    {"folder_in_its_place",
     [](const QString &path) { ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path)); },
     "데이터베이스 %1이(가) 일반 파일이 아닙니다(폴더).", true},
};

class EmbeddedDbStates : public ::testing::TestWithParam<StateCase> {};

} // namespace

// Each state is told in Korean, naming the file or the folder, what is
// wrong and what to do, also by a connect, which opens nothing (SQLite
// would open a read-only file read-only without a word, follow the link,
// and tell a file that is no database only at the first statement, in
// English); nothing is created or changed. The permission bits decide for
// a superuser too.
TEST_P(EmbeddedDbStates, AreToldInKoreanAndNothingIsWritten)
{
    const StateCase &c = GetParam();
    orvtest::TempHome home;
    makeDatabase();
    const QString path = databaseFile();
    c.make(path);
    const QString folder = QFileInfo(path).absolutePath();
    // The database's files (the log may tell of the failure).
    auto databaseFiles = [&folder] {
        return QDir(folder).entryList({QStringLiteral("orvsql.db*")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList before = databaseFiles();
    const QByteArray bytes = orvtest::readFile(path);

    const QString told = EmbeddedDb::prepare(path);

    const QString expected = QString::fromUtf8(c.told).replace(QStringLiteral("%1"), path).replace(QStringLiteral("%2"), folder);
    EXPECT_TRUE(told.startsWith(expected)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("그때까지 아무것도 저장하지 않습니다."))) << told.toStdString();
    if (c.connects) {
        AdoConnection db;
        EXPECT_FALSE(db.Open(kEmbedded));
        EXPECT_EQ(db.Errors, QStringList{told});
        EXPECT_FALSE(db.Exec(Sql("INSERT INTO t (k) VALUES (?)", {QStringLiteral("b")})));
    }
    EXPECT_EQ(databaseFiles(), before);
    EXPECT_EQ(orvtest::readFile(path), bytes);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
INSTANTIATE_TEST_SUITE_P(Db, EmbeddedDbStates, ::testing::ValuesIn(kStates), orvtest::caseName);

// A database readable by others (copied in, or made before the program
// kept it to its owner), and the -wal and -shm files SQLite makes beside
// it, are the owner's alone once the program opens it.
TEST(EmbeddedDatabase, TheFileAndItsWalAndShmAreTheOwnersOnly)
{
    orvtest::TempHome home;
    makeDatabase();
    const QString path = databaseFile();
    ASSERT_TRUE(orvtest::makeReadableByAll(path));

    AdoConnection db;
    ASSERT_TRUE(db.Open(kEmbedded)) << db.Errors.join(u'|').toStdString();
    ASSERT_TRUE(db.Exec(Sql("INSERT INTO t (k) VALUES (?)", {QStringLiteral("b")})));
    EXPECT_EQ(orvtest::fileMode(path), 0600);
    EXPECT_EQ(orvtest::fileMode(path + QStringLiteral("-wal")), 0600);
    EXPECT_EQ(orvtest::fileMode(path + QStringLiteral("-shm")), 0600);
}

namespace {

// What `sqlite3` prints for `sql` on the database file, run as another
// process reads it (a backup, a look at a table, scripts/load-master.sh).
QString readElsewhere(const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {databaseFile(), sql});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool insert(AdoConnection &db, const char *k)
{
    return db.Exec(Sql("INSERT INTO t (k) VALUES (?)", {QString::fromLatin1(k)}));
}

} // namespace

// Another process reads the database while the program has it open on two
// connections, the second opened after the first, so that the program's own
// checks of the file ran while the first held it: the other process finds the
// database in use and leaves its log (-wal, -shm) alone, and every save of
// both connections after its read is stored.
TEST(EmbeddedDatabase, AReadByAnotherProcessLeavesEveryLaterSaveStored)
{
    orvtest::TempHome home;
    makeDatabase();
    AdoConnection first;
    ASSERT_TRUE(first.Open(kEmbedded)) << first.Errors.join(u'|').toStdString();
    ASSERT_TRUE(insert(first, "b"));
    AdoConnection second;
    ASSERT_TRUE(second.Open(kEmbedded)) << second.Errors.join(u'|').toStdString();
    ASSERT_TRUE(insert(second, "c"));

    EXPECT_EQ(readElsewhere(QStringLiteral("SELECT COUNT(*) FROM t")).toStdString(), "3");

    EXPECT_TRUE(QFile::exists(databaseFile() + QStringLiteral("-wal"))) << "the log of the open database stays";
    EXPECT_TRUE(QFile::exists(databaseFile() + QStringLiteral("-shm")));
    EXPECT_TRUE(insert(first, "d")) << first.Errors.join(u'|').toStdString();
    EXPECT_TRUE(insert(second, "e")) << second.Errors.join(u'|').toStdString();
    AdoConnection third;
    ASSERT_TRUE(third.Open(kEmbedded)) << third.Errors.join(u'|').toStdString();
    EXPECT_TRUE(insert(third, "f")) << third.Errors.join(u'|').toStdString();
    first.Disconnect();
    second.Disconnect();
    third.Disconnect();
    EXPECT_EQ(readElsewhere(QStringLiteral("SELECT group_concat(k, '') FROM (SELECT k FROM t ORDER BY k)")).toStdString(),
              "abcdef");
    EXPECT_EQ(readElsewhere(QStringLiteral("PRAGMA integrity_check")).toStdString(), "ok");
}
