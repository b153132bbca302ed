#pragma once
#include "app/base/verdict.h"

#include <QByteArray>
#include <QString>

class Class_W_Rec_Chart_Head;

// The wireless prescription hand-off: for every prescription printed, one
// line appended to "KRD" + MMDD (month and day of the chart date) + ".txt"
// in the send folder, which an outside relay reads.
namespace orv::billing {

// The file in `sendFolder` (a configured path, mapped like every Windows
// path of the settings) for chart date "YYYYMMDD".
QString handOffFile(const QString &sendFolder, const QString &ymd);
// Department, room and in/outpatient code, each as two digits, ",", the
// chart number, CR LF: "010201,12345\r\n".
QByteArray handOffLine(const Class_W_Rec_Chart_Head &head);
// Appends the head's line to its file, opened for appending and closed at
// once. Refused, naming the file, when it cannot be written.
orv::app::Verdict appendHandOff(const QString &sendFolder, const Class_W_Rec_Chart_Head &head);

} // namespace orv::billing
