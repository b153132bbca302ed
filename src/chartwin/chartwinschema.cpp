#include "chartwin/chartwinschema.h"

using namespace orv::app;

namespace orv::chartwin {

namespace {

using namespace Schema;

// One note per patient: the whole text, lines separated by CR LF.
constexpr Column kHistory[] = {text("ChartNo_T", 15), memo("Value_T")};

// Lists 0 to 4 of prepared entries: large groups, small groups and entries.
constexpr Column kSelectItem[] = {i16("selectno_i"), text("ltitlecode_t", 5), text("stitlecode_t", 5),
                                  text("code_t", 10), text("titlenm_t", 100)};

// The standing-prescription tree: large groups, small groups and prescriptions.
constexpr Column kRtHead[] = {text("ltitlecode_t", 5), text("stitlecode_t", 5), text("rtcode_t", 10),
                              text("titlenm_t", 100)};

// The lines of a standing prescription: 1 diagnosis, 2 text line, 3 order.
constexpr Column kRtSlip[] = {text("ltitlecode_t", 5), text("stitlecode_t", 5), text("rtcode_t", 10), i16("row_i"),
                              i16("Sw_I"),  text("Code_T", 10), text("Nm_T", 60), dbl("Dos_S"), dbl("Day_S"),
                              text("YB_T", 10), i16("Ps_I")};

} // namespace

QList<Schema::Table> tables()
{
    return {
        Schema::table("history", kHistory, {QStringLiteral("chartno_t")}),
        Schema::table("select_item", kSelectItem,
                      {QStringLiteral("selectno_i"), QStringLiteral("ltitlecode_t"), QStringLiteral("stitlecode_t"),
                       QStringLiteral("code_t")}),
        Schema::table("rt_head", kRtHead,
                      {QStringLiteral("ltitlecode_t"), QStringLiteral("stitlecode_t"), QStringLiteral("rtcode_t")}),
        Schema::table("rt_slip", kRtSlip,
                      {QStringLiteral("ltitlecode_t"), QStringLiteral("stitlecode_t"), QStringLiteral("rtcode_t"),
                       QStringLiteral("row_i")}),
    };
}

} // namespace orv::chartwin
