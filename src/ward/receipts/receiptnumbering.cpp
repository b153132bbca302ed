/*
 * Settles the number an inpatient receipt carries, either through the ledger callback or by
 * reading the older store. The older path first looks for a number the same chart, day and stay
 * already hold, so that calculating again keeps it, and asks for the day's maximum only when there
 * is none.
 */
#include "ward/receipts/receiptnumbering.h"

#include "app/rules/class_w_const.h"
#include "billing/receipts/receiptnumbers.h"

using namespace orv::app;

namespace orv::ward {

namespace {

constexpr auto kNumberOfTheStay = "SELECT no_i FROM ip_yshead WHERE chartno_t = ? AND ymd_t = ? AND col_i = ?";
constexpr auto kHighestOfTheDay = "SELECT MAX(no_i) AS max_i FROM ip_yshead WHERE ymd_t = ?";

} // namespace

LedgerNumber programLedgerNumber()
{
    return [](const QString &chartNo, const QString &ymd) {
        return Class_W_SubFunction::Ys_Number_Check(chartNo, ymd, Class_W_Const::Chart_IpWon);
    };
}

short IpYs_Number_I(bool fromLedger, const IpCalcRecord &calc, const QString &todayYmd, const LedgerNumber &ledger,
                    AdoConnection &db)
{
    if (fromLedger)
        return short(ledger(calc.ChartNo_T, todayYmd));
    {
        AdoRecordset rs;
        const QueryResult r = rs.Open(db, Sql(kNumberOfTheStay, {calc.ChartNo_T, todayYmd, int(calc.Col_I)}));
        if (r == QueryResult::Error)
            return 1;
        if (r == QueryResult::Rows)
            return short(rs.Int(QStringLiteral("no_i")));
    }
    AdoRecordset rs;
    if (rs.Open(db, Sql(kHighestOfTheDay, {todayYmd})) != QueryResult::Rows)
        return 1;
    const QVariant highest = rs.Fields(QStringLiteral("max_i"));
    // MAX without matching rows still returns one row, holding null, so the day's first receipt is
    // recognised here; a highest number of 12 gives 13.
    return highest.isNull() ? short(1) : short(highest.toInt() + 1);
}

} // namespace orv::ward
