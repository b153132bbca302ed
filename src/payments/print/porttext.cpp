/*
 * Sorts a printer choice number into the kind of output it asks for and names the port.
 */
#include "payments/print/porttext.h"

using namespace orv::app;

namespace orv::payments {

PrintTarget printTargetOf(int choice)
{
    if (choice >= 1 && choice <= 8)
        return PrintTarget::Port;
    if (choice == 9)
        return PrintTarget::DefaultPrinter;
    if (choice >= 10 && choice <= 12)
        return PrintTarget::NamedPrinter;
    if (choice >= 13)
        return PrintTarget::ReceiptPrinter;
    return PrintTarget::None;
}

QString portOfChoice(int choice)
{
    // Choice 3 gives "LPT3"; choice 9 gives an empty string.
    return printTargetOf(choice) == PrintTarget::Port ? QStringLiteral("LPT%1").arg(choice) : QString();
}

} // namespace orv::payments
