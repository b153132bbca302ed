#pragma once
#include "images/viewer/picshowlayout.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;
class QTimer;
class QToolBar;
class QVariantAnimation;

namespace orv::images {

class Frm_M_Picshow;

// One imaging pane of the viewer: its image drawn whole into the pane, and
// the mouse handed to the viewer. A new image may come in with a
// transition (cut, cross-fade, wipe across, wipe down).
class PicPane : public QWidget
{
    Q_OBJECT
public:
    PicPane(Frm_M_Picshow *viewer, int index, QWidget *parent);
    const QImage &image() const { return m_image; }
    QImage &imageRef() { return m_image; }
    void setImage(const QImage &image, int transition = 0);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    Frm_M_Picshow *m_viewer;
    int m_index;
    QImage m_image, m_previous;
    int m_kind = 0;
    qreal m_progress = 1;
    QVariantAnimation *m_animation = nullptr;
};

// "화상비교": up to eight images of one patient side by side. The caller
// fills the hidden image list (TempLead) and the lists, raising
// PicShow_Count_I per image, then calls Iq_Pic_In, Show_Setting and shows
// it modally. A left press on a pane enlarges it, a right press restores
// it and otherwise closes the viewer; on the enlarged (or only) pane the
// left button draws blue marks into the shown image, never into its file.
class Frm_M_Picshow : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_M_Picshow(QWidget *parent = nullptr);
    ~Frm_M_Picshow() override;

    QString PatientChartNo;
    QString PatientName;
    // The lists begin with a spare slot 0; entries from 1. ImageFile grows
    // when set beyond its end; ImageYMD and ImageNo keep only entries within
    // their length. Reading beyond the end gives "".
    QString ImageFile(int i) const { return m_files.value(i); }
    void setImageFile(int i, const QString &v);
    QString ImageYMD(int i) const { return m_ymds.value(i); }
    void setImageYMD(int i, const QString &v);
    QString ImageNo(int i) const { return m_nos.value(i); }
    void setImageNo(int i, const QString &v);
    void ClearImage();
    void NewImage();
    int ImageCount() const { return int(m_files.size()) - 1; }

    // The hidden image list: image i + 1 of the lists at position i.
    QList<QImage> TempLead;

    // Fills the panes from TempLead, once; with no image the viewer closes.
    void Iq_Pic_In();
    // Lays the panes out for the image count, once.
    void Show_Setting();
    // Starts the slide show.
    void Pic_Show();
    // One step of the slide show (the timer's tick).
    void slideTick();
    // What the print tool prints: the enlarged image with its file as label,
    // or the first ImageCount images with theirs (none for more than 8).
    QList<PrintedImage> printedImages() const;
    // Prints the shown images on `printer`; false when nothing was printed
    // because the printer failed (told in `error`). Nothing to print is not
    // a failure.
    bool PrintComparedImages(QPrinter &printer, QString *error = nullptr);
    // The print tool: the default printer, a failure shown as a message.
    void printTool();
    // The copy tool: the image copy dialog, modal.
    void copyTool();

    // The printer the print tool uses (tests put a file printer here).
    static std::function<std::unique_ptr<QPrinter>()> &printerFactory();

    PicPane *Leadshow[8] = {};
    PicPane *ShowTemp = nullptr;
    QTimer *Timer1 = nullptr;
    QToolBar *ToolBar_M_Picshow = nullptr;

    bool layoutReady() const { return m_layoutReady; }
    bool zoomed() const { return m_zoomed; }
    int zoomedPane() const { return m_zoomedPane; }
    int slideIndex() const { return m_slideIndex; }
    int transitionNumber() const { return m_transition; }
    // Twips of the inner area and per pixel.
    QSizeF innerTwips() const;
    QSizeF twipsPerPixel() const;

    // The panes' mouse (PicPane calls these).
    void panePress(int pane, Qt::MouseButton button, const QPointF &pos);
    void paneMove(int pane, Qt::MouseButtons buttons, const QPointF &pos);
    void paneRelease(int pane);

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    int count() const;
    void placePane(PicPane *pane, const QRectF &twips);
    QRectF paneTwips(const PicPane *pane) const;
    void enlarge(int pane);
    void restore(bool clearPen);
    bool drawsOn(int pane) const;

    QStringList m_files{QString()}, m_ymds{QString()}, m_nos{QString()};
    bool m_fillPending = true;
    bool m_layoutReady = false;
    bool m_zoomed = false;
    int m_zoomedPane = 0;
    QRectF m_saved;
    QPointF m_previous, m_current;
    int m_selected = -1;
    int m_slideIndex = 0, m_slideCount = 0, m_transition = 0;
};

} // namespace orv::images
