#include "billing/billingschema.h"

using namespace orv::app;

namespace orv::billing {

namespace {

using namespace Schema;

constexpr Column kAutoFee[] = {
    text("ymd_t", 8),    i16("ganada_i"),      i16("row_i"),        text("Nm_T", 100),
    text("CodeY_T", 100), dbl("PriceJe_S"),    dbl("PriceHeng_S"),  dbl("PriceIL_S"),
};

} // namespace

QList<Schema::Table> tables()
{
    return {Schema::table("automedi", kAutoFee,
                          {QStringLiteral("ymd_t"), QStringLiteral("ganada_i"), QStringLiteral("row_i")})};
}

} // namespace orv::billing
