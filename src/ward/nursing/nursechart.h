#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The nurse chart: a patient's nursing notes, one per date and time, typed
// straight into the grid Sp_W_NurseChart. Every change of a cell stores or
// deletes its row's note at once; the grid keeps in its two columns without
// header the date and time under which the row's note is stored, and with
// the row the note's own number, so that a changed date or time moves the
// note instead of adding a second one, and a row never writes over a note
// it did not read.
namespace orv::ward {

// The grid's columns: date as typed (YYYY-MM-DD once loaded), weekday name,
// time (digits HHMM, shown as HH:MM), treatment, note, signer, then the
// stored date and time (hidden).
namespace NurseChartCol {
inline constexpr int Date = 1, Week = 2, Time = 3, Treatment = 4, Note = 5, Signer = 6, StoredDate = 7,
                     StoredTime = 8, Count = 8;
} // namespace NurseChartCol

// Blank rows that always follow the notes.
inline constexpr int kNurseChartBlankRows = 10;
// The design height of a row, in points: the height of every row a load makes.
inline constexpr int kNurseChartRowHeight = 15;

// Lays the grid out: eight columns with their headers and widths, the time
// column masked "99:99", the weekday written by the program only, the stored
// key's columns hidden. Rows are kept.
void setUpNurseChartGrid(orv::app::SpreadModel &grid);


// Fills the grid with the notes of `chartNo` in date and time order, each
// row at `rowHeight`, followed by ten blank rows; the first blank row's first
// cell becomes the active cell. Once per patient shown: nothing while
// `loaded` is set, which it sets before reading, so that a failed read
// leaves it set with ten blank rows. A failed read is the database's error.
orv::app::Verdict NurseChart_Load(orv::app::SpreadModel &grid, bool &loaded, const QString &chartNo,
                                  int rowHeight, orv::app::AdoConnection &db = orv::app::programDb());

// The user changed cell (`col`, `row`) of the grid and left it. Nothing
// without a chart number or a name. The date and the time are read by the
// one reader of typed times and dates: a date typed that is no day
// ("2026-02-30") or a four-digit time that is no time ("2599") is refused,
// naming its column, and changes nothing. A valid date writes its weekday
// name. Each row the grid read or stored stands for one note (the note's
// own number, kept with the row out of sight), whatever date and time that
// note has been given since, here or elsewhere. An emptied date or time
// (`col` 1 or 3) deletes the row's note and clears the row; a row never
// stored stays as it is. Otherwise a complete date and a four-digit time
// store the row's note (moving it to the new date and time; what another
// workstation wrote into that same note since is written over) or, for a
// row not stored yet, the note under the new date and time (a note already
// there is overwritten), in one transaction; the row then carries the new
// date and time and stands for the note written. When the row's note is
// no longer stored (deleted elsewhere since the read) nothing is written or
// deleted, whatever note holds its date and time now: the verdict is
// nurseNotesChangedElsewhere(), and the window reads the notes again.
// Texts are stored trimmed (a blank when empty), the signer cut to 20
// bytes, and an empty signer is stored as `userName` (the cell stays
// empty). A failed delete or store changes nothing and is the database's
// error; the row keeps what was typed and its stored key (a note moved onto
// another note's date and time fails so).
orv::app::Verdict NurseChart_Change(orv::app::SpreadModel &grid, int col, int row, const QString &chartNo,
                                    const QString &name, const QString &userName,
                                    orv::app::AdoConnection &db = orv::app::programDb());

// The refusal of a row whose note went elsewhere since the grid read it:
// linesChangedElsewhere("간호기록이").
orv::app::Verdict nurseNotesChangedElsewhere();

} // namespace orv::ward
