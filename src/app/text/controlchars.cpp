#include "app/text/controlchars.h"

#include <algorithm>

namespace orv::app {

bool hasControlChars(const QString &text, bool lineBreaksAllowed)
{
    return std::any_of(text.begin(), text.end(), [lineBreaksAllowed](QChar c) {
        const char16_t u = c.unicode();
        if (lineBreaksAllowed && (u == u'\r' || u == u'\n'))
            return false;
        return u < 0x20 || (u >= 0x7F && u <= 0x9F);
    });
}

QString controlCharsText() { return QStringLiteral("입력한 내용에 쓸 수 없는 문자(제어 문자)가 있습니다."); }

} // namespace orv::app
