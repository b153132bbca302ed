#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "chart/services/ipcalcrecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The deposits of a stay (`ip_jangbu`: paid on account and discounts, one
// row per payment date) in the deposit grid of the interim page, stored the
// moment a row changes, and the three totals panels.
//
// The ward window's grid: 1 date ("YYYY-MM-DD"), 2 cash, 3 card, 4
// discount, then what the table holds for the row: 5 its date (the key,
// empty for a row not stored yet), 6 cash, 7 card, 8 discount. The
// administration chart's: 1 date, 2 amount, 3 discount; 4 key, 5 amount, 6
// discount (its payments have no card part).
namespace orv::ward {

enum class DepositHost { WardWindow, Administration };

// The grid's columns and headers for the host.
void setUpDepositGrid(orv::app::SpreadModel &grid, DepositHost host);

// One row per stored payment of the stay of the last interim calculation
// (`calc.ChartNo_T`, `calc.Col_I`) in date order, then one empty row dated
// `today` for a new payment. A failed read leaves only that row (the
// failure is left for the windows' reporter).
void IpJangbu_Load(orv::app::SpreadModel &grid, const IpCalcRecord &calc, DepositHost host, const QDate &today,
                   orv::app::AdoConnection &db = orv::app::programDb());

// The user changed row `row`. Each row the grid read or stored stands for
// one payment (the payment's own number, kept with the row out of sight),
// whatever date that payment has been given since. A stored row whose date
// was cleared deletes its payment and the grid row is emptied; a row with a
// date (read by the one reader of typed dates: "2024-03-01", "20240301",
// "2024-3-1") stores its payment under that date: a stored row writes its
// own payment (what another workstation wrote into that payment since is
// written over); a row whose date was changed here, and a new row, store
// under the date, replacing the amounts of a payment stored there (a moved
// row's own payment leaves its old date in the same transaction). Then its
// stored columns are set and one empty row added, then the totals. When
// the row's payment is no longer stored (deleted elsewhere since the read)
// nothing is written or deleted, whatever payment holds its date now: the
// verdict is depositsChangedElsewhere(), and the window reads the deposits
// again. Nothing without a calculated stay; a date typed that is no day
// ("2024-13-01") is refused, naming the column, and nothing is stored or
// deleted. The amounts are read by the rule of typed numbers (whole won from
// 0, each column's field set by setUpDepositGrid): one it refuses is the
// verdict, with the grid's active cell on it, and nothing is stored. A
// failure keeps the row's stored columns and the table as they were and is
// the verdict (the database's error).
orv::app::Verdict IpJangbu_Change(orv::app::SpreadModel &grid, int row, IpCalcRecord &calc, DepositHost host,
                                  orv::app::AdoConnection &db = orv::app::programDb());

// The check of a text typed into a cell of the grid before it goes into the
// cell: an amount typed on a row without a payment date (the row a store
// added for the next payment) is refused, naming the date column, since it
// would be stored under no date; done otherwise.
orv::app::Verdict IpJangbu_TypedCellCheck(const orv::app::SpreadModel &grid, int row, int col, const QString &text,
                                          DepositHost host);

// The refusal of a row whose payment went elsewhere since the grid read it:
// linesChangedElsewhere("중간수납 내역이").
orv::app::Verdict depositsChangedElsewhere();

// The three panels: what the cash desk recorded (`calc.SuNap_S`), paid on
// account plus discounts, and the balance, each "###,###,##0".
struct DepositPanels {
    QString recorded;
    QString paidAndDiscounts;
    QString balance;
    bool operator==(const DepositPanels &) const = default;
};

// Sums the grid into `calc` (Jangbu_SuNap_S cash and card, Jangbu_DC_S, and
// for the ward window Card_SuNap_S) and gives the panels.
DepositPanels IpJangbu_Total_Show(const orv::app::SpreadModel &grid, IpCalcRecord &calc, DepositHost host);

// An amount as "###,###,##0": whole won, thousands separators, "0" for
// nothing, a minus sign when negative.
QString panelAmount(double amount);

} // namespace orv::ward
