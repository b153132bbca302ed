#pragma once
#include <functional>

namespace orv::billing {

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
};
CashDeskHooks &cashDeskHooks();
void resetCashDeskHooks();

} // namespace orv::billing
