/*
 * Checks the parts of the picture editor that need no window: the settings file, the magnifier's
 * source area, shape and text box sizes, the undo list, the image effects and the JPEG hand-over.
 * Settings are written as CP949 lines of name, comma and value, and unusable values fall back to
 * defaults on reading. The drawing tests share one small image whose pixels all differ, so each
 * expected result can be worked out by hand. Undo is tried together with the effects, as a step is
 * saved before each change and taken back in reverse order.
 */
#include "support/cases.h"

#include "app/text/cp949.h"
#include "images/draw/picedit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::images;
using orvtest::u;

namespace orv::images {
// The test framework finds this through argument-dependent lookup, so it has to stand in the
// namespace of PicEditSettings. Without it a failed comparison would not show the values in
// readable form.
void PrintTo(const PicEditSettings &s, std::ostream *os)
{
    *os << s.colour << " " << s.fontName.toStdString() << " " << s.fontSize << " " << s.lineWidth << " " << s.zoom;
}
} // namespace orv::images

namespace {

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct SettingsCase {
    const char *name;
    const char *file; // UTF-8 text written as CP949; nullptr: no file
    PicEditSettings want;
    bool found;
};

// The first row shows the defaults, which also replace a width of 0 or 7, a zoom of zero or less,
// and a zoom of 70000, which does not fit a short. Halves go to the even neighbour: 2.5 gives 2,
// 150.5 gives 150, 3.5 gives 4. A number is read as far as it goes, so "9pt" is 9 and "x" is 0. A
// line is split at its first comma, which lets a font be called "a,b"; names must match exactly,
// blanks included. The flag tells whether the file was there, not whether a line in it was usable.
const SettingsCase kSettings[] = {
    {"NoFile", nullptr, {0, u("굴림체"), 12, 2, 200}, false},
    {"AllFive", "칼라,255\r\n폰트이름,돋움\r\n폰트크기,10.5\r\n선굵기,3\r\n확대비율,150\r\n", {255, u("돋움"), 10.5, 3, 150}, true},
    {"WidthSevenAndZoomZero", "선굵기,7\r\n확대비율,0\r\n", {0, u("굴림체"), 12, 2, 200}, true},
    {"WidthZeroAndNegativeZoom", "선굵기,0\r\n확대비율,-50\r\n", {0, u("굴림체"), 12, 2, 200}, true},
    {"WidthOneKept", "선굵기,1\r\n", {0, u("굴림체"), 12, 1, 200}, true},
    {"ZoomBeyond16Bits", "확대비율,70000\r\n", {0, u("굴림체"), 12, 2, 200}, true},
    {"HalvesToEven", "선굵기,2.5\r\n확대비율,150.5\r\n칼라,3.5\r\n", {4, u("굴림체"), 12, 2, 150}, true},
    {"LeadingNumbers", "폰트크기,9pt\r\n확대비율,250%\r\n칼라,x\r\n", {0, u("굴림체"), 9, 2, 250}, true},
    {"MalformedLinesSkipped", ",5\r\n칼라 255\r\n\r\n폰트이름,a,b\r\n모름,1\r\n", {0, u("a,b"), 12, 2, 200}, true},
    {"NameIsExact", "칼라 ,255\r\n 선굵기,1\r\n", {0, u("굴림체"), 12, 2, 200}, true},
    {"LastLineWins", "선굵기,1\r\n선굵기,3\n", {0, u("굴림체"), 12, 3, 200}, true},
};

class PicEditSettingsRead : public ::testing::TestWithParam<SettingsCase>
{};

TEST_P(PicEditSettingsRead, ReadsNamesValuesAndClamps)
{
    const SettingsCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ini/settings.ini"));
    if (c.file) {
        QDir().mkpath(dir.filePath(QStringLiteral("ini")));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(orv::app::Cp949::encode(u(c.file)));
    }
    // Starts as the opposite of the expected value, so the check fails if the function leaves the
    // flag untouched.
    bool found = !c.found;
    EXPECT_EQ(PicEdit_ReadSettings(path, &found), c.want);
    EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(Files, PicEditSettingsRead, ::testing::ValuesIn(kSettings), orvtest::caseName);

TEST(PicEditSettingsWrite, WritesFiveCp949LinesInAMissingFolderAndReadsThemBack)
{
    QTemporaryDir dir;
    // data/ini does not exist yet, so writing has to create both levels.
    const QString path = dir.filePath(QStringLiteral("data/ini/") + u("챠트그리기정보.ini"));
    const PicEditSettings s{16711680, u("굴림체"), 10.5, 3, 250};
    ASSERT_TRUE(PicEdit_WriteSettings(path, s));
    // The expected bytes are spelled out instead of going through Cp949::encode, so a mistake in
    // the encoder cannot cancel itself out. The order of the lines is part of the check.
    const QByteArray want = QByteArray("\xC4\xAE\xB6\xF3,16711680\r\n"         // 칼라
                                       "\xC6\xF9\xC6\xAE\xC0\xCC\xB8\xA7,\xB1\xBC\xB8\xB2\xC3\xBC\r\n" // 폰트이름,굴림체
                                       "\xC6\xF9\xC6\xAE\xC5\xA9\xB1\xE2,10.5\r\n"   // 폰트크기
                                       "\xBC\xB1\xB1\xBD\xB1\xE2,3\r\n"             // 선굵기
                                       "\xC8\xAE\xB4\xEB\xBA\xF1\xC0\xB2,250\r\n"); // 확대비율
    EXPECT_EQ(readAll(path), want);
    EXPECT_EQ(PicEdit_ReadSettings(path), s);

    // A whole size is written without decimals, and a rewrite replaces the
    // file with no temporary file left beside it.
    ASSERT_TRUE(PicEdit_WriteSettings(path, {0, u("돋움"), 12, 1, 50}));
    // The search begins with the previous line's CR LF and ends with its own, so it matches the
    // whole line and "12.0" would not pass.
    EXPECT_TRUE(readAll(path).contains("\r\n\xC6\xF9\xC6\xAE\xC5\xA9\xB1\xE2,12\r\n"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("data/ini"))).entryList(QDir::Files).size(), 1);
}

// A font name holding CR LF stays on its line: no line of its own slips in.
TEST(PicEditSettingsWrite, AFontNameStaysOnItsLine)
{
    // The control characters are dropped and the text around them joined. If the CR LF were kept,
    // the rest of the name would be read as a line width setting.
    const QByteArray bytes = picEditSettingsBytes({0, u("굴림\r\n선굵기,9\t"), 12, 2, 200});
    EXPECT_EQ(bytes.count('\n'), 5);
    EXPECT_TRUE(bytes.contains(orv::app::Cp949::encode(u("폰트이름,굴림선굵기,9\r\n"))));
}

TEST(PicEditSettingsWrite, AFolderInTheWayFailsWithoutAFile)
{
    QTemporaryDir dir;
    // A plain file takes the name of the folder to be created, so the folder cannot be made and
    // the write has to report false.
    QFile blocker(dir.filePath(QStringLiteral("ini")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(PicEdit_WriteSettings(dir.filePath(QStringLiteral("ini/x.ini")), PicEditSettings{}));
}

struct ZoomCase {
    const char *name;
    short zoom;
    QRectF want; // for a 200 × 100 magnifier
};

// The source area is the magnifier's size times 100 / zoom, set around the same middle. For 250
// that is 80 × 40, starting at (200 - 80) / 2 = 60 and (100 - 40) / 2 = 30. At 50 the area is 400
// × 200 and starts at negative coordinates, beyond the covered part.
const ZoomCase kZooms[] = {
    {"Fifty", 50, {-100, -50, 400, 200}},   {"Hundred", 100, {0, 0, 200, 100}},
    {"OneFifty", 150, {100.0 / 3, 50.0 / 3, 400.0 / 3, 200.0 / 3}},
    {"TwoHundred", 200, {50, 25, 100, 50}}, {"TwoFifty", 250, {60, 30, 80, 40}},
    {"ThreeHundred", 300, {200.0 / 3, 100.0 / 3, 200.0 / 3, 100.0 / 3}},
};

class MagnifierSource : public ::testing::TestWithParam<ZoomCase>
{};

TEST_P(MagnifierSource, ShowsTheMiddleOfTheCoveredArea)
{
    const ZoomCase &c = GetParam();
    const QRectF r = PicEdit_StartZoom(200, 100, c.zoom);
    // Zooms of 150 and 300 give thirds, which a double cannot hold exactly, hence the tolerance.
    EXPECT_NEAR(r.left(), c.want.left(), 1e-9);
    EXPECT_NEAR(r.top(), c.want.top(), 1e-9);
    EXPECT_NEAR(r.width(), c.want.width(), 1e-9);
    EXPECT_NEAR(r.height(), c.want.height(), 1e-9);
    EXPECT_NEAR(r.center().x(), 100, 1e-9) << "centred";
}

INSTANTIATE_TEST_SUITE_P(Zooms, MagnifierSource, ::testing::ValuesIn(kZooms), orvtest::caseName);

TEST(PicEditCaptions, ZoomMenuCaptionsGiveTheirZoom)
{
    const struct {
        const char *caption;
        short zoom;
    } cases[] = {{" 50%", 50}, {"100%", 100}, {"150%", 150}, {"200%", 200}, {"250%", 250}, {"300%", 300}};
    for (const auto &c : cases) {
        EXPECT_EQ(zoomOfCaption(QString::fromLatin1(c.caption)), c.zoom) << c.caption;
        // The leading blank of " 50%" is accepted when a caption is read but is not produced when
        // one is made.
        EXPECT_EQ(zoomCaption(c.zoom), QString::fromLatin1(c.caption).trimmed()) << c.caption;
    }
}

TEST(PicEditShapes, ARectangleIsTheSameFromEveryCorner)
{
    const QRect want(10, 20, 30, 40);
    // The far corners are left plus width and top plus height, (40, 60). QRect::bottomRight()
    // would give (39, 59), so it must not be used to build these points.
    const QPoint tl(10, 20), tr(40, 20), bl(10, 60), br(40, 60);
    const std::pair<QPoint, QPoint> drags[] = {{tl, br}, {br, tl}, {tr, bl}, {bl, tr}};
    for (const auto &[a, b] : drags)
        EXPECT_EQ(spannedRect(a, b), want) << a.x() << "," << a.y();
    EXPECT_EQ(spannedRect(tl, tl), QRect(10, 20, 0, 0)) << "a click spans nothing";
}

TEST(PicEditShapes, TextBoxSizesInTwipsAndOnlyWidens)
{
    // Width is points × 12 × (length + 10) and height is points × 20 + 20, both in twips: 10.5
    // points with 2 characters give 10.5 × 12 × 12 = 1512 and 230. An empty box is thus already
    // ten characters wide.
    const struct {
        double points;
        int length;
        QSizeF want;
    } cases[] = {{12, 0, {1440, 260}}, {12, 5, {2160, 260}}, {10.5, 2, {1512, 230}}, {20, 10, {4800, 420}}};
    for (const auto &c : cases)
        EXPECT_EQ(textBoxTwips(c.points, c.length), c.want) << c.points << " " << c.length;
    EXPECT_EQ(widenedTextBoxWidth(1440, 12, 3), 12 * 12 * 13) << "widens while typing";
    // One character at 12 points needs 12 × 12 × 11 = 1584, less than the present 3000, so the
    // present width stays.
    EXPECT_EQ(widenedTextBoxWidth(3000, 12, 1), 3000) << "never narrows";
}

// The image is symmetric in neither direction, so Flip and Mirror cannot be mistaken for each
// other or for no change.
QImage fixture()
{
    // 3 × 2: red, green, blue over white, black, grey (100).
    QImage img(3, 2, QImage::Format_RGB32);
    const QRgb px[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                           {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(100, 100, 100)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            img.setPixel(x, y, px[y][x]);
    return img;
}

TEST(PicEditUndoList, EveryStepComesBackInTurnAndTheEmptyListDoesNothing)
{
    PicEditUndo undo;
    QImage img = fixture();
    QList<QImage> seen;
    for (int step = 0; step < 5; ++step) {
        // Keeps the image as it was before the step, the same state that save() puts on the list,
        // so seen.at(step) is what the matching reset must bring back.
        seen << img;
        undo.save(img);
        img = applyEffect(img, step % 2 ? PicEffect::Negative : PicEffect::Mirror);
    }
    EXPECT_EQ(undo.depth(), 5);
    for (int step = 4; step >= 0; --step) {
        ASSERT_TRUE(undo.reset(img));
        EXPECT_EQ(img, seen.at(step)) << "step " << step << " exactly as saved";
        EXPECT_EQ(undo.depth(), step);
    }
    // reset() on an empty list returns false and must leave the caller's image alone.
    const QImage before = img;
    EXPECT_FALSE(undo.reset(img)) << "a sixth reset";
    EXPECT_EQ(img, before);

    // A step saved after a reset is the next one back.
    undo.save(fixture());
    // The image is emptied to show that reset() replaces it completely and takes nothing from its
    // present content. The flipped image, saved last, comes back first.
    img = QImage();
    undo.save(applyEffect(fixture(), PicEffect::Flip));
    ASSERT_TRUE(undo.reset(img));
    EXPECT_EQ(img, applyEffect(fixture(), PicEffect::Flip));
    ASSERT_TRUE(undo.reset(img));
    EXPECT_EQ(img, fixture());
    EXPECT_EQ(undo.depth(), 0);
}

struct EffectCase {
    const char *name;
    PicEffect effect;
    QRgb want[2][3];
};

// Grey weighs red, green and blue 11 : 16 : 5 over 32 and cuts the fraction, as qGray does: pure
// red gives 255 × 11 / 32 = 87, while a pixel that is already grey keeps its value. Negative is
// 255 minus each channel, so 100 becomes 155.
const EffectCase kEffects[] = {
    {"Flip", PicEffect::Flip,
     {{qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(100, 100, 100)}, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}}},
    {"Mirror", PicEffect::Mirror,
     {{qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0)}, {qRgb(100, 100, 100), qRgb(0, 0, 0), qRgb(255, 255, 255)}}},
    {"Grey", PicEffect::Grey,
     {{qRgb(87, 87, 87), qRgb(127, 127, 127), qRgb(39, 39, 39)},
      {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(100, 100, 100)}}},
    {"Negative", PicEffect::Negative,
     {{qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 0)},
      {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(155, 155, 155)}}},
};

class PicEditEffects : public ::testing::TestWithParam<EffectCase>
{};

TEST_P(PicEditEffects, MovesOrRecoloursEveryPixel)
{
    const EffectCase &c = GetParam();
    const QImage out = applyEffect(fixture(), c.effect);
    ASSERT_EQ(out.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(out.pixel(x, y), c.want[y][x]) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Effects, PicEditEffects, ::testing::ValuesIn(kEffects), orvtest::caseName);

QImage greyField(int value)
{
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(qRgb(value, value, value));
    return img;
}

TEST(PicEditKernels, SharpenIsTheFullLaplacianAndEmbossTheDiagonalRelief)
{
    // A flat field stays as it is under sharpen and becomes mid-grey under
    // emboss, up to the edges.
    EXPECT_EQ(applyEffect(greyField(90), PicEffect::Sharpen), greyField(90));
    // On a flat field the two neighbours cancel and the offset of 128 remains. The whole image is
    // compared, so border pixels, which lack some neighbours, have to come out the same.
    EXPECT_EQ(applyEffect(greyField(90), PicEffect::Emboss), greyField(128));

    // One bright dot on 100: sharpened 5 × 200 − 4 × 100 = 600 (held at 255)
    // in the middle, 100 − 200 + ... = 0 beside it, corners untouched.
    QImage dot = greyField(100);
    // The dot sits in the middle of the 5 × 5 field, so the pixels checked around it have all
    // their neighbours inside the image.
    dot.setPixel(2, 2, qRgb(200, 200, 200));
    const QImage s = applyEffect(dot, PicEffect::Sharpen);
    EXPECT_EQ(s.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(s.pixel(2, 1), qRgb(0, 0, 0)) << "5 × 100 − 200 − 3 × 100";
    EXPECT_EQ(s.pixel(1, 1), qRgb(100, 100, 100)) << "diagonal neighbours are not in the kernel";

    // Emboss: lower-right minus upper-left neighbour, on 128.
    const QImage e = applyEffect(dot, PicEffect::Emboss);
    // 200 - 100 + 128 = 228; on the opposite side the dot is subtracted, 100 - 200 + 128 = 28.
    EXPECT_EQ(e.pixel(1, 1), qRgb(228, 228, 228)) << "the dot below right";
    EXPECT_EQ(e.pixel(3, 3), qRgb(28, 28, 28)) << "the dot above left";
    EXPECT_EQ(e.pixel(3, 1), qRgb(128, 128, 128)) << "the other diagonal is flat";
    // The pixel's own value takes no part: its two diagonal neighbours are both 100, so even the
    // bright dot becomes 128.
    EXPECT_EQ(e.pixel(2, 2), qRgb(128, 128, 128));
}

TEST(PicEditHandOver, TheRoundTripIsTheDecodedJpegOf24Bits)
{
    QImage img(64, 48, QImage::Format_ARGB32);
    img.fill(qRgb(200, 30, 40));
    // A blue line on the reddish ground gives JPEG a hard edge to blur, so the decoded image can
    // differ from the drawing. The colour check at (30, 30) is made well away from it.
    for (int x = 0; x < 64; ++x)
        img.setPixel(x, 10, qRgb(0, 0, 255));
    const QByteArray jpeg = handOverJpeg(img);
    // FF D8 is the marker that opens a JPEG stream.
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    const QImage back = jpegRoundTrip(img);
    // Equality holds only if the round trip encodes just as handOverJpeg does, so the two must
    // keep the same quality settings.
    EXPECT_EQ(back, QImage::fromData(jpeg, "jpeg")) << "exactly what the JPEG decodes to";
    EXPECT_FALSE(back.hasAlphaChannel());
    EXPECT_EQ(back.size(), img.size());
    EXPECT_LE(std::abs(qRed(back.pixel(30, 30)) - 200), 6) << "the colours stay close to the drawing";
    // A null image passes through as a null image.
    EXPECT_TRUE(jpegRoundTrip(QImage()).isNull());
}

} // namespace
