#include "chart/services/imageviewer.h"

namespace orv::chart {

void ImageViewer::show(const QString &, const QString &, const QList<ViewerImage> &) {}

namespace {
std::unique_ptr<ImageViewer> &viewerSlot()
{
    static std::unique_ptr<ImageViewer> s = std::make_unique<ImageViewer>();
    return s;
}
} // namespace

ImageViewer &Image_Viewer() { return *viewerSlot(); }

void installImageViewer(std::unique_ptr<ImageViewer> viewer)
{
    viewerSlot() = viewer ? std::move(viewer) : std::make_unique<ImageViewer>();
}

} // namespace orv::chart
