#include "app/text/controlchars.h"

#include "app/text/cp949.h"

#include <algorithm>

namespace orv::app {

namespace {

// Bytes of the character that ends just before `end` in code page 949, and
// its length in UTF-16 units.
int widthBefore(const QString &text, qsizetype end, qsizetype *units)
{
    *units = end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate() ? 2 : 1;
    const QString ch = text.mid(end - *units, *units);
    return ch.at(0).unicode() < 0x80 ? 1 : int(Cp949::encode(ch).size());
}

} // namespace

bool isControlChar(QChar c, bool lineBreaksAllowed)
{
    const char16_t u = c.unicode();
    if (lineBreaksAllowed && (u == u'\r' || u == u'\n'))
        return false;
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

bool hasControlChars(const QString &text, bool lineBreaksAllowed)
{
    return std::any_of(text.begin(), text.end(),
                       [lineBreaksAllowed](QChar c) { return isControlChar(c, lineBreaksAllowed); });
}

QString controlCharsText() { return QStringLiteral("입력한 내용에 쓸 수 없는 문자(제어 문자)가 있습니다."); }

QString withoutControlChars(const QString &text, bool keepLineBreaks)
{
    if (!hasControlChars(text, keepLineBreaks))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isControlChar(c, keepLineBreaks))
            out += c;
    return out;
}

QString boxText(const QString &text, int &cursor, int bytes, bool keepLineBreaks)
{
    QString out;
    out.reserve(text.size());
    int at = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isControlChar(text.at(i), keepLineBreaks))
            out += text.at(i);
        else if (i < cursor)
            --at;
    }
    if (bytes > 0) {
        qsizetype excess = Cp949::encode(out).size() - bytes;
        qsizetype end = std::clamp<qsizetype>(at, 0, out.size());
        while (excess > 0 && !out.isEmpty()) {
            // Before the cursor first; from the end once nothing is before it.
            const bool beforeCursor = end > 0;
            const qsizetype from = beforeCursor ? end : out.size();
            qsizetype units = 1;
            excess -= widthBefore(out, from, &units);
            out.remove(from - units, units);
            if (beforeCursor)
                end -= units;
        }
        at = int(end);
    }
    cursor = std::clamp(at, 0, int(out.size()));
    return out;
}

} // namespace orv::app
