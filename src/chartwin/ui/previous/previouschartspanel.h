#pragma once
#include "chart/previous/oldslipcopy.h"
#include "chart/services/imageviewer.h"

#include <QPoint>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;
class OldSlipPictures;

// The previous-charts page of both chart windows: the grid `Sp_W_SlipOld`
// with the window's lists `ComBo_W_SlipOld` (department, period), the check
// boxes `Check_W_SlipOld` 0-4 ("P/I", "Dis", "Slip", "PACS", "Cap") and
// "Open". A click on a row copies it into today's chart or, on an image
// line, shows or folds its thumbnail and toggles its yellow mark; a right
// click shows the marked images in the comparison viewer; the doctor's chart
// shows a visit's memo as the grid's tip. A click on a red month of
// `Sp_W_Month` searches the period ending with that month.
class PreviousChartsPanel : public QWidget
{
    Q_OBJECT
public:
    PreviousChartsPanel(ChartWindow &window, QWidget *parent);
    ~PreviousChartsPanel() override;

    orv::app::SpreadView *Sp_W_SlipOld = nullptr;
    QCheckBox *Check_W_SlipOld[5] = {};
    QPushButton *Command_W_OldSlip = nullptr;
    QLabel *Panel_ToolTip = nullptr;

    // The search choices of the lists and check boxes.
    orv::chart::OldSlipChoices choices() const;
    void Command_W_OldSlip_Click();
    void Sp_W_Month_Click(int row, int col);
    // A click on row `row` (1-based) of the grid.
    void Sp_W_SlipOld_Click(int row);
    // A right click: showMarkedImages.
    bool Sp_W_SlipOld_RightClick();
    // The full path of an image line's file; empty when it cannot be found.
    QString imagePath(int row, bool viewer) const;
    bool hasThumbnail(int row) const;
    // The memo tip over row `row`; true when it shows.
    bool showTip(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void imageLineClick(int row);
    void connectMonthGrid();

    ChartWindow &m_window;
    std::unique_ptr<OldSlipPictures> m_pictures;
    QPoint m_tipPos;
};

// The full path of the file of image line `row` of the window's
// `Sp_W_SlipOld` (the viewer's spelling of a drawing's extension when
// `viewer`); empty when it cannot be found.
QString slipOldImagePath(ChartWindow &window, int row, bool viewer);

// The right click of the previous-charts grid and of the doctor's image
// list: the images marked in the grid, then those marked in `Sp_M_PicList`
// (doctor's chart), at most eight that load, into the comparison viewer.
// False when none was shown.
bool showMarkedImages(ChartWindow &window);

} // namespace orv::chartwin
