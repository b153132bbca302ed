#pragma once
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"

#include <QString>

#include <functional>

class Class_W_Rec_Dis;

// The report's diagnosis grid `Sp_W_Dis`: six rows, column 1 the code
// (with its side mark "*", "-" or "+" last), column 2 the name (with the
// side text in front).
namespace orv::examdesks {

inline constexpr int kDisRows = 6;

// The user's options the entry reads.
struct XrayDisSettings {
    short Dis_KwaRule_I = 0;
    bool Dis_KorName_B = false;
};
XrayDisSettings programXrayDisSettings();

// The disease master look-up (by classification code, then own code).
using DisLookup = std::function<bool(const QString &code, Class_W_Rec_Dis &found)>;
DisLookup programDisLookup();

// Empty rows of the grid.
void xrayDisColumns(orv::app::SpreadModel &dis);

// Where the cursor goes after an entry.
enum class XrayDisEnd { NextRow, Finding, Stay };
// Enter in column 1 of `row`: the side mark is taken off the typed code and
// the row cleared; a known code fills the row (the code as typed with
// Dis_KwaRule_I 3, else the master's, the mark after it; the Korean or
// English name with the other as fallback, the side text in front; a
// chronic disease's row red). An unknown code leaves the row empty and the
// cursor where it is; a blank one moves on. Row 6 ends in the finding;
// otherwise column 1 of the next row becomes the active cell.
XrayDisEnd xrayDisEnter(orv::app::SpreadModel &dis, int row, const XrayDisSettings &set, const DisLookup &find);

// The refusal of a command while diagnosis row `row` holds `code`, which
// the look-up did not find (title "주의!", information icon).
orv::app::Verdict xrayDisRefusal(int row, const QString &code);

// Before a command that reads the report: each row with a code but no name
// (typed and not yet entered, or retyped, which cleared its name) is looked
// up as Enter does. The first code the look-up does not find is put back in
// its row, column 1 of that row becomes the active cell, and the command is
// refused with xrayDisRefusal; done when every code has its name.
orv::app::Verdict xrayDisLookUpUnnamed(orv::app::SpreadModel &dis, const XrayDisSettings &set, const DisLookup &find);

// The row a picked code goes to (Dis_FreeRow_I): 0 when a row holds the
// code already (trimmed, upper-cased) or none is free; else the first row
// with a blank code.
int xrayDisFreeRow(const orv::app::SpreadModel &dis, const QString &code);

} // namespace orv::examdesks
