/*
 * Fills the comparison window from a list of images and runs it modally. Both public calls go
 * through one fill routine, where null patient pointers mean pictures without lists. The shared
 * counter is reset first and doubles as the next position in the hidden list, so it must rise once
 * per accepted picture.
 */
#include "images/ui/picshowviewer.h"

#include "images/ui/frm_m_picshow.h"
#include "images/viewer/picshowcount.h"

#include <QApplication>

namespace orv::images {

namespace {
constexpr int kMaxImages = 8;
}

void PicshowViewer::show(const QString &chartNo, const QString &patientName,
                         const QList<orv::chart::ViewerImage> &images)
{
    fill(&chartNo, &patientName, images);
}

void PicshowViewer::showPicturesOnly(const QList<orv::chart::ViewerImage> &images)
{
    fill(nullptr, nullptr, images);
}

// With no patient (the administration chart) neither the lists nor the
// patient fields are touched.
void PicshowViewer::fill(const QString *chartNo, const QString *patientName,
                         const QList<orv::chart::ViewerImage> &images)
{
    const bool withLists = chartNo && patientName;
    PicShow_Count_I = 0;
    Frm_M_Picshow viewer(QApplication::activeWindow());
    if (withLists)
        viewer.ClearImage();
    for (const orv::chart::ViewerImage &image : images) {
        // The limit counts accepted pictures, not list entries: of ten images with two null ones,
        // the other eight are shown.
        if (PicShow_Count_I >= kMaxImages)
            break;
        if (image.picture.isNull())
            continue;
        viewer.TempLead.insert(PicShow_Count_I, image.picture);
        ++PicShow_Count_I;
        if (!withLists)
            continue;
        viewer.NewImage();
        viewer.PatientChartNo = *chartNo;
        viewer.PatientName = *patientName;
        // The count read right after NewImage serves as the position of the entry just added.
        const int at = viewer.ImageCount();
        viewer.setImageYMD(at, image.ymd);
        viewer.setImageNo(at, image.no);
        viewer.setImageFile(at, image.file);
    }
    if (PicShow_Count_I < 1)
        return;
    viewer.Iq_Pic_In();
    viewer.Show_Setting();
    viewer.exec();
    QCoreApplication::processEvents();
}

} // namespace orv::images
