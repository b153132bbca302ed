/*
 * Keeps a work-list row as text cells addressed by column number, and sorts, numbers and searches
 * the list. Field columns and sum columns are separate stores; a number outside both reads as
 * empty and writes nothing.
 */
#include "claimfiles/drg/drgworklist.h"

#include <QStringList>

#include <algorithm>

namespace orv::claimfiles::drg {

QString insuranceKindText() { return QStringLiteral("4공단"); }

QString DrgRow::column(int c) const
{
    if (c >= 0 && c <= kLastFieldColumn)
        return columns[std::size_t(c)];
    if (c >= kFirstSumColumn && c <= kLastSumColumn)
        return sums[std::size_t(c - kFirstSumColumn)];
    return {};
}

void DrgRow::setColumn(int c, const QString &text)
{
    if (c >= 0 && c <= kLastFieldColumn)
        columns[std::size_t(c)] = text;
    else if (c >= kFirstSumColumn && c <= kLastSumColumn)
        sums[std::size_t(c - kFirstSumColumn)] = text;
}

QStringList DrgRow::fields(int count) const
{
    QStringList out;
    for (int f = 1; f <= count && f <= kFieldCount; ++f)
        out << field(f);
    return out;
}

void sortAndNumber(QList<DrgRow> &rows)
{
    // Stable, so rows with equal kind and name keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [](const DrgRow &a, const DrgRow &b) {
        const int kind = a.column(1).compare(b.column(1));
        return kind != 0 ? kind < 0 : a.column(2).compare(b.column(2)) < 0;
    });
    int counter = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Relies on the sort above: the count restarts wherever column 1 changes, so kinds A, A, B
        // get 1, 2, 1.
        counter = i > 0 && rows.at(i).column(1) == rows.at(i - 1).column(1) ? counter + 1 : 1;
        rows[i].setColumn(0, QString::number(counter));
        rows[i].setField(2, QStringLiteral("%1").arg(counter, 5, 10, QLatin1Char('0')));
    }
}

int findName(const QList<DrgRow> &rows, int active, const QString &name)
{
    const QString wanted = name.trimmed();
    if (rows.isEmpty() || wanted.isEmpty())
        return 0;
    const auto matches = [&](int r) { return rows.at(r - 1).column(2).trimmed() == wanted; };
    const int last = int(rows.size());
    // Rows count from 1 here, and 0 means not found. With row 3 of 5 active the search visits 4,
    // 5, 1, 2 and skips the active row.
    for (int r = std::max(active + 1, 1); r <= last; ++r)
        if (matches(r))
            return r;
    for (int r = 1; r < active && r <= last; ++r)
        if (matches(r))
            return r;
    return 0;
}

} // namespace orv::claimfiles::drg
