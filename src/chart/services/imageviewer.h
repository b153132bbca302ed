#pragma once
#include "app/base/hookslot.h"
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace orv::chart {

// One picture handed to the image comparison viewer: the loaded picture and
// its date, number and file.
struct ViewerImage {
    QImage picture;
    QString ymd;
    QString no;
    QString file;
};

// The image comparison viewer of the clinical-images subsystem: shown
// modally with up to eight pictures of one patient, closed by the user.
// The built-in form shows nothing and returns at once.
class ImageViewer
{
public:
    virtual ~ImageViewer() = default;
    virtual void show(const QString &chartNo, const QString &patientName, const QList<ViewerImage> &images);
    // The administration chart's call: only the pictures reach the viewer,
    // never their dates, numbers and files nor the patient, so it prints only
    // an enlarged picture and its copy dialog lists nothing.
    virtual void showPicturesOnly(const QList<ViewerImage> &images);
};

// The viewer in use: the built-in form until an implementation is installed.
ImageViewer &Image_Viewer();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const ImageViewer &inUse);
void installImageViewer(std::unique_ptr<ImageViewer> viewer);

} // namespace orv::chart
