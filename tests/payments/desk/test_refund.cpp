/*
 * Follows a refund from the visits that qualify for it to the rows it changes. Candidates come
 * from list or list_append, RefundCalc works out share, claim and fund for the ticked ones and
 * adds up the refund, and saveRefund writes the outcome to those visits and to the visit of the
 * day. The calculation tests need no database, because the fees and the order-line sums are handed
 * in as callbacks. The database tests also cover outstanding amounts, the fee table by date, and
 * saves that must leave all rows untouched when one part fails.
 */
#include "payments/support/deskdb.h"

#include "app/db/storedstamp.h"
#include "billing/rules/class_w_zxconst.h"
#include "payments/desk/refund.h"
#include "support/verdict.h"

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

// The rule number picks both the step and the direction of rounding, and the certification flag
// changes what a rule does.
struct RoundCase {
    const char *name;
    double share;
    short rule;
    bool certification;
    double expected;
};

// Rules 1 to 3 round to 100 down, up and half up; rules 4 to 6 do the same to 10; another number
// such as 0 rounds down to 100. With certification, rule 1 rounds down to 10, and rule 3 rounds
// down to 100, so 3499 gives 3400 where the plain rule would give 3500. The cases just below and
// exactly on a step pin the borders.
const RoundCase kRefundRounding[] = {
    {"rule1_down_100", 3490, 1, false, 3400},        {"rule2_up_100", 3401, 2, false, 3500},
    {"rule2_exact_stays", 3400, 2, false, 3400},     {"rule3_half_up_100", 3450, 3, false, 3500},
    {"rule3_below_half_down", 3449, 3, false, 3400}, {"rule4_down_10", 3459, 4, false, 3450},
    {"rule5_up_10", 3451, 5, false, 3460},           {"rule6_half_up_10", 3455, 6, false, 3460},
    {"rule6_below_half", 3454, 6, false, 3450},      {"other_down_100", 3499, 0, false, 3400},
    {"certification_rule1_down_10", 3459, 1, true, 3450},
    {"certification_rule3_down_100", 3499, 3, true, 3400},
};

class RefundRounding : public ::testing::TestWithParam<RoundCase> {};

} // namespace

// The amounts are whole numbers that a double holds exactly, so they can be compared without a
// tolerance.
TEST_P(RefundRounding, ByRule)
{
    const RoundCase &c = GetParam();
    EXPECT_EQ(refundShareRounded(c.share, c.rule, c.certification), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Refund, RefundRounding, ::testing::ValuesIn(kRefundRounding), orvtest::caseName);

namespace {

// Fixed amounts of the automatic-fee rows the refund reads.
ZxTable refundFees()
{
    using Z = Class_W_ZxConst;
    // Starts from zeros, so a calculation that read some other row would find 0 and miss the
    // expected figures.
    ZxTable zx{};
    // The cost up to which an insured visit pays a fixed share; 15000 itself still counts as
    // within it.
    zx[Z::U_Yek_P].PriceJe_S = 15000;
    // A percentage, applied once the cost is above the threshold: 20000 gives a share of 6000.
    zx[Z::B_BH_We_Yul_Y].PriceJe_S = 30;
    // The fixed share of an insured visit, replaced by the 1500 of the next row from 65 on.
    zx[Z::B_BH_We_Yek_P].PriceJe_S = 3000;
    zx[Z::B_BH_We_Yek_65Age_P].PriceJe_S = 1500;
    // Class 3 pays PriceJe_S without a prescription and PriceHeng_S with one, here 1000 or 1500.
    zx[Z::B_Bo_We2_P].PriceJe_S = 1000;
    zx[Z::B_Bo_We2_P].PriceHeng_S = 1500;
    // The same split for classes 4 and 5: 750 without a prescription, 500 with one.
    zx[Z::B_Bo_We2Jang_P].PriceJe_S = 750;
    zx[Z::B_Bo_We2Jang_P].PriceHeng_S = 500;
    // Borne by the fund for classes 4 and 5, on top of the patient's share, and taken off the
    // claim.
    zx[Z::B_Bo_We2JangK_P].PriceJe_S = 250;
    return zx;
}

// Holds what varies between the cases and what must come out. In each case share, claim and fund
// add up to the cost.
struct RefundCase {
    const char *name;
    short cls;
    double cost;
    const char *age;
    // Any number other than 0 means that a prescription was issued.
    int psNo;
    short rule;
    double share, claim, fund;
    // 10 for a share taken by rate and 30 for a fixed one, including the share of 0 in class 2.
    short kind;
    double refund; // collected 20000, non-covered 2000
};

// In the first case 30 percent of 20015 is 6004.5, which goes to the even 6004, and the claim is
// the remaining 14011. The rounding rule then applies to the refund only: rule 6 makes 6000 of the
// share, and 20000 collected less 2000 non-covered less 6000 gives 12000. In the second case
// 4501.5 goes to the even 4502, rule 6 makes it 4500, and the refund is 13500.
const RefundCase kRefunds[] = {
    {"insured_above_threshold_by_rate", 1, 20015, "40.01", 0, 6, 6004, 14011, 0, 10, 12000},
    {"insured_rate_halves_to_even", 1, 15005, "40.01", 0, 6, 4502, 10503, 0, 10, 13500},
    {"insured_at_threshold_fixed", 1, 15000, "40.01", 0, 1, 3000, 12000, 0, 30, 15000},
    {"insured_65_fixed", 1, 12000, "70.03", 0, 1, 1500, 10500, 0, 30, 16500},
    {"insured_65_above_threshold_by_rate", 1, 20000, "70.03", 0, 1, 6000, 14000, 0, 10, 12000},
    {"class2_no_share", 2, 12000, "40.01", 0, 1, 0, 12000, 0, 30, 18000},
    {"class3_without_prescription", 3, 12000, "40.01", 0, 1, 1000, 11000, 0, 30, 17000},
    {"class3_with_prescription", 3, 12000, "40.01", 7, 1, 1500, 10500, 0, 30, 16500},
    {"class4_disabled_fund", 4, 12000, "40.01", 0, 6, 750, 11000, 250, 30, 17250},
    {"class5_with_prescription", 5, 12000, "40.01", 3, 3, 500, 11250, 250, 30, 17500},
};

class RefundShares : public ::testing::TestWithParam<RefundCase> {};

} // namespace

TEST_P(RefundShares, ByClass)
{
    const RefundCase &c = GetParam();
    QList<RefundVisit> visits(2);
    visits[0] = {true, QStringLiteral("20050610"), 1, 20000, c.cost, 0, 0, 0, 2000, c.psNo, 0, u(c.age)};
    // Not ticked, with figures no calculation here would produce. They must survive, and the 9000
    // collected must stay out of the totals.
    visits[1] = {false, QStringLiteral("20050611"), 1, 9000, 9000, 77, 88, 99, 500, 0, 11, QStringLiteral("40.00")};
    QStringList asked;
    // Records the dates asked for, which shows that fees are fetched for the ticked visit and not
    // for the other.
    const ZxAtDate zxAt = [&asked](const QString &ymd) {
        asked << ymd;
        return refundFees();
    };
    RefundTotals totals;
    EXPECT_EQ(RefundCalc(visits, c.cls, {c.rule, false, false}, zxAt, totals), Verdict::done());
    EXPECT_EQ(visits[0].share, c.share);
    EXPECT_EQ(visits[0].claim, c.claim);
    EXPECT_EQ(visits[0].fund, c.fund);
    EXPECT_EQ(visits[0].shareKind, c.kind);
    EXPECT_EQ(totals.collected, 20000.0);
    EXPECT_EQ(totals.refund, c.refund);
    EXPECT_EQ(visits[1].share, 77.0) << "an unticked row keeps what it had";
    EXPECT_EQ(asked, QStringList{QStringLiteral("20050610")}) << "the fees at each ticked visit's date";
}

INSTANTIATE_TEST_SUITE_P(Refund, RefundShares, ::testing::ValuesIn(kRefunds), orvtest::caseName);

TEST(RefundCalcRules, ClassZeroAndNoRowsAndSlipSums)
{
    QList<RefundVisit> none;
    RefundTotals totals;
    const ZxAtDate zxAt = [](const QString &) { return refundFees(); };
    // An empty list fails without a message, unlike the missing class below, which is refused with
    // a text for the user.
    EXPECT_EQ(RefundCalc(none, 1, {}, zxAt, totals), Verdict::failed());
    QList<RefundVisit> visits(1);
    visits[0] = {true, QStringLiteral("20050610"), 1, 20000, 12000, 0, 0, 0, 2000, 0, 0, QStringLiteral("40.00")};
    EXPECT_EQ(RefundCalc(visits, 0, {}, zxAt, totals), Verdict::refused(u("보험구분을 확인하세요.")));
    EXPECT_EQ(visits[0].shareKind, 0) << "nothing computed";
    // Differs from the 2000 stored in the visit, so the result tells which of the two was used.
    const auto slips = [](const RefundVisit &) { return 4500.0; };
    EXPECT_EQ(RefundCalc(visits, 2, {1, false, true}, zxAt, totals, slips), Verdict::done());
    // Class 2 has no share, so only the non-covered sum is kept back: 20000 less 4500. The stored
    // 2000 would have given 18000.
    EXPECT_EQ(totals.refund, 15500.0) << "the non-covered sum from the order lines";
    // The total share includes the non-covered sum, since the visit's own share is 0 here.
    EXPECT_EQ(totals.share, 4500.0);
}

// The month is lowered and the day kept, across a year's end too. A day the earlier month lacks
// runs over into the next: February 2005 has 28 days, so its 31st becomes March 3rd, and April
// 31st becomes May 1st.
TEST(RefundPeriod, SameDayOfThePreviousMonth)
{
    EXPECT_EQ(refundPeriodStart(QDate(2005, 6, 15)), QDate(2005, 5, 15));
    EXPECT_EQ(refundPeriodStart(QDate(2005, 1, 10)), QDate(2004, 12, 10));
    EXPECT_EQ(refundPeriodStart(QDate(2005, 3, 31)), QDate(2005, 3, 3)) << "February 31st runs on";
    EXPECT_EQ(refundPeriodStart(QDate(2005, 5, 31)), QDate(2005, 5, 1));
}

namespace {
using RefundData = orvtest::DeskDb<DbTest>;
} // namespace

TEST_P(RefundData, CandidatesFromVisitsAndPassbook)
{
    // Two of the five visits qualify. The one of the 11th already has an insurance class, the one
    // of the 12th has nothing collected, and the one of May 10th lies before the period.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_s_sunap_s, price_b_tot_s,"
             " number_ps_i, age_t, price_s_bi_s) VALUES"
             " ('7', '20050520', 1, 1, 0, 10000, 12000, 0, '70.01', 500),"
             " ('7', '20050610', 2, 1, 0, 20000, 15000, 4, '70.01', 0),"
             " ('7', '20050611', 1, 1, 1, 20000, 15000, 0, '70.01', 0),"
             " ('7', '20050612', 1, 1, 0, 0, 15000, 0, '70.01', 0),"
             " ('7', '20050510', 1, 1, 0, 9000, 9000, 0, '70.01', 0)"));
    const QList<RefundVisit> v = refundVisitsFromVisits(QStringLiteral("7"), QStringLiteral("20050515"),
                                                        QStringLiteral("20050615"));
    ASSERT_EQ(v.size(), 2);
    // The latest visit comes first.
    EXPECT_EQ(v[0].ymd, QStringLiteral("20050610"));
    EXPECT_EQ(v[0].psNo, 4);
    EXPECT_EQ(v[1].nonCovered, 500.0);
    EXPECT_EQ(v[1].age, QStringLiteral("70.01"));
    // The rows are inserted out of order to test the sorting. Row 3 carries the deleted mark, and
    // the row of the 11th belongs to a visit that is already insured, so both stay out.
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, price_s_sunaphan_s) VALUES"
             " ('7', '20050610', 2, 1, 2, 0, 7000), ('7', '20050610', 2, 1, 1, 0, 6000),"
             " ('7', '20050610', 2, 1, 3, 1, 9999), ('7', '20050611', 1, 1, 1, 0, 5000)"));
    const QList<RefundVisit> b = refundVisitsFromPassbook(QStringLiteral("7"), QStringLiteral("20050515"),
                                                          QStringLiteral("20050615"));
    // One candidate for each passbook row, so a single visit can appear twice. The visit of May
    // 20th has no passbook row and is missing here.
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0].collected, 6000.0) << "row number ascending";
    EXPECT_EQ(b[1].collected, 7000.0);
    EXPECT_EQ(b[0].cost, 15000.0) << "the visit's figures";
}

TEST_P(RefundData, OutstandingLoadsAndSave)
{
    // The debt of 30000 arose on an earlier day, and 5000 in cash and 1000 by card were paid on
    // the day asked for. The balance spans both days: 30000 - 5000 - 1000 = 24000.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, price_s_misu_s, price_s_misuip_s,"
             " price_s_misuipcd_s) VALUES ('7', '20050601', 1, 1, 30000, 0, 0), ('7', '20050615', 2, 1, 0, 5000, 1000),"
             " ('7', '20050615', 3, 1, 0, 0, 0)"));
    OutstandingFigures f = outstandingFromVisits(QStringLiteral("7"), QStringLiteral("20050615"));
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.cash, 5000.0);
    EXPECT_EQ(f.card, 1000.0);
    EXPECT_EQ(f.balance, 24000.0);
    // Without a visit on the given day nothing is found, although the chart has an outstanding
    // amount from before.
    EXPECT_FALSE(outstandingFromVisits(QStringLiteral("7"), QStringLiteral("20050616")).found);

    EXPECT_EQ(saveOutstanding(QStringLiteral("7"), QStringLiteral("20050615"), 700, 800, 900),
              Verdict::told(u("미수처리 완료"), u("확인"), Msg::Information));
    // Two visits of the chart fall on this day; this is the one the save must choose.
    const Sql first("SELECT * FROM list WHERE ymd_t = '20050615' AND kwa_i = 2");
    EXPECT_EQ(one(first, "price_s_misu_s").toDouble(), 700.0);
    EXPECT_EQ(one(first, "price_s_misuipcd_s").toDouble(), 900.0);
    EXPECT_EQ(one(first, "nm_nurse_t"), u("김수납"));
    EXPECT_EQ(one(first, "sw_sunap_i"), QStringLiteral("1"));
    EXPECT_EQ(one(Sql("SELECT price_s_misu_s FROM list WHERE ymd_t = '20050615' AND kwa_i = 3"), "price_s_misu_s")
                  .toDouble(),
              0.0)
        << "the first row found only";

    // The save needs a visit on the day to write to and does not create one, so the user is told
    // to register the patient first.
    EXPECT_EQ(saveOutstanding(QStringLiteral("8"), QStringLiteral("20050615"), 1, 1, 1),
              Verdict::refused(u("당일 대기/수납 정보가 없습니다.\r\n접수를 하고 작업하세요.")));
    Pass().Pass_Jubsu_I = 1;
    EXPECT_EQ(saveOutstanding(QStringLiteral("7"), QStringLiteral("20050615"), 1, 1, 1), orvtest::deskRefusal());
    // The refused call carried amounts of 1, so the earlier 700 shows that it wrote nothing.
    EXPECT_EQ(one(first, "price_s_misu_s").toDouble(), 700.0);

    // The second row has the deleted mark, so its 5000 does not count. The first leaves 9000 less
    // the 1000 received, a balance of 8000.
    exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i, delete_i, price_s_misu_s,"
             " price_s_misuip_ch_s) VALUES ('7', '20050601', 1, 1, 1, 0, 9000, 1000), ('7', '20050601', 1, 1, 2, 1,"
             " 5000, 0)"));
    f = outstandingFromPassbook(QStringLiteral("7"));
    EXPECT_EQ(f.misu, 9000.0);
    EXPECT_EQ(f.balance, 8000.0);
}

// The refund amount goes to the visit of the day, in whole won, so 18500.4 is stored as 18500. The
// ticked visit takes over the class passed to the save together with its computed share, claim and
// kind, while the unticked one keeps class 0.
TEST_P(RefundData, RefundSaveReratesTheTickedVisits)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, age_t) VALUES"
             " ('7', '20050610', 1, 1, 0, '70.01'), ('7', '20050611', 1, 1, 0, '70.01'),"
             " ('7', '20050615', 1, 1, 0, '70.01')"));
    QList<RefundVisit> visits(2);
    visits[0] = {true, QStringLiteral("20050610"), 1, 20000, 12000, 1500, 10500, 0, 0, 0, 30, QStringLiteral("70.01")};
    visits[1] = {false, QStringLiteral("20050611"), 1, 20000, 12000, 1500, 10500, 0, 0, 0, 30, QStringLiteral("70.01")};
    EXPECT_EQ(saveRefund(QStringLiteral("7"), QStringLiteral("20050615"), 1, 18500.4, visits),
              Verdict::told(u("환불처리 완료"), u("확인"), Msg::Information));
    const Sql today("SELECT * FROM list WHERE ymd_t = '20050615'");
    EXPECT_EQ(one(today, "sw_degi_i"), QStringLiteral("9"));
    EXPECT_EQ(one(today, "price_s_hanbul_s").toDouble(), 18500.0);
    const Sql ticked("SELECT * FROM list WHERE ymd_t = '20050610'");
    EXPECT_EQ(one(ticked, "bunbohum_i"), QStringLiteral("1"));
    EXPECT_EQ(one(ticked, "price_b_bu_s").toDouble(), 1500.0);
    EXPECT_EQ(one(ticked, "price_b_cho_s").toDouble(), 10500.0);
    EXPECT_EQ(one(ticked, "yulyek_i"), QStringLiteral("30"));
    // Marks the visit as rerated by a refund; the tests of failing saves check that it stays 0.
    EXPECT_EQ(one(ticked, "sw_etc3_i"), QStringLiteral("1"));
    EXPECT_EQ(one(Sql("SELECT bunbohum_i FROM list WHERE ymd_t = '20050611'"), "bunbohum_i"), QStringLiteral("0"));
}

TEST_P(RefundData, RefundSaveRefusalsWriteNothing)
{
    // There is a visit to rerate but none on the 15th, the day of the refund. The calls before the
    // last of these get refused for reasons of their own.
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('7', '20050610', 1, 1)"));
    QList<RefundVisit> visits(1);
    visits[0] = {true, QStringLiteral("20050610"), 1, 20000, 12000, 1500, 10500, 0, 0, 0, 30, QStringLiteral("40.01")};
    // In whole won 0.4 comes to nothing, so there is no refund to make.
    EXPECT_EQ(saveRefund(QStringLiteral("7"), QStringLiteral("20050615"), 1, 0.4, visits), Verdict::failed());
    EXPECT_EQ(saveRefund(QStringLiteral("7"), QStringLiteral("20050615"), 1, 100, {}), Verdict::failed());
    EXPECT_EQ(saveRefund(QStringLiteral("7"), QStringLiteral("20050615"), 0, 100, visits),
              Verdict::refused(u("보험구분을 확인하세요.")));
    // Amount, class and list are all in order now, which leaves the missing visit of the day as
    // the reason.
    EXPECT_EQ(saveRefund(QStringLiteral("7"), QStringLiteral("20050615"), 1, 100, visits),
              Verdict::refused(noVisitTodayText()));
    // The ticked visit exists and could have been rerated, yet it keeps class 0 because the refund
    // as a whole was refused.
    EXPECT_EQ(one(Sql("SELECT bunbohum_i FROM list"), "bunbohum_i"), QStringLiteral("0"));
    Pass().Pass_Jubsu_I = 0;
    EXPECT_EQ(saveRefund(QStringLiteral("7"), QStringLiteral("20050615"), 1, 100, visits), orvtest::deskRefusal());
}

// The candidates were listed; another workstation then deleted a ticked
// visit (its chart deleted). The refund is not made: nothing is written,
// and the verdict says the list changed, for the window to list again.
TEST_P(RefundData, ATickedVisitDeletedElsewhereMakesNoRefund)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('7', '20050610', 1, 1),"
             " ('7', '20050611', 1, 1), ('7', '20050615', 1, 1)"));
    AdoEngine().Close_Db();
    QList<RefundVisit> visits(2);
    visits[0] = {true, QStringLiteral("20050610"), 1, 20000, 12000, 0, 12000, 0, 0, 0, 30, QStringLiteral("70.01")};
    visits[1] = {true, QStringLiteral("20050611"), 1, 20000, 12000, 0, 12000, 0, 0, 0, 30, QStringLiteral("70.01")};
    // Only the second ticked visit disappears. The first one is still there to be written, so the
    // test catches a save that keeps half of its work.
    orvtest::execElsewhere(db, {Sql("DELETE FROM list WHERE ymd_t = '20050611'")});

    const Verdict v = saveRefund(QStringLiteral("7"), QStringLiteral("20050615"), 1, 40000, visits);

    EXPECT_EQ(v, linesChangedElsewhere(u("수납 내역이")));
    // Two rows are left, the first ticked visit and the visit of the day, and neither shows a
    // trace of the refund.
    EXPECT_EQ(column(Sql("SELECT bunbohum_i FROM list ORDER BY ymd_t"), "bunbohum_i"), QStringList({"0", "0"}));
    EXPECT_EQ(column(Sql("SELECT sw_etc3_i FROM list ORDER BY ymd_t"), "sw_etc3_i"), QStringList({"0", "0"}));
    EXPECT_EQ(one(Sql("SELECT price_s_hanbul_s FROM list WHERE ymd_t = '20050615'"), "price_s_hanbul_s").toDouble(), 0.0);
}

// A failure in the middle of the save leaves every row as it was.
TEST_P(RefundData, AFailedRefundSaveChangesNothing)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES ('7', '20050610', 1, 1),"
             " ('7', '20050611', 1, 1), ('7', '20050615', 1, 1)"));
    // Both databases get a trigger with the same effect in their own syntax: PostgreSQL needs a
    // function that raises the error, SQLite raises it inside the trigger.
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_rerate() RETURNS trigger AS $$ BEGIN"
                 " RAISE EXCEPTION 'rerate refused'; END; $$ LANGUAGE plpgsql"));
        // Fires only when the visit of the 11th is given class 2, the class passed to the save
        // below. The visit of the 10th can still be updated, and that update has to be rolled
        // back.
        exec(Sql("CREATE TRIGGER refuse_second BEFORE UPDATE ON list FOR EACH ROW"
                 " WHEN (NEW.ymd_t = '20050611' AND NEW.bunbohum_i = 2) EXECUTE FUNCTION refuse_rerate()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_second BEFORE UPDATE ON list"
                 " WHEN NEW.ymd_t = '20050611' AND NEW.bunbohum_i = 2 BEGIN SELECT RAISE(ABORT, 'rerate refused'); END"));
    }
    QList<RefundVisit> visits(2);
    visits[0] = {true, QStringLiteral("20050610"), 1, 20000, 12000, 0, 12000, 0, 0, 0, 30, QStringLiteral("40.01")};
    visits[1] = {true, QStringLiteral("20050611"), 1, 20000, 12000, 0, 12000, 0, 0, 0, 30, QStringLiteral("40.01")};
    const Verdict v = saveRefund(QStringLiteral("7"), QStringLiteral("20050615"), 2, 40000, visits);
    EXPECT_FALSE(v.ok);
    // The text of the database error reaches the caller, which proves that the trigger stopped the
    // save and not an earlier check.
    EXPECT_TRUE(v.text.contains(QStringLiteral("rerate refused"))) << v.text.toStdString();
    EXPECT_EQ(column(Sql("SELECT bunbohum_i FROM list ORDER BY ymd_t"), "bunbohum_i"), QStringList({"0", "0", "0"}));
    EXPECT_EQ(one(Sql("SELECT sw_degi_i FROM list WHERE ymd_t = '20050615'"), "sw_degi_i"), QStringLiteral("0"));
}

TEST_P(RefundData, FeesForTheRefundLeaveTheOpenChartsTable)
{
    // Two dated prices for the same row, valid from their date on until the next. The third line
    // has another ganada_i, and its 99999 must not be picked up.
    exec(Sql("INSERT INTO automedi (ymd_t, ganada_i, row_i, nm_t, codey_t, priceje_s, priceheng_s, priceil_s) VALUES"
             " ('20050101', 3, 53, 'x', ' ', 15000, 0, 0), ('20050601', 3, 53, 'x', ' ', 16000, 0, 0),"
             " ('20050101', 1, 53, 'x', ' ', 99999, 0, 0)"));
    // A marker in the shared table. Loading the refund's fees must go to a table of its own, or
    // the open chart would go on with the prices of another date.
    Zx_Dim()[53].PriceJe_S = 1;
    // The day before the new price still gets the old one; from June 1st on it is 16000.
    EXPECT_EQ(zxForRefund(QStringLiteral("20050531"))[53].PriceJe_S, 15000.0f);
    EXPECT_EQ(zxForRefund(QStringLiteral("20050610"))[53].PriceJe_S, 16000.0f);
    EXPECT_EQ(Zx_Dim()[53].PriceJe_S, 1.0f);
}

TEST_P(RefundData, NonCoveredSumFromOrderLines)
{
    // The first three lines count: 1000 + 2000 + 400 = 3400. The 8000 lines each miss one
    // condition, in turn ps_i, sw_i, hang_t, ilban_i and ipwe_i, so a dropped condition would show
    // in the sum.
    exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, ps_i, hang_t, ilban_i, price_s)"
             " VALUES ('7', '20050610', 1, 1, 1, 3, 0, 'M.', 1, 1000), ('7', '20050610', 1, 1, 2, 3, 0, 'ET', 2, 2000),"
             " ('7', '20050610', 1, 1, 3, 3, 0, 'XX', 1, 400), ('7', '20050610', 1, 1, 4, 3, 1, 'M.', 1, 8000),"
             " ('7', '20050610', 1, 1, 5, 2, 0, 'M.', 1, 8000), ('7', '20050610', 1, 1, 6, 3, 0, 'AA', 1, 8000),"
             " ('7', '20050610', 1, 1, 7, 3, 0, 'M.', 0, 8000), ('7', '20050610', 1, 2, 1, 3, 0, 'M.', 1, 8000)"));
    EXPECT_EQ(NonCoveredSum_S(QStringLiteral("7"), QStringLiteral("20050610"), 1), 3400.0);
    // A day without order lines gives 0 and is no error.
    EXPECT_EQ(NonCoveredSum_S(QStringLiteral("7"), QStringLiteral("20050611"), 1), 0.0);
}

ORV_DB_TEST_SUITE(RefundData);
