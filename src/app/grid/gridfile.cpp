/*
 * Turns a grid into a JSON document and back. Writing walks the whole model, headers included, and
 * lists only the cells that differ from an empty one. Reading has two stages: the bytes are first
 * parsed and checked into a Document, and only a complete, valid one is then applied to the grid.
 * That split is what leaves the grid untouched on a refused file, so new checks belong in the
 * parse stage. Saving and loading add only the file access around these two conversions.
 */
#include "app/grid/gridfile.h"

#include "app/base/regularfile.h"
#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orv::app::GridFile {

namespace {

const QString kFormat = QStringLiteral("orvsql-grid");
constexpr int kVersion = 1;
// Sizes beyond any grid of the program mark a damaged file.
constexpr int kMaxRows = 100000;
// Checked before the grid is resized, so that a damaged size cannot ask for a huge grid. The
// limits themselves are still accepted.
constexpr int kMaxCols = 1000;

// An invalid colour stands for a colour the file did not give.
struct CellEntry {
    int row;
    int col;
    QString text;
    QColor back;
    QColor fore;
    bool bold;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// Holds the whole parsed file until every check has passed; `rows` and `cols` are the highest
// indexes, not counts, as row 0 and column 0 hold the headers.
struct Document {
    int rows = 0;
    int cols = 0;
    QList<QPair<int, bool>> columns; // width, hidden
    QList<CellEntry> cells;
    QList<QPair<int, int>> rowHeights; // row, points
    QList<QPair<QPair<int, int>, SpreadModel::Picture>> pictures; // (row, col), picture
};

// Leaves out every value equal to the default, which parseCell fills in again. A colour is written
// as #rrggbb, so any transparency is lost.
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
    if (c.align != SpreadModel::Cell().align)
        o.insert(QStringLiteral("align"), int(c.align));
    return o;
}

// Needs the size in `d` to be read already, as the cell's place is checked against it. A missing
// or non-numeric row or column becomes -1 and is refused, while 0 and the size itself are valid:
// with 5 rows, rows 0 to 5 pass. Missing texts, colours and formats take their defaults.
bool parseCell(const QJsonValue &v, const Document &d, CellEntry &e)
{
    const QJsonObject o = v.toObject();
    e = {o.value(QStringLiteral("r")).toInt(-1), o.value(QStringLiteral("c")).toInt(-1),
         o.value(QStringLiteral("text")).toString(), QColor(o.value(QStringLiteral("back")).toString()),
         QColor(o.value(QStringLiteral("fore")).toString()), o.value(QStringLiteral("bold")).toBool(),
         Qt::Alignment(o.value(QStringLiteral("align")).toInt(int(SpreadModel::Cell().align)))};
    return v.isObject() && e.row >= 0 && e.row <= d.rows && e.col >= 0 && e.col <= d.cols;
}

bool parse(const QByteArray &bytes, Document &d)
{
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    const QJsonObject o = doc.object();
    // A missing version reads as 0 and is refused like any other than 1.
    if (err.error != QJsonParseError::NoError || !doc.isObject()
        || o.value(QStringLiteral("format")).toString() != kFormat
        || o.value(QStringLiteral("version")).toInt() != kVersion)
        return false;
    d.rows = o.value(QStringLiteral("rows")).toInt(-1);
    d.cols = o.value(QStringLiteral("cols")).toInt(-1);
    if (d.rows < 0 || d.cols < 0 || d.rows > kMaxRows || d.cols > kMaxCols)
        return false;
    // Entries have no number of their own: their place in the array is the column, starting at 0.
    // A missing width reads as 0.
    for (const QJsonValue &c : o.value(QStringLiteral("columns")).toArray())
        d.columns << qMakePair(c.toObject().value(QStringLiteral("width")).toInt(),
                               c.toObject().value(QStringLiteral("hidden")).toBool());
    for (const QJsonValue &v : o.value(QStringLiteral("cells")).toArray()) {
        CellEntry e;
        if (!parseCell(v, d, e))
            return false;
        d.cells << e;
    }
    for (const QJsonValue &v : o.value(QStringLiteral("rowHeights")).toArray()) {
        const int row = v.toObject().value(QStringLiteral("r")).toInt(-1);
        if (row < 0 || row > d.rows)
            return false;
        d.rowHeights << qMakePair(row, v.toObject().value(QStringLiteral("points")).toInt());
    }
    for (const QJsonValue &v : o.value(QStringLiteral("pictures")).toArray()) {
        const QJsonObject p = v.toObject();
        const int row = p.value(QStringLiteral("r")).toInt(-1), col = p.value(QStringLiteral("c")).toInt(-1);
        SpreadModel::Picture pic;
        pic.image.loadFromData(QByteArray::fromBase64(p.value(QStringLiteral("png")).toString().toLatin1()), "PNG");
        // Without the keys a picture is centred and stretched.
        pic.align = Qt::Alignment(p.value(QStringLiteral("align")).toInt(int(Qt::AlignCenter)));
        pic.stretch = p.value(QStringLiteral("stretch")).toBool(true);
        // Image data that does not decode as PNG refuses the whole document, not just the picture.
        if (row < 0 || row > d.rows || col < 0 || col > d.cols || pic.image.isNull())
            return false;
        d.pictures << qMakePair(qMakePair(row, col), pic);
    }
    return true;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

QByteArray toBytes(const SpreadModel &grid)
{
    QJsonArray columns;
    // Every column is written, even one with default values, because a reader knows it only by its
    // position.
    for (int c = 0; c <= grid.MaxCols(); ++c)
        columns.append(QJsonObject{{QStringLiteral("width"), grid.columnWidth(c)},
                                   {QStringLiteral("hidden"), grid.columnHidden(c)}});
    QJsonArray cells;
    for (int r = 0; r <= grid.MaxRows(); ++r)
        for (int c = 0; c <= grid.MaxCols(); ++c) {
            const SpreadModel::Cell &cell = grid.cell(r, c);
            // The tests must match those in cellObject: a format written there but not tested here
            // would be lost on cells that have nothing else.
            if (!cell.text.isEmpty() || cell.back.isValid() || cell.fore.isValid() || cell.bold
                || cell.align != SpreadModel::Cell().align)
                cells.append(cellObject(cell, r, c));
        }
    QJsonObject o{{QStringLiteral("format"), kFormat}, {QStringLiteral("version"), kVersion},
                  {QStringLiteral("rows"), grid.MaxRows()}, {QStringLiteral("cols"), grid.MaxCols()},
                  {QStringLiteral("columns"), columns}, {QStringLiteral("cells"), cells}};
    // Row heights and pictures of a printed form, only when it has any.
    QJsonArray heights, pictures;
    for (int r = 0; r <= grid.MaxRows(); ++r) {
        if (grid.rowHeight(r) > 0)
            heights.append(QJsonObject{{QStringLiteral("r"), r}, {QStringLiteral("points"), grid.rowHeight(r)}});
        // A picture is listed apart from its cell, so a cell with only a picture has no entry
        // among the cells.
        for (int c = 0; c <= grid.MaxCols(); ++c)
            if (const SpreadModel::Picture *p = grid.picture(r, c); p && !p->image.isNull())
                pictures.append(QJsonObject{{QStringLiteral("r"), r},
                                            {QStringLiteral("c"), c},
                                            {QStringLiteral("png"), QString::fromLatin1(pngBytes(p->image).toBase64())},
                                            {QStringLiteral("align"), int(p->align)},
                                            {QStringLiteral("stretch"), p->stretch}});
    }
    if (!heights.isEmpty())
        o.insert(QStringLiteral("rowHeights"), heights);
    if (!pictures.isEmpty())
        o.insert(QStringLiteral("pictures"), pictures);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool fromBytes(const QByteArray &bytes, SpreadModel &grid)
{
    Document d;
    if (!parse(bytes, d))
        return false;
    // The size is set first, so that the places checked against it exist when the cells are
    // filled.
    grid.setMaxRows(d.rows);
    grid.setMaxCols(d.cols);
    grid.clear(0, 0, -1, -1);
    // The list may be shorter or longer than the grid: columns without an entry get no width set
    // here, and surplus entries are ignored.
    for (int c = 0; c < d.columns.size() && c <= d.cols; ++c) {
        grid.setColumnWidth(c, d.columns.at(c).first);
        grid.setColumnHidden(c, d.columns.at(c).second);
    }
    for (const CellEntry &e : d.cells) {
        grid.setText(e.row, e.col, e.text);
        // Only a colour the file gave is set; the same goes for the text colour.
        if (e.back.isValid())
            grid.setBackColor(e.row, e.col, e.back);
        if (e.fore.isValid())
            grid.setForeColor(e.row, e.col, e.fore);
        grid.setBold(e.row, e.col, e.bold);
        if (e.align != SpreadModel::Cell().align)
            grid.cellRef(e.row, e.col).align = e.align;
    }
    for (const auto &[row, points] : d.rowHeights)
        grid.setRowHeight(row, points);
    for (const auto &[at, picture] : d.pictures)
        grid.setPicture(at.first, at.second, picture);
    return true;
}

bool save(const QString &path, const SpreadModel &grid, QString *error, SaveFile::Access access)
{
    // The document is complete in memory before the file is written.
    return SaveFile::save(path, toBytes(grid), access, error);
}

bool load(const QString &path, SpreadModel &grid)
{
    const RegularFile::Content f = RegularFile::read(path);
    // A file that was not read stops here, before fromBytes could change the grid.
    return f.state == RegularFile::State::Read && fromBytes(f.bytes, grid);
}

} // namespace orv::app::GridFile
