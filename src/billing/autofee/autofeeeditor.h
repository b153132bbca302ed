#pragma once
#include "app/base/verdict.h"

#include <QString>
#include <QStringList>

namespace orv::app {
class SpreadModel;
}

// The work of the automatic-fee editor on its grid (columns 1 "자동수가
// 명칭", 2 "연합코드", 3 "적용 I", 4 "적용 II", 5 "일반가"; grid row =
// row number): loading, saving and deleting a version of a date and
// department group, clearing, and the sample grids kept as files in the
// data folder's `zx`. The window shows the verdicts.
namespace orv::billing {

// The caption of the date tab that stands for a version not stored yet.
QString newVersionTab();

// Date tabs: "New", then the stored dates as "YYYY-MM-DD", newest first.
QStringList autoFeeDateTabs();
// The date ("YYYYMMDD") of a date tab; empty for "New".
QString dateOfTab(const QString &caption);

// Puts headers and the design row names (rows 1..157) into `grid`; the
// price columns 3 to 5 take typed prices (decimals, from 0).
void setUpAutoFeeGrid(orv::app::SpreadModel &grid);
// Empties columns 2 to last of every row; the names stay.
void clearAutoFeeGrid(orv::app::SpreadModel &grid);
// Shows the version of `ymd` and `group`: columns 2.. cleared, each stored
// row in the grid row of its number, the grid as long as the highest row
// number read (no rows: an empty grid).
void loadAutoFeeGrid(orv::app::SpreadModel &grid, const QString &ymd, short group);
// Saves every grid row (empty rows included) as the version of `ymd` and
// `group`; amounts are read by the rule of typed numbers, 0 when empty. The
// store's verdict (saveAutoFee), or the first amount the rule refuses, the
// grid's active cell put on it and nothing stored.
orv::app::Verdict saveAutoFeeGrid(orv::app::SpreadModel &grid, const QString &ymd, short group);
// Deletes the version and, when that went through, clears columns 2.. of
// the grid.
orv::app::Verdict deleteAutoFeeGrid(orv::app::SpreadModel &grid, const QString &ymd, short group);
// Appends an empty row at the end and makes its first cell active.
void appendAutoFeeRow(orv::app::SpreadModel &grid);

// The folder of the sample grids: `zx` under the data folder.
QString autoFeeSampleFolder();
// The names of the sample files ("<name>.ss3") in that folder, sorted.
QStringList autoFeeSamples();
// Loads sample `entry` (a file name of the list) into the grid; false and
// the grid untouched when the name is not a plain file name or the file is
// missing or damaged.
bool loadAutoFeeSample(orv::app::SpreadModel &grid, const QString &entry);
// Saves the grid as "<name>.ss3" in the sample folder. A name that is not a
// plain file name ("/", "\", "..", a drive, an absolute path) is refused
// and nothing is written; an empty name does nothing. A failed write is not
// reported.
orv::app::Verdict saveAutoFeeSample(const orv::app::SpreadModel &grid, const QString &name);

} // namespace orv::billing
