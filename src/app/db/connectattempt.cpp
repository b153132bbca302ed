#include "app/db/connectattempt.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/programsettings.h"
#include "app/db/adoconnection.h"
#include "app/db/sqldialect.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>

namespace orv::app::ConnectAttempt {

namespace {

// The last connect that found a server away: when its pause counts from
// (the connect, or the answer of the last box that held it), how many boxes
// up hold it (boxes that came up while it lasted), and how many connects in
// a row before it stalled (0 when it was refused at once).
struct Away {
    QDateTime from;
    int holds = 0;
    int stalls = 0;
};
void boxShown(bool up, const QDateTime &at);
struct Pauses {
    Pauses() { Msg::BoxUp::setWatcher(&boxShown); }
    QMutex lock;
    // By server text, trimmed and lower-case.
    QHash<QString, Away> away;
    // The count of give-ups at each server's last one.
    QHash<QString, quint64> givenUp;
    // For each box up, oldest first: the servers whose pause it holds.
    QList<QStringList> boxes;
};
// Pauses::away.size(), read without the lock by every statement.
std::atomic<int> g_awayCount{0};
// Every server's give-ups so far, read without the lock by every statement.
std::atomic<quint64> g_giveUps{0};
Pauses &pauses()
{
    static Pauses p;
    return p;
}
QString key(const QString &server) { return server.trimmed().toLower(); }

thread_local int t_background = 0;

// The pause after `a` for this thread's connects, in seconds.
qint64 pauseSec(const Away &a)
{
    if (t_background == 0 || a.stalls == 0)
        return kAwayPauseSec;
    const int doublings = std::min(a.stalls - 1, 8);
    return std::min<qint64>(qint64(kFirstStallPauseSec) << doublings, kLongestStallPauseSec);
}

QString settingsToCheck()
{
    return QStringLiteral("OrvSql_Server.ini의 서버와 데이터베이스, orvsql.conf의 login_id, 서버의 접속 허용 설정"
                          "(pg_hba.conf)을 확인하십시오.");
}

// A refusal other than the login's and a missing database.
QString refusedText(const ConnectionSettings &s, const SqlDialect::ServerAnswer &answer)
{
    QString reason = answer.reason;
    QString check = settingsToCheck();
    if (answer.sqlState == QLatin1String("53300")) {
        reason = QStringLiteral("서버에 연결된 수가 한도에 이르렀습니다 (서버의 말: %1).").arg(answer.reason);
        check = QStringLiteral("다른 워크스테이션에서 쓰지 않는 프로그램을 닫거나, 서버 관리자가 서버의 "
                               "max_connections(postgresql.conf)나 로그인 ID의 연결 한도를 늘려야 합니다.");
    } else {
        reason = QStringLiteral("서버의 말: %1 (SQLSTATE %2)").arg(answer.reason, answer.sqlState);
    }
    return QStringLiteral("데이터베이스 서버가 연결을 거부하였습니다. %1\n\n%2, 데이터베이스 로그인 ID %3\n%4")
        .arg(reason, place(s), s.id.trimmed(), check);
}
} // namespace

int timeoutSec(int asked)
{
    const int sec = asked > 0 ? asked : ProgramSettings::value(QStringLiteral("database/connect_timeout")).toInt();
    return std::clamp(sec, kShortestTimeoutSec, kLongestTimeoutSec);
}

namespace {
// Whether a pause of `pauseMs` counted from `from` lasts at `at`. A clock
// set back ends it.
bool within(const QDateTime &from, qint64 pauseMs, const QDateTime &at)
{
    const qint64 since = from.msecsTo(at);
    return since >= 0 && since < pauseMs;
}

// Whether the pause after `a`, of `pauseMs`, lasts at `at`. A box that came
// up while it lasted (the outage told, a question of the action that met
// it, the outage told again) holds it until the user has answered, and it
// then counts its whole time from that answer: what the action does after
// any of its boxes waits for nothing. A box up before the outage holds
// nothing: the pause counts from the outage.
bool lasting(const Away &a, qint64 pauseMs, const QDateTime &at) { return a.holds > 0 || within(a.from, pauseMs, at); }

// Whether the pause after `a` lasts for this thread's connects.
bool pausing(const Away &a) { return lasting(a, pauseSec(a) * 1000, Clock::now()); }

// A box of the message service came up (`up`) or was answered at `at`.
void boxShown(bool up, const QDateTime &at)
{
    Pauses &p = pauses();
    QMutexLocker locked(&p.lock);
    if (up) {
        QStringList held;
        for (auto it = p.away.begin(); it != p.away.end(); ++it) {
            if (lasting(*it, qint64(kAwayPauseSec) * 1000, at)) {
                ++it->holds;
                held << it.key();
            }
        }
        p.boxes.append(held);
        return;
    }
    if (p.boxes.isEmpty())
        return;
    for (const QString &server : p.boxes.takeLast()) {
        const auto it = p.away.find(server);
        if (it != p.away.end() && --it->holds == 0)
            it->from = at;
    }
}
} // namespace

int answerTimeoutSec()
{
    return std::clamp(ProgramSettings::value(QStringLiteral("database/answer_timeout")).toInt(), kShortestAnswerSec,
                      kLongestAnswerSec);
}

bool paused(const QString &server)
{
    Pauses &p = pauses();
    QMutexLocker locked(&p.lock);
    const auto it = p.away.constFind(key(server));
    return it != p.away.constEnd() && pausing(*it);
}

qint64 answerWaitMs(const QString &server, int fullSec, int shortSec)
{
    Pauses &p = pauses();
    const qint64 full = qint64(fullSec) * 1000;
    const qint64 brief = qint64(std::min(shortSec, fullSec)) * 1000;
    if (g_awayCount.load(std::memory_order_relaxed) == 0)
        return t_background > 0 ? brief : full;
    QMutexLocker locked(&p.lock);
    const auto it = p.away.constFind(key(server));
    if (it == p.away.constEnd())
        return t_background > 0 ? brief : full;
    return pausing(*it) ? 0 : brief;
}

void noteAway(const QString &server, bool stalled)
{
    Pauses &p = pauses();
    QMutexLocker locked(&p.lock);
    Away &a = p.away[key(server)];
    a.from = Clock::now();
    a.stalls = stalled ? a.stalls + 1 : 0;
    g_awayCount = int(p.away.size());
    if (stalled)
        p.givenUp[key(server)] = g_giveUps.fetch_add(1) + 1;
}

quint64 giveUps() { return g_giveUps.load(std::memory_order_acquire); }

bool givenUpSince(const QString &server, quint64 seen)
{
    if (seen >= giveUps())
        return false;
    Pauses &p = pauses();
    QMutexLocker locked(&p.lock);
    return p.givenUp.value(key(server)) > seen;
}

void noteReached(const QString &server)
{
    Pauses &p = pauses();
    QMutexLocker locked(&p.lock);
    p.away.remove(key(server));
    g_awayCount = int(p.away.size());
}

void noteAnswered(const QString &server)
{
    if (g_awayCount.load(std::memory_order_relaxed) > 0)
        noteReached(server);
}

void reset()
{
    Pauses &p = pauses();
    QMutexLocker locked(&p.lock);
    p.away.clear();
    p.givenUp.clear();
    g_awayCount = 0;
}

Background::Background() { ++t_background; }

Background::~Background() { --t_background; }

QString place(const ConnectionSettings &s)
{
    QString host, port;
    if (!SqlDialect::hostAndPort(s.server, &host, &port))
        return {};
    return QStringLiteral("서버 %1, 포트 %2, 데이터베이스 %3")
        .arg(host, port.isEmpty() ? QStringLiteral("5432(기본)") : port, s.dbName.trimmed());
}

namespace {
const QString kUnreachable =
    QStringLiteral("데이터베이스 서버에 연결할 수 없습니다. 서버가 다시 연결되면 하던 작업을 이어서 할 수 있습니다.");
}

bool isUnreachableText(const QString &text) { return text.startsWith(kUnreachable); }

QString unreachableText(const ConnectionSettings &tried)
{
    const QString &text = kUnreachable;
    const QString where = place(tried);
    return where.isEmpty() ? text : text + QStringLiteral("\n\n연결하려던 곳: %1 (OrvSql_Server.ini)").arg(where);
}

QString loginRefusedText(const QString &id)
{
    return QStringLiteral("데이터베이스에 로그인할 수 없습니다 (데이터베이스 로그인 ID %1).\n\n"
                          "OrvSql.ini 첫 줄의 데이터베이스 암호와 서버 설정(OrvSql_Server.ini의 서버와 "
                          "데이터베이스, 서버의 접속 허용 설정)을 확인하십시오. 프로그램 사용자의 암호와는 "
                          "관계가 없습니다.")
        .arg(id);
}

Failure describe(const ConnectionSettings &s, int timeoutSec, const QString &driverText, bool timedOut)
{
    const QString server = s.server.trimmed(), dbName = s.dbName.trimmed(), id = s.id.trimmed();
    if (SqlDialect::backendFor(server) != SqlDialect::Backend::Postgres)
        return {driverText, false};
    const QString missing =
        SqlDialect::missingDatabaseText(server, dbName, id, s.password.trimmed(), timeoutSec, driverText);
    if (!missing.isEmpty())
        return {missing, false};
    if (timedOut)
        return {unreachableText(s), true};
    const SqlDialect::ServerAnswer answer = SqlDialect::askServer(server, dbName, id, s.password.trimmed(), timeoutSec);
    if (!answer.answered)
        return {unreachableText(s), true};
    if (answer.sqlState.isEmpty())
        return {unreachableText(s), false};
    if (answer.sqlState == QLatin1String("28P01") || answer.sqlState == QLatin1String("28000"))
        return {loginRefusedText(id), false};
    if (answer.sqlState == QLatin1String("3D000"))
        return {SqlDialect::missingDatabaseNotice(server, dbName, id), false};
    return {refusedText(s, answer), false};
}

Hooks &hooks()
{
    static Hooks h;
    return h;
}

orv::app::HookSlots hookSlots(const Hooks &h)
{
    static_assert(holdsHooks<Hooks>(2), "every hook of ConnectAttempt::Hooks is listed here");
    return {{QStringLiteral("ConnectAttempt::Hooks::waiting"), bool(h.waiting), QString()},
            {QStringLiteral("ConnectAttempt::Hooks::done"), bool(h.done), QString()}};
}

} // namespace orv::app::ConnectAttempt
