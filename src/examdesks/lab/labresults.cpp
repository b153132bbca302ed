/*
 * Reads a patient's laboratory lines from the database, spreads them over the result grid and the
 * history tree, and stores single typed results. labHistoryRead delivers the lines in a fixed
 * order, and fillLabHistory counts on that order to group them by date. The state it returns holds
 * the line numbers and desk lines a LabResultEntry asks for, against which labResultSave compares
 * what is stored by then. The orange backgrounds painted by the fill are data too: labOrderOnly
 * decides by them which cells to lock.
 */
#include "examdesks/lab/labresults.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "app/text/numbertext.h"

#include <QHash>

#include <algorithm>

using namespace orv::app;

namespace orv::examdesks {

namespace {

// One doctor's item ordered twice on a date comes in line order, so that
// its catalogue row always shows the later line.
constexpr auto kHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.drname_t, l.min_t, l.listrow_i, s.nm_t, s.row_i, s.code_t, "
    "s.min_t, s.max_t, l.code_t, l.labper_t, l.linekey_l FROM lab_list l LEFT JOIN lab_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t "
    "WHERE l.chartno_t = ? ORDER BY l.ymd_t DESC, l.drname_t ASC, l.g_t ASC, l.n_t ASC, l.listrow_i ASC";

// Neither `listrow_i` nor `drname_t` is set here, so an updated line keeps its number on the date
// and its doctor.
constexpr auto kUpdate =
    "UPDATE lab_list SET kwa_i = ?, sil_i = ?, labper_t = ?, g_t = ?, n_t = ?, code_t = ?, value_t = ?, min_t = ? "
    "WHERE chartno_t = ? AND ymd_t = ? AND linekey_l = ?";
// `linekey_l` is left out because the database assigns it; labNewLine reads it back with
// kKeyOfLine.
constexpr auto kInsert =
    "INSERT INTO lab_list (chartno_t, ymd_t, listrow_i, kwa_i, sil_i, labper_t, g_t, n_t, code_t, value_t, min_t) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The own number the database gave a line just added.
constexpr auto kKeyOfLine = "SELECT linekey_l FROM lab_list WHERE chartno_t = ? AND ymd_t = ? AND listrow_i = ?";

// Columns 1 to 7 are group, number, code, name, minimum, maximum and the desk date's result.
constexpr int kLabTodayCol = 7;
// Working width during a fill only; fillLabHistory cuts the grid back to the last date column
// used.
constexpr int kLabMaxCols = 500;
// Earlier dates' columns are a little wider than the catalogue's.
constexpr int kEarlierDateWidth = 20;
constexpr int kLabTreeBytes = 41;

// "20240315" becomes "2024-03-15"; the text is cut by position, so it must be eight digits without
// separators.
QString labDashed(const QString &ymd) { return ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2); }

QString labLabel(const LabLine &l) { return l.heading() ? u'[' + l.name + u']' : u' ' + l.name; }

} // namespace

LabHistory labHistoryRead(const QString &chartNo, AdoConnection &db)
{
    LabHistory out;
    DirectQuery q(db);
    // The number of a chart is trimmed here, so callers may pass the text of an entry field.
    const QueryResult r = q.Open(Sql(kHistory, {chartNo.trimmed()}));
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        LabLine l;
        l.ymd = q.Text(0).trimmed();
        l.g = q.Text(1).trimmed();
        l.n = q.Text(2).trimmed();
        l.value = q.Text(3).trimmed();
        l.drName = q.Text(4).trimmed();
        l.minT = q.Text(5).trimmed();
        l.listRow = q.Int(6);
        // The left join leaves the catalogue columns NULL for an item without a catalogue entry; a
        // NULL `row_i` is taken as the sign of it, since a blank name could also be a catalogue
        // value.
        l.inCatalogue = !q.IsNull(8);
        l.name = q.Text(7).trimmed();
        l.code = q.Text(9).trimmed();
        l.setupMin = q.Text(10).trimmed();
        l.setupMax = q.Text(11).trimmed();
        l.lineCode = q.Text(12).trimmed();
        l.labPer = q.Text(13).trimmed();
        l.key = q.Int(14);
        out.lines << l;
    }
    return out;
}

namespace {

// A result as the colours compare it: a blank one is 0; nullopt when it is
// no number.
std::optional<double> labNumber(const QString &text)
{
    const std::optional<TypedNumber> n = readTestResult(text);
    return n ? std::optional<double>(n->value) : std::nullopt;
}

// A bound: nullopt when blank or no number.
std::optional<double> labBound(const QString &text)
{
    // A blank text also reads as the number 0, so without the `blank` test an empty maximum would
    // turn every positive result blue.
    const std::optional<TypedNumber> n = readTestResult(text);
    return n && !n->blank ? std::optional<double>(n->value) : std::nullopt;
}

} // namespace

// Both comparisons are strict: with bounds 13 and 17, "12.5" is yellow, "17" stays uncoloured and
// "17.1" is blue. The maximum is tested last, so blue wins if the bounds are crossed.
// fillLabHistory repeats this rule in its `colour` lambda; the two must stay alike.
QColor labResultColour(const QString &result, const QString &min, const QString &max)
{
    const std::optional<double> v = labNumber(result);
    QColor c;
    if (!v)
        return c;
    if (const std::optional<double> lo = labBound(min); lo && *v < *lo)
        c = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    if (const std::optional<double> hi = labBound(max); hi && *v > *hi)
        c = WinColor_To_QColor(Class_W_Const::Color_Blue);
    return c;
}

// The grid's texts are trimmed but `g` and `n` are not, so they must come trimmed. The first
// matching row wins, and row C itself is not searched.
int labCatalogueRow(const SpreadModel &grid, int catalogueRows, const QString &g, const QString &n)
{
    for (int r = 1; r < catalogueRows; ++r)
        if (grid.text(r, 1).trimmed() == g && grid.text(r, 2).trimmed() == n)
            return r;
    return 0;
}

LabGridState fillLabHistory(const QList<LabLine> &lines, const QString &deskYmd, int catalogueRows, SpreadModel &grid)
{
    LabGridState st;
    // One entry more than C, so that the grid's row number is the index directly.
    st.rowLines.fill(0, catalogueRows + 1);
    // Done before the empty check, so a patient without lines does not keep the date columns of
    // the one shown before.
    grid.setMaxCols(kLabTodayCol);
    if (lines.isEmpty())
        return st;

    // The grid takes its final size at once; its cells are then written
    // without a change notice each, and the last resize tells the views.
    int dates = 0;
    // Counting changes of date gives the number of dates only because the lines arrive sorted by
    // date.
    for (int i = 0; i < lines.size(); ++i)
        if (i == 0 || lines.at(i).ymd != lines.at(i - 1).ymd)
            ++dates;
    grid.setMaxCols(kLabMaxCols);
    // With C = 100, 3 dates and 10 lines this is 114 rows: the history takes 13 rows, 102 to 114,
    // after an empty row 101.
    grid.setMaxRows(catalogueRows + 1 + dates + int(lines.size()));

    // The catalogue rows by their item: a line lands on its own test's row
    // whatever order the catalogue is numbered in.
    QHash<QString, int> rowOf;
    // Runs upwards from the bottom so that the lowest row overwrites the others when an item
    // stands twice, the same row labCatalogueRow finds. The separator keeps group "1" number "12"
    // apart from group "11" number "2".
    for (int r = catalogueRows - 1; r >= 1; --r)
        rowOf.insert(grid.text(r, 1).trimmed() + QChar(0x1f) + grid.text(r, 2).trimmed(), r);

    const QColor orange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    const QColor blue = WinColor_To_QColor(Class_W_Const::Color_Blue);
    // Each row's bounds and each distinct result are read as numbers once.
    struct Bounds {
        std::optional<double> min, max;
    };
    QList<Bounds> bounds(catalogueRows + 1);
    for (int r = 1; r < catalogueRows; ++r)
        bounds[r] = Bounds{labBound(grid.text(r, 5)), labBound(grid.text(r, 6))};
    QHash<QString, std::optional<double>> numbers;
    const QColor yellow = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    // Sets the text colour even when no bound is broken: the invalid colour then clears one left
    // by an earlier line of the same cell.
    const auto colour = [&](int item, int col, const QString &value) {
        auto n = numbers.constFind(value);
        if (n == numbers.constEnd())
            n = numbers.insert(value, labNumber(value));
        const Bounds &b = bounds.at(item);
        QColor c;
        if (*n && b.min && **n < *b.min)
            c = yellow;
        if (*n && b.max && **n > *b.max)
            c = blue;
        grid.cellRef(item, col).fore = c;
    };
    int row = catalogueRows + 1;
    int dateCol = kLabTodayCol;
    int focus = 0;
    QString date;
    for (int i = 0; i < lines.size(); ++i) {
        const LabLine &l = lines.at(i);
        // Any date other than the desk date gets its own column from 8 on, a later date included.
        const bool today = l.ymd == deskYmd;
        if (i == 0 || l.ymd != date) {
            date = l.ymd;
            if (today) {
                grid.cellRef(0, kLabTodayCol).text = labDashed(date);
            } else {
                ++dateCol;
                grid.cellRef(0, dateCol).text = labDashed(date);
                grid.setColumnWidth(dateCol, kEarlierDateWidth);
            }
            ++row;
            // The date row names the doctor of the date's first line only; lines of other doctors
            // follow under the same heading.
            SpreadModel::Cell &c = grid.cellRef(row, 4);
            c.text = labDashed(date) + u' ' + l.drName;
            c.back = orange;
            st.tree << LabNode{{}, date, date};
        }
        // The running number over the whole list makes the key unique: the fifth line, dated
        // 20240315, gets "202403155".
        st.tree << LabNode{date, date + QString::number(i + 1),
                           Class_W_SubFunction::HFit_T(labLabel(l), kLabTreeBytes) + l.value};

        // Collected before the catalogue test below, so lines without a grid row are kept. The
        // last group (user, value, mark) has the order of `desk` in labResultSave.
        if (today)
            st.deskLines << DeskLine{l.listRow, l.key, {l.drName, l.g, l.n, l.lineCode}, {l.labPer, l.value, l.minT}};
        ++row;
        const QString texts[] = {l.g, l.n, l.code, l.name, l.setupMin, l.setupMax, l.value};
        for (int c = kLabTodayCol; c >= 1; --c) // the last first: the row's cells are made once
            grid.cellRef(row, c).text = texts[c - 1];
        if (l.heading()) {
            SpreadModel::Cell &name = grid.cellRef(row, 4);
            name.fore = blue;
            name.bold = true;
        }

        // 0 means that the line shows in the history section only, either because its item left
        // the catalogue or because the grid has no row for it.
        const int item = l.inCatalogue ? rowOf.value(l.g + QChar(0x1f) + l.n, 0) : 0;
        if (item == 0)
            continue;
        if (today) {
            grid.cellRef(item, 0).text = QString::number(l.listRow);
            // When several lines of the date share an item, the last one read sets the row's
            // number and result.
            st.rowLines[item] = l.listRow;
            // Lines without a catalogue row do not reach this; labNewLine covers them by going
            // through the lines themselves.
            st.highestLine = std::max(st.highestLine, l.listRow);
            grid.cellRef(item, kLabTodayCol).text = l.value;
            for (int c = 5; c <= kLabTodayCol; ++c)
                grid.cellRef(item, c).back = orange;
            if (l.minT == QStringLiteral("지시"))
                grid.cellRef(item, 4).back = orange;
            colour(item, kLabTodayCol, l.value);
            // The lines come by doctor before item, so the topmost row needs a minimum, not the
            // first hit.
            focus = focus == 0 ? item : std::min(focus, item);
        } else {
            SpreadModel::Cell &c = grid.cellRef(item, dateCol);
            c.text = l.value;
            c.back = orange;
            colour(item, dateCol, l.value);
        }
    }
    grid.setMaxCols(dateCol);
    st.focusRow = focus == 0 ? 1 : focus;
    return st;
}

namespace {

// A result for a row without a line: a new line after every number the
// desk and the database know, unless a line of the item was stored since
// the desk read the date (the chart ordered it, another desk added it).
LabSaveOutcome labNewLine(const LabResultEntry &e, const QString &chartNo, const QStringList &desk, AdoConnection &db)
{
    LabSaveOutcome out;
    TransactionScope tx(db);
    // A transaction that failed to start and a lock or read that failed end in the same database
    // error.
    const std::optional<QList<DeskLine>> now = tx.ok() ? lockDeskLines(db, labLineTable(), chartNo, e.ymd) : std::nullopt;
    if (!now) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // Checked after the lock and before the insert, so no other desk can slip the same item in
    // between.
    if (itemAddedSince(e.read, *now, e.g, e.n)) {
        out.verdict = linesMoved(labLineTable());
        out.moved = true;
        return out;
    }
    // With H = 4, lines up to 6 when read and up to 7 stored now, the new line gets 8.
    int line = e.highestLine;
    for (const QList<DeskLine> *lines : {&e.read, &*now})
        for (const DeskLine &l : *lines)
            line = std::max(line, l.listRow);
    ++line;
    DirectQuery q(db);
    // The new number is unique on the date, so it finds exactly the line just inserted and with it
    // the database's key.
    if (q.Exec(Sql(kInsert, {chartNo, e.ymd, line, e.kwa, e.sil, desk.at(0), e.g, e.n, e.code, desk.at(1), desk.at(2)})) < 0
        || q.Open(Sql(kKeyOfLine, {chartNo, e.ymd, line})) != QueryResult::Rows) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    const int key = q.Int(0);
    q.Close();
    if (!tx.commit()) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    // Shaped as the fill would hold it after a fresh read: texts trimmed, so a stored " " is empty
    // here, and no doctor, since the insert sets none.
    out.written =
        DeskLine{line, key, {QString(), e.g, e.n, e.code}, {desk.at(0).trimmed(), desk.at(1).trimmed(), desk.at(2)}};
    out.listRow = line;
    return out;
}

} // namespace

LabSaveOutcome labResultSave(const LabResultEntry &e, AdoConnection &db)
{
    using Class_W_SubFunction::StringOverCheck;
    const QString chartNo = e.chartNo.trimmed();
    // Trimmed first, then cut, and only then tested for blank, so an empty result reaches the
    // table as one space.
    QString value = StringOverCheck(e.value.trimmed(), 50);
    if (value.isEmpty())
        value = QStringLiteral(" ");
    // Same order as the values of a DeskLine: user, result, mark.
    const QStringList desk{StringOverCheck(e.userName, 20), value,
                           e.ordered ? QStringLiteral("지시") : QStringLiteral("결과")};
    if (e.listRow <= 0)
        return labNewLine(e, chartNo, desk, db);
    LabSaveOutcome out;
    // Only the base part is assigned; `listRow` stays 0 until the write is known to have
    // succeeded.
    static_cast<DeskLineWrite &>(out) =
        writeDeskLine(db, labLineTable(), chartNo, e.ymd, e.read, e.listRow, desk, [&](int key) {
            return Sql(kUpdate, {e.kwa, e.sil, desk.at(0), e.g, e.n, e.code, desk.at(1), desk.at(2), chartNo, e.ymd, key});
        });
    if (out.written) {
        // The line now holds the row's item and code.
        out.written->identity = QStringList{out.written->identity.value(0), e.g, e.n, e.code};
        out.listRow = e.listRow;
    }
    return out;
}

void labOrderOnly(SpreadModel &grid, int catalogueRows, bool orderOnly)
{
    const QColor orange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    for (int r = 1; r <= std::min(catalogueRows, grid.MaxRows()); ++r) {
        SpreadModel::Cell &c = grid.cellRef(r, kLabTodayCol);
        // Reads the background that fillLabHistory painted, so it has to run after the fill; run
        // earlier, it would lock by the previous patient's lines.
        c.locked = orderOnly && c.back != orange;
    }
    if (!orderOnly)
        grid.setActiveCell(grid.activeCol(), 1);
}

} // namespace orv::examdesks
