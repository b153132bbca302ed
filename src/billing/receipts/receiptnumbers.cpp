/*
 * Finds or reserves the receipt number of a visit. receiptNumber first looks for the visit's own
 * row in ys_head and otherwise inserts a placeholder with the next number, letting the table's key
 * decide between two workstations. Ys_Number_Check runs it on a separate connection and hands back
 * the bare number.
 */
#include "billing/receipts/receiptnumbers.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"

#include <algorithm>

using namespace orv::app;

namespace orv::billing {

namespace {

constexpr auto kYsOfVisit = "SELECT ysno_s FROM ys_head WHERE chartno_t = ? AND ymd_t = ? AND ipwe_i = ?";
constexpr auto kYsHighestOfDate = "SELECT MAX(ysno_s) AS top FROM ys_head WHERE ymd_t = ?";
// A taken number means another workstation stored a receipt at that very
// moment; this many in a row means something else is wrong.
constexpr int kMostTakenReceiptNumbers = 50;

QString boundText(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

} // namespace

ReceiptNumberDraw receiptNumber(AdoConnection &db, const QString &chartNo, const QString &ymd, short ipwe)
{
    const auto failed = [&db] { return ReceiptNumberDraw{0, Verdict::dbError(db.Errors)}; };
    {
        AdoRecordset rs;
        const QueryResult found = rs.Open(db, Sql(kYsOfVisit, {boundText(chartNo), boundText(ymd), ipwe}));
        if (found == QueryResult::Error)
            return failed();
        if (found == QueryResult::Rows)
            return {float(rs.Num(QStringLiteral("ysno_s"))), Verdict::done()};
    }
    // Lower limit of the next try, raised after each conflict, so the loop moves on even when the
    // highest number read has not changed.
    double lowest = 1;
    for (int taken = 0; taken < kMostTakenReceiptNumbers; ++taken) {
        QVariant top;
        {
            AdoRecordset rs;
            const QueryResult got = rs.Open(db, Sql(kYsHighestOfDate, {boundText(ymd)}));
            if (got == QueryResult::Error)
                return failed();
            if (got == QueryResult::Rows)
                top = rs.Fields(0);
        }
        // MAX over a date without rows gives NULL, hence 1. With a highest number of 7, 8 is
        // tried; if 8 is taken and the next reading still shows 7, `lowest` makes it 9.
        const double number = std::max(top.isNull() ? 1 : top.toDouble() + 1, lowest);
        if (db.Exec(Sql::insert(QStringLiteral("ys_head"), {QStringLiteral("ymd_t"), QStringLiteral("YsNo_s")},
                                {boundText(ymd), number})))
            return {float(number), Verdict::done()};
        // Only a key conflict is worth another try. Any other error leaves the loop at once and is
        // reported below.
        if (!SqlDialect::isKeyConflict(db.backend(), db.FirstErrorNumber()))
            break;
        lowest = number + 1;
    }
    return failed();
}

} // namespace orv::billing

namespace Class_W_SubFunction {

float Ys_Number_Check(const QString &ChartNo_T, const QString &Ymd_T, short IpWe_I)
{
    orv::app::AdoConnection db;
    if (!Open_TempDb_B(db))
        return 0;
    const orv::billing::ReceiptNumberDraw d = orv::billing::receiptNumber(db, ChartNo_T, Ymd_T, IpWe_I);
    if (!d.verdict.ok)
        orv::app::DbFailures::record({d.verdict.text, QString()});
    return d.number;
}

} // namespace Class_W_SubFunction
