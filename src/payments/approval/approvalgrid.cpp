/*
 * Writes the day list into a grid and reads it back as batch rows, with the grid's cell texts as
 * the only link between the two. A column number, label or number format changed in one function
 * therefore has to change in the other. Only some of the columns are read back; the others are for
 * display.
 */
#include "payments/approval/approvalgrid.h"

#include "app/grid/spreadmodel.h"
#include "payments/approval/approvaldialogrules.h"

#include <QRegularExpression>

namespace orv::payments {

namespace {

// Fixed notation without decimals: 1234567 stays "1234567", where the default format would give
// "1.23457e+06".
QString number(double value) { return QString::number(value, 'f', 0); }

} // namespace

void fillApprovalGrid(orv::app::SpreadModel &grid, const QList<ApprovalListRow> &rows)
{
    if (rows.isEmpty()) {
        grid.setMaxRows(5);
        // Here the column comes before the row, unlike in setText; -1 stands for all columns.
        grid.clear(-1, 3, -1, 5);
        return;
    }
    // Shrinking to the two header rows first drops the rows of the previous list.
    grid.setMaxRows(2);
    for (const ApprovalListRow &r : rows) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        // Numbers the visits from 1, since the first data row is 3.
        grid.setText(row, 2, QString::number(row - 2));
        grid.setChecked(row, 3, false);
        grid.setText(row, 4, r.chartNo);
        grid.setText(row, 5, r.name);
        grid.setText(row, 6, r.jumin);
        grid.setText(row, 7, number(r.card));
        grid.setText(row, 8, number(r.cash));
        grid.setText(row, 9, QString::number(r.kwa));
        grid.setText(row, 10, QString::number(r.sil));
        grid.setText(row, 11, r.ipwe == 1 ? QStringLiteral("외래") : r.ipwe == 2 ? QStringLiteral("입원") : QString());
        grid.setText(row, 13, r.ysprint);
        grid.setText(row, 14, approvalStateText(r.sentenceKind));
        grid.setText(row, 15, r.approvalNo);
        grid.setText(row, 16, r.tradeDate);
        grid.setText(row, 17, r.tradeTime);
        grid.setText(row, 18, r.tradeKind == QLatin1String("900")   ? QStringLiteral("현금")
                              : r.tradeKind == QLatin1String("010") ? QStringLiteral("카드")
                                                                    : QString());
        grid.setText(row, 19, r.quota);
        grid.setText(row, 20, number(r.tradePrice));
        grid.setText(row, 21, number(r.servicePrice));
        grid.setText(row, 22, number(r.tradeTax));
        grid.setText(row, 23, QString());
        grid.setText(row, 24, QString());
    }
}

QList<ApprovalBatchRow> approvalBatchRows(const orv::app::SpreadModel &grid)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d+)"));
    QList<ApprovalBatchRow> rows;
    // After an empty list the grid still has rows 3 to 5, so three rows with blank texts come back
    // and not an empty list.
    for (int row = 3; row <= grid.MaxRows(); ++row) {
        ApprovalBatchRow b;
        b.ticked = grid.checked(row, 3);
        b.chartNo = grid.text(row, 4);
        b.jumin = grid.text(row, 6);
        b.amount = float(approvalBoxAmount(grid.text(row, 8)));
        // Takes only the digits at the start, after optional blanks, so "12 abc" gives 12 and a
        // text without leading digits gives 0.
        const auto m = leadingNumber.match(grid.text(row, 9));
        b.kwa = m.hasMatch() ? short(m.captured(1).toInt()) : short(0);
        // Any text other than the inpatient label counts as outpatient, including the blank that
        // fillApprovalGrid writes for an unknown kind.
        b.ipwe = grid.text(row, 11) == QStringLiteral("입원") ? short(2) : short(1);
        b.ysNo = grid.text(row, 13);
        b.state = grid.text(row, 14);
        rows << b;
    }
    return rows;
}

} // namespace orv::payments
