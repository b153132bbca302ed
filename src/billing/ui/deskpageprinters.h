#pragma once

namespace orv::billing {

// Gives the cash desk's documents their page printers: a QPrinter job per
// document on the named printer, or on the system's default printer when
// no name is given.
void installDeskPagePrinters();

} // namespace orv::billing
