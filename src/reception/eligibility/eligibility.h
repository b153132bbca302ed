#pragma once
#include "app/base/verdict.h"
#include "reception/registration/registrationpanel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The eligibility inquiry of the front desk: the request handed to the
// insurer's companion program, the answer file it fills (`ini/nhicw.ini`,
// CP949, ten lines) and how an answer goes into the registration panel.
// Nothing here writes to the database; the receptionist saves the panel.
namespace orv::reception::Eligibility {

// Answer-file lines, 0-based.
enum Line {
    State = 0,   // "1" ready, "0" ended without an answer, else waiting
    CardNo = 1,  // 증번호; "1종"/"2종" for medical aid
    Code = 2,    // 조합기호
    Insured = 3, // 가입자명
    Patient = 4, // 수진자명
    Acquired = 6, // 취득일 "YYYYMMDD"
    Lost = 7,    // 상실일, empty while insured
    Insurer = 8, // 조합명칭
    LineCount = 10
};

// `ini/nhicw.ini` in the program folder.
QString answerFilePath();
// The answer file anew with a single empty line; false when it could not be written.
bool resetAnswerFile(const QString &path);

// A resident number the request goes on with: exactly 13 characters as typed.
bool requestable(const QString &juMin);
// The clipboard text the companion reads when it is started:
// "orvsql_nhic " + resident number + ";" + name.
QString clipboardText(const QString &juMin, const QString &name);
// The datagram "CH:" + trimmed resident number + ";" + name, in CP949.
QByteArray datagram(const QString &juMin, const QString &name);

enum class Poll { Waiting, Ended, Answered };
struct PollResult {
    Poll state = Poll::Ended;
    QStringList lines; // LineCount lines when answered
};
// One poll of the answer file: a missing file or state "0" ends polling; a
// state other than "1" keeps waiting; state "1" empties the file again and
// hands back its first ten lines (missing lines empty).
PollResult poll(const QString &path);

// Puts an answer (the ten lines) into the panel: the patient's name, the
// insurance class and one card row. The questions about which card row to
// write go through the message service. Verdicts: failed (nothing to show)
// when the panel was left as it was; a lost insurance, told "상실일이
// 있습니다." for the caller to show; otherwise done.
// Where a newer card goes on top, the older cards move down and the grid
// grows by one row, so no card is lost.
orv::app::Verdict apply(RegistrationPanel &panel, const QStringList &lines);

} // namespace orv::reception::Eligibility
