/*
 * Holds the one set of output hooks the cash desk prints through, and restores or lists it. The
 * set is built with its defaults on first use, and a reset assigns fresh defaults into the same
 * object.
 */
#include "billing/desk/cashdeskhooks.h"

#include "app/devices/subfunction_printports.h"

#include <QPagedPaintDevice>

namespace orv::billing {

namespace {

CashDeskHooks defaultHooks()
{
    return {[](const QString &) { return std::unique_ptr<QPagedPaintDevice>(); },
            [](const QString &port, const QByteArray &bytes) { return orv::app::writePortText(port, bytes); }};
}

} // namespace

CashDeskHooks &cashDeskHooks()
{
    static CashDeskHooks hooks = defaultHooks();
    return hooks;
}

void resetCashDeskHooks() { cashDeskHooks() = defaultHooks(); }

} // namespace orv::billing

namespace orv::billing {

orv::app::HookSlots hookSlots(const CashDeskHooks &h)
{
    // Stops the build when the struct no longer holds exactly two hooks, so a new one cannot be
    // left out below.
    static_assert(orv::app::holdsHooks<CashDeskHooks>(2), "every hook of CashDeskHooks is listed here");
    return {
        {QStringLiteral("CashDeskHooks::pageJob"), bool(h.pageJob), QString()},
        {QStringLiteral("CashDeskHooks::port"), bool(h.port), QString()},
    };
}

} // namespace orv::billing
