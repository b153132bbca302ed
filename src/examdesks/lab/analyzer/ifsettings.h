#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The analyzer's settings files of the workstation, under the program
// folder: "ini/ifcomm.ini" (six lines: equipment, port, baud rate, parity,
// data bits, stop bits) and "ini/ifsno.ini" (the date the counter was
// written, yyyy-mm-dd, and the last sample number given out).
namespace orv::examdesks {

struct IfComm {
    QString equipment, port, baud, parity, dataBits, stopBits;
    bool operator==(const IfComm &) const = default;
};

// The lists the settings offer.
const QStringList &ifEquipments();
const QStringList &ifPorts();
const QStringList &ifBauds();
const QStringList &ifParities();
const QStringList &ifDataBits();
const QStringList &ifStopBits();

QString ifCommFile();
QString ifSnoFile();

// The six lines of `path`; none when the file is missing (missing lines read empty).
std::optional<IfComm> ifCommRead(const QString &path = ifCommFile());
// Replaces the file by the six lines; false when it could not be written.
bool ifCommWrite(const IfComm &comm, const QString &path = ifCommFile());

// The last sample number the counter file holds for `dateText`
// (yyyy-mm-dd): its second line when its first line is that date, else 0;
// 0 without the file.
QString ifLastSampleFor(const QString &dateText, const QString &path = ifSnoFile());
// Replaces the counter file by `dateText` and `last`.
bool ifSnoWrite(const QString &dateText, const QString &last, const QString &path = ifSnoFile());

} // namespace orv::examdesks
