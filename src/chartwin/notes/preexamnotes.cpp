/*
 * Carries pre-examination notes between the `yejin` table and the window's grids. A load stamps
 * the stored note into a NoteRead and then fills the grid; a save gathers the grid's lines and
 * hands saveOverRead that stamp together with callbacks that stamp, rewrite and ask. The same
 * NoteRead therefore has to travel from the load to the save, which refreshes it for the next one.
 * The remaining functions delete a stored note, append texts below the last written line, and copy
 * the lines into the doctor's order grid.
 */
#include "chartwin/notes/preexamnotes.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "chart/grids/slipgrid.h"

using namespace orv::app;

namespace {

constexpr auto kNoteLinesOfDay = "SELECT yejin_t FROM yejin WHERE chartno_t = ? AND ymd_t = ? ORDER BY row_i";
constexpr auto kNoteRowsOfDay =
    "SELECT ymd_t, row_i, yejin_t FROM yejin WHERE chartno_t = ? AND ymd_t = ? ORDER BY ymd_t DESC, row_i ASC";
constexpr auto kNoteDelete = "DELETE FROM yejin WHERE chartno_t = ? AND ymd_t = ?";
constexpr auto kStoredNote = "SELECT * FROM yejin WHERE chartno_t = ? AND ymd_t = ? ORDER BY row_i";
constexpr auto kNoteInsert = "INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES (?, ?, ?, ?)";
// The code the chart's free-row search is asked with (no duplicate check).
constexpr auto kTextRowCode = "임시문자";

QString dashedDay(const QString &ymd) { return ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2); }

// The stamp query selects whole rows in line order, not just the text, and serves both the load
// and the save. Both must use the same query, or their stamps could not be compared.
std::optional<QByteArray> noteStamp(const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    return storedStamp(db, {Sql(kStoredNote, {chartNo, ymd})});
}

// The question before a save over a note stored elsewhere since the window
// read it; true for Yes.
bool askOverChangedNote(const orv::chartwin::Notes::NoteRead &read)
{
    return askSaveOverChanged({QStringLiteral("예진 내용이"),
                               {QStringLiteral("챠트번호 : ") + read.chartNo,
                                QStringLiteral("예진일 : ") + dashedDay(read.ymd),
                                QStringLiteral("이 화면에 불러온 시각 : ") + read.time},
                               QStringLiteral("이 화면의 예진으로"), QStringLiteral("이 화면의 예진을"),
                               QStringLiteral("저장된 예진을 다시 불러옵니다"), QStringLiteral("다른 곳에서 바뀐 예진")});
}

} // namespace

namespace orv::chartwin::Notes {

void Clear_Note_Grids(SpreadModel &note, SpreadModel &history)
{
    // The note goes to 0 rows before it gets its 50, because setting 50 directly would keep the
    // text of rows that already exist.
    history.setMaxRows(0);
    note.setMaxRows(0);
    note.setMaxCols(std::max(note.MaxCols(), 1));
    note.setMaxRows(kNoteRows);
}

std::optional<QStringList> preExamLines(const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    QStringList lines;
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return lines;
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kNoteLinesOfDay, {key, ymd}));
    if (found == QueryResult::Error)
        return std::nullopt;
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            lines << trimSpaces(rs.Text(QStringLiteral("yejin_t")));
    return lines;
}

Verdict Load_Pre_Exam(SpreadModel &note, SpreadModel &history, const QString &chartNo, const QString &ymd,
                      AdoConnection &db, NoteRead *read)
{
    Clear_Note_Grids(note, history);
    // Stamped before it is read: a change in between is asked about at the
    // save rather than lost.
    if (read)
        *read = {trimSpaces(chartNo), ymd, noteStamp(trimSpaces(chartNo), ymd, db), Clock::nowHms()};
    const std::optional<QStringList> lines = preExamLines(chartNo, ymd, db);
    if (!lines)
        return Verdict::dbError(db.Errors);
    // The grid grows but does not shrink here: 12 lines leave the 50 empty rows of
    // Clear_Note_Grids in place, 63 lines make it 63 rows.
    if (lines->size() > note.MaxRows())
        note.setMaxRows(int(lines->size()));
    for (int r = 1; r <= lines->size(); ++r)
        note.setText(r, 1, lines->at(r - 1));
    return Verdict::done();
}

Verdict Load_Pre_Exam_History(SpreadModel &history, const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    history.setMaxRows(0);
    history.setMaxCols(std::max(history.MaxCols(), 2));
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return Verdict::done();
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kNoteRowsOfDay, {key, ymd}));
    if (found == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    // A date row is added when the day differs from the previous record's, which relies on the
    // query's order by date. The test for row 0 covers the first record, whose day could otherwise
    // equal the still empty `previous`. Two lines of one date give row 1 the date and rows 2 and 3
    // the lines.
    QString previous;
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString day = trimSpaces(rs.Text(QStringLiteral("ymd_t")));
            int r = history.MaxRows();
            if (r == 0 || day != previous) {
                history.setMaxRows(++r);
                history.setText(r, 1, dashedDay(day));
                // Column 2 keeps the date without dashes, the form the queries take; text rows
                // leave it unset, which tells the two kinds of row apart.
                history.setText(r, 2, day);
                history.setBackColor(r, 1, WinColor_To_QColor(kNoteDateBack));
                previous = day;
            }
            history.setMaxRows(++r);
            history.setText(r, 1, QStringLiteral("  ") + trimSpaces(rs.Text(QStringLiteral("yejin_t"))));
        }
    return Verdict::done();
}

// Blank rows are left out, so the lines close up: text in grid rows 1, 2 and 5 comes back as three
// lines, which the save numbers 1 to 3.
QStringList noteLines(const SpreadModel &note)
{
    QStringList lines;
    for (int r = 1; r <= note.MaxRows(); ++r) {
        const QString text = trimSpaces(note.text(r, 1));
        if (!text.isEmpty())
            lines << Class_W_SubFunction::StringOverCheck(text, kNoteLineBytes);
    }
    return lines;
}

Verdict Save_Pre_Exam(AdoConnection &db, const QString &chartNo, const QString &ymd, const SpreadModel &note)
{
    // An empty NoteRead cannot match a chart number that is not blank, so the save runs without a
    // stamp and leaves `none` unchanged.
    NoteRead none;
    return Save_Read_Pre_Exam(db, chartNo, ymd, note, none).verdict;
}

NoteSave Save_Read_Pre_Exam(AdoConnection &db, const QString &chartNo, const QString &ymd, const SpreadModel &note,
                            NoteRead &read)
{
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return {};
    const QStringList lines = noteLines(note);
    // Set inside the write callback and read after saveOverRead returns, to tell a failed delete
    // from a failure that came later.
    bool deleted = false;
    ReadRecord stored(tableWriteLock(QStringLiteral("yejin")));
    stored.stamp = [&](AdoConnection &c) { return noteStamp(key, ymd, c); };
    stored.write = [&](AdoConnection &c) {
        // All old lines go first: when five lines become three, rows 4 and 5 must not survive, and
        // the new lines take over the numbers from 1. A failed delete skips the inserts.
        deleted = c.Exec(Sql(kNoteDelete, {key, ymd}));
        for (int n = 1; deleted && n <= lines.size(); ++n)
            if (!c.Exec(Sql(kNoteInsert, {key, ymd, n, lines.at(n - 1)})))
                return false;
        return deleted;
    };
    stored.ask = [&read] { return askOverChangedNote(read); };
    // The stamp counts only for the patient and date it was taken for. After a switch to another
    // patient or date it would describe a different note, so no stamp is passed on.
    const bool readHere = read.chartNo == key && read.ymd == ymd;
    const ReadRecordSave saved = saveOverRead(db, readHere ? read.stamp : std::nullopt, stored);
    if (saved.outcome == ReadRecordSave::Declined)
        return {Verdict::failed(), true};
    // The database's errors are shown when the delete had gone through or when tellsItAll accepts
    // the first error; otherwise the general refusal is shown. value(0) gives an empty string when
    // the error list is empty.
    if (saved.outcome == ReadRecordSave::Failed)
        return {deleted || AdoConnection::tellsItAll(saved.errors.value(0))
                    ? Verdict::dbError(saved.errors)
                    : Verdict::refused(QStringLiteral("저장하지 못하였습니다.")),
                false};
    // The window now holds what was just written, so the new stamp replaces the old one; otherwise
    // the next save would take this one for a change made elsewhere.
    if (readHere)
        read = {key, ymd, saved.written, Clock::nowHms()};
    return {};
}

NoteDeletion Delete_Pre_Exam(AdoConnection &db, const QString &chartNo, const QString &ymd)
{
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return NoteDeletion::Nothing;
    TransactionScope tx(db);
    // Deleted is reported only after the commit succeeded; a failure at any of the three steps
    // gives Failed.
    if (tx.ok() && db.Exec(Sql(kNoteDelete, {key, ymd})) && tx.commit())
        return NoteDeletion::Deleted;
    return NoteDeletion::Failed;
}

QString deletionFailedText() { return QStringLiteral("삭제하지 못하였습니다."); }

// Searches upward from the end, so gaps between lines are not filled: text in rows 1 and 4 gives
// 5. With row 50 of 50 in use the result is 51, outside the grid, and a caller that writes there
// must grow it first.
int SlipSpread_NotInRow_I(const SpreadModel &note)
{
    for (int r = note.MaxRows(); r >= 1; --r)
        if (!trimSpaces(note.text(r, 1)).isEmpty())
            return r + 1;
    return 1;
}

int putNoteLines(SpreadModel &note, const QStringList &texts)
{
    if (texts.isEmpty())
        return 0;
    int r = SlipSpread_NotInRow_I(note);
    // Worked out before the loop moves `r`. With text down to row 49 and three texts, `r` is 50
    // and `last` 52, so the grid grows to 52 rows.
    const int last = r + int(texts.size()) - 1;
    if (last > note.MaxRows())
        note.setMaxRows(last);
    for (const QString &t : texts)
        note.setText(r++, 1, t);
    // setActiveCell takes the column first, unlike setText, which takes the row first.
    note.setActiveCell(1, last);
    return last;
}

int copyNoteIntoChart(const SpreadModel &note, SpreadModel &slip)
{
    using orv::chart::ChartVariant;
    int copied = 0;
    for (int n = 1; n <= note.MaxRows(); ++n) {
        const QString text = trimSpaces(note.text(n, 1));
        if (text.isEmpty())
            continue;
        // The free row is asked for again for each line, after the line before it has been
        // written. A result of 0 means there is no room left and ends the copy, so the returned
        // count can be lower than the number of lines.
        const int r = orv::chart::SlipSpread_NotInRow_I(slip, ChartVariant::Doctor, QString::fromUtf8(kTextRowCode),
                                                        false, QString(), false);
        if (r == 0)
            break;
        slip.setText(r, 2, text);
        slip.setActiveCell(1, r + 1);
        ++copied;
    }
    return copied;
}

} // namespace orv::chartwin::Notes
