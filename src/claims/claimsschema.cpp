#include "claims/claimsschema.h"

#include "claims/master/asktables.h"
#include "claims/master/buildmarks.h"
#include "claims/review/class_w_ask_err.h"

using namespace orv::app;

namespace orv::claims {

namespace {

using namespace Schema;

// The claim memos of a visit: `row_i` numbers them (above 100 the memos the
// monthly build generates), `sliprow_i` links one to its order line. Last,
// the memo's own number, which the database gives it when it is added and
// never gives again: the memo editor tells by it the memo it read from one
// stored since under the same number.
constexpr Column kClaimMemos[] = {
    text("chartno_t", 15),   text("ymd_t", 8),        i16("kwa_i"),            i16("ipwe_i"),
    i16("row_i"),            i16("sliprow_i"),        i16("memorow_i"),        text("memocode_t", 8),
    text("memoname_t", 100), text("memo1_t", 100),   text("memo2_t", 100),    text("memo3_t", 100),
    text("memo4_t", 100),    text("memo5_t", 100),    text("memo6_t", 100),    text("memo7_t", 100),
    i32("memokey_l"),
};
constexpr auto kClaimMemoKey = "memokey_l";

// Statement subtotal rows: only their key; the monthly build deletes them.
constexpr Column kSubtotals[] = {text("ym_t", 6), i16("masterbun_i"), i16("asksw_i")};

} // namespace

QList<Schema::Table> tables()
{
    return {
        askHeadTable().schema(),
        askSlipTable().schema(),
        Schema::table("ask_soge", kSubtotals,
                      {QStringLiteral("ym_t"), QStringLiteral("masterbun_i"), QStringLiteral("asksw_i")}),
        askErrTable().schema(),
        master::buildMarkTable().schema(),
        Schema::withSerial(Schema::table("ask_memo", kClaimMemos,
                                         {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"),
                                          QStringLiteral("ipwe_i"), QStringLiteral("row_i")}),
                           kClaimMemoKey),
    };
}

} // namespace orv::claims
