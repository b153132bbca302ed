#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

#include <array>

namespace orv::app {
class SpreadModel;
}
namespace orv::chart {
class ClaimRunContext;
}

// The EDI tab's statement list: the statements of one claim master with
// their totals by insurance class and inpatient/outpatient.
namespace orv::claimfiles::edilists {

// The master the clerk chose: claim month "YYYYMM", claim kind (0 to 3),
// claim group and, for form 060, the claim-week item (its first character
// is the week digit).
struct MasterChoice {
    QString ym;
    short kind = 0;
    short group = 1;
    bool form060 = false;
    QString weekItem;
};

// `masterbun_i` of the chosen master: the group digit then the kind digit.
int masterBun(short group, short kind);
// The claim-week digit of a week item ("0 : 월단위통합" gives 0); 0 when
// the item does not begin with a digit.
int weekDigit(const QString &weekItem);

// The statement type with its name ("12 보험입원"); "" for a type outside
// the table.
QString typeText(int askSw);
// The visit days of a statement (day 1 first), joined by ","; form 060
// writes each day right-aligned in two characters.
QString visitDaysText(const std::array<int, 31> &marks, bool form060);

// The totals: per class 1 (insurance inpatient), 2 (insurance outpatient),
// 3 (medical-aid inpatient), 4 (medical-aid outpatient) the count and the
// sums of total cost, patient share, claim amount and disabled fund, in
// whole won.
struct ClassTotals {
    std::array<std::array<qint64, 5>, 5> byClass{}; // [class][measure], class 0 unused
    void add(int askSw, const std::array<double, 4> &amounts);
    // Column `col` (1..9) of the totals grid for measure `measure` (0..4).
    qint64 column(int col, int measure) const;
};

// Shapes the list grid (15 columns) and the totals grid (5 rows by 9
// columns) with their headers.
void shapeStatementGrid(orv::app::SpreadModel &list);
void shapeTotalsGrid(orv::app::SpreadModel &sums);

// Empties the list and blanks the totals, then lists the chosen master's
// statements by type and statement number and writes the totals. The
// progress goes to `run` after every row, with a yield. A failed query
// leaves the list empty and the totals blank and returns failed (the
// database's error waits for the windows' reporter).
orv::app::Verdict openMaster(orv::app::SpreadModel &list, orv::app::SpreadModel &sums, orv::chart::ClaimRunContext &run,
                             const MasterChoice &choice, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::edilists
