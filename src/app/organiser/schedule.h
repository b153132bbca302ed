#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>

namespace orv::app {

// Calendar memos (`schedule`): per user and day a day memo (row 0) and memos
// in quarter-hour slots 1 to 96 (00:15 to 24:00). User ids match without
// regard to letter case.
struct ScheduleRow {
    QString Ymd_t;
    int Row_I = 0;
    QString Mem_T;
    QString Tme_T;
};

struct ScheduleSlot {
    int row = 0; // 1..96
    QString memo;
};

} // namespace orv::app

namespace orv::app::Schedule {

constexpr int kSlots = 96;

// Hour and minute texts of a time slot: row 1 "00","15" ... row 96 "24","00".
QString slotHour(int row);
QString slotMinute(int row);
// The timed-memo list text: "[HH:MM] " + memo.
QString timedListText(const ScheduleRow &r);

// The user's memos of the day `ymd` ("YYYYMMDD"), or of its whole month,
// ordered by day and row; none when `ymd` is not a valid date or the read
// failed (its failure left for the windows' reporter).
QList<ScheduleRow> Schedule_Read(const QString &userId, const QString &ymd, bool wholeMonth,
                                 AdoConnection &db = programDb());
// Replaces the user's memos of the day in one transaction: the day memo
// (when not blank, row 0, "0000") and every slot whose memo is not blank;
// memos trimmed and cut to 250 bytes. Refused when `ymd` is not a valid
// "YYYYMMDD" or a memo holds a control character other than a line break;
// a failed save changes nothing and gives the database's first error.
orv::app::Verdict Schedule_Save(const QString &userId, const QString &ymd, const QString &dayMemo,
                                const QList<ScheduleSlot> &timeSlots, AdoConnection &db = programDb());

} // namespace orv::app::Schedule
