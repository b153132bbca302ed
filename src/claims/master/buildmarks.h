#pragma once
#include "app/db/rowtable.h"

#include <QList>
#include <QString>

// The marks of the claim master builds: one `ask_build` row per claim
// month, week (0 the monthly build) and master category, written when a
// build starts (committed before it deletes anything) and marked finished
// in its last commit. A build killed midway leaves its first batches
// committed and its mark unfinished, which the claims desk reports for the
// month; the next build of the same kind starts over, as every build does.
namespace orv::claims::master {

struct BuildMark {
    QString ym;         // claim month "YYYYMM"
    short week = 0;     // 0 monthly, 1-6 and 9 weekly
    short masterBun = 0;
    QString started;    // "YYYYMMDDHHMMSS"
    QString finished;   // empty while the build runs
};

// `ask_build`, key `ym_t`, `askweek_i`, `masterbun_i`.
const orv::app::RowTable<BuildMark> &buildMarkTable();

// The mark of a build starting now (the key of `mark`), replacing the last
// one, in a transaction of its own; false with the database's error in
// db.Errors.
bool markBuildStarted(orv::app::AdoConnection &db, const BuildMark &mark);
// Marks the build finished now, in the caller's transaction.
bool markBuildFinished(orv::app::AdoConnection &db, const BuildMark &mark);

// The builds of claim month `ym` whose last run did not finish, by
// category and week; `failed` is set when the read failed.
QList<BuildMark> unfinishedBuilds(orv::app::AdoConnection &db, const QString &ym, bool *failed = nullptr);
// What the claims desk says of them: "" when none.
QString unfinishedBuildText(const QList<BuildMark> &marks);

} // namespace orv::claims::master
