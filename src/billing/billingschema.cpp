#include "billing/billingschema.h"

using namespace orv::app;

namespace orv::billing {

namespace {

using namespace Schema;

constexpr Column kAutoFee[] = {
    text("ymd_t", 8),    i16("ganada_i"),      i16("row_i"),        text("Nm_T", 100),
    text("CodeY_T", 100), dbl("PriceJe_S"),    dbl("PriceHeng_S"),  dbl("PriceIL_S"),
};

constexpr Column kPsNumber[] = {text("Ymd_t", 8), i16("Kwa_I"), i16("Number_PS_I")};
constexpr Column kOrderNumber[] = {text("Ymd_t", 8), i16("Kwa_I"), i16("Number_Order_I")};

} // namespace

QList<Schema::Table> tables()
{
    Schema::Table autoFee = Schema::table("automedi", kAutoFee,
                                          {QStringLiteral("ymd_t"), QStringLiteral("ganada_i"), QStringLiteral("row_i")},
                                          // Zx_Read: the latest version not after a date, per group and row.
                                          {Schema::index("automedi_group_row", "automedi", "ganada_i, row_i, ymd_t")});
    autoFee.stampTable = QStringLiteral("automedi_stamp");
    return {Schema::stampTable("automedi_stamp"), autoFee,
            // The keys refuse a number taken twice: the number draws rely on them.
            Schema::table("ps_number", kPsNumber,
                          {QStringLiteral("ymd_t"), QStringLiteral("kwa_i"), QStringLiteral("number_ps_i")}),
            Schema::table("order_number", kOrderNumber,
                          {QStringLiteral("ymd_t"), QStringLiteral("kwa_i"), QStringLiteral("number_order_i")})};
}

} // namespace orv::billing
