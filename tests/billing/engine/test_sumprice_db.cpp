#include "support/dbtest.h"

#include "app/db/schema.h"
#include "app/settings/setup_rec.h"
#include "billing/autofee/autofeestore.h"
#include "billing/billingschema.h"
#include "billing/billingsubsystem.h"
#include "billing/engine/enginefixture.h"
#include "chart/records/chartrec.h"
#include "chart/services/feeengine.h"
#include "chart/services/ipcalcrecord.h"
#include "support/cases.h"

using namespace orv::app;
using orvtest::u;

namespace {

// A version of the automatic fees whose first visit is `points` points at
// `unitValue` won a point, the other rows of the fixture table but an
// empty fixed copay.
QList<orv::billing::AutoFeeRow> feeVersion(float points, float unitValue)
{
    const ZxTable zx = orvtest::engine::feeTable();
    QList<orv::billing::AutoFeeRow> rows;
    for (int r = 1; r <= kZxRows; ++r)
        rows << orv::billing::AutoFeeRow{u("행 %1").arg(r), zx[std::size_t(r)].CodeY_T, zx[std::size_t(r)].PriceJe_S,
                                         zx[std::size_t(r)].PriceHeng_S, 0};
    rows[0].PriceJe_S = points;
    rows[42].PriceJe_S = unitValue;
    rows[43] = {}; // row 44, the fixed copay, left empty
    return rows;
}

class EnginePricing : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Schema::ensure(AdoEngine(), orv::billing::tables()));
        orv::billing::registerRules();
        Setup_Rec().User.UserKwaTabIndex = 1;
        ChartRec() = std::move(*orvtest::engine::visit(1));
        ChartRec().List.BunChoJeJin_I = 1;
        IpCalc_Record() = IpCalcRecord();
    }
};

TEST_P(EnginePricing, ThroughTheChartsFeeEngineWithTheVersionOfTheChartDate)
{
    ASSERT_EQ(orv::billing::saveAutoFee(u("20250101"), 1, feeVersion(100, 60)).ok, true);
    ASSERT_EQ(orv::billing::saveAutoFee(u("20260101"), 1, feeVersion(100, 68.3f)).ok, true);
    ASSERT_EQ(orv::billing::saveAutoFee(u("20260201"), 1, feeVersion(100, 99)).ok, true);

    orv::chart::Fee_Engine().SumPrice();

    const Class_W_Rec_Chart_Slip &consult = ChartRec().Slip(1);
    EXPECT_EQ(consult.Code_T, u("zx01"));
    EXPECT_EQ(consult.CodeY_T, u("AA154000"));
    EXPECT_DOUBLE_EQ(consult.DanGa_S, 6830) << "the version of 2026-01-01";
    EXPECT_DOUBLE_EQ(ChartRec().List.Price_B_Tot_S, 6830);
    EXPECT_DOUBLE_EQ(ChartRec().List.Price_B_Bu_S, 0) << "an empty copay row prices as 0";
    EXPECT_DOUBLE_EQ(ChartRec().List.Price_B_Cho_S, 6830);
    EXPECT_EQ(orv::chart::Fee_Engine().ManSung_Use_I(), 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(EnginePricing, AnEmptyFeeTablePricesAtZero)
{
    orv::chart::Fee_Engine().SumPrice();
    EXPECT_EQ(ChartRec().Slip(1).Code_T, u("zx01"));
    EXPECT_EQ(ChartRec().Slip(1).CodeY_T, u("000"));
    EXPECT_DOUBLE_EQ(ChartRec().Slip(1).Price_S, 0);
    EXPECT_DOUBLE_EQ(ChartRec().List.Price_S_SuNap_S, 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(EnginePricing);

} // namespace
