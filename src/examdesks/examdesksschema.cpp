#include "examdesks/examdesksschema.h"

using namespace orv::app;

namespace orv::examdesks {

namespace {

using namespace Schema;

// The catalogue line; `row_i` is its position in catalogue order, from 1.
constexpr Column kCatalogue[] = {
    text("g_t", 10), text("n_t", 10), text("code_t", 10), text("nm_t", 60),
    text("min_t", 20), text("max_t", 20), i16("row_i"),
};

// The laboratory's line adds the unit of the result (added by the schema
// upgrade, hence last).
constexpr Column kLabCatalogue[] = {
    text("g_t", 10), text("n_t", 10), text("code_t", 10), text("nm_t", 60),
    text("min_t", 20), text("max_t", 20), i16("row_i"), text("unit_t", 20),
};

// One measured value of a patient's set: `Row_I` numbers the set within
// its date, `Col_I` is the item; `EtcLabNo_I` 0 the basic examination, 1 the
// spectacle options.
constexpr Column kBasicExam[] = {
    text("ChartNo_T", 15), text("Ymd_t", 8), i16("Row_I"), i16("Col_I"), i16("EtcLabNo_I"), text("Value_T", 30),
};

// One value of a left/right set, per side `lr_t` ("R" or "L").
constexpr Column kSideExam[] = {
    text("ChartNo_T", 15), text("Ymd_t", 8), i16("Row_I"), i16("Col_I"), text("lr_t", 1), text("Value_T", 30),
};

QStringList catalogueKey() { return {QStringLiteral("g_t"), QStringLiteral("n_t")}; }

} // namespace

QList<Schema::Table> tables()
{
    return {
        Schema::table("lab_setup", kLabCatalogue, catalogueKey()),
        Schema::table("xray_setup", kCatalogue, catalogueKey()),
        Schema::table("physic_setup", kCatalogue, catalogueKey()),
        Schema::table("deflab", kBasicExam,
                      {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("row_i"),
                       QStringLiteral("col_i"), QStringLiteral("etclabno_i")}),
        Schema::table("eyelab", kSideExam,
                      {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("row_i"),
                       QStringLiteral("col_i"), QStringLiteral("lr_t")}),
    };
}

} // namespace orv::examdesks
