#pragma once
#include "chart/screen/chartvariant.h"

#include <QDateTime>
#include <QString>

// The frame's rules of the two chart windows that do not need their controls.
namespace orv::chartwin::ChartShell {

// Ticks of the shared counter after which a chart reloads its waiting list.
inline constexpr short kRefreshTicks = 30;

// One tick of a chart window's one-second timer: whether the waiting list is
// reloaded now. The doctor's chart reloads at once when reception on this
// workstation asked for it (JubSu_Refresh_B, then cleared); otherwise, as
// the administration chart always does, it adds 1 to the shared
// Timer_Count_I and reloads when that reaches 30. After a reload the counter
// is 0.
bool refreshTick(orv::chart::ChartVariant v);

// The clock caption of the menu bar: the doctor's chart the long date, a
// blank and the time as "오전 h:mm" (hour of the 12-hour clock without a
// leading zero, minute of two digits); the administration chart "▶ ", the
// long date, a blank and the long time "오전 h:mm:ss".
QString clockCaption(orv::chart::ChartVariant v, const QDateTime &now);

// Whether a text set on the refresh hook CRequest asks for the waiting list:
// its first 16 characters, trimmed and upper-cased, are "MODIFY".
bool isRefreshRequest(const QString &text);

// "OrvSql User : " + the user's name + "(" + the database + ")".
QString windowCaption(const QString &userName, const QString &database);

} // namespace orv::chartwin::ChartShell
