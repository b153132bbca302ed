#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "examdesks/worklist/deskvariant.h"

#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

namespace orv::examdesks {

// The worklist's filters as the desk's controls give them.
struct WorklistFilter {
    QString from, to;   // the period, YYYYMMDD, both ends included
    short kwa = 0;      // department number; 0 ("00.All") adds no condition
    short sil = 0;      // consulting room; 0 ("0.All") adds no condition
    int stateIndex = 3; // the waiting-state filter's index 0..7
    bool reverse = false; // "역순": reception times descend within a date
};

// One visit of the worklist.
struct WorklistRow {
    QString nm, age, time, chartNo, ymd;
    int swDegi = 0, swLab = 0, swXray = 0, swPhysic = 0;
    short kwa = 0, sil = 0, ipwe = 0, isNew = 0, paid = 0;
    int deskSwitch(Desk d) const { return d == Desk::Lab ? swLab : d == Desk::Xray ? swXray : swPhysic; }
};

struct WorklistLoad {
    orv::app::Verdict verdict; // done, or the database's error (no rows then)
    QList<WorklistRow> rows;   // in the desk's order
};

// The visits of the desk's worklist (WaitingList_Load): the period, never
// `ipwe_i` 3, the department, room and waiting-state filters, ordered by
// date and the desk's time (descending within a date when the desk may
// reverse and `reverse` is set). Every value bound.
WorklistLoad waitingListLoad(const DeskVariant &desk, const WorklistFilter &filter,
                             orv::app::AdoConnection &db = orv::app::programDb());

// Refills the worklist grid `grid` (nine columns) with `rows`: each desk's
// columns, "(신" after a new patient's name, the status text, paid rows
// painted blue with yellow text on the desks that paint them, and the row
// count in the corner cell on the physiotherapy desk. The visit picked
// stays the active row wherever it now stands (its chart number, date,
// department and kind; app/grid/keptactiverow.h), and one that left leaves
// none active.
void fillWorklist(const DeskVariant &desk, const QList<WorklistRow> &rows, orv::app::SpreadModel &grid);

// The visit key of worklist row `row`, as the desk's columns hold it.
struct VisitKey {
    QString chartNo, ymd; // ymd YYYYMMDD
    short kwa = 0, ipwe = 0, sil = 0;
};
VisitKey worklistKey(const DeskVariant &desk, const orv::app::SpreadModel &grid, int row);

} // namespace orv::examdesks
