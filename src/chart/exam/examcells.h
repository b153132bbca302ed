#pragma once
#include "app/base/clockservice.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The chart's two measurement grids: the basic examination (`deflab`, kind
// 0) and the left/right examination (`eyelab`). Each grid row is one
// measurement set (in the left/right grid one set and side); every change
// of a cell is saved at once. Values are cut to 30 bytes of the Korean
// code page.
//
// Basic-exam grid: column 1 the date (a date cell, value "YYYYMMDD"), 2 the
// set number, 3 to 22 items 1 to 20, then the key the row is stored under:
// 23 its date, 24 its set number.
// Left/right grid: 1 the date, 2 the set number, 3 the side "R" or "L", 4
// to 23 items 1 to 20, then the key: 24 date, 25 set number, 26 side.
namespace orv::chart::ExamCells {
inline constexpr int kBasicColumns = 24;
inline constexpr int kSideColumns = 26;

// What a grid's cells mean to the cell writers. The chart's small grids
// take the defaults; the measurement windows their own (below). Item
// columns run from the first after the key columns through `items` of
// them; the held key columns stay where the grid description puts them.
struct CellRules {
    // `deflab.EtcLabNo_I` of the basic-exam grid's values.
    short kind = 0;
    int items = 20;
    // The first `checkItems` items are check boxes: ticked stores "1",
    // unticked deletes the value.
    int checkItems = 0;
    // An emptied date deletes the set stored under the row's held key and,
    // when that worked, blanks the row from the date through its last item
    // (the chart's grids ignore a row without a date).
    bool emptiedDateDeletes = false;
    // Left/right: a typed number or side becomes the held one, only an
    // emptied one deletes (the chart's grid deletes for any side typed).
    bool typedSideIsHeld = false;
};
// The basic-measurement window: kind 0, an emptied date deletes.
inline constexpr CellRules kWindowBasicRules{0, 20, 0, true, false};
// The spectacle options (kind 1): items 1 to 7 check boxes, 8 and 9 remarks.
inline constexpr CellRules kWindowOptionRules{1, 9, 7, true, false};
// The eye window's left/right grid.
inline constexpr CellRules kWindowSideRules{0, 20, 0, true, true};

// One value stored in a set: its item number (`col_i`) and its text.
struct StoredValue {
    int item;
    QString value;
};
// For a grid another reader lays out: `row` stands for the set stored under
// its held key, whose values were `values` when read (none for a new set).
// The cell writers below then write into that set only while it is still
// stored so, as into the rows the chart's readers lay out; a set stored,
// changed or removed elsewhere since is not written (the verdict is
// orv::app::linesChangedElsewhere("측정값이"), the row showing the set
// stored then). A row never told so writes without a look.
void knowStoredSet(orv::app::SpreadModel &grid, int row, QList<StoredValue> values);
} // namespace orv::chart::ExamCells

namespace M_DefModule {

// Fills the basic-exam grid with the patient's sets by date and set
// number, then one new row for `today` numbered after today's highest set
// (1 when there is none), the grid cut after it and its first item the
// active cell. A failed read (left for the windows' reporter) leaves only
// the new row.
void DefLab_Spread_Read(orv::app::SpreadModel &grid, const QString &chartNo,
                        const QString &today = orv::app::Clock::todayYmd(),
                        orv::app::AdoConnection &db = orv::app::programDb());
// Fills the left/right grid: each set's "R" row above its "L" row, then a
// new "R" and "L" pair for `today` numbered after today's highest set, the
// first item of the new "R" row active.
void EyeLab_Spread_Read(orv::app::SpreadModel &grid, const QString &chartNo,
                        const QString &today = orv::app::Clock::todayYmd(),
                        orv::app::AdoConnection &db = orv::app::programDb());

// Saves the changed basic-exam cell. Nothing without a chart number or a
// date in the row. Date: a day of the calendar becomes the row's stored
// date; any other text is refused naming the column (the reader of typed
// dates) and changes nothing. Set number: a number other than 0 becomes
// the row's stored number; 0 or blank deletes the stored set and, when that
// worked, blanks the row from the set number to item 20. Item: with a day
// of the calendar as date and a set number of at least 1, a blank value
// deletes the stored value; another is stored under the row's date and
// visible set number, replacing the value stored under the row's stored
// number. Verdict: the database's first error (or
// the connection's failure) when a value or set could not be written or
// deleted; nothing changed then, and the row keeps its cells, but for a
// check box item, which shows its state before the click again.
orv::app::Verdict DefLab_Cell_Save(orv::app::SpreadModel &grid, const QString &chartNo, int col, int row,
                                   orv::app::AdoConnection &db = orv::app::programDb(),
                                   const orv::chart::ExamCells::CellRules &rules = {});
// Saves the changed left/right cell, as DefLab_Cell_Save with the side as
// part of the key: changing the set number to 0 or typing into the side
// column deletes the stored set of the row's stored side and blanks its
// items; an item needs the side "R" or "L". After a value is written, the
// same item of the other side's row of the same set and date (the row
// below an "R" row, above an "L" row) is written too, one blank when empty;
// a neighbour that is not that row is left alone. Both writes are one
// transaction. Verdicts as DefLab_Cell_Save.
orv::app::Verdict EyeLab_Cell_Save(orv::app::SpreadModel &grid, const QString &chartNo, int col, int row,
                                   orv::app::AdoConnection &db = orv::app::programDb(),
                                   const orv::chart::ExamCells::CellRules &rules = {});

} // namespace M_DefModule
