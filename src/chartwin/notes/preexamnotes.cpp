#include "chartwin/notes/preexamnotes.h"

#include "app/db/adorecordset.h"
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
constexpr auto kNoteInsert = "INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES (?, ?, ?, ?)";
// The code the chart's free-row search is asked with (no duplicate check).
constexpr auto kTextRowCode = "임시문자";

QString dashedDay(const QString &ymd) { return ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2); }

} // namespace

namespace orv::chartwin::Notes {

void Clear_Note_Grids(SpreadModel &note, SpreadModel &history)
{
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
                      AdoConnection &db)
{
    Clear_Note_Grids(note, history);
    const std::optional<QStringList> lines = preExamLines(chartNo, ymd, db);
    if (!lines)
        return Verdict::dbError(db.Errors);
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
    QString previous;
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString day = trimSpaces(rs.Text(QStringLiteral("ymd_t")));
            int r = history.MaxRows();
            if (r == 0 || day != previous) {
                history.setMaxRows(++r);
                history.setText(r, 1, dashedDay(day));
                history.setText(r, 2, day);
                history.setBackColor(r, 1, WinColor_To_QColor(kNoteDateBack));
                previous = day;
            }
            history.setMaxRows(++r);
            history.setText(r, 1, QStringLiteral("  ") + trimSpaces(rs.Text(QStringLiteral("yejin_t"))));
        }
    return Verdict::done();
}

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
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return Verdict::done();
    const QStringList lines = noteLines(note);
    TransactionScope tx(db);
    if (!tx.ok() || !db.Exec(Sql(kNoteDelete, {key, ymd})))
        return Verdict::refused(QStringLiteral("저장하지 못하였습니다."));
    for (int n = 1; n <= lines.size(); ++n)
        if (!db.Exec(Sql(kNoteInsert, {key, ymd, n, lines.at(n - 1)})))
            return Verdict::dbError(db.Errors);
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

NoteDeletion Delete_Pre_Exam(AdoConnection &db, const QString &chartNo, const QString &ymd)
{
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return NoteDeletion::Nothing;
    TransactionScope tx(db);
    if (tx.ok() && db.Exec(Sql(kNoteDelete, {key, ymd})) && tx.commit())
        return NoteDeletion::Deleted;
    return NoteDeletion::Failed;
}

QString deletionFailedText() { return QStringLiteral("삭제하지 못하였습니다."); }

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
    const int last = r + int(texts.size()) - 1;
    if (last > note.MaxRows())
        note.setMaxRows(last);
    for (const QString &t : texts)
        note.setText(r++, 1, t);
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
