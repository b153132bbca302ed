/*
 * Keeps the front desk's settings in small text files under `ini`, where a value's meaning comes
 * from its line position. A writer and its reader therefore have to change together. Reading goes
 * through trimmedLines; the settings files then fall back line by line, while a grid layout is
 * taken whole or not at all.
 */
#include "reception/frontdesk/frontdeskfiles.h"

#include "app/base/orvpaths.h"
#include "app/text/cp949.h"

using namespace orv::app;

namespace orv::reception {

namespace {

QString iniPath(const QString &name) { return OrvPaths::programPath(QStringLiteral("ini/") + name); }

// The lines of a settings file, each trimmed.
QStringList trimmedLines(const QString &path)
{
    QStringList lines = Cp949::readLines(path);
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

// QStringList::value gives an empty string past the end, so a missing line fails toInt just as a
// non-number does. `out` is written only on success, which is how callers keep their defaults.
bool readWholeNumber(const QStringList &lines, int i, int &out)
{
    bool ok = false;
    const int v = lines.value(i).toInt(&ok);
    if (ok)
        out = v;
    return ok;
}

} // namespace

QString conditionsFile() { return iniPath(QStringLiteral("접수대기자조건.ini")); }
QString paneWidthFile() { return iniPath(QStringLiteral("접수대기자폭.ini")); }
QString degiLayoutFile() { return iniPath(QStringLiteral("sp_w_degi.ini")); }
QString suNapLayoutFile() { return iniPath(QStringLiteral("sp_w_sunap.ini")); }

ListConditions readConditions()
{
    ListConditions c;
    const QStringList lines = trimmedLines(conditionsFile());
    int v = 0;
    // Read straight into the field, so a failed read leaves the filter at 1. The flags go through
    // `v`, where any non-zero number counts as true.
    readWholeNumber(lines, 0, c.degiFilter);
    if (readWholeNumber(lines, 1, v))
        c.suNapOnly = v != 0;
    if (readWholeNumber(lines, 2, v))
        c.ipwonInclude = v != 0;
    if (readWholeNumber(lines, 3, v))
        c.keepReading = v != 0;
    return c;
}

bool writeConditions(const ListConditions &c)
{
    return Cp949::writeLines(conditionsFile(), {QString::number(c.degiFilter), QString::number(int(c.suNapOnly)),
                                         QString::number(int(c.ipwonInclude)), QString::number(int(c.keepReading))});
}

int readPaneWidth()
{
    int v = 0;
    readWholeNumber(trimmedLines(paneWidthFile()), 0, v);
    return v;
}

bool writePaneWidth(int size) { return Cp949::writeLines(paneWidthFile(), {QString::number(size)}); }

// Columns count from 1 but widths are indexed from 0: order {2, 1} with widths {10, 20} writes
// "columns 2", "2 20", "1 10". A column without a width is written with 0.
bool writeGridLayout(const QString &path, const GridLayout &layout)
{
    QStringList lines{QStringLiteral("columns %1").arg(layout.order.size())};
    for (int col : layout.order)
        lines << QStringLiteral("%1 %2").arg(col).arg(layout.widths.value(col - 1));
    return Cp949::writeLines(path, lines);
}

GridLayout readGridLayout(const QString &path)
{
    const QStringList lines = trimmedLines(path);
    const QStringList head = lines.value(0).split(QLatin1Char(' '));
    bool ok = false;
    const int n = head.value(1).toInt(&ok);
    if (head.value(0) != QLatin1String("columns") || !ok || n <= 0 || lines.size() < n + 1)
        return {};
    GridLayout out;
    out.widths = QList<int>(n, 0);
    for (int i = 1; i <= n; ++i) {
        const QStringList parts = lines.at(i).split(QLatin1Char(' '));
        bool okCol = false, okWidth = false;
        const int col = parts.value(0).toInt(&okCol);
        const int width = parts.value(1).toInt(&okWidth);
        // With n lines, each naming a different column within 1..n, the order names every column
        // once and each width slot gets filled. One bad line drops the whole layout.
        if (!okCol || !okWidth || col < 1 || col > n || out.order.contains(col))
            return {};
        out.order << col;
        out.widths[col - 1] = width;
    }
    return out;
}

} // namespace orv::reception
