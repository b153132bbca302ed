#pragma once
#include "claims/desk/recalcchartsaver.h"

namespace orv::claims::desk {

// The recalculation's saver over the chart save's own writers: head,
// subtotal rows, order lines, visit row and month, in one transaction on the
// program-wide engine. It shows nothing: the recalculation reports the step.
class ChartChainSaver : public RecalcChartSaver
{
public:
    Step Save(ChartRecord &rec, const QString &yyyy, short month) override;
};

} // namespace orv::claims::desk
