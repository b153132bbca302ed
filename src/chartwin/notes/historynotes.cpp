/*
 * Loads and saves the history note kept for a chart number, and expands abbreviations typed into
 * its text box. History_Load gets the note from History_Read and fills the box, adding a heading
 * for the chart day in the doctor's chart. History_Save goes the other way: historySaveText
 * prepares the box text, then an update, or an insert when no row was updated, runs in one
 * transaction. historyAbbrevExpand touches no database and returns the new box text.
 */
#include "chartwin/notes/historynotes.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/trimspaces.h"
#include "chart/screen/chartscreen.h"

using namespace orv::app;
using orv::chart::ChartVariant;

namespace {

constexpr auto kHistoryOfPatient = "SELECT Value_T FROM history WHERE ChartNo_T = ?";
constexpr auto kHistoryUpdate = "UPDATE history SET Value_T = ? WHERE ChartNo_T = ?";
constexpr auto kHistoryInsert = "INSERT INTO history (ChartNo_T, Value_T) VALUES (?, ?)";
const QString kCrLf = QStringLiteral("\r\n");

// Every line break as CR LF (the text box gives back lone LFs).
QString crLfBreaks(const QString &text)
{
    QString t = text;
    // Pairs are reduced to LF first; otherwise the second replace would turn CR LF into CR CR LF.
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), kCrLf);
    return t;
}

// Cuts by position, so it needs eight digits: "20240305" becomes "[2024-03-05]".
QString dayHeading(const QString &ymd)
{
    return QLatin1Char('[') + ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2) +
           QLatin1Char(']');
}

} // namespace

namespace orv::chartwin::Notes {

// nullopt means the read failed; a blank chart number or a missing row gives an empty string, so
// callers can tell an error from no note.
std::optional<QString> History_Read(const QString &chartNo, AdoConnection &db)
{
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty())
        return QString();
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kHistoryOfPatient, {key}));
    if (found == QueryResult::Error)
        return std::nullopt;
    return found == QueryResult::Rows ? trimSpaces(rs.Text(QStringLiteral("Value_T"))) : QString();
}

QString historyWithHeading(const QString &note, bool dayHeadingOn, const QString &chartYmd)
{
    const QString box = trimSpaces(note);
    if (!dayHeadingOn)
        return box.isEmpty() ? QString() : box + kCrLf;
    const QString heading = dayHeading(chartYmd);
    if (box.isEmpty())
        return heading + kCrLf;
    // A day already headed in the note gets no second heading when it is loaded again.
    if (box.contains(heading))
        return box + kCrLf;
    return box + kCrLf + kCrLf + heading + kCrLf;
}

Verdict History_Load(orv::chart::ChartScreen &s, const QString &chartNo, AdoConnection &db)
{
    const std::optional<QString> read = History_Read(chartNo, db);
    const QString note = read.value_or(QString());
    if (s.variant == ChartVariant::Doctor)
        s.Text_W_History = historyWithHeading(note, Setup_Rec().User.Cho_HistoryDay_B, s.DateCombo_W_Slip);
    else if (!note.isEmpty())
        s.Text_W_History = note;
    return read ? Verdict::done() : Verdict::dbError(db.Errors);
}

QString historySaveText(const QString &boxText, ChartVariant v)
{
    QString t = crLfBreaks(trimSpaces(boxText));
    // Loading ends the doctor's text with a line break; without this loop it would be stored as
    // part of the note.
    if (v == ChartVariant::Doctor)
        while (t.endsWith(kCrLf))
            t.chop(kCrLf.size());
    return t;
}

Verdict History_Save(AdoConnection &db, const QString &chartNo, const QString &patientName, const QString &boxText,
                     ChartVariant v)
{
    const QString key = trimSpaces(chartNo);
    if (key.isEmpty() || trimSpaces(patientName).isEmpty())
        return Verdict::done();
    QString value = historySaveText(boxText, v);
    // An emptied note is stored as one space, which History_Read trims away again.
    if (value.isEmpty())
        value = QStringLiteral(" ");
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    const int updated = db.ExecAffected(Sql(kHistoryUpdate, {value, key}));
    if (updated < 0)
        return Verdict::dbError(db.Errors);
    if (updated == 0 && !db.Exec(Sql(kHistoryInsert, {key, value})))
        return Verdict::dbError(db.Errors);
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

// Looks up just the last line: "abc", a break and "ha" searches column 3 for "ha" and puts the
// phrase of column 4 in its place, followed by a break. The doctor's chart ignores case, the first
// match wins, and nullopt means there is nothing to replace.
std::optional<QString> historyAbbrevExpand(const QString &boxText, const SpreadModel &list0, ChartVariant v)
{
    const QString text = crLfBreaks(boxText);
    const qsizetype cut = text.lastIndexOf(kCrLf);
    const QString before = cut < 0 ? QString() : text.left(cut + kCrLf.size());
    const QString lastLine = cut < 0 ? text : text.mid(cut + kCrLf.size());
    const QString typed = trimSpaces(lastLine);
    if (typed.isEmpty() || typed == QStringLiteral("\r") || typed == QStringLiteral("\n"))
        return std::nullopt;
    const bool doctor = v == ChartVariant::Doctor;
    const QString wanted = doctor ? typed.toUpper() : typed;
    for (int r = 1; r <= list0.MaxRows(); ++r) {
        const QString code = trimSpaces(list0.text(r, 3));
        if ((doctor ? code.toUpper() : code) != wanted)
            continue;
        const QString phrase = list0.text(r, 4);
        // `before` ends with its CR LF, so a size of 2 is a lone empty first line, which is
        // dropped.
        return before.size() < 3 ? phrase + kCrLf : before + phrase + kCrLf;
    }
    return std::nullopt;
}

} // namespace orv::chartwin::Notes
