#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QImage>
#include <QString>
#include <QStringList>


// The doctor's drawings: pictures kept from the chart's drawing pane as
// rows of table `capture` with `tn1` = 9 and files "B" + 9 digits + ".BMP"
// in the image folder.
namespace orv::chart {

// A patient's drawings, newest first: picture names and their dates
// ("YYYYMMDD"), both trimmed.
struct DrawingList {
    QStringList names;
    QStringList dates;
    int count() const { return int(names.size()); }
};

// The drawings of `chartNo` (taken trimmed) by date and number, newest
// first; empty for a blank number, a missing table or a failed reading.
DrawingList DrawingList_Load(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());

struct DrawingSave {
    QString picnm;        // "B" + the 9-digit serial
    int picno = 0;        // number within the patient's date
    QString key;          // date + "_" + chart number + "_" + picno
    QString file;         // the file written
    orv::app::Verdict verdict;
};

// Keeps `picture` as a new drawing of `chartNo` (trimmed) on `ymd`
// ("YYYYMMDD") in `folder`. The serial is one more than the highest of the
// drawings of every patient, moved on past any serial whose row or file
// (any extension) exists; the file is created new and never replaces one.
// The picture number is one more than the highest of the patient's date.
// The row is added after the file is written, in one transaction that is
// the table's only writer, so two workstations saving at once never share
// a serial or a file. A failure leaves no row and no file of its own and
// gives the database's (or the connection's) or the file's error.
DrawingSave saveDrawing(orv::app::AdoConnection &db, const QString &chartNo, const QString &ymd,
                        const QImage &picture, const QString &folder);

// The same on the program's connection (a failed connect gives its error).
DrawingSave saveDrawing(const QString &chartNo, const QString &ymd, const QImage &picture, const QString &folder);

// Deletes the row of the drawing `picnm` of `chartNo`; its file stays.
orv::app::Verdict deleteDrawing(orv::app::AdoConnection &db, const QString &chartNo, const QString &picnm);
orv::app::Verdict deleteDrawing(const QString &chartNo, const QString &picnm);

// The drawing number shown after a step of the up-down control from the
// counter text "n/N": n − 1 for the down arrow (step −1), n + 1 for the up
// arrow (step +1); 0 when the counter is empty or n is at 1 or N.
int pagedDrawing(const QString &counter, int step, int count);

// The counter text of drawing `n` of `count`: "n/count".
QString drawingCounter(int n, int count);

// The text of an imaging-kit error number; empty for a number not known.
QString DecodeError(int number);

} // namespace orv::chart
