#pragma once

namespace orv::billing {

// Fills the cash desk's pageJob hook: a QPrinter job per document on the
// named printer, or on the system's default printer when no name is given.
void installDeskPagePrinters();

} // namespace orv::billing
