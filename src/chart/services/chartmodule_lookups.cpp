/*
 * Answers questions about a patient's past visits, basic-exam values and chronic-disease
 * management, and counts a day's physiotherapy patients, by reading the clinic's tables with fixed
 * SELECT statements. Each method binds its arguments to one of the queries below, runs it on the
 * caller's connection and reads the record set only when the result is Rows. A failed query and an
 * empty one therefore look the same to callers: an empty text or 0. What counts as an exam item, a
 * weight or a managed department comes from the setup record passed in, so the methods share no
 * state.
 */
#include "chart/services/class_w_chartmodule.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr auto kMonthsOfYears = "SELECT * FROM chart_month WHERE yyyy_t <= ? AND chartno_t = ? ORDER BY yyyy_t DESC";
constexpr auto kMonthsOfYearsInDept =
    "SELECT * FROM chart_month WHERE yyyy_t <= ? AND chartno_t = ? AND kwa_i = ? ORDER BY yyyy_t DESC";

// The basic-exam values of the patient, newest date first, sets and items in order.
constexpr auto kLatestBasicExam = "SELECT value_t, ymd_t, col_i FROM deflab WHERE chartno_t = ? AND etclabno_i = 0"
                                  " ORDER BY ymd_t DESC, row_i ASC, col_i ASC LIMIT 20";
// Within the newest date the highest row_i wins, so of several sets that day the last one supplies
// the value.
constexpr auto kLatestItemValue = "SELECT value_t FROM deflab WHERE chartno_t = ? AND col_i = ? AND etclabno_i = 0"
                                  " ORDER BY ymd_t DESC, row_i DESC LIMIT 1";

// Chronic-disease management visits from a date up to (not including) another.
constexpr auto kChronicVisits = "SELECT SUM(sw_etc5_i) AS cnt FROM list"
                                " WHERE chartno_t = ? AND ymd_t >= ? AND ymd_t < ? AND ipwe_i = ?"
                                " AND bunbohum_i > 0 AND bunbohum_i < 6";

// Patients with a physiotherapy line (receipt item "06") on a date, outside
// insurance classes 0 and 6.
constexpr auto kPhysioPatients = "SELECT COALESCE(COUNT(DISTINCT s.chartno_t), 0) AS ptcount"
                                 " FROM chart_slip s INNER JOIN list l"
                                 " ON s.chartno_t = l.chartno_t AND s.ymd_t = l.ymd_t"
                                 " AND s.kwa_i = l.kwa_i AND s.ipwe_i = l.ipwe_i"
                                 " WHERE s.hang_t = ? AND l.bunbohum_i <> 0 AND l.bunbohum_i <> 6 AND s.ymd_t = ?";
const QString kPhysioItem = QStringLiteral("06");

// A month counts as visited unless its text is blank or exactly 31 zeros.
bool hasVisits(const QString &monthText)
{
    const QString t = trimSpaces(monthText);
    return !t.isEmpty() && t != QString(31, QLatin1Char('0'));
}

// The sum a chronic-visit query gives; false when it failed or summed nothing.
bool chronicVisits(const QString &chartNo, const QString &from, const QString &before, short &count,
                   AdoConnection &db)
{
    AdoRecordset rs;
    bool found = false;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kChronicVisits, {chartNo, from, before, int(Class_W_Const::Chart_WeRe)})) == QueryResult::Rows) {
        const QVariant sum = rs.Fields(QStringLiteral("cnt"));
        // SUM over no matching lines still returns one row, holding NULL, so getting a row does
        // not prove there were visits. A failed query leaves count untouched, which is why callers
        // start it at 0.
        found = !sum.isNull();
        count = found ? short(sum.toInt()) : 0;
    }
    return found;
}

} // namespace

// Colours the visited months red in the grid and returns the latest visited month as yyyymm, or an
// empty text if there is none. The grid is cleared first, so it is reset even when the query finds
// nothing.
QString Class_W_ChartModule::Chart_Month_Search(SpreadModel &MonthSp, const QString &Ymd, short Kwa,
                                                const QString &ChartNo, AdoConnection &db) const
{
    const QString year = Ymd.left(4);
    MonthSpread_Clear(MonthSp, year);
    AdoRecordset rs;
    // Kwa 0 searches across departments, so one year may then come back in several rows.
    const Sql q = Kwa != 0 ? Sql(kMonthsOfYearsInDept, {year, ChartNo, int(Kwa)})
                           : Sql(kMonthsOfYears, {year, ChartNo});
    const QColor red = WinColor_To_QColor(Class_W_Const::Color_Red);
    QString latest;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString yyyy = rs.Text(QStringLiteral("yyyy_t"));
            // The year of Ymd is row 1 and earlier years follow below: for 2024, 2022 gives 2024 -
            // 2022 + 1 = row 3, and 2015 is row 10, the last one coloured. Older years are not
            // coloured but can still supply the returned month.
            const int row = year.toInt() - yyyy.toInt() + 1;
            for (int month = 12; month >= 1; --month) {
                if (!hasVisits(rs.Text(QStringLiteral("month%1_t").arg(month))))
                    continue;
                if (row >= 1 && row <= 10)
                    MonthSp.setForeColor(row, month + 1, red);
                const QString ym = yyyy + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
                // The two-digit month makes text order match date order ("202409" < "202410").
                // Comparing each month, rather than taking the first found, matters when several
                // rows share a year.
                if (ym > latest)
                    latest = ym;
            }
        }
    }
    return latest;
}

QString Class_W_ChartModule::LastDefLab_Find_T(const QString &ChartNo, const SetupRecord &setup, AdoConnection &db) const
{
    AdoRecordset rs;
    QString text;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kLatestBasicExam, {trimSpaces(ChartNo)})) == QueryResult::Rows) {
        const QString latest = rs.Text(QStringLiteral("ymd_t"));
        text = QStringLiteral("최근검사(") + dashedYmd(latest) + u')';
        // Rows arrive newest date first, so the loop ends at the first row of an older date. The
        // query's limit of 20 rows also caps how many values are shown.
        for (; !rs.Eof() && rs.Text(QStringLiteral("ymd_t")) == latest; rs.MoveNext()) {
            const int item = rs.Int(QStringLiteral("col_i"));
            if (item <= 20)
                text += u' ' + setup.Kwa(1).Hang.DefLab(short(item)) + u':' +
                        trimSpaces(rs.Text(QStringLiteral("value_t")));
        }
    }
    return text;
}

// Finds which of the 20 exam items is named as a weight in the current user's department setup,
// then reads its latest value. The first match wins, and 0 means either no such item or no stored
// value.
double Class_W_ChartModule::LastWt_Find_S(const QString &ChartNo, const SetupRecord &setup, AdoConnection &db) const
{
    const Class_W_Setup_Public_Hang &items = setup.Kwa(setup.User.UserKwaTabIndex).Hang;
    short weightItem = 0;
    for (short i = 1; i <= 20 && weightItem == 0; ++i)
        if (orv::chart::isWeightItemName(items.DefLab(i)))
            weightItem = i;
    if (weightItem == 0)
        return 0;
    AdoRecordset rs;
    double weight = 0;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kLatestItemValue, {trimSpaces(ChartNo), int(weightItem)})) == QueryResult::Rows)
        weight = leadingNumber(rs.Text(QStringLiteral("value_t")));
    return weight;
}

// Returns the year's sum up to the day before Ymd_T and puts the month's in Month_Count_I. For
// 20240315 the ranges start at 20240101 and 20240301, and the 15th itself is left out. Both are 0
// when the department has no ManSungCode_T.
short Class_W_ChartModule::ManSung_Count_I(const QString &ChtNo_T, const QString &Ymd_T, short Setup_Index_I,
                                           short &Month_Count_I, const SetupRecord &setup, AdoConnection &db) const
{
    Month_Count_I = 0;
    if (trimSpaces(setup.Kwa(Setup_Index_I).Jin.ManSungCode_T).isEmpty())
        return 0;
    short year = 0;
    // The month lies inside the year's range, so when the year sums nothing the month query is
    // skipped.
    if (!chronicVisits(ChtNo_T, Ymd_T.left(4) + QStringLiteral("0101"), Ymd_T, year, db))
        return 0;
    short month = 0;
    if (chronicVisits(ChtNo_T, Ymd_T.left(6) + QStringLiteral("01"), Ymd_T, month, db))
        Month_Count_I = month;
    return year;
}

short Class_W_ChartModule::GetPTCount(const QString &Ymd, AdoConnection &db) const
{
    AdoRecordset rs;
    short count = 0;
    // Values bind by position, so the item comes before the date as in the query. A patient with
    // several matching lines counts once.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kPhysioPatients, {kPhysioItem, Ymd})) == QueryResult::Rows)
        count = short(rs.Int(QStringLiteral("ptcount")));
    return count;
}
