#include "ward/nursing/nursechart.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"
#include "app/text/typedtime.h"
#include "chart/records/rowwriter.h"
#include "ward/wardschema.h"


using namespace orv::app;
namespace Col = orv::ward::NurseChartCol;

namespace orv::ward {

namespace {

constexpr auto kNotesOfPatient = "SELECT ymd_t, time_t, treatment_t, note_t, nursename_t FROM nurse_chart"
                                 " WHERE chartno_t = ? ORDER BY ymd_t ASC, time_t ASC";
constexpr auto kUpdateNote = "UPDATE nurse_chart SET chartno_t = ?, ymd_t = ?, time_t = ?, treatment_t = ?,"
                             " note_t = ?, nursename_t = ? WHERE chartno_t = ? AND ymd_t = ? AND time_t = ?";
constexpr auto kInsertNote = "INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
                             " VALUES (?, ?, ?, ?, ?, ?)";
constexpr auto kDeleteNote = "DELETE FROM nurse_chart WHERE chartno_t = ? AND ymd_t = ? AND time_t = ?";

// The weekday name of a date: YMD_WeekDay_T after its "YYYY-MM-DD ".
QString weekdayName(const QDate &date) { return Class_W_SubFunction::YMD_WeekDay_T(date).mid(11); }

// The values of a note in the table's column order, as the table stores them.
QVariantList noteValues(const QStringList &texts)
{
    const std::span<const Schema::Column> columns = nurseChartColumns();
    QVariantList values;
    for (std::size_t i = 0; i < columns.size(); ++i)
        values << Schema::stored(columns[i], trimSpaces(texts.value(qsizetype(i))));
    return values;
}

void fillNoteRow(SpreadModel &grid, int row, const AdoRecordset &rs)
{
    const QString ymd = trimSpaces(rs.Text(QStringLiteral("ymd_t")));
    const QString time = trimSpaces(rs.Text(QStringLiteral("time_t")));
    grid.setText(row, Col::Date, dashedYmd(ymd));
    if (const QDate d = ymdDate(ymd); d.isValid())
        grid.setText(row, Col::Week, weekdayName(d));
    grid.setText(row, Col::Time, time);
    grid.setText(row, Col::Treatment, trimSpaces(rs.Text(QStringLiteral("treatment_t"))));
    grid.setText(row, Col::Note, trimSpaces(rs.Text(QStringLiteral("note_t"))));
    grid.setText(row, Col::Signer, trimSpaces(rs.Text(QStringLiteral("nursename_t"))));
    grid.setText(row, Col::StoredDate, ymd);
    grid.setText(row, Col::StoredTime, time);
}

// Deletes the stored note of a row whose date or time was emptied, and
// clears the row; a row never stored stays as it is.
Verdict deleteStoredNote(SpreadModel &grid, int row, const QString &patient, AdoConnection &db)
{
    const QString storedDate = trimSpaces(grid.text(row, Col::StoredDate));
    const QString storedTime = trimSpaces(grid.text(row, Col::StoredTime));
    if (storedDate.isEmpty() || storedTime.isEmpty())
        return Verdict::done();
    const Verdict deleted = orv::chart::inOneTransactionVerdict(
        db, [&](AdoConnection &c) { return c.Exec(Sql(kDeleteNote, {patient, storedDate, storedTime})); });
    if (deleted.ok)
        grid.clearText(Col::Date, row, Col::Count, row);
    return deleted;
}

} // namespace

void setUpNurseChartGrid(SpreadModel &grid)
{
    if (grid.MaxCols() != Col::Count)
        grid.setMaxCols(Col::Count);
    const char *headers[] = {"Date", "Week", "Time", "Treatment", "Note", "Signature", "", ""};
    const int widths[] = {10, 7, 6, 30, 50, 10, 8, 4};
    for (int c = 1; c <= Col::Count; ++c) {
        grid.setText(0, c, QString::fromUtf8(headers[c - 1]));
        grid.setColumnWidth(c, widths[c - 1]);
    }
    grid.setColumnMask(Col::Time, QStringLiteral("99:99"));
    grid.setLocked(Col::Week, true);
    grid.setColumnHidden(Col::StoredDate, true);
    grid.setColumnHidden(Col::StoredTime, true);
}

Verdict NurseChart_Load(SpreadModel &grid, bool &loaded, const QString &chartNo, int rowHeight, AdoConnection &db)
{
    if (loaded)
        return Verdict::done();
    loaded = true;
    grid.setMaxRows(0);
    grid.setMaxRows(kNurseChartBlankRows);
    for (int r = 1; r <= kNurseChartBlankRows; ++r)
        grid.setRowHeight(r, rowHeight);
    grid.setActiveCell(Col::Date, 1);

    AdoRecordset rs;
    const QueryResult read = rs.Open(db, Sql(kNotesOfPatient, {trimSpaces(chartNo)}));
    if (read == QueryResult::Error)
        return orv::chart::failureOn(db);
    int notes = 0;
    for (; read == QueryResult::Rows && !rs.Eof(); rs.MoveNext()) {
        ++notes;
        grid.setMaxRows(notes + kNurseChartBlankRows);
        grid.setRowHeight(notes + kNurseChartBlankRows, rowHeight);
        fillNoteRow(grid, notes, rs);
    }
    grid.setActiveCell(Col::Date, notes + 1);
    return Verdict::done();
}

Verdict NurseChart_Change(SpreadModel &grid, int col, int row, const QString &chartNo, const QString &name,
                          const QString &userName, AdoConnection &db)
{
    const QString patient = trimSpaces(chartNo);
    if (patient.isEmpty() || trimSpaces(name).isEmpty() || row < 1 || row > grid.MaxRows())
        return Verdict::done();

    const TypedDate date = readTypedDate(grid.text(row, Col::Date), grid.text(0, Col::Date));
    if (col == Col::Date && !date.ok())
        return date.verdict();
    QString newDate;
    if (date.date.isValid()) {
        grid.setText(row, Col::Week, weekdayName(date.date));
        newDate = date.date.toString(QStringLiteral("yyyyMMdd"));
    }
    const QString newTime = trimSpaces(grid.text(row, Col::Time));
    if (col == Col::Time && newTime.size() == 4)
        if (const TypedTime t = readTypedTime(newTime, grid.text(0, Col::Time)); !t.ok())
            return t.verdict();
    if ((col == Col::Date || col == Col::Time) && (date.blank || newTime.isEmpty()))
        return deleteStoredNote(grid, row, patient, db);
    const QString storedDate = trimSpaces(grid.text(row, Col::StoredDate));
    const QString storedTime = trimSpaces(grid.text(row, Col::StoredTime));
    if (newDate.size() != 8 || newTime.size() != 4 || !readTypedTime(newTime, {}).ok())
        return Verdict::done();

    const bool stored = storedDate.size() == 8 && storedTime.size() == 4;
    QString signer = grid.text(row, Col::Signer);
    if (trimSpaces(signer).isEmpty())
        signer = userName;
    const QVariantList values = noteValues({patient, newDate, newTime, grid.text(row, Col::Treatment),
                                            grid.text(row, Col::Note), signer});
    const QVariantList key{patient, stored ? storedDate : newDate, stored ? storedTime : newTime};
    const Verdict written = orv::chart::inOneTransactionVerdict(db, [&](AdoConnection &c) {
        return orv::chart::updateOrInsert(c, Sql(kUpdateNote, values + key), Sql(kInsertNote, values));
    });
    if (!written.ok)
        return written;
    grid.setText(row, Col::StoredDate, newDate);
    grid.setText(row, Col::StoredTime, newTime);
    return Verdict::done();
}

} // namespace orv::ward
