#pragma once
#include "app/base/hookslot.h"
#include <memory>

namespace orv::app {
class SpreadModel;
}

namespace orv::chart {

// The fee engine as the chart windows, the chart save and the claims
// recalculation reach it; billing installs its engine at start-up. The
// built-in form stands in until then: it prices nothing, sets the visit's
// totals and shares to 0 and leaves the calculation grid alone.
class FeeEngine
{
public:
    virtual ~FeeEngine() = default;

    // Prices ChartRec(): the caller has filled the chart, cleared the
    // head's calculation fields (Clear_Calc) and set the stay in
    // IpCalc_Record(). Writes no table and shows nothing.
    virtual void SumPrice();
    // 1 when the last calculation met one of the department's chronic-disease
    // codes, else 0.
    virtual short ManSung_Use_I() const;
    // Shows the last calculation of ChartRec() in the calculation grid.
    virtual void SumSpread_In(orv::app::SpreadModel &grid);
};

// The engine in use: the built-in form until one is installed.
FeeEngine &Fee_Engine();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const FeeEngine &inUse);
// Installs `engine`; nullptr puts the built-in form back.
void installFeeEngine(std::unique_ptr<FeeEngine> engine);

} // namespace orv::chart
