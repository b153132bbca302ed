/*
 * Lets the chart reach the fee engine through its FeeEngine interface. The adapter holds no state:
 * its calls go to the one W_SumPrice() instance, where ManSung_Use_I keeps the last calculation's
 * value.
 */
#include "billing/engine/billingfeeengine.h"

#include "billing/engine/class_w_sumprice.h"
#include "chart/services/feeengine.h"

#include <memory>

namespace orv::billing {

namespace {

class SumPriceEngine : public orv::chart::FeeEngine
{
public:
    void SumPrice() override { W_SumPrice().SumPrice(); }
    short ManSung_Use_I() const override { return W_SumPrice().ManSung_Use_I; }
    void SumSpread_In(orv::app::SpreadModel &grid) override { W_SumPrice().SumSpread_In(grid); }
};

} // namespace

void installFeeEngine() { orv::chart::installFeeEngine(std::make_unique<SumPriceEngine>()); }

} // namespace orv::billing
