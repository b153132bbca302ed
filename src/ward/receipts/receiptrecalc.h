#pragma once

namespace orv::app {
class SpreadModel;
}

// The totals of a receipt sheet worked out again after the user changed one
// of its cells.
namespace orv::ward {

// Current-form sheet `index` (0 landscape, 1 portrait) after the user changed
// cell (`row`, `col`): on the landscape sheet a change left of column 9 is
// copied as text onto the supplier's copy (column + 7); then each copy's
// totals: row 33 columns 4 and 5 the sums of rows 10 to 32, 진료비총액④
// (10, 7) = ① + ② + ③, 환자부담총액⑤ (12, 7) = ① + ③, 수납금액⑦ (15, 7) =
// ① + ③ − ⑥, where ① is (34, 4), ② (35, 4), ③ (33, 5) and ⑥ (14, 7).
void recalcCurrentSheet(orv::app::SpreadModel &sheet, int index, int row, int col);

// The older sheet after the user changed a cell of its first copy (column 5
// or below; other columns change nothing): Σ3 and Σ5 the sums of rows 14 to
// 28 of columns 3 and 5; (29, 3) = Σ3, (30, 5) = Σ5, 본인부담총액 (33, 2) =
// Σ3 − ② + Σ5 + ④, (33, 3) = ②, 수납금액 (33, 5) = (33, 2) − ⑤ − ⑥ and 영수액
// (35, 3) the same, where ② is (31, 3), ④ (31, 5), ⑤ (33, 4) and ⑥ (29, 5);
// then columns 2 to 5 of rows 5 to 35 copied onto the second copy.
void recalcOlderSheet(orv::app::SpreadModel &older, int col);

} // namespace orv::ward
