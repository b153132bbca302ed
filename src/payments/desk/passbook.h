#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/text/numbertext.h"

#include <QString>

#include <optional>

namespace orv::app {
class SpreadModel;
}

// The passbook payments at reception: the entry sheet `Sp_W_SuNapB` (a grid
// used as a form; cells below are (column, row), the model's text(row, col)),
// its arithmetic and its save as a payment row of `list_append`, and the
// day's payment list `Sp_W_SuNapBank`. Every write needs reception level 2
// (receptionWriteRight) and runs in one transaction; every value is bound.
namespace orv::payments {

// The sheet's value cells as a save reads them.
struct PassbookEntry {
    QString ymd, chartNo, name;
    short ipwe = 1, kwa = 0, no = 0;
    short swSunap = 0;
    double sunapHal = 0, sunapHan = 0, misu = 0, misuIp = 0, hanbul = 0;
    double sunapCard = 0, sunapCash = 0, misuIpCard = 0, misuIpCash = 0, hanbulCard = 0, hanbulCash = 0;
    double dcSunap = 0;
    QString cardSunap, cardMisuIp, cardHanbul, doctor, collector, memo;
};

// The entry sheet: 9 columns, 8 rows, its labels and operators.
void setUpPassbookSheet(orv::app::SpreadModel &sheet);
// Empties the value cells (the discount (8, 4) and the deleted mark (8, 7)
// too, so a new row inherits neither); "진료과 :", "순서 :"; the collector
// the logged-in user. The memo box then reads "[메모]".
void clearPassbookSheet(orv::app::SpreadModel &sheet);

// The sheet as a save reads it: department from (7, 2) after its sixth
// character, number from (7, 3) after its fifth, outpatient when (6, 2)
// reads "외래"; (3, 3), (3, 4), (5, 4), (7, 4) in whole won; the collector
// the logged-in user when (8, 6) is empty; a memo reading "[메모]" empty.
PassbookEntry readPassbookSheet(const orv::app::SpreadModel &sheet, const QString &memo);

// The field of a sheet cell the clerk types an amount into: the
// outstanding (5, 3) and the two paid amounts (2, 6), (3, 6) whole won
// with a sign (the outstanding is saved as typed when negative, and the paid
// amounts are not bounded); the discount (8, 4), the two amounts of the
// outstanding received (4, 6), (5, 6) and of the refund (6, 6), (7, 6) whole
// won from 0. nullopt for the other cells. setUpPassbookSheet puts them on the sheet.
std::optional<orv::app::NumberField> passbookSheetField(int col, int row);

// What a change of a sheet cell asks for; Refused: the changed cell holds
// an amount its field refuses (its typedNumber's verdict tells it), and
// nothing was recomputed.
enum class SheetChange { Nothing, Save, Refused };
// Recomputes after a change of (col, row), with e = (3, 3), f = (5, 3),
// k = (2, 6), h = (3, 6), d = (8, 4): (5, 3)/(8, 4): paid e - f - d into
// (3, 4) and paid - k into (3, 6), but a negative f saves as typed;
// (2, 6): the same; (3, 6): paid into (3, 4), paid - h into (2, 6);
// (4, 6)/(5, 6): their sum into (5, 4); (6, 6)/(7, 6): into (7, 4).
// Any of these asks for a save; other cells ask for nothing. The amounts are
// not bounded.
SheetChange passbookSheetChanged(orv::app::SpreadModel &sheet, int col, int row);

// Starting a new row: the number after the highest of the visit (chart,
// date, department, outpatient), deleted rows included; 1 without rows, 0
// on a failed read (recorded for the windows' reporter). A proposal: the
// save takes the number.
short nextPassbookNumber(const QString &chartNo, const QString &ymd, short kwa,
                         orv::app::AdoConnection &db = orv::app::programDb());

// Saves the entry in one transaction on `db`: a stored row (`stored`) is
// updated in the sheet's columns only (added when it has gone); a new row
// takes its number at this save (at least entry.no, after the highest of
// the visit, the next one when another desk took it), given back in
// entry.no, and `stored` becomes true. The collector and time are stamped.
// Verdicts: the refusal of the right; failed() without an 8-character date
// or a chart number (nothing to say); the database's first error (nothing
// changed).
orv::app::Verdict savePassbookEntry(PassbookEntry &entry, bool &stored,
                                    orv::app::AdoConnection &db = orv::app::programDb());

// The key of a payment row.
struct PassbookKey {
    QString chartNo, ymd;
    short kwa = 0, ipwe = 1, no = 0;
};
// The sheet's key cells.
PassbookKey passbookSheetKey(const orv::app::SpreadModel &sheet);

// Payment confirmation of the sheet's check box (6, 3), in one transaction:
// ticked, the row and the visit row of `list` get state 1, the user and the
// time; cleared, the row gets 0 and blanks, the visit row 0 with the user
// and the time. Refused without the right; failed() for a key without an
// 8-character date or a chart number; orv::billing::paymentRowGone() when the payment
// row is no longer stored (both marks likewise).
orv::app::Verdict setPassbookPaid(const PassbookKey &key, bool paid,
                                  orv::app::AdoConnection &db = orv::app::programDb());
// The deleted mark (8, 7): ticked, delete_i 1 with the user, the time and
// today; cleared, 0 and blanks. The visit row is not touched.
orv::app::Verdict setPassbookDeleted(const PassbookKey &key, bool deleted,
                                     orv::app::AdoConnection &db = orv::app::programDb());

// A refund handed back by the outstanding and refund window, as text: when
// it reads above 0, (7, 4) and (7, 6) show it and (6, 6) "0".
void takeRefundIntoSheet(orv::app::SpreadModel &sheet, const QString &refund);

} // namespace orv::payments
