/*
 * Computes where the comparison panes go, how the print page is filled and which slide or
 * transition comes next, from the arguments alone. Pane heights are chosen first and widths follow
 * from the image's proportions. Window and paper place images by separate rules: the last of an
 * odd count from three up is centred in the window but stays in the left column on paper.
 */
#include "images/viewer/picshowlayout.h"

using namespace orv::app;

namespace orv::images {

namespace {

constexpr double kMargin = 200;
constexpr int kMaxImages = 8;

double proportionalWidth(double height, const QSize &image, const QSizeF &tpp)
{
    // An image without an entry in the size list arrives as an invalid size of height -1 and gets
    // width 0 here.
    if (image.height() <= 0 || tpp.height() <= 0)
        return 0;
    return height * (image.width() * tpp.width()) / (image.height() * tpp.height());
}

struct PageShape {
    QList<int> widths;
    QList<int> heights; // label and picture row per image pair
};

PageShape pageShape(int n)
{
    if (n == 1)
        return {{95}, {120, 330}};
    if (n == 2)
        return {{95}, {50, 300, 50, 300}};
    // From three images on, an odd count takes the shape of the next even one: 5 images use the
    // six rows of 6.
    if (n <= 4)
        return {{43, 5, 43}, {50, 250, 50, 250}};
    if (n <= 6)
        return {{43, 5, 43}, {50, 180, 50, 180, 50, 180}};
    return {{43, 5, 43}, {30, 150, 30, 150, 30, 150, 30, 150}};
}

} // namespace

QList<QRectF> paneLayout(int count, const QSizeF &inner, const QList<QSize> &images, const QSizeF &tpp)
{
    if (count < 1 || count > kMaxImages)
        return {};
    const double W = inner.width(), H = inner.height();
    const int bands = count <= 2 ? 1 : (count + 1) / 2;
    const double band = count <= 2 ? H : H / bands;
    // With four images and an inner height of 9000 there are two bands of 4500; a pane is 4300
    // high and the third starts at 4500 + 100 = 4600. Two images stand side by side in one
    // full-height band.
    const double height = (count == 1 ? H * 2 / 3 : (count == 2 ? H / 2 : band)) - kMargin;
    QList<QRectF> out;
    for (int i = 0; i < count; ++i) {
        const double width = proportionalWidth(height, images.value(i), tpp);
        const bool alone = count == 1 || (count % 2 == 1 && i == count - 1);
        double left;
        if (alone)
            left = (W - width) / 2;
        else if (i % 2 == 0)
            left = (W / 2 - width) / 2;
        else
            left = W / 2 + (W / 2 - width) / 2;
        const double top = count <= 2 ? (H - height) / 2 : (i / 2) * band + (band - height) / 2;
        out.append(QRectF(left, top, width, height));
    }
    return out;
}

QRectF enlargedPane(const QSizeF &inner, const QSize &image, const QSizeF &tpp)
{
    const double height = inner.height() * 2 / 3 - kMargin;
    const double width = proportionalWidth(height, image, tpp);
    return QRectF((inner.width() - width) / 2, (inner.height() - height) / 2, width, height);
}

bool fillComparePage(SpreadModel &page, const QList<PrintedImage> &images)
{
    const int n = int(images.size());
    page.setMaxRows(0);
    page.setMaxCols(0);
    if (n < 1 || n > kMaxImages)
        return false;
    const PageShape shape = pageShape(n);
    page.setMaxCols(int(shape.widths.size()));
    page.setMaxRows(int(shape.heights.size()));
    for (int c = 0; c < shape.widths.size(); ++c)
        page.setColumnWidth(c + 1, shape.widths.at(c));
    for (int r = 0; r < shape.heights.size(); ++r)
        page.setRowHeight(r + 1, shape.heights.at(r));
    for (int k = 1; k <= n; ++k) {
        const bool oneColumn = n <= 2;
        // Image 4 of 5 gives column 3, pair 2, label row 3 and picture row 4; column 2 is the gap.
        const int col = oneColumn ? 1 : (k % 2 == 1 ? 1 : 3);
        const int pair = oneColumn ? k : (k + 1) / 2;
        const int labelRow = 2 * pair - 1;
        const PrintedImage &image = images.at(k - 1);
        page.setText(labelRow, col, image.label);
        page.cellRef(labelRow, col).align = Qt::AlignHCenter | Qt::AlignBottom;
        page.setPicture(labelRow + 1, col, {image.picture, Qt::AlignHCenter | Qt::AlignTop, n != 1});
    }
    return true;
}

QString comparePageHeader(const QString &chartNo, const QString &name, const QDate &today)
{
    return QStringLiteral("/fz\"12\"/c ") + chartNo + QStringLiteral(" / ") + name + QStringLiteral(" / 출력일 : ")
           + today.toString(QStringLiteral("yyyy-MM-dd"));
}

int nextTransition(int n)
{
    if (n == 113)
        return 2;
    // 5 leads to 6, which lies in the skipped range and so gives 14.
    const int next = n + 1;
    return next >= 6 && next <= 13 ? 14 : next;
}

int nextSlide(int index, int count)
{
    const int next = index + 1;
    return count <= 0 || next >= count ? 0 : next;
}

} // namespace orv::images
