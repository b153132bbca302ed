#include "chartwin/chartwinsubsystem.h"

#include "chartwin/opening/patientopening.h"
#include "chartwin/shell/charthooks.h"

namespace orv::chartwin {

void registerRules() {}

void resetState()
{
    resetChartHooks();
    Opening::resetReportTableCheck();
}

} // namespace orv::chartwin
