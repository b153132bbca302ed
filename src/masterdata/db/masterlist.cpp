/*
 * Sets up grids whose columns are bound to query fields, fills them or plain text lists from a
 * query, and reads whole numbers out of typed text. A grid goes through setupList first, since
 * fillList replaces rows but sets no columns.
 */
#include "masterlist.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"
#include "app/text/trimspaces.h"

#include <cmath>
#include <limits>

using namespace orv::app;

namespace orv::masterdata {

void setupList(SpreadModel &grid, const QList<ListColumn> &columns)
{
    const int n = static_cast<int>(columns.size());
    grid.setMaxCols(n);
    grid.setMaxRows(1);
    for (int c = 1; c <= n; ++c) {
        // Captions go to row 0 and field names to row 1; both must be in place before
        // Spread_Field_Setting is called.
        grid.setText(0, c, QString::fromUtf8(columns.at(c - 1).caption));
        grid.setText(1, c, QString::fromUtf8(columns.at(c - 1).field));
        if (columns.at(c - 1).width > 0)
            grid.setColumnWidth(c, columns.at(c - 1).width);
    }
    Class_W_SubFunction::Spread_Field_Setting(grid);
}

int fillList(SpreadModel &grid, const Sql &q, AdoConnection &db)
{
    grid.setMaxRows(0);
    AdoRecordset rs;
    const QueryResult found = Class_W_SubFunction::Open_TempRs_I(db, rs, q);
    if (found == QueryResult::Rows)
        grid.appendRecords(rs);
    return found == QueryResult::Error ? -1 : grid.MaxRows();
}

QStringList listTexts(const Sql &q, AdoConnection &db)
{
    QStringList out;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).toString();
    return out;
}

std::optional<int> wholeNumberOf(const QString &text)
{
    const std::optional<double> n = decimalNumber(trimSpaces(text));
    // "2.5" fails the fraction test and "40000" the range test. The range is symmetric, so -32768
    // is refused too.
    if (!n || *n != std::trunc(*n) || std::abs(*n) > std::numeric_limits<short>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

TypedNumber roundedTypedNumber(const QString &text, const NumberField &field)
{
    TypedNumber n = readTypedNumber(text, field);
    // 2.5 becomes 2 and 3.5 becomes 4. Adding 0.0 turns the negative zero that -0.4 rounds to into
    // plain 0.
    n.value = std::nearbyint(n.value) + 0.0;
    return n;
}

} // namespace orv::masterdata
