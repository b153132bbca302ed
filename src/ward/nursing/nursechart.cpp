/*
 * Keeps a patient's notes in a grid and in the nurse_chart table in step, one cell change at a
 * time. A load puts one note in a row and tags the row with the note's number; a later change
 * reads that tag to choose between writing by number and storing by date and time. A tag that
 * reads 0 marks a row with nothing stored behind it. Tag and hidden key cells are rewritten only
 * after a successful write, so a refused one leaves the row tied to its former note.
 */
#include "ward/nursing/nursechart.h"

#include "app/db/adorecordset.h"
#include "app/db/storedstamp.h"
#include "app/db/writebatch.h"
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

// Dates are stored as YYYYMMDD and times as HHMM, so ordering these texts also orders the notes in
// time: 20260302 0930 comes before 20260302 1415.
constexpr auto kNotesOfPatient = "SELECT ymd_t, time_t, treatment_t, note_t, nursename_t, notekey_l FROM nurse_chart"
                                 " WHERE chartno_t = ? ORDER BY ymd_t ASC, time_t ASC";
constexpr auto kUpdateNoteOfKey = "UPDATE nurse_chart SET chartno_t = ?, ymd_t = ?, time_t = ?, treatment_t = ?,"
                                  " note_t = ?, nursename_t = ? WHERE chartno_t = ? AND notekey_l = ?";
constexpr auto kUpdateNoteAt = "UPDATE nurse_chart SET chartno_t = ?, ymd_t = ?, time_t = ?, treatment_t = ?,"
                               " note_t = ?, nursename_t = ? WHERE chartno_t = ? AND ymd_t = ? AND time_t = ?";
constexpr auto kInsertNote = "INSERT INTO nurse_chart (chartno_t, ymd_t, time_t, treatment_t, note_t, nursename_t)"
                             " VALUES (?, ?, ?, ?, ?, ?)";
constexpr auto kKeyOfNoteAt = "SELECT notekey_l FROM nurse_chart WHERE chartno_t = ? AND ymd_t = ? AND time_t = ?";
constexpr auto kDeleteNoteOfKey = "DELETE FROM nurse_chart WHERE chartno_t = ? AND notekey_l = ?";

// The weekday name of a date: YMD_WeekDay_T after its "YYYY-MM-DD ".
QString weekdayName(const QDate &date) { return Class_W_SubFunction::YMD_WeekDay_T(date).mid(11); }

// The values of a note in the table's column order, as the table stores them.
QVariantList noteValues(const QStringList &texts)
{
    // The texts must come in the order patient, date, time, treatment, note, signer, because each
    // is paired by position with its column and the SQL above binds six values in that order. A
    // position past the end of the list would give an empty text, not a failed access.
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
    grid.setRowTag(row, rs.Int(QStringLiteral("notekey_l")));
}

// The number of the note a row stands for; 0 for a row not stored.
int noteKeyOf(const SpreadModel &grid, int row) { return grid.rowTag(row).toInt(); }

// The row now stands for the note `key`, stored under `date` and `time`.
void keepStoredKey(SpreadModel &grid, int row, int key, const QString &date, const QString &time)
{
    grid.setText(row, Col::StoredDate, date);
    grid.setText(row, Col::StoredTime, time);
    grid.setRowTag(row, key);
}

// Deletes the note a row whose date or time was emptied stands for, and
// clears the row; a row never stored stays as it is.
Verdict deleteStoredNote(SpreadModel &grid, int row, const QString &patient, AdoConnection &db)
{
    const int key = noteKeyOf(grid, row);
    if (key == 0)
        return Verdict::done();
    const Verdict deleted = writeListedRow(db, Sql(kDeleteNoteOfKey, {patient, key}), {}, nurseNotesChangedElsewhere());
    if (deleted.ok) {
        // The clear runs through Col::Count, so the hidden date and time go too. With the tag
        // emptied the row counts as new: the next complete date and time typed here go through
        // storeNewNote.
        grid.clearText(Col::Date, row, Col::Count, row);
        grid.setRowTag(row, {});
    }
    return deleted;
}

// Stores a row not stored yet under its date and time, over the note stored
// there if any; the number of the note written, 0 when the write failed.
int storeNewNote(AdoConnection &db, const QVariantList &values)
{
    int key = 0;
    const QVariantList at = values.mid(0, 3);
    orv::chart::inOneTransaction(db, [&](AdoConnection &c) {
        if (!orv::chart::updateOrInsert(c, Sql(kUpdateNoteAt, values + at), Sql(kInsertNote, values)))
            return false;
        AdoRecordset rs;
        // The number is looked up by patient, date and time because the step before may have
        // updated an existing note or inserted a new one, and tells only whether it succeeded.
        if (rs.Open(c, Sql(kKeyOfNoteAt, at)) != QueryResult::Rows)
            return false;
        key = rs.Fields(0).toInt();
        return key != 0;
    });
    return key;
}

// Writes `values` (patient, date, time, texts) as the note row `row` stands
// for, or as a new row's note; the row then stands for the note written,
// under its new date and time.
Verdict storeRowNote(SpreadModel &grid, int row, const QVariantList &values, AdoConnection &db)
{
    int key = noteKeyOf(grid, row);
    if (key != 0) {
        const Verdict v = writeListedRow(db, Sql(kUpdateNoteOfKey, values + QVariantList{values.at(0), key}), {},
                                         nurseNotesChangedElsewhere());
        if (!v.ok)
            return v;
    } else if (key = storeNewNote(db, values); key == 0) {
        return orv::chart::failureOn(db);
    }
    // Date and time are taken from the values written, not from the cells, so the hidden cells
    // hold the 20260302 and 0930 form whatever the date cell shows.
    keepStoredKey(grid, row, key, values.at(1).toString(), values.at(2).toString());
    return Verdict::done();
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
        // The grid grows by one row before each note is written, so ten blank rows remain below:
        // the third note makes 13 rows. Rows 1 to 10 got their height above, which is why only the
        // new last row is set.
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
    // A bad date is refused only when the date cell was the one changed. A change elsewhere in
    // such a row goes on with newDate empty and ends at the completeness test below without
    // storing.
    if (col == Col::Date && !date.ok())
        return date.verdict();
    QString newDate;
    if (date.date.isValid()) {
        grid.setText(row, Col::Week, weekdayName(date.date));
        newDate = date.date.toString(QStringLiteral("yyyyMMdd"));
    }
    const QString newTime = trimSpaces(grid.text(row, Col::Time));
    // Only four characters are judged as a time. A shorter entry such as 93 is not refused here,
    // but stops at the completeness test.
    if (col == Col::Time && newTime.size() == 4)
        if (const TypedTime t = readTypedTime(newTime, grid.text(0, Col::Time)); !t.ok())
            return t.verdict();
    // Typing the date first on a new row also comes here, as the time is still empty;
    // deleteStoredNote then finds no number and leaves the row alone. Emptying another cell, such
    // as the note, does not delete.
    if ((col == Col::Date || col == Col::Time) && (date.blank || newTime.isEmpty()))
        return deleteStoredNote(grid, row, patient, db);
    // The time is read again because the check above ran only for a change of the time cell:
    // editing the note beside a time of 2599 must not store it.
    if (newDate.size() != 8 || newTime.size() != 4 || !readTypedTime(newTime, {}).ok())
        return Verdict::done();

    QString signer = grid.text(row, Col::Signer);
    if (trimSpaces(signer).isEmpty())
        signer = userName;
    const QVariantList values = noteValues({patient, newDate, newTime, grid.text(row, Col::Treatment),
                                            grid.text(row, Col::Note), signer});
    return storeRowNote(grid, row, values, db);
}

Verdict nurseNotesChangedElsewhere() { return linesChangedElsewhere(QStringLiteral("간호기록이")); }

} // namespace orv::ward
