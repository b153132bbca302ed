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

QStringList catalogueKey() { return {QStringLiteral("g_t"), QStringLiteral("n_t")}; }

} // namespace

QList<Schema::Table> tables()
{
    return {
        Schema::table("lab_setup", kLabCatalogue, catalogueKey()),
        Schema::table("xray_setup", kCatalogue, catalogueKey()),
        Schema::table("physic_setup", kCatalogue, catalogueKey()),
    };
}

} // namespace orv::examdesks
