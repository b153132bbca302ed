/*
 * Describes the master data tables as a list that registerRules() hands to the schema registry.
 * Two forms are mixed: column arrays turned into tables by Schema::table, and hand-written CREATE
 * TABLE statements paired with a table name and its indexes. IF NOT EXISTS leaves a table that is
 * already there as it is, so a column added to such a statement does not reach an existing
 * database by itself. The hand-written text columns default to one blank, not to NULL or an empty
 * text.
 */
#include "masterdata/masterdataschema.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {

using Schema::Column;
using Schema::dbl;
using Schema::i16;
using Schema::text;

// One dated version of an item, with the columns the schema upgrade adds to
// an older `medi` (`mymedi_i`, and the contraindication flags last).
constexpr Column kMedi[] = {
    text("ymd_t", 8), text("code_t", 10), text("codey_t", 10), text("nmk_t", 100),
    text("nme_t", 100), i16("bunhounung_i"), text("bunsungbun_t", 10), text("nmoffice_t", 30),
    text("unitmeyak_t", 15), text("unitjoje_t", 15), text("jogunjoje_t", 10), text("jogunchonggu_t", 10),
    dbl("jegojukjungsu_s"), i16("deche_i"), i16("junmun_i"), i16("mymedi_i"),
    i16("bunbohum_i"), i16("bunhakjang_i"), i16("bunwonnewe_i"), i16("bunchonggu_i"),
    i16("bunilban_i"), i16("bunmayak_i"), dbl("priceje_s"), dbl("priceheng_s"),
    dbl("priceil_s"), dbl("pricesan_s"), dbl("priceja_s"), dbl("pricegan_s"),
    text("codemediadd1_t", 10), text("codemediadd2_t", 10), text("codemediadd3_t", 10), text("codedisadd1_t", 10),
    text("codedisadd2_t", 10), dbl("askgigan_s"), dbl("askweek_s"), dbl("askmonth_s"),
    i16("agewt_i"), i16("agewtcount_i"), text("dursw_t", 1), i16("durage_i"),
    i16("duragesw_i"),
};

// Pairs of contraindicated ingredients, loaded from outside and only read.
constexpr Column kDur[] = {
    i16("id_i"), text("dursungbun1_t", 20), text("dursungbun2_t", 20), text("ymd_t", 8),
    text("snm1_t", 255), text("snm2_t", 255), text("kgbun_t", 20), text("sw_t", 2),
};

// One row holds the number of one kwa_i position in one dated version of an item. ymd_t must equal
// the version's ymd_t in `medi`, since the record class compares the two as plain text. The key
// refuses a second number for the same position, so a save deletes the version's rows before it
// inserts.
constexpr auto kMediSuTakKwa = "CREATE TABLE IF NOT EXISTS medisutakkwa ("
                               " ymd_t varchar(8) NOT NULL DEFAULT ' ',"
                               " code_t varchar(10) NOT NULL DEFAULT ' ',"
                               " kwa_i smallint NOT NULL DEFAULT 0,"
                               " sutakhosno_t varchar(20) NOT NULL DEFAULT ' ',"
                               " PRIMARY KEY (code_t, ymd_t, kwa_i))";

// There is no date column: the bands belong to the item code and are shared by its versions, so
// replacing them while saving one version changes them for the others too. row_i is numbered from
// 1 by the save and orders bands with an equal agewt_s.
constexpr auto kMediAgeWt = "CREATE TABLE IF NOT EXISTS mediagewt ("
                            " code_t varchar(10) NOT NULL DEFAULT ' ',"
                            " row_i smallint NOT NULL DEFAULT 0,"
                            " agewt_s double precision NOT NULL DEFAULT 0,"
                            " dos_s double precision NOT NULL DEFAULT 0,"
                            " day_s double precision NOT NULL DEFAULT 0,"
                            " yb_t varchar(10) NOT NULL DEFAULT ' ',"
                            " wonnewe_i smallint NOT NULL DEFAULT 0,"
                            " PRIMARY KEY (code_t, row_i))";

// No primary key is declared; look-ups by id and by code lean on the two indexes in tables().
constexpr auto kSungBun = "CREATE TABLE IF NOT EXISTS sungbun ("
                          " id integer NOT NULL DEFAULT 0,"
                          " code varchar(20) NOT NULL DEFAULT ' ',"
                          " nmunit varchar(200) NOT NULL DEFAULT ' ')";

// A bare list of names without key or index, so a name can occur twice and finding one means
// reading through the table.
constexpr auto kYakJeBun = "CREATE TABLE IF NOT EXISTS yakjebun ("
                           " nm varchar(100) NOT NULL DEFAULT ' ')";

// Unlike `medi` there is one row per code and no date, so a changed price_l replaces the earlier
// one.
constexpr auto kDis = "CREATE TABLE IF NOT EXISTS dis ("
                      " code_t varchar(10) NOT NULL DEFAULT ' ',"
                      " codemy_t varchar(10) NOT NULL DEFAULT ' ',"
                      " nmk_t varchar(100) NOT NULL DEFAULT ' ',"
                      " nme_t varchar(100) NOT NULL DEFAULT ' ',"
                      " kwa_i smallint NOT NULL DEFAULT 0,"
                      " price_l integer NOT NULL DEFAULT 0,"
                      " mansung_i smallint NOT NULL DEFAULT 0,"
                      " PRIMARY KEY (code_t))";

// The key starts with col_i, so the rows of one column can be read in row_i order from the key
// alone, and tables() adds no further index.
constexpr auto kPsYb = "CREATE TABLE IF NOT EXISTS ps_yb ("
                      " col_i smallint NOT NULL DEFAULT 0,"
                      " row_i smallint NOT NULL DEFAULT 0,"
                      " value_t varchar(60) NOT NULL DEFAULT ' ',"
                      " PRIMARY KEY (col_i, row_i))";

// A code is held once per user, while different users may hold the same code. yb_name_t is stored
// beside it, so a list can show the name without a join.
constexpr auto kPsYbSelect = "CREATE TABLE IF NOT EXISTS ps_yb_select ("
                            " user_id_t varchar(20) NOT NULL DEFAULT ' ',"
                            " yb_code_t varchar(10) NOT NULL DEFAULT ' ',"
                            " yb_name_t varchar(100) NOT NULL DEFAULT ' ',"
                            " PRIMARY KEY (user_id_t, yb_code_t))";

// The same ybcode_t may stand under several pairs of g_t and n_t, but once within a pair.
constexpr auto kXrayYbSetup = "CREATE TABLE IF NOT EXISTS xray_ybsetup ("
                              " g_t varchar(10) NOT NULL DEFAULT ' ',"
                              " n_t varchar(10) NOT NULL DEFAULT ' ',"
                              " ybcode_t varchar(8) NOT NULL DEFAULT ' ',"
                              " ybname_t varchar(50) NOT NULL DEFAULT ' ',"
                              " PRIMARY KEY (g_t, n_t, ybcode_t))";

// Repeats the three key columns of `xray_ybsetup` and adds buyee_i, so one method can own several
// rows. No foreign key links the two tables: code that deletes or recodes a method has to treat
// its rows here as well, or they stay behind.
constexpr auto kXrayYbListSetup = "CREATE TABLE IF NOT EXISTS xray_yblistsetup ("
                                  " g_t varchar(10) NOT NULL DEFAULT ' ',"
                                  " n_t varchar(10) NOT NULL DEFAULT ' ',"
                                  " ybcode_t varchar(8) NOT NULL DEFAULT ' ',"
                                  " buyee_i smallint NOT NULL DEFAULT 0,"
                                  " dos_s double precision NOT NULL DEFAULT 0,"
                                  " filmcode_t varchar(10) NOT NULL DEFAULT ' ',"
                                  " filmname_t varchar(100) NOT NULL DEFAULT ' ',"
                                  " filmdos_s double precision NOT NULL DEFAULT 0,"
                                  " addcode_t varchar(10) NOT NULL DEFAULT ' ',"
                                  " addname_t varchar(100) NOT NULL DEFAULT ' ',"
                                  " adddos_s double precision NOT NULL DEFAULT 0,"
                                  " PRIMARY KEY (g_t, n_t, ybcode_t, buyee_i))";

// bun_i is a smallint, which fits the limit of 32767 set by JoHapBun_I(). nm_t is outside the key,
// so a name does not identify an insurer.
constexpr auto kJoHap = "CREATE TABLE IF NOT EXISTS johap ("
                        " code_t varchar(15) NOT NULL DEFAULT ' ',"
                        " nm_t varchar(50) NOT NULL DEFAULT ' ',"
                        " bun_i smallint NOT NULL DEFAULT 0,"
                        " PRIMARY KEY (code_t))";

// A postal code may cover several addresses: addr_t is part of the key, so the code alone does not
// identify a row.
constexpr auto kPost = "CREATE TABLE IF NOT EXISTS post ("
                       " code_t varchar(10) NOT NULL DEFAULT ' ',"
                       " addr_t varchar(100) NOT NULL DEFAULT ' ',"
                       " uaddr_t varchar(100) NOT NULL DEFAULT ' ',"
                       " ucode_t varchar(20) NOT NULL DEFAULT ' ',"
                       " PRIMARY KEY (code_t, addr_t))";

} // namespace

// Pairs each definition with its indexes. In the `medi` indexes on the item and the insurance
// code, ymd_t follows the code, so the newest version up to a day is found by a short walk: with
// versions 20200101 and 20230101, a look-up for 20221231 lands on the first. An index on a CI_KEY
// expression helps a query when its condition compares the same column case-blind.
QList<Schema::Table> tables()
{
    return {
        Schema::table("medi", kMedi, {QStringLiteral("code_t"), QStringLiteral("ymd_t")},
         {Schema::index("medi_code_t", "medi", "CI_KEY(code_t), ymd_t"), Schema::index("medi_codey_t", "medi", "CI_KEY(codey_t), ymd_t"),
          Schema::index("medi_nmk_t", "medi", "CI_KEY(nmk_t)"), Schema::index("medi_nme_t", "medi", "CI_KEY(nme_t)"),
          Schema::index("medi_nmoffice_t", "medi", "CI_KEY(nmoffice_t)"),
          Schema::index("medi_bunsungbun_t", "medi", "CI_KEY(bunsungbun_t)")}),
        {QStringLiteral("medisutakkwa"), QLatin1String(kMediSuTakKwa),
         {Schema::index("medisutakkwa_code_t", "medisutakkwa", "CI_KEY(code_t), ymd_t")}},
        {QStringLiteral("mediagewt"), QLatin1String(kMediAgeWt),
         {Schema::index("mediagewt_code_t", "mediagewt", "CI_KEY(code_t), agewt_s")}},
        {QStringLiteral("sungbun"), QLatin1String(kSungBun),
         {Schema::index("sungbun_id", "sungbun", "id"), Schema::index("sungbun_code", "sungbun", "CI_KEY(code)")}},
        {QStringLiteral("yakjebun"), QLatin1String(kYakJeBun), {}},
        {QStringLiteral("dis"), QLatin1String(kDis),
         {Schema::index("dis_code_t", "dis", "CI_KEY(code_t)"), Schema::index("dis_codemy_t", "dis", "CI_KEY(codemy_t)")}},
        {QStringLiteral("ps_yb"), QLatin1String(kPsYb), {}},
        {QStringLiteral("ps_yb_select"), QLatin1String(kPsYbSelect),
         {Schema::index("ps_yb_select_user_id_t", "ps_yb_select", "CI_KEY(user_id_t), CI_KEY(yb_code_t)")}},
        {QStringLiteral("xray_ybsetup"), QLatin1String(kXrayYbSetup),
         {Schema::index("xray_ybsetup_key", "xray_ybsetup", "CI_KEY(g_t), CI_KEY(n_t), CI_KEY(ybcode_t)")}},
        {QStringLiteral("xray_yblistsetup"), QLatin1String(kXrayYbListSetup),
         {Schema::index("xray_yblistsetup_key", "xray_yblistsetup", "CI_KEY(g_t), CI_KEY(n_t), CI_KEY(ybcode_t), buyee_i")}},
        {QStringLiteral("johap"), QLatin1String(kJoHap),
         {Schema::index("johap_code_t", "johap", "CI_KEY(code_t)"), Schema::index("johap_nm_t", "johap", "CI_KEY(nm_t)")}},
        {QStringLiteral("post"), QLatin1String(kPost),
         {Schema::index("post_code_t", "post", "CI_KEY(code_t), addr_t"), Schema::index("post_ucode_t", "post", "CI_KEY(ucode_t)"),
          Schema::index("post_addr_t", "post", "CI_KEY(addr_t)")}},
        Schema::table("dur", kDur, {QStringLiteral("id_i")}),
    };
}

} // namespace orv::masterdata
