/*
 * Runs schema changes on a worker thread with an engine of its own, under a lock that lets one
 * program at a time do them, and turns a failure into the box the user reads. run() builds the
 * engine and calls the job; the job makes a SchemaWork, which connects, and hands its steps to
 * transaction(). That takes the lock when it is not yet held, checks that it still holds, and
 * commits the step or records the failure. The lock is a file lock or a database session lock, and
 * the second lives only as long as its link. A failure is kept in m_readiness and m_failure, after
 * which lock() refuses further steps.
 */
#include "app/db/schemawork.h"

#include "app/base/regularfile.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/db/dblog.h"
#include "app/db/sqldialect.h"
#include "app/db/workthread.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::app {

namespace {

const QString kTitle = QStringLiteral("데이터베이스 준비");

// Both texts go in by one arg() call, which fills the places in a single pass: a "%2" inside
// `reason`, say from a file path, stays as it is instead of being replaced by `then`.
QString stepNotDone(const QString &reason, const QString &then)
{
    return QStringLiteral("데이터베이스를 이 버전의 프로그램에 맞게 준비하지 못하였습니다. %1\n\n"
                          "끝내지 못한 단계는 되돌렸으므로 데이터베이스는 그 단계 전 그대로입니다. "
                          "프로그램을 끝냅니다. %2 프로그램을 다시 시작하십시오. 그러면 남은 준비를 마칩니다.")
        .arg(reason, then);
}

// Whether the connection lost its link to the server in the step.
bool linkLost(const AdoConnection &db)
{
    // value(0) gives an empty text when no error was recorded, so an empty list is no fault here.
    // A commit whose outcome is unknown counts as a lost link too.
    const QString first = db.Errors.value(0);
    return !db.IsOpen() || db.IsLost() || AdoConnection::isUnreachableText(first)
           || first == AdoConnection::unsureCommitText();
}

// A failure the database told by its number (or without one): where its
// text is, or that the log could not be written either.
QString otherFailure(const QString &number)
{
    const QString told = number.isEmpty() ? QString()
                                          : QStringLiteral("데이터베이스가 오류 번호 %1을(를) 알렸습니다. ").arg(number);
    // arg() binds before the +, so the path fills only its own sentence and never a percent sign
    // in `told`.
    if (DbLog::written())
        return told + QStringLiteral("자세한 내용은 %1에 있습니다.").arg(DbLog::path());
    return told + QStringLiteral("그 내용을 기록 파일 %1에도 쓰지 못하였습니다 (데이터 폴더의 디스크가 가득 찼거나 "
                                 "그 파일에 쓸 수 없습니다).")
                      .arg(DbLog::path());
}

} // namespace

SchemaWork::Hooks &SchemaWork::hooks()
{
    // Made at the first call and shared by the whole process; a caller sets a hook through the
    // returned reference.
    static Hooks h;
    return h;
}

orv::app::HookSlots hookSlots(const SchemaWork::Hooks &h)
{
    // Stops the build when Hooks no longer matches the count 1, so a new hook needs both its entry
    // in the list below and a higher count.
    static_assert(holdsHooks<SchemaWork::Hooks>(1), "every hook of SchemaWork::Hooks is listed here");
    return {{QStringLiteral("SchemaWork::Hooks::notice"), bool(h.notice), QStringLiteral("nothing is shown")}};
}

QString SchemaWork::preparingText()
{
    return QStringLiteral("데이터베이스를 이 버전의 프로그램에 맞게 준비하고 있습니다. 프로그램은 멈추지 않았습니다. "
                          "끝날 때까지 기다려 주십시오.");
}

QString SchemaWork::waitingText()
{
    return QStringLiteral("다른 워크스테이션에서 데이터베이스를 준비하고 있습니다. 프로그램은 멈추지 않았습니다. "
                          "그 준비가 끝나면 이어서 시작합니다.");
}

// The order decides the text: a lost link is tested first, before the error number, since it
// explains whatever the statement reported. Must be called while `db` still has the errors and
// link state of the failed step.
Verdict SchemaWork::failedText(const AdoConnection &db)
{
    const QString number = db.FirstErrorNumber();
    const SqlDialect::Backend backend = db.backend();
    QString text;
    if (linkLost(db))
        text = stepNotDone(QStringLiteral("준비하는 중에 데이터베이스 서버와의 연결이 끊어졌습니다 (서버가 멈추었거나 "
                                          "네트워크가 끊어졌습니다)."),
                           QStringLiteral("서버가 다시 연결되면"));
    else if (SqlDialect::isDiskFull(backend, number))
        text = stepNotDone(QStringLiteral("데이터베이스의 디스크가 가득 찼습니다."),
                           QStringLiteral("디스크에 빈 자리를 만든 뒤"));
    else if (SqlDialect::isNotPermitted(backend, number))
        text = stepNotDone(QStringLiteral("데이터베이스 로그인 ID %1에게 테이블을 만들거나 바꿀 권한이 없습니다.")
                               .arg(db.reconnectTarget().id.trimmed()),
                           QStringLiteral("서버 관리자가 그 ID에게 데이터베이스를 맡긴 뒤(README의 PostgreSQL 설정 "
                                          "참조)"));
    else if (db.Errors.value(0) == AdoConnection::inUseText())
        text = stepNotDone(QStringLiteral("다른 프로그램이 데이터베이스에 쓰는 작업이 끝나지 않았습니다."),
                           QStringLiteral("그 프로그램을 닫은 뒤"));
    else
        text = stepNotDone(otherFailure(number), QStringLiteral("원인을 없앤 뒤"));
    return Verdict::refused(text, kTitle, Msg::Critical);
}

Verdict SchemaWork::lockFileText(const QString &file, int error)
{
    const QByteArray path = QFile::encodeName(file);
    struct stat st;
    // lstat looks at the name itself, so a link is seen as a link even when its target is an
    // ordinary file or is gone.
    const bool there = ::lstat(path.constData(), &st) == 0;
    const QString again = QStringLiteral("프로그램이 이 이름의 잠금 파일을 새로 만듭니다.");
    QString what;
    QString remedy;
    // What stands at the path is judged before `error`: a link or a folder has its own remedy,
    // whatever errno came with it. Only for an ordinary or absent file does errno choose. EACCES
    // with the file there means it cannot be read; EACCES without it means the folder does not let
    // it be made.
    if (there && S_ISLNK(st.st_mode)) {
        what = QStringLiteral("잠금 파일 %1이(가) 링크입니다").arg(file);
        remedy = QStringLiteral("이 링크를 지우십시오. ") + again;
    } else if (there && !S_ISREG(st.st_mode)) {
        what = QStringLiteral("잠금 파일 %1이(가) 일반 파일이 아니라 %2입니다").arg(file, RegularFile::kindText(file));
        remedy = QStringLiteral("이것을 지우거나 다른 곳으로 옮기십시오. ") + again;
    } else if (error == EACCES || error == EPERM || error == EROFS) {
        what = there ? QStringLiteral("잠금 파일 %1을(를) 읽을 수 없습니다 (읽기 권한이 없습니다)").arg(file)
                     : QStringLiteral("잠금 파일 %1을(를) 만들 수 없습니다 (데이터 폴더 %2에 쓸 수 없습니다)")
                           .arg(file, QFileInfo(file).absolutePath());
        remedy = there ? QStringLiteral("프로그램을 쓰는 사용자가 이 파일을 읽을 수 있게 하거나(예: chmod 600 %1) 이 "
                                        "파일을 지우십시오. ")
                                 .arg(file)
                             + again
                       : QStringLiteral("이 폴더를 프로그램을 쓰는 사용자의 것으로 하고 그 사용자가 쓸 수 있게 "
                                        "하십시오.");
    } else {
        what = QStringLiteral("잠금 파일 %1을(를) 잠글 수 없습니다 (이 폴더가 있는 디스크는 파일 잠금을 받지 "
                              "않습니다)")
                   .arg(file);
        remedy = QStringLiteral("데이터 폴더를 이 컴퓨터의 디스크에 두십시오.");
    }
    return Verdict::refused(QStringLiteral("데이터베이스를 준비하지 못하였습니다. 데이터베이스 파일 옆의 %1.\n\n%2 "
                                           "프로그램을 끝냅니다.")
                                .arg(what, remedy),
                            kTitle, Msg::Critical);
}

void SchemaWork::run(const Class_AdoEngine &engine, const std::function<void(Class_AdoEngine &)> &job)
{
    // Copied on the calling thread, so the worker never touches the caller's engine.
    const ConnectionSettings s = engine.settings();
    QList<DbFailure> left;
    WorkThread::run([&] {
        {
            // The inner block ends the engine before the failures are taken, so one recorded while
            // it closes is collected as well.
            Class_AdoEngine own;
            own.setServerName_T(s.server);
            own.setDbname_T(s.dbName);
            own.setID_T(s.id);
            own.setPassword_T(s.password);
            job(own);
        }
        left = DbFailures::take();
    });
    // What the work did not take (the program's own failures, such as a
    // table no schema place defines) is for the windows, as any failure.
    for (const DbFailure &f : left)
        DbFailures::record(f);
}

bool SchemaWork::running() { return WorkThread::running(); }

SchemaWork::SchemaWork(Class_AdoEngine &engine) : m_engine(engine)
{
    // Taking the verdict here removes the failure from DbFailures; otherwise run() would record it
    // again for the windows and it would be told twice.
    if (!engine.Open_Db_B()) {
        m_readiness = Readiness::NotConnected;
        m_failure = DbFailures::takeVerdict();
        return;
    }
    m_lifted.emplace(engine.Db);
    if (!sessionSettings()) {
        fail();
        return;
    }
    show(preparingText());
}

// The lock is given back first, while the session still has its settings; then these are undone,
// but only on the link that received them, as a new link never had them. m_lifted goes last, after
// the final statement.
SchemaWork::~SchemaWork()
{
    unlock();
    AdoConnection &db = m_engine.Db;
    if (m_sessionLink != 0 && db.linkNumber() == m_sessionLink && !db.IsLost()) {
        // The closing statements would overwrite the errors of the failed step, so these are put
        // back afterwards.
        const QStringList errors = db.Errors;
        for (const QString &s : SqlDialect::schemaSessionEndSql(db.backend()))
            db.Exec(Sql(s));
        db.Errors = errors;
    }
    show(QString());
    m_lifted.reset();
}

// Tells the hook only of a changed text; an empty one takes the notice away. The call captures
// `text` by reference, so it relies on onCaller returning only after it has run.
void SchemaWork::show(const QString &text)
{
    if (text == m_notice)
        return;
    m_notice = text;
    WorkThread::onCaller([&text] {
        if (hooks().notice)
            hooks().notice(text);
    });
}

// Does not take the lock again: the next transaction() does that through lock(). Another program
// may have changed the tables in between, so what was read before `away` has to be read again.
void SchemaWork::whileAway(const std::function<void()> &away)
{
    unlock();
    // The box says what the work waits for: no wait cursor over it.
    show(QString());
    WorkThread::onCaller(away);
    show(preparingText());
}

// Settings belong to one link, so its number is remembered: with them made on link 3, a call on
// link 3 does nothing and a call on link 4 runs them again. The number is stored only after every
// statement succeeded.
bool SchemaWork::sessionSettings()
{
    AdoConnection &db = m_engine.Db;
    if (m_sessionLink != 0 && db.linkNumber() == m_sessionLink)
        return true;
    for (const QString &s : SqlDialect::schemaSessionSql(db.backend()))
        if (!db.Exec(Sql(s)))
            return false;
    m_sessionLink = db.linkNumber();
    return true;
}

bool SchemaWork::lock()
{
    // Tested before m_locked, so that after a failure no step starts even though the lock is still
    // marked as held.
    if (!ok())
        return false;
    if (m_locked)
        return true;
    const QString file = SqlDialect::schemaLockFile(m_engine.Db.backend(), m_engine.settings().dbName);
    const bool taken = file.isEmpty() ? lockSession() : lockFile(file);
    // lockFile() has already refused with its own text, which fail() would replace; lockSession()
    // returns false without one, and gets it here from the database's errors.
    if (!taken && ok())
        fail();
    if (taken)
        show(preparingText());
    return taken;
}

bool SchemaWork::lockFile(const QString &file)
{
    // The lock needs the file only to read: a file restored read-only, or
    // another user's, serves as well.
    m_lockFile = RegularFile::open(file, O_RDONLY | O_CREAT, 0600, RegularFile::Links::Refuse);
    // Kept at once, since later calls may change errno; when the open failed, this is the value
    // lockFileText() judges.
    int error = errno;
    int taken = -1;
    if (m_lockFile >= 0) {
        // Tried without waiting first, so the waiting notice appears only when another program
        // really holds the lock. The waiting call is repeated when a signal interrupts it.
        taken = ::flock(m_lockFile, LOCK_EX | LOCK_NB);
        if (taken != 0 && errno == EWOULDBLOCK) {
            show(waitingText());
            do
                taken = ::flock(m_lockFile, LOCK_EX);
            while (taken != 0 && errno == EINTR);
        }
        error = errno;
    }
    if (taken != 0) {
        if (m_lockFile >= 0)
            ::close(m_lockFile);
        m_lockFile = -1;
        refuse(lockFileText(file, error));
        return false;
    }
    m_locked = true;
    return true;
}

bool SchemaWork::lockSession()
{
    // The link may be a new one since the constructor, and the wait below needs the session's
    // settings on it.
    if (!sessionSettings())
        return false;
    AdoConnection &db = m_engine.Db;
    AdoRecordset rs;
    // This form answers at once with a yes or no; the form with false, run further down, waits
    // until the lock is free.
    if (rs.Open(db, Sql(SqlDialect::schemaLockSql(true), {SqlDialect::schemaLockKey()})) != QueryResult::Rows)
        return false;
    const bool free = rs.Fields(0).toBool();
    rs.Close();
    if (!free) {
        show(waitingText());
        if (!db.Exec(Sql(SqlDialect::schemaLockSql(false), {SqlDialect::schemaLockKey()})))
            return false;
    }
    // The server drops a session lock with its session, so holds() compares this number with the
    // current link's.
    m_lockLink = db.linkNumber();
    m_locked = true;
    return true;
}

// A file lock does not depend on the connection. A session lock taken on link 3 no longer counts
// once the engine is on link 4, though m_locked is still true.
bool SchemaWork::holds()
{
    return m_lockFile >= 0 || (m_locked && m_lockLink != 0 && m_engine.Db.linkNumber() == m_lockLink);
}

// Does nothing when no lock is held, so the destructor may call it after whileAway(). The lock
// file is left in place: if it were deleted, a program waiting on the old file and one making a
// new file could both hold a lock.
void SchemaWork::unlock()
{
    if (m_lockFile >= 0) {
        // Given back at once, also while a child process (a program this
        // one started) still holds a copy of the descriptor.
        ::flock(m_lockFile, LOCK_UN);
        ::close(m_lockFile);
        m_lockFile = -1;
        m_locked = false;
        return;
    }
    AdoConnection &db = m_engine.Db;
    // On another link the lock went with the old one.
    const bool here = holds() && !db.IsLost();
    m_locked = false;
    if (!here)
        return;
    const QStringList errors = db.Errors;
    db.Exec(Sql(SqlDialect::schemaUnlockSql(), {SqlDialect::schemaLockKey()}));
    db.Errors = errors;
}

bool SchemaWork::transaction(const std::function<bool(AdoConnection &)> &work)
{
    if (!lock())
        return false;
    bool done = false;
    bool held = true;
    {
        AdoConnection &db = m_engine.connection();
        TransactionScope tx(db);
        // Asked after connection() and the start of the transaction, because either may have come
        // back on another link; `work` then does not run.
        held = holds();
        done = tx.ok() && held && work(db) && tx.commit();
    }
    // Puts the unreachable text first in Errors, so that linkLost() recognises it and the box
    // tells of the lost connection.
    if (!done && !held)
        // The link the lock was taken on dropped: another program may be
        // at work now.
        m_engine.Db.Errors = QStringList{AdoConnection::unreachableText(m_engine.settings())};
    // Before Close_Db(), as fail() reads the errors and the open state of the link.
    if (!done)
        fail();
    m_engine.Close_Db();
    return done;
}

void SchemaWork::refuse(const Verdict &why)
{
    m_readiness = Readiness::Unusable;
    m_failure = why;
}

void SchemaWork::fail()
{
    // A connect that failed on the way is the loss the box tells: not a
    // second box.
    if (linkLost(m_engine.Db))
        DbFailures::take();
    refuse(failedText(m_engine.Db));
}

} // namespace orv::app
