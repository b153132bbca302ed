#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "chart/screen/chartvariant.h"

#include <QString>

#include <optional>

namespace orv::app {
class AdoConnection;
class SpreadModel;
} // namespace orv::app

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

// The patient's history note (`history`, one row per chart number): past
// illnesses, allergies, running remarks, shown in `Text_W_History` of both
// chart windows and saved back as a whole. Line breaks are CR LF in the
// table; the rules read a lone LF (what the text box gives back) as a line
// break too.
namespace orv::chartwin::Notes {

// The stored note of the patient, trimmed of blanks; empty when there is
// none or for a blank chart number; nothing when the read failed (the
// database's text in db.Errors).
std::optional<QString> History_Read(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());

// The doctor's chart's box after loading `note`: with `dayHeading`
// (Cho_HistoryDay_B) the heading "[YYYY-MM-DD]" of `chartYmd` ("YYYYMMDD")
// is the whole text of an empty note (followed by CR LF), a note holding it
// gets CR LF, any other note CR LF, CR LF, the heading and CR LF. Without
// it a note that is not empty gets CR LF and an empty one stays empty.
QString historyWithHeading(const QString &note, bool dayHeading, const QString &chartYmd);

// Loads the note of the screen's patient into `Text_W_History`: the doctor's
// chart empties the box, then shows the note with its heading (user option
// Cho_HistoryDay_B, the chart date); the administration chart shows a found
// note as it is and leaves the box alone when there is none. A failed read
// loads as no note; its verdict is the database's error, for the window to
// show.
orv::app::Verdict History_Load(orv::chart::ChartScreen &s, const QString &chartNo,
                               orv::app::AdoConnection &db = orv::app::programDb());

// The text saved for the box's text: trimmed of blanks; the doctor's chart
// also removes every line break at its end, the administration chart keeps
// them. Line breaks become CR LF.
QString historySaveText(const QString &boxText, orv::chart::ChartVariant v);

// Writes the note of `chartNo` (trimmed), adding the row when the patient
// has none; an empty text is stored as " ". Nothing is saved (done) when
// the chart number or the patient's name is blank (no patient open).
// Verdict: the database's first error when the write failed (rolled back,
// the box keeps its text for the next try).
orv::app::Verdict History_Save(orv::app::AdoConnection &db, const QString &chartNo, const QString &patientName,
                               const QString &boxText, orv::chart::ChartVariant v);

// Enter in the note box: the last line (after the last line break), trimmed,
// looked up as an abbreviation in column 3 of pick list 0's entry grid
// (`list0`), from row 1, the first match winning; the doctor's chart
// compares upper-cased, the administration chart exactly. The new text of
// the box: the phrase (column 4) and CR LF when the text before the last
// line is shorter than 3 characters, else that text, the phrase and CR LF.
// Nothing (no change) for a blank last line or without a match.
std::optional<QString> historyAbbrevExpand(const QString &boxText, const orv::app::SpreadModel &list0,
                                           orv::chart::ChartVariant v);

} // namespace orv::chartwin::Notes
