#include "payments/desk/desksums.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"

#include <algorithm>

using namespace orv::app;

namespace {

constexpr auto kPassbookBalanceAll =
    "SELECT SUM(price_s_misu_s) AS misu, SUM(price_s_misuip_ch_s) AS cash, SUM(price_s_misuip_cd_s) AS card"
    " FROM list_append WHERE chartno_t = ? AND delete_i = 0";
constexpr auto kPassbookBalanceOfKwa =
    "SELECT SUM(price_s_misu_s) AS misu, SUM(price_s_misuip_ch_s) AS cash, SUM(price_s_misuip_cd_s) AS card"
    " FROM list_append WHERE chartno_t = ? AND delete_i = 0 AND kwa_i = ?";
constexpr auto kAdvanceLeft = "SELECT SUM(price_s_sunsu_s) AS sunsu, SUM(price_s_sunsubojung_s) AS bojung"
                              " FROM list WHERE chartno_t = ?";
constexpr auto kVisitPsCount =
    "SELECT count_ps_i FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

} // namespace

namespace orv::payments {

double Bank_Misu_S(const QString &chartNo, short kwa)
{
    Class_AdoEngine &e = AdoEngine();
    const Sql q = kwa > 0 ? Sql(kPassbookBalanceOfKwa, {chartNo, kwa}) : Sql(kPassbookBalanceAll, {chartNo});
    double out = 0;
    if (e.Open_Rs_I(q) == QueryResult::Rows && !e.Rs.Fields(QStringLiteral("misu")).isNull())
        out = e.Rs.Num(QStringLiteral("misu")) - e.Rs.Num(QStringLiteral("cash")) - e.Rs.Num(QStringLiteral("card"));
    e.Close_Rs();
    return std::max(0.0, out);
}

double SunSu_Find_S(const QString &chartNo)
{
    Class_AdoEngine &e = AdoEngine();
    double out = 0;
    if (e.Open_Rs_I(Sql(kAdvanceLeft, {chartNo})) == QueryResult::Rows && !e.Rs.Fields(QStringLiteral("sunsu")).isNull() &&
        !e.Rs.Fields(QStringLiteral("bojung")).isNull())
        out = e.Rs.Num(QStringLiteral("sunsu")) - e.Rs.Num(QStringLiteral("bojung"));
    e.Close_Rs();
    return std::max(0.0, out);
}

short PsCount_Find_I(const QString &chartNo, const QString &ymd, short kwa, short ipwe)
{
    AdoConnection db;
    if (!Class_W_SubFunction::Open_TempDb_B(db))
        return 0;
    AdoRecordset rs;
    short out = 0;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kVisitPsCount, {chartNo.trimmed(), ymd, kwa, ipwe})) == QueryResult::Rows)
        out = short(rs.Int(QStringLiteral("count_ps_i")));
    rs.Close();
    db.Close();
    return out;
}

} // namespace orv::payments
