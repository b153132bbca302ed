#pragma once
#include "app/grid/spreadmodel.h"

#include <QString>

#include <functional>

namespace orv::chart {

// "라인 삭제" of the administration chart's x-ray order paper (on the screen
// only): the active row, when it is the user's own line (row header =
// `userDrName`) with a code (column 4) and a name (column 5), is deleted
// after the question "'<name>'을(를) 삭제합니다." (title "한라인 삭제",
// Yes/No); the grid loses the row and the cursor goes to column 5 of the
// same row number when it still exists. Another doctor's line, a line
// without code or name and a No change nothing, silently. True when deleted.
// `beforeRemoval` (the doctor's chart's delete of the stored row) runs
// after the Yes; false from it keeps the row.
bool XrayOrderPaper_LineDel(orv::app::SpreadModel &paper, const QString &userDrName,
                            const std::function<bool(int row)> &beforeRemoval = {});

} // namespace orv::chart
