#pragma once
#include <QStringList>

// The result menu "결과": standard result words for a box or a result cell.
namespace orv::screening {

// The items in their order: "음성", "양성", "의양성", "약양성", "정상",
// "재검요망", "높음", "낮음" (then a separator and "Clear").
const QStringList &resultMenuItems();
// Whether a right click opens the menu: on a basic-test box up to index
// 37, on column 1 of an additional row, on columns 9 and 10 of a detailed
// row (rows from 1).
bool resultMenuOnBox(int index);
bool resultMenuOnAdditional(int row, int col);
bool resultMenuOnDetailed(int row, int col);

} // namespace orv::screening
