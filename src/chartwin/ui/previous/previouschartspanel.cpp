#include "chartwin/ui/previous/previouschartspanel.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "chart/images/capturefiles.h"
#include "chart/images/capturelist.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/shell/charthooks.h"
#include "chartwin/ui/chartwidgets.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/previous/previouschartshooks.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace orv::chartwin {

using ChartWidgets::pointsToPixels;

namespace {

// Row heights of the grid in points: a thumbnail row and a folded one.
constexpr double kThumbHeight = 120.0;
constexpr double kLineHeight = 11.77;
constexpr int kMaxViewerImages = 8;
constexpr int kPicCol = 2;

QColor yellow() { return WinColor_To_QColor(Class_W_Const::Color_Yellow); }

const char *const kCheckCaptions[5] = {"P/I", "Dis", "Slip", "PACS", "Cap"};

} // namespace

PreviousChartsPanel::PreviousChartsPanel(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    ChartScreen &s = window.screen();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    auto *row = new QHBoxLayout;
    const orv::chart::OldSlipChoices start = orv::chart::oldSlipDefaultChoices(window.variant);
    const bool ticked[5] = {start.PI_I, start.Dis_I, start.Slip_I, start.PACS_I, false};
    for (int i = 0; i < 5; ++i) {
        Check_W_SlipOld[i] = new QCheckBox(QString::fromLatin1(kCheckCaptions[i]), this);
        Check_W_SlipOld[i]->setObjectName(QStringLiteral("Check_W_SlipOld_%1").arg(i));
        Check_W_SlipOld[i]->setChecked(ticked[i]);
        row->addWidget(Check_W_SlipOld[i]);
    }
    Command_W_OldSlip = new QPushButton(QStringLiteral("Open"), this);
    Command_W_OldSlip->setObjectName(QStringLiteral("Command_W_OldSlip"));
    connect(Command_W_OldSlip, &QPushButton::clicked, this, &PreviousChartsPanel::Command_W_OldSlip_Click);
    row->addWidget(Command_W_OldSlip);
    row->addStretch(1);
    layout->addLayout(row);

    Sp_W_SlipOld = new SpreadView(&s.Sp_W_SlipOld, this);
    Sp_W_SlipOld->setObjectName(QStringLiteral("Sp_W_SlipOld"));
    Sp_W_SlipOld->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_SlipOld->setMouseTracking(true);
    Sp_W_SlipOld->viewport()->installEventFilter(this);
    Sp_W_SlipOld->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Sp_W_SlipOld, 1);
    window.grids.insert(QStringLiteral("Sp_W_SlipOld"), Sp_W_SlipOld);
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

void PreviousChartsPanel::connectMonthGrid()
{
    if (SpreadView *month = m_window.grids.value(QStringLiteral("Sp_W_Month")))
        connect(month, &QAbstractItemView::clicked, this,
                [this](const QModelIndex &i) { Sp_W_Month_Click(i.row() + 1, i.column() + 1); });
}

orv::chart::OldSlipChoices PreviousChartsPanel::choices() const
{
    orv::chart::OldSlipChoices c;
    if (QComboBox *kwa = m_window.ComBo_W_SlipOld[0])
        c.Kwa_I = short(kwa->currentText().section(QLatin1Char('.'), 0, 0).toInt());
    if (QComboBox *period = m_window.ComBo_W_SlipOld[1])
        c.JoGun_I = short(qMax(0, period->currentIndex()));
    c.PI_I = Check_W_SlipOld[0]->isChecked();
    c.Dis_I = Check_W_SlipOld[1]->isChecked();
    c.Slip_I = Check_W_SlipOld[2]->isChecked();
    c.PACS_I = Check_W_SlipOld[3]->isChecked();
    return c;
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
    s.Sp_W_SlipOld.setActiveCell(qMax(1, s.Sp_W_SlipOld.activeCol()), row);
    const orv::chart::OldSlipCopy done = orv::chart::OldSlip_To_Chart(s, row, Previous::windowEntry(s));
    if (done == orv::chart::OldSlipCopy::Image)
        imageLineClick(row);
    else if (done != orv::chart::OldSlipCopy::Nothing)
        m_window.showScreen();
}

QString PreviousChartsPanel::imagePath(int row, bool viewer) const { return slipOldImagePath(m_window, row, viewer); }

bool PreviousChartsPanel::hasThumbnail(int row) const
{
    return Sp_W_SlipOld->indexWidget(Sp_W_SlipOld->model()->index(row - 1, kPicCol - 1)) != nullptr;
}

void PreviousChartsPanel::imageLineClick(int row)
{
    SpreadModel &grid = m_window.screen().Sp_W_SlipOld;
    if (hasThumbnail(row)) {
        const bool folded = Sp_W_SlipOld->rowHeight(row - 1) < pointsToPixels(100);
        Sp_W_SlipOld->setRowHeight(row - 1, pointsToPixels(folded ? kThumbHeight : kLineHeight));
    } else {
        const QString path = imagePath(row, false);
        if (path.isEmpty())
            return;
        const QPixmap picture(path);
        if (picture.isNull())
            return;
        const int h = pointsToPixels(kThumbHeight);
        Sp_W_SlipOld->setRowHeight(row - 1, h);
        auto *thumb = new QLabel;
        thumb->setAlignment(Qt::AlignCenter);
        thumb->setPixmap(picture.scaled(qMax(1, Sp_W_SlipOld->columnWidth(kPicCol - 1)), h, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
        Sp_W_SlipOld->setIndexWidget(Sp_W_SlipOld->model()->index(row - 1, kPicCol - 1), thumb);
    }
    const bool marked = grid.cell(row, kPicCol).back == yellow();
    for (int col = 1; col <= 8; ++col)
        grid.setBackColor(row, col, marked ? QColor() : yellow());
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
    Panel_ToolTip->hide();
    const SpreadModel &grid = m_window.screen().Sp_W_SlipOld;
    const QString memo = grid.text(row, 20);
    const bool header = grid.text(row, 11).trimmed().startsWith(QLatin1Char('2'))
                        && grid.text(row, 1).startsWith(QLatin1Char('('));
    if (m_window.variant != ChartVariant::Doctor || !header || memo.trimmed().isEmpty()) {
        Panel_ToolTip->clear();
        return false;
    }
    Panel_ToolTip->setText(memo);
    Panel_ToolTip->move(m_tipPos);
    Panel_ToolTip->adjustSize();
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
            m_tipPos = Sp_W_SlipOld->viewport()->mapTo(this, p) + QPoint(0, Sp_W_SlipOld->verticalHeader()->defaultSectionSize());
            break;
        }
        case QEvent::ToolTip: {
            const QModelIndex i = Sp_W_SlipOld->indexAt(static_cast<QHelpEvent *>(event)->pos());
            showTip(i.isValid() ? i.row() + 1 : 0);
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString slipOldImagePath(ChartWindow &window, int row, bool viewer)
{
    const ChartScreen &s = window.screen();
    const QString picnm = s.Sp_W_SlipOld.text(row, 14).trimmed();
    const QString chtNo = s.Mask_W_In[0].trimmed();
    if (!orv::chart::isPlainImageName(picnm))
        return {};
    const bool drawing = picnm.startsWith(QLatin1Char('B'));
    auto pathOf = [&window](const QString &name) {
        if (!orv::chart::isPlainImageName(name))
            return QString();
        if (window.variant == ChartVariant::Administration) {
            const QString path = QDir(orv::chart::captureFolder()).filePath(name);
            return QFileInfo::exists(path) ? path : QString();
        }
        return orv::chart::captureImagePath(name);
    };
    if (!drawing)
        return pathOf(chtNo + QLatin1Char('.') + picnm);
    // The viewer asks for a drawing as ".bmp", the thumbnail as ".BMP"; on a
    // file system that tells case apart the other spelling is tried too.
    const QString first = pathOf(picnm + (viewer ? QStringLiteral(".bmp") : QStringLiteral(".BMP")));
    if (!first.isEmpty() && QFileInfo::exists(first))
        return first;
    const QString other = pathOf(picnm + (viewer ? QStringLiteral(".BMP") : QStringLiteral(".bmp")));
    return !other.isEmpty() && QFileInfo::exists(other) ? other : first;
}

bool showMarkedImages(ChartWindow &window)
{
    const ChartScreen &s = window.screen();
    struct Marked {
        QString path, ymd, no, file;
    };
    QList<Marked> marked;
    const SpreadModel &slipOld = s.Sp_W_SlipOld;
    for (int row = 1; row <= slipOld.MaxRows(); ++row)
        if (slipOld.cell(row, 1).back == yellow())
            marked.append({slipOldImagePath(window, row, true), slipOld.text(row, 8), slipOld.text(row, 13),
                           slipOld.text(row, 14)});
    if (window.variant == ChartVariant::Doctor) {
        const SpreadModel &list = s.Sp_M_PicList;
        for (int row = 1; row <= list.MaxRows(); ++row)
            if (orv::chart::picListMarked(list, row))
                marked.append({list.text(row, 10), list.text(row, 6), list.text(row, 7), list.text(row, 10)});
    }
    QList<orv::chart::ViewerImage> images;
    for (const Marked &m : marked) {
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
    const QString name = window.Panel_W_Inf[0] ? window.Panel_W_Inf[0]->text() : QString();
    orv::chart::Image_Viewer().show(s.Mask_W_In[0].trimmed(), name, images);
    return true;
}

void installPreviousChartsPanel()
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration})
        chartHooks(v).setPage(QStringLiteral("SlipOld"),
                              [](ChartWindow &w, QWidget *parent) { return new PreviousChartsPanel(w, parent); });
}

} // namespace orv::chartwin
