#include "claimfiles/claimfilesschema.h"

#include "claimfiles/drgreceipt/drgreceipttables.h"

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

// One row per claim number issued in a claim month.
constexpr Column kAskNumbers[] = {text("ym_t", 6), i16("no_i")};

} // namespace

QList<Schema::Table> tables()
{
    return {
        Schema::table("drginit", kDrgReference, {QStringLiteral("key_t")}),
        drgreceipt::headTable().schema(),
        drgreceipt::cellTable().schema(),
        Schema::table("ediaskno", kAskNumbers, {QStringLiteral("ym_t"), QStringLiteral("no_i")}),
    };
}

} // namespace orv::claimfiles
