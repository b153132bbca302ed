/*
 * Checks the sums the cash desk shows for a patient: unpaid passbook amounts, the advance still
 * left and the prescription count of a visit. The tests insert rows, call the sum and compare; the
 * passbook sum is reached through reception's balances. The remaining tests concern failures: a
 * sum that cannot be read gives 0 and leaves its failure recorded, while a write on an unopened
 * connection returns the recorded failure in its verdict.
 */
#include "payments/support/deskdb.h"

#include "payments/desk/deskamounts.h"
#include "payments/desk/desksums.h"
#include "support/verdict.h"
#include "reception/registration/frontdeskservices.h"

#include <vector>

using namespace orv::app;
using orvtest::u;

namespace {

// One list_append row. Cash and card are stored in price_s_misuip_ch_s and price_s_misuip_cd_s,
// and both lower what is unpaid.
struct PassbookMoney {
    const char *chartNo;
    const char *ymd;
    short kwa;
    short no;
    short deleted;
    double misu, cash, card;
};

struct BankMisuCase {
    const char *name;
    std::vector<PassbookMoney> rows;
    short kwa;
    double expected;
};

// Rows marked deleted add nothing, and the total stops at 0. For department 2 the sum is 4000 -
// 1000 = 3000; with department 0 the 20000 of department 1 joins it, giving 23000.
const BankMisuCase kBankMisu[] = {
    {"no_rows", {}, 0, 0},
    {"unpaid_less_cash_and_card", {{"7", "20050601", 1, 1, 0, 20000, 5000, 3000}}, 0, 12000},
    {"every_date", {{"7", "20050601", 1, 1, 0, 20000, 0, 0}, {"7", "20050615", 1, 1, 0, 1000, 0, 0}}, 0, 21000},
    {"deleted_rows_left_out", {{"7", "20050601", 1, 1, 0, 20000, 0, 0}, {"7", "20050601", 1, 2, 1, 9000, 0, 0}}, 0,
     20000},
    {"overpaid_is_zero", {{"7", "20050601", 1, 1, 0, 2000, 5000, 0}}, 0, 0},
    {"other_patients_left_out", {{"7", "20050601", 1, 1, 0, 300, 0, 0}, {"8", "20050601", 1, 1, 0, 9000, 0, 0}}, 0,
     300},
    {"department_above_zero_narrows",
     {{"7", "20050601", 1, 1, 0, 20000, 0, 0}, {"7", "20050601", 2, 1, 0, 4000, 1000, 0}}, 2, 3000},
    {"department_zero_is_every_department",
     {{"7", "20050601", 1, 1, 0, 20000, 0, 0}, {"7", "20050601", 2, 1, 0, 4000, 1000, 0}}, 0, 23000},
    {"only_deleted_rows_is_zero", {{"7", "20050601", 1, 1, 1, 20000, 0, 0}}, 0, 0},
};

class BankMisu : public orvtest::DeskDb<DbCaseTest<BankMisuCase>> {};

} // namespace

// Through reception's balances, as payments registers them.
TEST_P(BankMisu, FromThePassbookRows)
{
    for (const PassbookMoney &r : row().rows)
        exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, price_s_misu_s,"
                 " price_s_misuip_ch_s, price_s_misuip_cd_s) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(r.chartNo), QString::fromLatin1(r.ymd), r.kwa, r.no, r.deleted, r.misu, r.cash,
                  r.card}));
    EXPECT_DOUBLE_EQ(orv::reception::balances().Bank_Misu_S(QStringLiteral("7"), row().kwa), row().expected);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(BankMisu, kBankMisu);

using DeskSums = orvtest::DeskDb<DbTest>;

TEST_P(DeskSums, AdvanceLeftIsAdvancesLessCorrectionsNeverNegative)
{
    EXPECT_EQ(orv::payments::SunSu_Find_S(QStringLiteral("7")), 0.0) << "no visits";
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_sunsu_s, price_s_sunsubojung_s)"
             " VALUES ('7', '20050601', 1, 1, 50000, 10000), ('7', '20050602', 1, 1, 0, 15000),"
             " ('8', '20050601', 1, 1, 90000, 0)"));
    // Advances of 50000 less corrections of 10000 and 15000, taken over both visits. Chart 8's
    // 90000 stays out.
    EXPECT_EQ(orv::payments::SunSu_Find_S(QStringLiteral("7")), 25000.0);
    // Corrections now come to 10000 + 60000 = 70000 against 50000 of advances, so the result would
    // be -20000 without the floor at 0.
    exec(Sql("UPDATE list SET price_s_sunsubojung_s = 60000 WHERE chartno_t = '7' AND ymd_t = '20050602'"));
    EXPECT_EQ(orv::payments::SunSu_Find_S(QStringLiteral("7")), 0.0) << "corrections above the advances";
}

TEST_P(DeskSums, PrescriptionCountOfTheVisit)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, count_ps_i) VALUES ('7', '20050601', 1, 1, 2),"
             " ('7', '20050601', 2, 1, 5)"));
    // The chart number is matched without its surrounding spaces.
    EXPECT_EQ(orv::payments::PsCount_Find_I(QStringLiteral(" 7 "), QStringLiteral("20050601"), 1, 1), 2);
    EXPECT_EQ(orv::payments::PsCount_Find_I(QStringLiteral("7"), QStringLiteral("20050601"), 2, 1), 5);
    // No visit has ipwe_i 2, and a visit that is not found counts as 0.
    EXPECT_EQ(orv::payments::PsCount_Find_I(QStringLiteral("7"), QStringLiteral("20050601"), 1, 2), 0);
}

TEST_P(DeskSums, ADatabaseErrorGivesZero)
{
    exec(Sql("DROP TABLE list_append"));
    exec(Sql("DROP TABLE list"));
    EXPECT_EQ(orv::payments::Bank_Misu_S(QStringLiteral("7"), 0), 0.0);
    EXPECT_EQ(orv::payments::SunSu_Find_S(QStringLiteral("7")), 0.0);
    EXPECT_EQ(DbFailures::take().size(), 2) << "left for the windows to show";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// A write given a connection that could not be opened returns the failure
// that opening recorded, taken, so the window shows it once.
TEST_P(DeskSums, AWriteOnAConnectionThatCouldNotOpenReturnsThatFailure)
{
    // Never opened, and the failure recorded next plays the part of the one a failed opening
    // leaves behind.
    AdoConnection closed;
    DbFailures::record({QStringLiteral("서버에 연결할 수 없습니다."), {}});
    EXPECT_EQ(orv::payments::runInOneTransaction({Sql("DELETE FROM list")}, closed),
              Verdict::dbError({QStringLiteral("서버에 연결할 수 없습니다.")}));
    // The write has to take the failure out of the record as well as return it; if it stayed
    // pending, it could be shown a second time.
    EXPECT_FALSE(DbFailures::pending());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(DeskSums);
