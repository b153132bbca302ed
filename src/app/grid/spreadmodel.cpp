/*
 * Holds a grid's cells and serves them to Qt views. Logic code addresses rows and columns from 1,
 * with headers in row 0 and column 0, while Qt indexes count from 0, so the model methods at the
 * end shift by one. Row lists may be shorter than the grid is wide, and reads go through cell(),
 * which fills the gap with an empty cell. Single writes announce themselves through changed();
 * changes to the number or order of rows are wrapped in a reset or insert notice, which must open
 * before the cells move. Widths, pictures and print formats live in tables of their own beside the
 * cells.
 */
#include "app/grid/spreadmodel.h"

#include "app/db/adorecordset.h"
#include "app/grid/keptactiverow.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/numbertext.h"
#include "app/text/typedtime.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace orv::app;

namespace orv::app {

// Reads as far as the text looks like a number and ignores the rest: "12.5 kg" gives 12.5, and
// "1,234" gives 1, because the comma ends the match.
double leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

QString editorInputMask(const QString &gridMask)
{
    static const QString kMaskCharacters = QStringLiteral("AaNnXx0DdHhBb#<>!\\[]{}");
    QString out;
    for (const QChar c : gridMask) {
        if (c == QLatin1Char('9')) {
            out += QLatin1Char('0');
            continue;
        }
        if (kMaskCharacters.contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace orv::app

namespace {

const QRegularExpression &nonDigit()
{
    static const QRegularExpression re(QStringLiteral("[^0-9]"));
    return re;
}

// The digits of `digits` laid into `mask` (each '9' one digit), up to the
// last digit there is: "0930" in "99:99" is "09:30", "093" is "09:3".
QString maskedDigits(const QString &digits, const QString &mask)
{
    QString out, pending;
    qsizetype next = 0;
    for (const QChar m : mask) {
        // Stops once the digits run out; digits beyond the mask's last 9 are not shown either, so
        // "09301" in "99:99" is still "09:30".
        if (next >= digits.size())
            break;
        if (m == QLatin1Char('9')) {
            out += pending + digits.at(next++);
            pending.clear();
        } else {
            // A literal waits until a digit follows it, so "09" in "99:99" shows as "09" and not
            // "09:".
            pending += m;
        }
    }
    return out;
}

} // namespace

SpreadModel::SpreadModel(QObject *parent) : QAbstractTableModel(parent) { resize(0, 0); }

SpreadModel::SpreadModel(int maxRows, int maxCols, QObject *parent) : QAbstractTableModel(parent)
{
    resize(maxRows, maxCols);
}

void SpreadModel::resize(int rows, int cols)
{
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    // Rows hold their cells only up to the last one written: a wide grid of
    // long history costs what its filled cells cost.
    m_cells.resize(rows + 1);
    m_rowTags.resize(rows + 1);
    // Only a narrower grid has to touch the rows. A wider one leaves them short, and cellRef() or
    // rowCells() lengthens a row when it is written.
    if (cols < m_cols)
        for (auto &r : m_cells)
            if (r.size() > cols + 1)
                r.resize(cols + 1);
    // Columns already there keep their settings; new ones start 9 characters wide, shown, of type
    // Text and unlocked.
    m_widths.resize(cols + 1, 9);
    m_hidden.resize(cols + 1, false);
    m_colTypes.resize(cols + 1, CellType::Text);
    m_colLocked.resize(cols + 1, false);
    m_rows = rows;
    m_cols = cols;
}

void SpreadModel::setMaxRows(int n)
{
    beginResetModel();
    resize(n, m_cols);
    endResetModel();
}

void SpreadModel::appendRows(int count)
{
    if (count <= 0)
        return;
    // Qt counts from 0, so m_rows is already the index of the first new row: adding 2 rows to 3
    // announces 3 to 4, which are grid rows 4 and 5. The notice has to open before resize()
    // changes the count.
    beginInsertRows(QModelIndex(), m_rows, m_rows + count - 1);
    resize(m_rows + count, m_cols);
    endInsertRows();
}

void SpreadModel::setMaxCols(int n)
{
    beginResetModel();
    resize(m_rows, n);
    endResetModel();
}

QString SpreadModel::text(int row, int col) const
{
    return cell(row, col).text;
}

// Tells the views about one cell. Header cells lie outside the Qt index range and go out as header
// changes instead; the corner cell (0, 0) has no signal.
void SpreadModel::changed(int row, int col)
{
    if (row >= 1 && col >= 1) {
        const QModelIndex i = index(row - 1, col - 1);
        emit dataChanged(i, i);
    } else if (row == 0 && col >= 1) {
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0 && row >= 1) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    }
}

void SpreadModel::setText(int row, int col, const QString &value)
{
    if (row < 0 || row > m_rows || col < 0 || col > m_cols)
        return;
    cellRef(row, col).text = value;
    changed(row, col);
}

double SpreadModel::value(int row, int col) const { return leadingNumber(text(row, col)); }

namespace {
// Row in the upper 32 bits, column in the lower. A row or column of -1 becomes 0xffffffff there,
// so the entry for a whole column or row cannot meet that of a real cell.
quint64 numberFieldKey(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
} // namespace

void SpreadModel::setNumberField(int row, int col, const NumberField &field)
{
    m_numberFields.insert(numberFieldKey(row, col), field);
}

const NumberField *SpreadModel::numberField(int row, int col) const
{
    for (const quint64 key : {numberFieldKey(row, col), numberFieldKey(-1, col), numberFieldKey(row, -1)})
        if (const auto it = m_numberFields.constFind(key); it != m_numberFields.cend())
            return &*it;
    return nullptr;
}

TypedNumber SpreadModel::typedNumber(int row, int col) const
{
    if (const NumberField *field = numberField(row, col))
        return readTypedNumber(text(row, col), *field);
    return {value(row, col), text(row, col).trimmed().isEmpty(), value(row, col) < 0, {}};
}

void SpreadModel::setValue(int row, int col, double v)
{
    // Applied to text with exactly ten decimals, so a match starts at or after the point:
    // "100.0000000000" becomes "100" and keeps the zeros of its whole part, and "10.5000000000"
    // becomes "10.5".
    static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
    constexpr double kWholeFloatsFrom = 8388608.0; // 2^23: every float from there is whole
    // The round trip through float shows whether v is exactly a float. The float 0.33, widened to
    // 0.3300000131, passes and is written "0.33"; the double 0.1 fails and takes the ten-decimal
    // branch, which gives "0.1".
    if (std::fabs(v) < kWholeFloatsFrom && v != std::trunc(v) && double(float(v)) == v)
        setText(row, col, shortestText(float(v)));
    else
        setText(row, col, QString::number(v, 'f', 10).remove(trailingZeros));
}

const SpreadModel::Cell &SpreadModel::cell(int row, int col) const
{
    // One shared empty cell answers both for places out of range and for columns a short row has
    // not reached, so reading never lengthens a row.
    static const Cell empty;
    if (row < 0 || row > m_rows || col < 0 || col > m_cols)
        return empty;
    const QList<Cell> &r = m_cells.at(row);
    return col < r.size() ? r.at(col) : empty;
}

SpreadModel::Cell &SpreadModel::cellRef(int row, int col)
{
    // Takes writes aimed outside the grid, so callers need no check of their own. It is emptied on
    // each such call, so nothing written there earlier is read back.
    static Cell scratch;
    if (row < 0 || row > m_rows || col < 0 || col > m_cols) {
        scratch = Cell();
        return scratch;
    }
    // The reference handed out points into this list and holds only until the row grows or rows
    // are added, removed or moved; do not keep it across such calls.
    QList<Cell> &r = m_cells[row];
    if (col >= r.size()) {
        // Rows grow to the right as cells are written: by doubling.
        if (r.capacity() <= col)
            r.reserve(std::max<qsizetype>({col + 1, 2 * r.capacity(), 8}));
        r.resize(col + 1);
    }
    return r[col];
}

std::span<SpreadModel::Cell> SpreadModel::rowCells(int row)
{
    if (row < 0 || row > m_rows)
        return {};
    QList<Cell> &r = m_cells[row];
    // Brings the row to full width first, as the span covers columns 0 to m_cols: 6 cells for 5
    // columns. The span is good only while the row's list is not resized.
    if (r.size() <= m_cols)
        r.resize(m_cols + 1);
    return {r.data(), std::size_t(m_cols) + 1};
}

void SpreadModel::beginRewrite() { beginResetModel(); }

// Must be called between beginRewrite() and endRewrite(), since it can add rows without a notice
// of its own.
std::span<SpreadModel::Cell> SpreadModel::rewriteRow(int row)
{
    if (row < 1)
        return {};
    if (row > m_rows) {
        while (m_cells.size() <= row)
            m_cells.emplace_back();
        m_rowTags.resize(m_cells.size());
        // Raised before rowCells() is called below, which gives an empty span for a row past
        // m_rows.
        m_rows = row;
    }
    // The row is about to stand for something else, so its old tag goes. Its cells still hold
    // their former texts and formats, and the caller has to overwrite whatever should not stay.
    m_rowTags[row] = QVariant();
    return rowCells(row);
}

void SpreadModel::endRewrite(int rows)
{
    // Cuts the rows left over from a longer list: 5 rows written into a grid of 8 leave 5. The
    // reset opened by beginRewrite() closes only after the count is right.
    resize(rows, m_cols);
    endResetModel();
}

void SpreadModel::reorderRows(int first, const std::vector<int> &order)
{
    const auto n = qsizetype(order.size());
    if (first < 0 || first + n > m_cells.size())
        return;
    // The whole order is checked before any row moves; an index out of range or given twice would
    // otherwise lose a row halfway through.
    std::vector<bool> seen(order.size());
    for (const int at : order) {
        if (at < 0 || at >= n || seen[std::size_t(at)])
            return;
        seen[std::size_t(at)] = true;
    }
    // Rows are first moved out into a list of their own, because writing them straight back would
    // overwrite rows still needed. With first 2 and order {2, 0, 1}, row 4 comes to row 2, row 2
    // to row 3 and row 3 to row 4.
    QList<QList<Cell>> moved;
    QList<QVariant> tags;
    moved.reserve(n);
    tags.reserve(n);
    for (const int at : order) {
        moved.append(std::move(m_cells[first + at]));
        tags.append(m_rowTags.value(first + at));
    }
    for (qsizetype i = 0; i < n; ++i) {
        m_cells[first + i] = std::move(moved[i]);
        if (first + i < m_rowTags.size())
            m_rowTags[first + i] = tags.at(i);
    }
}

void SpreadModel::setBackColor(int row, int col, const QColor &c)
{
    cellRef(row, col).back = c;
    changed(row, col);
}

void SpreadModel::setForeColor(int row, int col, const QColor &c)
{
    cellRef(row, col).fore = c;
    changed(row, col);
}

void SpreadModel::setBold(int row, int col, bool bold)
{
    cellRef(row, col).bold = bold;
    changed(row, col);
}

void SpreadModel::setItalic(int row, int col, bool italic)
{
    cellRef(row, col).italic = italic;
    changed(row, col);
}

void SpreadModel::setComboList(int row, int col, const QStringList &items, bool editable)
{
    Cell &cl = cellRef(row, col);
    cl.items = items;
    cl.itemsEditable = editable;
    changed(row, col);
}

void SpreadModel::setCellType(int col, CellType t)
{
    if (col >= 0 && col <= m_cols)
        m_colTypes[col] = t;
}

void SpreadModel::setLocked(int col, bool locked)
{
    if (col >= 0 && col <= m_cols)
        m_colLocked[col] = locked;
}

void SpreadModel::setColumnMask(int col, const QString &mask)
{
    if (col >= 0 && col <= m_cols)
        m_masks.insert(col, mask);
}

// Field names have a list of their own that grows on demand and is not cut by resize(), so
// dataField() checks the length before reading.
QString &SpreadModel::ensureField(int col)
{
    if (m_fields.size() <= col)
        m_fields.resize(col + 1);
    return m_fields[col];
}

void SpreadModel::appendRecords(AdoRecordset &rs)
{
    // Each bound column's field position, looked up once for all rows.
    QList<int> fieldAt(m_cols + 1, -1);
    for (int c = 1; c <= m_cols; ++c)
        if (!dataField(c).isEmpty())
            fieldAt[c] = rs.FieldIndex(dataField(c));
    beginResetModel();
    // Reads from the record the set stands on and leaves it at its end. Records land after the
    // rows already there, as m_cells holds the header row plus m_rows rows. A column with no
    // field, or with a negative field index, stays blank.
    while (!rs.Eof()) {
        QList<Cell> row(m_cols + 1);
        for (int c = 1; c <= m_cols; ++c)
            if (fieldAt.at(c) >= 0)
                row[c].text = rs.Fields(fieldAt.at(c)).toString();
        m_cells.append(std::move(row));
        m_rowTags.append(QVariant());
        ++m_rows;
        rs.MoveNext();
    }
    endResetModel();
}

void SpreadModel::clearText(int col, int row, int col2, int row2)
{
    // Only a negative bound stands for the whole range, and it starts at 1; passing 0 reaches the
    // header row or column.
    const int c1 = col < 0 ? 1 : col, c2 = col2 < 0 ? m_cols : std::min(col2, m_cols);
    const int r1 = row < 0 ? 1 : row, r2 = row2 < 0 ? m_rows : std::min(row2, m_rows);
    // The inner limit is the row's own length, as a short row has no cells further right to empty.
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= std::min(c2, int(m_cells.at(r).size()) - 1); ++c)
            m_cells[r][c].text.clear();
    // One notice over the whole grid replaces one for each emptied cell.
    if (m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

void SpreadModel::clear(int col, int row, int col2, int row2)
{
    const int c1 = col < 0 ? 1 : col, c2 = col2 < 0 ? m_cols : std::min(col2, m_cols);
    const int r1 = row < 0 ? 1 : row, r2 = row2 < 0 ? m_rows : std::min(row2, m_rows);
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= std::min(c2, int(m_cells.at(r).size()) - 1); ++c)
            m_cells[r][c] = Cell();
        // The tag belongs to the row as a whole, so clearing only some of its columns keeps it.
        if (c1 <= 1 && c2 >= m_cols)
            m_rowTags[r] = QVariant();
    }
    if (m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

void SpreadModel::insertRowAt(int row)
{
    // Row m_rows + 1 is allowed and adds the new row at the end.
    if (row < 1 || row > m_rows + 1)
        return;
    beginResetModel();
    m_cells.insert(row, QList<Cell>());
    m_rowTags.insert(row, QVariant());
    ++m_rows;
    endResetModel();
}

// The row count stays the same: rows below move up and an empty one is added at the bottom.
// Deleting row 3 of 10 brings row 4 to row 3 and leaves row 10 blank; the caller lowers MaxRows if
// the grid should shrink.
void SpreadModel::deleteRowAt(int row)
{
    if (row < 1 || row > m_rows)
        return;
    beginResetModel();
    m_cells.removeAt(row);
    m_cells.append(QList<Cell>());
    m_rowTags.removeAt(row);
    m_rowTags.append(QVariant());
    endResetModel();
}

QVariant SpreadModel::rowTag(int row) const
{
    return row >= 0 && row <= m_rows ? m_rowTags.value(row) : QVariant();
}

void SpreadModel::setRowTag(int row, const QVariant &tag)
{
    if (row >= 0 && row <= m_rows)
        m_rowTags[row] = tag;
}

void SpreadModel::sortBlock(int col, int row, int col2, int row2, int keyCol, Qt::SortOrder order)
{
    const int c1 = col <= 0 ? 1 : col, c2 = col2 <= 0 ? m_cols : std::min(col2, m_cols);
    const int r1 = row <= 0 ? 1 : row, r2 = row2 <= 0 ? m_rows : std::min(row2, m_rows);
    if (r1 >= r2 || keyCol < 1 || keyCol > m_cols)
        return;
    // Made before any cell moves and alive until the function returns, so it spans both the sort
    // and the reset.
    const KeptActiveRow kept(*this);
    QList<QList<Cell>> block;
    for (int r = r1; r <= r2; ++r) {
        QList<Cell> cells;
        for (int c = c1; c <= c2; ++c)
            cells.append(cell(r, c));
        block.append(cells);
    }
    // The key's place within the copied cells: key column 5 in a block starting at column 3 is
    // index 2.
    const int key = keyCol - c1;
    auto keyText = [&](const QList<Cell> &r) {
        // With the key column outside the block, each row gets the same header text, so all
        // compare equal and the order stays as it was.
        return key >= 0 && key < r.size() ? r.at(key).text : cell(0, keyCol).text;
    };
    // The whole text has to be a plain number, unlike in leadingNumber(). "9" sorts before "10",
    // but "9 kg" and "10 kg" compare as text and come the other way round.
    static const QRegularExpression num(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    std::stable_sort(block.begin(), block.end(), [&](const QList<Cell> &a, const QList<Cell> &b) {
        const QString ta = keyText(a), tb = keyText(b);
        int cmp;
        if (num.match(ta).hasMatch() && num.match(tb).hasMatch()) {
            const double da = ta.toDouble(), db = tb.toDouble();
            cmp = da < db ? -1 : (da > db ? 1 : 0);
        } else {
            cmp = ta.compare(tb);
        }
        // Equal keys give false in both directions, so the stable sort keeps such rows in their
        // former order even when descending.
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    });
    // The block was sorted as a copy, so the views see one reset around the writing back. Only
    // cells are written; row tags stay where they were.
    beginResetModel();
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            cellRef(r, c) = block.at(r - r1).at(c - c1);
    endResetModel();
}

void SpreadModel::setColumnWidth(int col, int chars)
{
    if (col >= 0 && col <= m_cols) {
        m_widths[col] = chars;
        // columnWidthUnits() prefers the fractional width, so an old one left here would hide the
        // width just set.
        m_widthUnits.remove(col);
    }
}

void SpreadModel::setRowHeight(int row, int points)
{
    if (row >= 0 && row <= m_rows) {
        m_rowHeights[row] = std::max(0, points);
        m_heightPoints.remove(row);
    }
}

qreal SpreadModel::columnWidthUnits(int col) const
{
    const auto it = m_widthUnits.constFind(col);
    return it == m_widthUnits.constEnd() ? qreal(columnWidth(col)) : *it;
}

void SpreadModel::setColumnWidthUnits(int col, qreal units)
{
    if (col < 0 || col > m_cols)
        return;
    // Both forms are kept in step: 8.6 units are stored as 9 for columnWidth() and as 8.6 for
    // columnWidthUnits().
    m_widths[col] = qRound(units);
    m_widthUnits[col] = std::max(qreal(0), units);
}

qreal SpreadModel::rowHeightPoints(int row) const
{
    const auto it = m_heightPoints.constFind(row);
    return it == m_heightPoints.constEnd() ? qreal(rowHeight(row)) : *it;
}

void SpreadModel::setRowHeightPoints(int row, qreal points)
{
    if (row < 0 || row > m_rows)
        return;
    // As with widths, 12.4 points give 12 to rowHeight() and 12.4 to rowHeightPoints().
    m_rowHeights[row] = std::max(0, qRound(points));
    m_heightPoints[row] = std::max(qreal(0), points);
}

namespace {
quint64 printCellKey(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }
} // namespace

const SpreadModel::CellPrint *SpreadModel::cellPrint(int row, int col) const
{
    const auto it = m_cellPrints.constFind(printCellKey(row, col));
    return it == m_cellPrints.constEnd() ? nullptr : &*it;
}

SpreadModel::CellPrint &SpreadModel::cellPrintRef(int row, int col)
{
    // Makes a default entry when there is none. The reference holds only until another entry is
    // added, as the hash may then move its contents.
    return m_cellPrints[printCellKey(row, col)];
}

void SpreadModel::boxBlock(int col, int row, int col2, int row2)
{
    for (int r = row; r <= row2; ++r)
        for (int c = col; c <= col2; ++c) {
            Qt::Edges e;
            if (r == row)
                e |= Qt::TopEdge;
            if (r == row2)
                e |= Qt::BottomEdge;
            if (c == col)
                e |= Qt::LeftEdge;
            if (c == col2)
                e |= Qt::RightEdge;
            // Inner cells are skipped so that no empty print format is made for them: in a 3 by 3
            // block the middle cell gets none. Sides are added to those already set, so
            // neighbouring boxes keep their lines, and a block of one cell gets all four.
            if (e)
                cellPrintRef(r, c).edges |= e;
        }
}

void SpreadModel::clearPictures(int col, int row, int col2, int row2)
{
    // A bound of -1 starts at 0 here, so pictures in the header row and column go too.
    const int c1 = col < 0 ? 0 : col, c2 = col2 < 0 ? m_cols : col2;
    const int r1 = row < 0 ? 0 : row, r2 = row2 < 0 ? m_rows : row2;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        // Undoes the packing used by setPicture(): row from the upper 32 bits, column from the
        // lower.
        const int r = int(it.key() >> 32), c = int(it.key() & 0xffffffffu);
        if (r >= r1 && r <= r2 && c >= c1 && c <= c2)
            it = m_pictures.erase(it);
        else
            ++it;
    }
}

const SpreadModel::Picture *SpreadModel::picture(int row, int col) const
{
    const auto it = m_pictures.constFind((quint64(quint32(row)) << 32) | quint32(col));
    return it == m_pictures.constEnd() ? nullptr : &*it;
}

void SpreadModel::setPicture(int row, int col, const Picture &picture)
{
    if (row >= 0 && row <= m_rows && col >= 0 && col <= m_cols)
        m_pictures.insert((quint64(quint32(row)) << 32) | quint32(col), picture);
}

void SpreadModel::setColumnHidden(int col, bool hidden)
{
    if (col >= 0 && col <= m_cols)
        m_hidden[col] = hidden;
}

// Column comes first, unlike in setText(). The cell is stored without a range check, so the active
// row can lie outside the grid; activeRowInGrid() gives 0 then.
void SpreadModel::setActiveCell(int col, int row)
{
    m_activeCol = col;
    m_activeRow = row;
    emit activeCellSet();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int SpreadModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int SpreadModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant SpreadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row() + 1, c = index.column() + 1;
    const Cell &cl = cell(r, c);
    // A cell of its own type (a check box in a form grid) before its column's.
    const CellType t = cl.type != CellType::Text ? cl.type : m_colTypes.value(c, CellType::Text);
    switch (role) {
    case Qt::DisplayRole:
        // A mask goes before the cell's type, for display and for editing alike.
        if (const QString mask = m_masks.value(c); !mask.isEmpty())
            return maskedDigits(cl.text, mask);
        if (t == CellType::Date)
            return dashedYmd(cl.text);
        // A check cell shows no text, or its stored "1" or "0" would appear beside the box.
        return t == CellType::Check ? QVariant() : QVariant(cl.text);
    case Qt::EditRole:
        if (const QString mask = m_masks.value(c); !mask.isEmpty())
            return maskedDigits(cl.text, mask);
        return t == CellType::Date ? dashedYmd(cl.text) : cl.text;
    case Qt::CheckStateRole:
        if (t == CellType::Check)
            return cl.text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        return cl.back.isValid() ? QVariant(cl.back) : QVariant();
    case Qt::ForegroundRole:
        return cl.fore.isValid() ? QVariant(cl.fore) : QVariant();
    case Qt::FontRole:
        // Without bold or italic no font is given, which leaves the view its own.
        if (cl.bold || cl.italic) {
            QFont f;
            f.setBold(cl.bold);
            f.setItalic(cl.italic);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Number cells are always set to the right; their own align value is not used.
        return t == CellType::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(cl.align);
    default:
        return {};
    }
}

bool SpreadModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int r = index.row() + 1, c = index.column() + 1;
    if (role == Qt::CheckStateRole) {
        setChecked(r, c, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole) {
        QString text = value.toString();
        if (m_colTypes.value(c) == CellType::Date) {
            const QDate typed = readTypedDate(text, {}).date;
            // A date that was read is stored as eight digits, 5 March 2024 as "20240305", which
            // data() shows with dashes again.
            text = typed.isValid() ? typed.toString(QStringLiteral("yyyyMMdd")) : ymdText(text);
        }
        if (m_masks.contains(c))
            text.remove(nonDigit());
        setText(r, c, text);
        return true;
    }
    return false;
}

QVariant SpreadModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    if (o == Qt::Horizontal) {
        // Row 0 holds the column titles; a column without one shows its number, counted from 1.
        const QString t = text(0, section + 1);
        return t.isEmpty() ? QVariant(section + 1) : QVariant(t);
    }
    const QString t = text(section + 1, 0);
    return t.isEmpty() ? QVariant(section + 1) : QVariant(t);
}

Qt::ItemFlags SpreadModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int c = index.column() + 1;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Cell &cl = cell(index.row() + 1, c);
    const CellType t = cl.type != CellType::Text ? cl.type : m_colTypes.value(c, CellType::Text);
    // A lock on either the column or the cell is enough to stop edits. Check cells become
    // checkable instead of editable, so they take a tick and open no text editor.
    if (!m_colLocked.value(c, false) && !cl.locked)
        f |= t == CellType::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}
