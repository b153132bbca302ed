/*
 * Checks the arithmetic behind showing and printing up to eight pictures together: the pane
 * rectangles on screen, the grid and header of the printed page, and the order of the slide show.
 * These are plain functions called without a window, so tables of cases give the picture count and
 * sizes along with the expected numbers. Panes and printed cells follow a similar plan from three
 * pictures on, with two to a band and an odd last one on its own. They differ there in that a
 * single last pane is centred, while a single last printed picture stays in the left column.
 */
#include "support/cases.h"

#include "app/grid/printcodes.h"
#include "images/viewer/picshowlayout.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::images;
using orvtest::u;

namespace {

// The inner area in twips. Its height divides into 5557.5, 3705 and 2778.75 for two, three and
// four bands, which the expected values below build on.
const QSizeF kInner(15240, 11115);
// Twips per pixel across and down. Only their ratio affects a pane's width, since the height comes
// from the area.
const QSizeF kTpp(15, 15);

struct PaneCase {
    const char *name;
    int count;
    QSize image;     // every image's size
    // Left as {} this is an invalid QSize, meaning all images share one size.
    QSize last;      // the last image's size, when it differs
    QSizeF tpp;
    int pane;        // the pane checked
    QRectF expected; // left, top, width, height in twips
};

// A pane's height is its band less 200 twips, and its width follows from the image's proportions.
// For two 400x300 images that is 11115 / 2 - 200 = 5357.5 high and 5357.5 * 4 / 3 = 7143.333 wide,
// centred in a 7620 column at (7620 - 7143.333) / 2 = 238.333. A single image takes two thirds of
// the height: 7410 - 200 = 7210. With 15 by 12 twips per pixel a square image becomes 7210 * 15 /
// 12 = 9012.5 wide.
const PaneCase kPanes[] = {
    {"one_image_two_thirds_high_centred", 1, {400, 300}, {}, kTpp, 0, {2813.333, 1952.5, 9613.333, 7210}},
    {"one_image_with_unequal_twips_per_pixel", 1, {100, 100}, {}, {15, 12}, 0, {3113.75, 1952.5, 9012.5, 7210}},
    {"two_images_left_half", 2, {400, 300}, {300, 400}, kTpp, 0, {238.333, 2878.75, 7143.333, 5357.5}},
    {"two_images_right_half_own_proportions", 2, {400, 300}, {300, 400}, kTpp, 1, {9420.9375, 2878.75, 4018.125, 5357.5}},
    {"three_images_first_top_left", 3, {400, 300}, {}, kTpp, 0, {238.333, 100, 7143.333, 5357.5}},
    {"three_images_third_alone_across_the_lower_half", 3, {400, 300}, {}, kTpp, 2, {4048.333, 5657.5, 7143.333, 5357.5}},
    {"four_images_fourth_lower_right", 4, {400, 300}, {}, kTpp, 3, {7858.333, 5657.5, 7143.333, 5357.5}},
    {"five_images_fifth_alone_in_the_lowest_third", 5, {400, 300}, {}, kTpp, 4, {5283.333, 7510, 4673.333, 3505}},
    {"six_images_second_band_right", 6, {400, 300}, {}, kTpp, 3, {9093.333, 3805, 4673.333, 3505}},
    {"seven_images_seventh_alone_in_the_lowest_quarter", 7, {100, 100}, {}, kTpp, 6, {6330.625, 8436.25, 2578.75, 2578.75}},
    {"eight_images_last_lower_right", 8, {100, 100}, {}, kTpp, 7, {10140.625, 8436.25, 2578.75, 2578.75}},
    // Nothing limits a pane to its column: a wide one reaches past it.
    {"wide_image_overlaps_its_neighbour", 4, {100, 100}, {1600, 100}, kTpp, 3, {-31430, 5657.5, 85720, 5357.5}},
    {"image_without_size_stays_unsized", 2, {100, 100}, {0, 0}, kTpp, 1, {11430, 2878.75, 0, 5357.5}},
};

class PaneLayout : public ::testing::TestWithParam<PaneCase> {};

TEST_P(PaneLayout, RectangleOfThePane)
{
    const PaneCase &c = GetParam();
    QList<QSize> sizes(c.count, c.image);
    // QSize(0, 0) counts as valid, so the case of an image without size does replace the last
    // entry, while the {} of the other rows does not.
    if (c.last.isValid())
        sizes.last() = c.last;
    const QList<QRectF> panes = paneLayout(c.count, kInner, sizes, c.tpp);
    ASSERT_EQ(panes.size(), c.count);
    const QRectF r = panes.at(c.pane);
    // The table gives thirds to three decimals, hence a tolerance instead of an exact match.
    EXPECT_NEAR(r.left(), c.expected.left(), 0.01);
    EXPECT_NEAR(r.top(), c.expected.top(), 0.01);
    EXPECT_NEAR(r.width(), c.expected.width(), 0.01);
    EXPECT_NEAR(r.height(), c.expected.height(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rows, PaneLayout, ::testing::ValuesIn(kPanes), orvtest::caseName);

TEST(PaneLayout, NoPaneForNoImageOrMoreThanEight)
{
    EXPECT_TRUE(paneLayout(0, kInner, {}, kTpp).isEmpty());
    // Nine proper sizes are passed, so the count alone is the reason for the empty result.
    EXPECT_TRUE(paneLayout(9, kInner, QList<QSize>(9, QSize(10, 10)), kTpp).isEmpty());
}

TEST(PaneLayout, EnlargedPaneIsTwoThirdsHighInTheMiddle)
{
    // An upright image gives 7210 * 300 / 400 = 5407.5, the same height rule as for a single image
    // on the page.
    const QRectF r = enlargedPane(kInner, QSize(300, 400), kTpp);
    EXPECT_NEAR(r.height(), 7210, 0.01);
    EXPECT_NEAR(r.width(), 5407.5, 0.01);
    EXPECT_NEAR(r.left(), (15240 - 5407.5) / 2, 0.01);
    EXPECT_NEAR(r.top(), 1952.5, 0.01);
}

struct PageCase {
    const char *name;
    int count;
    QList<int> widths, heights;
    // QPoint's x holds the row and its y the column, the reverse of the usual reading; the test
    // passes them on in that order.
    QList<QPoint> labels; // (row, column) of each image's label, in order
};

// Rows come in pairs, a low one for the label and a high one for the picture below it. From three
// images on there are two picture columns with a narrow gap between them, so image 5 has its label
// at row 5, column 1 and its picture at row 6. Two images share a single column instead.
const PageCase kPages[] = {
    {"one_image", 1, {95}, {120, 330}, {{1, 1}}},
    {"two_images_one_above_the_other", 2, {95}, {50, 300, 50, 300}, {{1, 1}, {3, 1}}},
    {"three_images", 3, {43, 5, 43}, {50, 250, 50, 250}, {{1, 1}, {1, 3}, {3, 1}}},
    {"four_images", 4, {43, 5, 43}, {50, 250, 50, 250}, {{1, 1}, {1, 3}, {3, 1}, {3, 3}}},
    {"five_images", 5, {43, 5, 43}, {50, 180, 50, 180, 50, 180}, {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {5, 1}}},
    {"six_images", 6, {43, 5, 43}, {50, 180, 50, 180, 50, 180}, {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {5, 1}, {5, 3}}},
    {"seven_images", 7, {43, 5, 43}, {30, 150, 30, 150, 30, 150, 30, 150},
     {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {5, 1}, {5, 3}, {7, 1}}},
    {"eight_images", 8, {43, 5, 43}, {30, 150, 30, 150, 30, 150, 30, 150},
     {{1, 1}, {1, 3}, {3, 1}, {3, 3}, {5, 1}, {5, 3}, {7, 1}, {7, 3}}},
};

class ComparePage : public ::testing::TestWithParam<PageCase> {};

TEST_P(ComparePage, LabelAbovePictureInTheGridOfItsCount)
{
    const PageCase &c = GetParam();
    QList<PrintedImage> images;
    for (int k = 1; k <= c.count; ++k) {
        // Each image gets its own width, 10 pixels per number, so the width found in a cell later
        // proves which image landed there.
        QImage picture(10 * k, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        images.append({picture, QStringLiteral("file%1").arg(k)});
    }
    SpreadModel page;
    ASSERT_TRUE(fillComparePage(page, images));
    ASSERT_EQ(page.MaxCols(), c.widths.size());
    ASSERT_EQ(page.MaxRows(), c.heights.size());
    for (int col = 1; col <= page.MaxCols(); ++col)
        EXPECT_EQ(page.columnWidth(col), c.widths.at(col - 1)) << "column " << col;
    for (int row = 1; row <= page.MaxRows(); ++row)
        EXPECT_EQ(page.rowHeight(row), c.heights.at(row - 1)) << "row " << row;
    for (int k = 1; k <= c.count; ++k) {
        const QPoint at = c.labels.at(k - 1);
        EXPECT_EQ(page.text(at.x(), at.y()), QStringLiteral("file%1").arg(k));
        EXPECT_EQ(page.cell(at.x(), at.y()).align, Qt::AlignHCenter | Qt::AlignBottom);
        const SpreadModel::Picture *picture = page.picture(at.x() + 1, at.y());
        ASSERT_NE(picture, nullptr) << "image " << k;
        EXPECT_EQ(picture->image.width(), 10 * k);
        EXPECT_EQ(picture->align, Qt::AlignHCenter | Qt::AlignTop);
        // Only a page with a single image leaves it unstretched.
        EXPECT_EQ(picture->stretch, c.count != 1);
    }
    if (c.count > 2) {
        for (int row = 1; row <= page.MaxRows(); ++row) {
            EXPECT_EQ(page.picture(row, 2), nullptr) << "the gap column stays empty";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ComparePage, ::testing::ValuesIn(kPages), orvtest::caseName);

TEST(ComparePage, NothingForNoImageOrMoreThanEight)
{
    SpreadModel none, nine;
    EXPECT_FALSE(fillComparePage(none, {}));
    EXPECT_FALSE(fillComparePage(nine, QList<PrintedImage>(9, PrintedImage{QImage(4, 4, QImage::Format_RGB32), {}})));
    // A refused count must leave the model as it was, without rows.
    EXPECT_EQ(none.MaxRows(), 0);
    EXPECT_EQ(nine.MaxRows(), 0);
}

TEST(ComparePage, HeaderLineTwelvePointsCentred)
{
    const QString codes = comparePageHeader(QStringLiteral("77"), u("홍길동"), QDate(2024, 1, 5));
    EXPECT_EQ(codes, u("/fz\"12\"/c 77 / 홍길동 / 출력일 : 2024-01-05"));
    // The codes at the front are taken out and become the size and the centring, while the blank
    // after "/c" stays as the first character of the text. The slashes between the parts are
    // followed by a blank and are kept as text.
    const PrintCodeText header = printCodeText(codes, 1);
    EXPECT_EQ(header.pointSize, 12);
    EXPECT_TRUE(header.centred);
    EXPECT_EQ(header.lines, QStringList{u(" 77 / 홍길동 / 출력일 : 2024-01-05")});
}

TEST(SlideShow, TransitionNumbersRunOverTwoCycles)
{
    QList<int> seen;
    int n = 0;
    // 220 steps are enough for the opening 1, two full periods of 104 and a little more.
    for (int i = 0; i < 220; ++i)
        seen << (n = nextTransition(n));
    EXPECT_EQ(seen.mid(0, 7), (QList<int>{1, 2, 3, 4, 5, 14, 15}));
    const int top = int(seen.indexOf(113));
    // The first run is 1 to 5 and then 14 to 113, which makes 5 + 100 = 105 numbers, so 113 sits
    // at index 104. Later runs begin at 2, leaving 4 + 100 = 104 numbers, and 1 does not come
    // back.
    ASSERT_EQ(top, 104);
    EXPECT_EQ(seen.at(top + 1), 2);
    // From 2 to 113 the numbers repeat with a period of 104.
    for (int i = 1; i + 104 < seen.size(); ++i)
        EXPECT_EQ(seen.at(i), seen.at(i + 104)) << i;
    for (int v : seen)
        EXPECT_FALSE(v >= 6 && v <= 13) << v;
}

TEST(SlideShow, NextSlideWraps)
{
    EXPECT_EQ(nextSlide(0, 3), 1);
    EXPECT_EQ(nextSlide(2, 3), 0);
    // With -1 as the current slide, the next one is the first. A single slide is followed by
    // itself.
    EXPECT_EQ(nextSlide(-1, 3), 0);
    EXPECT_EQ(nextSlide(0, 1), 0);
}

} // namespace
