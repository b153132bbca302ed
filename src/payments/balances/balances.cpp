/*
 * Computes what a patient still owes by letting the database add up the visit rows and subtracting
 * the received sums from the unpaid one. The two public functions differ in the rows they select;
 * both hand their query to balanceOf(), so the three queries must keep the same column aliases.
 */
#include "payments/balances/balances.h"

#include "app/db/class_adoengine.h"

#include <algorithm>

using namespace orv::app;

namespace {

constexpr auto kBalanceAll = "SELECT SUM(price_s_misu_s) AS misu, SUM(price_s_misuip_s) AS misuip,"
                             " SUM(price_s_misuipcd_s) AS misuipcd FROM list WHERE chartno_t = ?";
constexpr auto kBalanceOfKwa = "SELECT SUM(price_s_misu_s) AS misu, SUM(price_s_misuip_s) AS misuip,"
                               " SUM(price_s_misuipcd_s) AS misuipcd FROM list WHERE chartno_t = ? AND kwa_i = ?";
constexpr auto kBalanceUpTo = "SELECT SUM(price_s_misu_s) AS misu, SUM(price_s_misuip_s) AS misuip,"
                              " SUM(price_s_misuipcd_s) AS misuipcd FROM list WHERE chartno_t = ? AND ymd_t <= ?";

// Unpaid 50000, received 20000 and 10000 by card give 20000.
double balanceOf(const Sql &q, AdoConnection &db)
{
    AdoRecordset rs;
    double out = 0;
    // SUM over no matching rows still returns one row, holding NULLs, so the null tests are needed
    // besides the row test.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows && !rs.Fields(QStringLiteral("misu")).isNull() &&
        !rs.Fields(QStringLiteral("misuip")).isNull())
        out = rs.Num(QStringLiteral("misu")) - rs.Num(QStringLiteral("misuip")) - rs.Num(QStringLiteral("misuipcd"));
    return std::max(0.0, out);
}

} // namespace

namespace Class_W_SubFunction {

double Misu_Find_S(const QString &FindChtNo, short Kwa, AdoConnection &db)
{
    return balanceOf(Kwa > 0 ? Sql(kBalanceOfKwa, {FindChtNo, Kwa}) : Sql(kBalanceAll, {FindChtNo}), db);
}

double Misu_Gein_S(const QString &ChtNo, const QString &Ymd, AdoConnection &db)
{
    return balanceOf(Sql(kBalanceUpTo, {ChtNo, Ymd}), db);
}

} // namespace Class_W_SubFunction
