#include "claimfiles/claimfilesschema.h"

using namespace orv::app;

namespace orv::claimfiles {

namespace {

using namespace Schema;

// Points, rates and day limits of a DRG in a year (`key_t`: year "^" DRG).
constexpr Column kDrgReference[] = {
    text("key_t", 11),       text("ymd_t", 4),        text("code_t", 6),      text("nm_t", 100),
    fixed("point1_s", 8, 2), fixed("point2_s", 8, 2), fixed("point3_s", 8, 2), fixed("point4_s", 8, 2),
    fixed("fixrate_s", 3, 2), fixed("avgdays_s", 5, 2), fixed("mindays_s", 3), fixed("maxdays_s", 3),
    fixed("actrate_s", 3),   fixed("matrate_s", 3),   fixed("jumdang_s", 5, 2),
};

constexpr Column kDrgReceiptHead[] = {
    text("ymd_t", 8),     fixed("no_i", 3),     text("hno_t", 15),  text("hbno_t", 20),   text("hbnm_t", 50),
    text("hbaddr_t", 100), text("hdnm_t", 20),  text("chartno_t", 15), text("nm_t", 20), text("hprm_t", 10),
    text("hpart_t", 30),  text("hseday_t", 23), text("hday_t", 8),  text("drgno_t", 6),
};

constexpr Column kDrgReceiptLine[] = {
    text("ymd_t", 8), fixed("no_i", 3), fixed("colys_i", 3), text("nameys_t", 30), fixed("price_s", 10),
};

// One row per claim number issued in a claim month.
constexpr Column kAskNumbers[] = {text("ym_t", 6), i16("no_i")};

} // namespace

QList<Schema::Table> tables()
{
    return {
        Schema::table("drginit", kDrgReference, {QStringLiteral("key_t")}),
        Schema::table("drg_yshead", kDrgReceiptHead, {QStringLiteral("ymd_t"), QStringLiteral("no_i")},
                      {Schema::index("drg_yshead_chartno_t", "drg_yshead", "chartno_t")}),
        Schema::table("drg_yslist", kDrgReceiptLine,
                      {QStringLiteral("ymd_t"), QStringLiteral("no_i"), QStringLiteral("colys_i")}),
        Schema::table("ediaskno", kAskNumbers, {QStringLiteral("ym_t"), QStringLiteral("no_i")}),
    };
}

} // namespace orv::claimfiles
