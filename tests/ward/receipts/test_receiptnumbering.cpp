/*
 * Checks how a receipt gets its number from one of two sources: the older store, where it is
 * computed from the rows of ip_yshead, or the ledger, which is asked through a callback. Each
 * table case seeds the older store before the number is requested for chart 100, stay 3, on
 * 20240310. The failure test needs no seeded rows, since it drops the table.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"

#include "ward/receipts/receiptnumbering.h"

using namespace orv::app;
using orvtest::u;

namespace {

// A number is reused only when day, chart and stay all match. In the last case chart 100 has
// number 7 for stay 2, so stay 3 gets 7 + 1 = 8.
struct NumberCase {
    const char *name;
    const char *stored; // ymd/#no/chart/#stay
    short expected;
};

// Today is 20240310; the calculated stay is chart 100, stay 3.
const NumberCase kNumberCases[] = {
    {"first_of_the_day", "20240309/#4/100/#3", 1},
    {"same_chart_day_and_stay_keep_their_number", "20240310/#1/200/#2;20240310/#2/100/#3;20240310/#3/300/#2", 2},
    {"after_others_the_highest_plus_one", "20240310/#1/200/#2;20240310/#7/100/#2", 8},
};

class OlderReceiptNumber : public orvtest::WardDb<DbCaseTest<NumberCase>>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbCaseTest<NumberCase>>::SetUp();
        // A skip raised in the base SetUp does not end this function, so it must return before
        // touching the database.
        if (IsSkipped())
            return;
        insertEach("INSERT INTO ip_yshead (ymd_t, no_i, chartno_t, col_i) VALUES (?, ?, ?, ?)", row().stored);
        AdoEngine().Close_Db();
    }
};

IpCalcRecord stay()
{
    IpCalcRecord c;
    c.ChartNo_T = QStringLiteral("100");
    c.Col_I = 3;
    return c;
}

} // namespace

// The older store's number is computed, never the ledger's asked, and
// nothing is written.
TEST_P(OlderReceiptNumber, ComputedFromTheOlderStore)
{
    int asked = 0;
    const orv::ward::LedgerNumber ledger = [&asked](const QString &, const QString &) {
        ++asked;
        return 99.0f;
    };
    // Snapshot for the comparison at the end; the ORDER BY keeps it independent of the order the
    // database returns rows in.
    const QStringList before = rowsOf(Sql("SELECT ymd_t, no_i FROM ip_yshead ORDER BY ymd_t, no_i"));
    EXPECT_EQ(orv::ward::IpYs_Number_I(false, stay(), QStringLiteral("20240310"), ledger), row().expected);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, no_i FROM ip_yshead ORDER BY ymd_t, no_i")), before);
}

ORV_DB_CASE_TEST_SUITE(OlderReceiptNumber, kNumberCases);

namespace {

using ReceiptNumberFailure = orvtest::WardDb<DbTest>;

} // namespace

// The ledger's number comes from the ledger for the stay's chart and today;
// a failing read of the older store gives 1.
TEST_P(ReceiptNumberFailure, LedgerAskedAndAFailingReadGivesOne)
{
    QString seen;
    const orv::ward::LedgerNumber ledger = [&seen](const QString &chartNo, const QString &ymd) {
        seen = chartNo + QLatin1Char('/') + ymd;
        return 12.0f;
    };
    EXPECT_EQ(orv::ward::IpYs_Number_I(true, stay(), QStringLiteral("20240310"), ledger), 12);
    EXPECT_EQ(seen, QStringLiteral("100/20240310"));
    // Makes the next read fail; the result is 1, the same as for a day without receipts.
    exec(Sql("DROP TABLE ip_yshead"));
    AdoEngine().Close_Db();
    EXPECT_EQ(orv::ward::IpYs_Number_I(false, stay(), QStringLiteral("20240310"), ledger), 1);
}

ORV_DB_TEST_SUITE(ReceiptNumberFailure);
