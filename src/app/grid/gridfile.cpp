#include "app/grid/gridfile.h"

#include "app/grid/spreadmodel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace orv::app::GridFile {

namespace {

const QString kFormat = QStringLiteral("orvsql-grid");
constexpr int kVersion = 1;
// Sizes beyond any grid of the program mark a damaged file.
constexpr int kMaxRows = 100000;
constexpr int kMaxCols = 1000;

struct CellEntry {
    int row;
    int col;
    QString text;
    QColor back;
    QColor fore;
    bool bold;
};

struct Document {
    int rows = 0;
    int cols = 0;
    QList<QPair<int, bool>> columns; // width, hidden
    QList<CellEntry> cells;
};

QJsonObject cellObject(const SpreadModel::Cell &c, int row, int col)
{
    QJsonObject o{{QStringLiteral("r"), row}, {QStringLiteral("c"), col}};
    if (!c.text.isEmpty())
        o.insert(QStringLiteral("text"), c.text);
    if (c.back.isValid())
        o.insert(QStringLiteral("back"), c.back.name());
    if (c.fore.isValid())
        o.insert(QStringLiteral("fore"), c.fore.name());
    if (c.bold)
        o.insert(QStringLiteral("bold"), true);
    return o;
}

bool parseCell(const QJsonValue &v, const Document &d, CellEntry &e)
{
    const QJsonObject o = v.toObject();
    e = {o.value(QStringLiteral("r")).toInt(-1), o.value(QStringLiteral("c")).toInt(-1),
         o.value(QStringLiteral("text")).toString(), QColor(o.value(QStringLiteral("back")).toString()),
         QColor(o.value(QStringLiteral("fore")).toString()), o.value(QStringLiteral("bold")).toBool()};
    return v.isObject() && e.row >= 0 && e.row <= d.rows && e.col >= 0 && e.col <= d.cols;
}

bool parse(const QByteArray &bytes, Document &d)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    const QJsonObject o = doc.object();
    if (err.error != QJsonParseError::NoError || !doc.isObject()
        || o.value(QStringLiteral("format")).toString() != kFormat
        || o.value(QStringLiteral("version")).toInt() != kVersion)
        return false;
    d.rows = o.value(QStringLiteral("rows")).toInt(-1);
    d.cols = o.value(QStringLiteral("cols")).toInt(-1);
    if (d.rows < 0 || d.cols < 0 || d.rows > kMaxRows || d.cols > kMaxCols)
        return false;
    for (const QJsonValue &c : o.value(QStringLiteral("columns")).toArray())
        d.columns << qMakePair(c.toObject().value(QStringLiteral("width")).toInt(),
                               c.toObject().value(QStringLiteral("hidden")).toBool());
    for (const QJsonValue &v : o.value(QStringLiteral("cells")).toArray()) {
        CellEntry e;
        if (!parseCell(v, d, e))
            return false;
        d.cells << e;
    }
    return true;
}

} // namespace

QByteArray toBytes(const SpreadModel &grid)
{
    QJsonArray columns;
    for (int c = 0; c <= grid.MaxCols(); ++c)
        columns.append(QJsonObject{{QStringLiteral("width"), grid.columnWidth(c)},
                                   {QStringLiteral("hidden"), grid.columnHidden(c)}});
    QJsonArray cells;
    for (int r = 0; r <= grid.MaxRows(); ++r)
        for (int c = 0; c <= grid.MaxCols(); ++c) {
            const SpreadModel::Cell &cell = grid.cell(r, c);
            if (!cell.text.isEmpty() || cell.back.isValid() || cell.fore.isValid() || cell.bold)
                cells.append(cellObject(cell, r, c));
        }
    const QJsonObject o{{QStringLiteral("format"), kFormat}, {QStringLiteral("version"), kVersion},
                        {QStringLiteral("rows"), grid.MaxRows()}, {QStringLiteral("cols"), grid.MaxCols()},
                        {QStringLiteral("columns"), columns}, {QStringLiteral("cells"), cells}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool fromBytes(const QByteArray &bytes, SpreadModel &grid)
{
    Document d;
    if (!parse(bytes, d))
        return false;
    grid.setMaxRows(d.rows);
    grid.setMaxCols(d.cols);
    grid.clear(0, 0, -1, -1);
    for (int c = 0; c < d.columns.size() && c <= d.cols; ++c) {
        grid.setColumnWidth(c, d.columns.at(c).first);
        grid.setColumnHidden(c, d.columns.at(c).second);
    }
    for (const CellEntry &e : d.cells) {
        grid.setText(e.row, e.col, e.text);
        if (e.back.isValid())
            grid.setBackColor(e.row, e.col, e.back);
        if (e.fore.isValid())
            grid.setForeColor(e.row, e.col, e.fore);
        grid.setBold(e.row, e.col, e.bold);
    }
    return true;
}

bool save(const QString &path, const SpreadModel &grid, QString *error)
{
    QSaveFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(toBytes(grid)) >= 0 && f.commit();
    if (!ok && error)
        *error = f.errorString();
    return ok;
}

bool load(const QString &path, SpreadModel &grid)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && fromBytes(f.readAll(), grid);
}

} // namespace orv::app::GridFile
