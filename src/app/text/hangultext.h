#pragma once
#include <QByteArray>
#include <QString>

// Byte-width text on code page 949: a Hangul syllable (any double-byte
// character) counts two bytes, an ASCII character one. Byte positions count
// from 1. Cuts that split a double-byte character at an edge decode the half
// byte as U+FFFD; StringOverCheck never splits one.
namespace Class_W_SubFunction {

// A byte length past 32,767 gives 32,767 (the count is 16-bit).
short HLen_I(const QString &tString);
QString HLeft_T(const QString &tString, int lLength);
QString HRight_T(const QString &tString, int lLength);
// lLength 0 takes everything from lStart to the end.
QString HMid_T(const QString &tString, int lStart, int lLength = 0);
// The text cut to at most `bytes` bytes without a blank added, except where
// a cut inside a Korean character leaves one byte: that byte is a blank.
QString HCut_T(const QString &text, int bytes);
// The text filled up with blanks and cut to exactly `bytes` bytes; a cut
// that would split a Korean character stops before it and fills the byte
// with a blank.
QString HFit_T(const QString &text, int bytes);
// Trimmed text cut to at most MaxLen bytes without a half character;
// " " for a blank text. A text that fits is returned as it is (trimmed);
// a cut keeps its characters as they are, also those the code page lacks.
// LeftSpace is accepted and ignored.
QString StringOverCheck(const QString &vdata, long MaxLen, bool LeftSpace = false);

} // namespace Class_W_SubFunction

namespace M_DefModule {

// Copies the CP949 bytes of `text` into `buffer` from `start` on, growing the
// buffer when it is too short; returns the number of bytes copied (32,767
// at most, as a 16-bit count).
short Text_To_Bytes_I(const QString &text, QByteArray &buffer, int start);

} // namespace M_DefModule
