#include "support/cases.h"
#include "support/dbtest.h"
#include "startup/everysubsystem.h"
#include "support/verdict.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/db/schemaregistry.h"
#include "app/session/loginsequence.h"
#include "app/upgrade/schemaupgrade.h"

#include <QRegularExpression>

using namespace orv::app;

namespace {


// A table as the database's catalogue describes it: columns in order as
// "name:kind" (a text's width, "m" text without width, "i" smallint, "l"
// integer, "d" double precision), the key, and the other indexes as
// "name(columns)", sorted.
struct Catalogue {
    // A fifteen-wide text column reads "chartno_t:15". A type kindOf() doesn't know keeps its full
    // name after the colon, so it shows up as a difference in the comparison.
    QStringList columns;
    // Column names in key order, joined by spaces; empty when the table has no primary key.
    QString key;
    // Sort direction isn't part of this notation: an index on "bunjubsu_i DESC" is listed with
    // plain bunjubsu_i.
    QStringList indexes;
    QStringList defaults; // columns that are nullable or lack the ' ' or 0 default
};

// The expected Catalogue of one table, each list joined by single spaces so that a whole list is
// compared as one string. An empty key means a table without a primary key, as personjohap, and
// empty indexes mean none besides the key. There is no field for the defaults, because the same
// rule holds for all the tables: the list of exceptions must be empty.
struct TableCase {
    const char *name;
    const char *columns;
    const char *key;
    const char *indexes;
};

// Every table the start-up creates for the records: its columns in order,
// key and indexes; a text's width in bytes.
const TableCase kTables[] = {
    {"person",
     "chartno_t:15 chartno_s:d nm_t:20 jumin_t:15 telhome_t:20 teloffice_t:20 telhp_t:20 post_t:6 addr1_t:60 "
     "addr2_t:60 bunbohum_i:i bunjubsu_i:i bunjinrou_i:i bunnewon_i:i kwa_i:i sil_i:i memosend_t:60 memo_t:60 "
     "age_t:8 ymdstart_t:8 ymdlast_t:8 johapcount_i:i ymdjohap_t:8 johapno_t:15 johapnm_t:30 jungno_t:20 "
     "piname_t:20 pijumin_t:15 family_i:i johapbun_i:i familysw_i:i email_t:60",
     "chartno_t",
     "person_chartno_ci(chartno_t) person_jumin_ci(jumin_t) person_jumin_t(jumin_t) person_nm_ci(nm_t) "
     "person_nm_t(nm_t) person_piname_ci(piname_t) person_telhome_ci(telhome_t)"},
    {"personjohap",
     "chartno_t:15 ymdjohap_t:8 johapno_t:15 johapnm_t:30 jungno_t:20 piname_t:20 pijumin_t:15 family_i:i johapbun_i:i",
     "", "personjohap_chartno_t(chartno_t)"},
    {"list",
     "chartno_t:15 ymd_t:8 kwa_i:i ipwe_i:i bunbohum_i:i bunjubsu_i:i bunjinrou_i:i bunnewon_i:i sil_i:i "
     "bunchojejin_i:i tooyakilsu_i:i yulyek_i:i number_order_i:i number_ps_i:i count_ps_i:i nm_nurse_t:20 "
     "nm_dr_t:20 nm_t:20 age_t:8 johapno_t:15 johapnm_t:30 jungno_t:20 johapbun_i:i timejubsu_t:8 timejinrou_t:8 "
     "new_i:i sw_degi_i:i sw_lab_i:i sw_xray_i:i sw_physic_i:i sw_etc1_i:i sw_etc2_i:i sw_etc3_i:i sw_etc4_i:i "
     "sw_etc5_i:i sw_sunap_i:i sw_labtel_i:i sw_ilban_i:i price_s_tot_s:d price_s_sunap_s:d price_s_sunaped_s:d "
     "price_s_sunapii_s:d price_s_sunapedii_s:d price_s_misu_s:d price_s_misuip_s:d price_s_hanbul_s:d "
     "price_s_bojung_s:d price_s_dc_s:d price_s_bi_s:d price_s_hunmisu_s:d price_b_tot_s:d price_b_cho_s:d "
     "price_b_bu_s:d price_b_jang_s:d price_b_de_s:d price_s_sunsu_s:d price_s_sunsubojung_s:d price_s_hunchal_s:d "
     "timesunap_t:8 nm_sunap_t:20 jangbu_i:i ysprint_i:i youyangilsu_i:i price_s_misuipcd_s:d cardname_t:40 "
     "tooyaknebok_i:i tooyakjoosa_i:i price_s_sunsu_cd_s:d",
     "chartno_t ymd_t kwa_i ipwe_i",
     "list_day_chart_cover(ymd_t bunjubsu_i "
     "sw_degi_i timejubsu_t nm_t age_t sw_lab_i sw_xray_i sw_physic_i sw_etc1_i kwa_i sil_i chartno_t ipwe_i new_i) "
     "list_day_waiting(ymd_t sw_degi_i bunjubsu_i timejubsu_t) list_ymd_t(ymd_t)"},
    {"chart_head",
     "chartno_t:15 ymd_t:8 kwa_i:i ipwe_i:i sil_i:i drname_t:20 drmunher_t:20 drjunmoonye_t:20 xraydrname_t:20 "
     "xraydrmunher_t:20 xraydrjunmoonye_t:20 xraydrjuminno_t:15 machidrname_t:20 machidrmunher_t:20 "
     "machidrjunmoonye_t:20 machidrjuminno_t:15 price_so_1_s:d price_so_2_s:d price_ct_1_s:d price_ct_2_s:d "
     "price_gasanyul_s:d price_gasankum_s:d defday_t:30 ps_addyb_t:m ps_chamjo_t:m jinroukwa_i:i mymemo_t:m",
     "chartno_t ymd_t kwa_i ipwe_i", ""},
    {"chart_soge", "chartno_t:15 ymd_t:8 ipwe_i:i kwa_i:i row_i:i su_s:d je_s:d he_s:d",
     "chartno_t ymd_t kwa_i ipwe_i row_i", ""},
    {"chart_slip",
     "chartno_t:15 ymd_t:8 kwa_i:i ipwe_i:i row_i:i sw_i:i code_t:10 nm_t:60 dos_s:d day_s:d yb_t:10 ps_i:i "
     "ilban_i:i dosask_s:d ps_tuyak_s:d ps_hesu_s:d hang_t:2 mok_t:2 bunchonggu_i:i i_ii_i:i codey_t:10 danga_s:d "
     "jumsu_s:d price_s:d sutakhosno_t:10 hakincode_t:20 wonnesayou_i:i",
     "chartno_t ymd_t kwa_i ipwe_i row_i",
     "chart_slip_code_t(code_t) chart_slip_history(chartno_t ymd_t ipwe_i kwa_i row_i)"},
    {"chart_dis",
     "chartno_t:15 ym_t:6 kwa_i:i ipwe_i:i row_i:i code_t:10 codemy_t:10 diskwa_i:i disymd_t:8 hakjung_i:i in_i:i "
     "ipin_i:i kulga_i:i nme_t:50 nmk_t:50 sanghe_t:10 susul_i:i tukjung_t:10 yulyek_i:i",
     "chartno_t ym_t kwa_i ipwe_i row_i", ""},
    {"chart_month",
     "yyyy_t:4 chartno_t:15 kwa_i:i month1_t:31 month2_t:31 month3_t:31 month4_t:31 month5_t:31 month6_t:31 "
     "month7_t:31 month8_t:31 month9_t:31 month10_t:31 month11_t:31 month12_t:31",
     "chartno_t kwa_i yyyy_t", ""},
    {"lab_list",
     "chartno_t:15 ymd_t:8 listrow_i:i kwa_i:i sil_i:i drname_t:10 labper_t:20 g_t:10 n_t:10 code_t:10 min_t:20 "
     "max_t:20 value_t:50 linekey_l:l",
     "chartno_t ymd_t listrow_i",
     "lab_list_history(chartno_t ymd_t drname_t g_t n_t value_t min_t max_t)"},
    {"xray_list",
     "chartno_t:15 ymd_t:8 listrow_i:i kwa_i:i sil_i:i drname_t:10 labper_t:20 g_t:10 n_t:10 code_t:10 min_t:20 "
     "max_t:20 value_t:50 dos_s:d yesno_i:i yb_t:10 ybname_t:50 filmcode_t:10 filmname_t:50 filmdos_s:d "
     "addcode_t:10 addname_t:50 adddos_s:d linekey_l:l",
     "chartno_t ymd_t listrow_i", ""},
    {"physic_list",
     "chartno_t:15 ymd_t:8 listrow_i:i kwa_i:i sil_i:i drname_t:10 labper_t:20 g_t:10 n_t:10 code_t:10 min_t:20 "
     "max_t:20 value_t:50 sttime_t:10 edtime_t:10 pre_t:50 linekey_l:l",
     "chartno_t ymd_t listrow_i", ""},
    {"automedi", "ymd_t:8 ganada_i:i row_i:i nm_t:100 codey_t:100 priceje_s:d priceheng_s:d priceil_s:d",
     "ymd_t ganada_i row_i", "automedi_group_row(ganada_i row_i ymd_t)"},
    {"ps_number", "ymd_t:8 kwa_i:i number_ps_i:i", "ymd_t kwa_i number_ps_i", ""},
    {"order_number", "ymd_t:8 kwa_i:i number_order_i:i", "ymd_t kwa_i number_order_i", ""},
    {"ask_head",
     "ym_t:6 masterbun_i:i asksw_i:i myuno_l:l chartno_t:15 ipwe_i:i johapno_t:15 jungno_t:20 piname_t:20 nm_t:20 "
     "jumin_t:15 jong_i:i xraydrname_t:20 xraydrmunher_t:20 xraydrjunmoonye_t:20 xraydrjuminno_t:15 "
     "machidrname_t:20 machidrmunher_t:20 machidrjunmoonye_t:20 machidrjuminno_t:15 totnewon_i:i youyang_i:i "
     "newon1_i:i newon2_i:i newon3_i:i newon4_i:i newon5_i:i newon6_i:i newon7_i:i newon8_i:i newon9_i:i "
     "newon10_i:i newon11_i:i newon12_i:i newon13_i:i newon14_i:i newon15_i:i newon16_i:i newon17_i:i newon18_i:i "
     "newon19_i:i newon20_i:i newon21_i:i newon22_i:i newon23_i:i newon24_i:i newon25_i:i newon26_i:i newon27_i:i "
     "newon28_i:i newon29_i:i newon30_i:i newon31_i:i yulyek1_i:i yulyek2_i:i yulyek3_i:i price_so_1_s:d "
     "price_so_2_s:d price_ct_1_s:d price_ct_2_s:d price_mri_1_s:d price_mri_2_s:d price_gasanyul_s:d "
     "price_gasankum_s:d price_tot_s:d price_budam_s:d price_chong_s:d price_jang_s:d price_dae_s:d kongsang_i:i "
     "chojin_i:i jejin_i:i chojin_simkong_i:i jejin_simkong_i:i ps_count_i:i sayoucode_t:60 oldmyuno_l:l "
     "oldjubsuno_t:60 startymd_t:8 endymd_t:8 askstartymd_t:8 askendymd_t:8 askweek_i:i tooyaknebok_i:i "
     "tooyakjoosa_i:i price_excess_s:d sepa_ask_i:i",
     "ym_t askweek_i masterbun_i asksw_i myuno_l", ""},
    {"ask_slip",
     "ym_t:6 masterbun_i:i asksw_i:i myuno_l:l row_i:i hang_t:2 mok_t:2 bunchonggu_i:i codey_t:10 i_ii_i:i "
     "nm_t:100 yb_t:10 code_t:10 sw_i:i danga_s:d jumsu_s:d dos_s:d dosask_s:d day_s:d price_s:d changeymd_t:8 "
     "sutakhosno_t:10 sutakymd_t:8 sutakgb_t:10 hakincode_t:100 wonnesayou_i:i askweek_i:i sliprows_t:100 "
     "slipdays_t:1000",
     "ym_t askweek_i masterbun_i asksw_i myuno_l row_i", ""},
    {"ask_err", "chartno_t:15 ymd_t:8 kwa_i:i ipwe_i:i err_i:l err_t:100 simsaymd_t:8 bunbohum_i:i",
     "chartno_t ymd_t kwa_i ipwe_i err_i", ""},
    {"lab_setup", "g_t:10 n_t:10 code_t:10 nm_t:60 min_t:20 max_t:20 row_i:i unit_t:20", "g_t n_t", ""},
    {"xray_setup", "g_t:10 n_t:10 code_t:10 nm_t:60 min_t:20 max_t:20 row_i:i", "g_t n_t", ""},
    {"physic_setup", "g_t:10 n_t:10 code_t:10 nm_t:60 min_t:20 max_t:20 row_i:i", "g_t n_t", ""},
    {"deflab", "chartno_t:15 ymd_t:8 row_i:i col_i:i etclabno_i:i value_t:30",
     "chartno_t ymd_t row_i col_i etclabno_i", ""},
    {"eyelab", "chartno_t:15 ymd_t:8 row_i:i col_i:i lr_t:1 value_t:30", "chartno_t ymd_t row_i col_i lr_t", ""},
    {"ip_inf",
     "chartno_t:15 col_i:i ipwongb_i:i startymd_t:8 endymd_t:8 kulga_i:i chirougb_i:i jinstartymd_t:8 "
     "sunginymd_t:8 balsengymd_t:8 buyee_t:m room_t:10 bed_t:10 askstartymd_t:8 askendymd_t:8 askym_t:8 "
     "johapbun_i:i nursename_t:20 drname_t:20 tewon_yn_i:i kwa_i:i ipwonkungrou_i:i dis_t:50 susul_t:50 "
     "dongbanja_t:30 bohoja_t:20 tel_t:20 job_t:30 jongkou_t:20 school_t:30 like_t:30 marry_yn_i:i family_t:30 "
     "ipwon_yn_i:i olddis_yn_i:i oldsusul_yn_i:i balbungymd_t:8 chulhul_yn_i:i bluecolor_yn_i:i bujong_yn_i:i "
     "gichim_yn_i:i gekdam_yn_i:i hohup_yn_i:i osim_yn_i:i guto_yn_i:i pengman_yn_i:i yesik_t:50 jinamruk_i:i "
     "wt_s:d ht_s:d sleeptime_t:10 mokyuk_s:d bebun_s:d lastbebun_t:10 benou_s:d skin_i:i hear_yn_i:i teeth_yn_i:i "
     "bochong_yn_i:i tooth_yn_i:i yongyang_i:i tukyeechejil_yn_i:i food_t:50 drug_t:50 etc_t:50 asking_t:m "
     "tukyee_t:m officenm_t:30 prev_illness_i:i sepa_ask_i:i",
     "chartno_t col_i", ""},
    {"ip_jangbu", "chartno_t:15 col_i:i ymd_t:8 price_s_sunap_s:d price_s_dc_s:d price_s_cd_s:d depositkey_l:l",
     "chartno_t col_i ymd_t", ""},
    {"reserve", "chartno_t:15 ymd_t:8 time_t:8 reservenm_t:50 kwa_i:i sil_i:i sw_i:i", "chartno_t ymd_t",
     "reserve_ymd_t(ymd_t)"},
    {"list_append",
     "chartno_t:15 ymd_t:8 kwa_i:i ipwe_i:i no_i:i sil_i:i sw_sunap_i:i nm_sunap_t:20 nm_dr_t:20 nm_t:20 age_t:8 "
     "timejinrou_t:8 timesunap_t:8 delete_i:i delete_nm_t:20 delete_time_t:8 delete_ymd_t:8 price_s_tot_s:d "
     "price_s_sunaphal_s:d price_s_sunaphan_s:d price_s_sunaphan_ch_s:d price_s_sunaphan_cd_s:d "
     "cardnm_sunaphan_cd_t:20 price_s_misu_s:d price_s_misuip_s:d price_s_misuip_ch_s:d price_s_misuip_cd_s:d "
     "cardnm_misuip_cd_t:20 price_s_hanbul_s:d price_s_hanbul_ch_s:d price_s_hanbul_cd_s:d cardnm_hanbul_cd_t:20 "
     "price_s_sunsu_s:d price_s_sunsu_ch_s:d price_s_sunsu_cd_s:d cardnm_sunsu_cd_t:20 price_s_bojung_s:d "
     "price_s_dc_s:d price_s_bi_s:d price_b_tot_s:d price_b_cho_s:d price_b_bu_s:d price_b_jang_s:d price_b_de_s:d "
     "price_s_dc_sunap_s:d memo_t:60",
     "chartno_t ymd_t kwa_i ipwe_i no_i", "list_append_day(ymd_t sw_sunap_i timejinrou_t) list_append_ymd_t(ymd_t)"},
    {"totlab_degi", "chartno_t:15 ymd_t:8 nm_t:20 age_s:d time_jub_t:8 time_end_t:8 price_s:d sw_degi_i:i sw_sunap_i:i",
     "chartno_t ymd_t", "totlab_degi_ymd_t(ymd_t)"},
};

// A declared column type in the catalogue's notation.
QString kindOf(const QString &type)
{
    // Only the lower-case spelling matches, so the caller lowers the type first. "varchar(15)"
    // gives "15", the captured width alone; a type that fits no case below is returned as it came.
    static const QRegularExpression width(QStringLiteral("^varchar\\((\\d+)\\)$"));
    const auto m = width.match(type);
    return m.hasMatch() ? m.captured(1)
           : type == QLatin1String("text") ? QStringLiteral("m")
           : type == QLatin1String("smallint") ? QStringLiteral("i")
           : type == QLatin1String("integer") ? QStringLiteral("l")
           : type == QLatin1String("double precision") ? QStringLiteral("d")
                                                        : type;
}

} // namespace

// Fixture for tests that run once per database parameter; a test needing a further database passes
// the same GetParam() to createDatabase, so it stays on the same kind of server.
class Startup : public DbTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything of this class.
        DbTest::SetUp();
        // A fixed clock makes written dates predictable: the first-login test expects "2026-01-05"
        // inside the text stored in db_update.
        Clock::setFixed(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        orvtest::registerEveryRules();
    }

    Catalogue catalogue(const QString &table);
    QMap<QString, Catalogue> everyTable();
};

// Reads one table's layout. Each branch fills the columns, the defaults and the key in its own
// way, then leaves rs open on a query with the fields iname and col, one row for each index
// column; the loop after the branches turns those rows into text for both databases. A table that
// doesn't exist yields no rows and so an empty Catalogue, which fails a comparison instead of
// stopping the test here.
Catalogue Startup::catalogue(const QString &table)
{
    Catalogue out;
    AdoConnection &db = AdoEngine().Db;
    // Callers come straight from ensureAll or the upgrade without opening the database themselves,
    // so it is opened here whenever the flag says it is closed.
    if (!AdoEngine().Opened_Db_B)
        AdoEngine().Open_Db_B();
    AdoRecordset rs;
    QStringList key;
    QMap<QString, QStringList> indexes;
    if (!isPostgres()) {
        rs.Open(db, Sql("SELECT name, type, \"notnull\" AS nn, dflt_value AS dflt, pk FROM pragma_table_info(?) ORDER BY cid",
                        {table}));
        // SQLite's pk is 0 for a column outside the key and otherwise its place in the key,
        // counted from 1. The map sorts by that place, since the key may order columns differently
        // from the table: in chart_soge ipwe_i stands before kwa_i, but the key has kwa_i as 3 and
        // ipwe_i as 4.
        QMap<int, QString> keyAt;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString name = rs.Text(QStringLiteral("name")).toLower();
            out.columns << name + QLatin1Char(':') + kindOf(rs.Text(QStringLiteral("type")).toLower());
            const QString dflt = rs.Text(QStringLiteral("dflt"));
            // dflt_value is the default as SQL text, so a blank default arrives with its quotes,
            // as the three characters ' ', and is compared in that form.
            if (rs.Int(QStringLiteral("nn")) == 0 || (dflt != QLatin1String("' '") && dflt != QLatin1String("0")))
                out.defaults << name;
            if (rs.Int(QStringLiteral("pk")) > 0)
                keyAt[rs.Int(QStringLiteral("pk"))] = name;
        }
        key = keyAt.values();
        // Origin "c" marks indexes made by CREATE INDEX. It leaves out the automatic index SQLite
        // makes for a primary key, which is already reported as the key. Ordering by seqno keeps
        // each index's columns in their defined order.
        rs.Open(db, Sql("SELECT l.name AS iname, i.name AS col FROM pragma_index_list(?) l, pragma_index_info(l.name) i"
                        " WHERE l.origin = ? ORDER BY l.name, i.seqno",
                        {table, QStringLiteral("c")}));
    } else {
        // PostgreSQL folds unquoted names to lower case, hence the lowered table name here and in
        // the queries below.
        rs.Open(db, Sql("SELECT column_name AS name, data_type AS type, character_maximum_length AS width,"
                        " is_nullable AS nullable, column_default AS dflt FROM information_schema.columns"
                        " WHERE table_name = ? ORDER BY ordinal_position",
                        {table.toLower()}));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString name = rs.Text(QStringLiteral("name"));
            const QString type = rs.Text(QStringLiteral("type"));
            // information_schema gives the type and its width apart, so a text column is put
            // together again as "varchar(15)" for kindOf(), the same form SQLite reports. The
            // other type names already match what kindOf() expects.
            out.columns << name + QLatin1Char(':')
                               + kindOf(type == QLatin1String("character varying")
                                            ? QStringLiteral("varchar(%1)").arg(rs.Text(QStringLiteral("width")))
                                            : type);
            // PostgreSQL adds a cast to a text default, as in ' '::character varying, so only the
            // beginning is compared; a numeric default is the bare 0.
            const QString dflt = rs.Text(QStringLiteral("dflt"));
            if (rs.Text(QStringLiteral("nullable")) != QLatin1String("NO")
                || (!dflt.startsWith(QLatin1String("' '::")) && dflt != QLatin1String("0")))
                out.defaults << name;
        }
        // The join finds the key's columns but gives them no order. array_position looks up each
        // column's number in indkey and so restores the key's own order; the cast is there because
        // indkey is an int2vector, not an ordinary array.
        rs.Open(db, Sql("SELECT a.attname AS col FROM pg_index x JOIN pg_class t ON t.oid = x.indrelid"
                        " JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = ANY(x.indkey)"
                        " WHERE t.relname = ? AND x.indisprimary ORDER BY array_position(x.indkey::int2[], a.attnum)",
                        {table.toLower()}));
        for (; !rs.Eof(); rs.MoveNext())
            key << rs.Text(QStringLiteral("col"));
        // Each key of an index as its definition: a column, or an expression
        // over one ("upper((nm_t)::text)" for a case-blind key).
        rs.Open(db, Sql("SELECT i.relname AS iname, pg_get_indexdef(x.indexrelid, k.n, true) AS col FROM pg_index x"
                        " JOIN pg_class t ON t.oid = x.indrelid JOIN pg_class i ON i.oid = x.indexrelid"
                        " CROSS JOIN LATERAL generate_series(1, x.indnatts) AS k(n)"
                        " WHERE t.relname = ? AND NOT x.indisprimary ORDER BY i.relname, k.n",
                        {table.toLower()}));
    }
    // From here on both databases share the code, reading only iname and col.
    for (; !rs.Eof(); rs.MoveNext()) {
        QString col = rs.Text(QStringLiteral("col")).toLower();
        // Reduces an expression to the column inside it, so that a case-blind index reads alike on
        // both databases. In "upper((nm_t)::text)" the text after the last opening bracket is
        // "nm_t)::text)", and cutting at the first character that can't belong to a name leaves
        // "nm_t". The pattern has lower-case letters only, so it relies on the lowering above.
        if (col.contains(QLatin1Char('('))) {
            const qsizetype open = col.lastIndexOf(QLatin1Char('(')) + 1;
            col = col.mid(open).section(QRegularExpression(QStringLiteral("[^a-z_0-9]")), 0, 0);
        }
        // The map sorts the indexes by name in plain character order, whatever collation the
        // server used for its ORDER BY. Within an index the columns keep the order in which the
        // rows arrive.
        indexes[rs.Text(QStringLiteral("iname")).toLower()] << col;
    }
    // Ends the last query before returning, as callers go on to drop and create indexes or close
    // the database.
    rs.Close();
    out.key = key.join(QLatin1Char(' '));
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it)
        out.indexes << it.key() + QLatin1Char('(') + it.value().join(QLatin1Char(' ')) + QLatin1Char(')');
    return out;
}

// Maps each table's lower-case name to its layout, so that two databases can be compared table by
// table even if they report names in different case. QSql::Tables leaves out views and system
// tables.
QMap<QString, Catalogue> Startup::everyTable()
{
    if (!AdoEngine().Opened_Db_B)
        AdoEngine().Open_Db_B();
    QMap<QString, Catalogue> out;
    for (const QString &t : AdoEngine().Db.database().tables(QSql::Tables))
        out[t.toLower()] = catalogue(t);
    return out;
}

// Compares the tables made by the start-up alone, without the upgrade, with kTables. The checks
// inside the loop are EXPECTs, so one run reports every table that differs, each under its own
// name from the trace.
TEST_P(Startup, CatalogueOfTheRecordTables)
{
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());

    for (const TableCase &c : kTables) {
        SCOPED_TRACE(c.name);
        const Catalogue found = catalogue(QString::fromLatin1(c.name));
        EXPECT_EQ(found.columns.join(QLatin1Char(' ')).toStdString(), c.columns);
        EXPECT_EQ(found.key.toStdString(), c.key);
        EXPECT_EQ(found.indexes.join(QLatin1Char(' ')).toStdString(), c.indexes);
        // A failure prints the names of the columns that break the rule.
        EXPECT_EQ(found.defaults.join(QLatin1Char(' ')).toStdString(), "") << "not null, with the default ' ' or 0";
    }
}

// A database made before the chart windows' waiting list had its covering
// index holds the narrow one: the next start-up makes the covering index
// and drops the narrow one, ending as a new database's catalogue; a start
// after that finds nothing to do.
TEST_P(Startup, ExistingDatabaseTradesTheNarrowChartDayIndexForTheCoveringOne)
{
    // Reuses the expectation from kTables, so the index list of a new database is written down
    // only once for both tests.
    const auto list = std::find_if(std::begin(kTables), std::end(kTables),
                                   [](const TableCase &c) { return qstrcmp(c.name, "list") == 0; });
    // Guards the uses of list below: without an entry of that name it would point past the end of
    // the array.
    ASSERT_NE(list, std::end(kTables));
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
    AdoConnection &db = AdoEngine().Db;
    ASSERT_TRUE(db.Exec(Sql("DROP INDEX list_day_chart_cover")));
    // Leaves the table with the narrow index in place of the covering one, which is the state the
    // next start-up has to recognise.
    ASSERT_TRUE(db.Exec(Sql("CREATE INDEX list_day_chart ON list (ymd_t, bunjubsu_i DESC, sw_degi_i, timejubsu_t)")));
    // Proves that the two statements above really changed the catalogue. Otherwise the loop would
    // pass even if ensureAll did nothing.
    ASSERT_NE(catalogue(QStringLiteral("list")).indexes.join(QLatin1Char(' ')).toStdString(), list->indexes);

    // The first start makes the trade and the second must leave it as it is. Checking the whole
    // index list also catches a narrow index left behind next to the covering one.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
        EXPECT_EQ(catalogue(QStringLiteral("list")).indexes.join(QLatin1Char(' ')).toStdString(), list->indexes);
    }
}

// The cash-desk list's covering index holds columns the schema upgrade adds,
// so the upgrade makes it: on an older database (without those columns,
// holding the narrower cash-desk index) right after adding them, on a new
// one at its first login, and quietly on a database already at the last
// version without it. All end with the same indexes on `list`, the
// narrower one gone; the next program run (start-up and upgrade) changes
// nothing.
TEST_P(Startup, UpgradeGivesOlderAndNewDatabasesTheCoveringCashDeskIndex)
{
    // The indexes kTables expects on list, plus list_day_cashdesk_cover, which sorts first. That
    // index ends in price_s_misuipcd_s and cardname_t, the two columns the older case lacks, so it
    // can't be made there before they are added.
    const std::string upgradedIndexes =
        "list_day_cashdesk_cover(ymd_t sw_degi_i sw_sunap_i timejinrou_t nm_t age_t price_s_dc_s price_s_sunap_s "
        "price_s_sunapii_s price_s_sunapedii_s price_s_sunaped_s price_s_misu_s price_s_misuip_s price_s_hunmisu_s "
        "kwa_i sil_i chartno_t ipwe_i price_s_misuipcd_s cardname_t) list_day_chart_cover(ymd_t bunjubsu_i sw_degi_i "
        "timejubsu_t nm_t age_t sw_lab_i sw_xray_i sw_physic_i sw_etc1_i kwa_i sil_i chartno_t ipwe_i new_i) "
        "list_day_waiting(ymd_t sw_degi_i bunjubsu_i timejubsu_t) list_ymd_t(ymd_t)";
    // "already current": a database an earlier build brought to the last
    // version before this index existed.
    const struct {
        const char *name;
        // Lacks the two columns and holds the narrower cash-desk index.
        bool older;
        // Has been through the upgrade once, so its version is recorded, but holds the narrower
        // index in place of the covering one.
        bool current;
    } cases[] = {{"new database", false, false}, {"older database", true, false}, {"already current", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a database of its own, so no index, column or recorded version carries
        // over from the case before.
        const ConnectionSettings settings = orvtest::createDatabase(GetParam());
        orvtest::useDatabase(settings);
        ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
        AdoConnection &db = AdoEngine().Db;
        if (c.older) {
            // Works on SQLite because no index holds these columns yet; SQLite refuses to drop a
            // column that is part of an index.
            ASSERT_TRUE(db.Exec(Sql("ALTER TABLE list DROP COLUMN price_s_misuipcd_s")));
            ASSERT_TRUE(db.Exec(Sql("ALTER TABLE list DROP COLUMN cardname_t")));
        }
        // The upgrade has to run before the indexes are exchanged below, because it makes the
        // covering index itself and would undo the exchange.
        if (c.current) {
            ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
        }
        if (c.older || c.current) {
            // IF EXISTS serves both cases: the "already current" database has the covering index
            // from its upgrade, while the older one never got it.
            ASSERT_TRUE(db.Exec(Sql("DROP INDEX IF EXISTS list_day_cashdesk_cover")));
            ASSERT_TRUE(db.Exec(Sql("CREATE INDEX list_day_cashdesk ON list (ymd_t, sw_degi_i, sw_sunap_i, timejinrou_t DESC, nm_t)")));
        }
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            // Drops the messages of the setup and of the previous run, so that the check below
            // sees only what this run shows.
            msgs->clear();
            ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
            // New and older databases give Completed on run 1 and AlreadyCurrent on run 2; the
            // "already current" one gives AlreadyCurrent both times. The index list is checked
            // after every run, so the covering index must appear even when the upgrade reports
            // nothing to do.
            ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), run == 1 && !c.current ? SchemaUpgrade::Outcome::Completed
                                                                                : SchemaUpgrade::Outcome::AlreadyCurrent);
            EXPECT_EQ(catalogue(QStringLiteral("list")).indexes.join(QLatin1Char(' ')).toStdString(), upgradedIndexes);
            if (c.current) {
                EXPECT_EQ(msgs->texts().join(QLatin1Char('|')).toStdString(), "") << "made without a word";
            }
        }
        // The connection is given up before the database is dropped, since PostgreSQL refuses to
        // drop one that still has sessions.
        AdoEngine().Close_Db();
        AdoEngine().Db.Disconnect();
        orvtest::dropDatabase(settings);
    }
}

// A new database: the start-up creates every table, so the first login's
// upgrade finds every object, shows only its closing box and writes the
// version row; the second program run's upgrade finds the version.
TEST_P(Startup, FirstLoginOnANewDatabaseShowsOnlyTheClosingBox)
{
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());

    // Goes through the real login instead of calling the upgrade directly, so the test also covers
    // that a login starts it.
    ASSERT_TRUE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374")).loggedIn);

    EXPECT_EQ(msgs->texts().join(QLatin1Char('|')).toStdString(),
              "사용자 권한이 부여 되었습니다.|수정된 Database 작성완료")
        << "the login's own greeting, then the upgrade's one box";
    AdoRecordset rs;
    ASSERT_TRUE(AdoEngine().Open_Db_B());
    // The upgrade records itself in db_update under its version, and the text stored there carries
    // the date of the fixed clock.
    ASSERT_EQ(rs.Open(AdoEngine().Db, Sql("SELECT value_t FROM db_update WHERE ymd_t = ?", {SchemaUpgrade::version()})), orv::app::QueryResult::Rows);
    EXPECT_EQ(rs.Text(QStringLiteral("value_t")), QStringLiteral("마지막 업데이트 일자 : 2026-01-05"));
    rs.Close();
    AdoEngine().Close_Db();

    msgs->clear();
    // The flag is static and outlives the first login within this process, so a new program run
    // has to be imitated by resetting it.
    Class_W_SubFunction::Database_Check_B = false; // the next program run
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
    // Called without a login, so the greeting doesn't appear either and the expected text is
    // empty.
    Class_W_SubFunction::Database_Checking();
    EXPECT_EQ(msgs->texts().join(QLatin1Char('|')).toStdString(), "");
}

namespace {

// What the schema upgrade brings to a table of an older database: columns
// (added last), a new key, indexes. The shape before it is the final shape
// without them.
struct UpgradedTable {
    const char *table;
    // Lower-case names separated by spaces; empty when the upgrade adds no column, as for
    // chart_slip.
    const char *addedColumns;
    // Separated by commas, because it is pasted into the CREATE TABLE text as it stands.
    const char *oldKey;   // nullptr: the key is unchanged
    bool indexesAdded;    // the table's indexes come with the upgrade
};

// A table missing from this list is taken to be the same before and after the upgrade. Where an
// added column belongs to the new key, the old key must be given too: ask_head gains askweek_i,
// and its present key would otherwise name a column that olderShape() has just removed.
const UpgradedTable kUpgraded[] = {
    {"userlist", "kwa_i sil_i stymd_t edymd_t", nullptr, false},
    {"medi", "dursw_t durage_i duragesw_i mymedi_i", nullptr, false},
    {"person", "email_t", nullptr, false},
    {"list",
     "price_s_sunsu_s price_s_sunsubojung_s price_s_hunchal_s timesunap_t nm_sunap_t jangbu_i ysprint_i "
     "youyangilsu_i price_s_misuipcd_s cardname_t tooyaknebok_i tooyakjoosa_i price_s_sunsu_cd_s",
     nullptr, false},
    {"chart_slip", "", nullptr, true},
    {"lab_setup", "unit_t", nullptr, false},
    {"ip_inf", "officenm_t prev_illness_i sepa_ask_i", nullptr, false},
    {"ip_jangbu", "price_s_cd_s", nullptr, false},
    {"ask_head", "askweek_i tooyaknebok_i tooyakjoosa_i price_excess_s sepa_ask_i",
     "ym_t, masterbun_i, asksw_i, myuno_l", false},
    {"ask_slip", "askweek_i sliprows_t slipdays_t", "ym_t, masterbun_i, asksw_i, myuno_l, row_i", false},
};

// `t` as an older database holds it.
Schema::Table olderShape(const Schema::Table &t)
{
    const UpgradedTable *u = nullptr;
    for (const UpgradedTable &c : kUpgraded)
        if (t.name.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0)
            u = &c;
    if (!u)
        return t;
    const QStringList dropped = QString::fromLatin1(u->addedColumns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype open = t.createSql.indexOf(QLatin1Char('('));
    QStringList kept;
    int depth = 0;
    QString part;
    // Decides on one finished part, a column or the key, and empties the buffer for the next one.
    // The buffer is cleared before the early return, otherwise a dropped column's text would run
    // into the part after it.
    auto keep = [&] {
        const QString p = part.trimmed();
        part.clear();
        if (dropped.contains(p.section(QLatin1Char(' '), 0, 0).toLower()))
            return;
        kept << (p.startsWith(QLatin1String("PRIMARY KEY")) && u->oldKey
                     ? QStringLiteral("PRIMARY KEY (%1)").arg(QLatin1String(u->oldKey))
                     : p);
    };
    // Walks through what lies between the outermost brackets. A comma separates parts only at
    // depth 0: in "a smallint, b smallint, PRIMARY KEY (a, b)" the first two commas split, while
    // the one inside the key is at depth 1 and stays, giving three parts.
    for (const QChar ch : t.createSql.mid(open + 1).chopped(1)) {
        depth += ch == QLatin1Char('(') ? 1 : ch == QLatin1Char(')') ? -1 : 0;
        if (ch == QLatin1Char(',') && depth == 0)
            keep();
        else
            part += ch;
    }
    // No comma follows the last part, so it has to be handed over here; without this the key would
    // be lost where it stands last.
    keep();
    return {t.name, t.createSql.left(open + 1) + kept.join(QStringLiteral(", ")) + QLatin1Char(')'),
            u->indexesAdded ? QStringList() : t.indexSql};
}

} // namespace

// An older database holds the base tables without the upgrade's columns,
// keys and indexes, and none of the upgrade's tables; the upgrade brings it
// to the shape a new database is created in.
TEST_P(Startup, NewAndUpgradedDatabasesEndAlike)
{
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
    // The reference layout: a new database after both the start-up and its first upgrade, read
    // before the engine is pointed at the second database.
    const QMap<QString, Catalogue> fresh = everyTable();
    AdoEngine().Close_Db();

    const ConnectionSettings older = orvtest::createDatabase(GetParam());
    orvtest::useDatabase(older);
    // Lowered for the comparison below, so a difference in case can't let one of the upgrade's own
    // tables into the older database.
    QStringList createdByTheUpgrade;
    for (const QString &t : SchemaUpgrade::createdTableNames())
        createdByTheUpgrade << t.toLower();
    QList<Schema::Table> olderTables;
    for (const Schema::Table &t : SchemaRegistry::tables())
        if (!createdByTheUpgrade.contains(t.name.toLower()))
            olderTables << olderShape(t);
    QString error;
    ASSERT_TRUE(Schema::ensure(AdoEngine(), olderTables, &error)) << error.toStdString();
    AdoEngine().Close_Db();
    // ensureAll is deliberately absent between building the older tables and this call: it could
    // create what is missing and hide something the upgrade fails to bring.
    ASSERT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Completed);
    const QMap<QString, Catalogue> upgraded = everyTable();
    AdoEngine().Close_Db();
    AdoEngine().Db.Disconnect();
    orvtest::dropDatabase(older);

    // Compares the table names first, since the loop below goes through the fresh database's
    // tables only and wouldn't notice an extra one in the upgraded database.
    EXPECT_EQ(upgraded.keys().join(QLatin1Char(' ')).toStdString(), fresh.keys().join(QLatin1Char(' ')).toStdString());
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // For a table the upgraded database lacks, value() gives an empty Catalogue, so the checks
        // fail under that table's name.
        const Catalogue other = upgraded.value(it.key());
        // Sorted copies, because ALTER TABLE puts a new column last: price_s_cd_s stands before
        // depositkey_l in a new ip_jangbu but after it in an upgraded one.
        QStringList upgradedColumns = other.columns, freshColumns = it->columns;
        upgradedColumns.sort();
        freshColumns.sort();
        EXPECT_EQ(upgradedColumns.join(QLatin1Char(' ')).toStdString(), freshColumns.join(QLatin1Char(' ')).toStdString())
            << "the same columns, types and widths; an added column may stand elsewhere";
        EXPECT_EQ(other.key.toStdString(), it->key.toStdString());
        EXPECT_EQ(other.indexes.join(QLatin1Char(' ')).toStdString(), it->indexes.join(QLatin1Char(' ')).toStdString());
    }
}

ORV_DB_TEST_SUITE(Startup);
