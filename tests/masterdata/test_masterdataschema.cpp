#include "support/dbtest.h"

#include "app/db/schema.h"
#include "app/db/schemaregistry.h"
#include "masterdata/masterdataschema.h"
#include "masterdata/masterdatasubsystem.h"

using namespace orv::app;

namespace {

const QStringList kMediColumns{
    "ymd_t",          "code_t",         "codey_t",        "nmk_t",         "nme_t",          "bunhounung_i",
    "bunsungbun_t",   "nmoffice_t",     "unitmeyak_t",    "unitjoje_t",    "jogunjoje_t",    "jogunchonggu_t",
    "jegojukjungsu_s", "deche_i",       "junmun_i",       "mymedi_i",      "bunbohum_i",     "bunhakjang_i",
    "bunwonnewe_i",   "bunchonggu_i",   "bunilban_i",     "bunmayak_i",    "priceje_s",      "priceheng_s",
    "priceil_s",      "pricesan_s",     "priceja_s",      "pricegan_s",    "codemediadd1_t", "codemediadd2_t",
    "codemediadd3_t", "codedisadd1_t",  "codedisadd2_t",  "askgigan_s",    "askweek_s",      "askmonth_s",
    "agewt_i",        "agewtcount_i",   "dursw_t",        "durage_i",      "duragesw_i"};

class MasterdataSchema : public DbTest
{
};

TEST_P(MasterdataSchema, NewDatabaseGetsEveryTableOnceWithTheColumnsTheLookupsRead)
{
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::masterdata::tables()));
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::masterdata::tables())) << "a second start changes nothing";
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("medi")), kMediColumns);
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("sungbun")), (QStringList{"id", "code", "nmunit"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("yakjebun")), QStringList{"nm"});
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("dis")),
              (QStringList{"code_t", "codemy_t", "nmk_t", "nme_t", "kwa_i", "price_l", "mansung_i"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("medisutakkwa")),
              (QStringList{"ymd_t", "code_t", "kwa_i", "sutakhosno_t"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("mediagewt")),
              (QStringList{"code_t", "row_i", "agewt_s", "dos_s", "day_s", "yb_t", "wonnewe_i"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("ps_yb")), (QStringList{"col_i", "row_i", "value_t"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("ps_yb_select")),
              (QStringList{"user_id_t", "yb_code_t", "yb_name_t"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("xray_ybsetup")),
              (QStringList{"g_t", "n_t", "ybcode_t", "ybname_t"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("xray_yblistsetup")),
              (QStringList{"g_t", "n_t", "ybcode_t", "buyee_i", "dos_s", "filmcode_t", "filmname_t", "filmdos_s",
                           "addcode_t", "addname_t", "adddos_s"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("johap")), (QStringList{"code_t", "nm_t", "bun_i"}));
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("post")),
              (QStringList{"code_t", "addr_t", "uaddr_t", "ucode_t"}));
    // `dur` as the schema upgrade creates it, so its probe finds the table.
    EXPECT_EQ(Schema::columns(AdoEngine(), QStringLiteral("dur")),
              (QStringList{"id_i", "dursungbun1_t", "dursungbun2_t", "ymd_t", "snm1_t", "snm2_t", "kgbun_t", "sw_t"}));
    // The schema upgrade's probes of its late `medi` columns find them.
    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT dursw_t, durage_i, duragesw_i, mymedi_i FROM medi WHERE code_t = ?",
                                        {QStringLiteral("00")}),
                                    true, true),
              orv::app::QueryResult::NoRows);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(MasterdataSchema, EntryPointRegistersThePlaceThatStartUpCreates)
{
    orv::masterdata::registerRules();
    orv::masterdata::registerRules();
    EXPECT_EQ(SchemaRegistry::places(), QStringList{"masterdata"});
    EXPECT_TRUE(SchemaRegistry::ensureAll(AdoEngine()).ok);
    for (const char *table : {"medi", "medisutakkwa", "mediagewt", "sungbun", "yakjebun", "dis", "ps_yb", "ps_yb_select",
                              "xray_ybsetup", "xray_yblistsetup", "johap", "post", "dur"})
        EXPECT_TRUE(Schema::tableExists(AdoEngine(), QLatin1String(table))) << table;
}

TEST_P(MasterdataSchema, NewRowTakesTheColumnDefaults)
{
    ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::masterdata::tables()));
    exec(Sql("INSERT INTO medi (code_t, ymd_t) VALUES (?, ?)", {QStringLiteral("A1"), QStringLiteral("20050101")}));
    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT * FROM medi WHERE code_t = ?", {QStringLiteral("A1")})), orv::app::QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("nmk_t")), QStringLiteral(" "));
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("dursw_t")), QStringLiteral(" "));
    EXPECT_EQ(AdoEngine().Rs.Num(QStringLiteral("priceje_s")), 0.0);
    EXPECT_EQ(AdoEngine().Rs.Int(QStringLiteral("agewt_i")), 0);
    AdoEngine().Close_Rs();
}

ORV_DB_TEST_SUITE(MasterdataSchema);

} // namespace
