/*
 * Copies one grid's text into another row by row and highlights approved rows, judging approval by
 * the source's status text. The copy is emptied before the source is checked, so an empty source
 * leaves an empty copy.
 */
#include "payments/approval/receiptlistmirror.h"

#include "app/grid/spreadmodel.h"

#include <QColor>

namespace orv::payments {

void IpReceiptListMirror(const orv::app::SpreadModel &source, orv::app::SpreadModel &copy)
{
    copy.setMaxRows(0);
    if (source.MaxRows() <= 0)
        return;
    copy.setMaxRows(source.MaxRows());
    const QColor approved(255, 255, 192);
    for (int row = 1; row <= source.MaxRows(); ++row) {
        const bool paint = source.text(row, 15).trimmed() == QStringLiteral("승인완료");
        for (int col = 1; col <= source.MaxCols(); ++col) {
            copy.setText(row, col, source.text(row, col));
            if (paint)
                copy.setBackColor(row, col, approved);
        }
    }
}

} // namespace orv::payments
