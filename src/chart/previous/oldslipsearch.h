#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

namespace orv::chart {

// The period of the previous-charts grid, months "YYYYMM".
struct OldSlipPeriod {
    QString start;
    QString end;
};

// The first month of the period that ends at `endMonth` ("YYYYMM"): period
// 0 the month itself, 1 two months, 2 six months, 3 twelve months (December
// gives January of the same year), any other value "199001". An end month
// that is not six characters long has no start: "" (or "199001" for the
// unlimited period).
QString oldSlipStartMonth(const QString &endMonth, short JoGun_I);

// What the previous-chart search shows; the check boxes and lists of the
// panel that asks for it.
struct OldSlipQuery {
    QString ChtNo;
    QString Ymd;           // "YYYYMMDD": the chart date, or the first day of a picked month
    short Kwa_I = 0;       // department filter, 0 = all
    short JoGun_I = 0;     // period list index
    bool PI_I = false;     // free-text lines
    bool Dis_I = false;    // diagnoses
    bool Slip_I = false;   // order lines
    bool PACS_I = false;   // captured images
    bool IpWon_Only = false;
    bool MonthSpClick = false; // the period ends at the month of Ymd; the month grid stays
};

// Fills the previous-charts grid `Sp` (at least 20 columns) with the
// patient's past: month diagnoses with group headers, visit headers, order
// and free-text lines, claim memos (with `OldSlip_Askmemo_B`) and captured
// images, sorted by column 8 descending, column 9, then the row kind and
// sequence of column 11 (a claim memo, without a kind, first). Without a
// picked month the month grid `MonthSp` is refilled by Chart_Month_Search,
// whose latest month ends the period; a patient without visits gets only
// image lines. The grid holds exactly the rows written. Reads only; a failed
// statement adds nothing and is left for the windows' reporter; a missing
// `capture` table reads as empty.
void oldSlipSearch(orv::app::SpreadModel &Sp, orv::app::SpreadModel &MonthSp, const OldSlipQuery &query,
                   const orv::app::SetupRecord &setup = Setup_Rec(),
                   orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::chart
