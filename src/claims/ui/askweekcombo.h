#pragma once
#include <QString>

class QComboBox;

namespace M_DefModule {

// Fills `combo` with the claim-week items of the year and month
// (AskWeek_Items) and selects the first, "0 : 월단위통합".
void Fill_AskWeek_Combo(const QString &year, const QString &month, QComboBox *combo);

} // namespace M_DefModule
