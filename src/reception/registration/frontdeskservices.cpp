#include "reception/registration/frontdeskservices.h"

namespace orv::reception {

namespace {

Balances builtInBalances()
{
    return {[](const QString &, short) { return 0.0; }, [](const QString &, const QString &) { return 0.0; },
            [](const QString &, short) { return 0.0; }};
}

PaymentPanels builtInPanels()
{
    return {[] {}, [] {}, [](const QString &, const QString &) {}};
}

FrontDeskLists builtInLists()
{
    return {[](const QString &) { return false; }, [] { return short(-1); }, [] { return short(-1); }, [] {}, [] {},
            [] {},                                [] { return QStringList(); }, [] { return QStringList(); }};
}

Balances g_balances = builtInBalances();
PaymentPanels g_panels = builtInPanels();
FrontDeskLists g_lists = builtInLists();

} // namespace

Balances &balances() { return g_balances; }
PaymentPanels &paymentPanels() { return g_panels; }
FrontDeskLists &frontDeskLists() { return g_lists; }

void resetFrontDeskServices()
{
    g_balances = builtInBalances();
    g_panels = builtInPanels();
    g_lists = builtInLists();
}

} // namespace orv::reception
