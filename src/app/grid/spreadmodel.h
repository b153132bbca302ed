#pragma once
#include "app/grid/gridprintsettings.h"
#include "app/text/numbertext.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>
#include <utility>
#include <vector>

namespace orv::app {

class AdoRecordset;

// A grid of cells addressed as the system's grids are: rows and columns count
// from 1; row 0 holds the column headers and column 0 the row headers.
// Logic fills it without widgets; the `Sp_W_` grid view shows it.
class SpreadModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // A Date cell keeps its unformatted value "YYYYMMDD" as its text and
    // shows it as "YYYY-MM-DD"; an edit may be typed in any form the reader
    // of typed dates takes (app/text/typedtime.h). An edit that reads as no
    // date keeps its text without its dashes, for the grid's rule to refuse.
    enum class CellType { Text, Check, Number, Date };

    struct Cell {
        QString text;
        QColor back;
        QColor fore;
        bool bold = false;
        bool italic = false;
        bool locked = false;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        CellType type = CellType::Text;
        // Drop-down list of the cell (empty: none); editable lets a text
        // outside the list be typed.
        QStringList items;
        bool itemsEditable = false;
        // A line along the cell's bottom edge on paper (invalid: none).
        QColor bottomEdge;
    };

    explicit SpreadModel(QObject *parent = nullptr);
    SpreadModel(int maxRows, int maxCols, QObject *parent = nullptr);

    int MaxRows() const { return m_rows; }
    int MaxCols() const { return m_cols; }
    void setMaxRows(int n);
    void setMaxCols(int n);
    // Adds `count` empty rows after the last one without rebuilding the
    // grid: its views keep their current cell and an open cell editor, so
    // that a row added while the user types goes unnoticed.
    void appendRows(int count = 1);

    // Texts; out-of-range reads give "" and writes grow nothing.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &value);
    // The cell's text read as a number (its leading number; 0 when none).
    double value(int row, int col) const;
    // Cells that take numbers typed by the user, with the field that reads
    // them (app/text/numbertext.h): a whole column (row -1), a whole row
    // (col -1) or one cell. A cell's own field comes before its column's,
    // its column's before its row's. The grid's view refuses what the field
    // cannot read when the user ends the edit with Enter or Tab.
    void setNumberField(int row, int col, const NumberField &field);
    // The field of a cell; nullptr when it takes no typed number.
    const NumberField *numberField(int row, int col) const;
    // A cell's text read through its field by the one reader of typed
    // numbers; a cell without a field reads as value() does.
    TypedNumber typedNumber(int row, int col) const;
    // Writes a number as the cell's text: a value that is exactly a
    // single-precision number and not whole as that number's shortest text
    // (a widened float shows no binary tail: "0.33"), any other to at most
    // ten decimals, trailing zeros dropped.
    void setValue(int row, int col, double v);
    // Check cells: true when checked.
    bool checked(int row, int col) const { return text(row, col) == QLatin1String("1"); }
    void setChecked(int row, int col, bool on) { setText(row, col, on ? QStringLiteral("1") : QStringLiteral("0")); }

    const Cell &cell(int row, int col) const;
    Cell &cellRef(int row, int col);
    // The cells of a row, columns 0 to MaxCols, made when missing: for
    // writing a whole row in one pass (without a change notice, as cellRef).
    // Empty for a row out of range.
    std::span<Cell> rowCells(int row);
    // A list rebuilt whole, written in one pass: beginRewrite starts it,
    // rewriteRow(r) gives the cells of row r (from 1, columns 0 to MaxCols),
    // adding the row when the grid is shorter, and endRewrite(n) keeps rows
    // 1..n. Rows kept from before are written over in place. Views see one
    // reset; rows are asked for in order, 1, 2, ...
    void beginRewrite();
    std::span<Cell> rewriteRow(int row);
    void endRewrite(int rows);
    // Puts rows first.. first+order.size()-1 in the order given: the row
    // that comes i-th is first + order[i], `order` holding each of
    // 0..size-1 once (anything else changes nothing). Whole rows move,
    // their cells unchanged; no change notice (a rewrite's reset covers it).
    void reorderRows(int first, const std::vector<int> &order);
    void setBackColor(int row, int col, const QColor &c);
    void setForeColor(int row, int col, const QColor &c);
    void setBold(int row, int col, bool bold);
    void setItalic(int row, int col, bool italic);
    // Turns a cell into a drop-down list of `items`, replacing its previous list.
    void setComboList(int row, int col, const QStringList &items, bool editable);
    void setCellType(int col, CellType t);
    void setLocked(int col, bool locked);
    // A masked column ("99:99": each 9 a digit, other characters shown as
    // they are): a cell keeps only the digits typed and shows them laid
    // into the mask; its editor takes digits only.
    void setColumnMask(int col, const QString &mask);
    QString columnMask(int col) const { return m_masks.value(col); }

    // Column field names for data binding: row 1 of a column names its field.
    void setDataField(int col, const QString &field) { ensureField(col) = field; }
    QString dataField(int col) const { return col < m_fields.size() ? m_fields.at(col) : QString(); }
    // Appends a row per record, each bound column from its field.
    void appendRecords(AdoRecordset &rs);

    // Empties the texts (ClearText) or texts and formats (Clear) of a block;
    // a bound of -1 stands for the whole range.
    void clearText(int col, int row, int col2, int row2);
    void clear(int col, int row, int col2, int row2);
    void insertRowAt(int row);
    void deleteRowAt(int row);

    // A value kept with a row and never shown (which stored record the row
    // stands for): it moves with its row (insertRowAt, deleteRowAt,
    // reorderRows) and goes with it (rows cut off by setMaxRows, a row
    // rewritten or cleared whole by clear()); like the row header, it stays
    // in place when sortBlock sorts the cells. Empty for a new row.
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);
    // A value kept with the whole grid and never shown (which stored set
    // the grid's rows come from); no edit of rows or cells changes it.
    QVariant tag() const { return m_tag; }
    void setTag(const QVariant &tag) { m_tag = tag; }
    // Sorts rows row..row2 (columns col..col2 move with them) by the key
    // column; a bound of 0 or less stands for the whole grid. Numbers compare
    // as numbers when both texts are numbers.
    void sortBlock(int col, int row, int col2, int row2, int keyCol, Qt::SortOrder order);

    int columnWidth(int col) const { return col < m_widths.size() ? m_widths.at(col) : 0; }
    void setColumnWidth(int col, int chars);
    bool columnHidden(int col) const { return col < m_hidden.size() && m_hidden.at(col); }
    void setColumnHidden(int col, bool hidden);

    // How the grid is printed (border, headers, margins, ...).
    GridPrintSettings &printSettings() { return m_print; }
    const GridPrintSettings &printSettings() const { return m_print; }

    // Row heights in points for a printed form (0: as high as its tallest text).
    int rowHeight(int row) const { return m_rowHeights.value(row, 0); }
    void setRowHeight(int row, int points);

    // A picture in a cell of a printed form, placed by `align` inside the
    // cell; stretched to the cell keeping its proportions, or, unless
    // `stretch`, drawn at its size on screen and only shrunk to fit.
    struct Picture {
        QImage image;
        Qt::Alignment align = Qt::AlignCenter;
        bool stretch = true;
    };
    // The cell's picture; nullptr when it has none.
    const Picture *picture(int row, int col) const;
    void setPicture(int row, int col, const Picture &picture);
    // Removes the pictures of a block (bounds as clearText).
    void clearPictures(int col, int row, int col2, int row2);

    // Sizes of a designed print page: column widths in the grid's character
    // units and row heights in points, fractions kept. Without one the
    // whole-number width and height above stand.
    qreal columnWidthUnits(int col) const;
    void setColumnWidthUnits(int col, qreal units);
    qreal rowHeightPoints(int row) const;
    void setRowHeightPoints(int row, qreal points);

    // How a cell of a designed print page prints beyond its text and
    // colours: its font face (a design name, designfonts.h) and size in
    // points (0: the form's own), thin lines on the sides in `edges`, and
    // whether its text wraps at word ends inside the cell. A cell without
    // one prints in the form's font, unboxed and unwrapped.
    struct CellPrint {
        QString face;
        qreal points = 0;
        Qt::Edges edges;
        bool wrap = false;
        bool operator==(const CellPrint &) const = default;
    };
    const CellPrint *cellPrint(int row, int col) const;
    // The cell's print format, made when missing.
    CellPrint &cellPrintRef(int row, int col);
    // A thin box around a block: the outer sides of its edge cells.
    void boxBlock(int col, int row, int col2, int row2);

    // Active cell: the cell the rules act on, and the one every view of
    // the grid shows as its current cell. Setting it moves the views'
    // cursor there (activeCellSet); a view's own move (a click, a key) sets
    // it in turn, so the two never differ.
    int activeRow() const { return m_activeRow; }
    int activeCol() const { return m_activeCol; }
    // The active row when it is one of the grid's rows; 0 (none) otherwise.
    int activeRowInGrid() const { return m_activeRow >= 1 && m_activeRow <= m_rows ? m_activeRow : 0; }
    void setActiveCell(int col, int row);

    // The columns whose texts, trimmed, together tell one listed row from
    // the others (a visit's chart number, date, department and kind); none
    // by default. A list with a key keeps its active row on the row the
    // user picked while it is read again (KeptActiveRow, keptactiverow.h)
    // or sorted (sortBlock), wherever that row then stands.
    void setRowKey(QList<int> columns) { m_rowKey = std::move(columns); }
    const QList<int> &rowKey() const { return m_rowKey; }

    // QAbstractTableModel (0-based view of rows and columns 1..Max).
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The active cell was set (also to where it stood): the views show it.
    void activeCellSet();

private:
    void resize(int rows, int cols);
    QString &ensureField(int col);
    void changed(int row, int col);

    int m_rows = 0;
    int m_cols = 0;
    QList<QList<Cell>> m_cells; // [row][col], rows 0..m_rows, each up to its last cell written
    QList<QVariant> m_rowTags;  // [row], rows 0..m_rows
    QVariant m_tag;
    QList<QString> m_fields;
    QList<int> m_widths;
    QList<bool> m_hidden;
    QList<CellType> m_colTypes;
    QHash<int, int> m_rowHeights;
    QHash<quint64, Picture> m_pictures;
    QHash<int, qreal> m_widthUnits;
    QHash<int, qreal> m_heightPoints;
    QHash<quint64, CellPrint> m_cellPrints;
    QList<bool> m_colLocked;
    QHash<int, QString> m_masks;
    QHash<quint64, NumberField> m_numberFields;
    int m_activeRow = 1;
    int m_activeCol = 1;
    QList<int> m_rowKey;
    GridPrintSettings m_print;
};

// The number at the start of a text: blanks skipped, optional sign, digits,
// decimals and exponent; 0 when the text starts with no number.
double leadingNumber(const QString &text);
// A mask as the grids write it (each 9 a digit, every other character shown
// as it is) as a line editor's input mask: each 9 a digit that may be left
// out, every other character a literal, escaped where the editor would read
// it as a mask character ("99M99D" gives "00M00\D", not a last digit 1-9).
QString editorInputMask(const QString &gridMask);
} // namespace orv::app
