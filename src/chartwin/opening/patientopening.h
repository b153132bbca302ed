#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Class_W_Rec_Person;

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The rules of opening a patient in the chart windows that are not the
// chart load itself: the window caption, the capture hand-off file, the
// list of earlier personal memos, the patient-memo boxes and the captions
// the opening writes.
namespace orv::chartwin::Opening {

// The caption of a chart window with a patient open: "OrvSql User : " +
// user + " | [" + insured person + "]" + " 기호(" + insurer number + insurer
// name + ")" + " 증번호(" + card number + ")" + " Tel(" + home telephone + ")"
// + " Addr(" + postal code + ")" + address 1 + " " + address 2.
QString patientCaption(const QString &userName, const Class_W_Rec_Person &p);

// The capture hand-off file the outside image-capture program reads, in the
// data folder.
QString captureFile();
// Its bytes: the trimmed chart number and the trimmed name, each ended by
// CR LF, in CP949.
QByteArray captureBytes(const QString &chartNo, const QString &name);
// Rewrites the file, readable by its owner only. A file that cannot be
// written is left as it is (false); the opening goes on.
bool writeCaptureFile(const QString &chartNo, const QString &name);

// The earlier personal memos of the patient: of the 100 newest chart heads
// (all departments, newest first), each memo that is not blank as a header
// "[ YYYY-MM-DD ] " followed by 20 "-", CR LF and the memo as stored; blocks
// joined by CR LF. Empty for a blank chart number. Nothing when the read
// failed (the database's text in db.Errors).
std::optional<QString> OldMemo_Load(const QString &chartNo, orv::app::AdoConnection &db = orv::app::programDb());

// A patient memo as it is stored: trimmed, cut to 60 CP949 bytes without
// splitting a character, a single blank when empty.
QString patientMemoText(const QString &text);
// Stores memo box 0 (`MemoSend_T`) or 1 (`Memo_T`) of the patient, the
// value bound. Verdicts: done; failed (nothing stored, nothing to show) for
// a blank chart number; the database's error when the statement failed.
orv::app::Verdict savePatientMemo(const QString &chartNo, int box, const QString &text,
                                  orv::app::AdoConnection &db = orv::app::programDb());

// Row 1 column 3 of the order grid: the year's and the month's
// chronic-disease counts "y/m" when either is above 0, else empty.
QString chronicCountText(short year, short month);
// The balance panel: "외래입원" when there is none, else the amount.
QString balanceCaption(double balance);
// The day's physiotherapy count cell: "PT:" + count.
QString physiotherapyCountText(short count);

// The patient's reading reports (ReportList_Search). The report table comes
// with the reading desk: until it exists the list stays empty without a
// message (the catalogue is asked once per run).
void reportListLoad(orv::app::SpreadModel &grid, const QString &chartNo);
// Forgets what the catalogue said (the subsystem's reset).
void resetReportTableCheck();

// The number of pre-examination notes of the patient and date; nothing when
// the read failed (the database's text in db.Errors).
std::optional<int> preExaminationCount(const QString &chartNo, const QString &ymd,
                                       orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chartwin::Opening
