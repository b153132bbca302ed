/*
 * Checks the cash desk's sums and states: how a typed bill or collection amount becomes discount,
 * total, cash and card, what PaymentSum() writes back, and how exitClick() closes a visit. Each
 * test sets the shared chart, payment and setup records, takes a model from deskOnChart(), fills
 * grid cells and then calls the handler for the changed cell or button. Results are read from the
 * grids or from the same shared records. Cell (5, 2) of Sp_W_InPrice is the bill; row 5 of
 * Sp_W_SuNap holds discount, total, cash and card in columns 2 to 5.
 */
#include "support/cases.h"

#include "app/base/publicstate.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "billing/desk/cashdeskmodel.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/save/cashdesk.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;

namespace {

// A desk on the chart save's objects, outside the opening (which reads the
// database): the tests fill the grids as the opening would.
std::unique_ptr<CashDeskModel> deskOnChart()
{
    // The tests put their department options in Kwa(1), so the user's index has to point there for
    // the model to meet them.
    Setup_Rec().User.UserKwaTabIndex = 1;
    return std::make_unique<CashDeskModel>(ChartRec(), orv::chart::Bank_Paid(), orv::chart::Bank_New(),
                                           orv::chart::Cash_Desk(), Setup_Rec());
}

void usePassbook(bool on) { Setup_Rec().Kwa(1).Jin.Bank_List_Use_B = on; }

// base is the amount to collect and entry the text typed over the bill. The expected values are
// the grid's texts, not numbers, so the thousands separators are checked too.
struct BillCase {
    const char *name;
    double base;
    const char *entry;
    short rule, cert;
    const char *bill, *discount, *total, *cash;
};

// Up to 100 an entry is a percentage, above it an amount: 100 of 12,345 is cut to 12,300 with 45
// as discount, while 101 is 101 won. A minus takes the percentage off, so -0 keeps the full base
// and shows the rounding rule alone: rule 2 turns 12,345 into 12,400, and the discount stays 0
// instead of going negative. For 58 a product a hair below 5,800 would be cut to 5,700, so the
// order of the arithmetic matters.
const BillCase kBills[] = {
    {"entry_100_collects_the_base_cut_to_hundreds", 12345, "100", 0, 0, "12,300", "45", "12,300", "12,300"},
    {"entry_101_is_101_won_unrounded", 12345, "101", 0, 0, "101", "12,244", "101", "101"},
    {"minus_100_gives_0", 12345, "-100", 0, 0, "0", "12,345", "0", "0"},
    {"zero_gives_0", 12345, "0", 0, 0, "0", "12,345", "0", "0"},
    {"minus_10_takes_10_percent_off", 10000, "-10", 0, 0, "9,000", "1,000", "9,000", "9,000"},
    {"full_width_digits_are_a_percentage", 10000, "１２", 0, 0, "1,200", "8,800", "1,200", "1,200"},
    {"separators_are_an_amount", 10000, "7,000", 0, 0, "7,000", "3,000", "7,000", "7,000"},
    {"rounding_rule_2_adds_a_hundred", 12345, "-0", 2, 0, "12,400", "0", "12,400", "12,400"},
    {"rounding_rule_5_adds_ten", 12341, "-0", 5, 0, "12,350", "0", "12,350", "12,350"},
    {"certification_rule_1_cuts_to_ten", 12345, "-0", 1, -1, "12,340", "5", "12,340", "12,340"},
    {"evaluation_order_keeps_100_won", 10000, "58", 0, 0, "5,800", "4,200", "5,800", "5,800"},
    {"amount_above_the_base_gives_no_discount", 10000, "15000", 0, 0, "15000", "0", "15,000", "15,000"},
};

class BillRule : public ::testing::TestWithParam<BillCase> {};

TEST_P(BillRule, AmountDiscountAndSplit)
{
    const BillCase &c = GetParam();
    Setup_Rec().Kwa(1).Jin.SunapJulsa_I = c.rule;
    Setup_Rec().Kwa(1).Hos.AskSwVer_I = c.cert;
    ChartRec().List.Price_S_SuNap_S = c.base;
    // Set to true so that the check below can see an accepted bill clear it; a refused entry or
    // another row leaves it set.
    PublicState::SuNap_Skip_B = true;
    auto m = deskOnChart();
    m->Sp_W_InPrice.setText(5, 2, QString::fromUtf8(c.entry));
    m->billChanged(5);
    EXPECT_EQ(m->Sp_W_InPrice.text(5, 2), QString::fromLatin1(c.bill));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 2), QString::fromLatin1(c.discount));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 3), QString::fromLatin1(c.total));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 4), QString::fromLatin1(c.cash));
    EXPECT_FALSE(PublicState::SuNap_Skip_B);
    EXPECT_EQ(m->focus, CashDeskModel::Focus::PrintButton);
}

INSTANTIATE_TEST_SUITE_P(Desk, BillRule, ::testing::ValuesIn(kBills), orvtest::caseName);

// An entry the rule of typed numbers refuses is told and changes nothing:
// no discount, no total, the amount cell as typed.
TEST(BillRuleRefusals, TextThatIsNoNumberNeverBecomesADiscount)
{
    // Number parsers often accept nan, inf, 0x10 or 1e308, so these have to be refused by the rule
    // itself. -150 is a number, but would take more than the whole bill off.
    for (const char *entry : {"abc", "-abc", "nan", "0x10", "1e999", "1e308", "-150", "inf"}) {
        SCOPED_TRACE(entry);
        ChartRec().List.Price_S_SuNap_S = 5350;
        PublicState::SuNap_Skip_B = true;
        auto m = deskOnChart();
        m->Sp_W_InPrice.setText(5, 2, QString::fromLatin1(entry));
        m->billChanged(5);
        const QList<Verdict> told = m->takeNotices();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.at(0).text.startsWith(QStringLiteral("수납금액에는"))) << told.at(0).text.toStdString();
        EXPECT_EQ(m->Sp_W_InPrice.text(5, 2), QString::fromLatin1(entry));
        EXPECT_EQ(m->Sp_W_SuNap.text(5, 2), QString()) << "no discount";
        EXPECT_EQ(m->Sp_W_SuNap.text(5, 3), QString());
        EXPECT_TRUE(PublicState::SuNap_Skip_B);
        // The refused text stays in its cell, and the check made at closing finds it there again.
        EXPECT_FALSE(m->typedAmountsCheck().ok) << "closing is refused too";
    }
}

// The collection grid's typed amounts: cash, card and today's outstanding
// take whole won from 0; what the rule refuses is told and splits nothing.
TEST(CollectionRuleRefusals, AmountsTheRuleRefusesSplitNothing)
{
    // One negative amount, one with a fraction, one that is no number and one with an exponent.
    for (const char *entry : {"-500", "12.5", "abc", "1e9"}) {
        SCOPED_TRACE(entry);
        ChartRec().List.Price_S_SuNap_S = 10000;
        auto m = deskOnChart();
        m->Sp_W_SuNap.setText(5, 3, QStringLiteral("10,000"));
        m->Sp_W_SuNap.setText(5, 4, QStringLiteral("10,000"));
        m->Sp_W_SuNap.setText(5, 5, QString::fromLatin1(entry));
        m->collectionChanged(5, 5);
        const QList<Verdict> told = m->takeNotices();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.at(0).text.startsWith(QStringLiteral("수납금액(카드)에는"))) << told.at(0).text.toStdString();
        EXPECT_EQ(m->Sp_W_SuNap.text(5, 4), QStringLiteral("10,000")) << "the cash stays";
        EXPECT_FALSE(m->typedAmountsCheck().ok);
        // The cursor goes to the refused cell so that the clerk can correct it.
        EXPECT_EQ(m->Sp_W_SuNap.activeRow(), 5);
        EXPECT_EQ(m->Sp_W_SuNap.activeCol(), 5);
    }
}

// In row 5 the entry 50 would be read as half of 10,000; in row 4 it stays as typed and no total
// appears.
TEST(BillRuleRows, OnlyTheAmountRowReacts)
{
    ChartRec().List.Price_S_SuNap_S = 10000;
    PublicState::SuNap_Skip_B = true;
    auto m = deskOnChart();
    m->Sp_W_InPrice.setText(4, 2, QStringLiteral("50"));
    m->billChanged(4);
    EXPECT_EQ(m->Sp_W_InPrice.text(4, 2), QStringLiteral("50"));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 3), QString());
    EXPECT_TRUE(PublicState::SuNap_Skip_B);
}

// With the passbook on, the base is the new payment row's 8,000, not the visit's 20,000: -50 gives
// a bill of 4,000 and a discount of 4,000. The 1 in the cash cell shows that the split is not
// recomputed.
TEST(BillRulePassbook, TakesTheNewRowsAmountAndLeavesTheSplit)
{
    usePassbook(true);
    ChartRec().List.Price_S_SuNap_S = 20000;
    orv::chart::Bank_New().Price_S_SuNapHal_S = 8000;
    auto m = deskOnChart();
    m->Sp_W_SuNap.setText(5, 4, QStringLiteral("1"));
    m->Sp_W_InPrice.setText(5, 2, QStringLiteral("-50"));
    m->billChanged(5);
    EXPECT_EQ(m->Sp_W_InPrice.text(5, 2), QStringLiteral("4,000"));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 2), QStringLiteral("4,000"));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 3), QStringLiteral("4,000"));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 4), QStringLiteral("1"));
}

// row and col name the cell the entry is typed into; the texts after it are what row 5 shows once
// the split is recomputed.
struct CollectionCase {
    const char *name;
    int row, col;
    const char *entry;
    const char *discount, *total, *cash, *card;
};

// The amount to collect is 10,000; today's outstanding 1,000, cash 6,000,
// card 3,000 before the entry.
const CollectionCase kCollections[] = {
    {"total_above_100_is_an_amount", 5, 3, "7000", "3,000", "7,000", "3,000", "3,000"},
    {"total_100_is_a_percentage", 5, 3, "100", "0", "10,000", "6,000", "3,000"},
    {"total_50_is_half", 5, 3, "50", "5,000", "5,000", "1,000", "3,000"},
    {"total_minus_10_is_ten_percent_off", 5, 3, "-10", "1,000", "9,000", "5,000", "3,000"},
    {"total_above_the_amount_gives_no_discount", 5, 3, "12000", "0", "12,000", "8,000", "3,000"},
    {"cash_recomputes_the_card", 5, 4, "2000", "0", "10,000", "2000", "7,000"},
    {"card_recomputes_the_cash", 5, 5, "4000", "0", "10,000", "5,000", "4000"},
    {"card_above_the_rest_leaves_no_cash", 5, 5, "12000", "0", "10,000", "0", "12000"},
    {"outstanding_recomputes_the_cash", 3, 3, "2000", "0", "10,000", "5,000", "3,000"},
    {"outstanding_balance_changes_nothing", 3, 2, "500", "0", "10,000", "6,000", "3,000"},
};

class CollectionRule : public ::testing::TestWithParam<CollectionCase> {};

// A new total or outstanding amount moves the cash: 7000 leaves 7,000 - 1,000 - 3,000 = 3,000 with
// the card unchanged. Typing the cash moves the card, 10,000 - 1,000 - 2,000 = 7,000, and typing
// the card moves the cash, which stops at 0 when the card alone exceeds the rest. A typed cash or
// card amount keeps its text without separators, while computed cells get them.
TEST_P(CollectionRule, RecomputesTheSplit)
{
    const CollectionCase &c = GetParam();
    ChartRec().List.Price_S_SuNap_S = 10000;
    auto m = deskOnChart();
    SpreadModel &g = m->Sp_W_SuNap;
    g.setText(3, 3, QStringLiteral("1,000"));
    g.setText(5, 2, QStringLiteral("0"));
    g.setText(5, 3, QStringLiteral("10,000"));
    g.setText(5, 4, QStringLiteral("6,000"));
    g.setText(5, 5, QStringLiteral("3,000"));
    // The entry goes in last, over a split that adds up: 1,000 + 6,000 + 3,000 = 10,000.
    g.setText(c.row, c.col, QString::fromLatin1(c.entry));
    m->collectionChanged(c.row, c.col);
    EXPECT_EQ(g.text(5, 2), QString::fromLatin1(c.discount));
    EXPECT_EQ(g.text(5, 3), QString::fromLatin1(c.total));
    EXPECT_EQ(g.text(5, 4), QString::fromLatin1(c.cash));
    EXPECT_EQ(g.text(5, 5), QString::fromLatin1(c.card));
}

INSTANTIATE_TEST_SUITE_P(Desk, CollectionRule, ::testing::ValuesIn(kCollections), orvtest::caseName);

// t is the percentage text handed to DiscountApply(); a minus means that much off.
struct UninsuredCase {
    const char *name;
    const char *t;
    const char *bill, *discount, *total;
};

// Insured share 8,000, uninsured 12,000, 20,000 to collect.
const UninsuredCase kUninsured[] = {
    {"percentage_of_the_uninsured_part_plus_the_share", "50", "14,000", "6,000", "14,000"},
    {"minus_takes_the_percentage_of_the_uninsured_part_off", "-30", "16,400", "3,600", "16,400"},
    {"above_100_keeps_the_bill", "150", "20,000", "0", "20,000"},
};

class UninsuredDiscount : public ::testing::TestWithParam<UninsuredCase> {};

// The percentage touches only the uninsured 12,000: 50 gives 8,000 + 6,000 = 14,000, and -30 takes
// 3,600 off 20,000. Above 100 the bill stays. No card or outstanding amount is set, so the cash
// equals the total.
TEST_P(UninsuredDiscount, DiscountApply)
{
    const UninsuredCase &c = GetParam();
    Class_W_Rec_List &v = ChartRec().List;
    v.Price_B_Bu_S = 8000;
    v.Price_S_Bi_S = 12000;
    v.Price_S_SuNap_S = 20000;
    auto m = deskOnChart();
    m->Sp_W_InPrice.setText(5, 2, QStringLiteral("20,000"));
    m->DiscountApply(QString::fromLatin1(c.t));
    EXPECT_EQ(m->Sp_W_InPrice.text(5, 2), QString::fromLatin1(c.bill));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 2), QString::fromLatin1(c.discount));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 3), QString::fromLatin1(c.total));
    EXPECT_EQ(m->Sp_W_SuNap.text(5, 4), QString::fromLatin1(c.total));
}

INSTANTIATE_TEST_SUITE_P(Desk, UninsuredDiscount, ::testing::ValuesIn(kUninsured), orvtest::caseName);

// What the write-back leaves in the visit row and the new payment row.
struct WriteBack {
    // The case table and writtenBack() fill these members by position, so a new or moved member
    // has to be changed in both. newHal and newDc belong to the new payment row, the others to the
    // visit row.
    double suNap = 0, suNapedII = 0, suNapII = 0, miSu = 0, miSuIp = 0, miSuIpCD = 0, dc = 0;
    short swSuNap = 0, degi = 0, psNo = 0;
    const char *nurse = "";
    double newHal = 0, newDc = 0;
};

struct WriteBackCase {
    const char *name;
    bool passbook, exit, insertOnly, chaYek, hold;
    short oldSuNap;
    WriteBack expected;
};

// Before: bill 10,000; collection (3,3) 1,000, (3,4) 500, (3,5) 200, DC 700,
// total 9,300, cash 5,100, card 3,200, confirmed; prescription box 00042.
// The visit row holds 4,000 collected, number 7, 200 to collect outside and
// the stamp "old"; earlier rows: 3,000 collected, 500 discount, 100 unpaid,
// 50 and 60 outstanding paid off.
const WriteBackCase kWriteBacks[] = {
    {"normal", false, false, false, false, false, 0,
     {9300, 9300, 3200, 1000, 500, 200, 700, 1, 9, 42, "desk", 0, 0}},
    {"normal_on_hold", false, false, false, false, true, 0,
     {9300, 9300, 3200, 1000, 500, 200, 700, 1, 2, 42, "desk", 0, 0}},
    {"normal_confirmed_before_keeps_the_stamp", false, false, false, false, false, 1,
     {9300, 9300, 3200, 1000, 500, 200, 700, 1, 9, 42, "old", 0, 0}},
    {"difference_keeps_the_total_collected", false, false, false, true, false, 0,
     {10000, 4000, 3200, 1000, 500, 200, 700, 1, 9, 42, "desk", 0, 0}},
    {"closing_at_once_writes_the_bill", false, true, false, false, false, 0,
     {10000, 10000, 0, 0, 0, 0, 0, 0, 9, 42, "old", 0, 0}},
    {"save_only_writes_the_number", false, true, true, false, false, 0,
     {0, 4000, 0, 0, 0, 0, 0, 1, 0, 42, "old", 0, 0}},
    {"passbook", true, false, false, false, false, 0,
     {13000, 13000, 0, 100, 50, 60, 1200, 1, 9, 42, "desk", 10000, 700}},
    {"passbook_closing_at_once", true, true, false, false, false, 0,
     {13000, 13000, 0, 0, 0, 0, 500, 0, 9, 42, "old", 10000, 0}},
};

// Without the passbook the visit takes the desk's total of 9,300; a difference keeps the 4,000
// already collected, and closing at once takes the bill of 10,000. With it, the visit sums the
// rows: 3,000 + 10,000 = 13,000 collected and 500 + 700 = 1,200 discount, while the unpaid amounts
// come from the earlier rows. The stamp becomes the user's name only when the desk confirms a
// visit that was not confirmed before.
class WriteBacks : public ::testing::TestWithParam<WriteBackCase> {};

WriteBack writtenBack()
{
    const Class_W_Rec_List &v = ChartRec().List;
    const Class_W_Bank &n = orv::chart::Bank_New();
    // The stamp is left empty because the struct holds a bare char pointer, which would outlive
    // the bytes of a converted QString. expectWriteBack() compares the visit row's name directly.
    WriteBack w{v.Price_S_SuNap_S, v.Price_S_SuNapedII_S, v.Price_S_SuNapII_S, v.Price_S_MiSu_S,
                v.Price_S_MiSuIp_S, v.Price_S_MiSuIpCD_S, v.Price_S_DC_S, v.Sw_SuNap_I, v.SW_Degi_I,
                v.Number_PS_I, "", n.Price_S_SuNapHal_S, n.Price_S_DC_S};
    return w;
}

void expectWriteBack(const WriteBack &got, const WriteBack &want)
{
    EXPECT_EQ(got.suNap, want.suNap);
    EXPECT_EQ(got.suNapedII, want.suNapedII);
    EXPECT_EQ(got.suNapII, want.suNapII);
    EXPECT_EQ(got.miSu, want.miSu);
    EXPECT_EQ(got.miSuIp, want.miSuIp);
    EXPECT_EQ(got.miSuIpCD, want.miSuIpCD);
    EXPECT_EQ(got.dc, want.dc);
    EXPECT_EQ(got.swSuNap, want.swSuNap);
    EXPECT_EQ(got.degi, want.degi);
    EXPECT_EQ(got.psNo, want.psNo);
    EXPECT_EQ(ChartRec().List.Nm_Nurse_T, QString::fromLatin1(want.nurse));
    EXPECT_EQ(got.newHal, want.newHal);
    EXPECT_EQ(got.newDc, want.newDc);
}

// The second run must start from the earlier rows and the grids, not from its own result: adding
// to the visit row would turn the passbook's 13,000 into 23,000.
TEST_P(WriteBacks, SameResultWhenRunTwice)
{
    const WriteBackCase &c = GetParam();
    usePassbook(c.passbook);
    UserRec().UserName_T = QStringLiteral("desk");
    PublicState::BoRou_Key_B = c.hold;
    Class_W_Rec_List &v = ChartRec().List;
    v.Price_S_SuNapedII_S = 4000;
    v.Number_PS_I = 7;
    v.Sw_SuNap_I = 1;
    v.Nm_Nurse_T = QStringLiteral("old");
    Class_W_Bank &paid = orv::chart::Bank_Paid();
    paid.AP_Price_S_SuNapHal_S = 3000;
    paid.AP_Price_S_DC_S = 500;
    paid.AP_Price_S_MiSu_S = 100;
    paid.AP_Price_S_MiSuIp_CH_S = 50;
    paid.AP_Price_S_MiSuIp_CD_S = 60;
    orv::chart::Cash_Desk().Exit_Sw_B = c.exit;
    orv::chart::Cash_Desk().ChartInsert_Only_Sw = c.insertOnly;
    auto m = deskOnChart();
    m->Old_SuNap_I = c.oldSuNap;
    m->ChaYek_Sw_B = c.chaYek;
    m->Mask_W_Ps = QStringLiteral("00042");
    m->Sp_W_InPrice.setText(5, 2, QStringLiteral("10,000"));
    // Each entry is row, column and text; the last one, cell (5, 6), marks the collection as
    // confirmed.
    const char *cells[][3] = {{"3", "3", "1,000"}, {"3", "4", "500"}, {"3", "5", "200"}, {"5", "2", "700"},
                              {"5", "3", "9,300"}, {"5", "4", "5,100"}, {"5", "5", "3,200"}, {"5", "6", "1"}};
    for (const auto &cell : cells)
        m->Sp_W_SuNap.setText(QString::fromLatin1(cell[0]).toInt(), QString::fromLatin1(cell[1]).toInt(),
                              QString::fromLatin1(cell[2]));
    m->PaymentSum();
    expectWriteBack(writtenBack(), c.expected);
    m->PaymentSum();
    expectWriteBack(writtenBack(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Desk, WriteBacks, ::testing::ValuesIn(kWriteBacks), orvtest::caseName);

// The first fields set the switches and the states before closing, the last three are the states
// expected after it.
struct CloseCase {
    const char *name;
    bool hold, orderSent, labOption;
    short labBefore, paperBefore;
    short degi, lab, paper;
};

// The visit ends in 9, or in 2 when on hold. The lab option turns a lab state of 1 into 9 but
// leaves 0 alone. An order paper sent sets the paper state to 1 even over 9; otherwise each
// closing moves it one step, 1 to 3 and 3 to 9, and 2 and 9 stay.
const CloseCase kCloses[] = {
    {"finished", false, false, false, 1, 0, 9, 1, 0},
    {"on_hold", true, false, false, 1, 0, 2, 1, 0},
    {"lab_option_finishes_the_lab", false, false, true, 1, 0, 9, 9, 0},
    {"lab_option_leaves_no_lab", false, false, true, 0, 0, 9, 0, 0},
    {"order_paper_sent", false, true, false, 0, 9, 9, 0, 1},
    {"paper_1_becomes_3", false, false, false, 0, 1, 9, 0, 3},
    {"paper_3_becomes_9", false, false, false, 0, 3, 9, 0, 9},
    {"paper_9_stays", false, false, false, 0, 9, 9, 0, 9},
    {"paper_2_stays", false, false, false, 0, 2, 9, 0, 2},
};

class CloseStates : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseStates, ExitClick)
{
    const CloseCase &c = GetParam();
    PublicState::BoRou_Key_B = c.hold;
    PublicState::Order_Sent_B = c.orderSent;
    Setup_Rec().User.Etc_BoRouToLabHakIn_B = c.labOption;
    Class_W_Rec_List &v = ChartRec().List;
    v.SW_Lab_I = c.labBefore;
    v.SW_Etc1_I = c.paperBefore;
    auto m = deskOnChart();
    // The box holds text with leading zeros; the visit row gets the number 123.
    m->Mask_W_Ps = QStringLiteral("00123");
    m->exitClick();
    EXPECT_EQ(v.SW_Degi_I, c.degi);
    EXPECT_EQ(v.SW_Lab_I, c.lab);
    EXPECT_EQ(v.SW_Etc1_I, c.paper);
    EXPECT_EQ(v.Number_PS_I, 123);
}

INSTANTIATE_TEST_SUITE_P(Desk, CloseStates, ::testing::ValuesIn(kCloses), orvtest::caseName);

// The switches are set before the desk loads, so load() has to leave them alone, while counts left
// from an earlier visit must not carry over.
TEST(CashDeskLoad, ClearsTheCountersAndKeepsTheSwitches)
{
    orv::chart::CashDesk &desk = orv::chart::Cash_Desk();
    desk.Exit_Sw_B = true;
    desk.Print_Only_Sw = true;
    desk.JuSa_Count_I = 4;
    desk.Ps_Count_I = 2;
    auto m = deskOnChart();
    m->FirstActivate_Sw_B = false;
    m->load();
    EXPECT_TRUE(m->FirstActivate_Sw_B);
    EXPECT_EQ(desk.JuSa_Count_I, 0);
    EXPECT_EQ(desk.Ps_Count_I, 0);
    EXPECT_TRUE(desk.Exit_Sw_B);
    EXPECT_TRUE(desk.Print_Only_Sw);
    EXPECT_EQ(m->caption, u("진료비"));
    EXPECT_EQ(CashDeskModel::printerItems().size(), 14);
    // The number in front of the last entry equals its index in the list.
    EXPECT_EQ(CashDeskModel::printerItems().at(13), u("13.SRP770-라벨프린터"));
}

} // namespace
