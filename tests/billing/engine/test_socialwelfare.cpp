/*
 * Prices visits at a clinic with the social-welfare setting on and checks that one flat automatic
 * line takes the place of the ordered fees. flatFees extends the fixture's fee table, welfareVisit
 * builds a chart of five lines, and price fills in that chart in place, so the expectations read
 * the chart after the call as well as the counts it returns. The parameterized test runs the same
 * visit once for each row of kWelfare. The last test covers kinds and a setting that keep
 * line-by-line pricing.
 */
#include "app/rules/class_w_const.h"
#include "billing/engine/enginefixture.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orvtest::engine;
using orvtest::u;

namespace {

// The flat fees: 152.35 points (10,410 won) for insured kinds, 100 points
// (6,830 won) for medical aid.
orv::app::ZxTable flatFees()
{
    // Rows 163 and 164 are set on top of the shared fixture table. At 68.3 won a point, 152.35
    // points come to 10,405.5 won, which rounds to the 10,410 expected below.
    orv::app::ZxTable zx = feeTable();
    zx[163] = {QStringLiteral("AA222"), 152.35f, 0, 0};
    zx[164] = {QStringLiteral("AA223"), 100, 0, 0};
    return zx;
}

// A first visit with an in-house drug, a laboratory fee, a drug on the
// outside prescription, the anaesthetist's name and a sterilisation.
std::unique_ptr<ChartRecord> welfareVisit(short kind)
{
    auto chart = visit(kind);
    chart->List.BunChoJeJin_I = 1;
    // Both counters start at 5, so the zeros expected after pricing show that they were reset and
    // not merely left alone.
    chart->List.TooYakNebok_I = 5;
    chart->List.TooYakJoosa_I = 5;
    addDrug(*chart, 1, 150, 3);
    addFee(*chart, 2, 123.45, QStringLiteral("B1010"));
    addDrug(*chart, 3, 150, 3).Ps_I = 1;
    // addFee returns a reference to the line inside the chart, so the fields changed here are the
    // ones price reads.
    Class_W_Rec_Chart_Slip &name = addFee(*chart, 4, 0, QStringLiteral("NM1"));
    name.BunBoHum_I = 45;
    name.Nm_T = u("김마취");
    Class_W_Rec_Chart_Slip &surgery = addFee(*chart, 5, 500, QStringLiteral("ST1"));
    surgery.BunBoHum_I = 27;
    surgery.BunHakJang_I = 13;
    return chart;
}

struct WelfareCase {
    const char *name;
    short kind;
    const char *code, *codeY;
    // won is the whole bill, share the patient's part of it and toCollect the amount left to
    // collect. Kind 0 has a share of 0 and still collects 10,410 won, cut to 10,400.
    double won, share, toCollect;
};

const WelfareCase kWelfare[] = {
    {"insured", 1, "zx163", "AA222", 10410, 1500, 1500},
    {"general_pays_the_fee", 0, "zx163", "AA222", 10410, 0, 10400},
    {"public_servant_injury", 16, "zx163", "AA222", 10410, 0, 0},
    {"joint_care", 18, "zx163", "AA222", 10410, 0, 0},
    {"medical_aid_1", 2, "zx164", "AA223", 6830, 1000, 1000},
    {"medical_aid_2_with_outside_prescription", 3, "zx164", "AA223", 6830, 1000, 1000},
    {"medical_aid_disabled", 4, "zx164", "AA223", 6830, 700, 700},
};

class SocialWelfareClinic : public ::testing::TestWithParam<WelfareCase>
{
};

TEST_P(SocialWelfareClinic, OneFlatLineInPlaceOfTheOrderedFees)
{
    const WelfareCase &c = GetParam();
    auto chart = welfareVisit(c.kind);
    orv::billing::PricingInputs in;
    in.socialWelfare = true;
    const Class_W_SumPrice e = price(*chart, flatFees(), in);

    EXPECT_EQ(e.SlipCount_I, 5);
    // Five ordered lines and the flat one make 6. The check is fatal because the expectations on
    // slot 6 mean nothing without that line.
    ASSERT_EQ(e.SlipLast_I, 6) << "no consultation or automatic line";
    EXPECT_EQ(e.PsCount_I, 1);
    for (int i : {1, 2}) {
        const Class_W_Rec_Chart_Slip &l = chart->Slip(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(l.Hang_T.isEmpty());
        EXPECT_TRUE(l.Mok_T.isEmpty());
        EXPECT_DOUBLE_EQ(l.Price_S, 0);
    }
    EXPECT_EQ(chart->Slip(3).Hang_T, u("03")) << "the outside prescription keeps its item";
    // The outside prescription is still assigned to subtotal row 21, but the loop over the
    // subtotals below expects no amount there.
    EXPECT_EQ(chart->Slip(3).SoGeRow_I, 21);
    EXPECT_EQ(chart->Slip(4).Hang_T, u("MA"));
    EXPECT_EQ(chart->Slip(5).Hang_T, u("08"));
    EXPECT_DOUBLE_EQ(chart->Slip(5).Price_S, 0) << "classified, not priced";

    const Class_W_Rec_Chart_Slip &l = chart->Slip(6);
    EXPECT_EQ(l.Sw_I, Class_W_Const::Slip_AutoSuGa_I);
    EXPECT_EQ(l.Nm_T, u("사회복지시설개설의원외래진료비"));
    EXPECT_EQ(l.Code_T, u(c.code));
    EXPECT_EQ(l.CodeY_T, u(c.codeY));
    EXPECT_EQ(l.BunChongGu_I, 1);
    EXPECT_EQ(l.BunILBan_I, 1);
    EXPECT_EQ(l.Hang_T, u("01"));
    EXPECT_EQ(l.Mok_T, u("02"));
    EXPECT_EQ(l.I_II_I, 1);
    EXPECT_DOUBLE_EQ(l.Day_S, 1);
    EXPECT_DOUBLE_EQ(l.DosAsk_S, 1);
    EXPECT_DOUBLE_EQ(l.DanGa_S, c.won);
    EXPECT_DOUBLE_EQ(l.Price_S, c.won);
    EXPECT_EQ(l.SoGeRow_I, 3);

    const Class_W_Rec_Chart_Head &h = chart->Head;
    for (short r = 1; r <= Class_W_Rec_Chart_Head::kSoGeRows; ++r) {
        SCOPED_TRACE(r);
        // The flat fee stands in row 3 alone; an amount in another row would mean that an ordered
        // line was still being added up.
        EXPECT_DOUBLE_EQ(h.SoGe_Je_S(r), r == 3 ? c.won : 0);
        EXPECT_DOUBLE_EQ(h.SoGe_Su_S(r), 0);
        EXPECT_DOUBLE_EQ(h.SoGe_He_S(r), 0);
    }
    const Class_W_Rec_List &v = chart->List;
    EXPECT_DOUBLE_EQ(v.Price_B_Tot_S, c.won);
    EXPECT_DOUBLE_EQ(v.Price_B_Bu_S, c.share);
    EXPECT_DOUBLE_EQ(v.Price_S_SuNap_S, c.toCollect);
    EXPECT_EQ(v.YouYangilSu_I, 1);
    EXPECT_EQ(v.TooYakNebok_I, 0);
    EXPECT_EQ(v.TooYakJoosa_I, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SocialWelfareClinic, ::testing::ValuesIn(kWelfare), orvtest::caseName);

// Inpatients, car insurance and a clinic without the setting are priced
// line by line.
TEST(SocialWelfareRules, OtherKindsAndClinicsPriceTheirLines)
{
    struct {
        short kind;
        bool welfare;
    } const kOthers[] = {{12, true}, {7, true}, {1, false}};
    for (const auto &o : kOthers) {
        SCOPED_TRACE(o.kind);
        auto chart = welfareVisit(o.kind);
        chart->Slip(5).BunHakJang_I = 0; // a plain surgery: no sterilisation visit
        orv::billing::PricingInputs in;
        in.socialWelfare = o.welfare;
        price(*chart, flatFees(), in);
        // The drug keeps its own price, 150 won for 3 days, which is 450.
        EXPECT_DOUBLE_EQ(chart->Slip(1).Price_S, 450);
        for (int i = 1; i <= ChartRecord::kOrderLines; ++i)
            EXPECT_NE(chart->Slip(i).Code_T, u("zx163"));
    }
}

} // namespace
