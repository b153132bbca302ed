#pragma once
#include <QPointer>

class frm_W_Person_Main;

namespace orv::app {
class SpreadModel;
}

// The payments side of the front desk: the two payment tabs, the cash-desk
// list's and the day's payment list's handlers, and the payment panels
// reception clears, installed into reception's interfaces at start-up.
namespace orv::payments {

class LedgerEntryPage;
class PassbookPage;

class PaymentDesk
{
public:
    // Installs the pages and handlers into reception's payment interfaces.
    static void install();

    // Handlers of the cash-desk list `Sp_W_SuNap` (rows and columns from 1).
    static void cashDeskCellChanged(int row, int col);
    static void cashDeskDoubleClicked(int row);
    static void cashDeskHeaderClicked(int col, bool descending);
    static void cdClicked();
    // Handlers of the day's payment list `Sp_W_SuNapBank`.
    static void bankCellChanged(int row, int col);
    static void bankDoubleClicked(int row);
    static void bankHeaderClicked(int col, bool descending);

    static PassbookPage *passbook();
    static LedgerEntryPage *ledger();

private:
    static frm_W_Person_Main *frontDesk();
    static void confirmCashDesk(frm_W_Person_Main *fd, int row);
    static void tabChanged(frm_W_Person_Main *fd, int index);
};

} // namespace orv::payments
