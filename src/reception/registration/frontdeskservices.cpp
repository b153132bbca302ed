/*
 * Holds the replaceable functions through which reception reaches balances, payment panels and day
 * lists. The accessors hand out references to one shared set of each, so a function assigned there
 * serves later callers until resetFrontDeskServices() puts the built-in one back. The hookSlots()
 * overloads list the hooks by name and tell whether each is filled.
 */
#include "reception/registration/frontdeskservices.h"

namespace orv::reception {

namespace {

Balances builtInBalances()
{
    // Zero keeps the balance caption bare, since loadPatient shows only amounts above 0.
    return {[](const QString &, short) { return 0.0; }, [](const QString &, const QString &) { return 0.0; },
            [](const QString &, short) { return 0.0; }};
}

PaymentPanels builtInPanels()
{
    // Functions that do nothing, not empty ones: clearPanel calls its hook unchecked, and calling
    // an empty std::function throws.
    return {[] {}, [] {}, [](const QString &, const QString &) {}};
}

FrontDeskLists builtInLists()
{
    // Values go to the members by position. Several hooks share a type, so swapping the two timer
    // functions, for example, would still compile.
    return {[](const QString &) { return false; }, [] { return short(-1); }, [] { return short(-1); }, [] {}, [] {},
            [] {},                                [] { return QStringList(); }, [] { return QStringList(); }};
}

// These are set up during static initialization, so static initializers in other source files must
// not rely on them.
Balances g_balances = builtInBalances();
PaymentPanels g_panels = builtInPanels();
FrontDeskLists g_lists = builtInLists();

} // namespace

Balances &balances() { return g_balances; }
PaymentPanels &paymentPanels() { return g_panels; }
FrontDeskLists &frontDeskLists() { return g_lists; }

void resetFrontDeskServices()
{
    // Assigns in place, so references already handed out stay valid, while a hook copied out
    // earlier keeps its old function.
    g_balances = builtInBalances();
    g_panels = builtInPanels();
    g_lists = builtInLists();
}

} // namespace orv::reception

namespace orv::reception {

orv::app::HookSlots hookSlots(const Balances &h)
{
    static_assert(orv::app::holdsHooks<Balances>(3), "every hook of Balances is listed here");
    // The bool tells whether the hook holds a function, without calling it. Built-in forms count
    // as filled too.
    return {
        {QStringLiteral("Balances::Misu_Find_S"), bool(h.Misu_Find_S), QString()},
        {QStringLiteral("Balances::Misu_Gein_S"), bool(h.Misu_Gein_S), QString()},
        {QStringLiteral("Balances::Bank_Misu_S"), bool(h.Bank_Misu_S), QString()},
    };
}

} // namespace orv::reception

namespace orv::reception {

orv::app::HookSlots hookSlots(const PaymentPanels &h)
{
    static_assert(orv::app::holdsHooks<PaymentPanels>(3), "every hook of PaymentPanels is listed here");
    return {
        {QStringLiteral("PaymentPanels::Clear_SuNapB"), bool(h.Clear_SuNapB), QString()},
        {QStringLiteral("PaymentPanels::Clear_JangBu_Panel"), bool(h.Clear_JangBu_Panel), QString()},
        {QStringLiteral("PaymentPanels::Load_Passbook_Rows"), bool(h.Load_Passbook_Rows), QString()},
    };
}

} // namespace orv::reception

namespace orv::reception {

orv::app::HookSlots hookSlots(const FrontDeskLists &h)
{
    // A new hook needs both a line in the list below and a higher number here.
    static_assert(orv::app::holdsHooks<FrontDeskLists>(8), "every hook of FrontDeskLists is listed here");
    return {
        {QStringLiteral("FrontDeskLists::unpaidAtCashDesk"), bool(h.unpaidAtCashDesk), QString()},
        {QStringLiteral("FrontDeskLists::selectedKwa"), bool(h.selectedKwa), QString()},
        {QStringLiteral("FrontDeskLists::selectedRoom"), bool(h.selectedRoom), QString()},
        {QStringLiteral("FrontDeskLists::Refresh_Waiting_Lists"), bool(h.Refresh_Waiting_Lists), QString()},
        {QStringLiteral("FrontDeskLists::stopRefreshTimer"), bool(h.stopRefreshTimer), QString()},
        {QStringLiteral("FrontDeskLists::startRefreshTimer"), bool(h.startRefreshTimer), QString()},
        {QStringLiteral("FrontDeskLists::receptionSlipValues"), bool(h.receptionSlipValues), QString()},
        {QStringLiteral("FrontDeskLists::coverSheetValues"), bool(h.coverSheetValues), QString()},
    };
}

} // namespace orv::reception
