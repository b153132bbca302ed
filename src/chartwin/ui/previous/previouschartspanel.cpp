/*
 * Runs the previous-charts page: it searches, copies rows into the current chart, shows image
 * thumbnails and opens marked images in the viewer. The rows belong to the window's ChartScreen,
 * and the panel adds the view, the check boxes and the memo tip. A row click first goes to
 * OldSlip_To_Chart, whose result decides between a thumbnail click and a redraw of the window.
 * Yellow marks left by those clicks are what showMarkedImages later collects. Mouse events on the
 * grid keep the tip position current for the tool tip event that follows.
 */
#include "chartwin/ui/previous/previouschartspanel.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/spreadview.h"
#include "chart/images/capturelist.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/previous/oldslipcontrols.h"
#include "chartwin/ui/previous/previouschartsentry.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin {

namespace {

constexpr int kMaxViewerImages = 8;

// The doctor's chart also looks in the capture folder's lower-numbered
// siblings; the administration chart only in its department's folder.
OldSlipPictures::Folders slipOldFolders(const ChartWindow &window)
{
    return window.variant == ChartVariant::Administration ? OldSlipPictures::Folders::SlotOnly
                                                          : OldSlipPictures::Folders::WithSiblings;
}

} // namespace

PreviousChartsPanel::PreviousChartsPanel(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    ChartScreen &s = window.screen();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    auto *row = new QHBoxLayout;
    // The boxes start from the variant's default choices; later searches read their state through
    // choices().
    addOldSlipCheckBoxes(Check_W_SlipOld, orv::chart::oldSlipDefaultChoices(window.variant), row, this);
    Command_W_OldSlip = new QPushButton(QStringLiteral("Open"), this);
    Command_W_OldSlip->setObjectName(QStringLiteral("Command_W_OldSlip"));
    connect(Command_W_OldSlip, &QPushButton::clicked, this, &PreviousChartsPanel::Command_W_OldSlip_Click);
    row->addWidget(Command_W_OldSlip);
    row->addStretch(1);
    layout->addLayout(row);

    Sp_W_SlipOld = new SpreadView(&s.Sp_W_SlipOld, this);
    Sp_W_SlipOld->setObjectName(QStringLiteral("Sp_W_SlipOld"));
    Sp_W_SlipOld->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events would arrive only while a button is held, and the tip would
    // open at an outdated position.
    Sp_W_SlipOld->setMouseTracking(true);
    // Mouse and tool tip events go to the viewport rather than to the view itself, so eventFilter
    // compares against the viewport.
    orv::app::watchEvents(Sp_W_SlipOld->viewport(), this);
    Sp_W_SlipOld->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Sp_W_SlipOld, 1);
    // Registered by name, the way connectMonthGrid looks up the month grid.
    window.grids.insert(QStringLiteral("Sp_W_SlipOld"), Sp_W_SlipOld);
    m_pictures = std::make_unique<OldSlipPictures>(*Sp_W_SlipOld, s.Sp_W_SlipOld, slipOldFolders(window));
    // Model rows start at 0, while the click handlers and the grid count from 1.
    connect(Sp_W_SlipOld, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { Sp_W_SlipOld_Click(i.row() + 1); });
    connect(Sp_W_SlipOld, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (Sp_W_SlipOld->indexAt(p).isValid())
            Sp_W_SlipOld_RightClick();
    });
    // A new search replaces every row: thumbnails and heights go with them.
    connect(&s.Sp_W_SlipOld, &QAbstractItemModel::modelReset, this,
            [this] { Sp_W_SlipOld->verticalHeader()->reset(); });

    Panel_ToolTip = new QLabel(this);
    Panel_ToolTip->setObjectName(QStringLiteral("Panel_ToolTip"));
    Panel_ToolTip->setFrameShape(QFrame::Box);
    Panel_ToolTip->setAutoFillBackground(true);
    Panel_ToolTip->hide();

    // The month grid sits on another page, made after this one.
    QTimer::singleShot(0, this, &PreviousChartsPanel::connectMonthGrid);
}

// Defined here, where OldSlipPictures is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
PreviousChartsPanel::~PreviousChartsPanel() = default;

void PreviousChartsPanel::connectMonthGrid()
{
    // A window without a registered month grid yields null, and no connection is made.
    if (SpreadView *month = m_window.grids.value(QStringLiteral("Sp_W_Month")))
        connect(month, &QAbstractItemView::clicked, this,
                [this](const QModelIndex &i) { Sp_W_Month_Click(i.row() + 1, i.column() + 1); });
}

orv::chart::OldSlipChoices PreviousChartsPanel::choices() const
{
    return oldSlipChoicesOf(m_window.ComBo_W_SlipOld[0], m_window.ComBo_W_SlipOld[1], Check_W_SlipOld);
}

void PreviousChartsPanel::Command_W_OldSlip_Click()
{
    orv::chart::oldSlipSearchScreen(m_window.screen(), choices());
}

void PreviousChartsPanel::Sp_W_Month_Click(int row, int col)
{
    orv::chart::oldSlipMonthClick(m_window.screen(), choices(), row, col);
}

void PreviousChartsPanel::Sp_W_SlipOld_Click(int row)
{
    ChartScreen &s = m_window.screen();
    if (row < 1 || row > s.Sp_W_SlipOld.MaxRows())
        return;
    // The clicked row becomes the active one, and the column is raised to at least 1 when no cell
    // was active yet.
    s.Sp_W_SlipOld.setActiveCell(qMax(1, s.Sp_W_SlipOld.activeCol()), row);
    const orv::chart::OldSlipCopy done = orv::chart::OldSlip_To_Chart(s, row, Previous::windowEntry(s));
    // An image line changes just its own row, so the window is redrawn only when something else
    // was copied.
    if (done == orv::chart::OldSlipCopy::Image)
        imageLineClick(row);
    else if (done != orv::chart::OldSlipCopy::Nothing)
        m_window.showScreen();
}

QString PreviousChartsPanel::imagePath(int row, bool viewer) const { return slipOldImagePath(m_window, row, viewer); }

bool PreviousChartsPanel::hasThumbnail(int row) const { return m_pictures->hasThumbnail(row); }

void PreviousChartsPanel::imageLineClick(int row)
{
    // A missing or unreadable file ends the click here, before any tab is switched.
    if (!m_pictures->click(row, m_window.screen().Mask_W_In[0]))
        return;
    // With the user's setting on, the doctor's chart also brings the fourth day tab and the third
    // tree tab to the front. The count checks make sure those pages exist.
    if (m_window.variant == ChartVariant::Doctor && Setup_Rec().User.OldSlip_ReadCaptureList_B) {
        if (QTabWidget *days = m_window.SSTab_W_Chart[3]; days && days->count() > 3)
            days->setCurrentIndex(3);
        if (QTabWidget *tree = m_window.Tab_M_Tree; tree && tree->count() > 2)
            tree->setCurrentIndex(2);
    }
}

bool PreviousChartsPanel::Sp_W_SlipOld_RightClick() { return showMarkedImages(m_window); }

bool PreviousChartsPanel::showTip(int row)
{
    // Hiding first closes the tip of the previous row even when the new row has nothing to show.
    Panel_ToolTip->hide();
    const SpreadModel &grid = m_window.screen().Sp_W_SlipOld;
    const QString memo = grid.text(row, 20);
    // A visit's header row is recognised by two cells together: column 11 begins with "2" and
    // column 1 with "(". A memo in column 20 of another row is not shown.
    const bool header = grid.text(row, 11).trimmed().startsWith(QLatin1Char('2'))
                        && grid.text(row, 1).startsWith(QLatin1Char('('));
    if (m_window.variant != ChartVariant::Doctor || !header || memo.trimmed().isEmpty()) {
        Panel_ToolTip->clear();
        return false;
    }
    Panel_ToolTip->setText(memo);
    Panel_ToolTip->move(m_tipPos);
    Panel_ToolTip->adjustSize();
    // The label is a sibling of the grid inside the panel, so it has to be raised to lie above it.
    Panel_ToolTip->raise();
    Panel_ToolTip->show();
    return true;
}

bool PreviousChartsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Sp_W_SlipOld->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            // Just below the pointer, clear of the row it points at.
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            // The pointer is mapped from viewport to panel coordinates and moved down by one
            // default row height: y 40 with rows of 16 pixels gives 56. The event itself is passed
            // on, so clicks still reach the grid.
            m_tipPos = Sp_W_SlipOld->viewport()->mapTo(this, p) + QPoint(0, Sp_W_SlipOld->verticalHeader()->defaultSectionSize());
            break;
        }
        case QEvent::ToolTip: {
            const QModelIndex i = Sp_W_SlipOld->indexAt(static_cast<QHelpEvent *>(event)->pos());
            // Row 0 stands for a pointer over no row.
            showTip(i.isValid() ? i.row() + 1 : 0);
            // Returning true consumes the event, so the view does not put up its own tool tip as
            // well.
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Needs only the window, so showMarkedImages can resolve paths without a panel object.
QString slipOldImagePath(ChartWindow &window, int row, bool viewer)
{
    const ChartScreen &s = window.screen();
    return OldSlipPictures::imagePath(s.Sp_W_SlipOld, row, s.Mask_W_In[0], slipOldFolders(window), viewer);
}

bool showMarkedImages(ChartWindow &window)
{
    const ChartScreen &s = window.screen();
    struct Marked {
        QString path, ymd, no, file;
    };
    QList<Marked> marked;
    const SpreadModel &slipOld = s.Sp_W_SlipOld;
    // Grid rows are gathered before the image list, so they come first in the viewer and take its
    // places first when there are too many.
    for (int row = 1; row <= slipOld.MaxRows(); ++row)
        if (OldSlipPictures::isMarked(slipOld, row))
            marked.append({slipOldImagePath(window, row, true), slipOld.text(row, 8), slipOld.text(row, 13),
                           slipOld.text(row, 14)});
    if (window.variant == ChartVariant::Doctor) {
        const SpreadModel &list = s.Sp_M_PicList;
        // In this list column 10 serves both as the path to load and as the file name handed to
        // the viewer.
        for (int row = 1; row <= list.MaxRows(); ++row)
            if (orv::chart::picListMarked(list, row))
                marked.append({list.text(row, 10), list.text(row, 6), list.text(row, 7), list.text(row, 10)});
    }
    QList<orv::chart::ViewerImage> images;
    for (const Marked &m : marked) {
        // The limit counts loaded pictures, not marks: with nine marks and one missing file, the
        // other eight are still shown.
        if (images.size() == kMaxViewerImages)
            break;
        if (m.path.isEmpty())
            continue;
        QImage picture(m.path);
        if (!picture.isNull())
            images.append({std::move(picture), m.ymd, m.no, m.file});
    }
    if (images.isEmpty())
        return false;
    // The administration chart passes just the pictures; the doctor's chart adds the chart number
    // and the patient's name.
    if (window.variant == ChartVariant::Administration) {
        orv::chart::Image_Viewer().showPicturesOnly(images);
        return true;
    }
    // The name stays empty when the window has no such label.
    const QString name = window.Panel_W_Inf[0] ? window.Panel_W_Inf[0]->text() : QString();
    orv::chart::Image_Viewer().show(s.Mask_W_In[0].trimmed(), name, images);
    return true;
}

} // namespace orv::chartwin
