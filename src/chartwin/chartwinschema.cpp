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

} // namespace

QList<Schema::Table> tables()
{
    return {
        Schema::table("history", kHistory, {QStringLiteral("chartno_t")}),
        Schema::table("select_item", kSelectItem,
                      {QStringLiteral("selectno_i"), QStringLiteral("ltitlecode_t"), QStringLiteral("stitlecode_t"),
                       QStringLiteral("code_t")}),
    };
}

} // namespace orv::chartwin
