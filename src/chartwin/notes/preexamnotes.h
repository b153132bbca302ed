#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv::app {
class AdoConnection;
class SpreadModel;
} // namespace orv::app

// The pre-examination note (`yejin`): the lines a nurse or receptionist
// writes for a patient and date before the doctor sees him, one row per line
// numbered 1..n without gaps, each at most 60 bytes of the Korean code page.
// The window's note grid `Sp_W_Yejin` holds one line per row in column 1;
// the stored-note list `Sp_W_YejinList` shows a date row and its lines.
namespace orv::chartwin::Notes {

inline constexpr int kNoteRows = 50;
inline constexpr int kNoteLineBytes = 60;
// Background of a date row of the stored-note list (light grey).
inline constexpr qint32 kNoteDateBack = 12632256;

// Empties the stored-note list and the note, and gives the note its 50
// empty rows.
void Clear_Note_Grids(orv::app::SpreadModel &note, orv::app::SpreadModel &history);

// The stored lines of the patient and date, in line order, trimmed; empty
// for a blank chart number; nothing when the read failed (the database's
// text in db.Errors).
std::optional<QStringList> preExamLines(const QString &chartNo, const QString &ymd,
                                        orv::app::AdoConnection &db = orv::app::programDb());
// The note a window read: the patient and date (chart number empty: none),
// the stamp of the stored note then (nullopt: that read failed) and the time
// "HH:MM:SS".
struct NoteRead {
    QString chartNo;
    QString ymd;
    std::optional<QByteArray> stamp;
    QString time;
};
// Clears both grids, then puts the stored lines into the note's rows 1..n;
// `read`, when given, remembers what was read. Verdict: the database's
// error when they could not be read (the note then empty).
orv::app::Verdict Load_Pre_Exam(orv::app::SpreadModel &note, orv::app::SpreadModel &history, const QString &chartNo,
                                const QString &ymd, orv::app::AdoConnection &db = orv::app::programDb(),
                                NoteRead *read = nullptr);
// The stored note into the list: for each date (newest first) a date row
// (column 1 "YYYY-MM-DD" on light grey, column 2 "YYYYMMDD"), then a row per
// line, two blanks and its text. Empty for a blank chart number. Verdict as
// Load_Pre_Exam's.
orv::app::Verdict Load_Pre_Exam_History(orv::app::SpreadModel &history, const QString &chartNo, const QString &ymd,
                                        orv::app::AdoConnection &db = orv::app::programDb());

// The lines saved from the note: each row's text that is not blank, in row
// order, trimmed and cut to 60 bytes without splitting a character.
QStringList noteLines(const orv::app::SpreadModel &note);

// Replaces the stored note of the patient and date by the note's lines, in
// one transaction (a note without lines deletes the stored one). Nothing
// for a blank chart number. Verdicts: "저장하지 못하였습니다." when the old
// lines could not be deleted, the database's first error when the new ones
// could not be written; either way the stored note is as it was.
orv::app::Verdict Save_Pre_Exam(orv::app::AdoConnection &db, const QString &chartNo, const QString &ymd,
                                const orv::app::SpreadModel &note);
// Save_Pre_Exam over the note a window read (`read`, then what the save
// wrote): a note stored elsewhere since is written over only after the user
// agreed to the question naming the patient, the date and when it was read
// (title "다른 곳에서 바뀐 예진", Yes/No, No the default); No writes nothing
// and gives `reopen`.
struct NoteSave {
    orv::app::Verdict verdict;
    bool reopen = false;
};
NoteSave Save_Read_Pre_Exam(orv::app::AdoConnection &db, const QString &chartNo, const QString &ymd,
                            const orv::app::SpreadModel &note, NoteRead &read);

// What deleting the stored note did.
enum class NoteDeletion { Nothing, Deleted, Failed };
// Deletes the stored note of the patient and date (nothing for a blank
// chart number). The window empties its note after Deleted and shows
// deletionFailedText() after Failed.
NoteDeletion Delete_Pre_Exam(orv::app::AdoConnection &db, const QString &chartNo, const QString &ymd);
QString deletionFailedText();

// The note's first free line: the row after the last row whose text is not
// blank; 1 for an empty note.
int SlipSpread_NotInRow_I(const orv::app::SpreadModel &note);
// Puts `texts` into consecutive note rows from the first free line (the
// note grows when they pass its end) and makes the last row written the
// active cell; returns it (0 when there was nothing to put).
int putNoteLines(orv::app::SpreadModel &note, const QStringList &texts);

// Copies the note's lines that are not blank into the doctor's order grid
// `slip` as text rows (column 2, empty code), from the row after the last
// row in use (2 for an empty grid) on, the grid's active cell following on
// the row after the last copied line. Lines past the grid's largest size
// are not copied. Returns the number of lines copied.
int copyNoteIntoChart(const orv::app::SpreadModel &note, orv::app::SpreadModel &slip);

} // namespace orv::chartwin::Notes
