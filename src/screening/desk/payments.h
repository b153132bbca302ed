#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QDate>
#include <QString>

// The payment tab of the screening desk: the screening visit rows of the
// patient in `Sp_W_JangBu` of the desk's screen, and the amounts typed there
// written back into the visit row.
namespace orv::screening {

class TotLabScreen;

// Columns of a payment line; the stored copies follow from column 12 on.
enum PayCol : int {
    kPayDate = 2,
    kPayCash,
    kPayCard,
    kPayActual,
    kPayTotal,
    kPayDiscount,
    kPayPackage,
    kPayExtras,
    kPayStoredDate = 12,
    kPayStoredActual = 15,
    kPayStoredTotal = 16,
    kPayCols = 19,
};
inline constexpr int kPayFirstLine = 5;

// Headers, the titles of rows 2 to 4 and the date cells of the grid.
void setupPayGrid(TotLabScreen &screen);

// Rebuilds the grid for the chart number of the screen, every screening
// date of that patient in date order: today's lines blue, the line of the
// screening on screen red; subtotals in row 3, totals in row 2; two spare
// lines, the first dated today when no line is. The amount cells of every
// line (cash, card, actual, discount) take typed numbers (whole won from 0,
// named by their title in row 4), so the grid refuses at Enter what the save
// would refuse. Returns the line to make active (column 2); 0 when the chart
// number is blank.
int TotLab_LoadPayments(TotLabScreen &screen, const QDate &today, orv::app::AdoConnection &db = orv::app::programDb());

// A committed edit of cell (`row`, `col`): the discount or the actual
// amount derived from the stored total, then the visit row of the line's
// date written in one transaction. Nothing is written outside the amount
// columns and fixed rows, without a patient, for a new line's actual
// amount, for a loaded line whose date was changed or a line without a
// valid date: `saved` stays false. After a write the message to show. The
// four amounts are read through their cells' fields (TotLab_LoadPayments):
// one refused is the verdict, with the grid's active cell on it, and nothing
// is written.
orv::app::Verdict TotLab_SavePayment(TotLabScreen &screen, int row, int col, const QString &userName,
                                     const QString &nowHms, bool &saved,
                                     orv::app::AdoConnection &db = orv::app::programDb());

// The tip of column `col` on a data line (empty elsewhere).
QString payCellTip(int row, int col);

} // namespace orv::screening
