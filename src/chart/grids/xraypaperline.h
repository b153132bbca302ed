#pragma once
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"

#include <QString>

#include <functional>
#include <optional>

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

// The counts of the x-ray order paper as the doctor may edit them: column
// 6 the shots, 10 the films and 12 the additional quantity, read as the
// order grid reads the dose they become (from 0, decimals allowed);
// nullopt for the other columns.
std::optional<orv::app::NumberField> xrayPaperField(int col);
// Gives the paper's count columns, whole, their fields (xrayPaperField).
void setXrayPaperFields(orv::app::SpreadModel &paper);
// A count of the paper by the rule of typed numbers; 0 when blank or refused.
double xrayPaperNumber(const orv::app::SpreadModel &paper, int row, int col);
// The counts of the rows of `doctor` (column 0), or of every row with a
// doctor when `doctor` is empty: the first refusal, with the paper's active
// cell put on it; done when all read.
orv::app::Verdict xrayPaperCheck(orv::app::SpreadModel &paper, const QString &doctor = QString());

} // namespace orv::chart
