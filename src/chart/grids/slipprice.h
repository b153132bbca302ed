#pragma once
#include <QString>

#include <functional>

// The visit's amounts in the administration chart's patient panels.
namespace orv::chart {

class ChartScreen;

// An amount as "###,###,###": whole won, rounded half away from zero, with
// thousands commas; 0 gives the empty text.
QString slipAmountText(double amount);

// SlipPrice_Show: the age of Panel_W_Inf(3) goes into ChartRec()'s visit
// row, `screenToRecord` copies the screen into ChartRec() and prices it,
// and Panel_W_Inf(4), (5) and (6) show the visit row's total, patient
// share and insurer share.
void SlipPrice_Show(ChartScreen &screen, const std::function<void(ChartScreen &)> &screenToRecord);

} // namespace orv::chart
