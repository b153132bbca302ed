/*
 * Builds the list of the screening's tables: the waiting table is described here, while the
 * catalogue and record tables come from the functions that define them.
 */
#include "screening/screeningschema.h"

#include "screening/catalogue/setuptables.h"
#include "screening/records/recordtables.h"

using namespace orv::app;

namespace orv::screening {

namespace {

using namespace Schema;

// The key and the index in tables() name ChartNo_T and Ymd_t in lower case.
constexpr Column kWaiting[] = {
    text("ChartNo_T", 15), text("Ymd_t", 8),      text("Nm_T", 20),     dbl("Age_S"),
    text("time_jub_t", 8), text("time_end_t", 8), dbl("Price_S"),       i16("SW_Degi_I"),
    i16("Sw_SuNap_I"),
};

} // namespace

QList<Schema::Table> tables()
{
    QList<Schema::Table> all = {
        Schema::table("totlab_degi", kWaiting, {QStringLiteral("chartno_t"), QStringLiteral("ymd_t")},
                      {Schema::index("totlab_degi_ymd_t", "totlab_degi", "ymd_t")}),
        setupTable().schema(),
        setupListTable().schema(),
    };
    all += recordTables();
    return all;
}

} // namespace orv::screening
