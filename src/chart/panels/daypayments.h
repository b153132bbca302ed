#pragma once
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/screen/chartvariant.h"

#include <QString>

namespace orv::chart {

// The choices of the day payments list: the date picker DateCombo_W_SuNap
// ("YYYYMMDD"), the department drop-down Combo_W_SuNap(0) (index 0 all;
// items begin with the department code), the room drop-down
// Combo_W_SuNap(1) (its index is the room, 0 all) and the tick box
// Check_W_SuNap (inpatients too).
struct PaymentListFilter {
    QString ymd;
    int kwaIndex = 0;
    QString kwaItem;
    int roomIndex = 0;
    bool inpatients = false;
};

// Lines of Sp_W_SuNap: line 1 the totals line, patients from line 2.
inline constexpr int kPaymentTotalsLine = 1;

// Fills Sp_W_SuNap (columns 1 name, 2 "외"/"입", 3 department, 4 room,
// 5 collected, 6 total cost, 7 time, 8 chart number, 9 date "YYYY-MM-DD")
// with the payments of the day, as many lines as were read.
// The doctor's chart with the slot's Bank_List_Use_B reads the payment rows
// (`list_append`, not deleted) and makes one line per patient whose
// amounts are the sums of the patient's rows, the lines then sorted by time,
// newest first; otherwise it reads the visit rows (`list`) with an amount,
// one line per visit, newest first ("(신" after a new patient's name). The
// tick box off keeps outpatients only; on, the doctor's chart with
// IpYs_After_Sunap_B keeps outpatients and inpatient receipts (ipwe_i 1, 3),
// otherwise every visit. The doctor's chart numbers the row headers (line
// n shows n − 1). When either total is above 0, line 1 shows " -합  계-",
// the number of patient lines and "건" (doctor's chart only) and the
// totals (summed as doubles). A failed query leaves the list empty (and is
// left for the windows' reporter). The line picked stays the active row
// wherever it now stands (app/grid/keptactiverow.h).
void LoadPaymentList(orv::app::SpreadModel &grid, const PaymentListFilter &filter, ChartVariant variant,
                     const orv::app::SetupRecord &setup = Setup_Rec(),
                     orv::app::AdoConnection &db = orv::app::programDb());

// Sorts the patient lines (2 to the last) by column `col`; the totals line stays first.
void sortPaymentLines(orv::app::SpreadModel &grid, int col, Qt::SortOrder order);

// The tool tip of a line: "[" name "]" " 수납금액: " collected " 총진료비: "
// total (each trimmed); "" for the header row.
QString paymentTip(const orv::app::SpreadModel &grid, int row);

// The chart a double click on a line opens: only a patient line (2 and
// after) whose date is "YYYY-MM-DD" and whose chart number is not blank.
struct PaymentLineChart {
    bool valid = false;
    bool inpatient = false; // column 2 reads "입"
    QString chartNo;
    QString ymd; // "YYYYMMDD"
};
PaymentLineChart paymentLineChart(const orv::app::SpreadModel &grid, int row);

} // namespace orv::chart
