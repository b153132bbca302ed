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

double balanceOf(const Sql &q)
{
    Class_AdoEngine &e = AdoEngine();
    double out = 0;
    if (e.Open_Rs_I(q) == QueryResult::Rows && !e.Rs.Fields(QStringLiteral("misu")).isNull() &&
        !e.Rs.Fields(QStringLiteral("misuip")).isNull()) {
        out = e.Rs.Num(QStringLiteral("misu")) - e.Rs.Num(QStringLiteral("misuip")) -
              e.Rs.Num(QStringLiteral("misuipcd"));
    }
    e.Close_Rs();
    return std::max(0.0, out);
}

} // namespace

namespace Class_W_SubFunction {

double Misu_Find_S(const QString &FindChtNo, short Kwa)
{
    return Kwa > 0 ? balanceOf(Sql(kBalanceOfKwa, {FindChtNo, Kwa})) : balanceOf(Sql(kBalanceAll, {FindChtNo}));
}

double Misu_Gein_S(const QString &ChtNo, const QString &Ymd) { return balanceOf(Sql(kBalanceUpTo, {ChtNo, Ymd})); }

} // namespace Class_W_SubFunction
