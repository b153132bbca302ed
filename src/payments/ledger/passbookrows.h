#pragma once
#include <QString>

namespace orv::app {
class SpreadModel;
}

// A patient's passbook payment rows of one day (`List_Append`) as the front
// desk's tab "통장식수납" lists them in `Sp_W_Bank`: three totals rows, then
// one row per payment from row 4, 30 columns. The amount texts are the
// cash desk's (paymentMoneyText): "total(cash/card)-name".
namespace orv::payments {

// Rebuilds `rows` for chart number `chartNo` and date `ymd` ("YYYYMMDD"),
// read on a connection of its own: rows 1-3 hold the totals of every row
// ("총합"), of the rows not cancelled ("삭제제외") and of the cancelled ones
// ("삭제만") in columns 7 to 14, the amount texts carrying the label in
// place of the card name; row 1 also the visit sums (columns 6, 15-20),
// which each visit (department and in/out) adds once, from its newest row
// not cancelled (rows are read by department, in/out, newest first). No
// rows, or a failed read, leave three empty totals rows; nothing is shown.
// Returns the number of rows the grid then has.
int Load_Passbook_Rows(orv::app::SpreadModel &rows, const QString &chartNo, const QString &ymd);

} // namespace orv::payments
