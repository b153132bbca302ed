/*
 * Stores, reads and shows the free order lines kept per visit in `AddOrder_Slip`. One table
 * description, addedOrderTable, drives both the SELECTs and the INSERTs, and OrderLine is the form
 * in which lines pass between database and grids. On the way out, fillOrderGrid or fillHistoryGrid
 * write lines through putLine; on the way back, lineAt reads them and saveAddedOrders replaces the
 * visit's whole set. isSavedLine is the shared test of what counts as a line, used for saving, for
 * checking counts and for finding the free row. The past-orders grid carries its own structure in
 * cell colours and row headers, which historyLinesAt relies on.
 */
#include "treatment/orders/addedorders.h"

#include "app/grid/cellnumbers.h"
#include "app/rules/class_w_const.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

using namespace Schema;

// Both texts take their three placeholders in the order keyArgs delivers them: chart number, date,
// department.
constexpr auto kVisitOrders = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ?";
constexpr auto kDeleteVisitOrders = "DELETE FROM AddOrder_Slip WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ?";

// Lets a column of the row table reach a member of the nested `line`: the getter and setter made
// for OrderLine are wrapped to work on `r.line`. The lambdas hold `inner` by value, since they
// live on in the table after this function returns.
template <typename T>
RowColumn<AddedOrderRow> lineColumn(Column c, T OrderLine::*member)
{
    const RowColumn<OrderLine> inner = bind(c, member);
    return {c, [inner](const AddedOrderRow &r) { return inner.get(r.line); },
            [inner](AddedOrderRow &r, const QVariant &v) { inner.set(r.line, v); }};
}

// Passes the key texts through the same column types and widths as addedOrderTable, so a WHERE
// compares with what an insert stored. Change a width in both places.
QVariantList keyArgs(const VisitKey &v)
{
    return {stored(text("chartno_t", 15), v.chartNo), stored(text("ymd_t", 8), v.ymd), v.kwa};
}

// A blank for 0 survives the round trip, as lineAt reads a blank count back as 0.
QString countText(double dos) { return dos == 0 ? QString() : QString::number(dos); }

// `tail` is glued directly behind the table name and so must begin with a blank. Nullopt means the
// read failed; no matching rows give an empty list.
std::optional<QList<AddedOrderRow>> readRows(AdoConnection &db, const Sql &tail)
{
    const RowTable<AddedOrderRow> &t = addedOrderTable();
    DirectQuery q(db);
    if (q.Open(Sql(QStringLiteral("SELECT %1 FROM %2").arg(t.select(), t.name()) + tail.text, tail.args)) ==
        QueryResult::Error)
        return std::nullopt;
    QList<AddedOrderRow> out;
    for (; !q.Eof(); q.MoveNext()) {
        AddedOrderRow r;
        t.read(q, r);
        out << r;
    }
    return out;
}

// The background of column 1 is the only sign of a date row. fillHistoryGrid paints it, so a new
// colour there must be changed here too, and line rows must never get this blue.
bool isDateRow(const SpreadModel &grid, int row)
{
    return grid.cell(row, 1).back == WinColor_To_QColor(Class_W_Const::Color_Blue);
}

// The line of a row with its count left 0.
OrderLine textsAt(const SpreadModel &grid, int row)
{
    // The values are matched by position to OrderLine's members, so reordering that struct would
    // shift texts into the wrong fields.
    return {grid.text(row, 1).trimmed(), grid.text(row, 2).trimmed(), 0, grid.text(row, 4).trimmed(),
            grid.text(row, 5).trimmed(), grid.text(row, 6).trimmed()};
}

} // namespace

// Built once, on the first call. The columns made by lineColumn live in the nested OrderLine,
// those made by bind directly in the row; the closing list names the key, in which `row_i` tells a
// visit's lines apart.
const RowTable<AddedOrderRow> &addedOrderTable()
{
    static const RowTable<AddedOrderRow> t(
        "AddOrder_Slip",
        {bind(text("chartno_t", 15), &AddedOrderRow::chartNo), bind(text("ymd_t", 8), &AddedOrderRow::ymd),
         bind(i16("kwa_i"), &AddedOrderRow::kwa), bind(i16("row_i"), &AddedOrderRow::row),
         lineColumn(text("code_t", 10), &OrderLine::code), lineColumn(text("nm_t", 60), &OrderLine::nm),
         lineColumn(dbl("dos_s"), &OrderLine::dos), bind(dbl("hec_s"), &AddedOrderRow::hec),
         bind(text("yb_t", 10), &AddedOrderRow::yb), lineColumn(text("ybname_t", 50), &OrderLine::ybName),
         bind(text("addname_t", 50), &AddedOrderRow::addName), lineColumn(text("drname_t", 20), &OrderLine::drName),
         lineColumn(text("nursename_t", 20), &OrderLine::nurseName), bind(i16("check_yn_i"), &AddedOrderRow::checkYn)},
        {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"), QStringLiteral("row_i")});
    return t;
}

// value(0) copes with an empty error list, where first() may not be called; hence the separate
// isEmpty test before it.
Verdict refusedWithDbError(const char *text, const QStringList &errors)
{
    if (AdoConnection::tellsItAll(errors.value(0)))
        return Verdict::dbError(errors);
    return Verdict::refused(QString::fromUtf8(text) + (errors.isEmpty() ? QString() : u'\n' + errors.first()));
}

// Blanks do not count as content. A line with only a count, a doctor or a nurse is not saved, and
// its row counts as free.
bool isSavedLine(const OrderLine &l)
{
    return !l.code.trimmed().isEmpty() || !l.nm.trimmed().isEmpty() || !l.ybName.trimmed().isEmpty();
}

std::optional<QList<OrderLine>> readAddedOrders(const VisitKey &visit, AdoConnection &db)
{
    const std::optional<QList<AddedOrderRow>> rows =
        readRows(db, Sql(QLatin1String(kVisitOrders) + QStringLiteral(" ORDER BY row_i"), keyArgs(visit)));
    if (!rows)
        return std::nullopt;
    QList<OrderLine> out;
    for (const AddedOrderRow &r : *rows)
        out << r.line;
    return out;
}

// Deletes the old set and inserts the new one, so shortened or reordered lists leave no leftover
// rows. Every return before the commit leaves the transaction uncommitted, which keeps the old
// lines; the verdict takes its text from db.Errors before `tx` is destroyed.
Verdict saveAddedOrders(const VisitKey &visit, const QList<OrderLine> &lines, AdoConnection &db)
{
    TransactionScope tx(db);
    // Only a negative number is a failure: 0 rows deleted is the normal case for a visit that had
    // no lines yet.
    if (!tx.ok() || db.ExecAffected(Sql(kDeleteVisitOrders, keyArgs(visit))) < 0)
        return refusedWithDbError("저장하지 못하였습니다.", db.Errors);
    short number = 0;
    for (const OrderLine &l : lines) {
        if (!isSavedLine(l))
            continue;
        // The number rises only for lines that are kept, so a code line, an empty line and another
        // code line are stored as 1 and 2. The trailing values are hec, yb, addName and checkYn,
        // which the grids do not carry.
        AddedOrderRow r{visit.chartNo, visit.ymd, visit.kwa, ++number, l, 0, {}, {}, 0};
        r.line.code = l.code.trimmed();
        if (!db.Exec(addedOrderTable().insert(r)))
            return refusedWithDbError("저장하지 못하였습니다.", db.Errors);
    }
    if (!tx.commit())
        return refusedWithDbError("저장하지 못하였습니다.", db.Errors);
    return Verdict::done();
}

// A single statement, so it needs no transaction of its own. Deleting a visit without lines is
// also done.
Verdict deleteAddedOrders(const VisitKey &visit, AdoConnection &db)
{
    if (db.ExecAffected(Sql(kDeleteVisitOrders, keyArgs(visit))) < 0)
        return refusedWithDbError("삭제하지 못하였습니다.", db.Errors);
    return Verdict::done();
}

// Dates in the form "YYYYMMDD" sort as text just as they do in time, so plain comparisons bound
// the period. The ORDER BY matters to fillHistoryGrid, which starts a new date row whenever the
// date changes from one line to the next.
std::optional<QList<AddedOrderRow>> readAddedOrderHistory(const QString &chartNo, const QString &from,
                                                          const QString &to, short kwa, AdoConnection &db)
{
    QString tail = QStringLiteral(" WHERE chartno_t = ? AND ymd_t >= ? AND ymd_t <= ?");
    QVariantList args{stored(text("chartno_t", 15), chartNo), from, to};
    if (kwa > 0) {
        tail += QStringLiteral(" AND kwa_i = ?");
        args << kwa;
    }
    return readRows(db, Sql(tail + QStringLiteral(" ORDER BY ymd_t, row_i"), args));
}

// Grows the grid when `row` lies beyond its end but never shrinks it. Without `withStaff`, columns
// 5 and 6 are not touched at all, not even blanked.
void putLine(SpreadModel &grid, int row, const OrderLine &l, bool withStaff)
{
    if (row > grid.MaxRows())
        grid.setMaxRows(row);
    grid.setText(row, 1, l.code);
    grid.setText(row, 2, l.nm);
    grid.setText(row, 3, countText(l.dos));
    grid.setText(row, 4, l.ybName);
    if (withStaff) {
        grid.setText(row, 5, l.drName);
        grid.setText(row, 6, l.nurseName);
    }
}

// A refused count silently becomes 0 here, so run orderCountsCheck before saving what the user
// typed.
OrderLine lineAt(const SpreadModel &grid, int row)
{
    OrderLine l = textsAt(grid, row);
    l.dos = readTypedNumber(grid.text(row, 3), orderCountField()).value;
    return l;
}

NumberField orderCountField() { return decimalField(QStringLiteral("횟수"), kLargestDose); }

// Goes on only while the counts read well, so the cell reported is the topmost refused one. Rows a
// save would drop are passed over, and a bad count in them does not block it.
Verdict orderCountsCheck(SpreadModel &grid)
{
    CellNumbers counts(grid);
    for (int r = 1; r <= grid.MaxRows() && counts.ok(); ++r)
        if (isSavedLine(textsAt(grid, r)))
            counts.read(r, 3);
    if (counts.ok())
        return Verdict::done();
    // setActiveCell takes the column first, unlike setText and text, which take the row first.
    grid.setActiveCell(counts.col(), counts.row());
    return counts.verdict();
}

void fillOrderGrid(SpreadModel &grid, const QList<OrderLine> &lines)
{
    // Going through 0 rows discards the old cells; resizing alone would leave old text in the
    // spare rows. Three lines give 53 rows.
    grid.setMaxRows(0);
    grid.setMaxRows(int(lines.size()) + kSpareOrderRows);
    for (int i = 0; i < lines.size(); ++i)
        putLine(grid, i + 1, lines.at(i));
}

// Keeps the empty rows, so entry i is grid row i + 1; saveAddedOrders drops them later.
QList<OrderLine> gridLines(const SpreadModel &grid)
{
    QList<OrderLine> out;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        out << lineAt(grid, r);
    return out;
}

// Searches from the bottom, so gaps between lines are not filled: with lines in rows 1 and 4 the
// answer is 5. In a full grid it is one past the last row, which putLine then adds.
int firstFreeRow(const SpreadModel &grid)
{
    for (int r = grid.MaxRows(); r >= 1; --r)
        if (isSavedLine(lineAt(grid, r)))
            return r + 1;
    return 1;
}

void copyIntoFreeRows(SpreadModel &grid, const QList<OrderLine> &lines)
{
    int row = firstFreeRow(grid);
    for (const OrderLine &l : lines)
        putLine(grid, row++, l, false);
}

// Expects the rows grouped by date, as readAddedOrderHistory returns them. Column 0 of each line
// repeats the date, and historyLinesAt uses it to find the lines belonging to a date row.
void fillHistoryGrid(SpreadModel &grid, const QList<AddedOrderRow> &rows)
{
    grid.setMaxRows(0);
    QString lastYmd;
    const QColor blue = WinColor_To_QColor(Class_W_Const::Color_Blue);
    const QColor white = WinColor_To_QColor(Class_W_Const::Color_White);
    for (int i = 0; i < rows.size(); ++i) {
        const AddedOrderRow &r = rows.at(i);
        // Turns "20240305" into "2024-03-05".
        const QString shown = r.ymd.left(4) + u'-' + r.ymd.mid(4, 2) + u'-' + r.ymd.mid(6, 2);
        // The test for i == 0 gives the first line its date row even if its date is empty and so
        // equals the initial `lastYmd`.
        if (i == 0 || r.ymd != lastYmd) {
            const int at = grid.MaxRows() + 1;
            grid.setMaxRows(at);
            grid.setText(at, 0, shown);
            grid.setText(at, 2, shown);
            grid.setText(at, 4, Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(r.kwa)));
            for (int c = 1; c <= grid.MaxCols(); ++c) {
                grid.setBackColor(at, c, blue);
                grid.setForeColor(at, c, white);
            }
            lastYmd = r.ymd;
        }
        const int at = grid.MaxRows() + 1;
        putLine(grid, at, r.line);
        grid.setText(at, 0, shown);
    }
}

// With date rows at 1 and 4 and lines at 2, 3 and 5, row 1 gives the lines of 2 and 3, row 5 gives
// only itself, and row 0 or a row past the end gives an empty list.
QList<OrderLine> historyLinesAt(const SpreadModel &grid, int row)
{
    if (row < 1 || row > grid.MaxRows())
        return {};
    if (!isDateRow(grid, row))
        return {lineAt(grid, row)};
    QList<OrderLine> out;
    const QString date = grid.text(row, 0).trimmed();
    // Stops at the first row with another date or at the next date row, whichever comes first.
    for (int r = row + 1; r <= grid.MaxRows() && grid.text(r, 0).trimmed() == date && !isDateRow(grid, r); ++r)
        out << lineAt(grid, r);
    return out;
}

} // namespace orv::treatment
