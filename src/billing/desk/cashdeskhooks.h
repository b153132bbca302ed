#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace orv::billing {

// Where the cash desk's documents go, the one place where the desk's rules
// need what only its windows build: the page printers (Qt's print support
// belongs to the windows library). Filled by billing's windows library
// (registerWindows); resetCashDeskHooks() brings the defaults back.
struct CashDeskHooks {
    // A page job on printer `name` (empty: the program's default printer),
    // sent when the device is destroyed; null when it cannot be used.
    // Filled by the windows (a QPrinter job). Default: no page printer
    // (null), so a page document is reported as not printed.
    std::function<std::unique_ptr<QPagedPaintDevice>(const QString &name)> pageJob;
    // One dot-printer document to port `port` ("LPT1".."LPT8"), all its
    // copies in one opening. Default: orv::app::writePortText; nobody
    // replaces it but the tests.
    std::function<orv::app::Verdict(const QString &port, const QByteArray &bytes)> port;
};
CashDeskHooks &cashDeskHooks();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const CashDeskHooks &hooks);
void resetCashDeskHooks();

} // namespace orv::billing
