#include "examdesks/examdesksschema.h"

#include "examdesks/xray/xrayreports.h"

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

// The delivery records of a patient's date, one value per row.
constexpr Column kDeliveries[] = {text("chartno_t", 15), text("ymd_t", 8), i16("row_i"), text("value_t", 100)};

// The obstetric history of a patient: the expected date of delivery, the
// last menstrual periods and the history texts.
constexpr Column kObstetricHistory[] = {
    text("chartno_t", 15),    text("ymd_edc_t", 8),     text("ymd_lmp_t", 8),   text("ymd_pmp_t", 8),
    text("ymd_ld_t", 8),      text("mens_Cho_t", 50),   text("mens_Pe_t", 50),  text("PM_t", 50),
    text("marri_t", 50),      text("pap_t", 50),        text("para1_t", 50),    text("para2_t", 50),
    text("para3_t", 50),      text("para4_t", 50),      text("para5_t", 50),    text("para6_t", 50),
    text("san1_t", 50),       text("san2_t", 50),       text("san3_t", 50),     text("san4_t", 50),
    text("menarche_t", 50),   text("menopause_t", 50),  text("interval_t", 50), text("duration_t", 50),
    text("amount_t", 50),     text("pain_t", 50),       text("dyspareunia_t", 50), text("nae1_t", 50),
    text("nae2_t", 50),       text("nae3_t", 50),       text("nae4_t", 50),     text("nae5_t", 50),
    text("nae6_t", 50),       text("nae7_t", 50),       text("nae8_t", 50),     text("nae9_t", 50),
    text("nae10_t", 50),      text("nae11_t", 50),      text("nae12_t", 50),    text("nae13_t", 50),
    text("nae14_t", 50),      text("nae15_t", 50),      text("nae16_t", 50),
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
        Schema::table("ob_bunman", kDeliveries,
                      {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("row_i")},
                      {Schema::index("ob_bunman_ymd_t", "ob_bunman", "ymd_t"), Schema::index("ob_bunman_row_i", "ob_bunman", "row_i"),
                       Schema::index("ob_bunman_charno_t", "ob_bunman", "chartno_t")}),
        Schema::table("ob_san", kObstetricHistory, {QStringLiteral("chartno_t")},
                      {Schema::index("ob_san_ymd_edc_t", "ob_san", "ymd_edc_t"), Schema::index("ob_san_ymd_lmp_t", "ob_san", "ymd_lmp_t"),
                       Schema::index("ob_san_ymd_pmp_t", "ob_san", "ymd_pmp_t"), Schema::index("ob_san_ymd_ld_t", "ob_san", "ymd_ld_t"),
                       Schema::index("ob_san_charno_t", "ob_san", "chartno_t")}),
        xrayReportTable(),
    };
}

} // namespace orv::examdesks
