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

bool Class_W_Rec_Chart_Month::Find_B(const QString &ChartNo, short Kwa, const QString &YYYY)
{
    Clear();
    Class_AdoEngine &e = AdoEngine();
    Finded_B = e.Open_Rs_I(Sql(kMonthRow, {ChartNo, int(Kwa), YYYY})) == QueryResult::Rows;
    if (Finded_B) {
        m_yyyy = e.Rs.Text(QStringLiteral("yyyy_t"));
        for (int m = 1; m <= 12; ++m)
            m_months[std::size_t(m - 1)] = e.Rs.Text(QStringLiteral("month%1_t").arg(m));
    }
    e.Close_Rs();
    return Finded_B;
}

bool Class_W_Rec_Chart_Month::Insert_B(const QString &ChartNo, const QString &YYYY, short Kwa, short Month)
{
    const QString text = Month_T(Month);
    return orv::chart::inOneTransaction(AdoEngine(),
                                   [&](AdoConnection &db) {
                                       return orv::chart::writeMonth(db, ChartNo, YYYY, Kwa, Month, text);
                                   });
}

QString Class_W_Rec_Chart_Month::withDay(const QString &monthText, int day)
{
    QString out = trimSpaces(monthText).isEmpty() ? noVisits() : monthText;
    if (out.size() < kDays)
        out += QString(kDays - out.size(), QLatin1Char('0'));
    if (day >= 1 && day <= kDays)
        out[day - 1] = QLatin1Char('1');
    return out;
}
