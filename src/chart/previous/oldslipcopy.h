#pragma once
#include "app/settings/setup_rec.h"
#include "chart/grids/slipgrid.h"

#include <QString>

#include <functional>

namespace orv::chart {

class ChartScreen;

// The settings a copy from the previous-charts grid reads.
struct OldSlipCopySettings {
    short Cho_RepPI_I = 0;
    short Cho_RepSlipPI_I = 0;
    bool Cho_RepOldNameUse_B = false;
    bool Cho_DuplicateCheck_B = false;
    short Dis_KwaRule_I = 0;
};
OldSlipCopySettings oldSlipCopySettings(const orv::app::SetupRecord &setup = Setup_Rec());

// How copied rows are entered: an order line by order-code entry (row,
// code, dose, days, usage, prescription kind, name, NotAddMediDis -1), a
// diagnosis by the diagnosis grid's Enter handling on a row whose column 1
// holds the code.
struct OldSlipEntry {
    SlipCodeEnter order;
    std::function<void(int row)> diagnosis;
};

// Whether a whole-visit copy takes an order line of class Hang/Mok under
// `Cho_RepPI_I`: 1 "03"+"01", 2 "04", 3 "03", 4 "03" or "04", 5 "02" to
// "04", any other value every line.
bool oldSlipLineTaken(short Cho_RepPI_I, const QString &hang, const QString &mok);

// The row kind of a previous-charts row: the first character of column 11,
// trimmed ("1" diagnoses, "2" visit header, "4" image, "5" order or text
// line); none for a claim memo.
QChar oldSlipRowKind(const orv::app::SpreadModel &old, int row);

// What a click on a row of the previous-charts grid did.
enum class OldSlipCopy { Nothing, Diagnoses, Orders, Image };

// A click on row `row` of `Sp_W_SlipOld`, by the row kind of column 11:
//  - "1": a group header copies the diagnoses below it up to the next
//    header, a diagnosis line itself; a code already in `Sp_W_Dis` (or no
//    free row) is skipped; each keeps the previous chart's name;
//  - "2": the visit's order lines (filtered by Cho_RepPI_I) and free-text
//    lines (unless Cho_RepSlipPI_I is 1) up to the next header, passing
//    over rows of other kinds; duplicates checked; prescription kind 0;
//    then the active cell is column 4 after the last line and the rows are
//    recoloured;
//  - "5": that one line (the administration chart checks duplicates and
//    does not recolour);
//  - "4": Image, left to the window (thumbnail and mark);
//  - claim memos and anything else: Nothing.
OldSlipCopy OldSlip_To_Chart(ChartScreen &s, int row, const OldSlipEntry &entry,
                             const OldSlipCopySettings &set = oldSlipCopySettings());

// The chart date of the window: the doctor's chart's date combo, the
// administration chart's date box as typed.
QString oldSlipChartYmd(const ChartScreen &s);

} // namespace orv::chart

namespace orv::chart {

// The panel's search choices: the department list (code before the point),
// the period list's index and the check boxes "P/I", "Dis", "Slip", "PACS".
struct OldSlipChoices {
    short Kwa_I = 0;
    short JoGun_I = 1;
    bool PI_I = true;
    bool Dis_I = true;
    bool Slip_I = true;
    bool PACS_I = true;
};
// As a window opens: all departments; the period the user's setting in the
// doctor's chart, "1.2개월" in the administration chart; every box ticked
// (the administration chart leaves "PACS" unticked).
OldSlipChoices oldSlipDefaultChoices(ChartVariant v, const orv::app::SetupRecord &setup = Setup_Rec());

// The check boxes "P/I", "Dis", "Slip", "PACS" as a bit mask (1, 2, 4, 8),
// and the boxes set from one (other bits ignored).
int oldSlipCheckMask(const OldSlipChoices &c);
void oldSlipApplyCheckMask(OldSlipChoices &c, int mask);

// The search of patient `chtNo` (trimmed) at `ymd` into the grids `old` and
// `month`; `picked`: the period ends at the month of `ymd` and the month grid
// stays. False (nothing done) for an empty chart number.
bool oldSlipSearchFor(orv::app::SpreadModel &old, orv::app::SpreadModel &month, const QString &chtNo,
                      const QString &ymd, const OldSlipChoices &c, bool picked,
                      const orv::app::SetupRecord &setup = Setup_Rec());
// The first day "YYYYMM01" of the month of cell (row, col) of a month grid
// when it shows visits (red); empty for the year column or any other cell.
QString oldSlipPickedMonth(const orv::app::SpreadModel &month, int row, int col);

// "Open": the search for the patient of the chart-number box (trimmed) at
// the chart date. False (nothing done) when the box is empty.
bool oldSlipSearchScreen(ChartScreen &s, const OldSlipChoices &c,
                         const orv::app::SetupRecord &setup = Setup_Rec());
// A click on cell (row, col) of `Sp_W_Month`: a red month cell searches the
// period ending with that month, leaving the month grid as it is. False
// (nothing done) for the year column, a month without visits or an empty
// chart-number box.
bool oldSlipMonthClick(ChartScreen &s, const OldSlipChoices &c, int row, int col,
                       const orv::app::SetupRecord &setup = Setup_Rec());

} // namespace orv::chart
