#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

// The program's clock. Tests fix today's date and time through setFixed().
namespace orv::app::Clock {

QDateTime now();
inline QDate today() { return now().date(); }
// Today as "YYYYMMDD" and the time as "HH:MM:SS", the forms stored in the tables.
QString todayYmd();
QString nowHms();

// Fixes the clock at `at`; it stays there until advance() or reset().
void setFixed(const QDateTime &at);
void advance(qint64 msecs);
// Whether the clock stands at a fixed time (tests).
bool isFixed();
// Back to the system clock.
void reset();

} // namespace orv::app::Clock
