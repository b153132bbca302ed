/*
 * Paints with CharPage onto an in-memory page and judges the result by its pixels. The bar code is
 * read back from one pixel row through the same code39Elements table that describes the symbols;
 * the text is measured by the box around its dark pixels. Both rely on a grid of 12 columns and 6
 * lines to the inch.
 */
#include "reception/frontdesk/code39.h"
#include "reception/ui/slips/charpage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 1200;

QImage page()
{
    // 9600 by 2400 pixels, that is 8 by 2 inches at 1200 dpi.
    QImage img(8 * kDpi, 4 * kDpi / 2, QImage::Format_Grayscale8);
    // 1200 / 0.0254 rounds to 47244 dots a metre; the painter takes its resolution from this.
    img.setDotsPerMeterX(qRound(kDpi / 0.0254));
    img.setDotsPerMeterY(qRound(kDpi / 0.0254));
    img.fill(Qt::white);
    return img;
}

bool dark(const QImage &img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// Reads the bars along one pixel row back into text: runs of bars and
// spaces, narrow or wide by the run length, nine elements a character.
QString decodeRow(const QImage &img, int y)
{
    QList<int> runs;
    int x = 0;
    while (x < img.width() && !dark(img, x, y))
        ++x;
    // Trims the white after the last bar, so the runs begin and end with a bar.
    int last = img.width() - 1;
    while (last > x && !dark(img, last, y))
        --last;
    while (x <= last) {
        const bool d = dark(img, x, y);
        int n = 0;
        while (x <= last && dark(img, x, y) == d)
            ++n, ++x;
        runs << n;
    }
    const int narrow = *std::min_element(runs.begin(), runs.end());
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%");
    QString out;
    // Nine elements and the gap after them make a step of ten; six characters give 59 runs.
    for (qsizetype i = 0; i + 9 <= runs.size(); i += 10) {
        QString elements;
        for (qsizetype k = i; k < i + 9; ++k)
            elements += runs.at(k) > 2 * narrow ? u'1' : u'0';
        QChar found = u'?';
        for (const QChar c : alphabet)
            if (orv::reception::code39Elements(c) == elements)
                found = c;
        out += found;
    }
    return out;
}

TEST(CharPage, DrawnBarcodeDecodesBack)
{
    QImage img = page();
    {
        // The painter ends with this block, before the pixels are read.
        QPainter p(&img);
        CharPage cp(p);
        cp.code39(5, 2, QStringLiteral("*1234*"));
    }
    // 2.5 lines at 200 pixels are row 500, halfway down the bars.
    const int midY = int(2.5 * kDpi / 6.0);
    EXPECT_EQ(decodeRow(img, midY), QStringLiteral("*1234*"));
    // Starts at 5 units across, one line high from 2 down.
    int left = 0;
    while (!dark(img, left, midY))
        ++left;
    EXPECT_NEAR(left, 5 * kDpi / 12, 2);
    EXPECT_FALSE(dark(img, left, int(2 * kDpi / 6.0) - 2));
    EXPECT_TRUE(dark(img, left, int(2 * kDpi / 6.0) + 2));
    EXPECT_TRUE(dark(img, left, int(3 * kDpi / 6.0) - 2));
    EXPECT_FALSE(dark(img, left, int(3 * kDpi / 6.0) + 2));
}

TEST(CharPage, TextCellStartsAtItsPosition)
{
    QImage img = page();
    {
        QPainter p(&img);
        CharPage cp(p);
        cp.text(10, 5, QStringLiteral("가나다"));
    }
    int minX = img.width(), minY = img.height(), maxY = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (dark(img, x, y)) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    const double unitX = kDpi / 12.0, unitY = kDpi / 6.0;
    EXPECT_GE(minX, 10 * unitX - 1);
    EXPECT_LT(minX, 10.5 * unitX);
    EXPECT_GE(minY, 5 * unitY);
    EXPECT_LT(maxY, 6.2 * unitY) << "a 12-point line fits its cell";
}

} // namespace
