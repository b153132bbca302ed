/*
 * Splits an insurance code into its base and zero-padded modifiers, and overwrites single modifier
 * characters in place from rate-row codes.
 */
#include "billing/engine/insurancecode.h"

namespace orv::billing {

InsuranceCode InsuranceCode::of(const QString &codeY)
{
    const QString code = codeY.trimmed();
    InsuranceCode c;
    c.base = code.left(5);
    c.mods = code.mid(5, 3);
    while (c.mods.size() < 3)
        c.mods += QLatin1Char('0');
    return c;
}

void applyModifier(QString &mods, const QString &code)
{
    if (!code.contains(QLatin1Char('-')))
        return;
    const int pos = code.front().digitValue();
    if (pos < 1 || pos > 3 || mods.size() < 3)
        return;
    // The code "3-6" turns "000" into "006".
    mods[pos - 1] = code.back();
}

} // namespace orv::billing
