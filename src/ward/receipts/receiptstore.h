#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QDate>
#include <QString>

namespace orv::app {
class SpreadModel;
}

// The inpatient receipts kept: the older-form sheet in the ward's own tables
// (ip_yshead / ip_yslist), the current-form receipts' list and deletes in the
// shared receipt ledger (ys_head / ys_list with the inpatient kind 2).
namespace orv::ward {

// The receipt an older sheet shows: the number cell (5, 3) "YYYY-MM-DD-NNNNN"
// gives the date (YYYYMMDD) and the number (its last five characters), the
// chart number is (8, 3).
struct OlderReceiptKey {
    QString ymd;
    short no = 0;
    QString chartNo;
    // A receipt the store can act on: an 8-character date, a chart number
    // and a number.
    bool complete() const { return ymd.size() == 8 && !chartNo.isEmpty() && no != 0; }
};
OlderReceiptKey olderReceiptKey(const orv::app::SpreadModel &older);

// Stores the older sheet: its head and the filled cells of its first copy,
// in one transaction (a failure keeps the receipt stored before whole and
// gives the database's error). Storing the same date and number again
// replaces the head and all cells. A date and number held by another chart
// number or stay take the day's highest number + 1, written back into both
// copies' number cell, so two workstations that computed the same number
// each keep their receipt. Failed with nothing to show for a sheet without
// date, chart number or number. The amounts are read by the rule of typed
// numbers: a head amount (33, 2), (35, 3), (33, 5) it refuses is told and
// nothing is stored; an item amount it refuses stores no cell.
orv::app::Verdict IpYs_Save(orv::app::SpreadModel &older, orv::app::AdoConnection &db = orv::app::programDb());

// The older sheet cleared and refilled from the stored cells of (ymd, no),
// both copies. Verdict: done (also for a receipt without cells, the sheet
// then clear); the database's error.
orv::app::Verdict IpYs_Cells_Load(orv::app::SpreadModel &older, const QString &ymd, short no,
                                  orv::app::AdoConnection &db = orv::app::programDb());

// Lays out the older list: no rows, 7 columns with their headers; a row is
// told apart by date, number, stay and chart number, and the lists' reads
// keep the row picked active (app/grid/keptactiverow.h).
void setUpOlderReceiptList(orv::app::SpreadModel &list);
// Fills the older list with the 100 newest receipts (of `chartNo` only when
// it is not blank), date descending, chart number and stay ascending.
// Verdict: done; the database's error, the list then empty.
orv::app::Verdict IpYsList_Load(orv::app::SpreadModel &list, const QString &chartNo,
                                orv::app::AdoConnection &db = orv::app::programDb());

// The receipt deletes below find the receipt by its date and number and by
// whose it is (chart number, for the older receipts also the stay), as the
// list row or sheet read it; head and cells go in one transaction. When
// that receipt is no longer stored (deleted elsewhere, or its number now
// another patient's or stay's receipt) nothing is deleted and the verdict
// is linesChangedElsewhere("영수증이"), for the window to show once before
// it reads its list again.

// Deletes the older receipt of the older list's row `row` (date, number,
// stay and chart number in columns 1, 2, 4 and 7). Failed with nothing to
// show for a row the list does not have or an incomplete one.
orv::app::Verdict deleteOlderListReceipt(const orv::app::SpreadModel &list, int row,
                                         orv::app::AdoConnection &db = orv::app::programDb());
// Deletes the receipt the older sheet shows (olderReceiptKey, the stay in
// (35, 5)); failed with nothing to show for an incomplete sheet.
orv::app::Verdict deleteOlderSheetReceipt(const orv::app::SpreadModel &older,
                                          orv::app::AdoConnection &db = orv::app::programDb());

// What the current list shows: the issue dates from and to, and only the
// receipts of `chartNo` when it is not blank.
struct LedgerListFilter {
    QDate from;
    QDate to;
    QString chartNo;
};
// Lays out the current list: no rows, 14 columns with their headers; a row
// is told apart by date, number, chart number and department.
void setUpLedgerReceiptList(orv::app::SpreadModel &list);
// Fills the current list with the stored inpatient receipts of the ledger
// (reserved numbers without a name never list), date descending, chart
// number and stay ascending. Verdict: done; the database's error, the list
// then empty.
orv::app::Verdict IpYsList_New_Load(orv::app::SpreadModel &list, const LedgerListFilter &filter,
                                    orv::app::AdoConnection &db = orv::app::programDb());

// The user's department settings the ledger delete follows.
struct LedgerDeleteSettings {
    bool afterSunap = false; // IpYs_After_Sunap_B: the stay's visit row (list, ipwe_i 3) goes too
    bool bankList = false;   // Bank_List_Use_B: with it, the payment row (list_append, ipwe_i 2, no_i 1)
};
// Deletes the ledger receipt of a current-list row (date, number, chart
// number, department in columns 1, 2, 13, 14) with, by the settings, the
// stay's visit and payment rows of that day, all in one transaction: a
// failure deletes nothing (the database's error), nor does a receipt no
// longer stored (its visit and payment rows stay). Failed with nothing to
// show for an incomplete row.
orv::app::Verdict deleteLedgerListReceipt(const orv::app::SpreadModel &list, int row,
                                          const LedgerDeleteSettings &settings,
                                          orv::app::AdoConnection &db = orv::app::programDb());
// Deletes the ledger receipt a current-form sheet shows: the number cell
// (8, 7) "YYYYMMDD-NNNNN" and the chart number (6, 2); the stay's visit and
// payment rows stay. Head and cells in one transaction.
orv::app::Verdict deleteLedgerSheetReceipt(const orv::app::SpreadModel &sheet,
                                           orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::ward
