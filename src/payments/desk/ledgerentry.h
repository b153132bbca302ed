#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

namespace orv::app {
class SpreadModel;
}

// The daily cash ledger (`jangbu`) as the front desk writes it: line
// numbers, the free line, striking and restoring, and the bill grid
// `Sp_W_JangBuIn` of the visit on screen (cells as (row, column)). Every
// write needs reception level 2; every value is bound.
namespace orv::payments {

// Reserves the next line number of ledger kind `kind` (0 visit lines, 1
// free lines) and date `ymd`: the highest number of that kind and date + 1
// (1 for the first), reserved by a row holding only its key, which the
// lists leave out until it is written. 0 when the number was taken in
// between by another workstation or on a database error: the caller asks
// the user to try again, and the next try takes the next number.
short Next_Ledger_Row(short kind, const QString &ymd, orv::app::AdoConnection &db = orv::app::programDb());

// "다시 저장을 하세요. 장부를 작성하지 못하였습니다."
QString ledgerRetryText();

// The free line's boxes.
struct FreeLedgerLine {
    QString item;    // Text_W_JangBu 0
    QString income;  // Text_W_JangBu 1
    QString expense; // Text_W_JangBu 2
    QString kwaItem; // Combo_W_JangBu 0's text ("01.내과")
    int roomIndex = 0;
    bool outpatient = true;
};
// Writes a free line of today (kind 1) at the current time, whatever visit
// is on screen: item trimmed and cut to 100 bytes, the user's name, the
// department from the item's first two characters. The amounts are read by
// the rule of typed numbers (whole won from 0): one it refuses is the
// verdict, naming it ("수입", "지출"). Verdicts: failed() and
// nothing written for a blank item or both amounts 0; the refusal of the
// right; told(ledgerRetryText()) refused when no number could be reserved
// or the reservation is gone; the database's first error (rolled back).
orv::app::Verdict writeFreeLedgerLine(const FreeLedgerLine &line, orv::app::AdoConnection &db = orv::app::programDb());

// The chart number a panel-0 caption stands for: a caption of seven
// characters or more loses its display dash (its seventh character).
QString ledgerChartNo(const QString &panelCaption);
// Panel 0's caption of a chart number: seven characters or more as the first
// six, "-" and the rest.
QString ledgerPanelCaption(const QString &chartNo);

// Strikes (1) or restores (0) a line: delete_i with the user, the time and
// today, in one transaction.
orv::app::Verdict strikeLedgerLine(short kind, const QString &ymd, short row, bool struck,
                                   orv::app::AdoConnection &db = orv::app::programDb());

// The bill grid: its labels, operators and fixed marks. The amount under
// each heading is a typed cell (a sign and decimals allowed): read with
// gridWon, and checked by typedCells before a ledger write.
void setUpLedgerBill(orv::app::SpreadModel &bill);
// Empties rows 3, 5 (columns 1-7) and 7 (columns 1-5); (6, 6) and (6, 7) "0".
void clearLedgerBill(orv::app::SpreadModel &bill);

// (7,3) = (3,3) + (3,4) + (3,5) - (5,3) - (5,4) - (5,5) - (5,6) - (5,7) in
// single precision; negative: cash (7,4) and card (7,5) 0; else cash =
// (7,3) - card.
void Recalc_Bill_Totals(orv::app::SpreadModel &bill);

// The values of (3,3), (3,6) and (3,7) as the bill was loaded.
struct LoadedBill {
    double total = 0, cost = 0, claim = 0;
};
// After the user changed (row, col): the loaded values put back over
// (3,3), (3,6), (3,7); (3,4), (3,5) recompute; (7,3) or (7,5) move the rest
// to cash, (7,4) to card, then recompute. Other cells: nothing.
void ledgerBillEdited(orv::app::SpreadModel &bill, int row, int col, const LoadedBill &loaded);

// A click of balance panel `index`: a caption reading as a number other than
// 0 goes into (3,4) from panel 3 or (5,5) from panel 4, then recompute.
void takeLedgerPanel(orv::app::SpreadModel &bill, int index, const QString &caption);

// The outstanding and refund window's hand-back: the new outstanding amount
// into (5,4), the outstanding received into (3,4), the refund into (5,7),
// each only when it reads above 0; then recompute.
void takeRefundIntoBill(orv::app::SpreadModel &bill, const QString &outstanding, const QString &received,
                        const QString &refund);

} // namespace orv::payments
