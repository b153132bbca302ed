#include "billing/receipts/receiptnumbers.h"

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

float receiptNumber(Class_AdoEngine &engine, const QString &chartNo, const QString &ymd, short ipwe)
{
    const QueryResult found = engine.Open_Rs_I(Sql(kYsOfVisit, {boundText(chartNo), boundText(ymd), ipwe}));
    if (found == QueryResult::Error)
        return 0;
    if (found == QueryResult::Rows) {
        const float number = float(engine.Rs.Num(QStringLiteral("ysno_s")));
        engine.Close_Rs();
        return number;
    }
    engine.Close_Rs();
    double lowest = 1;
    for (int taken = 0; taken < kMostTakenReceiptNumbers; ++taken) {
        const QueryResult got = engine.Open_Rs_I(Sql(kYsHighestOfDate, {boundText(ymd)}));
        if (got == QueryResult::Error)
            return 0;
        const QVariant top = got == QueryResult::Rows ? engine.Rs.Fields(0) : QVariant();
        engine.Close_Rs();
        const double number = std::max(top.isNull() ? 1 : top.toDouble() + 1, lowest);
        if (engine.Execute_B(Sql::insert(QStringLiteral("ys_head"), {QStringLiteral("ymd_t"), QStringLiteral("YsNo_s")},
                                         {boundText(ymd), number})))
            return float(number);
        if (!SqlDialect::isKeyConflict(engine.Db.backend(), engine.Db.FirstErrorNumber()))
            break;
        lowest = number + 1;
    }
    engine.Err_Msg();
    return 0;
}

} // namespace orv::billing

namespace Class_W_SubFunction {

float Ys_Number_Check(const QString &ChartNo_T, const QString &Ymd_T, short IpWe_I)
{
    Class_AdoEngine temp;
    Ado_Set_TempAdo(temp);
    return orv::billing::receiptNumber(temp, ChartNo_T, Ymd_T, IpWe_I);
}

} // namespace Class_W_SubFunction
