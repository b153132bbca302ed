#include "chart/grids/slipnumbers.h"

#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"

#include <algorithm>

using namespace orv::app;

namespace orv::chart {

namespace {

bool anyOf(int col, std::initializer_list<int> cols) { return std::find(cols.begin(), cols.end(), col) != cols.end(); }

// A number order entry writes: finite, signed, within what a line can hold.
NumberField filledNumber(const QString &header, bool decimals)
{
    const double largest = decimals ? kLargestAmount : kLargestShort;
    return {header, -largest, largest, decimals, false};
}

} // namespace

std::optional<NumberField> slipNumberField(int col)
{
    if (col == 3)
        return doseField(QStringLiteral("Dos - 1일 총투약량"));
    if (col == 4)
        return daysField(QStringLiteral("Day - 처방일수"));
    static const char *const kHeaders[41] = {
        "", "", "", "", "", "", "처방전 유무", "", "", "단가", "금액", "", "", "분", "I", "", "1회투약", "1일투여", "",
        "", "보험분류", "확장분류", "원내외분", "일반분류", "재료대", "행위대", "일반가", "산재가", "자보가", "관행가",
        "청구Dos", "청구유효일", "청구1주내", "청구1월내", "일반SW", "", "", "", "금기나이", "나이구분", ""};
    if (anyOf(col, {9, 10, 16, 17, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}))
        return filledNumber(QString::fromUtf8(kHeaders[col]), true);
    if (anyOf(col, {6, 13, 14, 20, 21, 22, 23, 34, 38, 39}))
        return filledNumber(QString::fromUtf8(kHeaders[col]), false);
    return std::nullopt;
}

double slipNumber(const SpreadModel &slip, int row, int col)
{
    const std::optional<NumberField> field = slipNumberField(col);
    return field ? readTypedNumber(slip.text(row, col), *field).value : slip.value(row, col);
}

Verdict slipNumbersCheck(SpreadModel &slip, int lastRow)
{
    for (int row = 2; row <= std::min(lastRow, slip.MaxRows()); ++row) {
        if (trimSpaces(slip.text(row, 1)).isEmpty() && trimSpaces(slip.text(row, 2)).isEmpty())
            continue;
        for (int col = 1; col <= slip.MaxCols(); ++col) {
            const std::optional<NumberField> field = slipNumberField(col);
            if (!field)
                continue;
            if (const TypedNumber n = readTypedNumber(slip.text(row, col), *field); !n.ok()) {
                slip.setActiveCell(col, row);
                return n.verdict();
            }
        }
    }
    return Verdict::done();
}

} // namespace orv::chart
