#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QDateTime>
#include <QString>

namespace orv::app {
class SpreadModel;
}

// The cash desk's money history of a patient: the payment rows of the visit
// date (`list_append`) in `Sp_W_Bank`, and the earlier outpatient visits
// (`list`) in `Sp_W_SuNapList`.
namespace orv::billing {

// Sp_W_Bank: 20 columns (1 삭제 check box, 2 외래, 3 과, 4 순서, 5 총진료비,
// 6 수납할금액, 7 수납한금액, 8 미수금, 9 미수입금, 10 환불, 11 선수금,
// 12 보정금액, 13 DC, 14 비급여, 15-19 the insurer side, 20 메모); rows 1 to
// 3 are total rows, payment rows start at row 4.
void paymentHistoryGrid(orv::app::SpreadModel &bank);

// "total(cash/card)-" + name, each amount in plain decimal form without
// separators: 10000(5000/5000)-BC.
QString paymentMoneyText(double total, double cash, double card, const QString &name);

// Fills `bank` with every payment row of the chart number on date `ymd`
// ("YYYYMMDD"), every department and in/outpatient value, ordered by
// department, in/outpatient value and number descending, read on a
// connection of its own. Total row 1 sums every row, row 2 the rows not
// deleted, row 3 the deleted ones: columns 6, 8, 12 and 13, and money texts
// ending ")-총합", ")-삭제제외", ")-삭제만" in columns 7, 9, 10 and 11. Row 1
// columns 5 and 14-19 hold the day's bill: the bill of the newest row not
// deleted of each department and in/outpatient pair, added over the pairs.
// No rows or a failed connection or query leave three empty total rows;
// the failure is the verdict (the database's text). `loading` is set while
// the rows are written.
orv::app::Verdict PaymentHistoryLoad(orv::app::SpreadModel &bank, const QString &chartNo, const QString &ymd,
                                     bool &loading);

// The check box of payment row `row` (4 and below) was clicked: stores its
// state on that row of `list_append` (chart number and date of the visit,
// department, in/outpatient value (column 2: 0 the inpatient value) and
// number from the grid row) on `db`. Ticked: deleted by `userName` (cut to
// 20 bytes) at `now`; cleared: not deleted, the three stamps a single
// blank. Clicks on other rows or columns, or while `loading`, do nothing.
// Done, or the database's error when the write failed; the grid is not
// reloaded either way. A payment row no longer stored (deleted elsewhere
// since the grid was read) is not written: paymentRowGone().
orv::app::Verdict PaymentRowCheckClick(const orv::app::SpreadModel &bank, int col, int row, bool loading,
                                       const QString &chartNo, const QString &ymd, const QString &userName,
                                       const QDateTime &now, orv::app::AdoConnection &db = orv::app::programDb());
// linesChangedElsewhere("수납 내역이"): the clicked payment row is gone;
// the desk reads the day's payment rows again.
orv::app::Verdict paymentRowGone();

// Sp_W_SuNapList: 6 columns bound to ymd_t, price_s_sunap_s, kwa_i, sil_i,
// price_s_tot_s, price_s_dc_s.
void earlierVisitsGrid(orv::app::SpreadModel &list);

// Fills `list` with the outpatient visits of the chart number whose
// insurer-side total is above 0, newest first, read on `db`: the 10 newest,
// or every one with `all`. A failed query leaves it empty and is the
// verdict (the database's text).
orv::app::Verdict EarlierVisitsLoad(orv::app::SpreadModel &list, const QString &chartNo, bool all,
                                    orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::billing
