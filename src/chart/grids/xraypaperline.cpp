/*
 * Handles line deletion and count checking on the x-ray order paper. Column 0 holds the doctor a
 * row belongs to, and both the deletion and the check select rows by it. The count columns share
 * one field definition, whether it is attached to the grid, used to read a number or used to check
 * the rows.
 */
#include "chart/grids/xraypaperline.h"

#include "app/base/msgservice.h"

namespace orv::chart {

bool XrayOrderPaper_LineDel(orv::app::SpreadModel &paper, const QString &userDrName,
                            const std::function<bool(int row)> &beforeRemoval)
{
    using orv::app::Msg::Answer;
    namespace Msg = orv::app::Msg;
    const int row = paper.activeRow();
    if (row < 1 || row > paper.MaxRows())
        return false;
    const QString name = paper.text(row, 5);
    // The owner is compared exactly, without trimming, while code and name count as blank when
    // they hold only spaces.
    if (paper.text(row, 0) != userDrName || paper.text(row, 4).trimmed().isEmpty() || name.trimmed().isEmpty())
        return false;
    if (MsgBox(QStringLiteral("'") + name + QString::fromUtf8("'을(를) 삭제합니다."), Msg::YesNo | Msg::Question,
               QString::fromUtf8("한라인 삭제")) != Msg::Yes)
        return false;
    // Runs before the grid changes, so a refusal leaves the paper as it was.
    if (beforeRemoval && !beforeRemoval(row))
        return false;
    paper.deleteRowAt(row);
    paper.setMaxRows(paper.MaxRows() - 1);
    // Compared with the reduced row count: deleting row 3 of 5 puts the cursor on row 3 again,
    // deleting row 5 of 5 leaves it unset here.
    if (row <= paper.MaxRows())
        paper.setActiveCell(5, row);
    return true;
}

namespace {

// The paper's count columns: shots, films, additional quantity.
constexpr int kXrayCountColumns[] = {6, 10, 12};

} // namespace

// Every column in kXrayCountColumns needs a case here, because setXrayPaperFields and
// xrayPaperCheck dereference the result without testing it.
std::optional<orv::app::NumberField> xrayPaperField(int col)
{
    switch (col) {
    case 6: return orv::app::doseField(QStringLiteral("촬영 매수"));
    case 10: return orv::app::doseField(QStringLiteral("필름 매수"));
    case 12: return orv::app::doseField(QStringLiteral("추가 매수"));
    default: return std::nullopt;
    }
}

void setXrayPaperFields(orv::app::SpreadModel &paper)
{
    for (const int col : kXrayCountColumns)
        paper.setNumberField(-1, col, *xrayPaperField(col));
}

double xrayPaperNumber(const orv::app::SpreadModel &paper, int row, int col)
{
    const std::optional<orv::app::NumberField> field = xrayPaperField(col);
    return field ? orv::app::readTypedNumber(paper.text(row, col), *field).value : paper.value(row, col);
}

orv::app::Verdict xrayPaperCheck(orv::app::SpreadModel &paper, const QString &doctor)
{
    for (int r = 1; r <= paper.MaxRows(); ++r) {
        // A given doctor must equal the row header exactly; without one, only rows with a blank
        // header are skipped.
        if (doctor.isEmpty() ? paper.text(r, 0).trimmed().isEmpty() : paper.text(r, 0) != doctor)
            continue;
        for (const int col : kXrayCountColumns)
            if (const orv::app::TypedNumber n = orv::app::readTypedNumber(paper.text(r, col), *xrayPaperField(col)); !n.ok()) {
                paper.setActiveCell(col, r);
                return n.verdict();
            }
    }
    return orv::app::Verdict::done();
}

} // namespace orv::chart
