/*
 * Reads three figures for the front desk: the passbook balance, the advance payment left and one
 * visit's count. The two sums run on the caller's connection, subtract inside the program and cut
 * a negative result to 0. The count opens and closes a connection of its own on each call.
 */
#include "payments/desk/desksums.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"

#include <algorithm>

using namespace orv::app;

namespace {

// The aliases misu, cash and card are read by name in Bank_Misu_S(), so both balance queries must
// keep them.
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

double Bank_Misu_S(const QString &chartNo, short kwa, AdoConnection &db)
{
    const Sql q = kwa > 0 ? Sql(kPassbookBalanceOfKwa, {chartNo, kwa}) : Sql(kPassbookBalanceAll, {chartNo});
    AdoRecordset rs;
    double out = 0;
    // SUM gives NULL when no row matches, and the result then stays 0. Unpaid 80000 less cash
    // 30000 and card 20000 leaves 30000.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows && !rs.Fields(QStringLiteral("misu")).isNull())
        out = rs.Num(QStringLiteral("misu")) - rs.Num(QStringLiteral("cash")) - rs.Num(QStringLiteral("card"));
    return std::max(0.0, out);
}

double SunSu_Find_S(const QString &chartNo, AdoConnection &db)
{
    AdoRecordset rs;
    double out = 0;
    // Both sums must be present before they are subtracted; advances of 100000 with corrections of
    // 40000 leave 60000.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kAdvanceLeft, {chartNo})) == QueryResult::Rows &&
        !rs.Fields(QStringLiteral("sunsu")).isNull() && !rs.Fields(QStringLiteral("bojung")).isNull())
        out = rs.Num(QStringLiteral("sunsu")) - rs.Num(QStringLiteral("bojung"));
    return std::max(0.0, out);
}

short PsCount_Find_I(const QString &chartNo, const QString &ymd, short kwa, short ipwe)
{
    AdoConnection db;
    if (!Class_W_SubFunction::Open_TempDb_B(db))
        return 0;
    AdoRecordset rs;
    short out = 0;
    // The chart number is trimmed here, while the two sums above bind it as given.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kVisitPsCount, {chartNo.trimmed(), ymd, kwa, ipwe})) == QueryResult::Rows)
        out = short(rs.Int(QStringLiteral("count_ps_i")));
    // The recordset is closed before the connection it was read on.
    rs.Close();
    db.Close();
    return out;
}

} // namespace orv::payments
