#pragma once
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;

// The documents of the cash desk's print command: the pharmacy, injection,
// laboratory, x-ray and physiotherapy slips, the receipt, the prescription
// and the archive copy, in that order, each on the printer its choice names
// (0 nothing, 1-8 a dot printer on port LPT1-LPT8, 9 the program's default
// page printer, 10-12 the user's named page printers, 13 the receipt
// printer for the receipt and the archive copy, the default page printer
// for the others). A document that cannot be printed is reported by name
// (a notice of the desk) and the later ones still print; a printed one
// stays printed.
namespace orv::billing {

class CashDeskModel;
struct DeskDocInputs;

// Where the documents go besides the receipt printer (printerLink).
struct DeskPrinters {
    // A page job on printer `name` (empty: the program's default printer),
    // sent when the device is destroyed; null when it cannot be used. The
    // windows install the page printers; the built-in has none.
    std::function<std::unique_ptr<QPagedPaintDevice>(const QString &name)> pageJob;
    // One dot-printer document to port `port` ("LPT1".."LPT8"), all its
    // copies in one opening. Built-in: orv::app::writePortText.
    std::function<orv::app::Verdict(const QString &port, const QByteArray &bytes)> port;
};
DeskPrinters &deskPrinters();
void resetDeskPrinters();

// The page printer of printer choices 10 to 12: the user's Printer_User1_T
// .. Printer_User3_T of `rec`, trimmed; empty (the program's default
// printer) for any other choice.
QString printerOfChoice(int choice, const orv::app::SetupRecord &rec = Setup_Rec());

// The desk's values as the documents read them.
DeskDocInputs deskDocInputs(CashDeskModel &desk);

// The documents of the print command (the printDocuments step): each
// document whose condition holds and whose choice is above 0, then after
// the prescription, when it went out, the hand-off line (option 2 ticked
// and a send folder set). What did not print, or was not stored in the
// receipt ledger or the send folder, goes into the desk's notices.
void PrintDeskDocuments(CashDeskModel &desk);

// Fills the cash desk's printDocuments step and the sheet steps it uses
// (the desk's receipt sheets and prescription layouts, their fills, the
// prescription's print-time cells, the page renderer, the dispensing note).
void installDeskPrinting();

} // namespace orv::billing
