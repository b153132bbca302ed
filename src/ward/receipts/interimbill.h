#pragma once
#include "app/base/publicstate.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/services/ipcalcrecord.h"
#include "ward/receipts/deposits.h"
#include "ward/receipts/receiptnumbering.h"

#include <QDate>
#include <QString>

#include <optional>

// The interim bill of a stay: what the stay chosen in the stay list cost
// over a period, summed by the chart services into the calculation record,
// with its deposits and its receipt numbers.
namespace orv::ward {

// What a stay kind (`ip_inf.IpWonGB_I`) sums: the visits (inpatient or
// outpatient) and the insurance classes of one or two ranges (second 0..0
// when none).
struct StayKindSums {
    short ipWe;
    short first, last;
    short secondFirst, secondLast;
    bool operator==(const StayKindSums &) const = default;
};
// Kinds 0 to 9; none for the DRG kind 10 and any other, which have no
// interim bill.
std::optional<StayKindSums> stayKindSums(int kind);

// The window that runs the bill: the ward window, or the administration
// chart (no doctor nor consulting room, its deposit grid with one amount
// column, the older store's number only, the older sheet only, billed as
// that chart bills it).
enum class InterimHost { WardWindow, Administration };

// The patient billed: the chart number (trimmed by the run) and the name.
struct InterimPatient {
    QString chartNo;
    QString name;
};

// The outcome of a run.
struct InterimRun {
    enum class Outcome {
        NoStay,     // no stay chosen: the deposits emptied, the totals 0
        NoBill,     // a kind without an interim bill: nothing changed
        Calculated, // the record, the deposits and the numbers
    };
    Outcome outcome = Outcome::NoStay;
    InterimHost host = InterimHost::WardWindow;
    QString stayNumber;   // the stay list's column 1 (panel 3)
    short olderNumber = 0;
    short ledgerNumber = 0; // 0 on the administration chart: nothing reserved
    DepositPanels panels; // panels 0 to 2
};

// The run on the stay list's row `row` (0 or out of range: no stay chosen)
// for the period `from` to `to`: the record's header from the row and the
// patient of `dim` (chart number trimmed, name, department and doctor of
// the stay with the doctor's consulting room, room, bed, kind, stay
// number), the chart services' sums for the kind, the stay's deposits and
// totals, then the older store's number and the ledger's (reserved at once).
InterimRun Ip_Mid_Calc_Show(const orv::app::SpreadModel &stays, int row, orv::app::SpreadModel &deposits,
                            const QDate &from, const QDate &to, const QDate &today,
                            IpCalcRecord &calc = IpCalc_Record(), const orv::app::PublicDimRecord &dim = Public_Dim(),
                            const LedgerNumber &ledger = programLedgerNumber(),
                            const orv::app::SetupRecord &setup = Setup_Rec(),
                            orv::app::AdoConnection &db = orv::app::programDb());
// The same run for `host` on `patient`; the administration chart's leaves
// the record's doctor and consulting room as they were and reserves no
// ledger number.
InterimRun Ip_Mid_Calc_Show(InterimHost host, const InterimPatient &patient, const orv::app::SpreadModel &stays,
                            int row, orv::app::SpreadModel &deposits, const QDate &from, const QDate &to,
                            const QDate &today, IpCalcRecord &calc = IpCalc_Record(),
                            const LedgerNumber &ledger = programLedgerNumber(),
                            const orv::app::SetupRecord &setup = Setup_Rec(),
                            orv::app::AdoConnection &db = orv::app::programDb());

// The receipt sheets a run fills: the older sheet and the current-form
// sheets 0 (landscape, two copies) and 1 (portrait); a null sheet is left
// alone.
struct InterimSheets {
    orv::app::SpreadModel *older = nullptr;
    orv::app::SpreadModel *landscape = nullptr;
    orv::app::SpreadModel *portrait = nullptr;
};

// The sheets after a run: with no stay chosen the older sheet emptied; after
// a calculation the older sheet with the older number, and the current-form
// copies (sheet 0 at offsets 0 and 7, sheet 1 at 0) with the ledger number,
// the clinic from the settings slot of the user's department; a kind
// without a bill changes nothing. After the administration chart's run only
// the older sheet, billed as that chart bills it.
void fillInterimSheets(const InterimRun &run, const IpCalcRecord &calc, const InterimSheets &sheets,
                       const QDate &today, const orv::app::SetupRecord &setup = Setup_Rec());

} // namespace orv::ward
