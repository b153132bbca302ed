#include "billing/ui/deskpageprinters.h"

#include "billing/deskprint/deskprinting.h"

#include <QPrinter>

namespace orv::billing {

void installDeskPagePrinters()
{
    deskPrinters().pageJob = [](const QString &name) -> std::unique_ptr<QPagedPaintDevice> {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!name.isEmpty())
            printer->setPrinterName(name);
        if (!printer->isValid())
            return nullptr;
        return printer;
    };
}

} // namespace orv::billing
