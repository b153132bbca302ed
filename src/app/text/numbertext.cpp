#include "app/text/numbertext.h"

#include <QLocale>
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

namespace {

QString groupedText(double v)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions); // with the thousands separator
    return c.toString(v, 'f', QLocale::FloatingPointShortest);
}

QString refusalText(const QString &typed, const NumberField &f)
{
    constexpr int kShownCharacters = 30;
    return QStringLiteral("%1에는 %2부터 %3까지의 %4를 입력하세요.\n입력한 값: %5")
        .arg(f.name, groupedText(f.smallest), groupedText(f.largest),
             f.decimals ? QStringLiteral("숫자") : QStringLiteral("정수"), typed.trimmed().left(kShownCharacters));
}

// Sign, whole digits (with or without thousands separators), fraction
// digits, and a unit word: Korean or Latin letters, "%", "/", "°", "µ".
const QRegularExpression &typedForm()
{
    static const QRegularExpression form(QStringLiteral(
        "^([+-]?)([0-9]{1,3}(?:,[0-9]{3})+|[0-9]*)(?:(\\.)([0-9]*))?(?:\\s*([A-Za-z\\x{AC00}-\\x{D7A3}\\x{3131}-\\x{318E}%/\\x{00B0}\\x{00B5}\\x{03BC}]+))?$"));
    return form;
}

std::optional<double> typedValue(const QString &text, const NumberField &f)
{
    const QRegularExpressionMatch m = typedForm().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2), fraction = m.captured(4);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if ((!m.captured(1).isEmpty() && f.smallest >= 0) || (m.hasCaptured(3) && !f.decimals)
        || (m.hasCaptured(5) && !f.unitWord))
        return std::nullopt;
    const QByteArray digits = (QString(whole).remove(QLatin1Char(',')) + QLatin1Char('.') + fraction).toLatin1();
    double v = 0;
    const auto res = std::from_chars(digits.constData(), digits.constData() + digits.size(), v);
    if (res.ec != std::errc() || res.ptr != digits.constData() + digits.size() || !std::isfinite(v))
        return std::nullopt;
    return (m.captured(1) == QLatin1String("-") ? -v : v) + 0.0; // -0 becomes 0
}

} // namespace

QString halfWidthText(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFF01 + 0x21));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return out;
}

NumberField amountField(const QString &name) { return {name, 0, kLargestAmount, false, false}; }

NumberField wholeField(const QString &name, double largest) { return {name, 0, largest, false, false}; }

NumberField decimalField(const QString &name, double largest) { return {name, 0, largest, true, false}; }

NumberField doseField(const QString &name) { return decimalField(name, kLargestDose); }

NumberField daysField(const QString &name) { return decimalField(name, kLargestDays); }

NumberField measurementField(const QString &name) { return {name, -kLargestAmount, kLargestAmount, true, true}; }

Verdict TypedNumber::verdict() const
{
    return ok() ? Verdict::done() : Verdict::refused(refusal, QStringLiteral("입력 확인"), Msg::Exclamation);
}

TypedNumber readTypedNumber(const QString &text, const NumberField &field)
{
    const QString t = halfWidthText(text).trimmed();
    if (t.isEmpty())
        return {0, true, false, {}};
    const std::optional<double> v = typedValue(t, field);
    if (!v || *v < field.smallest || *v > field.largest)
        return {0, false, false, refusalText(text, field)};
    return {*v, false, t.startsWith(QLatin1Char('-')), {}};
}

std::optional<TypedNumber> readTestResult(const QString &text)
{
    const TypedNumber n = readTypedNumber(text, measurementField(QStringLiteral("검사결과")));
    return n.ok() ? std::optional<TypedNumber>(n) : std::nullopt;
}

double TypedNumbers::read(const QString &text, const NumberField &field)
{
    const TypedNumber n = readTypedNumber(text, field);
    keep(n);
    return n.value;
}

bool TypedNumbers::keep(const TypedNumber &n)
{
    if (!m_first.ok() || n.ok())
        return false;
    m_first = n;
    return true;
}

} // namespace orv::app
