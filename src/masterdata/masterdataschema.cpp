#include "masterdata/masterdataschema.h"

#include "app/upgrade/schemaupgrade.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {

QString index(const char *name, const char *table, const char *keys)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(QLatin1String(name), QLatin1String(table), QLatin1String(keys));
}

constexpr auto kMedi = "CREATE TABLE IF NOT EXISTS medi ("
                       " ymd_t varchar(8) NOT NULL DEFAULT ' ',"
                       " code_t varchar(10) NOT NULL DEFAULT ' ',"
                       " codey_t varchar(10) NOT NULL DEFAULT ' ',"
                       " nmk_t varchar(100) NOT NULL DEFAULT ' ',"
                       " nme_t varchar(100) NOT NULL DEFAULT ' ',"
                       " bunhounung_i smallint NOT NULL DEFAULT 0,"
                       " bunsungbun_t varchar(10) NOT NULL DEFAULT ' ',"
                       " nmoffice_t varchar(30) NOT NULL DEFAULT ' ',"
                       " unitmeyak_t varchar(15) NOT NULL DEFAULT ' ',"
                       " unitjoje_t varchar(15) NOT NULL DEFAULT ' ',"
                       " jogunjoje_t varchar(10) NOT NULL DEFAULT ' ',"
                       " jogunchonggu_t varchar(10) NOT NULL DEFAULT ' ',"
                       " jegojukjungsu_s double precision NOT NULL DEFAULT 0,"
                       " deche_i smallint NOT NULL DEFAULT 0,"
                       " junmun_i smallint NOT NULL DEFAULT 0,"
                       " mymedi_i smallint NOT NULL DEFAULT 0,"
                       " bunbohum_i smallint NOT NULL DEFAULT 0,"
                       " bunhakjang_i smallint NOT NULL DEFAULT 0,"
                       " bunwonnewe_i smallint NOT NULL DEFAULT 0,"
                       " bunchonggu_i smallint NOT NULL DEFAULT 0,"
                       " bunilban_i smallint NOT NULL DEFAULT 0,"
                       " bunmayak_i smallint NOT NULL DEFAULT 0,"
                       " priceje_s double precision NOT NULL DEFAULT 0,"
                       " priceheng_s double precision NOT NULL DEFAULT 0,"
                       " priceil_s double precision NOT NULL DEFAULT 0,"
                       " pricesan_s double precision NOT NULL DEFAULT 0,"
                       " priceja_s double precision NOT NULL DEFAULT 0,"
                       " pricegan_s double precision NOT NULL DEFAULT 0,"
                       " codemediadd1_t varchar(10) NOT NULL DEFAULT ' ',"
                       " codemediadd2_t varchar(10) NOT NULL DEFAULT ' ',"
                       " codemediadd3_t varchar(10) NOT NULL DEFAULT ' ',"
                       " codedisadd1_t varchar(10) NOT NULL DEFAULT ' ',"
                       " codedisadd2_t varchar(10) NOT NULL DEFAULT ' ',"
                       " askgigan_s double precision NOT NULL DEFAULT 0,"
                       " askweek_s double precision NOT NULL DEFAULT 0,"
                       " askmonth_s double precision NOT NULL DEFAULT 0,"
                       " agewt_i smallint NOT NULL DEFAULT 0,"
                       " agewtcount_i smallint NOT NULL DEFAULT 0,"
                       " dursw_t varchar(1) NOT NULL DEFAULT ' ',"
                       " durage_i smallint NOT NULL DEFAULT 0,"
                       " duragesw_i smallint NOT NULL DEFAULT 0,"
                       " PRIMARY KEY (code_t, ymd_t))";

constexpr auto kMediSuTakKwa = "CREATE TABLE IF NOT EXISTS medisutakkwa ("
                               " ymd_t varchar(8) NOT NULL DEFAULT ' ',"
                               " code_t varchar(10) NOT NULL DEFAULT ' ',"
                               " kwa_i smallint NOT NULL DEFAULT 0,"
                               " sutakhosno_t varchar(20) NOT NULL DEFAULT ' ',"
                               " PRIMARY KEY (code_t, ymd_t, kwa_i))";

constexpr auto kMediAgeWt = "CREATE TABLE IF NOT EXISTS mediagewt ("
                            " code_t varchar(10) NOT NULL DEFAULT ' ',"
                            " row_i smallint NOT NULL DEFAULT 0,"
                            " agewt_s double precision NOT NULL DEFAULT 0,"
                            " dos_s double precision NOT NULL DEFAULT 0,"
                            " day_s double precision NOT NULL DEFAULT 0,"
                            " yb_t varchar(10) NOT NULL DEFAULT ' ',"
                            " wonnewe_i smallint NOT NULL DEFAULT 0,"
                            " PRIMARY KEY (code_t, row_i))";

constexpr auto kSungBun = "CREATE TABLE IF NOT EXISTS sungbun ("
                          " id integer NOT NULL DEFAULT 0,"
                          " code varchar(20) NOT NULL DEFAULT ' ',"
                          " nmunit varchar(200) NOT NULL DEFAULT ' ')";

constexpr auto kYakJeBun = "CREATE TABLE IF NOT EXISTS yakjebun ("
                           " nm varchar(100) NOT NULL DEFAULT ' ')";

constexpr auto kDis = "CREATE TABLE IF NOT EXISTS dis ("
                      " code_t varchar(10) NOT NULL DEFAULT ' ',"
                      " codemy_t varchar(10) NOT NULL DEFAULT ' ',"
                      " nmk_t varchar(100) NOT NULL DEFAULT ' ',"
                      " nme_t varchar(100) NOT NULL DEFAULT ' ',"
                      " kwa_i smallint NOT NULL DEFAULT 0,"
                      " price_l integer NOT NULL DEFAULT 0,"
                      " mansung_i smallint NOT NULL DEFAULT 0,"
                      " PRIMARY KEY (code_t))";

constexpr auto kPsYb = "CREATE TABLE IF NOT EXISTS ps_yb ("
                      " col_i smallint NOT NULL DEFAULT 0,"
                      " row_i smallint NOT NULL DEFAULT 0,"
                      " value_t varchar(60) NOT NULL DEFAULT ' ',"
                      " PRIMARY KEY (col_i, row_i))";

constexpr auto kPsYbSelect = "CREATE TABLE IF NOT EXISTS ps_yb_select ("
                            " user_id_t varchar(20) NOT NULL DEFAULT ' ',"
                            " yb_code_t varchar(10) NOT NULL DEFAULT ' ',"
                            " yb_name_t varchar(100) NOT NULL DEFAULT ' ',"
                            " PRIMARY KEY (user_id_t, yb_code_t))";

constexpr auto kXrayYbSetup = "CREATE TABLE IF NOT EXISTS xray_ybsetup ("
                              " g_t varchar(10) NOT NULL DEFAULT ' ',"
                              " n_t varchar(10) NOT NULL DEFAULT ' ',"
                              " ybcode_t varchar(8) NOT NULL DEFAULT ' ',"
                              " ybname_t varchar(50) NOT NULL DEFAULT ' ',"
                              " PRIMARY KEY (g_t, n_t, ybcode_t))";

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

constexpr auto kJoHap = "CREATE TABLE IF NOT EXISTS johap ("
                        " code_t varchar(15) NOT NULL DEFAULT ' ',"
                        " nm_t varchar(50) NOT NULL DEFAULT ' ',"
                        " bun_i smallint NOT NULL DEFAULT 0,"
                        " PRIMARY KEY (code_t))";

constexpr auto kPost = "CREATE TABLE IF NOT EXISTS post ("
                       " code_t varchar(10) NOT NULL DEFAULT ' ',"
                       " addr_t varchar(100) NOT NULL DEFAULT ' ',"
                       " uaddr_t varchar(100) NOT NULL DEFAULT ' ',"
                       " ucode_t varchar(20) NOT NULL DEFAULT ' ',"
                       " PRIMARY KEY (code_t, addr_t))";

} // namespace

QList<Schema::Table> tables()
{
    return {
        {QStringLiteral("medi"), QLatin1String(kMedi),
         {index("medi_code_t", "medi", "CI_KEY(code_t), ymd_t"), index("medi_codey_t", "medi", "CI_KEY(codey_t), ymd_t"),
          index("medi_nmk_t", "medi", "CI_KEY(nmk_t)"), index("medi_nme_t", "medi", "CI_KEY(nme_t)"),
          index("medi_nmoffice_t", "medi", "CI_KEY(nmoffice_t)"),
          index("medi_bunsungbun_t", "medi", "CI_KEY(bunsungbun_t)")}},
        {QStringLiteral("medisutakkwa"), QLatin1String(kMediSuTakKwa),
         {index("medisutakkwa_code_t", "medisutakkwa", "CI_KEY(code_t), ymd_t")}},
        {QStringLiteral("mediagewt"), QLatin1String(kMediAgeWt),
         {index("mediagewt_code_t", "mediagewt", "CI_KEY(code_t), agewt_s")}},
        {QStringLiteral("sungbun"), QLatin1String(kSungBun),
         {index("sungbun_id", "sungbun", "id"), index("sungbun_code", "sungbun", "CI_KEY(code)")}},
        {QStringLiteral("yakjebun"), QLatin1String(kYakJeBun), {}},
        {QStringLiteral("dis"), QLatin1String(kDis),
         {index("dis_code_t", "dis", "CI_KEY(code_t)"), index("dis_codemy_t", "dis", "CI_KEY(codemy_t)")}},
        {QStringLiteral("ps_yb"), QLatin1String(kPsYb), {}},
        {QStringLiteral("ps_yb_select"), QLatin1String(kPsYbSelect),
         {index("ps_yb_select_user_id_t", "ps_yb_select", "CI_KEY(user_id_t), CI_KEY(yb_code_t)")}},
        {QStringLiteral("xray_ybsetup"), QLatin1String(kXrayYbSetup),
         {index("xray_ybsetup_key", "xray_ybsetup", "CI_KEY(g_t), CI_KEY(n_t), CI_KEY(ybcode_t)")}},
        {QStringLiteral("xray_yblistsetup"), QLatin1String(kXrayYbListSetup),
         {index("xray_yblistsetup_key", "xray_yblistsetup", "CI_KEY(g_t), CI_KEY(n_t), CI_KEY(ybcode_t), buyee_i")}},
        {QStringLiteral("johap"), QLatin1String(kJoHap),
         {index("johap_code_t", "johap", "CI_KEY(code_t)"), index("johap_nm_t", "johap", "CI_KEY(nm_t)")}},
        {QStringLiteral("post"), QLatin1String(kPost),
         {index("post_code_t", "post", "CI_KEY(code_t), addr_t"), index("post_ucode_t", "post", "CI_KEY(ucode_t)"),
          index("post_addr_t", "post", "CI_KEY(addr_t)")}},
        SchemaUpgrade::createdTable(QStringLiteral("dur")),
    };
}

} // namespace orv::masterdata
