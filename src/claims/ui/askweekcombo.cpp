/*
 * Refills a combo box with a month's claim weeks, clearing it first so repeated calls don't add
 * up.
 */
#include "claims/ui/askweekcombo.h"

#include "claims/targets/claimweeks.h"

#include <QComboBox>

namespace M_DefModule {

void Fill_AskWeek_Combo(const QString &year, const QString &month, QComboBox *combo)
{
    combo->clear();
    combo->addItems(AskWeek_Items(year, month));
    combo->setCurrentIndex(0);
}

} // namespace M_DefModule
