#include "claims/claimsschema.h"

using namespace orv::app;

namespace orv::claims {

namespace {

using namespace Schema;

constexpr int kName = 20;     // names and licence numbers
constexpr int kResident = 15; // resident registration numbers
constexpr int kLineText = 60; // texts taken from an order line's name

// The columns the schema upgrade adds come last, in its order.
constexpr Column kHead[] = {
    text("YM_T", 6),            i16("MasterBun_I"),            i16("AskSw_I"),              i32("MyuNo_L"),
    text("ChartNo_T", 15),      i16("IpWe_I"),                 text("JohapNo_T", 15),       text("JungNo_T", 20),
    text("PiName_T", kName),    text("Nm_T", kName),           text("JuMin_T", kResident),  i16("Jong_I"),
    text("XrayDrName_T", kName), text("XrayDrMunHer_T", kName), text("XRayDrJunMoonYe_T", kName),
    text("XRayDrJuMinNo_T", kResident), text("MaChiDrName_T", kName), text("MaChiDrMunHer_T", kName),
    text("MaChiDrJunMoonYe_T", kName), text("MaChiDrJuMinNo_T", kResident), i16("TotNeWon_I"),
    i16("YouYang_I"),
    i16("newon1_i"),  i16("newon2_i"),  i16("newon3_i"),  i16("newon4_i"),  i16("newon5_i"),  i16("newon6_i"),
    i16("newon7_i"),  i16("newon8_i"),  i16("newon9_i"),  i16("newon10_i"), i16("newon11_i"), i16("newon12_i"),
    i16("newon13_i"), i16("newon14_i"), i16("newon15_i"), i16("newon16_i"), i16("newon17_i"), i16("newon18_i"),
    i16("newon19_i"), i16("newon20_i"), i16("newon21_i"), i16("newon22_i"), i16("newon23_i"), i16("newon24_i"),
    i16("newon25_i"), i16("newon26_i"), i16("newon27_i"), i16("newon28_i"), i16("newon29_i"), i16("newon30_i"),
    i16("newon31_i"),
    i16("YulYek1_I"),           i16("YulYek2_I"),              i16("YulYek3_I"),            dbl("Price_So_1_S"),
    dbl("Price_So_2_S"),        dbl("Price_CT_1_S"),           dbl("Price_CT_2_S"),         dbl("Price_MRI_1_S"),
    dbl("Price_MRI_2_S"),       dbl("Price_GaSanYul_S"),       dbl("Price_GaSanKum_S"),     dbl("Price_Tot_S"),
    dbl("Price_BuDam_S"),       dbl("Price_Chong_S"),          dbl("Price_Jang_S"),         dbl("Price_Dae_S"),
    i16("KongSang_I"),          i16("ChoJin_I"),               i16("JeJin_I"),              i16("ChoJin_SimKong_I"),
    i16("JeJin_SimKong_I"),     i16("Ps_Count_I"),             text("SaYouCode_T", kLineText), i32("OldMyuNo_L"),
    text("OldjubSuNo_T", kLineText), text("StartYMD_T", 8),    text("EndYMD_T", 8),         text("AskStartYMD_T", 8),
    text("AskEndYMD_T", 8),
    // added by the schema upgrade
    i16("askweek_i"),           i16("tooyaknebok_i"),          i16("tooyakjoosa_i"),        dbl("price_excess_s"),
    i16("Sepa_Ask_I"),
};

constexpr Column kLine[] = {
    text("YM_T", 6),          i16("MasterBun_I"),      i16("AskSw_I"),          i32("MyuNo_L"),
    i16("Row_I"),             text("Hang_T", 2),       text("Mok_T", 2),        i16("BunChongGu_I"),
    text("CodeY_T", 10),      i16("I_II_I"),           text("Nm_T", 100),       text("YB_T", 10),
    text("Code_T", 10),       i16("Sw_I"),             dbl("DanGa_S"),          dbl("JumSu_S"),
    dbl("Dos_S"),             dbl("DosAsk_S"),         dbl("Day_S"),            dbl("Price_S"),
    text("ChangeYmd_T", 8),   text("SuTakHosNo_T", 10), text("SuTakYmd_T", 8),  text("SuTakGB_T", 10),
    text("HakInCode_T", 100), i16("WonNeSaYou_I"),
    // added by the schema upgrade
    i16("askweek_i"),         text("sliprows_t", 100), text("slipdays_t", 1000),
};

// One row per finding of a claim review or recalculation; `err_i` is
// 32-bit, as the recalculation numbers its findings from 25001 on.
constexpr Column kReviewError[] = {
    text("chartno_t", 15), text("ymd_t", 8),        i16("kwa_i"),          i16("ipwe_i"),
    i32("err_i"),          text("err_t", 100),      text("simsaymd_t", 8), i16("bunbohum_i"),
};

// The claim memos of a visit: `row_i` numbers them (above 100 the memos the
// monthly build generates), `sliprow_i` links one to its order line.
constexpr Column kClaimMemos[] = {
    text("chartno_t", 15),   text("ymd_t", 8),        i16("kwa_i"),            i16("ipwe_i"),
    i16("row_i"),            i16("sliprow_i"),        i16("memorow_i"),        text("memocode_t", 8),
    text("memoname_t", 100), text("memo1_t", 100),   text("memo2_t", 100),    text("memo3_t", 100),
    text("memo4_t", 100),    text("memo5_t", 100),    text("memo6_t", 100),    text("memo7_t", 100),
};

// Statement subtotal rows: only their key; the monthly build deletes them.
constexpr Column kSubtotals[] = {text("ym_t", 6), i16("masterbun_i"), i16("asksw_i")};

QStringList statementKey()
{
    return {QStringLiteral("ym_t"), QStringLiteral("askweek_i"), QStringLiteral("masterbun_i"),
            QStringLiteral("asksw_i"), QStringLiteral("myuno_l")};
}

} // namespace

QList<Schema::Table> tables()
{
    return {
        Schema::table("ask_head", kHead, statementKey()),
        Schema::table("ask_slip", kLine, statementKey() << QStringLiteral("row_i")),
        Schema::table("ask_soge", kSubtotals,
                      {QStringLiteral("ym_t"), QStringLiteral("masterbun_i"), QStringLiteral("asksw_i")}),
        Schema::table("ask_err", kReviewError,
                      {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"),
                       QStringLiteral("ipwe_i"), QStringLiteral("err_i")}),
        Schema::table("ask_memo", kClaimMemos,
                      {QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("kwa_i"),
                       QStringLiteral("ipwe_i"), QStringLiteral("row_i")}),
    };
}

} // namespace orv::claims
