#pragma once

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::ward {

// Asks "Order_Sheet(WorkSheet)을 삭제합니다." (Yes or No); true on Yes.
bool askOrderSheetDelete();

// The administration chart's order sheet on its screen: the chart number
// of the chart-number box, the date of the chart's date box (sheet and
// name look-up alike).
// Its page turned to: loads once per patient, with a patient name shown.
void adminOrderSheetShown(orv::chart::ChartScreen &screen);
// A cell of its sheet changed by the user.
void adminOrderSheetChanged(orv::chart::ChartScreen &screen, int col, int row);
// Gives the sheet and history grids their ten columns where they have
// none (the chart builds them empty); before the chart's own pick-up
// (command 5) appends its order lines.
void adminOrderSheetGrids(orv::chart::ChartScreen &screen);
// Commands 6 and 7: the sheet saved, deleted.
void adminOrderSheetSave(orv::chart::ChartScreen &screen);
void adminOrderSheetDelete(orv::chart::ChartScreen &screen);

} // namespace orv::ward
