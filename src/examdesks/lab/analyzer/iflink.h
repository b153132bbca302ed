#pragma once
#include <QString>
#include <QStringList>

// The analyzer line's settings as the interface list and the settings page
// give them, and the sample numbers the list hands out.
namespace orv::examdesks {

// The port number of "COM1".."COM4": the numeric value of the text's last
// character (0 when it is no digit).
int IF_PortNumber(const QString &port);

// The line settings text: baud rate, the first letter of the parity word,
// data bits and stop bits, joined by "," ("9600,N,8,1").
QString IF_LineSettings(const QString &baud, const QString &parity, const QString &dataBits, const QString &stopBits);

// The sample number a newly ticked row gets: the first of last + 1,
// last + 2, ... that no row carries (`sampleNos`, compared by numeric value;
// empty cells carry none).
int IF_NextSampleNumber(const QStringList &sampleNos, int last);

} // namespace orv::examdesks
