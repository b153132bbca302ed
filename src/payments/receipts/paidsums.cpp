/*
 * Sums a patient's outpatient payments over a period by running one of two aggregate queries
 * through a shared reader.
 */
#include "payments/receipts/paidsums.h"

#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace Class_W_SubFunction {

namespace {

// SUM over no rows is NULL, so each sum is wrapped on its own; otherwise one missing sum would
// make the whole difference NULL. The placeholders are bound by position in periodSum, so both
// queries must keep the order from, to, chart number, department.
constexpr auto kLedgerPaid =
    "SELECT COALESCE(SUM(price_s_hunchal_s), 0) - COALESCE(SUM(price_s_hanbul_s), 0)"
    " - COALESCE(SUM(price_s_dc_s), 0) AS paid FROM jangbu"
    " WHERE ymd_t >= ? AND ymd_t <= ? AND chartno_t = ? AND kwa_i = ? AND ipwe_i = 1 AND delete_i = 0";
constexpr auto kPassbookPaid =
    "SELECT COALESCE(SUM(price_s_sunaphan_s), 0) + COALESCE(SUM(price_s_misu_s), 0)"
    " - COALESCE(SUM(price_s_hanbul_s), 0) AS paid FROM list_append"
    " WHERE ymd_t >= ? AND ymd_t <= ? AND chartno_t = ? AND kwa_i = ? AND ipwe_i = 1 AND delete_i = 0";

double periodSum(const char *sql, const QString &chartNo, short kwa, const QString &fromYmd, const QString &toYmd)
{
    Class_AdoEngine engine;
    Ado_Set_TempAdo(engine);
    // Stays 0 when the query brings no row or fails, so callers cannot tell that from a true sum
    // of 0.
    double paid = 0;
    if (engine.Open_Rs_I(Sql(sql, {fromYmd, toYmd, chartNo.trimmed(), kwa})) == QueryResult::Rows)
        paid = engine.Rs.Num(QStringLiteral("paid"));
    engine.Close_Rs();
    engine.Close_Db();
    return paid;
}

} // namespace

double LedgerPaidSum_S(const QString &chartNo, short kwa, const QString &fromYmd, const QString &toYmd)
{
    return periodSum(kLedgerPaid, chartNo, kwa, fromYmd, toYmd);
}

double PassbookPaidSum_S(const QString &chartNo, short kwa, const QString &fromYmd, const QString &toYmd)
{
    return periodSum(kPassbookPaid, chartNo, kwa, fromYmd, toYmd);
}

} // namespace Class_W_SubFunction
