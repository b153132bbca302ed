#include "support/dbtest.h"

#include "app/appsubsystem.h"
#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/db/schema.h"
#include "app/upgrade/schemaupgrade.h"

using namespace orv::app;

// The upgrade's steps on every schema place are tested with the start-up
// (tests/startup): here the base alone.

using UpgradeOfTheBase = DbTest;

// The upgrade names what it changes and takes the shape from the schema
// places: a table that no registered place defines stops it, with a failure
// for the windows' reporter, before anything of the step is done.
TEST_P(UpgradeOfTheBase, TableThatNoPlaceDefinesStopsTheUpgrade)
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    orv::app::registerRules();
    exec(Sql("CREATE TABLE medi (code_t varchar(10) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
             " PRIMARY KEY (code_t, ymd_t))"));

    EXPECT_EQ(SchemaUpgrade::run(AdoEngine()), SchemaUpgrade::Outcome::Stopped);

    const QList<DbFailure> failures = DbFailures::take();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().text.startsWith(QLatin1String("medi: "))) << failures.first().text.toStdString();
    EXPECT_EQ(msgs->texts(), QStringList({QStringLiteral("새로운 데이타베이스 업데이트 Database를 작성합니다."),
                                          QStringLiteral("추가된 약가(병용금지약품관련) Database를 추가 작성합니다.")}));
    EXPECT_FALSE(Schema::columns(AdoEngine(), QStringLiteral("medi")).contains(QStringLiteral("dursw_t")));
    EXPECT_TRUE(Schema::tableExists(AdoEngine(), QStringLiteral("db_update"))) << "the base's own table";
}

ORV_DB_TEST_SUITE(UpgradeOfTheBase);

TEST(UpgradeMessages, TimeEstimate)
{
    EXPECT_EQ(SchemaUpgrade::estimateText(25000), QStringLiteral("Database를 작성합니다.\n\n소요시간은 3분대 입니다."));
    EXPECT_EQ(SchemaUpgrade::settlementText(25000),
              QStringLiteral("Database를 작성합니다.\n\n소요시간은 1분대 입니다.\n\n 새로운 수납장부를 정산합니다."));
    EXPECT_EQ(SchemaUpgrade::estimateText(0), QStringLiteral("Database를 작성합니다.\n\n소요시간은 1분대 입니다."));
    EXPECT_EQ(SchemaUpgrade::settlementText(-1), QStringLiteral("\n\n 새로운 수납장부를 정산합니다."));
}

// The upgrade names the tables it creates, in the order it creates them.
TEST(UpgradeTables, CreatedTablesInCreationOrder)
{
    const QStringList names = SchemaUpgrade::createdTableNames();
    EXPECT_EQ(names.first(), QStringLiteral("db_update"));
    EXPECT_EQ(names.size(), 23);
    EXPECT_EQ(names.indexOf(QStringLiteral("AddRt_Slip")), names.indexOf(QStringLiteral("AddRt_Head")) + 1);
    EXPECT_EQ(names.last(), QStringLiteral("aprvlog"));
    orv::app::registerRules();
    QStringList registered;
    for (const Schema::Table &t : SchemaUpgrade::createdTables())
        registered << t.name;
    EXPECT_EQ(registered, QStringList({QStringLiteral("db_update"), QStringLiteral("vac_report_Setup")}))
        << "the base's; the others' places are not registered here";
}
