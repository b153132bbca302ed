#include "reception/receptionschema.h"

using namespace orv::app;

namespace orv::reception {

namespace {

using namespace Schema;

constexpr Column kPerson[] = {
    text("ChartNo_T", 15), dbl("ChartNo_S"),      text("Nm_T", 20),      text("JuMin_T", 15),
    text("TelHome_T", 20), text("TelOffice_T", 20), text("TelHp_T", 20), text("Post_T", 6),
    text("Addr1_T", 60),   text("Addr2_T", 60),   i16("BunBoHum_I"),     i16("BunJubSu_I"),
    i16("BunJinRou_I"),    i16("BunNeWon_I"),     i16("Kwa_I"),          i16("Sil_I"),
    text("MemoSend_T", 60), text("Memo_T", 60),   text("Age_T", 8),      text("YmdStart_T", 8),
    text("YmdLast_T", 8),  i16("JoHapCount_I"),   text("YmdJohap_T", 8), text("JohapNo_T", 15),
    text("JohapNm_T", 30), text("JungNo_T", 20),  text("PiName_T", 20),  text("PiJuMin_T", 15),
    i16("Family_I"),       i16("JohapBun_I"),     i16("FamilySw_I"),
    // added by the schema upgrade
    text("email_t", 60),
};

constexpr Column kPersonJohap[] = {
    text("ChartNo_T", 15), text("YmdJohap_T", 8), text("JohapNo_T", 15), text("JohapNm_T", 30),
    text("JungNo_T", 20),  text("PiName_T", 20),  text("PiJuMin_T", 15), i16("Family_I"),
    i16("JohapBun_I"),
};

constexpr Column kList[] = {
    text("ChartNo_T", 15),      text("Ymd_t", 8),            i16("Kwa_I"),                i16("IpWe_I"),
    i16("BunBoHum_I"),          i16("BunJubSu_I"),           i16("BunJinRou_I"),          i16("BunNeWon_I"),
    i16("Sil_I"),               i16("BunChoJeJin_I"),        i16("TooYakilSu_I"),         i16("YulYek_I"),
    i16("Number_Order_I"),      i16("Number_PS_I"),          i16("Count_PS_I"),           text("Nm_Nurse_T", 20),
    text("Nm_Dr_T", 20),        text("Nm_T", 20),            text("Age_T", 8),            text("JohapNo_T", 15),
    text("JohapNm_T", 30),      text("JungNo_T", 20),        i16("JohapBun_I"),           text("TimeJubSu_T", 8),
    text("TimeJinRou_T", 8),    i16("New_I"),                i16("SW_Degi_I"),            i16("SW_Lab_I"),
    i16("SW_Xray_I"),           i16("SW_Physic_I"),          i16("SW_Etc1_I"),            i16("SW_Etc2_I"),
    i16("SW_Etc3_I"),           i16("SW_Etc4_I"),            i16("SW_Etc5_I"),            i16("Sw_SuNap_I"),
    i16("Sw_LabTel_I"),         i16("Sw_ilBan_I"),           dbl("Price_S_Tot_S"),        dbl("Price_S_SuNap_S"),
    dbl("Price_S_SuNaped_S"),   dbl("Price_S_SuNapII_S"),    dbl("Price_S_SuNapedII_S"),  dbl("Price_S_MiSu_S"),
    dbl("Price_S_MiSuIp_S"),    dbl("Price_S_HanBul_S"),     dbl("Price_S_BoJung_S"),     dbl("Price_S_DC_S"),
    dbl("Price_S_Bi_S"),        dbl("Price_S_HunMiSu_S"),    dbl("Price_B_Tot_S"),        dbl("Price_B_Cho_S"),
    dbl("Price_B_Bu_S"),        dbl("Price_B_Jang_S"),       dbl("Price_B_De_S"),
    // added by the schema upgrade, in its order
    dbl("price_s_sunsu_s"),     dbl("Price_S_SunSuBojung_S"), dbl("Price_S_HunChal_S"),   text("TimeSuNap_T", 8),
    text("Nm_SuNap_T", 20),     i16("Jangbu_I"),             i16("YsPrint_I"),            i16("youyangilsu_I"),
    dbl("price_s_misuipcd_s"),  text("CardName_T", 40),      i16("tooyaknebok_i"),        i16("tooyakjoosa_i"),
    dbl("price_s_Sunsu_cd_s"),
};

constexpr Column kReserveColumns[] = {
    text("chartno_t", 15), text("ymd_t", 8), text("time_t", 8), text("reservenm_t", 50),
    i16("kwa_i"),          i16("sil_i"),     i16("sw_i"),
};

// The pre-examination notes of a visit date, one line per row.
constexpr Column kPreExamNotes[] = {text("ChartNo_T", 15), text("Ymd_T", 8), i16("Row_I"), text("YeJin_T", 60)};

} // namespace

std::span<const Schema::Column> personColumns() { return kPerson; }
std::span<const Schema::Column> personJohapColumns() { return kPersonJohap; }
std::span<const Schema::Column> listColumns() { return kList; }

QList<Schema::Table> tables()
{
    return {
        Schema::table("person", kPerson, {QStringLiteral("chartno_t")},
                      {Schema::index("person_nm_t", "person", "nm_t"),
                       Schema::index("person_jumin_t", "person", "jumin_t"),
                       // the patient search: a prefix of each box's column, case-blind
                       Schema::index("person_chartno_ci", "person", "CI_KEY(chartno_t)"),
                       Schema::index("person_nm_ci", "person", "CI_KEY(nm_t)"),
                       Schema::index("person_jumin_ci", "person", "CI_KEY(jumin_t)"),
                       Schema::index("person_telhome_ci", "person", "CI_KEY(telhome_t)"),
                       Schema::index("person_piname_ci", "person", "CI_KEY(piname_t)")}),
        Schema::table("personjohap", kPersonJohap, {},
                      {Schema::index("personjohap_chartno_t", "personjohap", "chartno_t")}),
        Schema::table("list", kList,
                      {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"),
                       QStringLiteral("ipwe_i")},
                      {Schema::index("list_ymd_t", "list", "ymd_t"),
                       // the day lists, each in the order it is shown: the front desk's waiting list,
                       // the chart windows' waiting list (the front desk's cash-desk list has its index
                       // from the schema upgrade, which adds columns that index holds)
                       Schema::index("list_day_waiting", "list", "ymd_t, sw_degi_i, bunjubsu_i DESC, timejubsu_t"),
                       // The chart windows' waiting list, whose columns the front desk's waiting list
                       // reads too, is read every few seconds on every desk: its index holds, after the
                       // keys of its order, every column the two lists read, so that a day's rows come
                       // in order from the index alone, without a sort or a visit to the table for each
                       // row. (Its columns are all older than the schema upgrade's, so that it can be
                       // made on a database the upgrade has not reached yet.)
                       Schema::index("list_day_chart_cover", "list",
                                     "ymd_t, bunjubsu_i DESC, sw_degi_i, timejubsu_t, nm_t, age_t, sw_lab_i,"
                                     " sw_xray_i, sw_physic_i, sw_etc1_i, kwa_i, sil_i, chartno_t, ipwe_i, new_i"),
                       // its narrower form, which the covering one replaces
                       Schema::dropIndex("list_day_chart")}),
        Schema::table("reserve", kReserveColumns, {QStringLiteral("chartno_t"), QStringLiteral("ymd_t")},
                      {Schema::index("reserve_ymd_t", "reserve", "ymd_t")}),
        Schema::table("yejin", kPreExamNotes,
                      {QStringLiteral("ChartNo_T"), QStringLiteral("Ymd_T"), QStringLiteral("Row_I")},
                      {Schema::index("yejin_chartno_t", "yejin", "chartno_t"),
                       Schema::index("yejin_ymd_t", "yejin", "ymd_t")}),
    };
}

} // namespace orv::reception
