/*
 * Keeps one row per kind of master build, keyed by month, week and category, whose finish time
 * tells whether the last run reached its end. A start replaces the row with a fresh one, a finish
 * stamps it by the same key, and a read lists the rows still unstamped and turns them into a
 * warning text.
 */
#include "claims/master/buildmarks.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace orv::claims::master {

namespace {

constexpr auto kDeleteMark = "DELETE FROM ask_build WHERE ym_t = ? AND askweek_i = ? AND masterbun_i = ?";
constexpr auto kFinish = "UPDATE ask_build SET finished_t = ? WHERE ym_t = ? AND askweek_i = ? AND masterbun_i = ?";
// A build counts as unfinished while its finish time equals a single blank, the value bound below,
// so the cleared text of a starting mark has to be stored in a form that compares equal to it.
constexpr auto kUnfinished = "SELECT %1 FROM ask_build WHERE ym_t = ? AND finished_t = ?"
                             " ORDER BY masterbun_i, askweek_i";

QString now() { return Clock::todayYmd() + Clock::nowHms().remove(QLatin1Char(':')); }

// Cuts the fixed-width stamp by position and drops the seconds: "20240305143059" gives "2024-03-05
// 14:30".
QString stamp(const QString &t)
{
    return t.mid(0, 4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2) + QLatin1Char(' ')
           + t.mid(8, 2) + QLatin1Char(':') + t.mid(10, 2);
}

} // namespace

const RowTable<BuildMark> &buildMarkTable()
{
    using namespace Schema;
    static const RowTable<BuildMark> t(
        "ask_build",
        {bind(text("ym_t", 6), &BuildMark::ym), bind(i16("askweek_i"), &BuildMark::week),
         bind(i16("masterbun_i"), &BuildMark::masterBun), bind(text("started_t", 14), &BuildMark::started),
         bind(text("finished_t", 14), &BuildMark::finished)},
        {QStringLiteral("ym_t"), QStringLiteral("askweek_i"), QStringLiteral("masterbun_i")});
    return t;
}

bool markBuildStarted(AdoConnection &db, const BuildMark &mark)
{
    BuildMark started = mark;
    started.started = now();
    started.finished.clear();
    TransactionScope tx(db);
    // Each step runs only if the one before it succeeded, and the commit comes last, so the old
    // mark is not given up unless the new one is written.
    return tx.ok() && db.Exec(Sql(kDeleteMark, {mark.ym, mark.week, mark.masterBun}))
           && db.Exec(buildMarkTable().insert(started)) && tx.commit();
}

bool markBuildFinished(AdoConnection &db, const BuildMark &mark)
{
    return db.Exec(Sql(kFinish, {now(), mark.ym, mark.week, mark.masterBun}));
}

QList<BuildMark> unfinishedBuilds(AdoConnection &db, const QString &ym, bool *failed)
{
    QList<BuildMark> out;
    AdoRecordset rs;
    const QueryResult found =
        rs.Open(db, Sql(QString::fromLatin1(kUnfinished).arg(buildMarkTable().select()), {ym, QStringLiteral(" ")}));
    // Written on success too. An empty list alone does not tell a failed read from a month without
    // open builds.
    if (failed)
        *failed = found == QueryResult::Error;
    for (; found == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        BuildMark m;
        buildMarkTable().read(rs, m);
        out << m;
    }
    return out;
}

QString unfinishedBuildText(const QList<BuildMark> &marks)
{
    QStringList lines;
    for (const BuildMark &m : marks) {
        // A monthly build has no week part: "202403" reads "2024년 03월" for week 0 and "2024년 03월
        // 2주" for week 2.
        const QString week = m.week == 0 ? QString() : QStringLiteral(" %1주").arg(m.week);
        lines << QStringLiteral("%1년 %2월%3 청구마스터 작성이 끝나지 않았습니다 (구분 %4, 시작 %5). 다시 작성하십시오.")
                     .arg(m.ym.left(4), m.ym.mid(4, 2), week)
                     .arg(m.masterBun)
                     .arg(stamp(m.started));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace orv::claims::master
