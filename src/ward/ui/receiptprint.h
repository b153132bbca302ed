#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"
#include "app/grid/spreadmodel.h"

#include <QPrinter>

#include <functional>
#include <memory>

namespace orv::chart {
class ChartScreen;
}

// Printing the inpatient bill-and-receipt sheets, page by page of the ward
// window's receipt tabs, with the stores and lists the receipts keep.
namespace orv::ward {

// The inpatient receipts' stores and lists, filled by the receipt stores at
// start-up; while empty nothing is stored or listed.
struct ReceiptStores {
    // Stores current-form sheet `index` (0 landscape, 1 portrait) in the
    // shared receipt ledger.
    std::function<orv::app::Verdict(const orv::app::SpreadModel &sheet, int index)> IpYs_Ledger_Save;
    // Reloads the current receipts' list of the window whose screen it is,
    // by that window's dates and tick box.
    std::function<void(orv::chart::ChartScreen &screen)> IpYsList_New_Load;
    // Stores the older sheet in the ward's own receipt tables (a number
    // taken meanwhile is written back into the sheet).
    std::function<orv::app::Verdict(orv::app::SpreadModel &older)> IpYs_Save;
    // Reloads the older receipts' list of the window whose screen it is (of
    // the interim bill's patient when its tick box asks).
    std::function<void(orv::chart::ChartScreen &screen)> IpYsList_Load;
};
ReceiptStores &receiptStores();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const ReceiptStores &hooks);

// The printer choice that sends receipts to the receipt printer.
inline constexpr int kReceiptPrinterChoice = 13;
// "출력완료", the mark of a printed current-form sheet in its cell (0, 1).
QString printedMark();

struct ReceiptPrintJob {
    orv::app::SpreadModel &landscape; // current form, sheet 0
    orv::app::SpreadModel &portrait;  // current form, sheet 1
    orv::app::SpreadModel &older;
    orv::chart::ChartScreen &screen;  // the lists
    int printerChoice = 0;
    // The page printer (a PDF printer in tests).
    std::function<std::unique_ptr<QPrinter>()> printer;
};

// "영수증 출력" on receipt page `page` (1 landscape, 2 portrait, 3 older);
// any other page does nothing. Messages go through the message service.
void printReceiptPage(int page, const ReceiptPrintJob &job, const ReceiptStores &stores = receiptStores());

// The administration chart's print: the older sheet's left copy copied onto
// the right one and printed landscape; nothing stored.
void printOlderSheet(orv::app::SpreadModel &older, const std::function<std::unique_ptr<QPrinter>()> &printer);

} // namespace orv::ward
