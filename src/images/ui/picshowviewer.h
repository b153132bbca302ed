#pragma once
#include "chart/services/imageviewer.h"

namespace orv::images {

// The chart's image viewer: fills "화상비교" as the doctor's chart does (the
// image count reset, each picture added to the hidden list with its date,
// number and file, at most eight), lays it out and shows it modally; with
// no picture it shows nothing. From the administration chart only the
// hidden list and the count are filled: no lists, no patient.
class PicshowViewer : public orv::chart::ImageViewer
{
public:
    void show(const QString &chartNo, const QString &patientName,
              const QList<orv::chart::ViewerImage> &images) override;
    void showPicturesOnly(const QList<orv::chart::ViewerImage> &images) override;

private:
    void fill(const QString *chartNo, const QString *patientName, const QList<orv::chart::ViewerImage> &images);
};

} // namespace orv::images
