/*
 * Loads a patient's visits into the day list and derives the calendar marks, the year/month/visit
 * tree and the administration chart's month grid from it. DayList_Load must run first, since the
 * other views read Sp_W_DayList and not the database. They also rely on its newest-first order to
 * group months and to stop early. Tree keys carry the list line, which treeNodeLine recovers and
 * dayListVisit turns into a date and visit kind. The remaining functions work out calendar dates
 * and the patient count text.
 */
#include "chartwin/visits/visitlists.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/records/subfunction_counts.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartscreen.h"

#include <QDate>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace {

// DayList_Load copies the fields by position into columns 1 to 11, so both queries must keep the
// same field order, matching kDayListHeaders.
constexpr auto kDoctorDayList =
    "SELECT ymd_t, tooyakilsu_i, yulyek_i, bunchojejin_i, bunbohum_i, bunjinrou_i, bunnewon_i, kwa_i, sil_i, "
    "number_ps_i, sw_etc4_i FROM list WHERE chartno_t = ? AND ipwe_i <> 3 AND price_s_tot_s > 0 "
    "ORDER BY ymd_t DESC, kwa_i ASC";
constexpr auto kAdminDayList =
    "SELECT ymd_t, tooyakilsu_i, yulyek_i, bunchojejin_i, bunbohum_i, bunjinrou_i, bunnewon_i, kwa_i, sil_i, "
    "number_ps_i, sw_etc4_i FROM list WHERE chartno_t = ? AND price_s_tot_s > 0 AND ymd_t <= ? "
    "ORDER BY ymd_t DESC, kwa_i ASC";
constexpr int kMonthDays = 31;

const char *const kDayListHeaders[] = {"일  자", "투약", "율액", "초재", "보험", "진료",
                                       "내원", "과",   "실",   "비고", "청구그릅"};

bool isFirstVisitClass(int c) { return c == 1 || c == 2 || c == 3 || c == 7 || c == 8 || c == 11 || c == 13 || c == 15; }

// The length is tested as well as the date, so callers can cut year, month and day out by
// position.
bool isValidYmd(const QString &ymd)
{
    return ymd.size() == 8 && QDate::fromString(ymd, QStringLiteral("yyyyMMdd")).isValid();
}

// An item text after its two-digit code and point.
QString itemName(const QString &item) { return item.mid(3); }

// Counts from the first of the month, so the year rolls over correctly: "202401" shifted by -1
// gives "202312". Text that is no valid month gives an empty string.
QString shiftMonth(const QString &yyyymm, int by)
{
    return QDate::fromString(yyyymm + QStringLiteral("01"), QStringLiteral("yyyyMMdd"))
        .addMonths(by)
        .toString(QStringLiteral("yyyyMM"));
}

// "(kwa,sil) 투:days first/insurance/처:number" of a day-list line.
QString visitSummary(const SpreadModel &d, int line)
{
    // Exactly five characters: "42" becomes "00042", and "1234567" keeps its last five, "34567".
    const QString number = trimSpaces(d.text(line, 10)).rightJustified(5, QLatin1Char('0')).right(5);
    return QLatin1Char('(') + d.text(line, 8) + QLatin1Char(',') + d.text(line, 9) + QStringLiteral(") 투:") +
           QString::number(qint64(d.value(line, 2))) + QLatin1Char(' ') +
           itemName(Class_W_Const::Item_ChoJeJinBun_T(short(d.value(line, 4)))) + QLatin1Char('/') +
           itemName(Class_W_Const::Item_PersonBoHumBun_T(short(d.value(line, 5)))) + QStringLiteral("/처:") + number;
}

void resetMonthGrid(SpreadModel &day)
{
    day.setMaxRows(1);
    // Columns 1 to 31 show the days, and columns 32 to 62 hold the summary of the day 31 columns
    // to the left.
    day.setMaxCols(std::max(day.MaxCols(), 2 * kMonthDays + 1));
    day.clear(0, 1, -1, 1);
    for (int d = 1; d <= kMonthDays; ++d)
        day.setText(1, d, QString::number(d));
}

// The administration chart's month line of a visit: a new line per month,
// newest first.
void markMonthGrid(SpreadModel &day, const SpreadModel &d, int line, QString &lastMonth)
{
    const QString ymd = d.text(line, 1);
    if (ymd.left(6) != lastMonth) {
        // The first month uses the row that resetMonthGrid left; a row is added only from the
        // second month on. Lines of one month must therefore follow each other.
        if (!lastMonth.isEmpty()) {
            day.setMaxRows(day.MaxRows() + 1);
            for (int c = 1; c <= kMonthDays; ++c)
                day.setText(day.MaxRows(), c, QString::number(c));
        }
        lastMonth = ymd.left(6);
        day.setText(day.MaxRows(), 0, ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2));
    }
    const int row = day.MaxRows();
    const int dayOfMonth = ymd.mid(6, 2).toInt();
    // A day outside 1 to 31 would land in the wrong block of columns.
    if (dayOfMonth < 1 || dayOfMonth > kMonthDays)
        return;
    day.setBackColor(row, dayOfMonth,
                     WinColor_To_QColor(Class_W_Const::BohumBun_To_Color(short(d.value(line, 5)), short(d.value(line, 3)))));
    const QString kind = d.value(line, 3) == 30 ? QStringLiteral("액") : QStringLiteral("율");
    // The summary of day 5 goes to column 36. When two visits share a day, the later list line
    // replaces both colour and summary.
    day.setText(row, dayOfMonth + kMonthDays, kind + visitSummary(d, line));
}

} // namespace

namespace orv::chartwin::Visits {

Verdict DayList_Load(ChartScreen &s, const QString &chartNo, AdoConnection &db)
{
    SpreadModel &d = s.Sp_W_DayList;
    d.setMaxRows(0);
    d.setMaxCols(std::max(d.MaxCols(), kDayListColumns));
    for (int c = 1; c <= kDayListColumns; ++c)
        d.setText(0, c, QString::fromUtf8(kDayListHeaders[c - 1]));
    const bool doctor = s.variant == ChartVariant::Doctor;
    // The administration list ends with the month of the screen's date. "20240231" is no real
    // date, but as text it sorts after every day of February, so 31 suits all months.
    const Sql q = doctor ? Sql(kDoctorDayList, {chartNo})
                         : Sql(kAdminDayList, {chartNo, trimSpaces(s.Mask_W_In.at(1)).left(6) + QStringLiteral("31")});
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, q);
    // No rows and an error both leave an empty list with its headings; only the error is reported
    // in the verdict.
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = d.MaxRows() + 1;
            d.setMaxRows(row);
            d.setText(row, 1, trimSpaces(rs.Text(QStringLiteral("ymd_t"))));
            for (int c = 2; c <= kDayListColumns; ++c)
                d.setText(row, c, QString::number(rs.Int(rs.FieldName(c - 1))));
        }
    Calendar_Visit_Mark(s);
    return found == QueryResult::Error ? Verdict::dbError(db.Errors) : Verdict::done();
}

void Calendar_Visit_Mark(ChartScreen &s)
{
    const SpreadModel &d = s.Sp_W_DayList;
    if (d.MaxRows() < 1)
        return;
    const QString month = s.DateCombo_W_Cal.left(6);
    for (int line = 1; line <= d.MaxRows(); ++line) {
        const QString ymd = trimSpaces(d.text(line, 1));
        // Lines run newest first, so the first one older than the calendar's month ends the
        // search: for 202403, a line of 20240229 stops it. Newer months are skipped below.
        if (ymd.left(6) < month)
            break;
        if (ymd.left(6) != month || !isValidYmd(ymd))
            continue;
        // The position comes back as the calendar's active cell, which is read on the next line.
        Class_W_SubFunction::Calender_Sp_Position(ymd, s.Sp_W_Cal);
        const int col = s.Sp_W_Cal.activeCol(), row = s.Sp_W_Cal.activeRow();
        s.Sp_W_Cal.setBackColor(row, col,
                                WinColor_To_QColor(Class_W_Const::BohumBun_To_Color(short(d.value(line, 5)),
                                                                                    short(d.value(line, 3)))));
        if (isFirstVisitClass(int(d.value(line, 4))))
            s.Sp_W_Cal.setText(row, col, s.Sp_W_Cal.text(row, col) + QStringLiteral("초"));
    }
    // The loop has moved the active cell from visit to visit, so it is set back to the calendar's
    // own date.
    Class_W_SubFunction::Calender_Sp_Position(s.DateCombo_W_Cal, s.Sp_W_Cal);
}

QList<TreeNode> DayTree_Fill(ChartScreen &s, int askGroup)
{
    const bool admin = s.variant == ChartVariant::Administration;
    if (admin)
        resetMonthGrid(s.Sp_W_Day);
    QList<TreeNode> nodes;
    const SpreadModel &d = s.Sp_W_DayList;
    const QString current = s.DateCombo_W_Cal.left(6);
    // The calendar's month and its two neighbours start unfolded, as does each year.
    const QStringList open = {current, shiftMonth(current, 1), shiftMonth(current, -1)};
    QString year, month, gridMonth;
    for (int line = 1; line <= d.MaxRows(); ++line) {
        // The administration chart lists a single claim group, compared with column 11; the
        // doctor's chart ignores askGroup.
        if (admin && int(d.value(line, 11)) != askGroup)
            continue;
        const QString ymd = d.text(line, 1);
        if (ymd.left(4) != year) {
            year = ymd.left(4);
            month.clear();
            nodes << TreeNode{year, QString(), year + QStringLiteral(" 년"), true};
        }
        if (ymd.left(6) != month) {
            month = ymd.left(6);
            nodes << TreeNode{month, year, month.right(2) + QStringLiteral(" 월"), open.contains(month)};
        }
        nodes << TreeNode{ymd + QString::number(line), month, ymd.mid(6, 2) + visitSummary(d, line), false};
        if (admin)
            markMonthGrid(s.Sp_W_Day, d, line, gridMonth);
    }
    return nodes;
}

std::optional<VisitPick> dayListVisit(const ChartScreen &s, int line)
{
    const SpreadModel &d = s.Sp_W_DayList;
    if (line < 1 || line > d.MaxRows())
        return std::nullopt;
    const QString ymd = trimSpaces(d.text(line, 1));
    if (!isValidYmd(ymd))
        return std::nullopt;
    // The first two characters of column 5 give the insurance class; an inpatient class yields 2,
    // others 1.
    const int insurance = int(leadingNumber(d.text(line, 5).left(2)));
    return VisitPick{ymd, short(orv::chart::isInpatientClass(short(insurance)) ? 2 : 1)};
}

int treeNodeLine(const QString &key, int lineCount)
{
    // Year keys have 4 characters and month keys 6, so neither leads to a visit.
    if (key.size() <= 8)
        return 0;
    bool ok = false;
    const int line = key.mid(8).toInt(&ok);
    // The range check turns away a key whose line the current list no longer has.
    return ok && line >= 1 && line <= lineCount ? line : 0;
}

QString calendarCellDate(const ChartScreen &s, int col, int row)
{
    if (row < 2 || col < 1)
        return QString();
    // Only the first two characters are the day, so "12초" still gives 12.
    const QString day = trimSpaces(s.Sp_W_Cal.text(row, col).left(2));
    bool ok = false;
    const int n = day.toInt(&ok);
    if (!ok || n < 1)
        return QString();
    const QString ymd = s.DateCombo_W_Cal.left(6) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    // Refuses days the month does not have, such as 30 in February.
    return isValidYmd(ymd) ? ymd : QString();
}

QString calendarButtonDate(const QString &pickerYmd, int button, const QString &todayYmd)
{
    if (button == 1)
        return todayYmd;
    // Button 0 goes back a month and others forward, landing on the first: 20240131 forward gives
    // 20240201, where keeping day 31 would give no valid date.
    const QString month = shiftMonth(pickerYmd.left(6), button == 0 ? -1 : 1);
    return month + QStringLiteral("01");
}

QString patientCountsText(const QString &ymd)
{
    // The first count covers all registered patients, the second the new ones of ymd, which is
    // printed as "2024-03-15" for "20240315".
    return QStringLiteral("총등록환자수 : ") + QString::number(Class_W_SubFunction::Count_Person_L()) +
           QStringLiteral("명\n\n당일  신환수 : ") + QString::number(Class_W_SubFunction::Count_Person_New_L(ymd)) +
           QStringLiteral("명(") + ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2) +
           QLatin1Char(')');
}

} // namespace orv::chartwin::Visits
