#pragma once
#include "app/grid/spreadmodel.h"
#include "chart/screen/chartvariant.h"

#include <QString>
#include <QStringList>

namespace orv::chart {

// The cell layout the three chart grids share in both windows: column
// counts, header texts, the drop-down lists of the list cells and the fixed
// labels of the subtotal grid. A list cell stores the position of its chosen
// item (counted from 0) as its text, except the letter list of the
// diagnosis grid's column 8, which stores the letter.

// Order grid `Sp_W_Slip`: 40 columns; row 1 the chart's head row.
constexpr int kSlipColumns = 40;
// The most rows any action of the grid grows it to: the head row and 200 lines.
constexpr int kSlipMaxRows = 201;
// Diagnosis grid `Sp_W_Dis`: 12 rows; 15 columns in the doctor's chart, 14 in
// the administration chart (no flat-rate column).
constexpr int kDisGridRows = 12;
int disColumns(ChartVariant v);

// Header text of an order-grid column (1..40) in the window `v`; the
// administration chart shows short headers over 1 to 6 and none over 35 to 40.
QString slipHeader(ChartVariant v, int col);
// Header text of a diagnosis-grid column in the window `v` ("" past its last column).
QString disHeader(ChartVariant v, int col);

// The head row's department list (row 1, column 1): 27 items "00.일반의" ..
// "26.예방의학과"; position = code = the chart's department of treatment.
const QStringList &slipDepartmentItems();
// The diagnosis grid's department list (column 5): "00.진료과없음" ..
// "25.산업의학과", then "55.치과" at position 26; the position is stored.
const QStringList &disDepartmentItems();
// The position shown for a stored diagnosis department: 55 shows at 26;
// values outside the list give -1 (nothing selected).
int disDepartmentPosition(int stored);
// The diagnosis grid's other lists: outcome (column 6), letters of the
// external cause (column 8, stored as the letter; doctor's chart), kind
// (column 9), arrival route (10) and admission route (11).
const QStringList &disOutcomeItems();
const QStringList &disInjuryLetters();
const QStringList &disKindItems();
const QStringList &disArrivalItems();
const QStringList &disAdmissionItems();
// The drop-down list of a cell in the window `v` (empty: not a list cell).
QStringList slipCellItems(int row, int col);
QStringList disCellItems(ChartVariant v, int col);

// Subtotal grid `Sp_W_SumPrice`: rows 1 to 100, columns 1 to 51.
constexpr int kSumGridRows = 100;
constexpr int kSumGridColumns = 51;
// Label of summary row 1..10 (column 12).
QString sumSummaryLabel(int row);
// Name of subtotal row k (2..79; "" for 49, 50 and outside), shown in column 13 of grid row k + 10.
QString sumSubtotalName(int k);
// Header of a priced-line column 17..51.
QString sumLineHeader(int col);

// Sizes the three grids of a window and writes their headers and labels.
void applyChartGridLayouts(ChartVariant v, orv::app::SpreadModel &slip, orv::app::SpreadModel &dis,
                           orv::app::SpreadModel &sum);

} // namespace orv::chart
