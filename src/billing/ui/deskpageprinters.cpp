/*
 * Supplies the print device for the cash desk's page jobs: each call makes a new QPrinter owned by
 * the caller, or returns null when the printer is not valid.
 */
#include "billing/ui/deskpageprinters.h"

#include "billing/desk/cashdeskhooks.h"

#include <QPrinter>

namespace orv::billing {

void installDeskPagePrinters()
{
    cashDeskHooks().pageJob = [](const QString &name) -> std::unique_ptr<QPagedPaintDevice> {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!name.isEmpty())
            printer->setPrinterName(name);
        if (!printer->isValid())
            return nullptr;
        return printer;
    };
}

} // namespace orv::billing
