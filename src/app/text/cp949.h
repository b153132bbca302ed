#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Conversion between texts in memory and the Korean code page 949 (CP949,
// the unified Hangul code). Every width the system measures is in these bytes.
namespace orv::app::Cp949 {

// Text to CP949 bytes. Characters the code page cannot hold become '?'.
QByteArray encode(const QString &text);

// Whether every character of `text` has a CP949 form.
bool canEncode(const QString &text);

// CP949 bytes to text. An incomplete or invalid sequence becomes U+FFFD
// for its lead byte; decoding carries on with the next byte.
QString decode(const QByteArray &bytes);

// Lines of a CP949 text file ended by CR LF (or LF); empty when it cannot be
// read or is no regular file (a FIFO there is never waited on), with
// `exists` (when given) telling whether it was read.
QStringList readLines(const QString &path, bool *exists = nullptr);

// Writes `lines` as a CP949 text file, each ended by CR LF, whole or not at
// all, creating the missing folders; false when it cannot be written.
bool writeLines(const QString &path, const QStringList &lines);

// True when `lead` opens a double-byte character (0x81..0xFE).
inline bool isLeadByte(unsigned char lead) { return lead >= 0x81 && lead <= 0xFE; }

} // namespace orv::app::Cp949
