#pragma once
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/screen/chartvariant.h"

#include <QString>
#include <QStringList>

#include <functional>

class Class_W_Rec_Dis;

// Diagnosis entry on the diagnosis grid `Sp_W_Dis` of both chart windows:
// the code typed into column 1, the body-site menu, the main diagnosis,
// line moves, the flat-rate mark and the carry-over of the latest visit's
// diagnoses. Rows 1 to 12; row 1 is the main diagnosis.
namespace orv::chart {

// The user's settings diagnosis entry reads.
struct DisEntrySettings {
    bool Dis_KorName_B = false;
    short Dis_KwaRule_I = 0;
    short Dis_KwaCalc_I = 0;
    short User_Kwa_Ask_I = 0;
    short User_Kwa_I = 0;
};
DisEntrySettings programDisSettings();

// The disease master look-up (Class_W_Rec_Dis::Find_B (text, false)) and the
// picker that "?" opens (returns the trimmed code chosen, "" when cancelled).
struct DisServices {
    std::function<bool(const QString &text, Class_W_Rec_Dis &found)> find;
    std::function<QString()> pick;
};
DisServices programDisServices(std::function<QString()> pick);

// Site marks ("-" left, "+" right, "*" both) and their texts.
QString disSiteText(QChar mark);

// Where the cursor goes after an entry.
enum class DisEnterEnd { NextRow, OrderGrid, Stay };
// Enter in column 1 of `row`: the mark is taken off the typed code, the row
// is cleared, the code (or the picker's choice for "?") looked up and the
// row filled; an unknown or cancelled code leaves the row empty and the
// cursor where it is. A code that could not be looked up (the master could
// not be read) stays in column 1, the cursor on it. The active cell follows
// the result.
DisEnterEnd Sp_W_Dis_Enter(orv::app::SpreadModel &dis, ChartVariant v, int row, const QString &chartYmd,
                           const DisEntrySettings &set, const DisServices &svc);

// Captions of the site entries 0 to 13 (4 to 13 from the user's ten site
// names, "(" + name + ")").
QStringList disSiteCaptions(const QStringList &userSites);
// Site entry `index` on `row`: 0 removes the site, 1 to 3 set a mark and its
// text, 4 to 13 put the caption in front of the name and leave no mark.
// Nothing when column 1 or 2 is blank.
void disApplySite(orv::app::SpreadModel &dis, int row, int index, const QString &caption);

// "주상병명 만들기": the row becomes row 1 (doctor's chart: whole rows with
// colours, then row 1 white; administration chart: texts only).
void disMakeMain(orv::app::SpreadModel &dis, ChartVariant v, int row);
// Right click on column 2 of `row` (doctor's chart: the row moves to row 1
// and the other diagnoses follow in order, texts only; administration
// chart: swapped with row 1, cells with colours).
void disNameRightClick(orv::app::SpreadModel &dis, ChartVariant v, int row);

// "한라인 위로 올리기" / "한라인 내리기": the row (below row 1, with a code)
// swaps with its neighbour, cells with colours; nothing past the grid.
void disLineUp(orv::app::SpreadModel &dis, int row);
void disLineDown(orv::app::SpreadModel &dis, int row);
// "한라인 삭제": the row goes, the grid is set back to 12 rows and the cursor to column 1 of the same row.
void disLineDelete(orv::app::SpreadModel &dis, int row);
// Ctrl+Enter: an empty row above `row`; the grid grows by one row.
void disLineInsert(orv::app::SpreadModel &dis, int row);
// "정액병명" (doctor's chart): column 15 toggles "1"/""; the row's text turns
// blue when set, black when removed. Nothing for a blank code.
void disToggleFlatRate(orv::app::SpreadModel &dis, int row);
// Columns 1 to 7 of a row on a background colour (green while the menu is open).
void disMarkRow(orv::app::SpreadModel &dis, int row, orv::app::WinColor back);

// The row for a diagnosis code: 0 when a row holds it already (trimmed,
// upper-cased) or no row of 1..12 is free; else the first blank row. The
// doctor's chart puts the point after the third character first unless
// `Dis_KwaRule_I` is 3.
int DisSpread_NotInRow_I(const orv::app::SpreadModel &dis, ChartVariant v, const QString &Code, short Dis_KwaRule_I);

// The carry-over's inputs besides the grids.
struct DisCarryOver {
    short ipWe = 1;            // the chart's in/outpatient state
    QString kwaPanel;          // the department panel's caption
    QString autoChojeKwa;      // doctor's chart: comma-separated departments
    QString chartYmd;
    bool chartHasDiagnoses = false; // ChartRec.Dis 1..12 hold a code
};
// Copies the latest visit's diagnoses of the previous-charts grid into the
// diagnosis grid (rows 1 to 12 at most), each through the Enter rule, then
// its earlier name and the chart date; the other in/outpatient digit is
// tried when nothing matched. Returns the rows written.
int OldDis_Auto_Copy(orv::app::SpreadModel &dis, ChartVariant v, const orv::app::SpreadModel &slipOld,
                     const DisCarryOver &in, const DisEntrySettings &set, const DisServices &svc);

} // namespace orv::chart
