/*
 * Formats amounts for display and refreshes the patient panels from the visit row of ChartRec().
 */
#include "chart/grids/slipprice.h"

#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"

#include <cmath>

namespace orv::chart {

QString slipAmountText(double amount)
{
    const double won = std::round(amount);
    // Tested after rounding, so 0.4 and -0.4 also give the empty text.
    if (won == 0)
        return QString();
    QString digits = QString::number(std::fabs(won), 'f', 0);
    // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4, then
    // 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return won < 0 ? QLatin1Char('-') + digits : digits;
}

void SlipPrice_Show(ChartScreen &screen, const std::function<void(ChartScreen &)> &screenToRecord)
{
    // Set before the callback, which prices the visit.
    ChartRec().List.Age_T = screen.Panel_W_Inf.at(3);
    if (screenToRecord)
        screenToRecord(screen);
    const auto &list = ChartRec().List;
    screen.Panel_W_Inf.at(4) = slipAmountText(list.Price_B_Tot_S);
    screen.Panel_W_Inf.at(5) = slipAmountText(list.Price_B_Bu_S);
    screen.Panel_W_Inf.at(6) = slipAmountText(list.Price_B_Cho_S);
}

} // namespace orv::chart
