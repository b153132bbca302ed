#pragma once
#include "chart/services/imageviewer.h"

namespace orv::images {

// The chart's image viewer: fills "화상비교" as the doctor's chart does (the
// image count reset, each picture added to the hidden list with its date,
// number and file, at most eight), lays it out and shows it modally; with
// no picture it shows nothing.
class PicshowViewer : public orv::chart::ImageViewer
{
public:
    void show(const QString &chartNo, const QString &patientName,
              const QList<orv::chart::ViewerImage> &images) override;
};

} // namespace orv::images
