#pragma once
#include "app/grid/spreadmodel.h"

#include <QString>

// What the doctor does on the laboratory and physiotherapy catalogues of
// both chart windows before a paper command: marking lines (the name cell,
// column 4, on orange), marking a routine set, finding a group, the
// reference columns, and what a result row gives to the order grid. The
// marks are the grids' colours, nothing else.
namespace orv::chart {

// A click on (col, row) of a catalogue whose kept row count is `maxRow`
// (the lines and one empty row). Only column 4 of rows 1 to maxRow - 1
// counts: an item line toggles between orange and white; a group heading
// ("*" in column 2) sets every line from itself down while column 1 holds
// its group, white when the heading was marked, orange when it was not.
// True when a mark changed.
bool catalogueClick(orv::app::SpreadModel &catalogue, int maxRow, int col, int row);

// Marks the catalogue line named by column 5 of each row of a routine's
// item grid (rows above 0 and within the catalogue); marks are only added.
// Returns the lines marked.
int markRoutine(orv::app::SpreadModel &catalogue, const orv::app::SpreadModel &routineItems);

// The catalogue row the group index row `row` points at (column 6); 0
// when it points nowhere or at the catalogue's current row (nothing to do).
int groupIndexTarget(const orv::app::SpreadModel &index, int row, int currentCatalogueRow);

// The reference columns (Min, Max: 5 and 6) of the laboratory catalogue
// shown or hidden; shown makes column 5 of the current row the active cell.
void referenceColumns(orv::app::SpreadModel &labCatalogue, bool shown);

// The text a result row drags into the order grid: the name (column 4),
// ":", the value (the cell of `col` from column 7 on, else column 7) and the
// unit (the row header), all trimmed; the name cut, never inside a
// character, so that the whole text fits 34 bytes of the Korean code page.
// Empty (no drag) for a row before `firstRow`, a blank name or a blank value.
QString resultDragText(const orv::app::SpreadModel &grid, int row, int col, int firstRow);

// The tool tip of an order-paper row: its doctor (column 0, trimmed) when
// at most 3 characters long, else empty.
QString paperRowTip(const orv::app::SpreadModel &paper, int row);

// LabListOnly_Fill: the results-only list `list` (7 columns) emptied and
// given, for every row of the laboratory catalogue from `maxRow` on whose
// name (column 4) is not blank, the texts and colours of columns 4 to 7.
void LabListOnly_Fill(const orv::app::SpreadModel &labCatalogue, int maxRow, orv::app::SpreadModel &list);

} // namespace orv::chart
