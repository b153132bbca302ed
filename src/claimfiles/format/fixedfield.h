#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// The fixed-width byte layer every claim file of the subsystem is written
// and read with. A record is a run of fields counted in bytes of code page
// 949 (a Korean character takes two); each text is encoded once.
namespace orv::claimfiles::format {

// Plain decimal text of a number: the shortest text that reads back as the
// same stored value, without exponent or separators, whole numbers without
// a point ("1234.56", "0.9986842", "-1230", "0").
QString decimalText(float value);
QString decimalText(double value);

// A decimal text times 10^places, by moving its point: ("1234.56", 2) gives
// "123456", ("0.9986842", 7) "9986842", ("12.345", 2) "1234.5". Leading
// zeros of the whole part and trailing zeros of the fraction go; zero has no
// sign. A text that is not a plain decimal gives "0".
QString scaledText(const QString &decimal, int places);

// A decimal text rounded half up at `places` decimals on its digits, halves
// away from zero: ("1.125", 2) gives "1.13", ("-1.235", 2) "-1.24",
// ("0.995", 2) "1". Not a plain decimal: "0".
QString roundedText(const QString &decimal, int places);

// A text as a field takes it: its control characters (a line break, a tab,
// ESC) left out, so that no value breaks its record or its line.
QString fieldText(const QString &text);

// The text fields of a run that hold a character code page 949 lacks (each
// such character is written as '?'), for the run's closing message.
class CodePageNotes
{
public:
    // Notes `field` of `who` (a patient, or a file for a cover's fields)
    // once, when `text` holds such a character.
    void check(const QString &who, const QString &field, const QString &text);
    // Notes `field` of `who` once, known to hold one.
    void note(const QString &who, const QString &field);
    // One line a field, in the order noted: "파일에 쓸 수 없는 문자(?로 씀): "
    // followed by who and field.
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// `bytes` (code page 949) made exactly `width` bytes long: cut at the width,
// a two-byte character that the cut would split left out with a blank in
// its place, then filled with blanks on the right. The result stays valid
// code page 949.
QByteArray fitBytes(const QByteArray &bytes, int width);

// One record built field by field, left to right.
class FixedRecord
{
public:
    FixedRecord() = default;
    // A record whose fields follow the bytes of `start` (a key that begins
    // each record of a group); its reserved room is kept.
    explicit FixedRecord(QByteArray start) : m_bytes(std::move(start)) {}

    // Every field takes its text as fieldText leaves it.
    // N: right-aligned, "0" on the left; a longer text keeps its rightmost
    // characters. The sign stays inside the fill ("00000-1230").
    FixedRecord &n(const QString &number, int width);
    FixedRecord &n(qint64 number, int width);
    // S: as N with blanks on the left.
    FixedRecord &s(const QString &number, int width);
    FixedRecord &s(qint64 number, int width);
    // X and text: left-aligned, blanks on the right, cut at the width in
    // bytes (fitBytes).
    FixedRecord &x(const QString &text, int width);
    // Blanks.
    FixedRecord &blanks(int width);

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Writes the record followed by CR LF; false when the device took less.
bool writeRecord(QIODevice &out, const QByteArray &record);

} // namespace orv::claimfiles::format
