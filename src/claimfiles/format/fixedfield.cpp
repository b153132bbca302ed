/*
 * Turns numbers and texts into the byte fields of fixed-width claim records. The decimal functions
 * work on digits as text: splitDecimal takes a number apart, the caller moves or rounds its
 * digits, and joinDecimal writes it back without needless zeros, so no binary rounding enters.
 * FixedRecord appends fields one after another to a single byte array, so the order of its calls
 * is the layout of the record. writeRecord then sends the finished bytes with their line end,
 * while CodePageNotes gathers the fields whose characters cannot be encoded.
 */
#include "claimfiles/format/fixedfield.h"

#include "app/text/controlchars.h"
#include "app/text/cp949.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

using namespace orv::app;

namespace orv::claimfiles::format {

namespace {

// A plain decimal split into its sign, whole digits and fraction digits.
// The digits are short, so they stay in the strings' own room.
struct DecimalParts {
    // Stays false until the whole text has been read, so callers must test it before they use the
    // digits, which may be partly filled.
    bool valid = false;
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// Accepts blanks around the number, one leading minus, digits and at most one point. A plus sign,
// an exponent or a separator makes the result invalid, as in "+5", "1e5" or "1,234".
template <typename Char>
DecimalParts splitDecimal(const Char *begin, const Char *end)
{
    DecimalParts p;
    // Going through the unsigned type keeps a byte of 0x80 or more from being sign-extended into
    // an unrelated character.
    const auto blank = [](Char c) { return QChar(char16_t(std::make_unsigned_t<Char>(c))).isSpace(); };
    while (begin != end && blank(*begin))
        ++begin;
    while (end != begin && blank(end[-1]))
        --end;
    if (begin != end && *begin == '-') {
        p.negative = true;
        ++begin;
    }
    bool point = false;
    for (const Char *c = begin; c != end; ++c) {
        if (*c == '.' && !point) {
            point = true;
            continue;
        }
        if (*c < '0' || *c > '9')
            return p;
        (point ? p.fraction : p.whole) += char(*c);
    }
    // One side of the point may be empty: "5." and ".5" are valid, while "", "-" and "." are not.
    p.valid = !(p.whole.empty() && p.fraction.empty());
    return p;
}

DecimalParts splitDecimal(const QString &text)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.utf16());
    return splitDecimal(data, data + text.size());
}

// Sign, whole and fraction joined back without superfluous zeros.
QString joinDecimal(bool negative, std::string_view whole, std::string_view fraction)
{
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    if (whole.empty())
        whole = "0";
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    // Decided after the zeros are trimmed, so that "-0.00" comes out as "0".
    const bool minus = negative && !(whole == "0" && fraction.empty());
    char buf[64];
    std::string out;
    char *at = buf;
    // The exact length is counted first because the copying below does not check for room; a text
    // over 64 bytes is built in `out` instead of `buf`.
    const std::size_t size = (minus ? 1 : 0) + whole.size() + (fraction.empty() ? 0 : 1 + fraction.size());
    if (size > sizeof buf) {
        out.resize(size);
        at = out.data();
    }
    char *const first = at;
    if (minus)
        *at++ = '-';
    at = std::copy(whole.begin(), whole.end(), at);
    if (!fraction.empty()) {
        *at++ = '.';
        at = std::copy(fraction.begin(), fraction.end(), at);
    }
    return QString::fromLatin1(first, at - first);
}

template <typename Number>
QString shortestText(Number value)
{
    // A whole number below the type's exact integers is its own shortest
    // text.
    constexpr Number exact = sizeof(Number) == sizeof(float) ? Number(1 << 24) : Number(1LL << 53);
    // The range tests come before the cast, since converting a value outside qint64 is undefined.
    // NaN and the infinities fail them and go on to the general path.
    if (value > -exact && value < exact && value == Number(qint64(value)))
        return QString::number(qint64(value));
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QStringLiteral("0");
    // For an infinity or NaN to_chars writes letters, which splitDecimal refuses, so such a value
    // ends as "0".
    const DecimalParts p = splitDecimal<char>(buf, res.ptr);
    return p.valid ? joinDecimal(p.negative, p.whole, p.fraction) : QStringLiteral("0");
}

// `text` right-aligned in `width` bytes filled with `with`, its rightmost
// characters when longer; a character outside Latin-1 gives "?".
void appendFilled(QByteArray &out, const QString &text, int width, char with)
{
    if (width <= 0)
        return;
    // Control characters must go before the length is taken, or they would use up places of the
    // field.
    const QString number = fieldText(text);
    const qsizetype n = std::min<qsizetype>(number.size(), width);
    const qsizetype at = out.size();
    out.resize(at + width);
    char *p = out.data() + at;
    std::fill(p, p + (width - n), with);
    p += width - n;
    // Starts at the last n characters: "12345" in width 3 is written as "345".
    for (qsizetype i = number.size() - n; i < number.size(); ++i) {
        const char16_t c = number.at(i).unicode();
        *p++ = c < 0x100 ? char(c) : '?';
    }
}

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

QString fieldText(const QString &text) { return withoutControlChars(text); }

void CodePageNotes::check(const QString &who, const QString &field, const QString &text)
{
    if (!Cp949::canEncode(text))
        note(who, field);
}

void CodePageNotes::note(const QString &who, const QString &field)
{
    const QString line = QStringLiteral("파일에 쓸 수 없는 문자(?로 씀): ") + fieldText(who) + QLatin1Char(' ') + field;
    // The finished line is the key, so a field that recurs in many records of the same `who` is
    // reported once.
    if (!m_lines.contains(line))
        m_lines << line;
}

QString decimalText(float value) { return shortestText(value); }

QString decimalText(double value) { return shortestText(value); }

QString scaledText(const QString &decimal, int places)
{
    DecimalParts p = splitDecimal(decimal);
    if (!p.valid)
        return QStringLiteral("0");
    // Zeros are added so that there are enough digits to move: "1.5" with 3 places gets the
    // fraction "500" and becomes "1500".
    if (int(p.fraction.size()) < places)
        p.fraction.append(std::size_t(places) - p.fraction.size(), '0');
    // A negative `places` counts as 0 and leaves the value as it is.
    const std::size_t cut = std::size_t(std::max(places, 0));
    p.whole.append(p.fraction, 0, cut);
    return joinDecimal(p.negative, p.whole, std::string_view(p.fraction).substr(std::min(cut, p.fraction.size())));
}

QString roundedText(const QString &decimal, int places)
{
    const DecimalParts p = splitDecimal(decimal);
    if (!p.valid)
        return QStringLiteral("0");
    // With no more decimals than asked for there is nothing to round, and no zeros are added:
    // "1.5" at 2 places stays "1.5". `places` must be 0 or more, as it serves as a string position
    // below.
    if (int(p.fraction.size()) <= places)
        return joinDecimal(p.negative, p.whole, p.fraction);
    // The extra leading zero takes the last carry, so the loop over the nines always stops inside
    // the string. "0.995" at 2 places gives "0099", is raised to "0100" and is split into "01" and
    // "00", which joinDecimal writes as "1".
    std::string digits = "0" + p.whole;
    digits.append(p.fraction, 0, std::size_t(places));
    if (p.fraction.at(std::size_t(places)) >= '5') {
        std::size_t i = digits.size() - 1;
        while (digits.at(i) == '9')
            digits[i--] = '0';
        ++digits[i];
    }
    const std::size_t wholeSize = digits.size() - std::size_t(places);
    const std::string_view all(digits);
    return joinDecimal(p.negative, all.substr(0, wholeSize), all.substr(wholeSize));
}

QByteArray fitBytes(const QByteArray &bytes, int width)
{
    if (width <= 0)
        return {};
    qsizetype cut = 0;
    while (cut < bytes.size()) {
        // A lead byte at the very end has no partner and counts as one byte, so the cut never
        // passes the end of the input.
        const bool twoBytes = Cp949::isLeadByte(static_cast<unsigned char>(bytes.at(cut))) && cut + 1 < bytes.size();
        const qsizetype size = twoBytes ? 2 : 1;
        // Three Korean characters are 6 bytes; in width 5 two of them fit, the third would reach
        // 6, and one blank fills the field.
        if (cut + size > width)
            break;
        cut += size;
    }
    QByteArray out;
    out.reserve(width);
    out.append(bytes.constData(), cut);
    out.append(width - cut, ' ');
    return out;
}

FixedRecord &FixedRecord::n(const QString &number, int width)
{
    appendFilled(m_bytes, number, width, '0');
    return *this;
}

FixedRecord &FixedRecord::n(qint64 number, int width) { return n(QString::number(number), width); }

FixedRecord &FixedRecord::s(const QString &number, int width)
{
    appendFilled(m_bytes, number, width, ' ');
    return *this;
}

FixedRecord &FixedRecord::s(qint64 number, int width) { return s(QString::number(number), width); }

FixedRecord &FixedRecord::x(const QString &value, int width)
{
    const QString text = fieldText(value);
    // ASCII is its own code page 949 and has no two-byte character to cut.
    if (width > 0 && isAscii(text)) {
        const qsizetype n = std::min<qsizetype>(text.size(), width);
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + width);
        char *p = m_bytes.data() + at;
        for (qsizetype i = 0; i < n; ++i)
            *p++ = char(text.at(i).unicode());
        std::fill(p, p + (width - n), ' ');
        return *this;
    }
    // Also reached with a width of 0 or less, for which fitBytes gives no bytes and the record
    // stays unchanged.
    m_bytes.append(fitBytes(Cp949::encode(text), width));
    return *this;
}

FixedRecord &FixedRecord::blanks(int width)
{
    if (width > 0) {
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + width);
        std::fill(m_bytes.data() + at, m_bytes.data() + at + width, ' ');
    }
    return *this;
}

bool writeRecord(QIODevice &out, const QByteArray &record)
{
    // Record and line end go out in one write, so a single count tells whether all was taken; an
    // error result of -1 also fails the comparison.
    const QByteArray line = record + QByteArrayLiteral("\r\n");
    return out.write(line) == line.size();
}

} // namespace orv::claimfiles::format
