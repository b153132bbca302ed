#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

namespace orv::app {
class SpreadModel;
}

// The receipt ledger list of the payment list's receipt pages (영수증 발급대장)
// and what is done from one of its rows: deleting the receipt and loading it
// back onto a receipt sheet.
namespace orv::payments {

// The most rows the list shows: the newest receipts by date.
constexpr int kReceiptLedgerRows = 500;

// Lays out a ledger list: no rows, 17 columns with their headers
// ("발행일자" .. "주민번호").
void setUpReceiptLedgerList(orv::app::SpreadModel &list);

// Fills the list with the 500 newest outpatient receipts of `ys_head`
// (`personal`: only those of the trimmed `chartNo`, none when it is blank),
// each with the cash-receipt approval logged for it: the `aprvlog` row of
// the same chart number, department and in/out code whose `ysprint_t` is
// the receipt's date, "-" and its number as five digits. An approval of
// kind "0200" shows "승인완료" and colours the row RGB(255, 255, 192); any
// other kind "승인취소". Rows sorted by date descending, then chart number
// and round ascending. Read on a connection of its own. Verdicts: done; the
// database's error, the list then empty. The receipt picked (date, number,
// chart number, department) stays the active row wherever it now stands
// (app/grid/keptactiverow.h).
orv::app::Verdict ReceiptLedgerListLoad(orv::app::SpreadModel &list, bool personal, const QString &chartNo);

// The receipt a ledger-list row names.
struct LedgerReceiptKey {
    QString ymd;        // column 1
    short ysNo = 0;     // column 2
    QString chartNo;    // column 13
    short kwa = 0;      // column 14
    short hecha = 0;    // column 4
    bool printed = false; // column 6 not 0
    // A row the ledger can act on: an 8-character date, a chart number and a number.
    bool complete() const { return ymd.size() == 8 && !chartNo.isEmpty() && ysNo != 0; }
};
LedgerReceiptKey ledgerReceiptAt(const orv::app::SpreadModel &list, int row);

// Deletes a stored receipt: nothing for an incomplete row (failed, nothing
// to show); refused without reception level 2; nothing when the user
// answers No to "영수증 발급대장을 삭제합니다?" (title "삭제", No preselected;
// failed, nothing to show). The `ys_head` row and its `ys_list` cells go in
// one transaction, so a failure keeps both (the database's error). A
// receipt no longer stored as the row read it (deleted elsewhere) deletes
// nothing: linesChangedElsewhere("영수증이"), after which the window reads
// its list again. The receipt's `aprvlog` row stays.
orv::app::Verdict deleteLedgerReceipt(const LedgerReceiptKey &key,
                                      orv::app::AdoConnection &db = orv::app::programDb());

// Loads a stored receipt onto outpatient receipt sheet 5 (both copies) or 6:
// the copies are cleared (ReceiptSheetClear), then every stored cell is
// written (its amount when not 0, else its trimmed text; on sheet 5 also
// seven columns to the right); the cash-receipt cells (1, 7), (34, 6) and
// (35, 6) are emptied unless the receipt's approval is "0200"; the round and
// the printed mark go into (0, 0) and (0, 1), so storing it again keeps
// them. False for an incomplete key or a receipt without cells (the sheet
// stays cleared), and when the read failed (recorded for the windows'
// reporter).
bool loadLedgerReceipt(orv::app::SpreadModel &sheet, int sheetIndex, const LedgerReceiptKey &key);

} // namespace orv::payments
