#pragma once

namespace orv::billing {

// Installs the engine W_SumPrice() as the chart's FeeEngine.
void installFeeEngine();

} // namespace orv::billing
