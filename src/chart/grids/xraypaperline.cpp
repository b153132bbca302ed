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
    if (paper.text(row, 0) != userDrName || paper.text(row, 4).trimmed().isEmpty() || name.trimmed().isEmpty())
        return false;
    if (MsgBox(QStringLiteral("'") + name + QString::fromUtf8("'을(를) 삭제합니다."), Msg::YesNo | Msg::Question,
               QString::fromUtf8("한라인 삭제")) != Msg::Yes)
        return false;
    if (beforeRemoval && !beforeRemoval(row))
        return false;
    paper.deleteRowAt(row);
    paper.setMaxRows(paper.MaxRows() - 1);
    if (row <= paper.MaxRows())
        paper.setActiveCell(5, row);
    return true;
}

} // namespace orv::chart
