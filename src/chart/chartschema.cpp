/*
 * Defines the columns, primary keys and indexes of the chart's tables. Each column list is a
 * constant array that is used twice: tables() joins it with a key to describe the table, and the
 * column functions hand the same array to other code as a span. A column added to an array
 * therefore reaches both. The three desk order tables also share their first thirteen columns
 * through a macro and get a serial line key.
 */
#include "chart/chartschema.h"

using namespace orv::app;

namespace orv::chart {

namespace {

using namespace Schema;

constexpr int kName = 20;     // doctors' names and licence numbers
constexpr int kResident = 15; // resident registration numbers

// The keys and indexes further down write these names in lower case, as chartno_t for ChartNo_T,
// so renaming a column means changing it there as well. A memo column is declared without a width,
// unlike text.
constexpr Column kHead[] = {
    text("ChartNo_T", 15),           text("Ymd_t", 8),
    i16("Kwa_I"),                    i16("IpWe_I"),
    i16("Sil_I"),                    text("DrName_T", kName),
    text("DrMunHer_T", kName),       text("DrJunMoonYe_T", kName),
    text("XrayDrName_T", kName),     text("XrayDrMunHer_T", kName),
    text("XRayDrJunMoonYe_T", kName), text("XRayDrJuMinNo_T", kResident),
    text("MaChiDrName_T", kName),    text("MaChiDrMunHer_T", kName),
    text("MaChiDrJunMoonYe_T", kName), text("MaChiDrJuMinNo_T", kResident),
    dbl("Price_So_1_S"),             dbl("Price_So_2_S"),
    dbl("Price_CT_1_S"),             dbl("Price_CT_2_S"),
    dbl("Price_GaSanYul_S"),         dbl("Price_GaSanKum_S"),
    text("DefDay_T", 30),            memo("Ps_AddYb_T"),
    memo("Ps_ChamJo_T"),             i16("JinRouKwa_I"),
    memo("MyMemo_T"),
};

// IpWe_I stands before Kwa_I here, but the primary key takes its order from chartKey(), where
// kwa_i comes first.
constexpr Column kSubtotal[] = {
    text("ChartNo_T", 15), text("Ymd_t", 8), i16("IpWe_I"), i16("Kwa_I"),
    i16("Row_I"),          dbl("Su_S"),      dbl("Je_S"),   dbl("He_S"),
};

// Row_I completes the key of a line within its chart. Code_T is not part of the key, so the same
// code may stand on several lines of one chart.
constexpr Column kSlip[] = {
    text("ChartNo_T", 15),   text("Ymd_t", 8),      i16("Kwa_I"),         i16("IpWe_I"),
    i16("Row_I"),            i16("Sw_I"),           text("Code_T", 10),   text("Nm_T", 60),
    dbl("Dos_S"),            dbl("Day_S"),          text("YB_T", 10),     i16("Ps_I"),
    i16("ilBan_I"),          dbl("DosAsk_S"),       dbl("PS_TuYak_S"),    dbl("PS_HeSu_S"),
    text("Hang_T", 2),       text("Mok_T", 2),      i16("BunChongGu_I"),  i16("I_II_I"),
    text("CodeY_T", 10),     dbl("DanGa_S"),        dbl("JumSu_S"),       dbl("Price_S"),
    text("SuTakHosNo_T", 10), text("HakInCode_T", 20), i16("WonNeSaYou_I"),
};

// Keyed by YM_T, six wide, where the other chart tables have the eight-wide Ymd_t. Charts of one
// patient that agree in YM_T, Kwa_I and IpWe_I thus share one set of rows, told apart by Row_I.
constexpr Column kDiagnosis[] = {
    text("ChartNo_T", 15), text("YM_T", 6),      i16("Kwa_I"),        i16("IpWe_I"),
    i16("Row_I"),          text("Code_T", 10),   text("CodeMy_T", 10), i16("DisKwa_I"),
    text("DisYmd_T", 8),   i16("HakJung_I"),     i16("In_I"),         i16("IpIn_I"),
    i16("KulGa_I"),        text("NmE_T", 50),    text("NmK_T", 50),   text("SangHe_T", 10),
    i16("SuSul_I"),        text("TukJung_T", 10), i16("YulYek_I"),
};

// One row for each patient, Kwa_I and year, with twelve columns of 31, as many as the longest
// month has days. There is no IpWe_I, so a patient with two Kwa_I values in two years has at most
// four rows.
constexpr Column kMonth[] = {
    text("YYYY_T", 4),     text("ChartNo_T", 15), i16("Kwa_I"),
    text("month1_t", 31),  text("month2_t", 31),  text("month3_t", 31),  text("month4_t", 31),
    text("month5_t", 31),  text("month6_t", 31),  text("month7_t", 31),  text("month8_t", 31),
    text("month9_t", 31),  text("month10_t", 31), text("month11_t", 31), text("month12_t", 31),
};

// Desk orders: the columns every desk's order table has, then each desk's
// own. `min_t` and `max_t` hold a start time, "HHMM" or a short text.
#define ORV_DESK_ORDER_COLUMNS                                                                           \
    text("chartno_t", 15), text("ymd_t", 8), i16("listrow_i"), i16("kwa_i"), i16("sil_i"),               \
        text("drname_t", 10), text("labper_t", 20), text("g_t", 10), text("n_t", 10), text("code_t", 10), \
        text("min_t", 20), text("max_t", 20), text("value_t", 50)

// Each order line's own number (kLineKey), which the database gives it when
// it is sent first and which stays with it while it is sent again,
// renumbered or moved on the paper; never shown.
#define ORV_LINE_KEY i32("linekey_l")

// The line key's column name must agree with kLineKey, because tables() passes that name to
// withSerial.
constexpr Column kLabOrder[] = {ORV_DESK_ORDER_COLUMNS, ORV_LINE_KEY};

// 13 shared columns, 10 of its own and the line key make 24. A change to the shared macro alters
// all three order tables at once.
constexpr Column kXrayOrder[] = {
    ORV_DESK_ORDER_COLUMNS,
    dbl("dos_s"),           i16("yesno_i"),         text("yb_t", 10),       text("ybname_t", 50),
    text("filmcode_t", 10), text("filmname_t", 50), dbl("filmdos_s"),       text("addcode_t", 10),
    text("addname_t", 50),  dbl("adddos_s"),         ORV_LINE_KEY,
};

constexpr Column kPhysicOrder[] = {
    ORV_DESK_ORDER_COLUMNS,
    text("sttime_t", 10), text("edtime_t", 10), text("pre_t", 50), ORV_LINE_KEY,
};

#undef ORV_DESK_ORDER_COLUMNS
#undef ORV_LINE_KEY

// kwa_i is not in this key, so listrow_i has to be unique over all of a patient's lines of one day
// in a desk's table. Two departments cannot both use row 1 on that day. The line key stays outside
// the primary key, so renumbering a line leaves it unchanged.
QStringList deskOrderKey()
{
    return {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("listrow_i")};
}

// Identifies one chart. Each call returns a new list, so tables() can append row_i for the line
// tables without changing the key of chart_head.
QStringList chartKey()
{
    return {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"), QStringLiteral("ipwe_i")};
}

} // namespace

// The spans point into constants that live as long as the program, so callers may keep them and
// free nothing.
std::span<const Schema::Column> headColumns() { return kHead; }
std::span<const Schema::Column> subtotalColumns() { return kSubtotal; }
std::span<const Schema::Column> slipColumns() { return kSlip; }
std::span<const Schema::Column> diagnosisColumns() { return kDiagnosis; }
std::span<const Schema::Column> monthColumns() { return kMonth; }
std::span<const Schema::Column> labOrderColumns() { return kLabOrder; }
std::span<const Schema::Column> xrayOrderColumns() { return kXrayOrder; }
std::span<const Schema::Column> physicOrderColumns() { return kPhysicOrder; }

QList<Schema::Table> tables()
{
    // The primary key of chart_slip also begins with patient and day, but in ascending order; its
    // history index exists to give the latest day first. Only the order tables go through
    // withSerial, since the other tables have no line key column.
    return {
        Schema::table("chart_head", kHead, chartKey()),
        Schema::table("chart_soge", kSubtotal, chartKey() << QStringLiteral("row_i")),
        Schema::table("chart_slip", kSlip, chartKey() << QStringLiteral("row_i"),
                      {Schema::index("chart_slip_code_t", "chart_slip", "code_t"),
                       // a patient's previous charts, in the order they are shown
                       Schema::index("chart_slip_history", "chart_slip", "chartno_t, ymd_t DESC, ipwe_i, kwa_i, row_i")}),
        Schema::table("chart_dis", kDiagnosis,
                      {QStringLiteral("chartno_t"), QStringLiteral("ym_t"), QStringLiteral("kwa_i"),
                       QStringLiteral("ipwe_i"), QStringLiteral("row_i")}),
        Schema::table("chart_month", kMonth,
                      {QStringLiteral("chartno_t"), QStringLiteral("kwa_i"), QStringLiteral("yyyy_t")}),
        Schema::withSerial(Schema::table("lab_list", kLabOrder, deskOrderKey(),
                                         // a patient's laboratory history, in the order it is
                                         // shown, with the columns it reads
                                         {Schema::index("lab_list_history", "lab_list",
                                                        "chartno_t, ymd_t DESC, drname_t, g_t, n_t, value_t, min_t, max_t")}),
                           kLineKey),
        Schema::withSerial(Schema::table("xray_list", kXrayOrder, deskOrderKey()), kLineKey),
        Schema::withSerial(Schema::table("physic_list", kPhysicOrder, deskOrderKey()), kLineKey),
    };
}

} // namespace orv::chart
