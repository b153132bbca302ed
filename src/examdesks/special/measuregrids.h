#pragma once
#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QString>
#include <QStringList>

namespace orv::app {
class SpreadModel;
}

// The measurement grids of the special-examination windows: the basic
// measurements (`deflab` kind 0), the spectacle options (`deflab` kind 1)
// and the eye examinations (`eyelab`). One grid row per dated set, the
// key it is stored under held in the hidden columns; every changed cell is
// saved at once through the chart's cell writers with the windows' rules.
namespace orv::examdesks::special {

// Grid columns: the basic and options grids hold their key in 23 and 24,
// the eye grid in 24 to 26 (as the chart's copies of them).
inline constexpr int kBasicHeldDate = 23;
inline constexpr int kBasicHeldNo = 24;
inline constexpr int kBasicColumns = 24;
inline constexpr int kEyeColumns = 26;
inline constexpr int kSpareRows = 50;
// Options grid: check boxes 3 to 9, remarks 10 and 11.
inline constexpr int kFirstOption = 3;
inline constexpr int kLastCheckOption = 9;
inline constexpr int kLastOption = 11;

// The twenty item names of a list of the settings slot (trimmed; an empty
// name as ".").
QStringList defLabItemNames(const orv::app::SetupRecord &rec = Setup_Rec());
QStringList eyeLabItemNames(const orv::app::SetupRecord &rec = Setup_Rec());

// The window captions: the department's own name for the record when it has
// one, else the designed one, then the patient's name in brackets.
QString defLabCaption(const QString &patient, const orv::app::SetupRecord &rec = Setup_Rec());
QString eyeLabCaption(const QString &patient, const orv::app::SetupRecord &rec = Setup_Rec());

// Fills a `deflab` grid of `kind` (0 basic, 1 options) with the patient's
// sets in date and number order, then `newRows` rows dated `today`
// numbered after the last set read (1, 2 when none), then kSpareRows empty
// rows; the first item of the first new row is the active cell. Options:
// a stored "1" ticks its box. A failed read (left for the windows'
// reporter) leaves the new rows only. Returns the first new row. Each set
// row and new row knows the set it read (ExamCells::knowStoredSet): its
// cells are saved only into that set, a new row's only into a set stored by
// nobody else meanwhile. The spare rows know none.
int DefLabGrid_Load(orv::app::SpreadModel &grid, const QString &chartNo, short kind = 0, int newRows = 1,
                    const QString &today = orv::app::Clock::todayYmd(),
                    orv::app::AdoConnection &db = orv::app::programDb());

// Fills the eye grid: each set's R row above its L row (a set stored for
// one eye is one row), then a new R and L pair dated `today` numbered after
// the highest set stored on `chartDate`, then kSpareRows empty rows; the
// first item of the new R row is the active cell. Returns the new R row.
// The set rows and the new pair know their sets as DefLabGrid_Load's rows
// do (the chart's reader lays them out); the spare rows know none.
int EyeLabGrid_Load(orv::app::SpreadModel &grid, const QString &chartNo, const QString &chartDate,
                    const QString &today = orv::app::Clock::todayYmd(),
                    orv::app::AdoConnection &db = orv::app::programDb());

// The changed cell of each grid saved for the patient of `pd`: nothing
// without its chart number or date. A row whose set was stored, changed or
// removed elsewhere since the grid read it writes nothing: the verdict is
// linesChangedElsewhere("측정값이") and the row shows the set stored now.
orv::app::Verdict saveBasicCell(orv::app::SpreadModel &grid, int col, int row, const orv::app::PublicDimRecord &pd,
                                orv::app::AdoConnection &db = orv::app::programDb());
orv::app::Verdict saveOptionCell(orv::app::SpreadModel &grid, int col, int row, const orv::app::PublicDimRecord &pd,
                                 orv::app::AdoConnection &db = orv::app::programDb());
orv::app::Verdict saveEyeCell(orv::app::SpreadModel &grid, int col, int row, const orv::app::PublicDimRecord &pd,
                              orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::examdesks::special
