#include "app/db/embeddeddb.h"

#include "app/base/regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::app::EmbeddedDb {

namespace {

constexpr mode_t kGroupAndOthers = S_IRWXG | S_IRWXO;

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// Whether the program may write `path`: the system lets it, and its owner's
// write permission is set.
bool writable(const QString &path)
{
    struct stat st;
    return ::access(native(path).constData(), W_OK) == 0 && ::stat(native(path).constData(), &st) == 0
           && (st.st_mode & S_IWUSR);
}

// Whether the regular file `path` is empty or a database, asked through
// SQLite: never through a descriptor of the program's own. The locks that
// SQLite's connections hold on the file belong to the process, and closing
// any descriptor of the file drops them all: another process (sqlite3, a
// second workstation) would then take the database for unused, fold its
// log into the file and delete the log under the open connections. SQLite
// keeps one record of each file for all its connections in the process (Qt's
// driver runs on the same library) and closes a descriptor only once no lock
// needs it.
bool holdsADatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    bool notADatabase = false;
    if (sqlite3_open_v2(native(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr)
        == SQLITE_OK)
        notADatabase = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_NOTADB;
    sqlite3_close(db);
    return !notADatabase;
}

// Takes group's and others' permissions from `path` when it is a regular file.
void ownerOnly(const QString &path)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & kGroupAndOthers))
        ::chmod(native(path).constData(), st.st_mode & 07777 & ~kGroupAndOthers);
}

QString nothingSaved() { return QStringLiteral("그때까지 아무것도 저장하지 않습니다."); }

// What is wrong with the file `path` that is there, told from its kind and
// permissions; empty when nothing.
QString fileProblem(const QString &path, const struct stat &st)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("데이터베이스 파일 %1이(가) 링크(%2을(를) 가리킴)입니다. 데이터베이스는 링크를 따라가 열지 "
                              "않습니다.\n\n링크가 가리키는 데이터베이스 파일을 링크 대신 이 자리로 옮기십시오. %3")
            .arg(path, QFileInfo(path).symLinkTarget(), nothingSaved());
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("데이터베이스 %1이(가) 일반 파일이 아닙니다(%2).\n\n이 이름의 %2을(를) 치우고 "
                              "데이터베이스 파일을 두십시오. %3")
            .arg(path, RegularFile::kindText(path), nothingSaved());
    if (!writable(path))
        return QStringLiteral("데이터베이스 파일 %1이(가) 읽기 전용이어서 쓸 수 없습니다.\n\n파일의 소유자가 쓸 수 "
                              "있게 하십시오 (예: chmod 600 %1). %2")
            .arg(path, nothingSaved());
    return {};
}

// What is wrong with what the file `path` holds; empty when nothing.
QString contentProblem(const QString &path)
{
    if (holdsADatabase(path))
        return {};
    return QStringLiteral("%1은(는) 데이터베이스 파일이 아닙니다 (다른 파일이 이 이름으로 놓였거나 파일이 "
                          "손상되었습니다).\n\n이 파일은 그대로 두었습니다. 백업해 둔 데이터베이스 파일을 이 "
                          "이름으로 되살리십시오. %2")
        .arg(path, nothingSaved());
}

QString folderProblem(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (writable(folder))
        return {};
    return QStringLiteral("데이터 폴더 %1에 쓸 수 없습니다. 데이터베이스 %2은(는) 이 폴더에 작업 파일(-wal, -shm)을 "
                          "만들어야 쓸 수 있습니다.\n\n이 폴더를 프로그램을 쓰는 사용자의 것으로 하고 그 사용자가 쓸 "
                          "수 있게 하십시오 (예: chmod 700 %1). %3")
        .arg(folder, QFileInfo(path).fileName(), nothingSaved());
}

// The database files prepare() made ready in this process.
struct Prepared {
    QMutex lock;
    QStringList paths;
};
Prepared &prepared()
{
    static Prepared p;
    return p;
}

void notePrepared(const QString &path)
{
    Prepared &p = prepared();
    const QMutexLocker locked(&p.lock);
    if (!p.paths.contains(path))
        p.paths << path;
}

} // namespace

bool isDatabaseFile(const QString &path)
{
    struct stat st;
    if (::stat(native(path).constData(), &st) != 0)
        return false;
    Prepared &p = prepared();
    const QMutexLocker locked(&p.lock);
    for (const QString &database : std::as_const(p.paths))
        for (const char *suffix : {"", "-wal", "-shm"}) {
            struct stat file;
            if (::stat(native(database + QLatin1String(suffix)).constData(), &file) == 0 && file.st_dev == st.st_dev
                && file.st_ino == st.st_ino)
                return true;
        }
    return false;
}

QString prepare(const QString &path)
{
    struct stat st;
    const bool exists = ::lstat(native(path).constData(), &st) == 0;
    if (exists)
        if (const QString wrong = fileProblem(path, st); !wrong.isEmpty())
            return wrong;
    if (const QString wrong = folderProblem(path); !wrong.isEmpty())
        return wrong;
    if (!exists) {
        // An empty file is an empty database. Made anew (O_EXCL): never a
        // file that a connection of the program holds.
        const int fd = RegularFile::open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0)
            ::close(fd);
        notePrepared(path);
        return {};
    }
    if (const QString wrong = contentProblem(path); !wrong.isEmpty())
        return wrong;
    // By name: a change of permissions opens nothing.
    for (const char *suffix : {"", "-wal", "-shm"})
        ownerOnly(path + QLatin1String(suffix));
    notePrepared(path);
    return {};
}

} // namespace orv::app::EmbeddedDb
