#pragma once
#include <QString>

#include <functional>

class QPagedPaintDevice;
namespace orv::app {
class SpreadModel;
}

namespace orv::billing {

// How a sheet goes onto a page: scaled to fit (smart) or at its own size
// (plain), in portrait, in landscape or in the device's orientation.
struct SheetPrint {
    bool smart = false;
    enum Orientation { Keep, Portrait, Landscape } orientation = Keep;
};

class CashDeskModel;

// Steps of the cash desk that the desk's paper work fills in: the order
// list and the usage texts, the prescription and receipt sheets, and the
// printing of the documents. Each place left empty does nothing; the print
// command then only writes back, records the prescription number, sets the
// order-paper state and closes. resetCashDeskHooks() empties them all.
struct CashDeskHooks {
    // The usage texts into the desk at opening.
    std::function<void(CashDeskModel &)> usageTexts;
    // Both prescription sheets and the order list, before the desk stays
    // open or prints.
    std::function<void(CashDeskModel &)> fillSheets;
    // A tab shown: 2 simple receipt, 3 and 6 formal receipts.
    std::function<void(CashDeskModel &, int tab)> tabSheets;
    // The documents of the print command, after the write-back and before
    // the prescription number is recorded.
    std::function<void(CashDeskModel &)> printDocuments;

    // ---- The sheets the documents print (each left empty does nothing)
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
    // The dispensing-note box (Text_W_ChamJo) as the text prescription
    // prints it; empty when the desk has none.
    std::function<QString(CashDeskModel &)> dispensingNote;
};
CashDeskHooks &cashDeskHooks();
void resetCashDeskHooks();

} // namespace orv::billing
