#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Conversion between texts in memory and the Korean code page 949 (CP949,
// the unified Hangul code). Every width the system measures is in these bytes.
namespace orv::app::Cp949 {

// Text to CP949 bytes. Characters the code page cannot hold become '?'.
QByteArray encode(const QString &text);

// The bytes of `text` as one line's text, or a value inside a line, of a
// text file or a printer's bytes: encoded without its control characters
// (CR LF, a tab, ESC), so that a value never ends a line, splits a field or
// sends a printer command.
QByteArray encodeLine(const QString &text);

// A dot printer's line as encodeLine takes it, keeping the printer's
// highlight (0x13) and wide (0x0E) marks that the line's writer puts in.
QByteArray encodePrinterLine(const QString &text);

// Whether every character of `text` has a CP949 form.
bool canEncode(const QString &text);

// CP949 bytes to text. An incomplete or invalid sequence becomes U+FFFD
// for its lead byte; decoding carries on with the next byte.
QString decode(const QByteArray &bytes);

// The lines of a CP949 text's bytes, each ended by CR LF (or LF); a last line
// without its end counts, an empty text has none.
QStringList decodeLines(const QByteArray &bytes);

// Lines of a CP949 text file as decodeLines reads them; empty when it cannot
// be read or is no regular file (a FIFO there is never waited on), with
// `exists` (when given) telling whether it was read.
QStringList readLines(const QString &path, bool *exists = nullptr);

// Writes `lines` as a CP949 text file, each encoded by encodeLine and ended
// by CR LF, whole or not at all, creating the missing folders; false when it
// cannot be written.
bool writeLines(const QString &path, const QStringList &lines);

// True when `lead` opens a double-byte character (0x81..0xFE).
inline bool isLeadByte(unsigned char lead) { return lead >= 0x81 && lead <= 0xFE; }

} // namespace orv::app::Cp949
