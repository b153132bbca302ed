/*
 * Stores visit rows for charts 7 and 8, then asks reception's balance interface what chart 7 still
 * owes. A case chooses between the sum over visits, optionally narrowed to a department, and the
 * sum up to a date. The rows go in before the question, and the answer must come without a message
 * box. A second suite drops the visit table and expects 0 with the failures kept for later.
 */
#include "payments/support/paymentsdb.h"

#include "reception/registration/frontdeskservices.h"

#include <vector>

using namespace orv::app;

namespace {

// One row of list. It adds misu less misuIp less misuIpCd to the balance, so 30000, 10000 and 5000
// add 15000.
struct VisitMoney {
    const char *chartNo;
    const char *ymd;
    short kwa;
    double misu, misuIp, misuIpCd;
};

// FindAll and FindKwa both end in Misu_Find_S and differ just in the department passed; UpToDate
// goes to Misu_Gein_S, which gets no department.
enum class Ask { FindAll, FindKwa, UpToDate };

struct BalanceCase {
    const char *name;
    std::vector<VisitMoney> visits;
    Ask ask;
    short kwa;
    const char *ymd;
    double expected;
};

// The floor at zero applies to the total, not to each visit: 15000 from the first visit and -20000
// from the second make -5000, expected as 0. A floor per visit would give 15000.
const BalanceCase kBalances[] = {
    {"no_visits", {}, Ask::FindAll, 0, "", 0},
    {"overpaid_is_zero_not_negative",
     {{"7", "20050801", 1, 30000, 10000, 5000}, {"7", "20050802", 1, 0, 20000, 0}}, Ask::FindAll, 0, "", 0},
    {"unpaid_less_cash_and_card",
     {{"7", "20050801", 1, 30000, 10000, 5000}, {"7", "20050802", 1, 8000, 0, 0}}, Ask::FindAll, 0, "", 23000},
    {"other_patients_left_out",
     {{"7", "20050801", 1, 30000, 0, 0}, {"8", "20050801", 1, 50000, 0, 0}}, Ask::FindAll, 0, "", 30000},
    {"department_zero_sums_every_department",
     {{"7", "20050801", 1, 30000, 0, 0}, {"7", "20050801", 2, 4000, 0, 0}}, Ask::FindAll, 0, "", 34000},
    {"department_above_zero_narrows",
     {{"7", "20050801", 1, 30000, 0, 0}, {"7", "20050801", 2, 4000, 1000, 0}}, Ask::FindKwa, 2, "", 3000},
    {"up_to_date_includes_the_date",
     {{"7", "20050801", 1, 30000, 0, 0}, {"7", "20050802", 1, 4000, 0, 0}, {"7", "20050803", 1, 500, 0, 0}},
     Ask::UpToDate, 0, "20050802", 34000},
    {"up_to_date_over_every_department",
     {{"7", "20050801", 1, 30000, 0, 0}, {"7", "20050801", 2, 4000, 0, 1000}}, Ask::UpToDate, 0, "20050801", 33000},
    {"up_to_date_before_every_visit", {{"7", "20050801", 1, 30000, 0, 0}}, Ask::UpToDate, 0, "20050731", 0},
};

class Balances : public orvtest::PaymentsDb<DbCaseTest<BalanceCase>> {};

} // namespace

// Through the balances reception uses once payments has registered them.
TEST_P(Balances, OfThePatient)
{
    for (const VisitMoney &v : row().visits)
        exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_misu_s, price_s_misuip_s,"
                 " price_s_misuipcd_s) VALUES (?, ?, ?, 1, ?, ?, ?)",
                 {QString::fromLatin1(v.chartNo), QString::fromLatin1(v.ymd), v.kwa, v.misu, v.misuIp, v.misuIpCd}));
    const orv::reception::Balances &b = orv::reception::balances();
    const QString chartNo = QStringLiteral("7");
    const double got = row().ask == Ask::UpToDate ? b.Misu_Gein_S(chartNo, QString::fromLatin1(row().ymd))
                                                  : b.Misu_Find_S(chartNo, row().kwa);
    EXPECT_DOUBLE_EQ(got, row().expected);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(Balances, kBalances);

using BalanceErrors = orvtest::PaymentsDb<DbTest>;

// A failed query is left for the windows to show and gives no balance.
TEST_P(BalanceErrors, ADatabaseErrorGivesZero)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_misu_s) VALUES ('7', '20050801', 1, 1, 900)"));
    exec(Sql("DROP TABLE list"));
    EXPECT_EQ(orv::reception::balances().Misu_Find_S(QStringLiteral("7"), 0), 0.0);
    EXPECT_EQ(orv::reception::balances().Misu_Gein_S(QStringLiteral("7"), QStringLiteral("20050801")), 0.0);
    // One failure per call. Without it, a 0 from a failed query would look like a patient who owes
    // nothing.
    EXPECT_EQ(DbFailures::take().size(), 2);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(BalanceErrors);
