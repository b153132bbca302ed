#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QString>

#include <functional>

namespace orv::app {
class SpreadModel;
}
namespace orv::claims::master {
class MasterRunContext;
}
class ChartRecord;

// The recalculation of the claims desk's list 1: every listed chart priced
// again under today's fee rules and master data, saved again, and checked
// for contraindications; and the save of those findings as review errors.
namespace orv::claims::desk {

class RecalcChartSaver;

// Columns of the error grid `Sp_W_Err`.
namespace ErrCol {
constexpr int ChartNo = 1;
constexpr int Ymd = 2;
constexpr int IpWe = 3;
constexpr int Kwa = 4;
constexpr int Number = 5;
constexpr int Text = 6;
constexpr int CheckYmd = 7;
constexpr int BoHum = 8;
constexpr int Count = 8;
} // namespace ErrCol

// What the recalculation reads besides the chart record; tests replace them.
struct RecalcReaders {
    // Loads a visit into ChartRec() (chart number, date, department,
    // in/outpatient): true when its chart head exists. Default: the chart
    // load without the month's diagnoses, order lines of kinds 2 and 3.
    std::function<bool(const QString &, const QString &, short, short)> findChart;
    // Loads the automatic fees for a date and department. Default: Zx_Read.
    std::function<void(const QString &, short)> readFees;
};

// Recalculates the visits of `list1` (visit columns, claims/desk/worklists.h)
// one by one: loads the chart (a visit without a chart head is skipped),
// sets its keys and the x-ray doctor of the user's settings slot, reloads
// the automatic fees when the examining department changes, looks up the
// admission of an inpatient visit, appends claim-frequency suffixes when
// the slot checks them at the recalculation (2), prices the chart (unless
// `reDerive`, the visit's amount to collect keeps its stored value), marks
// the visit day in the month record and saves it all through `saver`, then
// adds its contraindication findings to `errGrid` (emptied first). The
// caption shows the progress and returns to "OrvSql 청구관리" at the end, at a
// stop (`run.AskStop_B` set between visits) and after a failed save, which
// is told with its message (title "챠트저장 에러") and ends the run.
// `run.AskStop_B` is cleared at the start and set at the end. What the
// program-wide engines fail to read or write during the run is told to
// `run` once, as one failure (the database's texts), when the run ends.
void Ask_ReCalc(orv::app::SpreadModel &list1, orv::app::SpreadModel &errGrid,
                orv::claims::master::MasterRunContext &run, bool reDerive, RecalcChartSaver &saver,
                const orv::app::SetupRecord &setup = Setup_Rec(), const RecalcReaders &readers = {});

// The contraindication findings of `rec` added to `errGrid` when the user
// checks them at the recalculation (2 or 3): age limits of drug lines (kinds
// 3 and 5) and their contraindicated ingredient pairs (Dur_Dim entries 1 to
// 200). Each finding is a row numbered 25000 + its row in the grid.
void Ask_DurCheck(const ChartRecord &rec, orv::app::SpreadModel &errGrid,
                  const orv::app::SetupRecord &setup = Setup_Rec());

// Writes each row of `errGrid` with a chart number to `ask_err` on `db`; a
// row that cannot be written is left out and the next one follows. Done, or
// the database's texts of the rows left out, each once, for the desk to show.
orv::app::Verdict Ask_SaveErr(const orv::app::SpreadModel &errGrid,
                              orv::app::AdoConnection &db = orv::app::programDb());

// Whether `typed`, exactly as typed, is the re-derivation code of this
// installation (the setting "claims/recalc_code", a hash).
bool recalcCodeMatches(const QString &typed);

// The prompt of the re-derivation code box.
QString recalcCodePrompt();

} // namespace orv::claims::desk
