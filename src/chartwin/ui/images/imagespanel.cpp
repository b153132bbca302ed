/*
 * Builds the image list over a grid model held by the window's screen, so the rows outlive what is
 * painted here, while the thumbnails are widgets laid on the view and must be set again after a
 * load. A load fills the model first, then places the thumbnails, then sets the row heights from
 * the rows' state. A click goes to the list's own rules and the heights are taken again from the
 * result. The free functions at the end find the panel or the drawing pane among the window's
 * children and do nothing when it was not built.
 */
#include "chartwin/ui/images/imagespanel.h"

#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "chart/images/capturelist.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/images/drawingpane.h"
#include "chartwin/ui/previous/previouschartspanel.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin {

namespace {

// Grid columns count from 1 and Qt's model indexes from 0, so column 3 is reached as index 2
// wherever a thumbnail is placed or looked up.
constexpr int kThumbCol = 3;
constexpr int kFileCol = 10;

// A thumbnail that fills its cell whatever the row's height, centred, its
// proportions kept.
class PicListThumb : public QLabel
{
public:
    explicit PicListThumb(QPixmap picture) : m_picture(std::move(picture)) { setAlignment(Qt::AlignCenter); }

protected:
    // Each resize scales from the kept original, not from the pixmap now shown, so a row that
    // shrinks and grows again loses no sharpness. A zero width or height is passed over, as
    // nothing could be drawn in it.
    void resizeEvent(QResizeEvent *e) override
    {
        QLabel::resizeEvent(e);
        if (e->size().width() > 0 && e->size().height() > 0)
            setPixmap(m_picture.scaled(e->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

private:
    QPixmap m_picture;
};

} // namespace

ImagesPanel::ImagesPanel(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    ChartScreen &s = window.screen();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    // The column count is only ever raised here: a model that already has more columns keeps them.
    s.Sp_M_PicList.setMaxCols(qMax(s.Sp_M_PicList.MaxCols(), orv::chart::kPicListColumns));
    s.Sp_M_PicList.setLocked(1, true);
    Sp_M_PicList = new SpreadView(&s.Sp_M_PicList, this);
    Sp_M_PicList->setObjectName(QStringLiteral("Sp_M_PicList"));
    Sp_M_PicList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_M_PicList->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Sp_M_PicList, 1);
    window.grids.insert(QStringLiteral("Sp_M_PicList"), Sp_M_PicList);
    usePictureChecks();
    // The view reports rows from 0 and the list's rules count from 1, hence the added 1.
    connect(Sp_M_PicList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_M_PicList_Click(i.row() + 1); });
    connect(Sp_M_PicList, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (Sp_M_PicList->indexAt(p).isValid())
            Sp_M_PicList_RightClick();
    });
    // The screen clear empties the list: its thumbnails and heights go too.
    connect(&s.Sp_M_PicList, &QAbstractItemModel::modelReset, this,
            [this] { Sp_M_PicList->verticalHeader()->reset(); });
}

// The program folder's check pictures, when both are there, stand for the
// date rows' check boxes.
void ImagesPanel::usePictureChecks()
{
    const QString on = OrvPaths::programPath(QStringLiteral("background/check+.bmp"));
    const QString off = OrvPaths::programPath(QStringLiteral("background/check-.bmp"));
    if (!QFileInfo::exists(on) || !QFileInfo::exists(off))
        return;
    Sp_M_PicList->setStyleSheet(QStringLiteral("QTableView::indicator:checked { image: url(%1); }"
                                               " QTableView::indicator:unchecked { image: url(%2); }")
                                    .arg(on, off));
}

// The order matters: the thumbnails need the file paths the load has just written, and the heights
// are asked for rows that must already exist.
void ImagesPanel::CaptureList_Load()
{
    ChartScreen &s = m_window.screen();
    orv::chart::CaptureList_Load(s.Sp_M_PicList, s.Mask_W_In[0], s.Panel_W_Inf[0]);
    showThumbnails();
    applyHeights();
}

void ImagesPanel::showThumbnails()
{
    const SpreadModel &list = m_window.screen().Sp_M_PicList;
    for (int row = 1; row <= list.MaxRows(); ++row) {
        const QString path = list.text(row, kFileCol);
        // Date rows carry no picture, and a row without a file path has nothing to read.
        if (orv::chart::picListDateRow(list, row) || path.isEmpty())
            continue;
        const QPixmap picture(path);
        // A file that is missing or can't be read as a picture gives a null pixmap, and the cell
        // is left without a widget. The view takes ownership of the label and deletes the one it
        // replaces, so a repeated load does not pile them up.
        if (!picture.isNull())
            Sp_M_PicList->setIndexWidget(Sp_M_PicList->model()->index(row - 1, kThumbCol - 1),
                                         new PicListThumb(picture));
    }
}

void ImagesPanel::applyHeights()
{
    const SpreadModel &list = m_window.screen().Sp_M_PicList;
    for (int row = 1; row <= list.MaxRows(); ++row) {
        const double height = orv::chart::picListRowHeight(list, row);
        // A negative height means that the row has none of its own to set, so its present height
        // stays.
        if (height >= 0)
            Sp_M_PicList->setRowHeight(row - 1, ChartWidgets::pointsToPixels(height));
    }
}

bool ImagesPanel::hasThumbnail(int row) const
{
    return Sp_M_PicList->indexWidget(Sp_M_PicList->model()->index(row - 1, kThumbCol - 1)) != nullptr;
}

void ImagesPanel::Sp_M_PicList_Click(int row)
{
    // The click changes the state the heights are computed from, so they are applied afterwards.
    orv::chart::PicList_Click(m_window.screen().Sp_M_PicList, row);
    applyHeights();
}

bool ImagesPanel::Sp_M_PicList_RightClick() { return showMarkedImages(m_window); }

void ImagesPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An empty model stands for "not loaded yet". If a load leaves the list empty, the next show
    // of the page therefore reads it again.
    if (!Setup_Rec().User.OldSlip_ReadCaptureList_B && m_window.screen().Sp_M_PicList.MaxRows() == 0)
        CaptureList_Load();
}

void Images_Load(ChartWindow &w)
{
    if (auto *panel = w.findChild<ImagesPanel *>())
        panel->CaptureList_Load();
}

void PatientPicture_Load(ChartWindow &w)
{
    if (auto *pane = w.findChild<DrawingPane *>())
        pane->DrawingList_Load(true);
}

void clearImages(ChartWindow &w)
{
    if (auto *pane = w.findChild<DrawingPane *>())
        pane->clearDrawings();
}

} // namespace orv::chartwin
