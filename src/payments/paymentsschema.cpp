/*
 * Describes the five payment tables once, as column lists with their keys and indexes, and hands
 * them out through tables(). Four of them are row tables that bind each column to a member of a
 * row struct, so schema and row mapping come from the same list and cannot drift apart. The ledger
 * jangbu is a bare column list with no struct bound to it here. Chart number, date, kwa_i and
 * ipwe_i recur in all five tables and tie their rows to a visit, though not every key includes
 * them.
 */
#include "payments/paymentsschema.h"

#include "chart/payments/class_w_bank.h"

using namespace orv::app;

namespace orv::payments {

namespace {

using namespace Schema;
using Bank = Class_W_Bank;

// The daily cash ledger: one line per payment or free entry of a day,
// numbered by `row_i` within its kind `Sw_List_I` and date.
constexpr Column kLedger[] = {
    i16("Sw_List_I"),           text("ymd_t", 8),
    i16("row_i"),               text("chartno_t", 15),
    i16("ipwe_i"),              i16("kwa_i"),
    i16("sil_i"),               text("nm_sunap_t", 20),
    text("timesunap_t", 8),     i16("delete_i"),
    text("hangmok_t", 100),     dbl("price_ipkum_s"),
    dbl("price_chulkum_s"),     text("nmdelete_t", 20),
    text("timedelete_t", 8),    text("daydelete_t", 8),
    dbl("price_s_tot_s"),       dbl("price_s_sunap_s"),
    dbl("price_s_sunaped_s"),   dbl("price_s_sunapii_s"),
    dbl("price_s_sunapedii_s"), dbl("price_s_misu_s"),
    dbl("price_s_misuip_s"),    dbl("price_s_hanbul_s"),
    dbl("price_s_bojung_s"),    dbl("price_s_dc_s"),
    dbl("price_s_bi_s"),        dbl("price_s_hunmisu_s"),
    dbl("price_b_tot_s"),       dbl("price_b_cho_s"),
    dbl("price_b_bu_s"),        dbl("price_b_jang_s"),
    dbl("price_b_de_s"),        dbl("price_s_sunsu_s"),
    dbl("Price_S_SunSuBojung_S"), dbl("Price_S_HunChal_S"),
    i16("YsPrint_I"),           text("nm_t", 20),
    text("age_t", 8),
};

// One index per single column. The ledger's key starts with sw_list_i, so a search by date, chart
// number or collector alone could not use it well; these indexes serve such searches. Names here
// and in the key are lower case while the column list has forms such as Sw_List_I, which relies on
// column names being matched without regard to case.
QStringList ledgerIndexes()
{
    return {Schema::index("jangbu_sw_list_i", "jangbu", "sw_list_i"),   Schema::index("jangbu_ymd_t", "jangbu", "ymd_t"),
            Schema::index("jangbu_row_i", "jangbu", "row_i"),           Schema::index("jangbu_charno_t", "jangbu", "chartno_t"),
            Schema::index("jangbu_ipwe_i", "jangbu", "ipwe_i"),         Schema::index("jangbu_kwa_i", "jangbu", "kwa_i"),
            Schema::index("jangbu_nm_sunap_t", "jangbu", "nm_sunap_t"), Schema::index("jangbu_timesunap_t", "jangbu", "timesunap_t"),
            Schema::index("jangbu_delete_i", "jangbu", "delete_i")};
}

} // namespace

// A visit can have several payment rows: the key is the visit's four columns plus No_i, so a
// second payment of the same visit differs from the first only in No_i. The room sil_i is outside
// the key and does not make a row distinct. The amounts SuNapHan, MiSuIp, HanBul and SunSu each
// come as a sum column, a CH and a CD column and a CardNm text, and a change to one group usually
// concerns all four columns. The key starts with the chart number, so reading a whole day depends
// on the two indexes that start with ymd_t.
const RowTable<Class_W_Bank> &paymentRowTable()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // C++ makes this first initialisation safe across threads. The other row tables below work the
    // same way.
    static const RowTable<Bank> t(
        "list_append",
        {bind(text("chartno_t", 15), &Bank::ChartNo_T),
         bind(text("ymd_t", 8), &Bank::Ymd_t),
         bind(i16("kwa_i"), &Bank::Kwa_I),
         bind(i16("ipwe_i"), &Bank::IpWe_I),
         bind(i16("No_i"), &Bank::No_I),
         bind(i16("sil_i"), &Bank::Sil_I),
         bind(i16("Sw_SuNap_I"), &Bank::Sw_SuNap_I),
         bind(text("Nm_SuNap_T", 20), &Bank::Nm_SuNap_T),
         bind(text("Nm_Dr_T", 20), &Bank::Nm_Dr_T),
         bind(text("nm_t", 20), &Bank::Nm_T),
         bind(text("age_t", 8), &Bank::Age_T),
         bind(text("TimeJinRou_T", 8), &Bank::TimeJinRou_T),
         bind(text("TimeSuNap_T", 8), &Bank::TimeSuNap_T),
         bind(i16("delete_i"), &Bank::Delete_I),
         bind(text("delete_nm_t", 20), &Bank::Delete_Nm_T),
         bind(text("delete_time_t", 8), &Bank::Delete_Time_T),
         bind(text("delete_ymd_t", 8), &Bank::Delete_Ymd_T),
         bind(dbl("Price_S_Tot_S"), &Bank::Price_S_Tot_S),
         bind(dbl("Price_S_SuNapHal_S"), &Bank::Price_S_SuNapHal_S),
         bind(dbl("Price_S_SuNapHan_S"), &Bank::Price_S_SuNapHan_S),
         bind(dbl("Price_S_SuNapHan_CH_S"), &Bank::Price_S_SuNapHan_CH_S),
         bind(dbl("Price_S_SuNapHan_CD_S"), &Bank::Price_S_SuNapHan_CD_S),
         bind(text("CardNm_SuNapHan_CD_T", 20), &Bank::CardNm_SuNapHan_CD_T),
         bind(dbl("Price_S_MiSu_S"), &Bank::Price_S_MiSu_S),
         bind(dbl("Price_S_MiSuIp_S"), &Bank::Price_S_MiSuIp_S),
         bind(dbl("Price_S_MiSuIp_CH_S"), &Bank::Price_S_MiSuIp_CH_S),
         bind(dbl("Price_S_MiSuIp_CD_S"), &Bank::Price_S_MiSuIp_CD_S),
         bind(text("CardNm_MiSuIp_CD_T", 20), &Bank::CardNm_MiSuIp_CD_T),
         bind(dbl("Price_S_HanBul_S"), &Bank::Price_S_HanBul_S),
         bind(dbl("Price_S_HanBul_CH_S"), &Bank::Price_S_HanBul_CH_S),
         bind(dbl("Price_S_HanBul_CD_S"), &Bank::Price_S_HanBul_CD_S),
         bind(text("CardNm_HanBul_CD_T", 20), &Bank::CardNm_HanBul_CD_T),
         bind(dbl("Price_S_SunSu_S"), &Bank::Price_S_SunSu_S),
         bind(dbl("Price_S_SunSu_CH_S"), &Bank::Price_S_SunSu_CH_S),
         bind(dbl("Price_S_SunSu_CD_S"), &Bank::Price_S_SunSu_CD_S),
         bind(text("CardNm_SunSu_CD_T", 20), &Bank::CardNm_SunSu_CD_T),
         bind(dbl("Price_S_BoJung_S"), &Bank::Price_S_BoJung_S),
         bind(dbl("Price_S_DC_S"), &Bank::Price_S_DC_S),
         bind(dbl("Price_S_Bi_S"), &Bank::Price_S_Bi_S),
         bind(dbl("Price_B_Tot_S"), &Bank::Price_B_Tot_S),
         bind(dbl("Price_B_Cho_S"), &Bank::Price_B_Cho_S),
         bind(dbl("Price_B_Bu_S"), &Bank::Price_B_Bu_S),
         bind(dbl("Price_B_Jang_S"), &Bank::Price_B_Jang_S),
         bind(dbl("Price_B_De_S"), &Bank::Price_B_De_S),
         bind(dbl("Price_S_DC_SuNap_S"), &Bank::Price_S_DC_SuNap_S),
         bind(text("Memo_T", 60), &Bank::Memo_T)},
        {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "No_i"}, {Schema::index("list_append_ymd_t", "list_append", "ymd_t"),
         // the front desk's passbook list of a day, in its order
         Schema::index("list_append_day", "list_append", "ymd_t, sw_sunap_i, timejinrou_t DESC")});
    return t;
}

// One row per receipt, identified by date and receipt number, not by visit: the visit columns are
// plain data here, so one visit may have several receipts, while two receipts of one day cannot
// share a number. YsNo_s is a dbl column inside the key, which compares exactly as long as the
// numbers stay whole. The only extra index is on the name; a search by chart number has none.
const RowTable<ReceiptHeadRow> &receiptHeadTable()
{
    using R = ReceiptHeadRow;
    static const RowTable<R> t(
        "ys_head",
        {bind(text("chartno_t", 15), &R::chartNo),       bind(text("ymd_t", 8), &R::ymd),
         bind(i16("kwa_i"), &R::kwa),                    bind(i16("ipwe_i"), &R::ipwe),
         bind(dbl("YsNo_s"), &R::ysNo),                  bind(i16("hecha_i"), &R::hecha),
         bind(i16("midcalc_i"), &R::midCalc),            bind(i16("print_i"), &R::print),
         bind(text("nm_t", 20), &R::name),               bind(text("ymd_st_t", 8), &R::ymdSt),
         bind(text("ymd_ed_t", 8), &R::ymdEd),           bind(i16("ya_kong_i"), &R::yaKong),
         bind(text("ya_kong_t", 20), &R::yaKongText),    bind(text("kwa_t", 60), &R::kwaText),
         bind(text("DrgNo_t", 10), &R::drgNo),           bind(text("Room_t", 30), &R::room),
         bind(dbl("price_b_bu_s"), &R::patientCo),       bind(dbl("price_b_cho_s"), &R::insurer),
         bind(dbl("price_tot_s"), &R::total),            bind(dbl("price_bu_s"), &R::patientTotal),
         bind(dbl("price_ip_s"), &R::paidBefore),        bind(dbl("price_su_s"), &R::collected),
         bind(text("office_no_t", 20), &R::officeNo),    bind(text("hospital_nm_t", 40), &R::hospitalName),
         bind(text("addr_t", 100), &R::address),         bind(text("ceo_nm_t", 20), &R::ceoName),
         bind(i16("BunBoHum_I"), &R::bunBoHum),          bind(text("BunBoHum_T", 20), &R::bunBoHumText)},
        {"ymd_t", "YsNo_s"}, {Schema::index("ys_head_nm_t", "ys_head", "nm_t")});
    return t;
}

// The cells of a receipt, joined to its ys_head row by date and number. Receipt 12 of 20240305 has
// the head key (20240305, 12), and its cell at row 3, column 2 has the key (20240305, 12, 3, 2). A
// position therefore holds one row at most, which carries both an amount and a text.
const RowTable<ReceiptCellRow> &receiptCellTable()
{
    using R = ReceiptCellRow;
    static const RowTable<R> t("ys_list",
                               {bind(text("chartno_t", 15), &R::chartNo), bind(text("ymd_t", 8), &R::ymd),
                                bind(i16("kwa_i"), &R::kwa), bind(i16("ipwe_i"), &R::ipwe),
                                bind(dbl("YsNo_s"), &R::ysNo), bind(i16("row_i"), &R::row),
                                bind(i16("col_i"), &R::col), bind(dbl("price_s"), &R::price),
                                bind(text("text_t", 50), &R::text)},
                               {"ymd_t", "ysno_s", "row_i", "col_i"});
    return t;
}

// Keyed by visit and trade number, so the same trade number may occur again under another visit
// but not twice under one. The three amounts are dbl columns although their names end in _i, the
// ending that marks i16 columns elsewhere in these tables. Text columns are declared with
// emptyText instead of the text used by the other tables, there are no extra indexes, and the key
// is given its own name, aprvlog_Key.
const RowTable<ApprovalLogRow> &approvalLogTable()
{
    using R = ApprovalLogRow;
    static const RowTable<R> t(
        "aprvlog",
        {bind(emptyText("chartno_t", 15), &R::chartNo),      bind(emptyText("ymd_t", 8), &R::ymd),
         bind(i16("kwa_i"), &R::kwa),                        bind(i16("ipwe_i"), &R::ipwe),
         bind(emptyText("tradeno_t", 20), &R::tradeNo),      bind(emptyText("clientip_t", 15), &R::clientIp),
         bind(emptyText("name_t", 20), &R::name),            bind(emptyText("juminno_t", 15), &R::juminNo),
         bind(emptyText("tradekind_t", 10), &R::tradeKind),  bind(emptyText("sentencekind_t", 4), &R::sentenceKind),
         bind(emptyText("unionno_t", 20), &R::unionNo),      bind(emptyText("tradedate_t", 10), &R::tradeDate),
         bind(emptyText("tradetime_t", 10), &R::tradeTime),  bind(emptyText("tradecount_t", 20), &R::tradeCount),
         bind(emptyText("ysprint_t", 20), &R::ysPrint),      bind(emptyText("quota_t", 5), &R::quota),
         bind(dbl("tradeprice_i"), &R::tradePrice),          bind(dbl("serviceprice_i"), &R::servicePrice),
         bind(dbl("tradetax_i"), &R::tradeTax),              bind(emptyText("canceldate_t", 10), &R::cancelDate),
         bind(emptyText("approvalno_t", 8), &R::approvalNo), bind(emptyText("approvalcode_t", 10), &R::approvalCode),
         bind(emptyText("approvalmsg_t", 20), &R::approvalMsg), bind(emptyText("resposemsg_t", 500), &R::response)},
        {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "tradeno_t"}, {}, "aprvlog_Key");
    return t;
}

// A new payment table has to be added to this list as well, since defining its row table alone
// does not put it here. Calling this also builds the four row tables if nothing has used them yet.
QList<Schema::Table> tables()
{
    return {
        paymentRowTable().schema(),
        Schema::table("jangbu", kLedger, {"sw_list_i", "ymd_t", "row_i"}, ledgerIndexes()),
        receiptHeadTable().schema(),
        receiptCellTable().schema(),
        approvalLogTable().schema(),
    };
}

} // namespace orv::payments
