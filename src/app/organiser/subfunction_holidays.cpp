/*
 * Answers whether a date is a holiday and draws month calendars into a grid. Drawing clears the
 * grid, places the days and then colours the holidays, in that order. While placing, each day's
 * column and row are written to helper cells in the same grid, and later steps look them up there
 * instead of computing them again. The corner cell remembers the date shown, which decides whether
 * a move needs a redraw.
 */
#include "app/organiser/subfunction_holidays.h"

#include "app/db/class_adoengine.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr auto kHolidayOfDate = "SELECT ymd_t, nm_t FROM holiday WHERE ymd_t = ? OR ymd_t = ?";
constexpr auto kHolidaysOfMonth =
    "SELECT ymd_t FROM holiday WHERE substr(ymd_t, 1, 6) = ? OR substr(ymd_t, 1, 6) = ?";

constexpr int kFirstDayCol = 11;

Sql holidaySql(const QString &Ymd)
{
    const QString ymd = ymdText(Ymd);
    // "2024-03-01" is looked up as "20240301" and as "^^^^0301", so one query covers both kinds of
    // row.
    return Sql(kHolidayOfDate, {ymd, QStringLiteral("^^^^") + ymd.mid(4, 4)});
}

// Row 1 is left alone because it holds the headings. Clearing row 2 also empties the row numbers
// of the helper cells, so a day the new month lacks has no position, even though its column number
// stays in row 1. Column 1 keeps its text colour; the other weekday columns lose any holiday red
// from the month before.
void clearDays(SpreadModel &Sp)
{
    const QColor white = WinColor_To_QColor(Class_W_Const::Color_White);
    for (int r = 2; r <= Sp.MaxRows(); ++r) {
        for (int c = 1; c <= Sp.MaxCols(); ++c) {
            Sp.setBackColor(r, c, white);
            Sp.setText(r, c, QString());
            if (c == 7)
                Sp.setForeColor(r, c, WinColor_To_QColor(Class_W_Const::Color_Blue));
            else if (c >= 2 && c <= 6)
                Sp.setForeColor(r, c, WinColor_To_QColor(Class_W_Const::Color_Black));
        }
    }
}

void placeDays(SpreadModel &Sp, const QDate &first, int activeDay)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1
    // = 7.
    int col = first.dayOfWeek() % 7 + 1;
    int row = 2;
    const int len = first.daysInMonth();
    for (int day = 1; day <= len; ++day) {
        Sp.setText(row, col, QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
        if (day == activeDay)
            Sp.setActiveCell(col, row);
        Sp.setText(1, day + kFirstDayCol - 1, QString::number(col));
        Sp.setText(2, day + kFirstDayCol - 1, QString::number(row));
        // A 31-day month that starts on a Saturday puts day 1 in row 2 and days 30 and 31 in row
        // 7, the last one needed.
        if (++col > 7) {
            col = 1;
            ++row;
        }
    }
}

void markHolidays(SpreadModel &Sp, const QString &ymd, AdoConnection &db)
{
    for (const int day : holidayDaysOfMonth(ymd.left(6), db)) {
        int col = 0, row = 0;
        // A yearly row for February 29 finds no cell in a common year and is skipped.
        if (Class_W_SubFunction::Calender_Day_Cell(Sp, day, col, row))
            Sp.setForeColor(row, col, WinColor_To_QColor(Class_W_Const::Color_Red));
    }
}

} // namespace

QList<int> orv::app::holidayDaysOfMonth(const QString &ym, AdoConnection &db)
{
    QList<int> days;
    AdoRecordset rs;
    const Sql q(kHolidaysOfMonth, {ym.left(6), QStringLiteral("^^^^") + ym.mid(4, 2)});
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            days << trimSpaces(rs.Text(QStringLiteral("ymd_t"))).right(2).toInt();
    return days;
}

namespace Class_W_SubFunction {

bool Holiday_Check_B(const QString &Ymd, AdoConnection &db)
{
    AdoRecordset rs;
    return Open_TempRs_I(db, rs, holidaySql(Ymd)) == QueryResult::Rows;
}

QString Holiday_T(const QString &Ymd, AdoConnection &db)
{
    const QString dated = ymdText(Ymd);
    QString name;
    AdoRecordset rs;
    if (Open_TempRs_I(db, rs, holidaySql(Ymd)) == QueryResult::Rows) {
        // The dated row's name before the yearly one's, whatever order the database returns.
        name = trimSpaces(rs.Text(QStringLiteral("nm_t")));
        for (; !rs.Eof(); rs.MoveNext()) {
            if (trimSpaces(rs.Text(QStringLiteral("ymd_t"))) == dated) {
                name = trimSpaces(rs.Text(QStringLiteral("nm_t")));
                break;
            }
        }
        if (name.isEmpty())
            name = QStringLiteral("공휴일");
    }
    return name;
}

WinColor Week_Color_L(const QDate &vdate, AdoConnection &db)
{
    // Sunday is tested first, which saves the query; the holiday test precedes Saturday, so a
    // holiday on a Saturday is red.
    if (vdate.dayOfWeek() == Qt::Sunday || Holiday_Check_B(vdate.toString(QStringLiteral("yyyyMMdd")), db))
        return Class_W_Const::Color_Red;
    if (vdate.dayOfWeek() == Qt::Saturday)
        return Class_W_Const::Color_Blue;
    return Class_W_Const::Color_Black;
}

void Calender_Sp_Set(const QString &vdate, SpreadModel &Sp, AdoConnection &db)
{
    const QString ymd = ymdText(vdate);
    Sp.setText(0, 0, ymd);
    clearDays(Sp);
    // Built with day 1, so only the year and month decide whether anything is drawn.
    const QDate first(ymd.left(4).toInt(), ymd.mid(4, 2).toInt(), 1);
    if (!first.isValid())
        return;
    placeDays(Sp, first, ymd.mid(6, 2).toInt());
    markHolidays(Sp, ymd, db);
}

bool Calender_Day_Cell(const SpreadModel &Sp, int day, int &col, int &row)
{
    // Rows 1 and 2 of column day + 10 hold the day's column and row.
    if (day < 1 || day > 31)
        return false;
    // An empty helper cell converts to 0, which the return below treats as no position.
    col = Sp.text(1, day + kFirstDayCol - 1).toInt();
    row = Sp.text(2, day + kFirstDayCol - 1).toInt();
    return col > 0 && row > 0;
}

void Calender_Sp_Position(const QString &vdate, SpreadModel &Sp, AdoConnection &db)
{
    const QString ymd = ymdText(vdate);
    // Within the same month only the active cell and the corner change, without a query.
    if (Sp.text(0, 0).left(6) != ymd.left(6))
        Calender_Sp_Set(ymd, Sp, db);
    Sp.setText(0, 0, ymd);
    int col = 0, row = 0;
    if (Class_W_SubFunction::Calender_Day_Cell(Sp, ymd.mid(6, 2).toInt(), col, row))
        Sp.setActiveCell(col, row);
}

} // namespace Class_W_SubFunction
