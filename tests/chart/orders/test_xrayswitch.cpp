/*
 * Checks that List_XraySw_Update writes a visit's x-ray switch to its database row and to the
 * loaded record. Both tests insert visits, call the function and read the table back; the record's
 * Finded_B decides whether anything happens.
 */
#include "chart/support/chartdb.h"

#include "app/db/class_adoengine.h"
#include "chart/orders/xrayswitch.h"
#include "chart/records/chartrec.h"

using namespace orv::app;
using orvtest::rows;

namespace {

using XraySwitch = orvtest::ChartDb<DbTest>;

// The fixed order lets the rows be compared as a list.
const QString kVisitRows = QStringLiteral("SELECT kwa_i, sw_xray_i FROM list WHERE chartno_t = '100' ORDER BY kwa_i");

TEST_P(XraySwitch, WritesTheOpenVisitsRowOnlyWhenItChanges)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sw_xray_i) VALUES"
             " ('100', '20050822', 1, 1, 1), ('100', '20050822', 2, 1, 1)"));
    AdoEngine().Close_Db();
    ChartRecord rec;
    rec.List.Finded_B = true;

    orv::chart::List_XraySw_Update(QStringLiteral("100"), QStringLiteral("20050822"), 1, 1, 1, rec);
    EXPECT_EQ(rows(Sql(kVisitRows)), QStringList({QStringLiteral("1|1"), QStringLiteral("2|1")}));

    // The trailing blank of the chart number does not keep the row from being found, and
    // department 2 stays at 1.
    orv::chart::List_XraySw_Update(QStringLiteral("100 "), QStringLiteral("20050822"), 1, 1, 9, rec);
    EXPECT_EQ(rec.List.SW_Xray_I, 9);
    EXPECT_EQ(rows(Sql(kVisitRows)), QStringList({QStringLiteral("1|9"), QStringLiteral("2|1")}));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(XraySwitch, NothingWithoutALoadedVisit)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sw_xray_i) VALUES ('100', '20050822', 1, 1, 1)"));
    AdoEngine().Close_Db();
    // Finded_B keeps its default, so neither record nor row takes the 9.
    ChartRecord rec;
    orv::chart::List_XraySw_Update(QStringLiteral("100"), QStringLiteral("20050822"), 1, 1, 9, rec);
    EXPECT_EQ(rec.List.SW_Xray_I, 0);
    EXPECT_EQ(rows(Sql(kVisitRows)), QStringList({QStringLiteral("1|1")}));
}

ORV_DB_TEST_SUITE(XraySwitch);

} // namespace
