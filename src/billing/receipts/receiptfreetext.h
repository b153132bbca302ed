#pragma once
#include "app/base/verdict.h"

#include <QString>

#include <array>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The clinic's free receipt text: 18 lines that every receipt sheet carries
// in rows 18 to 35 of column 6 (of the copy being filled), kept in the file
// "ini\영수증임의활용.txt" under the program folder, one line per text
// line, CR LF, CP949.
namespace orv::billing {

// The file of the free text.
QString receiptFreeTextFile();

} // namespace orv::billing

namespace Class_W_SubFunction {

// The process's free text: lines 1 to 18 (index 0 is not used), empty at
// start.
std::array<QString, 19> &YS_TempText_T();

// Empties the 18 lines, then reads the file's first 18 lines into them; a
// missing file leaves them empty. Shows nothing.
void YS_TempText_Read();

// Writes the 18 lines into column AddCol + 6, rows 18 to 35 of a receipt
// grid (line 1 in row 18).
void YS_TempText_In(orv::app::SpreadModel &grid, short AddCol);

// Takes the 18 lines from column 6, rows 18 to 35 of the grid (whatever
// copy it shows) and rewrites the file with them, empty lines included,
// each ended by CR LF; the old file stays whole until the new one is
// complete. Verdicts: told("저장완료"), or refused with the error's
// description (the lines stay taken into memory).
orv::app::Verdict YS_TempText_Write(const orv::app::SpreadModel &grid);

} // namespace Class_W_SubFunction
