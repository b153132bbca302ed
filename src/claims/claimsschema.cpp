#include "claims/claimsschema.h"

#include "claims/master/asktables.h"
#include "claims/master/buildmarks.h"
#include "claims/review/class_w_ask_err.h"

using namespace orv::app;

namespace orv::claims {

namespace {

using namespace Schema;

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
    };
}

} // namespace orv::claims
