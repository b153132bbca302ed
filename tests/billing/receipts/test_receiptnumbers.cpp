/*
 * Draws receipt numbers from `ys_head` and checks both the number given and the rows left behind.
 * A visit whose receipt is already stored gets its number back; otherwise the highest number of
 * the date plus one is given, and a placeholder row is stored to hold it. Where the database
 * refuses a step the answer is 0 and no message is shown. The last test lets two threads draw at
 * once, each on its own connection.
 */
#include "billing/support/billingdb.h"

#include "app/db/adorecordset.h"
#include "billing/receipts/receiptnumbers.h"

#include <QSet>

#include <thread>
#include <vector>

using namespace orv::app;
using Class_W_SubFunction::Ys_Number_Check;

namespace {

const QString kYsYmd = QStringLiteral("20050810");

struct StoredReceipt {
    const char *chartNo;
    const char *ymd;
    short kwa, ipwe;
    double ysNo;
};

struct ReceiptCase {
    const char *name;
    std::vector<StoredReceipt> stored;
    const char *chartNo;
    short ipwe;
    float number;
    bool reserves;
};

// With 57 and 3 stored for the date the next number is 58, the highest plus one and not the row
// count plus one. A receipt of the same chart with another in/out value is not reused, yet its 4
// counts towards the highest, so the answer is 5.
const ReceiptCase kReceipts[] = {
    {"first_of_the_date", {}, "7", 1, 1, true},
    {"after_the_highest_of_the_date", {{"5", "20050810", 1, 1, 57}, {"6", "20050810", 1, 1, 3}}, "7", 1, 58, true},
    {"other_dates_do_not_count", {{"5", "20050809", 1, 1, 99}}, "7", 1, 1, true},
    {"stored_receipt_gives_its_number", {{"7", "20050810", 1, 1, 12}, {"5", "20050810", 1, 1, 40}}, "7", 1, 12, false},
    {"stored_in_another_department_gives_its_number", {{"7", "20050810", 2, 1, 12}}, "7", 1, 12, false},
    {"inpatient_and_outpatient_apart", {{"7", "20050810", 1, 2, 4}}, "7", 1, 5, true},
    {"placeholder_holds_no_chart_number", {{" ", "20050810", 0, 0, 1}}, "7", 1, 2, true},
};

class Receipts : public orvtest::BillingDb<DbCaseTest<ReceiptCase>> {};

// The rows of `ys_head`: chart number, date, department, in/out and number.
QStringList receiptHeads()
{
    Class_AdoEngine &e = AdoEngine();
    QStringList out;
    // Anything but Rows leaves the list empty; the shared recordset is closed in either case.
    if (e.Open_Rs_I(Sql("SELECT chartno_t, ymd_t, kwa_i, ipwe_i, ysno_s FROM ys_head ORDER BY ymd_t, ysno_s")) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(e.Rs.Text(QStringLiteral("chartno_t")), e.Rs.Text(QStringLiteral("ymd_t")))
                       .arg(e.Rs.Int(QStringLiteral("kwa_i")))
                       .arg(e.Rs.Int(QStringLiteral("ipwe_i")))
                       .arg(e.Rs.Num(QStringLiteral("ysno_s")));
    e.Close_Rs();
    return out;
}

} // namespace

TEST_P(Receipts, NumberOfTheVisit)
{
    for (const StoredReceipt &r : row().stored)
        exec(Sql("INSERT INTO ys_head (chartno_t, ymd_t, kwa_i, ipwe_i, YsNo_s) VALUES (?, ?, ?, ?, ?)",
                 {QString::fromLatin1(r.chartNo), QString::fromLatin1(r.ymd), r.kwa, r.ipwe, r.ysNo}));
    // Taken before the call, so the comparison also shows that stored rows stay as they were.
    QStringList expected = receiptHeads();

    EXPECT_EQ(Ys_Number_Check(QString::fromLatin1(row().chartNo), kYsYmd, row().ipwe), row().number);

    // For a number of 58 the added row reads " |20050810|0|0|58".
    if (row().reserves)
        expected << QStringLiteral(" |%1|0|0|%2").arg(kYsYmd).arg(row().number);
    expected.sort();
    QStringList heads = receiptHeads();
    heads.sort();
    EXPECT_EQ(heads, expected) << "a placeholder holds the date and the number only";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(Receipts, kReceipts);

namespace {

class ReceiptNumbers : public orvtest::BillingDb<DbTest>
{
protected:
    // Replaces `ys_head` by a table of the given columns.
    void replaceHead(const char *columns)
    {
        exec(Sql("DROP TABLE ys_head"));
        exec(Sql(QStringLiteral("CREATE TABLE ys_head (%1, PRIMARY KEY (ymd_t, YsNo_s))").arg(QLatin1String(columns))));
    }
    // -1 stands for a failed count, so it cannot pass for an empty table.
    int headRows()
    {
        const QueryResult got = AdoEngine().Open_Rs_I(Sql("SELECT COUNT(*) AS n FROM ys_head"));
        const int n = got == QueryResult::Rows ? AdoEngine().Rs.Int(QStringLiteral("n")) : -1;
        AdoEngine().Close_Rs();
        return n;
    }
};

} // namespace

TEST_P(ReceiptNumbers, AskedTwiceBeforeTheReceiptIsStoredGivesTwoNumbers)
{
    // The placeholder carries no chart number, so the second call does not find it for chart 7 and
    // goes on to 2.
    EXPECT_EQ(Ys_Number_Check(QStringLiteral("7"), kYsYmd, 1), 1.0f);
    EXPECT_EQ(Ys_Number_Check(QStringLiteral("7"), kYsYmd, 1), 2.0f);
    EXPECT_EQ(headRows(), 2);
}

// The first look-up fails: 0, never 1, which another receipt may hold.
TEST_P(ReceiptNumbers, FailedLookupGivesZeroAndReservesNothing)
{
    // Without `chartno_t` and `ipwe_i` a look-up by chart number and in/out cannot run.
    replaceHead("ymd_t varchar(8) NOT NULL DEFAULT ' ', YsNo_s double precision NOT NULL DEFAULT 0");
    EXPECT_EQ(Ys_Number_Check(QStringLiteral("7"), kYsYmd, 1), 0.0f);
    EXPECT_EQ(headRows(), 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(DbFailures::take().size(), 1) << "the database's error, left for the windows to show";
}

// A placeholder refused for another reason than a taken number.
TEST_P(ReceiptNumbers, FailedPlaceholderGivesZero)
{
    // `nm_t` has no default and refuses null, so the look-ups work but a row of date and number
    // alone is refused.
    replaceHead("chartno_t varchar(15) NOT NULL DEFAULT ' ', ymd_t varchar(8) NOT NULL DEFAULT ' ',"
                " ipwe_i smallint NOT NULL DEFAULT 0, YsNo_s double precision NOT NULL DEFAULT 0,"
                " nm_t varchar(20) NOT NULL");
    EXPECT_EQ(Ys_Number_Check(QStringLiteral("7"), kYsYmd, 1), 0.0f);
    EXPECT_EQ(headRows(), 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(DbFailures::take().size(), 1) << "the database's error, left for the windows to show";
}

// Two workstations, one thread and one engine each, ask for receipt numbers
// of one date at the same time: each placeholder holds a number of its own.
TEST_P(ReceiptNumbers, TwoWorkstationsNeverShareANumber)
{
    constexpr int kRounds = 40;
    const ConnectionSettings settings = db;
    // Each thread opens its own connection and fills its own list, which is read only after both
    // joins. The chart numbers A0 to A39 and B0 to B39 differ, so no call finds a stored receipt.
    auto workstation = [&settings](const QString &name, QList<int> *numbers) {
        AdoConnection conn;
        // A failed open leaves the list empty; the count of distinct numbers below then falls
        // short of 80.
        if (!conn.Open(settings, 15))
            return;
        for (int i = 0; i < kRounds; ++i)
            *numbers << int(orv::billing::receiptNumber(conn, name + QString::number(i), kYsYmd, 1).number);
    };
    QList<int> numbersA, numbersB;
    std::thread first(workstation, QStringLiteral("A"), &numbersA);
    std::thread second(workstation, QStringLiteral("B"), &numbersB);
    first.join();
    second.join();

    EXPECT_FALSE(numbersA.contains(0) || numbersB.contains(0));
    // One number handed out twice would make the union 79 instead of 80.
    const QSet<int> handed = QSet<int>(numbersA.cbegin(), numbersA.cend()) + QSet<int>(numbersB.cbegin(), numbersB.cend());
    EXPECT_EQ(handed.size(), 2 * kRounds) << "a number handed to both workstations";
    EXPECT_EQ(headRows(), 2 * kRounds);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(ReceiptNumbers);
