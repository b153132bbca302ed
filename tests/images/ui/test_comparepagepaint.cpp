#include "app/grid/formpage.h"
#include "images/viewer/picshowlayout.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::images;

namespace {

// The page as it goes onto paper: the picture below its label, at the top
// of its row, in proportion; stretched to the row unless it is alone.
TEST(ComparePagePaint, PicturesArePaintedInTheirCells)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QImage sheet(1000, 1400, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(3780); // 96 dots per inch
    sheet.setDotsPerMeterY(3780);
    auto redRows = [&sheet] {
        int first = -1, last = -1;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (sheet.pixelColor(x, y) == QColor(Qt::red)) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return QPair<int, int>(first, last);
    };
    FormPrintOptions options;
    options.inchColumns = true;
    for (int count : {1, 2}) {
        SpreadModel page;
        ASSERT_TRUE(fillComparePage(page, QList<PrintedImage>(count, PrintedImage{wide, QStringLiteral("x")})));
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        FormPageRenderer(page, options).paintPage(p, sheet.rect(), 1);
        p.end();
        const QPair<int, int> red = redRows();
        // The first picture row starts below its label row (points at 96 dpi).
        const int labelRow = count == 1 ? 160 : 67;
        EXPECT_NEAR(red.first, labelRow, 2) << count;
        if (count == 1) {
            EXPECT_NEAR(red.second - red.first + 1, 100, 2) << "its own size";
        } else {
            EXPECT_GT(red.second - red.first, 100) << "stretched";
        }
        // Centred across the one column of 95/12 inch.
        int left = -1;
        for (int x = 0; x < sheet.width() && left < 0; ++x)
            if (sheet.pixelColor(x, red.first) == QColor(Qt::red))
                left = x;
        int right = left;
        while (right + 1 < sheet.width() && sheet.pixelColor(right + 1, red.first) == QColor(Qt::red))
            ++right;
        EXPECT_NEAR((left + right) / 2.0, 95 * 8 / 2.0, 2) << count;
    }
}

} // namespace
