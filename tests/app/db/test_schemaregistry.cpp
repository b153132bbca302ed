/*
 * Registers named places, each with its list of tables, and checks how SchemaRegistry merges them,
 * finds a table by name and creates them in a database. The plain tests look at order and
 * duplicates without a database; the SchemaRegistryDb ones run ensureAll through AdoEngine and
 * then ask the database what exists. The registry is shared state: the exact comparisons of
 * places() hold only if a test starts with nothing registered by another. Registration comes
 * before ensureAll, which works on what is registered at that moment.
 */
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/appschema.h"
#include "app/appsubsystem.h"
#include "app/db/schema.h"
#include "app/db/schemaregistry.h"

using namespace orv::app;

namespace {

Schema::Table table(const char *name)
{
    // Qt's arg replaces each %1 of the pattern, so "medi" gives the index medi_code ON medi. IF
    // NOT EXISTS lets the same statements run again on a database that already has the table.
    return {QString::fromLatin1(name),
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (code_t varchar(10) NOT NULL DEFAULT ' ', PRIMARY KEY (code_t))")
                .arg(QLatin1String(name)),
            {QStringLiteral("CREATE INDEX IF NOT EXISTS %1_code ON %1 (code_t)").arg(QLatin1String(name))}};
}

QStringList names(const QList<Schema::Table> &tables)
{
    QStringList out;
    for (const Schema::Table &t : tables)
        out << t.name;
    return out;
}

} // namespace

TEST(SchemaRegistry, PlacesKeepTheirOrderAndATableIsListedOnce)
{
    SchemaRegistry::add(QStringLiteral("app"), {table("setup"), table("userlist")});
    SchemaRegistry::add(QStringLiteral("masterdata"), {table("medi"), table("SETUP")});
    EXPECT_EQ(SchemaRegistry::places(), QStringList({"app", "masterdata"}));
    // Four tables are registered but three listed: SETUP of the second place falls to setup of the
    // first.
    EXPECT_EQ(names(SchemaRegistry::tables()), QStringList({"setup", "userlist", "medi"}))
        << "a name an earlier place lists, in any case, is listed once";

    SchemaRegistry::add(QStringLiteral("app"), {table("holiday")});
    EXPECT_EQ(SchemaRegistry::places(), QStringList({"app", "masterdata"})) << "registered again: same position";
    // Adding a place again replaces its list instead of extending it, so setup and userlist are
    // gone. SETUP then appears, which shows that a duplicate is left out when the list is read,
    // not dropped when it is added.
    EXPECT_EQ(names(SchemaRegistry::tables()), QStringList({"holiday", "medi", "SETUP"}));
}

TEST(SchemaRegistry, BaseRegistersItsTablesOnce)
{
    orv::app::registerRules();
    orv::app::registerRules();
    EXPECT_EQ(SchemaRegistry::places(), QStringList{"app"});
    EXPECT_EQ(names(SchemaRegistry::tables()), names(orv::app::tables()));
    EXPECT_TRUE(names(SchemaRegistry::tables()).contains(QStringLiteral("db_update"))) << "the upgrade's version table";
}

// The schema upgrade takes a table's shape from the place that registers it.
TEST(SchemaRegistry, TableIsFoundByNameInTheFirstPlaceThatListsIt)
{
    // The trailing SQL comment changes only the text of the statement, so the createSql that comes
    // back tells which place supplied it.
    Schema::Table other = table("medi");
    other.createSql += QStringLiteral(" -- the later place's");
    SchemaRegistry::add(QStringLiteral("masterdata"), {table("medi")});
    SchemaRegistry::add(QStringLiteral("chart"), {other, table("chart_slip")});

    EXPECT_EQ(SchemaRegistry::table(QStringLiteral("MEDI")).createSql, table("medi").createSql);
    EXPECT_EQ(SchemaRegistry::table(QStringLiteral("chart_slip")).indexSql, table("chart_slip").indexSql);
    // A name that is not found gives a table with an empty name, which is how a caller tells a
    // miss.
    EXPECT_TRUE(SchemaRegistry::table(QStringLiteral("list_append")).name.isEmpty()) << "no place lists it";
}

using SchemaRegistryDb = DbTest;

TEST_P(SchemaRegistryDb, NewDatabaseGetsEveryRegisteredTable)
{
    orv::app::registerRules();
    SchemaRegistry::add(QStringLiteral("masterdata"), {table("medi_fixture")});

    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done());

    for (const Schema::Table &t : SchemaRegistry::tables())
        EXPECT_TRUE(Schema::tableExists(AdoEngine(), t.name)) << t.name.toStdString();
    EXPECT_TRUE(Schema::tableExists(AdoEngine(), QStringLiteral("medi_fixture")));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(SchemaRegistryDb, ExistingTablesKeepTheirRows)
{
    // The holiday table used below comes from these base registrations.
    orv::app::registerRules();
    ASSERT_TRUE(SchemaRegistry::ensureAll(AdoEngine()).ok);
    exec(Sql("INSERT INTO holiday (ymd_t, nm_t) VALUES (?, ?)", {QStringLiteral("20050301"), QStringLiteral("삼일절")}));

    // The second run meets tables that already hold data; the row must still be there afterwards.
    ASSERT_TRUE(SchemaRegistry::ensureAll(AdoEngine()).ok);

    ASSERT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT nm_t FROM holiday")), orv::app::QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("nm_t")), QStringLiteral("삼일절"));
    AdoEngine().Close_Rs();
}

TEST_P(SchemaRegistryDb, FailedStatementStopsWithTheDatabasesText)
{
    SchemaRegistry::add(QStringLiteral("app"), {table("first_place")});
    // Column x is named twice, so the database refuses the statement. IF NOT EXISTS does not hide
    // that, as no table of this name exists.
    const Schema::Table bad{QStringLiteral("broken"),
                            QStringLiteral("CREATE TABLE IF NOT EXISTS broken (x smallint, x smallint)"), {}};
    SchemaRegistry::add(QStringLiteral("masterdata"), {bad, table("after_broken")});

    const Verdict v = SchemaRegistry::ensureAll(AdoEngine());

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's text";
    EXPECT_FALSE(v.text.contains(bad.createSql)) << "the statement goes to the log, not the screen";
    EXPECT_TRUE(msgs->shown().isEmpty()) << "main shows the verdict";
    // The place registered first was finished before the failure and stays; the table listed after
    // the bad one is never reached.
    EXPECT_TRUE(Schema::tableExists(AdoEngine(), QStringLiteral("first_place")));
    EXPECT_FALSE(Schema::tableExists(AdoEngine(), QStringLiteral("after_broken")));
}

TEST_P(SchemaRegistryDb, PlaceIsCreatedWholeOrNotAtAll)
{
    SchemaRegistry::add(QStringLiteral("app"), {table("earlier_place")});
    const Schema::Table bad{QStringLiteral("broken"),
                            QStringLiteral("CREATE TABLE IF NOT EXISTS broken (x smallint, x smallint)"), {}};
    // The good table stands ahead of the bad one here, so it has been created when the failure
    // comes and has to be rolled back with it.
    SchemaRegistry::add(QStringLiteral("masterdata"), {table("before_broken"), bad});

    EXPECT_FALSE(SchemaRegistry::ensureAll(AdoEngine()).ok);

    EXPECT_TRUE(Schema::tableExists(AdoEngine(), QStringLiteral("earlier_place"))) << "an earlier place stands";
    EXPECT_FALSE(Schema::tableExists(AdoEngine(), QStringLiteral("before_broken")))
        << "a place's tables come in one transaction";
    // Registering masterdata again replaces its list, which takes the bad table out and lets the
    // next run succeed.
    SchemaRegistry::add(QStringLiteral("masterdata"), {table("before_broken")});
    ASSERT_EQ(SchemaRegistry::ensureAll(AdoEngine()), Verdict::done()) << "and the next start creates them";
    EXPECT_TRUE(Schema::tableExists(AdoEngine(), QStringLiteral("before_broken")));
}

ORV_DB_TEST_SUITE(SchemaRegistryDb);
