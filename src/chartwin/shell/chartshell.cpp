/*
 * Decides when a chart's waiting list reloads and builds the clock and title captions. The reload
 * decision works on the process-wide PublicState fields, so ticks from several chart windows add
 * to one counter; the captions depend on their arguments alone.
 */
#include "chartwin/shell/chartshell.h"

#include "app/base/publicstate.h"
#include "reception/frontdesk/daylists.h"

#include <QLocale>

using namespace orv::app;

namespace orv::chartwin::ChartShell {

namespace {
QString amPm(const QTime &t)
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    return t.hour() < 12 ? korean.amText() : korean.pmText();
}

int hour12(const QTime &t)
{
    // Hours 0 and 12 both leave 0 and read as 12, while 15 gives 3.
    const int h = t.hour() % 12;
    return h == 0 ? 12 : h;
}
} // namespace

bool refreshTick(orv::chart::ChartVariant v)
{
    bool reload = false;
    // This branch skips the increment, but the counter is still zeroed below, so a requested
    // reload restarts the full wait.
    if (v == orv::chart::ChartVariant::Doctor && PublicState::JubSu_Refresh_B) {
        PublicState::JubSu_Refresh_B = false;
        reload = true;
    } else {
        ++PublicState::Timer_Count_I;
        reload = PublicState::Timer_Count_I >= kRefreshTicks;
    }
    if (reload)
        PublicState::Timer_Count_I = 0;
    return reload;
}

QString clockCaption(orv::chart::ChartVariant v, const QDateTime &now)
{
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    const QString date = korean.toString(now.date(), QLocale::LongFormat);
    const QTime t = now.time();
    // 13:05:09 ends in "1:05" here and in "1:05:09" below.
    if (v == orv::chart::ChartVariant::Doctor)
        return date + QLatin1Char(' ') + amPm(t) + QStringLiteral(" %1:%2").arg(hour12(t)).arg(t.minute(), 2, 10, QLatin1Char('0'));
    return QStringLiteral("▶ ") + date + QLatin1Char(' ') + amPm(t)
           + QStringLiteral(" %1:%2:%3").arg(hour12(t)).arg(t.minute(), 2, 10, QLatin1Char('0')).arg(t.second(), 2, 10, QLatin1Char('0'));
}

bool isRefreshRequest(const QString &text) { return orv::reception::isModifyRequest(text); }

QString windowCaption(const QString &userName, const QString &database)
{
    return QStringLiteral("OrvSql User : ") + userName + QLatin1Char('(') + database + QLatin1Char(')');
}

} // namespace orv::chartwin::ChartShell
