/*
 * Moves a patient's order lines of one date between the order_sheet table and a ten-column grid,
 * and lists the newest lines of all dates in a second grid. SheetLine and its RowTable give
 * reading and inserting one shared mapping of columns to fields. A save does not update single
 * lines: it deletes the date's lines and inserts the grid's filled rows anew. The StoredRead
 * filled by the load carries a stamp of the stored lines to the next save, which uses it to notice
 * changes made elsewhere; the save and the delete renew it.
 */
#include "ward/ordersheet/ordersheet.h"

#include "app/base/clockservice.h"
#include "app/db/rowtable.h"
#include "app/grid/cellnumbers.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/records/rowwriter.h"
#include "chart/screen/handover.h"
#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;

namespace orv::ward {

namespace {

// The save fills this struct by position, so the order of the fields must match its initialiser
// list.
struct SheetLine {
    QString chartNo;
    QString ymd;
    int row = 0;
    QString code;
    QString name;
    double dose = 0;
    double times = 0;
    QString yb;
    QString ybName;
    QString addName;
    QString drName;
    QString nurseName;
    int checked = 0;
};

// Built once, on the first call, and shared by the schema, the reads and the inserts. The chart
// number must stay the first column, since storedChartNo takes its storing rule from column 0.
const RowTable<SheetLine> &sheetTable()
{
    using namespace Schema;
    static const RowTable<SheetLine> t(
        "order_sheet",
        {bind(text("ChartNo_T", 15), &SheetLine::chartNo), bind(text("Ymd_t", 8), &SheetLine::ymd),
         bind(i16("Row_I"), &SheetLine::row), bind(text("Code_T", 10), &SheetLine::code),
         bind(text("Nm_T", 60), &SheetLine::name), bind(dbl("Dos_S"), &SheetLine::dose),
         bind(dbl("Hec_S"), &SheetLine::times), bind(text("YB_T", 10), &SheetLine::yb),
         bind(text("Ybname_T", 50), &SheetLine::ybName), bind(text("addname_T", 50), &SheetLine::addName),
         bind(text("DrName_T", 20), &SheetLine::drName), bind(text("Nursename_T", 20), &SheetLine::nurseName),
         bind(i16("Check_YN_I"), &SheetLine::checked)},
        {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("row_i")});
    return t;
}

constexpr auto kDeleteDate = "DELETE FROM order_sheet WHERE chartno_t = ? AND ymd_t = ?";
// row_i fixes the order of the rows, so an unchanged sheet is handed to the stamp in the same
// order each time.
constexpr auto kStoredSheet = "SELECT * FROM order_sheet WHERE chartno_t = ? AND ymd_t = ? ORDER BY row_i";

// The chart number as the table holds it (trimmed, cut to its width).
QString storedChartNo(const QString &chartNo)
{
    // Passing through the column's own storing rule makes the searches use the text the inserts
    // store. The trim after it turns a chart number of blanks into an empty one, which the save
    // and the delete test for.
    return Schema::stored(sheetTable().columns().at(0), chartNo).toString().trimmed();
}

// Within one date only row_i has an effect; over all dates the lines of a date stay together,
// which the date rows of the history rely on.
QString dateSql() { return QStringLiteral(" ORDER BY ymd_t DESC, row_i ASC"); }

QString sheetKey(const QString &chart, const QString &ymd) { return chart + QLatin1Char('/') + ymd; }

std::optional<QByteArray> sheetStamp(const QString &chart, const QString &ymd, AdoConnection &db)
{
    return storedStamp(db, {Sql(kStoredSheet, {chart, ymd})});
}

// The question before a save over a sheet stored elsewhere since the screen
// read it; true for Yes.
bool askOverChangedSheet(const QString &chart, const QString &ymd, const QString &readTime)
{
    return askSaveOverChanged({QStringLiteral("오더지가"),
                               {QStringLiteral("챠트번호 : ") + chart,
                                QStringLiteral("오더일 : ") + orv::chart::dashedYmd(ymd),
                                QStringLiteral("이 화면에 불러온 시각 : ") + readTime},
                               QStringLiteral("이 화면의 오더지로"), QStringLiteral("이 화면의 오더지를"),
                               QStringLiteral("저장된 오더지를 다시 불러옵니다"), QStringLiteral("다른 곳에서 바뀐 오더지")});
}

// The columns here mirror those OrderSheet_Save_Read takes back from the grid; moving one means
// moving it in both. The history uses the same layout.
void writeLine(SpreadModel &grid, int r, const SheetLine &l)
{
    grid.setText(r, 1, l.code);
    grid.setText(r, 2, l.name);
    grid.setValue(r, 3, l.dose);
    grid.setValue(r, 4, l.times);
    grid.setText(r, 5, l.yb);
    grid.setText(r, 6, l.ybName);
    grid.setText(r, 7, l.addName);
    grid.setText(r, 8, l.drName);
    grid.setText(r, 9, l.nurseName);
    grid.setChecked(r, 10, l.checked != 0);
}

// The date rows of the history: light grey across, the date in column 2.
void writeDateRow(SpreadModel &grid, int r, const QString &ymd)
{
    const QColor grey = WinColor_To_QColor(Class_W_Const::Color_BlackWhite);
    for (int c = 1; c <= grid.MaxCols(); ++c)
        grid.setBackColor(r, c, grey);
    grid.setText(r, 2, orv::chart::dashedYmd(ymd));
}

void blankSheet(SpreadModel &sheet)
{
    sheet.setMaxRows(0);
    sheet.setMaxRows(kOrderSheetBlankRows);
}

} // namespace

Schema::Table orderSheetSchema() { return sheetTable().schema(); }

void setUpOrderSheetGrid(SpreadModel &grid, bool viewOnly)
{
    grid.setMaxCols(kOrderSheetCols);
    const QStringList headers{QStringLiteral("코드"),           QStringLiteral("Doctor's Order"),
                              QStringLiteral("Dos"),            QStringLiteral("횟수"),
                              QStringLiteral("용법"),           QStringLiteral("용법설명"),
                              QStringLiteral("추가설명"),       QStringLiteral("Dr's Signature"),
                              QStringLiteral("Nurse's Signature"), QStringLiteral("확인")};
    for (int c = 1; c <= kOrderSheetCols; ++c)
        grid.setText(0, c, headers.at(c - 1));
    const int widths[kOrderSheetCols] = {8, 28, 5, 5, 5, 14, 14, 12, 13, 4};
    for (int c = 1; c <= kOrderSheetCols; ++c)
        grid.setColumnWidth(c, widths[c - 1]);
    grid.setCellType(10, SpreadModel::CellType::Check);
    for (int c = 1; c <= kOrderSheetCols; ++c)
        grid.setLocked(c, viewOnly);
    for (const int c : {3, 4})
        grid.setNumberField(-1, c, orderSheetField(c));
}

Verdict OrderSheet_Load(SpreadModel &sheet, SpreadModel &history, bool &loaded, const QString &chartNo,
                        const QString &ymd, AdoConnection &db, StoredRead *read)
{
    if (loaded)
        return Verdict::done();
    loaded = true;
    history.setMaxRows(0);
    history.setMaxRows(kOrderSheetHistoryLines);
    blankSheet(sheet);
    const RowTable<SheetLine> &t = sheetTable();
    const QString chart = storedChartNo(chartNo);
    // Stamped before it is read: a change in between is asked about at the
    // save rather than lost.
    if (read)
        *read = {sheetKey(chart, ymd), sheetStamp(chart, ymd, db), Clock::nowHms()};
    const QString head = QStringLiteral("SELECT ") + t.select() + QStringLiteral(" FROM order_sheet WHERE chartno_t = ?");
    {
        AdoRecordset rs;
        const QueryResult r = rs.Open(db, Sql(head + QStringLiteral(" AND ymd_t = ?") + dateSql(), {chart, ymd}));
        if (r == QueryResult::Error)
            return orv::chart::failureOn(db);
        int i = 0;
        for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
            SheetLine l;
            t.read(rs, l);
            ++i;
            sheet.setMaxRows(i + kOrderSheetBlankRows);
            writeLine(sheet, i, l);
        }
    }
    AdoRecordset rs;
    // The limit counts order lines, not dates, so the oldest date shown may lack its last lines.
    // The date on the sheet is not left out here.
    const QueryResult r =
        rs.Open(db, Sql(head + dateSql() + QStringLiteral(" LIMIT ?"), {chart, kOrderSheetHistoryLines}));
    // 500 rows to begin with; the date rows take more.
    int out = 0;
    // Date rows come on top of the limit: 500 lines spread over 20 dates need 520 rows.
    const auto nextRow = [&history, &out] {
        if (++out > history.MaxRows())
            history.setMaxRows(out);
        return out;
    };
    QString lastDate;
    for (; r == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        SheetLine l;
        t.read(rs, l);
        // The test for 0 gives the first line its date row even if its date is empty and so equals
        // the initial lastDate.
        if (out == 0 || l.ymd != lastDate) {
            writeDateRow(history, nextRow(), l.ymd);
            lastDate = l.ymd;
        }
        writeLine(history, nextRow(), l);
    }
    // Cuts the unused rows off before the error test, so a failed history read leaves the history
    // empty and the loaded sheet in place.
    history.setMaxRows(out);
    if (r == QueryResult::Error)
        return orv::chart::failureOn(db);
    return Verdict::done();
}

void orderSheetCellChanged(SpreadModel &sheet, int col, int row, const QString &lookupYmd, AdoConnection &db)
{
    if (col != 1 || row < 1 || row > sheet.MaxRows())
        return;
    const QString code = trimSpaces(sheet.text(row, 1));
    if (code.isEmpty()) {
        sheet.clearText(1, row, kOrderSheetCols, row);
        return;
    }
    // Both forms of the date become eight digits: 2026-03-02 turns into 20260302.
    QString ymd = lookupYmd.trimmed();
    ymd.remove(QLatin1Char('-'));
    sheet.setText(row, 2, Class_W_Rec_Medi().Find_MediName_T(ymd, code, true, true, false, db));
}

NumberField orderSheetField(int col)
{
    // Any column but 3 gets the times field, so callers should pass 3 or 4 only.
    NumberField f = col == 3 ? doseField(QStringLiteral("Dos")) : daysField(QStringLiteral("횟수"));
    f.unitWord = true;
    return f;
}

Verdict OrderSheet_Save(const SpreadModel &sheet, const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    // Hands over a StoredRead that no load has filled, and drops the reopen flag.
    StoredRead none;
    return OrderSheet_Save_Read(sheet, chartNo, ymd, none, db).verdict;
}

SheetSave OrderSheet_Save_Read(const SpreadModel &sheet, const QString &chartNo, const QString &ymd, StoredRead &read,
                               AdoConnection &db)
{
    const QString chart = storedChartNo(chartNo);
    if (chart.isEmpty())
        return {};
    QList<SheetLine> lines;
    CellNumbers numbers(sheet);
    for (int r = 1; r <= sheet.MaxRows(); ++r) {
        if (trimSpaces(sheet.text(r, 1)).isEmpty() && trimSpaces(sheet.text(r, 2)).isEmpty())
            continue;
        lines.append({chart, ymd, int(lines.size()) + 1, sheet.text(r, 1), sheet.text(r, 2), numbers.read(r, 3),
                      numbers.read(r, 4), sheet.text(r, 5), sheet.text(r, 6), sheet.text(r, 7), sheet.text(r, 8),
                      sheet.text(r, 9), sheet.value(r, 10) != 0 ? 1 : 0});
    }
    // CellNumbers remembers a refusal from the loop, so one test after it is enough, and it comes
    // before the table is touched.
    if (!numbers.ok())
        return {numbers.verdict()};
    const RowTable<SheetLine> &t = sheetTable();
    ReadRecord stored(tableWriteLock(QStringLiteral("order_sheet")));
    stored.stamp = [&](AdoConnection &c) { return sheetStamp(chart, ymd, c); };
    // The delete must come first, as the new lines reuse the keys of the old ones (chart number,
    // date, line from 1). A sheet without filled rows ends after the delete and leaves the date
    // with no lines.
    stored.write = [&](AdoConnection &c) {
        if (!c.Exec(Sql(kDeleteDate, {chart, ymd})))
            return false;
        for (const SheetLine &l : lines)
            if (!c.Exec(t.insert(l)))
                return false;
        return true;
    };
    stored.ask = [&] { return askOverChangedSheet(chart, ymd, read.time); };
    const QString key = sheetKey(chart, ymd);
    const ReadRecordSave saved = saveOverRead(db, read.of(key), stored);
    if (saved.outcome == ReadRecordSave::Declined)
        return {Verdict::failed(), true};
    if (saved.outcome == ReadRecordSave::Failed)
        return {orv::chart::failureOn(db), false};
    // The next save is then compared with what this one wrote rather than with the first load. A
    // StoredRead of another patient or date is left as it is.
    if (read.of(key))
        read = {key, saved.written, Clock::nowHms()};
    return {Verdict::told(QStringLiteral("저장 완료")), false};
}

QString orderSheetDeleteQuestion() { return QStringLiteral("Order_Sheet(WorkSheet)을 삭제합니다."); }
QString orderSheetDeleteTitle() { return QStringLiteral("Order Sheet Delete"); }

Verdict OrderSheet_Delete(SpreadModel &sheet, const QString &chartNo, const QString &ymd,
                          const std::function<bool()> &confirm, StoredRead *read, AdoConnection &db)
{
    const QString chart = storedChartNo(chartNo);
    if (chart.isEmpty() || !confirm())
        return Verdict::done();
    const Verdict v = orv::chart::inOneTransactionVerdict(
        db, [&](AdoConnection &c) { return c.Exec(Sql(kDeleteDate, {chart, ymd})); });
    // Grid and stamp are left alone on failure, so the screen still shows the lines it had.
    if (!v.ok)
        return v;
    blankSheet(sheet);
    // What the screen read of the date is now what its delete left: none.
    if (read && read->of(sheetKey(chart, ymd)))
        *read = {read->key, noRowsStamp(), Clock::nowHms()};
    return v;
}

} // namespace orv::ward
