#pragma once
#include "app/base/hookslot.h"
#include <QString>

#include <memory>

class ChartRecord;

namespace orv::claims::desk {

// Where the claims recalculation saves a recalculated chart. The chart save
// chain installs its implementation; the built-in form saves nothing and
// says so.
class RecalcChartSaver
{
public:
    // The writer that failed, in the order of the chart save.
    enum class Step { None, Head, Subtotals, Lines, Visit, Month, Unavailable };

    virtual ~RecalcChartSaver() = default;
    // Writes `rec`'s chart head, subtotal rows, order lines 1 to 200, visit
    // row and the month record's column `month` of year `yyyy` (the visit
    // days as `rec.Month` holds them), all in one transaction: Step::None
    // when all were written; otherwise the first writer that failed, and
    // nothing of the chart changed. The built-in form returns Unavailable.
    virtual Step Save(ChartRecord &rec, const QString &yyyy, short month);

    // The message of a failed step ("" for None).
    static QString message(Step step);
};

// The saver in use: the built-in form until one is installed.
RecalcChartSaver &Recalc_Chart_Saver();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const RecalcChartSaver &inUse);
void installRecalcChartSaver(std::unique_ptr<RecalcChartSaver> saver);

} // namespace orv::claims::desk
