/*
 * Holds one year's visit days as twelve texts of "0" and "1" and moves them to and from a single
 * database row. Find_B loads the year, withDay returns a marked copy of a month's text, setMonth_T
 * puts it back, and Insert_B stores that month alone.
 */
#include "class_w_rec_chart_month.h"

#include "chart/records/chartwriters.h"
#include "chart/records/rowwriter.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr int kDays = 31;
constexpr auto kMonthRow = "SELECT * FROM chart_month WHERE chartno_t = ? AND kwa_i = ? AND yyyy_t = ?";

QString noVisits() { return QString(kDays, QLatin1Char('0')); }

} // namespace

QString Class_W_Rec_Chart_Month::Month_T(int month) const
{
    return month >= 1 && month <= 12 ? m_months[std::size_t(month - 1)] : QString();
}

void Class_W_Rec_Chart_Month::setMonth_T(int month, const QString &text)
{
    if (month >= 1 && month <= 12)
        m_months[std::size_t(month - 1)] = text;
}

void Class_W_Rec_Chart_Month::Clear()
{
    m_yyyy.clear();
    m_months.fill(noVisits());
}

bool Class_W_Rec_Chart_Month::Find_B(const QString &ChartNo, short Kwa, const QString &YYYY, AdoConnection &db)
{
    // Clearing before the read keeps another patient's days from remaining when no row is found.
    Clear();
    AdoRecordset rs;
    Finded_B = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kMonthRow, {ChartNo, int(Kwa), YYYY})) == QueryResult::Rows;
    if (Finded_B) {
        m_yyyy = rs.Text(QStringLiteral("yyyy_t"));
        for (int m = 1; m <= 12; ++m)
            m_months[std::size_t(m - 1)] = rs.Text(QStringLiteral("month%1_t").arg(m));
    }
    return Finded_B;
}

bool Class_W_Rec_Chart_Month::Insert_B(const QString &ChartNo, const QString &YYYY, short Kwa, short Month,
                                       AdoConnection &db)
{
    // A month outside 1 to 12 gives an empty text here, which writeMonth then leaves out.
    const QString text = Month_T(Month);
    return orv::chart::inOneTransaction(
        db, [&](AdoConnection &c) { return orv::chart::writeMonth(c, ChartNo, YYYY, Kwa, Month, text); });
}

QString Class_W_Rec_Chart_Month::withDay(const QString &monthText, int day)
{
    QString out = trimSpaces(monthText).isEmpty() ? noVisits() : monthText;
    // Short texts are padded so that the day's position exists: "1" with day 3 becomes "101"
    // followed by 28 zeros.
    if (out.size() < kDays)
        out += QString(kDays - out.size(), QLatin1Char('0'));
    if (day >= 1 && day <= kDays)
        out[day - 1] = QLatin1Char('1');
    return out;
}
