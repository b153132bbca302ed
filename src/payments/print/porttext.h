#pragma once
#include "app/settings/setup_rec.h"
#include "app/devices/subfunction_printports.h"
#include "billing/deskprint/deskprinting.h"

#include <QByteArray>
#include <QString>

namespace orv::payments {

// The printer choices of the payment list's receipt pages ("0.출력 않함" ..
// "13.SRP770-라벨프린터") as what a print does with them.
enum class PrintTarget { None, Port, DefaultPrinter, NamedPrinter, ReceiptPrinter };
PrintTarget printTargetOf(int choice);
// The port of choices 1 to 8: "LPT1" .. "LPT8"; empty for any other.
QString portOfChoice(int choice);
// The page printer of choices 10 to 12, as the cash desk reads it.
using orv::billing::printerOfChoice;

// Writes a dot-printer document to port `port` ("LPT1" .. "LPT8"), as the
// cash desk does; nothing counts as printed when it is refused.
using orv::app::writePortText;

} // namespace orv::payments
