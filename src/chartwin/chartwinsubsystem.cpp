#include "chartwin/chartwinsubsystem.h"

#include "chartwin/shell/charthooks.h"

namespace orv::chartwin {

void registerRules() {}

void resetState() { resetChartHooks(); }

} // namespace orv::chartwin
