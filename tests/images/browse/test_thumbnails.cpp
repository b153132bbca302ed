/*
 * Checks how a folder's file names turn into a page of thumbnail rows, how the progress caption is
 * worded and how one file is reduced to a small picture. The fill takes its loader and its caption
 * display as callbacks, so those tests run on made-up names and images built in memory. A null
 * image from the loader means "no picture": the file gets no row but still counts as tried. The
 * reduction test works on real files in a temporary folder.
 */
#include "support/cases.h"

#include "images/browse/thumbnails.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::images;
using orvtest::u;

namespace {

// Files "f000" ...; a name in `others` is no picture.
QStringList names(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0'));
    return out;
}

struct FillCase {
    const char *name;
    int files;
    // An index listed here makes the loader return a null image for that file.
    QList<int> others; // indexes that are no picture
    int clicked;
    int rows;
    int firstRow; // index of the first row's file
    int lastRow;
    int selected;
    int tried; // captions shown
};

// The hundred counts rows, not files tried: with indexes 5 and 6 passed over, 102 files are tried
// for 100 rows and the last row is index 101. The selection is the index of the last file tried,
// picture or not, so three files without a picture still select 2, and an empty folder gives -1.
const FillCase kFills[] = {
    {"ThreeImagesAndTwoOthers", 5, {1, 3}, 0, 3, 0, 4, 4, 5},
    {"ImagesAfterTheLastOthers", 5, {3, 4}, 0, 3, 0, 2, 4, 5},
    {"TwoHundredFiftyFromTheFirst", 250, {}, 0, 100, 0, 99, 99, 100},
    {"TwoHundredFiftyFromTheHundredth", 250, {}, 99, 100, 99, 198, 198, 100},
    {"TheLastFifty", 250, {}, 200, 50, 200, 249, 249, 50},
    {"OthersInsideAFullList", 110, {5, 6}, 0, 100, 0, 101, 101, 102},
    {"NoPictureAtAll", 3, {0, 1, 2}, 0, 0, -1, -1, 2, 3},
    {"EmptyFolder", 0, {}, 0, 0, -1, -1, -1, 0},
};

class ThumbnailFillRule : public ::testing::TestWithParam<FillCase>
{};

TEST_P(ThumbnailFillRule, FillsAtMostAHundredAndSelectsWhereItStopped)
{
    const FillCase &c = GetParam();
    const QStringList files = names(c.files);
    QStringList captions;
    const ThumbnailFill fill = fillThumbnails(
        files, c.clicked,
        [&](const QString &f) {
            // The names are unique, so indexOf gives back the index that the case table speaks of.
            if (c.others.contains(files.indexOf(f)))
                return QImage();
            QImage img(2, 2, QImage::Format_RGB32);
            img.fill(Qt::red);
            return img;
        },
        [&](const QString &caption) { captions << caption; });
    ASSERT_EQ(fill.rows.size(), c.rows);
    // first() and last() must not be called on an empty list.
    if (c.rows > 0) {
        EXPECT_EQ(fill.rows.first().file, files.at(c.firstRow));
        EXPECT_EQ(fill.rows.last().file, files.at(c.lastRow));
    }
    for (const ThumbnailRow &r : fill.rows)
        EXPECT_FALSE(c.others.contains(files.indexOf(r.file))) << r.file.toStdString();
    EXPECT_EQ(fill.selected, c.selected);
    EXPECT_EQ(captions.size(), c.tried);
}

INSTANTIATE_TEST_SUITE_P(Folders, ThumbnailFillRule, ::testing::ValuesIn(kFills), orvtest::caseName);

TEST(ThumbnailCaption, IsTheWholePartOfTheTriedShareOfTheRest)
{
    // The percentage is cut, not rounded: 100 of 251 is 39.8 and shows 39, 2 of 3 is 66.7 and
    // shows 66.
    const struct {
        int n, c;
        const char *want;
    } cases[] = {{1, 250, "화상 보기 [0% Loding]"},  {100, 250, "화상 보기 [40% Loding]"},
                 {100, 251, "화상 보기 [39% Loding]"}, {2, 3, "화상 보기 [66% Loding]"},
                 {3, 3, "화상 보기 [100% Loding]"},    {1, 1, "화상 보기 [100% Loding]"}};
    for (const auto &c : cases)
        EXPECT_EQ(loadingCaption(c.n, c.c), u(c.want)) << c.n << "/" << c.c;

    // A fill from the 100th of 250 files shows 1 % ... 66 % (100 of 151).
    QStringList captions;
    // From index 99 there are 250 - 99 = 151 files left, and the fill stops after 100 rows.
    fillThumbnails(names(250), 99, [](const QString &) { return QImage(1, 1, QImage::Format_RGB32); },
                   [&](const QString &caption) { captions << caption; });
    EXPECT_EQ(captions.first(), u("화상 보기 [0% Loding]"));
    EXPECT_EQ(captions.last(), u("화상 보기 [66% Loding]"));
}

TEST(ThumbnailPicture, ReducesLargePicturesAndPassesOverOtherFiles)
{
    QTemporaryDir dir;
    QImage big(800, 600, QImage::Format_RGB32);
    big.fill(Qt::blue);
    ASSERT_TRUE(big.save(dir.filePath(QStringLiteral("big.jpg"))));
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::green);
    ASSERT_TRUE(small.save(dir.filePath(QStringLiteral("small.bmp"))));
    // The name says JPEG but the content is text, so the null result below has to come from the
    // content.
    QFile text(dir.filePath(QStringLiteral("notes.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    // 800 × 600 fits into 200 × 200 at a quarter of its size, which keeps the proportions and
    // gives 200 × 150.
    EXPECT_EQ(thumbnailPicture(dir.filePath(QStringLiteral("big.jpg")), QSize(200, 200)).size(), QSize(200, 150));
    EXPECT_EQ(thumbnailPicture(dir.filePath(QStringLiteral("small.bmp")), QSize(200, 200)).size(), QSize(20, 10))
        << "never enlarged";
    EXPECT_TRUE(thumbnailPicture(dir.filePath(QStringLiteral("notes.jpg")), QSize(200, 200)).isNull());
    EXPECT_TRUE(thumbnailPicture(dir.filePath(QStringLiteral("missing.jpg")), QSize(200, 200)).isNull());
}

} // namespace
