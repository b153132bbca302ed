#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Class_W_Rec_User;

// The automatic usage posting: what the charts used of each registered drug
// over a range of days, posted as one automatic issue entry per drug, and
// the record of the posting runs `stock_jobday`.
namespace orv::treatment {

// A row of the stock status list as the run reads it: the drug's code
// (column 2) and Korean name (column 4).
struct PostingDrug {
    QString code;
    QString name;
};

// The usage of every code over from..to (YYYYMMDD, both days included), by
// the code trimmed and in capitals: the sum of dos_s x day_s over the
// `chart_slip` lines of those days with ps_i 0 whose code is the code itself
// or the code followed by one of "+", "-", "/", "*", "~". nullopt when the
// read failed (db.Errors).
std::optional<QHash<QString, double>> readUsage(const QString &from, const QString &to,
                                                orv::app::AdoConnection &db = orv::app::programDb());

// Receives the share of the run's steps done, 0 to 100.
using PostingProgress = std::function<void(int percent)>;

struct PostingOutcome {
    // Done when the entries and the run records were written and the stocks
    // recomputed; the database's error when nothing changed; Verdict::failed()
    // when there was nothing to do (no drugs, or from after to).
    orv::app::Verdict verdict;
    // The usage found for each code (trimmed, in capitals).
    QHash<QString, double> usage;
};

// A posting run over from..to for the drugs of the stock status list (a
// code listed twice counts once). In one ledger write scope: the automatic
// entries dated in the range are deleted, one automatic entry per code with
// a usage above 0 is added dated `to` (numbers after the highest of that
// day; no supplier; the user's name and id; today's date and time), one run
// record per day of the range is added (a record that exists already, same
// day, run date and second, is passed over), and the current stock of every
// listed drug and of every drug whose automatic entry was deleted is
// recomputed; a failure of any of them, a run record included, leaves all as
// it was. `progress` is called after each of the days + 3 x rows steps.
PostingOutcome postUsage(const QList<PostingDrug> &drugs, const QString &from, const QString &to,
                         const Class_W_Rec_User &user, const PostingProgress &progress = {},
                         orv::app::AdoConnection &db = orv::app::programDb());

// The days of month `ym` ("YYYYMM") that a posting run covered, latest
// first, each once. nullopt when the read failed.
std::optional<QStringList> readPostedDays(const QString &ym, orv::app::AdoConnection &db = orv::app::programDb());

// The run records of the posted days from..to: latest day first, within a
// day by run date and time; each as its five cells (day, user id, user
// name, run date, run time). nullopt when the read failed.
std::optional<QList<QStringList>> readPostingRuns(const QString &from, const QString &to,
                                                  orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::treatment
