/*
 * Checks the rules that turn recorded orders and visits into a claim statement: visit counts,
 * statement types, patient and fund shares, totals, merged lines, linked memos and listed days.
 * Most rules are driven by tables of cases, where a parameterised test copies one row into a fresh
 * head record, calls the rule and compares its result with the row. The line tests instead feed
 * orders through a line builder into a record owned by the fixture and read the merged lines back.
 * The clearing test works on the shared record that AskRec() returns, so what it leaves there
 * outlives the test.
 */
#include "support/cases.h"

#include "app/rules/subfunction_codes.h"
#include "billing/rules/class_w_zxconst.h"
#include "claims/master/askrec.h"
#include "claims/master/mastermemos.h"
#include "claims/master/masterstatement.h"
#include "claims/master/statementlines.h"
#include "claims/master/statementtotals.h"
#include "claims/master/statementtypes.h"
#include "claims/review/class_w_askmodule.h"

#include <gtest/gtest.h>

using namespace orv::claims::master;
using Z = Class_W_ZxConst;

namespace {

// --- visit kinds -----------------------------------------------------------

struct CountCase {
    // The four counts are first visits, return visits, and then how many of each carry the night
    // or holiday surcharge. The last two are subsets, not extra visits: kind 14 is {0, 2, 0, 2},
    // two returns that both fell at night. Kind 0 and the unlisted kind 21 count nothing.
    const char *name;
    short kind;
    VisitCounts counts;
};
const CountCase kCounts[] = {
    {"first", 1, {1, 0, 0, 0}},          {"first_night", 2, {1, 0, 1, 0}},   {"first_holiday", 15, {1, 0, 1, 0}},
    {"return", 4, {0, 1, 0, 0}},         {"return_18", 18, {0, 1, 0, 0}},    {"return_night", 16, {0, 1, 0, 1}},
    {"first_and_return", 7, {1, 1, 0, 0}}, {"first_return_night", 8, {1, 1, 0, 1}},
    {"two_returns", 9, {0, 2, 0, 0}},    {"two_returns_night", 10, {0, 2, 0, 1}},
    {"all_four", 13, {1, 1, 1, 1}},      {"two_night_returns", 14, {0, 2, 0, 2}},
    {"night_first_return", 19, {1, 1, 1, 0}}, {"two_firsts", 20, {2, 0, 0, 0}},
    {"none", 0, {0, 0, 0, 0}},           {"unknown", 21, {0, 0, 0, 0}},
};
class VisitKindCounts : public ::testing::TestWithParam<CountCase> {};
TEST_P(VisitKindCounts, CountsFirstAndReturnVisits) { EXPECT_EQ(visitCounts(GetParam().kind), GetParam().counts); }
// gtest refuses to register a suite whose generated suffixes repeat or hold anything but letters,
// digits and underscores, which limits how rows may be named.
INSTANTIATE_TEST_SUITE_P(Kinds, VisitKindCounts, ::testing::ValuesIn(kCounts), orvtest::caseName);

// --- statement types -------------------------------------------------------

struct TypeCase {
    const char *name;
    short askSw;
    // Matters only for type 46 in this table: class 0 gives jong 8 and class 2 gives jong 6.
    short hospitalClass;
    // 2 marks an inpatient statement and 1 an outpatient one; the test holds isInpatientStatement
    // to the same split.
    short ipWe;
    short jong;
    short kongSang;
    // Compared as a list, so the order counts as well as the contents. An unlisted type such as 71
    // gives an empty list.
    QList<short> classes;
    // Zero for the inpatient types. It is all that tells 22 from 23 and 41 from 42, whose other
    // columns are equal.
    short dialysis;
};
const TypeCase kTypes[] = {
    {"t11", 11, 0, 2, 0, 1, {17, 28}, 0},      {"t12", 12, 0, 2, 0, 0, {7, 21}, 0},
    {"t21", 21, 0, 1, 0, 1, {16}, 2},          {"t22", 22, 0, 1, 0, 0, {1}, 1},
    {"t23", 23, 0, 1, 0, 0, {1}, 2},           {"t31", 31, 0, 2, 1, 0, {8, 22}, 0},
    {"t32", 32, 0, 2, 2, 0, {9, 23}, 0},       {"t33", 33, 0, 2, 6, 0, {10, 11, 24, 25}, 0},
    {"t41", 41, 0, 1, 1, 0, {2}, 1},           {"t42", 42, 0, 1, 1, 0, {2}, 2},
    {"t43_classes_3_to_5", 43, 0, 1, 2, 0, {3, 4, 5}, 1},
    {"t44", 44, 0, 1, 2, 0, {3}, 2},           {"t45", 45, 0, 1, 0, 0, {4, 5}, 1},
    {"t46_class_0", 46, 0, 1, 8, 0, {4, 5}, 2}, {"t46_class_2", 46, 2, 1, 6, 0, {4, 5}, 2},
    {"t51", 51, 0, 2, 0, 0, {13, 26}, 0},      {"t52", 52, 0, 1, 0, 0, {12}, 0},
    {"t61", 61, 0, 2, 0, 0, {15, 27}, 0},      {"t62", 62, 0, 1, 0, 0, {14}, 0},
    {"other", 71, 0, 1, 0, 0, {}, 0},
};
class StatementTypes : public ::testing::TestWithParam<TypeCase> {};
TEST_P(StatementTypes, GiveKindCategoryAndVisits)
{
    const TypeCase &c = GetParam();
    const StatementType t = statementType(c.askSw, c.hospitalClass);
    EXPECT_EQ(t.ipWe, c.ipWe);
    EXPECT_EQ(t.jong, c.jong);
    EXPECT_EQ(t.kongSang, c.kongSang);
    EXPECT_EQ(t.classes, c.classes);
    EXPECT_EQ(t.dialysis, c.dialysis);
    EXPECT_EQ(isInpatientStatement(c.askSw), c.ipWe == 2);
    // Inpatient statements take a claim period, and so do the outpatient types 52 and 62, which is
    // why this can't be reduced to the inpatient check above.
    EXPECT_EQ(takesClaimPeriod(c.askSw), c.ipWe == 2 || c.askSw == 52 || c.askSw == 62);
}
INSTANTIATE_TEST_SUITE_P(Types, StatementTypes, ::testing::ValuesIn(kTypes), orvtest::caseName);

// Payer classes 1 and 2 share one row, while 4, 5 and 6 have their own. Class 7 has none and gives
// nullopt, so a caller must test the result before using it as a table index.
TEST(SurchargeRows, FollowThePayerClass)
{
    EXPECT_EQ(surchargeRow(1), Z::G_BH_Heng_Y);
    EXPECT_EQ(surchargeRow(2), Z::G_BH_Heng_Y);
    EXPECT_EQ(surchargeRow(4), Z::G_Bo_Heng_Y);
    EXPECT_EQ(surchargeRow(5), Z::G_Ja_Heng_Y);
    EXPECT_EQ(surchargeRow(6), Z::G_San_Heng_Y);
    EXPECT_EQ(surchargeRow(7), std::nullopt);
}

// --- shares ----------------------------------------------------------------

orv::app::ZxTable shareRates()
{
    // Rows not set below keep their initial value, so a share rule that starts reading another row
    // needs its rate added here.
    orv::app::ZxTable zx{};
    // The same field holds percentages and fixed amounts, depending on the row: 30 is used as 30
    // %, while 1500 and 750 are amounts per visit day.
    const auto set = [&zx](short row, float v) { zx[std::size_t(row)].PriceJe_S = v; };
    set(Z::B_BH_We_Yul_Y, 30);
    set(Z::B_BH_Ip_Y, 20);
    set(Z::B_BH_TuSerk_Y, 10);
    set(Z::B_BH_We_Yek_P, 1500);
    set(Z::B_Bo_Ip1_Y, 0);
    set(Z::B_Bo_Ip2_Y, 15);
    set(Z::B_Bo_We2_Y, 15);
    set(Z::B_Bo_We2JangK_P, 750);
    return zx;
}

// Also used by the weekly table further down, so a new column has to suit both sets of rows.
struct ShareCase {
    const char *name;
    short askSw;
    short hospitalClass;
    // With yulYek2, picks how type 23 is charged. For class 3, the value 1 gives 30 % of 10,000 =
    // 3,000 and 3 gives the flat 1,500 x 3 days = 4,500. For class 1, the value 3 gives the visit
    // shares of 2,500 instead.
    short yulYek1;
    short yulYek2;
    QString specialCode;
    // Substitute amount taken off the patient's share. Type 32 pays 1,350 - 400 = 950; type 33 has
    // no share of its own to reduce, so 1,234 leaves -1,234.
    double dae;
    double buDam;
    // Part borne by the fund rather than the patient. Type 33 moves its whole 15 % here, and type
    // 46 puts 750 per visit day here, 3 x 750 = 2,250, beside the patient's 2,500.
    double jang;
};
// Tot 10,000 of which CT 2,000, sum column 17 of subtotal I 1,000, three
// visit days, visit shares 2,500.
const ShareCase kShares[] = {
    {"t11_none", 11, 0, 0, 0, {}, 0, 0, 0},
    {"t12_ct_outpatient_rate", 12, 0, 0, 0, {}, 0, 2000 * 0.3 + 8000 * 0.2, 0},
    {"t22_special_code", 22, 0, 0, 0, QStringLiteral("V081"), 0, 3000, 0},
    {"t22_other_code", 22, 0, 0, 0, QStringLiteral("V001"), 0, 1000, 0},
    {"t23_class_2", 23, 2, 0, 0, {}, 0, 3000, 0},
    {"t23_class_3_rate", 23, 3, 1, 0, {}, 0, 3000, 0},
    {"t23_class_3_flat", 23, 3, 3, 0, {}, 0, 4500, 0},
    {"t23_class_1_rate", 23, 1, 2, 1, {}, 0, 3000, 0},
    {"t23_class_1_visit_shares", 23, 1, 3, 0, {}, 0, 2500, 0},
    {"t31", 31, 0, 0, 0, {}, 0, 0, 0},
    {"t32", 32, 0, 0, 0, {}, 0, 9000 * 0.15, 0},
    {"t32_substitute", 32, 0, 0, 0, {}, 400, 9000 * 0.15 - 400, 0},
    {"t33", 33, 0, 0, 0, {}, 0, 0, 9000 * 0.15},
    {"t33_substitute", 33, 0, 0, 0, {}, 1234, -1234, 9000 * 0.15},
    {"t42", 42, 0, 0, 0, {}, 0, 2500, 0},
    {"t44_class_1", 44, 1, 0, 0, {}, 0, 1500, 0},
    {"t44_class_0", 44, 0, 0, 0, {}, 0, 2500, 0},
    {"t46", 46, 1, 0, 0, {}, 0, 2500, 3 * 750},
    {"t43_unset", 43, 0, 0, 0, {}, 0, 0, 0},
    {"t45_unset", 45, 0, 0, 0, {}, 0, 0, 0},
};
class StatementShares : public ::testing::TestWithParam<ShareCase> {};
// The doubles are compared with gtest's tolerance of a few units in the last place, since products
// such as 9000 * 0.15 need not be exact in binary.
TEST_P(StatementShares, FollowTheTypeTable)
{
    const ShareCase &c = GetParam();
    Class_W_Rec_Ask_Head h;
    h.AskSw_I = c.askSw;
    h.Price_Tot_S = 10000;
    // The CT amount is spread over two fields that the rule has to add. With 1,500 alone, type 12
    // would give 450 + 1,700 = 2,150 instead of 600 + 1,600 = 2,200.
    h.Price_CT_1_S = 1500;
    h.Price_CT_2_S = 500;
    // Types 32 and 33 take this column off the total before applying their rate: (10,000 - 1,000)
    // x 15 % = 1,350. The percentage cases of type 23 work on the full 10,000.
    h.setSoGe_Je_S(17, 1000);
    h.Price_Dae_S = c.dae;
    h.YulYek1_I = c.yulYek1;
    h.YulYek2_I = c.yulYek2;
    h.TotNeWon_I = 3;
    // The visit shares of 2,500 are handed in ready summed. Leaving out the fourth member selects
    // the monthly rules; the weekly test below sets it to true.
    const Share s = statementShare(h, {c.hospitalClass, c.specialCode, 2500}, shareRates());
    EXPECT_DOUBLE_EQ(s.buDam, c.buDam);
    EXPECT_DOUBLE_EQ(s.jang, c.jang);
}
INSTANTIATE_TEST_SUITE_P(Types, StatementShares, ::testing::ValuesIn(kShares), orvtest::caseName);

// Weekly statements differ from monthly ones in four types. Type 12 drops the separate CT rate, so
// 10,000 x 20 % = 2,000. Type 22 stays at 10 % even with the special code. Type 32 ignores the
// substitute amount of 400. Type 33 charges its 1,350 to the patient instead of the fund. Types 23
// and 46 keep their monthly results.
const ShareCase kWeeklyShares[] = {
    {"t12_one_inpatient_rate", 12, 0, 0, 0, {}, 0, 2000, 0},
    {"t22_special_code_ignored", 22, 0, 0, 0, QStringLiteral("V081"), 0, 1000, 0},
    {"t23_as_monthly", 23, 1, 3, 0, {}, 0, 2500, 0},
    {"t32_no_substitute", 32, 0, 0, 0, {}, 400, 9000 * 0.15, 0},
    {"t33_share_not_fund", 33, 0, 0, 0, {}, 1234, 9000 * 0.15, 0},
    {"t46_fund", 46, 1, 0, 0, {}, 0, 2500, 3 * 750},
};
class WeeklyShares : public ::testing::TestWithParam<ShareCase> {};
TEST_P(WeeklyShares, FollowTheWeeklyTable)
{
    const ShareCase &c = GetParam();
    Class_W_Rec_Ask_Head h;
    h.AskSw_I = c.askSw;
    h.Price_Tot_S = 10000;
    h.Price_CT_1_S = 2000;
    h.setSoGe_Je_S(17, 1000);
    h.Price_Dae_S = c.dae;
    h.YulYek1_I = c.yulYek1;
    h.TotNeWon_I = 3;
    const Share s = statementShare(h, {c.hospitalClass, c.specialCode, 2500, true}, shareRates());
    EXPECT_DOUBLE_EQ(s.buDam, c.buDam);
    EXPECT_DOUBLE_EQ(s.jang, c.jang);
}
INSTANTIATE_TEST_SUITE_P(Types, WeeklyShares, ::testing::ValuesIn(kWeeklyShares), orvtest::caseName);

// The last three amounts normally add up to tot. The certification row is the exception, because
// its deduction lowers the patient's share only and leaves the claimed amount as it was.
struct TotalsCase {
    const char *name;
    short askSw;
    short careKind;
    bool certification;
    bool append;
    double tot;
    double buDam;
    double jang;
    double chong;
};
// Subtotals 12,345 and 1,000 at a surcharge of 15 %: 150 more, total 13,490.
const TotalsCase kTotals[] = {
    {"t23_cut_to_tens", 23, 0, false, false, 13490, 4040, 0, 9450},
    {"care_kind_9", 46, 9, false, false, 13490, 0, 2250, 11240},
    {"certification_lowers_share", 23, 0, true, false, 13490, 4040 - 300, 0, 9450},
    {"additional_claim", 23, 0, false, true, 13490, 1230, 0, 12260},
    {"t33_negative_share", 33, 0, false, false, 13490, -1230, 2020, 12700},
};
class StatementTotals : public ::testing::TestWithParam<TotalsCase> {};
// Amounts are cut to tens, not rounded, and cut towards zero. The raw sum 13,495 becomes 13,490,
// 30 % of that is 4,047 and becomes 4,040, and -1,234 becomes -1,230. The claimed amount is then
// taken from the cut figures: for type 33, 13,490 + 1,230 - 2,020 = 12,700.
TEST_P(StatementTotals, CutAndRoundWhereTheyStand)
{
    const TotalsCase &c = GetParam();
    Class_W_Rec_Ask_Head h;
    h.AskSw_I = c.askSw;
    h.Price_So_1_S = 12345;
    h.Price_So_2_S = 1000;
    // The surcharge applies to the second subtotal only: 15 % of 1,000 is 150, and the 12,345 is
    // left out of it.
    h.Price_GaSanYul_S = 15;
    h.Price_Dae_S = c.askSw == 33 ? 1234 : 0;
    h.YulYek1_I = 1;
    h.TotNeWon_I = 3;
    h.YouYang_I = 3;
    TotalsBasis b;
    b.share = {1, {}, 2500};
    // Care kind 9 frees the patient of the share: type 46 would otherwise pay the 2,500 of visit
    // shares. The fund's 2,250 stays, so 11,240 is claimed.
    b.careKind = c.careKind;
    b.certification = c.certification;
    // Under certification the discounts less the non-covered amount, 500 - 200 = 300, come off the
    // share after it was cut to tens: 4,040 - 300 = 3,740. The rows without certification carry
    // the same two amounts and must not change.
    b.discounts = 500;
    b.nonCovered = 200;
    // Setting this callback is what makes the claim an additional one. It replaces the type's own
    // share rule, here 13,490 / 10 - 119 = 1,230, and both day counts are reset to zero, as the
    // last two checks expect.
    if (c.append)
        b.appendShare = [](double tot) { return tot / 10 - 119; };
    applyTotals(h, b, shareRates());
    EXPECT_DOUBLE_EQ(h.Price_GaSanKum_S, 150);
    EXPECT_DOUBLE_EQ(h.Price_Tot_S, c.tot);
    EXPECT_DOUBLE_EQ(h.Price_BuDam_S, c.buDam);
    EXPECT_DOUBLE_EQ(h.Price_Jang_S, c.jang);
    EXPECT_DOUBLE_EQ(h.Price_Chong_S, c.chong);
    EXPECT_EQ(h.TotNeWon_I, c.append ? 0 : 3);
    EXPECT_EQ(h.YouYang_I, c.append ? 0 : 3);
}
INSTANTIATE_TEST_SUITE_P(Totals, StatementTotals, ::testing::ValuesIn(kTotals), orvtest::caseName);

} // namespace

namespace {

// --- statement lines -------------------------------------------------------

OrderLine drug(const char *ymd, short row, float dosAsk, float day, float danGa = 100)
{
    // Two orders from this helper differ only in the arguments given, so a test that expects
    // separate lines must change a dose, day count, price or key field itself.
    OrderLine l;
    l.ymd = QString::fromLatin1(ymd);
    l.row = row;
    l.hang = QStringLiteral("03");
    l.mok = QStringLiteral("01");
    l.codeY = QStringLiteral("A0001");
    l.code = QStringLiteral("DRUG1");
    l.bunChongGu = 3;
    l.i_ii = 1;
    l.dosAsk = dosAsk;
    l.day = day;
    l.danGa = danGa;
    return l;
}

// Each test gets a new record and a lookup counter at zero, but several build() calls within one
// test write into the same record. Checks through line() therefore see the latest build only.
class Lines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rec = std::make_unique<AskRecord>();
        lookups.confirmCode = [](const QString &yb) { return yb.trimmed(); };
        // Stands in for the price change lookup: a unit price above 150 counts as changed on the
        // order's own date, and a lower one gives no date. The counter shows how often the builder
        // asks.
        lookups.changeYmd = [this](const OrderLine &l) {
            ++changeLookups;
            return l.danGa > 150 ? l.ymd : QString();
        };
    }
    // The lines built from `order`, "dose x days = price".
    QStringList build(const QList<OrderLine> &order)
    {
        StatementLines lines(*rec, lookups);
        for (const OrderLine &l : order)
            lines.take(l);
        // Has to follow the last order and precede any reading, because the last run has no later
        // order to close it.
        lines.finish();
        QStringList out;
        // Statement lines are numbered from 1, so slot 0 of the record is not read.
        for (int i = 1; i <= lines.count(); ++i) {
            const Class_W_Rec_Ask_Myu &m = rec->Myu[std::size_t(i)];
            // The default format keeps six significant digits, so a dose of 0.7f widened to double
            // still prints as 0.7.
            out << QStringLiteral("%1x%2=%3").arg(double(m.DosAsk_S)).arg(double(m.Day_S)).arg(double(m.Price_S));
        }
        // Saved in the fixture because the builder is gone once this function returns.
        overflow = lines.overflowed();
        return out;
    }
    const Class_W_Rec_Ask_Myu &line(int n) const { return rec->Myu[std::size_t(n)]; }

    std::unique_ptr<AskRecord> rec;
    LineLookups lookups;
    int changeLookups = 0;
    bool overflow = false;
};

// Orders of one date form a run. With equal days the doses add up, 1 + 0.5 over 3 days = 450; with
// equal doses the days add up, 3 + 2 = 5 days = 500. When both differ, adding either would change
// the price, so two lines stay, each with its own slip row.
TEST_F(Lines, MergeWithinARunOnDaysOrDose)
{
    EXPECT_EQ(build({drug("20260103", 1, 1, 3), drug("20260103", 2, 0.5, 3)}), QStringList{"1.5x3=450"});
    EXPECT_EQ(build({drug("20260103", 1, 1, 3), drug("20260103", 2, 1, 2)}), QStringList{"1x5=500"});
    EXPECT_EQ(build({drug("20260103", 1, 1, 3), drug("20260103", 2, 0.5, 2)}),
              (QStringList{"1x3=300", "0.5x2=100"}));
    EXPECT_EQ(line(1).SlipRows_T, QStringLiteral("1"));
    EXPECT_EQ(line(2).SlipRows_T, QStringLiteral("2"));
}

// Between dates only the days may add up, and only at an equal dose: 3 + 5 days give 800. The
// merged line keeps the slip row and date of the first order.
TEST_F(Lines, MergeAcrossRunsOnKeyAndDose)
{
    EXPECT_EQ(build({drug("20260103", 1, 1, 3), drug("20260110", 4, 1, 5)}), QStringList{"1x8=800"});
    EXPECT_EQ(line(1).SlipRows_T, QStringLiteral("1"));
    EXPECT_EQ(line(1).SlipDays_T, QStringLiteral("20260103"));

    OrderLine fee3 = drug("20260103", 1, 1, 1);
    // For this value of bunChongGu the merged line lists the date of each order, where the drug
    // above kept only the first.
    fee3.bunChongGu = 1;
    OrderLine fee10 = drug("20260110", 2, 1, 1);
    fee10.bunChongGu = 1;
    EXPECT_EQ(build({fee3, fee10}), QStringList{"1x2=200"});
    EXPECT_EQ(line(1).SlipDays_T, QStringLiteral("20260103,20260110"));
}

TEST_F(Lines, APriceOrKeyApartMakesTwoLinesWithTheChangeDate)
{
    OrderLine other = drug("20260110", 4, 1, 5, 200);
    EXPECT_EQ(build({drug("20260103", 1, 1, 3), other}), (QStringList{"1x3=300", "1x5=1000"}));
    EXPECT_EQ(line(1).ChangeYmd_T, QString());
    EXPECT_EQ(line(2).ChangeYmd_T, QStringLiteral("20260110"));
    // One lookup for each of the two lines.
    EXPECT_EQ(changeLookups, 2);

    OrderLine outsourced = drug("20260103", 2, 1, 3);
    // The outsourcing number is part of the merge key, so equal drug, date, dose and days still
    // give two lines. It is stored trimmed, and the order's date becomes the outsourcing date.
    outsourced.suTakHosNo = QStringLiteral(" 12345678 ");
    EXPECT_EQ(build({drug("20260103", 1, 1, 3), outsourced}).size(), 2);
    EXPECT_EQ(line(2).SuTakHosNo_T, QStringLiteral("12345678"));
    EXPECT_EQ(line(2).SuTakYmd_T, QStringLiteral("20260103"));
}

TEST_F(Lines, PriceIsRoundedFromTheSinglePrecisionProduct)
{
    // 0.7f x 5 rounds to exactly 3.5 in single precision, and 3.5 x 1235 = 4322.5 goes up to 4323.
    // Multiplying in double would keep 0.7f's small shortfall, land just below the half and give
    // 4322.
    EXPECT_EQ(build({drug("20260103", 1, 0.7f, 5, 1235)}), QStringList{"0.7x5=4323"});
    EXPECT_EQ(linePrice(0.5f, 3, 333), 500.0f);
    // Halves away from zero, as the program rounds everywhere, a returned
    // (negative) dose too.
    const struct {
        float dosAsk, day, danGa;
    } cases[] = {{0.5f, 3, 333}, {-0.5f, 3, 333}, {1, 1, 2.5f}, {-1, 1, 2.5f}, {1, 1, -2.4f},
                 {0.7f, 5, 1235}, {-0.7f, 5, 1235}, {0, 3, 100}, {1, 1, 0.49f}};
    for (const auto &c : cases)
        EXPECT_EQ(linePrice(c.dosAsk, c.day, c.danGa),
                  float(M_DefModule::Round_Half_Up(double(c.dosAsk * c.day * c.danGa), 0)))
            << c.dosAsk << " x " << c.day << " x " << c.danGa;
}

// The three orders merge on their equal days, and their codes are joined with slashes in order of
// arrival. A05 comes from two orders but is written once.
TEST_F(Lines, ConfirmationCodesAreAddedOncePerLine)
{
    OrderLine a = drug("20260103", 1, 1, 3);
    a.hakInCode = QStringLiteral("X1");
    a.yb = QStringLiteral("A05");
    OrderLine b = drug("20260103", 2, 0.5, 3);
    b.yb = QStringLiteral("A05");
    OrderLine c = drug("20260103", 3, 0.5, 3);
    c.yb = QStringLiteral("LF1");
    build({a, b, c});
    EXPECT_EQ(line(1).HakInCode_T, QStringLiteral("X1/A05/LF1"));
    EXPECT_EQ(line(1).SlipRows_T, QStringLiteral("1,2,3"));
}

struct HeadItemCase {
    const char *name;
    const char *hang;
    const char *mok;
    const char *nm;
    const char *oldJubSu;
    int oldMyuNo;
    const char *saYou;
    const char *suTak;
};
const HeadItemCase kHeadItems[] = {
    {"me03_reception_number", "ME", "03", "R-77", "R-77", 0, "", ""},
    {"me04_serial", "ME", "04", "123", "", 123, "", ""},
    {"me04_leading_digits", "ME", "04", " 45AB", "", 45, "", ""},
    {"me04_not_a_number", "ME", "04", "AB", "", 0, "", ""},
    {"me05_reason", "ME", "05", "R1", "", 0, "R1", ""},
    {"mo_outsourcing_number", "MO", "01", "31100017", "", 0, "", "31100017"},
};
class HeadItems : public ::testing::TestWithParam<HeadItemCase> {};
// All four target fields are checked for each row, so a value that lands in the wrong field fails
// too. The number in item ME 04 is read from its leading digits after blanks, " 45AB" giving 45,
// and text without any gives 0.
TEST_P(HeadItems, CarryTheirValue)
{
    const HeadItemCase &c = GetParam();
    auto rec = std::make_unique<AskRecord>();
    OrderLine l = drug("20260103", 1, 1, 1);
    l.hang = QString::fromLatin1(c.hang);
    l.mok = QString::fromLatin1(c.mok);
    l.nm = QString::fromLatin1(c.nm);
    // The lookups are left unset here, so the builder has to manage without them.
    StatementLines lines(*rec, {});
    lines.take(l);
    lines.finish();
    EXPECT_EQ(rec->Head.OldjubSuNo_T, QString::fromLatin1(c.oldJubSu));
    EXPECT_EQ(rec->Head.OldMyuNo_L, c.oldMyuNo);
    EXPECT_EQ(rec->Head.SaYouCode_T, QString::fromLatin1(c.saYou));
    EXPECT_EQ(rec->Myu[1].SuTakHosNo_T, QString::fromLatin1(c.suTak));
}
INSTANTIATE_TEST_SUITE_P(Items, HeadItems, ::testing::ValuesIn(kHeadItems), orvtest::caseName);

// Each order has its own price, so nothing merges and the line count equals the order count. Both
// limits are inclusive: a full run or statement is not marked, and one more order sets the flag.
TEST_F(Lines, OverlongRunsAndStatementsAreMarked)
{
    QList<OrderLine> run;
    for (short i = 1; i <= StatementLines::kRunLines; ++i)
        run << drug("20260103", i, 1, 1, float(i));
    EXPECT_EQ(build(run).size(), StatementLines::kRunLines);
    EXPECT_FALSE(overflow);
    run << drug("20260103", 201, 1, 1, 1000);
    build(run);
    EXPECT_TRUE(overflow);

    QList<OrderLine> month;
    // Alternating the date makes each order a run of its own, which keeps the run limit out of
    // play so that only the statement limit is tested.
    for (short i = 1; i <= AskRecord::kLines; ++i)
        month << drug(i % 2 ? "20260103" : "20260104", i, 1, 1, float(i));
    EXPECT_EQ(build(month).size(), AskRecord::kLines);
    EXPECT_FALSE(overflow);
    month << drug("20260105", 401, 1, 1, 1000);
    build(month);
    EXPECT_TRUE(overflow);
}

// --- the record ------------------------------------------------------------

TEST(AskRecClear, KeepsWeekStayAndLineTrails)
{
    // The reference is taken before clearing and read afterwards, so the record has to be cleared
    // in place rather than replaced.
    AskRecord &r = AskRec();
    r.Head.AskWeek_I = 3;
    r.Head.StartYMD_T = QStringLiteral("20260101");
    r.Head.ChartNo_T = QStringLiteral("100");
    r.Head.setNeWon_I(31, 9);
    r.Head.setSoGe_Je_S(90, 5);
    // Sum column 0 survives the clearing while column 90 is zeroed, so clearing all columns alike
    // would break this test.
    r.Head.setSoGe_Je_S(0, 7);
    r.Myu[400].Hang_T = QStringLiteral("01");
    // The slip trail outlives the rest of its line. Whoever fills the line next has to overwrite
    // it, or the old row numbers stay.
    r.Myu[400].SlipRows_T = QStringLiteral("1,2");
    r.Dis[30].Code_T = QStringLiteral("J00");
    Class_W_AskModule::AskRec_Clear();
    EXPECT_EQ(r.Head.AskWeek_I, 3);
    EXPECT_EQ(r.Head.StartYMD_T, QStringLiteral("20260101"));
    EXPECT_EQ(r.Head.ChartNo_T, QString());
    EXPECT_EQ(r.Head.NeWon_I(31), 0);
    EXPECT_EQ(r.Head.SoGe_Je_S(90), 0);
    EXPECT_EQ(r.Head.SoGe_Je_S(0), 7);
    EXPECT_EQ(r.Myu[400].Hang_T, QString());
    EXPECT_EQ(r.Myu[400].SlipRows_T, QStringLiteral("1,2"));
    EXPECT_EQ(r.Dis[30].Code_T, QString());
}

// --- memo rules ------------------------------------------------------------

struct MemoCodeCase {
    const char *name;
    const char *hang;
    const char *mok;
    const char *codeY;
    const char *code;
};
// The item and sub-item are matched before the code: L1211 gives nothing under item 01, and AB1001
// gives JT003 under sub-item 03 but JS003 under 01. Trailing digits do not prevent a match, as
// L1211001 shows. Neighbours such as L1216 and R4515 pin the gaps between the ranges.
const MemoCodeCase kMemoCodes[] = {
    {"js001_low", "05", "01", "L1211001", "JS001"},  {"js001_second_range", "05", "01", "L1225", "JS001"},
    {"js001_l7990", "05", "01", "L7990", "JS001"},   {"item05_other", "05", "01", "L1216", ""},
    {"jt003", "02", "03", "AB1001", "JT003"},        {"js003", "02", "01", "AB1001", "JS003"},
    {"js004", "02", "01", "AB1002", "JS004"},        {"item02_other", "02", "01", "AB1003", ""},
    {"jt005_listed", "08", "01", "R4380", "JT005"},  {"jt005_range", "08", "01", "R4518", "JT005"},
    {"item08_other", "08", "01", "R4515", ""},       {"other_item", "01", "01", "L1211", ""},
};
class LinkedMemoCodes : public ::testing::TestWithParam<MemoCodeCase> {};
TEST_P(LinkedMemoCodes, FollowTheItemTable)
{
    const MemoCodeCase &c = GetParam();
    EXPECT_EQ(linkedMemoCode(QString::fromLatin1(c.hang), QString::fromLatin1(c.mok), QString::fromLatin1(c.codeY)),
              QString::fromLatin1(c.code));
}
INSTANTIATE_TEST_SUITE_P(Codes, LinkedMemoCodes, ::testing::ValuesIn(kMemoCodes), orvtest::caseName);

// The memo text is hour and minute, a slash, then the date, with the seconds dropped. A memo is
// wanted only if the order has a time of day as well as a matching code: the date alone is
// refused, and so is AA15402.
TEST(TimeMemo, HourMinuteAndDate)
{
    EXPECT_EQ(timeMemoText(QStringLiteral("2026-01-15 21:40:00")), QStringLiteral("2140/20260115"));
    OrderLine l;
    l.hang = QStringLiteral("01");
    l.codeY = QStringLiteral("AA15401");
    l.defDay = QStringLiteral("2026-01-15 21:40:00");
    EXPECT_TRUE(wantsTimeMemo(l));
    l.defDay = QStringLiteral("2026-01-15");
    EXPECT_FALSE(wantsTimeMemo(l));
    l.defDay = QStringLiteral("2026-01-15 21:40:00");
    l.codeY = QStringLiteral("AA15402");
    EXPECT_FALSE(wantsTimeMemo(l));
}

// --- listed days --------------------------------------------------------------

struct DaysCase {
    const char *name;
    const char *text;
    QStringList dates;
};
// Parts are split at commas and trimmed, and those that are not a whole number or not a day of the
// month are dropped without stopping the rest: "0,1,31,32,-1" leaves the 1st and 31st. Order and
// duplicates are kept, so "+7,07,007" gives the 7th three times.
const DaysCase kDays[] = {
    {"blank_led", " 3,10,17,24", {"20260103", "20260110", "20260117", "20260124"}},
    {"blanks_and_order_kept", "12, 3 ,1", {"20260112", "20260103", "20260101"}},
    {"empty_parts", ",,5,,", {"20260105"}},
    {"ends_of_the_month", "0,1,31,32,-1", {"20260101", "20260131"}},
    {"signs_and_zeros", "+7,07,007", {"20260107", "20260107", "20260107"}},
    {"tab_and_newline", "\t9\n", {"20260109"}},
    {"not_numbers", "x,3x,1.5, ,3 4", {}},
    {"empty", "", {}},
};
class ListedDays : public ::testing::TestWithParam<DaysCase> {};
TEST_P(ListedDays, AreTheMonthsDatesOfTheDayNumbers)
{
    EXPECT_EQ(listedDates(QStringLiteral("202601"), QString::fromUtf8(GetParam().text)), GetParam().dates);
}
INSTANTIATE_TEST_SUITE_P(Texts, ListedDays, ::testing::ValuesIn(kDays), orvtest::caseName);

} // namespace
