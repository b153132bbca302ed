#include "app/db/schemawork.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/db/dblog.h"
#include "app/db/sqldialect.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orv::app {

namespace {

const QString kTitle = QStringLiteral("데이터베이스 준비");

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
    const QString first = db.Errors.value(0);
    return !db.IsOpen() || db.IsLost() || AdoConnection::isUnreachableText(first)
           || first == AdoConnection::unsureCommitText();
}

} // namespace

SchemaWork::Hooks &SchemaWork::hooks()
{
    static Hooks h;
    return h;
}

orv::app::HookSlots hookSlots(const SchemaWork::Hooks &h)
{
    static_assert(holdsHooks<SchemaWork::Hooks>(1), "every hook of SchemaWork::Hooks is listed here");
    return {{QStringLiteral("SchemaWork::Hooks::notice"), bool(h.notice), QStringLiteral("nothing is shown")}};
}

QString SchemaWork::preparingText()
{
    return QStringLiteral("데이터베이스를 이 버전의 프로그램에 맞게 준비하고 있습니다. 끝날 때까지 기다려 주십시오.");
}

QString SchemaWork::waitingText()
{
    return QStringLiteral("다른 워크스테이션에서 데이터베이스를 준비하고 있습니다. 그 준비가 끝나면 이어서 시작합니다.");
}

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
        text = stepNotDone(number.isEmpty()
                               ? QStringLiteral("자세한 내용은 %1에 있습니다.").arg(DbLog::path())
                               : QStringLiteral("데이터베이스가 오류 번호 %1을(를) 알렸습니다. 자세한 내용은 %2에 "
                                                "있습니다.")
                                     .arg(number, DbLog::path()),
                           QStringLiteral("원인을 없앤 뒤"));
    return Verdict::refused(text, kTitle, Msg::Critical);
}

SchemaWork::SchemaWork(Class_AdoEngine &engine) : m_engine(engine)
{
    if (!engine.Open_Db_B()) {
        m_readiness = Readiness::NotConnected;
        m_failure = DbFailures::takeVerdict();
        return;
    }
    m_lifted.emplace(engine.Db);
    if (!lock() && m_readiness == Readiness::Ready)
        fail();
    show(QString());
}

SchemaWork::~SchemaWork()
{
    unlock();
    show(QString());
    m_lifted.reset();
}

void SchemaWork::show(const QString &text)
{
    if (hooks().notice && (m_noticeShown || !text.isEmpty()))
        hooks().notice(text);
    m_noticeShown = !text.isEmpty();
}

bool SchemaWork::lock()
{
    AdoConnection &db = m_engine.Db;
    const QString file = SqlDialect::schemaLockFile(db.backend(), m_engine.settings().dbName);
    if (!file.isEmpty()) {
        m_lockFile = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        int taken = m_lockFile < 0 ? -1 : ::flock(m_lockFile, LOCK_EX | LOCK_NB);
        if (taken != 0 && m_lockFile >= 0 && errno == EWOULDBLOCK) {
            show(waitingText());
            do
                taken = ::flock(m_lockFile, LOCK_EX);
            while (taken != 0 && errno == EINTR);
        }
        if (taken != 0) {
            refuse(Verdict::refused(QStringLiteral("데이터베이스를 준비하지 못하였습니다. 데이터베이스 파일 옆의 "
                                                   "%1을(를) 쓸 수 없습니다 (%2).\n\n프로그램을 끝냅니다.")
                                        .arg(file, QString::fromLocal8Bit(std::strerror(errno))),
                                    kTitle, Msg::Critical));
            return false;
        }
        m_locked = true;
        return true;
    }
    for (const QString &s : SqlDialect::schemaSessionSql(db.backend()))
        if (!db.Exec(Sql(s)))
            return false;
    AdoRecordset rs;
    if (rs.Open(db, Sql(SqlDialect::schemaLockSql(true), {SqlDialect::schemaLockKey()})) != QueryResult::Rows)
        return false;
    const bool free = rs.Fields(0).toBool();
    rs.Close();
    if (!free) {
        show(waitingText());
        if (!db.Exec(Sql(SqlDialect::schemaLockSql(false), {SqlDialect::schemaLockKey()})))
            return false;
    }
    m_lockLink = db.linkNumber();
    m_locked = true;
    return true;
}

bool SchemaWork::holds()
{
    return m_lockFile >= 0 || (m_locked && m_lockLink != 0 && m_engine.Db.linkNumber() == m_lockLink);
}

void SchemaWork::unlock()
{
    if (m_lockFile >= 0) {
        // Given back at once, also while a child process (a program this
        // one started) still holds a copy of the descriptor.
        ::flock(m_lockFile, LOCK_UN);
        ::close(m_lockFile);
        m_lockFile = -1;
        return;
    }
    AdoConnection &db = m_engine.Db;
    // On another link the lock went with the old one.
    if (!m_locked || !holds() || db.IsLost())
        return;
    const QStringList errors = db.Errors;
    db.Exec(Sql(SqlDialect::schemaUnlockSql(), {SqlDialect::schemaLockKey()}));
    for (const QString &s : SqlDialect::schemaSessionEndSql(db.backend()))
        db.Exec(Sql(s));
    db.Errors = errors;
    m_locked = false;
}

bool SchemaWork::transaction(const std::function<bool(AdoConnection &)> &work)
{
    if (!ok())
        return false;
    show(preparingText());
    bool done = false;
    bool held = true;
    {
        AdoConnection &db = m_engine.connection();
        TransactionScope tx(db);
        held = holds();
        done = tx.ok() && held && work(db) && tx.commit();
    }
    if (!done && !held)
        // The link the lock was taken on dropped: another program may be
        // at work now.
        m_engine.Db.Errors = QStringList{AdoConnection::unreachableText(m_engine.settings())};
    if (!done)
        fail();
    m_engine.Close_Db();
    show(QString());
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
