#pragma once
#include "chart/grids/slipgrid.h"

#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

namespace orv::chart {

// The insurance and general class of a previous order line, from its claim
// item and sub-item (columns 14 and 15 of the previous-charts grid):
// "03" with "01" 12, other "03" 13; "04" with "01" to "05" 16, 17, 18, 21,
// 22, other "04" 16; "XX" general class = the sub-item's number; else none.
struct OldSlipClasses {
    short bunBoHum = 0;
    short bunIlBan = 0;
};
OldSlipClasses oldSlipLineClasses(const QString &hang, const QString &mok);

// A visit of the previous-charts grid copied onto an order sheet: the rows
// after the header `row` up to the next row whose column 1 begins with "(";
// order and free-text lines (kind "5") with a code or a name are appended
// (OrderSheetAppender), the dose being column 3's number, the classes those
// of columns 14 and 15; rows of other kinds (images, claim memos) are passed
// over. The number of lines appended.
int OldSlip_To_OrderSheet(const orv::app::SpreadModel &old, int row, orv::app::SpreadModel &sheet,
                          const OrderSheetSource &src, const UsageLookup &usage);

} // namespace orv::chart
