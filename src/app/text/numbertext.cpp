#include "app/text/numbertext.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <system_error>

namespace orv::app {

namespace {

QString floatText(float value, std::chars_format format)
{
    value += 0.0f; // -0 becomes 0
    char buf[128]; // the longest fixed text, the smallest subnormal's or FLT_MAX's, takes 48
    const auto res = std::to_chars(buf, buf + sizeof buf, value, format);
    return QString::fromLatin1(buf, res.ptr - buf);
}

template <typename T>
std::optional<T> decimal(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([+-]?)((?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // from_chars takes a leading "-" but no "+".
    const QByteArray digits = (m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString()).toLatin1()
                              + m.captured(2).toLatin1();
    T value{};
    const auto res = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (res.ec != std::errc() || res.ptr != digits.constData() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

constexpr float kExponentFrom = 1e15f;

QString shortestText(float value)
{
    return floatText(value, std::fabs(value) < kExponentFrom ? std::chars_format::fixed : std::chars_format::scientific);
}

QString plainText(float value)
{
    const QString text = shortestText(value);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    // From 1e15 up every value is whole: the shortest digits, then zeros.
    QString digits = text.left(e);
    digits.remove(QLatin1Char('.'));
    const qsizetype sign = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype wholeDigits = text.mid(e + 1).toInt() + 1;
    return digits.leftJustified(sign + wholeDigits, QLatin1Char('0'));
}

std::optional<double> decimalNumber(const QString &text) { return decimal<double>(text); }

std::optional<float> decimalFloat(const QString &text) { return decimal<float>(text); }

} // namespace orv::app
