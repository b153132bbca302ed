#pragma once
#include "app/grid/spreadmodel.h"

// The inpatient bill-and-receipt sheets as the printed forms lay them out:
// the older form (two copies side by side, 6 columns apart) and the current
// form (index 0 landscape with two copies 7 columns apart, index 1
// portrait with one), with their labels, titles and fixed notes.
namespace orv::ward {

// Sizes the older sheet and writes its labels.
void setUpOlderSheet(orv::app::SpreadModel &sheet);
// Sizes current-form sheet `index` (0 or 1) and writes its labels.
void setUpCurrentSheet(orv::app::SpreadModel &sheet, int index);

// The title cell of the portrait sheet and its two titles.
inline constexpr int kPortraitTitleRow = 3, kPortraitTitleCol = 4;
QString portraitTitle(bool supplierCopy);

} // namespace orv::ward
