/*
 * Shows the image lines of a previous-charts grid as pictures inside the grid, and turns the
 * search controls into choices and back. A click passes from row number to file path to a scaled
 * thumbnail in column 2, and ends with the yellow mark. The mark lives in the grid's cell colours
 * and the fold state in the view's row height, so neither has a field of its own. Rows and columns
 * are 1-based in the grid and 0-based in the view, hence the many "- 1".
 */
#include "chartwin/ui/previous/oldslipcontrols.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "chart/images/capturefiles.h"
#include "chartwin/ui/chartwidgets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>

using namespace orv::app;

namespace orv::chartwin {

using ChartWidgets::pointsToPixels;

namespace {

// Row heights of the grid in points: a thumbnail row and a folded one.
constexpr double kThumbHeight = 120.0;
constexpr double kLineHeight = 11.77;
constexpr int kPicCol = 2;

QColor yellow() { return WinColor_To_QColor(Class_W_Const::Color_Yellow); }

} // namespace

// Keeps references to the view and the grid, so both must outlive this object.
OldSlipPictures::OldSlipPictures(SpreadView &view, SpreadModel &grid, Folders folders)
    : m_view(view), m_grid(grid), m_folders(folders)
{
}

QString OldSlipPictures::imagePath(const SpreadModel &grid, int row, const QString &chartNo, Folders folders,
                                   bool viewer)
{
    return orv::chart::slipImagePath(grid.text(row, 14), chartNo, folders == Folders::WithSiblings, viewer);
}

QString OldSlipPictures::imagePath(int row, const QString &chartNo, bool viewer) const
{
    return imagePath(m_grid, row, chartNo, m_folders, viewer);
}

bool OldSlipPictures::hasThumbnail(int row) const
{
    return m_view.indexWidget(m_view.model()->index(row - 1, kPicCol - 1)) != nullptr;
}

bool OldSlipPictures::isMarked(const SpreadModel &grid, int row) { return grid.cell(row, 1).back == yellow(); }

bool OldSlipPictures::click(int row, const QString &chartNo)
{
    if (hasThumbnail(row)) {
        // 100 points lies between the two heights: 11.77 counts as folded and goes to 120, while
        // 120 counts as open and goes to 11.77.
        const bool folded = m_view.rowHeight(row - 1) < pointsToPixels(100);
        m_view.setRowHeight(row - 1, pointsToPixels(folded ? kThumbHeight : kLineHeight));
    } else {
        const QString path = imagePath(row, chartNo, false);
        // Both early returns come before the row height or colour is touched, so a failed load
        // leaves the row unmarked and unchanged.
        if (path.isEmpty())
            return false;
        const QPixmap picture(path);
        if (picture.isNull())
            return false;
        const int h = pointsToPixels(kThumbHeight);
        m_view.setRowHeight(row - 1, h);
        auto *thumb = new QLabel;
        thumb->setAlignment(Qt::AlignCenter);
        // The picture is fitted inside the column width and row height without distortion: 400 x
        // 300 in an 80 x 160 box becomes 80 x 60. qMax keeps the width positive when the column is
        // hidden.
        thumb->setPixmap(picture.scaled(qMax(1, m_view.columnWidth(kPicCol - 1)), h, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
        // The view takes ownership of the label, and hasThumbnail finds it here on the next click.
        m_view.setIndexWidget(m_view.model()->index(row - 1, kPicCol - 1), thumb);
    }
    // Toggles with every successful click: loading marks the row, folding unmarks it, unfolding
    // marks it again. Columns 1 to 8 are painted together, so isMarked can test column 1 while
    // this reads column 2.
    const bool wasMarked = m_grid.cell(row, kPicCol).back == yellow();
    for (int col = 1; col <= 8; ++col)
        m_grid.setBackColor(row, col, wasMarked ? QColor() : yellow());
    return true;
}

void addOldSlipCheckBoxes(QCheckBox *(&checks)[5], const orv::chart::OldSlipChoices &ticked, QBoxLayout *row,
                          QWidget *parent)
{
    static const char *const kCaptions[5] = {"P/I", "Dis", "Slip", "PACS", "Cap"};
    const bool on[5] = {ticked.PI_I, ticked.Dis_I, ticked.Slip_I, ticked.PACS_I, false};
    for (int i = 0; i < 5; ++i) {
        checks[i] = new QCheckBox(QString::fromLatin1(kCaptions[i]), parent);
        checks[i]->setObjectName(QStringLiteral("Check_W_SlipOld_%1").arg(i));
        checks[i]->setChecked(on[i]);
        row->addWidget(checks[i]);
    }
}

orv::chart::OldSlipChoices oldSlipChoicesOf(const QComboBox *kwa, const QComboBox *period,
                                            QCheckBox *const (&checks)[5])
{
    orv::chart::OldSlipChoices c;
    // "12.Name" gives 12; text without a leading number before the point gives 0.
    if (kwa)
        c.Kwa_I = short(kwa->currentText().section(QLatin1Char('.'), 0, 0).toInt());
    // A list with no selection has index -1, which becomes 0.
    if (period)
        c.JoGun_I = short(qMax(0, period->currentIndex()));
    c.PI_I = checks[0]->isChecked();
    c.Dis_I = checks[1]->isChecked();
    c.Slip_I = checks[2]->isChecked();
    c.PACS_I = checks[3]->isChecked();
    return c;
}

} // namespace orv::chartwin
