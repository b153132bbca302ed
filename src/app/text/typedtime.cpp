#include "app/text/typedtime.h"

#include "app/text/numbertext.h"

#include <QRegularExpression>

#include <optional>

namespace orv::app {

namespace {

constexpr int kShownCharacters = 30;
// The year a day of the year is read in: one with a 29 February.
constexpr int kLeapYear = 2000;

// The typed text as the readers take it: full-width characters as ASCII, a
// masked box's prompt characters dropped, blanks around it trimmed.
QString cleaned(const QString &text) { return halfWidthText(text).remove(QLatin1Char('_')).trimmed(); }

// Whether `t` holds nothing but blanks and the separators in `separators`.
bool onlySeparators(const QString &t, QLatin1String separators)
{
    for (const QChar c : t)
        if (!c.isSpace() && !separators.contains(c))
            return false;
    return true;
}

QString refusalText(const QString &name, const QString &what, const QString &typed)
{
    return QStringLiteral("%1에는 %2 입력하세요.\n입력한 값: %3")
        .arg(name, what, typed.trimmed().left(kShownCharacters));
}

// Hours, minutes and seconds of a typed time; nullopt for another form.
std::optional<QTime> timeOf(const QString &t)
{
    static const QRegularExpression split(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})?)?$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{1,2})(\\d{2})(\\d{2})?$"));
    QRegularExpressionMatch m = split.match(t);
    if (!m.hasMatch())
        m = digits.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // Three or five digits: the first is the hour's only digit.
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

// Year (kLeapYear when `withYear` is false), month and day of a typed
// date; an invalid date for another form.
QDate dateOf(const QString &t, bool withYear)
{
    static const QRegularExpression dated(QStringLiteral("^(\\d{4})(?:([-/.])(\\d{1,2})\\2(\\d{1,2})|(\\d{2})(\\d{2}))$"));
    static const QRegularExpression yearly(QStringLiteral("^(?:(\\d{1,2})[-/.](\\d{1,2})|(\\d{2})(\\d{2}))$"));
    const QRegularExpressionMatch m = (withYear ? dated : yearly).match(t);
    if (!m.hasMatch())
        return {};
    // The month and day: split by a separator, else two digits each.
    const int first = withYear ? 3 : 1;
    const bool split = m.hasCaptured(first);
    const int month = m.captured(split ? first : first + 2).toInt();
    const int day = m.captured(split ? first + 1 : first + 3).toInt();
    return QDate(withYear ? m.captured(1).toInt() : kLeapYear, month, day);
}

TypedDate readDate(const QString &text, const QString &name, bool withYear)
{
    const QString t = cleaned(text);
    if (onlySeparators(t, QLatin1String("-/.")))
        return {{true, {}}, {}};
    const QDate d = dateOf(t, withYear);
    if (d.isValid())
        return {{false, {}}, d};
    const QString what = withYear ? QStringLiteral("날짜를 2006-01-10 또는 20060110처럼")
                                  : QStringLiteral("월일을 12-25 또는 1225처럼");
    return {{false, refusalText(name, what, text)}, {}};
}

} // namespace

Verdict TypedReading::verdict() const
{
    return ok() ? Verdict::done() : Verdict::refused(refusal, QStringLiteral("입력 확인"), Msg::Exclamation);
}

TypedTime readTypedTime(const QString &text, const QString &name)
{
    const QString t = cleaned(text);
    if (onlySeparators(t, QLatin1String(":")))
        return {{true, {}}, {}};
    if (const std::optional<QTime> time = timeOf(t))
        return {{false, {}}, *time};
    const QString what = QStringLiteral("00:00부터 23:59:59까지의 시각을 14:45:00 또는 144500처럼");
    return {{false, refusalText(name, what, text)}, {}};
}

TypedDate readTypedDate(const QString &text, const QString &name) { return readDate(text, name, true); }

TypedDate readTypedMonthDay(const QString &text, const QString &name) { return readDate(text, name, false); }

} // namespace orv::app
