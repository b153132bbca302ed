/*
 * Builds the SQL that creates a fixed set of tables and hands it out as Schema::Table values;
 * nothing here runs a statement. Macros turn column names and sizes into text, table() and index()
 * set that text into CREATE statements, and createdTables joins the groups of tables in one fixed
 * order, from which createdTable picks one by name. No state is kept, so each call builds the
 * definitions anew. Related tables share key columns, with no foreign key declared between them.
 */
#include "app/upgrade/schemaupgrade.h"

// DDL of the tables the upgrade creates. Texts default to ' ' and numbers to
// 0, every column not null; `aprvlog` defaults its texts to the empty text.
namespace orv::app::SchemaUpgrade {

namespace {

// The column macros end in a comma, so body has to close with a key clause that has none; ending
// on a column would be a syntax error. IF NOT EXISTS skips a table that is already there whatever
// its columns, so a column added to a body does not reach an existing table through this
// statement.
Schema::Table table(const char *name, const char *body, QStringList indexes = {})
{
    return {QString::fromLatin1(name),
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(QLatin1String(name), QLatin1String(body)),
            indexes};
}

// index("ys_head_nm_t", "ys_head", "nm_t") gives CREATE INDEX IF NOT EXISTS ys_head_nm_t ON
// ys_head (nm_t). The existence test goes by the index name, so naming another column under an old
// name changes nothing where that index exists.
QString index(const char *name, const char *table, const char *column)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(QLatin1String(name), QLatin1String(table), QLatin1String(column));
}

// The # operator quotes the arguments as written and the compiler joins neighbouring literals:
// TXT(ymd_t, 8) becomes " ymd_t varchar(8) NOT NULL DEFAULT ' ',". The leading space and closing
// comma let the macros stand side by side.
#define TXT(c, n) " " #c " varchar(" #n ") NOT NULL DEFAULT ' ',"
// A smallint ends at 32767, which also bounds the row numbers kept in such columns.
#define I16(c) " " #c " smallint NOT NULL DEFAULT 0,"
#define DBL(c) " " #c " double precision NOT NULL DEFAULT 0,"
// The precision is passed in its own parentheses, which keep its comma from splitting the macro
// arguments and go into the SQL as they are: NUM(point1_s, (8, 2)) gives numeric(8, 2), at most
// 999999.99.
#define NUM(c, p) " " #c " numeric" #p " NOT NULL DEFAULT 0,"

// The key of list_append starts with chartno_t, so a search by ymd_t alone needs the extra index.
// A ys_list row is tied to a ys_head row by ymd_t and YsNo_s, while row_i and col_i tell the
// entries apart. The key of ys_list spells the column ysno_s; the names are unquoted, so case does
// not matter.
QList<Schema::Table> paymentTables()
{
    return {
        table("list_append",
              TXT(chartno_t, 15) TXT(ymd_t, 8) I16(kwa_i) I16(ipwe_i) I16(No_i) I16(sil_i) I16(Sw_SuNap_I)
                  TXT(Nm_SuNap_T, 20) TXT(Nm_Dr_T, 20) TXT(nm_t, 20) TXT(age_t, 8) TXT(TimeJinRou_T, 8)
                      TXT(TimeSuNap_T, 8) I16(delete_i) TXT(delete_nm_t, 20) TXT(delete_time_t, 8)
                          TXT(delete_ymd_t, 8) DBL(Price_S_Tot_S) DBL(Price_S_SuNapHal_S) DBL(Price_S_SuNapHan_S)
                              DBL(Price_S_SuNapHan_CH_S) DBL(Price_S_SuNapHan_CD_S) TXT(CardNm_SuNapHan_CD_T, 20)
                                  DBL(Price_S_MiSu_S) DBL(Price_S_MiSuIp_S) DBL(Price_S_MiSuIp_CH_S)
                                      DBL(Price_S_MiSuIp_CD_S) TXT(CardNm_MiSuIp_CD_T, 20) DBL(Price_S_HanBul_S)
                                          DBL(Price_S_HanBul_CH_S) DBL(Price_S_HanBul_CD_S)
                                              TXT(CardNm_HanBul_CD_T, 20) DBL(Price_S_SunSu_S)
                                                  DBL(Price_S_SunSu_CH_S) DBL(Price_S_SunSu_CD_S)
                                                      TXT(CardNm_SunSu_CD_T, 20) DBL(Price_S_BoJung_S)
                                                          DBL(Price_S_DC_S) DBL(Price_S_Bi_S) DBL(Price_B_Tot_S)
                                                              DBL(Price_B_Cho_S) DBL(Price_B_Bu_S) DBL(Price_B_Jang_S)
                                                                  DBL(Price_B_De_S) DBL(Price_S_DC_SuNap_S)
                                                                      TXT(Memo_T, 60)
              " PRIMARY KEY (chartno_t, ymd_t, kwa_i, ipwe_i, No_i)",
              {index("list_append_ymd_t", "list_append", "ymd_t")}),
        table("ys_head",
              TXT(chartno_t, 15) TXT(ymd_t, 8) I16(kwa_i) I16(ipwe_i) DBL(YsNo_s) I16(hecha_i) I16(midcalc_i)
                  I16(print_i) TXT(nm_t, 20) TXT(ymd_st_t, 8) TXT(ymd_ed_t, 8) I16(ya_kong_i) TXT(ya_kong_t, 20)
                      TXT(kwa_t, 60) TXT(DrgNo_t, 10) TXT(Room_t, 30) DBL(price_b_bu_s) DBL(price_b_cho_s)
                          DBL(price_tot_s) DBL(price_bu_s) DBL(price_ip_s) DBL(price_su_s) TXT(office_no_t, 20)
                              TXT(hospital_nm_t, 40) TXT(addr_t, 100) TXT(ceo_nm_t, 20) I16(BunBoHum_I)
                                  TXT(BunBoHum_T, 20) " PRIMARY KEY (ymd_t, YsNo_s)",
              {index("ys_head_nm_t", "ys_head", "nm_t")}),
        table("ys_list",
              TXT(chartno_t, 15) TXT(ymd_t, 8) I16(kwa_i) I16(ipwe_i) DBL(YsNo_s) I16(row_i) I16(col_i)
                  DBL(price_s) TXT(text_t, 50) " PRIMARY KEY (ymd_t, ysno_s, row_i, col_i)"),
    };
}

// AddRt_Slip repeats the three key columns of AddRt_Head and adds row_i, so the rows of one head
// are found by the front of the key. The columns from code_t to addname_t have the same types and
// widths in AddOrder_Slip and AddRt_Slip; widening one of them alone would let it hold texts that
// do not fit the other.
QList<Schema::Table> orderTables()
{
    return {
        table("vac_report_Setup",
              I16(row_i) TXT(vacname_t, 50) TXT(time_t, 50) TXT(g_t, 10) TXT(n_t, 10) TXT(code_t, 10) I16(time_i)
              " PRIMARY KEY (row_i)"),
        table("AddOrder_Slip",
              TXT(chartno_t, 15) TXT(ymd_t, 8) I16(kwa_i) I16(row_i) TXT(code_t, 10) TXT(nm_t, 60) DBL(dos_s)
                  DBL(hec_s) TXT(yb_t, 10) TXT(ybname_t, 50) TXT(addname_t, 50) TXT(drname_t, 20)
                      TXT(nursename_t, 20) I16(check_yn_i) " PRIMARY KEY (chartno_t, ymd_t, kwa_i, row_i)"),
        table("AddRt_Head",
              TXT(ltitlecode_t, 5) TXT(stitlecode_t, 5) TXT(rtcode_t, 10) TXT(titlenm_t, 100)
              " PRIMARY KEY (ltitlecode_t, stitlecode_t, rtcode_t)"),
        table("AddRt_Slip",
              TXT(ltitlecode_t, 5) TXT(stitlecode_t, 5) TXT(rtcode_t, 10) I16(row_i) TXT(code_t, 10) TXT(nm_t, 60)
                  DBL(dos_s) DBL(hec_s) TXT(yb_t, 10) TXT(ybname_t, 50) TXT(addname_t, 50)
              " PRIMARY KEY (ltitlecode_t, stitlecode_t, rtcode_t, row_i)"),
    };
}

// row_i has to be unique just within one sw_list_i and ymd_t, since the key is the three together.
// The index on chartno_t is named jangbu_charno_t; under a new name, a database that has it would
// get a second index on the same column.
Schema::Table jangbuTable()
{
    return table(
        "jangbu",
        I16(Sw_List_I) TXT(ymd_t, 8) I16(row_i) TXT(chartno_t, 15) I16(ipwe_i) I16(kwa_i) I16(sil_i)
            TXT(nm_sunap_t, 20) TXT(timesunap_t, 8) I16(delete_i) TXT(hangmok_t, 100) DBL(price_ipkum_s)
                DBL(price_chulkum_s) TXT(nmdelete_t, 20) TXT(timedelete_t, 8) TXT(daydelete_t, 8) DBL(price_s_tot_s)
                    DBL(price_s_sunap_s) DBL(price_s_sunaped_s) DBL(price_s_sunapii_s) DBL(price_s_sunapedii_s)
                        DBL(price_s_misu_s) DBL(price_s_misuip_s) DBL(price_s_hanbul_s) DBL(price_s_bojung_s)
                            DBL(price_s_dc_s) DBL(price_s_bi_s) DBL(price_s_hunmisu_s) DBL(price_b_tot_s)
                                DBL(price_b_cho_s) DBL(price_b_bu_s) DBL(price_b_jang_s) DBL(price_b_de_s)
                                    DBL(price_s_sunsu_s) DBL(Price_S_SunSuBojung_S) DBL(Price_S_HunChal_S)
                                        I16(YsPrint_I) TXT(nm_t, 20) TXT(age_t, 8)
        " PRIMARY KEY (sw_list_i, ymd_t, row_i)",
        {index("jangbu_sw_list_i", "jangbu", "sw_list_i"), index("jangbu_ymd_t", "jangbu", "ymd_t"),
         index("jangbu_row_i", "jangbu", "row_i"), index("jangbu_charno_t", "jangbu", "chartno_t"),
         index("jangbu_ipwe_i", "jangbu", "ipwe_i"), index("jangbu_kwa_i", "jangbu", "kwa_i"),
         index("jangbu_nm_sunap_t", "jangbu", "nm_sunap_t"), index("jangbu_timesunap_t", "jangbu", "timesunap_t"),
         index("jangbu_delete_i", "jangbu", "delete_i")});
}

// ob_bunman takes many rows per chart, told apart by ymd_t and row_i. In ob_san chartno_t alone is
// the key, so a second row for a chart is refused and new values have to go into the existing row.
QList<Schema::Table> obstetricTables()
{
    return {
        table("ob_bunman", TXT(chartno_t, 15) TXT(ymd_t, 8) I16(row_i) TXT(value_t, 100)
              " PRIMARY KEY (chartno_t, ymd_t, row_i)",
              {index("ob_bunman_ymd_t", "ob_bunman", "ymd_t"), index("ob_bunman_row_i", "ob_bunman", "row_i"),
               index("ob_bunman_charno_t", "ob_bunman", "chartno_t")}),
        table("ob_san",
              TXT(chartno_t, 15) TXT(ymd_edc_t, 8) TXT(ymd_lmp_t, 8) TXT(ymd_pmp_t, 8) TXT(ymd_ld_t, 8)
                  TXT(mens_Cho_t, 50) TXT(mens_Pe_t, 50) TXT(PM_t, 50) TXT(marri_t, 50) TXT(pap_t, 50)
                      TXT(para1_t, 50) TXT(para2_t, 50) TXT(para3_t, 50) TXT(para4_t, 50) TXT(para5_t, 50)
                          TXT(para6_t, 50) TXT(san1_t, 50) TXT(san2_t, 50) TXT(san3_t, 50) TXT(san4_t, 50)
                              TXT(menarche_t, 50) TXT(menopause_t, 50) TXT(interval_t, 50) TXT(duration_t, 50)
                                  TXT(amount_t, 50) TXT(pain_t, 50) TXT(dyspareunia_t, 50) TXT(nae1_t, 50)
                                      TXT(nae2_t, 50) TXT(nae3_t, 50) TXT(nae4_t, 50) TXT(nae5_t, 50)
                                          TXT(nae6_t, 50) TXT(nae7_t, 50) TXT(nae8_t, 50) TXT(nae9_t, 50)
                                              TXT(nae10_t, 50) TXT(nae11_t, 50) TXT(nae12_t, 50) TXT(nae13_t, 50)
                                                  TXT(nae14_t, 50) TXT(nae15_t, 50) TXT(nae16_t, 50)
              " PRIMARY KEY (chartno_t)",
              {index("ob_san_ymd_edc_t", "ob_san", "ymd_edc_t"), index("ob_san_ymd_lmp_t", "ob_san", "ymd_lmp_t"),
               index("ob_san_ymd_pmp_t", "ob_san", "ymd_pmp_t"), index("ob_san_ymd_ld_t", "ob_san", "ymd_ld_t"),
               index("ob_san_charno_t", "ob_san", "chartno_t")}),
    };
}

// The numeric sizes are hard limits: fixrate_s with (3, 2) ends at 9.99, jumdang_s with (5, 2) at
// 999.99 and no_i with (3) at 999. Rows of drg_yslist belong to a drg_yshead row by ymd_t and
// no_i. The ymd_t of drginit is four characters wide, not eight as in the other tables.
QList<Schema::Table> drgTables()
{
    return {
        table("drginit",
              TXT(key_t, 11) TXT(ymd_t, 4) TXT(code_t, 6) TXT(nm_t, 100) NUM(point1_s, (8, 2)) NUM(point2_s, (8, 2))
                  NUM(point3_s, (8, 2)) NUM(point4_s, (8, 2)) NUM(fixrate_s, (3, 2)) NUM(avgdays_s, (5, 2))
                      NUM(mindays_s, (3)) NUM(maxdays_s, (3)) NUM(actrate_s, (3)) NUM(matrate_s, (3))
                          NUM(jumdang_s, (5, 2)) " PRIMARY KEY (key_t)"),
        table("drg_yshead",
              TXT(ymd_t, 8) NUM(no_i, (3)) TXT(hno_t, 15) TXT(hbno_t, 20) TXT(hbnm_t, 50) TXT(hbaddr_t, 100)
                  TXT(hdnm_t, 20) TXT(chartno_t, 15) TXT(nm_t, 20) TXT(hprm_t, 10) TXT(hpart_t, 30)
                      TXT(hseday_t, 23) TXT(hday_t, 8) TXT(drgno_t, 6) " PRIMARY KEY (ymd_t, no_i)",
              {index("drg_yshead_chartno_t", "drg_yshead", "chartno_t")}),
        table("drg_yslist", TXT(ymd_t, 8) NUM(no_i, (3)) NUM(colys_i, (3)) TXT(nameys_t, 30) NUM(price_s, (10))
              " PRIMARY KEY (ymd_t, no_i, colys_i)"),
    };
}

// stock_list stores Office_Nm_T and Medi_Nm_T beside their codes, so a later change of name in
// stock_office leaves rows already written as they are. The code columns are ten characters wide
// in each of these tables and have to stay alike for codes to match across them.
QList<Schema::Table> stockTables()
{
    return {
        table("stock_office",
              TXT(Office_Code_T, 10) TXT(Office_Nm_T, 60) TXT(CEO_Nm_T, 20) TXT(DamDang_Nm_T, 20) TXT(Tel_T, 20)
                  TXT(Hp_T, 20) TXT(Fax_T, 20) TXT(Post_T, 6) TXT(Addr1_T, 60) TXT(Addr2_T, 60)
                      TXT(Office_Num_T, 20) TXT(Office_Job_T, 60) " PRIMARY KEY (Office_Code_T)",
              {index("stock_office_office_code_t", "stock_office", "office_code_t")}),
        table("stock_medi", TXT(Office_Code_T, 10) TXT(Medi_Code_T, 10) TXT(Medi_Ymd_T, 8)
              " PRIMARY KEY (Office_Code_T, Medi_Code_T)",
              {index("stock_medi_Office_Code_T", "stock_medi", "Office_Code_T"),
               index("stock_medi_Medi_Code_T", "stock_medi", "Medi_Code_T")}),
        table("stock_jego", TXT(Medi_Code_T, 10) DBL(Hun_JeGo_S) DBL(Def_JeGo_S) " PRIMARY KEY (Medi_Code_T)",
              {index("stock_jego_Medi_Code_T", "stock_jego", "Medi_Code_T")}),
        table("stock_jobday", TXT(Stock_Ymd_T, 8) TXT(Job_Ymd_T, 8) TXT(Job_Tme_T, 10) TXT(Job_Nm_T, 20)
                  TXT(Job_ID_T, 20) " PRIMARY KEY (Stock_Ymd_T, Job_Ymd_T, Job_Tme_T)",
              {index("stock_jobday_stock_ymd_t", "stock_jobday", "stock_ymd_t")}),
        table("stock_list",
              TXT(Stock_Ymd_T, 8) I16(Stock_Ymd_Num_I) I16(Stock_Sw_I) TXT(Job_Ymd_T, 8) TXT(Job_Tme_T, 10)
                  TXT(Job_Nm_T, 20) TXT(Job_ID_T, 20) TXT(Office_Code_T, 10) TXT(Office_Nm_T, 60)
                      TXT(Medi_Code_T, 10) TXT(Medi_Nm_T, 60) DBL(In_Dos_S) DBL(In_DanGa_S) DBL(In_Price_S)
                          DBL(In_VAT_S) DBL(In_TotPrice_S) DBL(In_Service_S) DBL(In_TotDos_S) DBL(Out_TotDos_S)
                              DBL(Out_Price_S) " PRIMARY KEY (Stock_Ymd_T, Stock_Ymd_Num_I)",
              {index("stock_list_stock_ymd_t", "stock_list", "stock_ymd_t"),
               index("stock_list_stock_ymd_num_i", "stock_list", "stock_ymd_num_i"),
               index("stock_list_stock_sw_i", "stock_list", "stock_sw_i"),
               index("stock_list_office_code_t", "stock_list", "office_code_t"),
               index("stock_list_medi_code_t", "stock_list", "medi_code_t")}),
    };
}

// Takes the same arguments as TXT and differs just in the default, so swapping the two compiles
// and quietly changes what an omitted column holds.
#define ETXT(c, n) " " #c " varchar(" #n ") NOT NULL DEFAULT '',"

// The key of ask_memo leaves out sliprow_i and memorow_i, so two rows that differ just in these
// are duplicates. In aprvlog, tradeprice_i, serviceprice_i and tradetax_i are double precision,
// although the other columns ending in _i are smallint or numeric.
QList<Schema::Table> otherTables()
{
    return {
        table("yejin", TXT(ChartNo_T, 15) TXT(Ymd_T, 8) I16(Row_I) TXT(YeJin_T, 60)
              " PRIMARY KEY (ChartNo_T, Ymd_T, Row_I)",
              {index("yejin_chartno_t", "yejin", "chartno_t"), index("yejin_ymd_t", "yejin", "ymd_t")}),
        table("ask_memo",
              TXT(chartno_t, 15) TXT(ymd_t, 8) I16(kwa_i) I16(ipwe_i) I16(row_i) I16(sliprow_i) I16(memorow_i)
                  TXT(memocode_t, 8) TXT(memoname_t, 100) TXT(memo1_t, 100) TXT(memo2_t, 100) TXT(memo3_t, 100)
                      TXT(memo4_t, 100) TXT(memo5_t, 100) TXT(memo6_t, 100) TXT(memo7_t, 100)
              " PRIMARY KEY (chartno_t, ymd_t, kwa_i, ipwe_i, row_i)"),
        table("aprvlog",
              ETXT(chartno_t, 15) ETXT(ymd_t, 8) I16(kwa_i) I16(ipwe_i) ETXT(tradeno_t, 20) ETXT(clientip_t, 15)
                  ETXT(name_t, 20) ETXT(juminno_t, 15) ETXT(tradekind_t, 10) ETXT(sentencekind_t, 4)
                      ETXT(unionno_t, 20) ETXT(tradedate_t, 10) ETXT(tradetime_t, 10) ETXT(tradecount_t, 20)
                          ETXT(ysprint_t, 20) ETXT(quota_t, 5) DBL(tradeprice_i) DBL(serviceprice_i)
                              DBL(tradetax_i) ETXT(canceldate_t, 10) ETXT(approvalno_t, 8) ETXT(approvalcode_t, 10)
                                  ETXT(approvalmsg_t, 20) ETXT(resposemsg_t, 500)
              " CONSTRAINT aprvlog_Key PRIMARY KEY (chartno_t, ymd_t, kwa_i, ipwe_i, tradeno_t)"),
    };
}

} // namespace

// No definition refers to another table, so no statement depends on the order of the list. A new
// table needs a name not yet in it, because createdTable stops at the first match.
QList<Schema::Table> createdTables()
{
    QList<Schema::Table> all{
        table("db_update", TXT(ymd_t, 8) TXT(value_t, 100) " PRIMARY KEY (ymd_t)"),
        table("dur", I16(id_i) TXT(dursungbun1_t, 20) TXT(dursungbun2_t, 20) TXT(ymd_t, 8) TXT(snm1_t, 255)
                  TXT(snm2_t, 255) TXT(kgbun_t, 20) TXT(sw_t, 2) " PRIMARY KEY (id_i)"),
    };
    all += paymentTables();
    all += orderTables();
    // jangbuTable returns a single table, which the += of QList appends as one element.
    all += jangbuTable();
    all += obstetricTables();
    all += drgTables();
    all += stockTables();
    all += otherTables();
    return all;
}

// Compares without regard to case, so LIST_APPEND finds list_append. An unknown name raises no
// error: the caller gets a default Table and has to check for it. The full list is built again on
// each call.
Schema::Table createdTable(const QString &name)
{
    for (const Schema::Table &t : createdTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

} // namespace orv::app::SchemaUpgrade
