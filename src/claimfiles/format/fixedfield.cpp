#include "claimfiles/format/fixedfield.h"

#include "app/text/cp949.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>

using namespace orv::app;

namespace orv::claimfiles::format {

namespace {

// A plain decimal split into its sign, whole digits and fraction digits.
struct DecimalParts {
    bool valid = false;
    bool negative = false;
    QString whole;
    QString fraction;
};

DecimalParts splitDecimal(const QString &text)
{
    DecimalParts p;
    QString t = text.trimmed();
    if (t.startsWith(u'-')) {
        p.negative = true;
        t.remove(0, 1);
    }
    const qsizetype point = t.indexOf(u'.');
    p.whole = point < 0 ? t : t.left(point);
    p.fraction = point < 0 ? QString() : t.mid(point + 1);
    const auto digitsOnly = [](const QString &s) {
        for (const QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    p.valid = !(p.whole.isEmpty() && p.fraction.isEmpty()) && digitsOnly(p.whole) && digitsOnly(p.fraction);
    return p;
}

// Sign, whole and fraction joined back without superfluous zeros.
QString joinDecimal(bool negative, QString whole, QString fraction)
{
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    QString out = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    if (negative && out != QLatin1String("0"))
        out.prepend(u'-');
    return out;
}

template <typename Number>
QString shortestText(Number value)
{
    // A whole number below the type's exact integers is its own shortest
    // text.
    constexpr Number exact = sizeof(Number) == sizeof(float) ? Number(1 << 24) : Number(1LL << 53);
    if (value > -exact && value < exact && value == Number(qint64(value)))
        return QString::number(qint64(value));
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QStringLiteral("0");
    const DecimalParts p = splitDecimal(QString::fromLatin1(buf, res.ptr - buf));
    return p.valid ? joinDecimal(p.negative, p.whole, p.fraction) : QStringLiteral("0");
}

// `number` right-aligned in `width` bytes filled with `with`, its rightmost
// characters when longer; a character outside Latin-1 gives "?".
void appendFilled(QByteArray &out, const QString &number, int width, char with)
{
    if (width <= 0)
        return;
    const qsizetype n = std::min<qsizetype>(number.size(), width);
    out.append(width - n, with);
    for (qsizetype i = number.size() - n; i < number.size(); ++i) {
        const char16_t c = number.at(i).unicode();
        out.append(c < 0x100 ? char(c) : '?');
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

QString decimalText(float value) { return shortestText(value); }

QString decimalText(double value) { return shortestText(value); }

QString scaledText(const QString &decimal, int places)
{
    const DecimalParts p = splitDecimal(decimal);
    if (!p.valid)
        return QStringLiteral("0");
    QString fraction = p.fraction;
    if (fraction.size() < places)
        fraction += QString(places - fraction.size(), u'0');
    return joinDecimal(p.negative, p.whole + fraction.left(places), fraction.mid(places));
}

QString roundedText(const QString &decimal, int places)
{
    const DecimalParts p = splitDecimal(decimal);
    if (!p.valid)
        return QStringLiteral("0");
    if (p.fraction.size() <= places)
        return joinDecimal(p.negative, p.whole, p.fraction);
    QString digits = QStringLiteral("0") + p.whole + p.fraction.left(places);
    if (p.fraction.at(places) >= u'5') {
        qsizetype i = digits.size() - 1;
        while (digits.at(i) == u'9')
            digits[i--] = u'0';
        digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    const qsizetype wholeSize = digits.size() - places;
    return joinDecimal(p.negative, digits.left(wholeSize), digits.mid(wholeSize));
}

QByteArray fitBytes(const QByteArray &bytes, int width)
{
    if (width <= 0)
        return {};
    qsizetype cut = 0;
    while (cut < bytes.size()) {
        const bool twoBytes = Cp949::isLeadByte(static_cast<unsigned char>(bytes.at(cut))) && cut + 1 < bytes.size();
        const qsizetype size = twoBytes ? 2 : 1;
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

FixedRecord &FixedRecord::x(const QString &text, int width)
{
    // ASCII is its own code page 949 and has no two-byte character to cut.
    if (width > 0 && isAscii(text)) {
        const qsizetype n = std::min<qsizetype>(text.size(), width);
        for (qsizetype i = 0; i < n; ++i)
            m_bytes.append(char(text.at(i).unicode()));
        m_bytes.append(width - n, ' ');
        return *this;
    }
    m_bytes.append(fitBytes(Cp949::encode(text), width));
    return *this;
}

FixedRecord &FixedRecord::blanks(int width)
{
    if (width > 0)
        m_bytes.append(width, ' ');
    return *this;
}

bool writeRecord(QIODevice &out, const QByteArray &record)
{
    const QByteArray line = record + QByteArrayLiteral("\r\n");
    return out.write(line) == line.size();
}

} // namespace orv::claimfiles::format
