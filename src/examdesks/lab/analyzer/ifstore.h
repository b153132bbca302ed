#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "examdesks/lab/analyzer/ifdataparse.h"

#include <QList>
#include <QString>

// What the analyzer interface reads and writes in the database: the
// channel map (`ifsetup`), the visits of the list date, and the received
// results.
namespace orv::examdesks {

// The catalogue with each item's channel of equipment `eno` (empty when the
// item has none), by group and number (IF_Setting_Load). A failed read
// creates `ifsetup` and reads again; a second failure gives the error.
struct IfChannelMap {
    orv::app::Verdict verdict;
    QList<IfChannel> rows;
};
IfChannelMap ifChannelMapLoad(short eno, orv::app::AdoConnection &db = orv::app::programDb());

// Replaces the map of equipment `eno` by the rows with a channel, each
// stored as typed (IF_Setting_Save), in one transaction: all or nothing.
orv::app::Verdict ifChannelMapSave(short eno, const QList<IfChannel> &rows,
                                   orv::app::AdoConnection &db = orv::app::programDb());

// A visit of the list date.
struct IfVisit {
    QString chartNo, name;
    bool operator==(const IfVisit &) const = default;
};
struct IfVisits {
    orv::app::Verdict verdict;
    QList<IfVisit> rows;
};
// The visits of `ymd` (YYYYMMDD) of every department, room and kind, by
// consulting time, narrowed by the worklist's state filter `stateIndex`
// (0 none, 1 waiting, 2 on hold, 3 ordered, 4 done, 5 confirmed, 6
// finished, 7 paid) (IF_List_Read).
IfVisits ifListRead(const QString &ymd, int stateIndex, orv::app::AdoConnection &db = orv::app::programDb());

// Saves the received samples in one transaction (IF_Result_Save): per
// sample with a chart number, the laboratory switch of the patient's
// visits of its date goes from 1 to 3, and each mapped result (up to the
// first unused slot) becomes the value of every line of that item on that
// date. `highest` is the highest sample number saved, 0 when none.
struct IfSaveOutcome {
    orv::app::Verdict verdict;
    int highest = 0;
};
IfSaveOutcome ifResultSave(const QList<IfSample> &samples, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::examdesks
