#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

// Chart-number allocation. A workstation that hands out a number makes it
// visible to the others with a placeholder `person` row: the number, its
// value in `chartno_s`, and the name "^" followed by the workstation name.
// Such a row is never a patient; each workstation holds at most one.
//
// The rules work on an open connection of the caller's and show nothing;
// on the shared server `person.chartno_t` is the table's key, so two
// workstations never hold the same number.
namespace orv::reception {

// The workstation's name in placeholders: the setting "workstation/name" of
// the installation, else the computer's host name.
QString workstationName();

// "^" + workstation name, cut to the 20 bytes of `person.nm_t` so that the
// row written and the row deleted are the same.
QString placeholderName(const QString &workstation);

// The value of a chart number: the whole number formed by its leading
// digits after leading blanks; 0 when it starts with anything else.
double chartNumberValue(const QString &chartNo);

struct NextChartNumber {
    QString chartNo;          // never empty
    orv::app::Verdict verdict; // the database's error when the reading failed
};

// Deletes the workstation's own placeholder (its outcome is not tested),
// then the larger of (a) the value of the largest chart number, each
// trimmed, left-padded with zeros and taken as its last 13 characters,
// compared by bytes, and (b) the largest `chartno_s`, plus 1, as a whole
// number without leading zeros. A failed or empty reading counts as 0 for
// both maxima, so the result is then "1" and the verdict holds the
// database's error.
NextChartNumber nextChartNumber(orv::app::AdoConnection &db, const QString &workstation);

struct Reservation {
    QString chartNo;          // the reserved number; empty when refused
    orv::app::Verdict verdict; // refused: "챠트번호를 부여하지 못하였습니다." (title "챠트번호")
    bool reserved() const { return !chartNo.isEmpty(); }
};

// The number of nextChartNumber, reserved with the workstation's
// placeholder in one statement that writes it only when the number is not on
// file. A number on file moves on to the larger of its value plus 1 and the
// number computed afresh (another workstation may have gone on meanwhile);
// a number the database refuses (a key conflict or a failure) moves on to
// its value plus 1. After 100 refused numbers the reservation is refused;
// a failure whose text tells it all (AdoConnection::tellsItAll: the server
// away) ends it at once with that text.
// Runs each statement by itself: never inside the caller's transaction.
Reservation reserveChartNumber(orv::app::AdoConnection &db, const QString &workstation);

// The same with this workstation's name, on `db` (the program's connection
// when not given). A connection that could not be opened gives the number
// "1" or no reservation, with its failure, taken, as the verdict; a failed
// reading is in the verdict for the caller to show.
NextChartNumber Next_Chart_Number(orv::app::AdoConnection &db = orv::app::programDb());
Reservation Reserve_Chart_Number(orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::reception
