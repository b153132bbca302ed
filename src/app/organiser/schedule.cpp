/*
 * Loads a user's calendar memos and replaces them a day at a time. A row number stands for a
 * quarter-hour step, and the same arithmetic gives both the slot labels and the time text stored
 * with a memo. Saving checks all input first, then builds the full list of statements, and only
 * then opens a transaction to run them.
 */
#include "app/organiser/schedule.h"

#include "app/db/class_adoengine.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/controlchars.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <algorithm>

using namespace orv::app;

namespace {
constexpr auto kMonth = "SELECT * FROM schedule WHERE UPPER(userid_t) = UPPER(?) AND ymd_t >= ? AND ymd_t <= ?"
                        " ORDER BY ymd_t ASC, row_i ASC";
constexpr auto kDay =
    "SELECT * FROM schedule WHERE UPPER(userid_t) = UPPER(?) AND ymd_t = ? ORDER BY ymd_t ASC, row_i ASC";
constexpr auto kDeleteDay = "DELETE FROM schedule WHERE UPPER(userid_t) = UPPER(?) AND ymd_t = ?";
constexpr auto kInsert = "INSERT INTO schedule (userid_t, ymd_t, row_i, mem_t, tme_t) VALUES (?, ?, ?, ?, ?)";
constexpr int kMemoBytes = 250;

int slotMinutes(int row) { return row * 15; }
} // namespace

namespace orv::app::Schedule {

QString slotHour(int row) { return QStringLiteral("%1").arg(slotMinutes(row) / 60, 2, 10, QLatin1Char('0')); }
QString slotMinute(int row) { return QStringLiteral("%1").arg(slotMinutes(row) % 60, 2, 10, QLatin1Char('0')); }

QString timedListText(const ScheduleRow &r)
{
    // Padding to four characters keeps the colon and bracket in place for a short time text:
    // "0915" gives "[09:15] ", an empty one "[  :  ] ".
    const QString t = trimSpaces(r.Tme_T).leftJustified(4, QLatin1Char(' '));
    return QStringLiteral("[") + t.left(2) + QStringLiteral(":") + t.mid(2, 2) + QStringLiteral("] ") + r.Mem_T;
}

QList<ScheduleRow> Schedule_Read(const QString &userId, const QString &ymd, bool wholeMonth, AdoConnection &db)
{
    QList<ScheduleRow> rows;
    if (!ymdDate(ymd).isValid())
        return rows;
    // Dates are compared as fixed-width text, so the upper bound need not be a real day:
    // "20240215" reads from "20240201" to "20240231".
    const QString month = ymd.left(6);
    const Sql q = wholeMonth ? Sql(kMonth, {userId, month + QStringLiteral("01"), month + QStringLiteral("31")})
                             : Sql(kDay, {userId, ymd});
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext())
            rows.append({trimSpaces(rs.Text(QStringLiteral("ymd_t"))), rs.Int(QStringLiteral("row_i")),
                         trimSpaces(rs.Text(QStringLiteral("mem_t"))), trimSpaces(rs.Text(QStringLiteral("tme_t")))});
    }
    return rows;
}

Verdict Schedule_Save(const QString &userId, const QString &ymd, const QString &dayMemo,
                      const QList<ScheduleSlot> &timeSlots, AdoConnection &db)
{
    using Class_W_SubFunction::StringOverCheck;
    if (!ymdDate(ymd).isValid())
        return Verdict::refused(QStringLiteral("날짜가 올바르지 않습니다: ") + ymd);
    const bool control = hasControlChars(dayMemo, true)
                         || std::any_of(timeSlots.begin(), timeSlots.end(),
                                        [](const ScheduleSlot &s) { return hasControlChars(s.memo, true); });
    if (control)
        return Verdict::refused(controlCharsText());
    // The delete comes first, so memos that were blanked disappear; with nothing to insert, saving
    // just clears the day.
    QList<Sql> statements{Sql(kDeleteDay, {userId, ymd})};
    if (!trimSpaces(dayMemo).isEmpty())
        statements.append(Sql(kInsert, {userId, ymd, 0, StringOverCheck(dayMemo, kMemoBytes), QStringLiteral("0000")}));
    for (const ScheduleSlot &s : timeSlots) {
        // A row outside 1 to 96 is skipped without an error; row 0 belongs to the day memo.
        if (trimSpaces(s.memo).isEmpty() || s.row < 1 || s.row > kSlots)
            continue;
        // Row 37 is 555 minutes, stored as "0915".
        statements.append(Sql(kInsert, {userId, ymd, s.row, StringOverCheck(s.memo, kMemoBytes),
                                        slotHour(s.row) + slotMinute(s.row)}));
    }
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    TransactionScope tx(db);
    // The first failing statement ends the run and the commit is not reached, so the delete does
    // not stand alone.
    const bool saved = tx.ok() && std::all_of(statements.begin(), statements.end(), [&db](const Sql &q) { return db.Exec(q); })
                       && tx.commit();
    return saved ? Verdict::done() : Verdict::dbError(db.Errors);
}

} // namespace orv::app::Schedule
