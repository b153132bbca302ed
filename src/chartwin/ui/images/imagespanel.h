#pragma once
#include <QWidget>

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;

// The doctor's chart's image list (page "Images"): `Sp_M_PicList` over the
// screen's model, the patient's images grouped under date rows with a
// thumbnail per image. A click folds or shows a date's images or marks an
// image (yellow, taller); a right click hands the marked images of this
// list and of the previous-charts grid to the comparison viewer. With the
// option that loads the list at opening off, the list loads when its page
// is first shown for the patient.
class ImagesPanel : public QWidget
{
    Q_OBJECT
public:
    ImagesPanel(ChartWindow &window, QWidget *parent);

    orv::app::SpreadView *Sp_M_PicList = nullptr;

    // Fills the list for the patient on the screen, with its thumbnails.
    void CaptureList_Load();
    // A click on row `row` (1-based).
    void Sp_M_PicList_Click(int row);
    bool Sp_M_PicList_RightClick();
    bool hasThumbnail(int row) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showThumbnails();
    void applyHeights();
    void usePictureChecks();

    ChartWindow &m_window;
};

// The doctor's chart's steps of opening and clearing for its "Images" and
// "Drawing" pages: the image list loaded, the patient's drawings loaded, and
// the drawing pane back at its first base picture.
void Images_Load(ChartWindow &window);
void PatientPicture_Load(ChartWindow &window);
void clearImages(ChartWindow &window);

} // namespace orv::chartwin
