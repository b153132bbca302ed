#include "ward/wardschema.h"

#include "ward/ordersheet/ordersheet.h"

using namespace orv::app;

namespace orv::ward {

namespace {

using namespace Schema;

// Columns in the order of the admission grid's rows; the three the schema
// upgrade adds come last.
constexpr Column kStay[] = {
    text("ChartNo_T", 15),     i16("Col_I"),              i16("IpWonGB_I"),          text("StartYMD_T", 8),
    text("EndYMD_T", 8),       i16("KulGa_I"),            i16("ChiRouGB_I"),         text("JinStartYmd_T", 8),
    text("SungInYmd_T", 8),    text("BalSengYmd_T", 8),   memo("BuYee_T"),           text("Room_t", 10),
    text("bed_t", 10),         text("AskStartYMD_T", 8),  text("AskEndYMD_T", 8),    text("AskYM_T", 8),
    i16("JohapBun_I"),         text("Nursename_T", 20),   text("DrName_T", 20),      i16("TeWon_YN_I"),
    i16("Kwa_I"),              i16("IpWonKungRou_I"),     text("Dis_T", 50),         text("SuSul_T", 50),
    text("DongBanJa_T", 30),   text("BoHoJa_T", 20),      text("Tel_T", 20),         text("Job_T", 30),
    text("JongKou_T", 20),     text("School_T", 30),      text("Like_T", 30),        i16("Marry_YN_I"),
    text("Family_T", 30),      i16("IpWon_YN_I"),         i16("OldDis_YN_I"),        i16("OldSuSul_YN_I"),
    text("BalBungYmd_T", 8),   i16("ChulHul_YN_I"),       i16("BlueColor_YN_I"),     i16("BuJong_YN_I"),
    i16("GiChim_YN_I"),        i16("GekDam_YN_I"),        i16("HoHup_YN_I"),         i16("Osim_YN_I"),
    i16("GuTo_YN_I"),          i16("PengMan_YN_I"),       text("YeSik_T", 50),       i16("JiNamRuk_I"),
    dbl("Wt_S"),               dbl("Ht_S"),               text("SleepTime_T", 10),   dbl("MokYuk_S"),
    dbl("BeBun_S"),            text("LastBeBun_T", 10),   dbl("BeNou_S"),            i16("Skin_I"),
    i16("Hear_YN_I"),          i16("Teeth_YN_I"),         i16("BoChong_YN_I"),       i16("Tooth_YN_I"),
    i16("YongYang_I"),         i16("TukYeeCheJil_YN_I"),  text("Food_T", 50),        text("Drug_T", 50),
    text("Etc_T", 50),         memo("Asking_T"),          memo("TukYee_T"),
    // added by the schema upgrade
    text("officenm_t", 30),    i16("Prev_Illness_I"),     i16("Sepa_Ask_I"),
};

constexpr Column kDeposit[] = {
    text("ChartNo_T", 15), i16("Col_I"), text("Ymd_t", 8), dbl("Price_S_SuNap_S"), dbl("Price_S_DC_S"),
    // added by the schema upgrade
    dbl("price_s_cd_s"),
    // the payment's own number, which the database gives it when it is added
    // and which stays with it when its date changes: a grid row finds its
    // payment by it
    i32("depositkey_l"),
};
constexpr auto kDepositKey = "depositkey_l";

// One row per bed; Row_I its place among all beds in room, bed order.
constexpr Column kBed[] = {text("Room_t", 10), text("bed_t", 10), text("gb_t", 50), i16("Row_I")};

// One row per room class; Row_I its place on the ward board (1, 2, ...).
constexpr Column kRoomClass[] = {text("gb_t", 50), i16("Row_I")};

// The older-form inpatient receipts: one head per receipt (issue date,
// number of the day) and one row per filled cell of its first copy.
constexpr Column kOlderReceipt[] = {text("Ymd_t", 8), i16("No_I"), text("ChartNo_T", 15), text("Name_T", 20),
                                    i16("Col_I"), dbl("Price_S_Tot_S"), dbl("price_s_ys_s"), dbl("Price_S_SuNap_S")};
constexpr Column kOlderReceiptCell[] = {text("Ymd_t", 8), i16("No_I"), i16("colys_i"), i16("rowys_i"),
                                        text("Nameys_T", 30), dbl("Price_S")};

// One nursing note per patient, date (YYYYMMDD) and time (HHMM); the
// treatment and note texts as typed, without a width. Last, the note's own
// number, which the database gives it when it is added and which stays
// with it when its date or time changes: a grid row finds its note by it.
constexpr Column kNurseNote[] = {text("ChartNo_T", 15), text("Ymd_t", 8), text("Time_T", 4),
                                 memo("Treatment_T"), memo("Note_T"), text("Nursename_T", 20),
                                 i32("notekey_l")};
constexpr auto kNurseNoteKey = "notekey_l";

} // namespace

std::span<const Schema::Column> nurseChartColumns() { return std::span(kNurseNote).first(6); }

QList<Schema::Table> tables()
{
    return {
        Schema::table("ip_inf", kStay, {QStringLiteral("chartno_t"), QStringLiteral("col_i")}),
        Schema::withSerial(Schema::table("ip_jangbu", kDeposit,
                                         {QStringLiteral("chartno_t"), QStringLiteral("col_i"), QStringLiteral("ymd_t")}),
                           kDepositKey),
        Schema::table("room_setup", kBed, {QStringLiteral("room_t"), QStringLiteral("bed_t")}),
        // A class listed twice would count its beds twice on the board.
        Schema::table("room_gbsetup", kRoomClass, {QStringLiteral("gb_t")}),
        Schema::table("ip_yshead", kOlderReceipt, {QStringLiteral("ymd_t"), QStringLiteral("no_i")}),
        Schema::table("ip_yslist", kOlderReceiptCell,
                      {QStringLiteral("ymd_t"), QStringLiteral("no_i"), QStringLiteral("colys_i"), QStringLiteral("rowys_i")}),
        // The order sheet: key chart number, date, line.
        orderSheetSchema(),
        Schema::withSerial(Schema::table("nurse_chart", kNurseNote,
                                         {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("time_t")}),
                           kNurseNoteKey),
    };
}

} // namespace orv::ward
