#include "chart/services/imageviewer.h"

#include <typeinfo>

namespace orv::chart {

void ImageViewer::show(const QString &, const QString &, const QList<ViewerImage> &) {}
void ImageViewer::showPicturesOnly(const QList<ViewerImage> &) {}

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

namespace orv::chart {

// typeid on a reference to a polymorphic class gives the object's real type, so a derived viewer
// counts as installed and the plain base does not.
orv::app::HookSlots hookSlots(const ImageViewer &inUse)
{
    // The built-in form is the interface itself; an owner installs its own class.
    return {{QStringLiteral("ImageViewer"), typeid(inUse) != typeid(ImageViewer),
             QStringLiteral("the clinical-images subsystem is not built: the viewer shows nothing and returns "
                            "at once")}};
}

} // namespace orv::chart
