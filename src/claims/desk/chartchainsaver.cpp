#include "claims/desk/chartchainsaver.h"

#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"
#include "chart/save/chartsave.h"

#include <utility>
#include <vector>

using namespace orv::app;

namespace orv::claims::desk {

RecalcChartSaver::Step ChartChainSaver::Save(ChartRecord &rec, const QString &, short)
{
    using orv::chart::ChartWrite;
    // The month record is written for the visit's own year and month, which
    // the recalculation's list row names as well.
    const std::vector<std::pair<Step, ChartWrite>> writes{
        {Step::Head, orv::chart::headWrite(rec)},
        {Step::Subtotals, orv::chart::subtotalsWrite(rec)},
        {Step::Lines, orv::chart::orderLinesWrite(rec)},
        {Step::Visit, orv::chart::visitRowWrite(rec, Setup_Rec())},
        {Step::Month, orv::chart::monthWrite(rec)},
    };
    AdoConnection &db = orv::app::programDb();
    TransactionScope tx(db);
    if (!tx.ok())
        return Step::Unavailable;
    for (const auto &[step, write] : writes)
        if (!write.write(db))
            return step;
    return tx.commit() ? Step::None : Step::Unavailable;
}

} // namespace orv::claims::desk
