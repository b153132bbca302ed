#include "app/base/clockservice.h"

#include <optional>

namespace orv::app::Clock {

namespace {
std::optional<QDateTime> &fixed()
{
    static std::optional<QDateTime> f;
    return f;
}
} // namespace

QDateTime now() { return fixed() ? *fixed() : QDateTime::currentDateTime(); }

QString todayYmd() { return today().toString(QStringLiteral("yyyyMMdd")); }

QString nowHms() { return now().time().toString(QStringLiteral("HH:mm:ss")); }

void setFixed(const QDateTime &at) { fixed() = at; }

void advance(qint64 msecs)
{
    if (fixed())
        fixed() = fixed()->addMSecs(msecs);
}

bool isFixed() { return fixed().has_value(); }

void reset() { fixed().reset(); }

} // namespace orv::app::Clock
