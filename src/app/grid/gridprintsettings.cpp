/*
 * Sets a device's page margins from a grid's settings, converting twips to points.
 */
#include "app/grid/gridprintsettings.h"

#include <QPagedPaintDevice>

namespace orv::app {

namespace {
constexpr qreal kTwipsPerPoint = 20;
}

void applyPrintMargins(QPagedPaintDevice &device, const GridPrintSettings &settings)
{
    const QMarginsF current = device.pageLayout().margins(QPageLayout::Point);
    // 1440 twips / 20 give 72 points, one inch. A margin of 0 counts as set; only a negative one
    // takes the current value, as all four are replaced together.
    const auto pick = [](int twips, qreal kept) { return twips < 0 ? kept : twips / kTwipsPerPoint; };
    device.setPageMargins(QMarginsF(pick(settings.marginLeft, current.left()), pick(settings.marginTop, current.top()),
                                    pick(settings.marginRight, current.right()),
                                    pick(settings.marginBottom, current.bottom())),
                          QPageLayout::Point);
}

} // namespace orv::app
