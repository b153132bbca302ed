#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The screening desk's two lists: the waiting list that reception fills
// (`totlab_degi`) and the index of stored screenings (`totlab_head`).
namespace orv::screening {

// Columns of the waiting list `Sp_W_Degi`.
enum DegiCol : int {
    kDegiName = 1,
    kDegiAge,
    kDegiTime,
    kDegiState,
    kDegiPaid,
    kDegiPrice,
    kDegiChartNo,
    kDegiYmd,
    kDegiCols = kDegiYmd,
};
// Columns of the screening index `Sp_W_Ser`.
enum SerCol : int { kSerChartNo = 1, kSerName, kSerYmd, kSerNext, kSerCols = kSerNext };

// The filter positions of `ComBo_W_Degi`.
enum DegiFilter : int { kDegiAll = 0, kDegiWaiting = 1, kDegiDone = 2 };
QStringList waitingFilterItems();

// Headers and the date column of each grid (dates kept "YYYYMMDD", shown
// "YYYY-MM-DD"); the waiting list's entries are told apart by chart number
// and date.
void setupWaitingGrid(orv::app::SpreadModel &grid);
void setupIndexGrid(orv::app::SpreadModel &grid);

// Empties `grid` and fills it with the waiting entries dated `from` to `to`
// under filter position `filter` (any other position leaves it empty):
// newest date first, then by reception time; "대기" for state 1, "완료"
// otherwise. A failed read leaves the grid empty and returns the error. The
// entry picked stays the active row wherever it now stands, and one that
// left leaves none active (app/grid/keptactiverow.h).
orv::app::Verdict TotLab_LoadWaitingList(orv::app::SpreadModel &grid, int filter, const QDate &from, const QDate &to,
                                         orv::app::AdoConnection &db = orv::app::programDb());

// "대기자삭제": sets the entry of `chartNo` on `ymd` ("YYYYMMDD") to state 0;
// the screening itself stays. False when the write failed.
bool removeWaitingEntry(const QString &chartNo, const QString &ymd,
                        orv::app::AdoConnection &db = orv::app::programDb());

// The search of index box `box` (0 chart number, 1 name) for the text typed:
// every stored screening whose chart number or name begins with it, the
// text matching itself ('%' and '_' included); by chart number, then newest
// date first. Nullopt for a blank text or another box.
std::optional<orv::app::Sql> indexSearchSql(int box, const QString &typed);
// "모두 불러오기": every stored screening in the same order.
orv::app::Sql indexAllSql();
// Empties `grid` and fills it with the rows of `q`; returns the error of a
// failed read (the grid then stays empty).
orv::app::Verdict fillIndex(orv::app::SpreadModel &grid, const orv::app::Sql &q,
                            orv::app::AdoConnection &db = orv::app::programDb());

// The menu bar's clock: "오전 9:05", "오후 3:05".
QString deskClockText(const QTime &t);

} // namespace orv::screening
