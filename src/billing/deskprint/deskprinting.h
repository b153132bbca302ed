#pragma once
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
namespace orv::app {
class SpreadModel;
}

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

// How a sheet goes onto a page: scaled to fit (smart) or at its own size
// (plain), in portrait, in landscape or in the device's orientation.
struct SheetPrint {
    bool smart = false;
    enum Orientation { Keep, Portrait, Landscape } orientation = Keep;
};

// The sheets the documents print, and how they are filled and put on a
// page. The print command uses the desk's own (deskSheetSteps()); a test
// may hand in others.
struct DeskSheetSteps {
    // Receipt sheet `index` of the desk (0 simple, 4 two copies, 5 one
    // copy); null when there is none.
    std::function<orv::app::SpreadModel *(CashDeskModel &, int index)> receiptSheet;
    // ReceiptSheetFormal (sheet, column offset, title; empty: the design's)
    // and ReceiptSheetSimple.
    std::function<void(CashDeskModel &, short sheet, short offset, const QString &title)> receiptSheetFormal;
    std::function<void(CashDeskModel &)> receiptSheetSimple;
    // Fills prescription layout Sp_Ps[layout] (0 pre-printed:
    // PrescriptionSheetForm, 1 blank: PrescriptionSheetBlank).
    std::function<void(CashDeskModel &, int layout)> prescriptionSheet;
    // The print-time cells of a filled prescription layout for paper option
    // `paper` and copy `copy` (from 1): the number cells, the continuous
    // paper's cells and the copy label.
    std::function<void(CashDeskModel &, orv::app::SpreadModel &sheet, short paper, int copy)> prescriptionCopy;
    // Prints a sheet on a page device (the grid's page renderer).
    std::function<void(const orv::app::SpreadModel &sheet, QPagedPaintDevice &device, SheetPrint how)> printSheet;
};
// The desk's own steps: its receipt sheets and prescription layouts, their
// fills (deskpapers.h), the prescription's print-time cells and the grid's
// page renderer.
DeskSheetSteps deskSheetSteps();

// The page printer of printer choices 10 to 12: the user's Printer_User1_T
// .. Printer_User3_T of `rec`, trimmed; empty (the program's default
// printer) for any other choice.
QString printerOfChoice(int choice, const orv::app::SetupRecord &rec = Setup_Rec());

// The desk's values as the documents read them.
DeskDocInputs deskDocInputs(CashDeskModel &desk);

// The documents of the print command: each document whose condition holds
// and whose choice is above 0, its sheets made with `steps` and sent to the
// page printers and ports of cashDeskHooks(), then after the prescription,
// when it went out, the hand-off line (option 2 ticked and a send folder
// set). What did not print, or was not stored in the receipt ledger or the
// send folder, goes into the desk's notices.
void PrintDeskDocuments(CashDeskModel &desk, const DeskSheetSteps &steps = deskSheetSteps());

} // namespace orv::billing
