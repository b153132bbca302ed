#include "app/text/numbertext.h"

#include <charconv>
#include <cmath>

namespace orv::app {

QString shortestText(float value)
{
    constexpr float kExponentFrom = 1e15f;
    value += 0.0f; // -0 becomes 0
    const auto format = std::fabs(value) < kExponentFrom ? std::chars_format::fixed : std::chars_format::scientific;
    char buf[128]; // the longest fixed text, the smallest subnormal's, takes 48
    const auto res = std::to_chars(buf, buf + sizeof buf, value, format);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace orv::app
