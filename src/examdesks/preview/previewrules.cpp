/*
 * Holds the print preview's rules apart from its window: a table of zoom choices, the page
 * stepping with its button states, and margin conversion. PreviewPaging starts through `opened`,
 * then `next` and `previous` move it and reset both flags.
 */
#include "examdesks/preview/previewrules.h"

#include "app/text/numbertext.h"

#include <algorithm>
#include <cmath>

namespace orv::examdesks {

namespace {

struct ZoomChoice {
    const char *text;
    ZoomView view;
};
// The position is the choice number, so kPreviewStartZoom and a stored choice depend on this
// order.
const ZoomChoice kZoomTable[kZoomChoices] = {
    {"200%", {ZoomView::Percent, 200}},
    {"150%", {ZoomView::Percent, 150}},
    {"100%", {ZoomView::Percent, 100}},
    {"75%", {ZoomView::Percent, 75}},
    {"50%", {ZoomView::Percent, 50}},
    {"25%", {ZoomView::Percent, 25}},
    {"10%", {ZoomView::Percent, 10}},
    {"Page Width", {ZoomView::PageWidth}},
    {"Page Height", {ZoomView::PageHeight}},
    {"Whole Page", {ZoomView::WholePage}},
    {"Two Pages", {ZoomView::Pages, 0, 2, 1}},
    {"Three Pages", {ZoomView::Pages, 0, 3, 1}},
    {"Four Pages", {ZoomView::Pages, 0, 2, 2}},
    {"Six Pages", {ZoomView::Pages, 0, 3, 2}},
};

} // namespace

QString zoomText(int index)
{
    return index >= 0 && index < kZoomChoices ? QString::fromLatin1(kZoomTable[index].text) : QString();
}

std::optional<ZoomView> zoomView(int index)
{
    if (index < 0 || index >= kZoomChoices)
        return std::nullopt;
    return kZoomTable[index].view;
}

// Returns a reference to one value shared by the whole process; assigning through it sets the
// choice.
short &PreviewZoom_I()
{
    static short zoom = kPreviewStartZoom;
    return zoom;
}

QString PreviewPaging::pageText() const
{
    return QStringLiteral("Page %1 of %2").arg(current).arg(count);
}

PreviewPaging PreviewPaging::opened(int count, int perScreen)
{
    PreviewPaging p;
    p.count = count;
    // At least 1, since a step of 0 would leave `next` on the same page.
    p.perScreen = std::max(1, perScreen);
    p.previousEnabled = false;
    p.nextEnabled = count > 1;
    return p;
}

void PreviewPaging::next()
{
    if (current >= count)
        return;
    current = std::min(count, current + perScreen);
    nextEnabled = previousEnabled = true;
    // With 4 pages, 2 per screen, a move from 1 lands on 3 and turns "Next" off.
    if ((perScreen == 1 && current == count) || (perScreen > 1 && current >= count - perScreen))
        nextEnabled = false;
}

void PreviewPaging::previous()
{
    if (current <= 1)
        return;
    current = std::max(1, current - perScreen);
    previousEnabled = nextEnabled = true;
    if (current == 1)
        previousEnabled = false;
}

QString marginInches(int twips) { return QString::number(double(twips) / kTwipsPerInch, 'f', 2); }

// The two-decimal text loses precision: 1000 twips show as "0.69" and come back as 994.
int marginTwips(const QString &inches)
{
    const std::optional<double> v = orv::app::decimalNumber(inches);
    return v ? int(std::lround(*v * kTwipsPerInch)) : 0;
}

} // namespace orv::examdesks
