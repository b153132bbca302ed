/*
 * Reads and writes the drawing editor's settings as CP949 lines, computes its zoom, drag and text
 * box geometry, keeps undo steps as PNG bytes, and applies filters or JPEG encoding to whole
 * pictures. The filters address pixels as 32-bit values, so applyEffect converts its input before
 * it calls any of them. The one shared object is the drawing state behind picEditState; no other
 * function here touches it, so a caller has to store the settings it reads there itself.
 */
#include "images/draw/picedit.h"

#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"
#include "app/text/controlchars.h"
#include "app/text/cp949.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace orv::app;

namespace orv::images {

namespace {

// These two match the initial values in PicEditSettings, so a missing file and an unusable number
// end in the same setting.
constexpr short kDefaultZoom = 200;
constexpr short kDefaultWidth = 2;
constexpr int kJpegQuality = 95;

// The value's number rounded, halves to even; `fallback` beyond 32 bits.
qint64 wholeOf(const QString &value, qint64 lowest, qint64 highest, qint64 fallback)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double n = std::nearbyint(leadingNumber(value));
    // The range is checked while the number is still a double, because converting NaN or an
    // out-of-range double to an integer is undefined.
    if (!std::isfinite(n) || n < double(lowest) || n > double(highest))
        return fallback;
    return qint64(n);
}

int clampByte(int v) { return std::clamp(v, 0, 255); }

// The pixel at (x, y) with the edge pixels repeated beyond the border.
QRgb at(const QImage &img, int x, int y)
{
    // The image must have at least one pixel, or the upper bound falls below the lower; the
    // filters call this only from inside their pixel loops.
    x = std::clamp(x, 0, img.width() - 1);
    y = std::clamp(y, 0, img.height() - 1);
    return reinterpret_cast<const QRgb *>(img.constScanLine(y))[x];
}

QImage sharpened(const QImage &src)
{
    // The result goes to a second image because each pixel needs its neighbours' original values.
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = at(src, x, y), n = at(src, x, y - 1), s = at(src, x, y + 1), w = at(src, x - 1, y),
                       e = at(src, x + 1, y);
            // The weights add up to 1, so flat areas keep their value: 5 × 100 - 400 = 100. A 120
            // among 100s becomes 200, and a 200 among 100s gives 600, which is cut to 255.
            auto ch = [&](int (*f)(QRgb)) { return clampByte(5 * f(c) - f(n) - f(s) - f(w) - f(e)); };
            line[x] = qRgb(ch(qRed), ch(qGreen), ch(qBlue));
        }
    }
    return out;
}

QImage embossed(const QImage &src)
{
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Flat areas come out as middle grey 128. A lower right neighbour of grey 150 and an
            // upper left one of 100 give 178.
            const int v = clampByte(128 + qGray(at(src, x + 1, y + 1)) - qGray(at(src, x - 1, y - 1)));
            line[x] = qRgb(v, v, v);
        }
    }
    return out;
}

} // namespace

PicEditState &picEditState()
{
    static PicEditState state;
    return state;
}

QString picEditSettingsPath() { return OrvPaths::programPath(QStringLiteral("ini/챠트그리기정보.ini")); }

PicEditSettings PicEdit_ReadSettings(const QString &path, bool *found)
{
    PicEditSettings s;
    bool exists = false;
    const QStringList lines = Cp949::readLines(path, &exists);
    if (found)
        *found = exists;
    // The defaults of PicEditSettings are returned untouched.
    if (!exists)
        return s;
    for (const QString &line : lines) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma <= 0)
            continue;
        const QString name = line.left(comma);
        // Everything after the first comma is the value, so a font name may itself contain commas.
        // When a name occurs twice, the later line wins.
        const QString value = line.mid(comma + 1);
        if (name == QStringLiteral("칼라"))
            s.colour = WinColor(wholeOf(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 0));
        else if (name == QStringLiteral("폰트이름"))
            s.fontName = value;
        else if (name == QStringLiteral("폰트크기"))
            s.fontSize = leadingNumber(value);
        else if (name == QStringLiteral("선굵기"))
            s.lineWidth = short(wholeOf(value, -32768, 32767, 0));
        else if (name == QStringLiteral("확대비율"))
            s.zoom = short(wholeOf(value, -32768, 32767, 0));
    }
    // This also catches the fallback of wholeOf: a zoom of 40000 does not fit a short, reads as 0
    // and becomes 200.
    if (s.zoom <= 0)
        s.zoom = kDefaultZoom;
    if (s.lineWidth < 1 || s.lineWidth > 3)
        s.lineWidth = kDefaultWidth;
    return s;
}

QByteArray picEditSettingsBytes(const PicEditSettings &s)
{
    // Control characters are taken out of the font name because a line break in it would split the
    // entry into two lines. The names must stay the ones PicEdit_ReadSettings compares with.
    const QString text = QStringLiteral("칼라,%1\r\n폰트이름,%2\r\n폰트크기,%3\r\n선굵기,%4\r\n확대비율,%5\r\n")
                             .arg(s.colour)
                             .arg(withoutControlChars(s.fontName))
                             .arg(QString::number(s.fontSize, 'g', 15))
                             .arg(s.lineWidth)
                             .arg(s.zoom);
    return Cp949::encode(text);
}

bool PicEdit_WriteSettings(const QString &path, const PicEditSettings &s)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return SaveFile::save(path, picEditSettingsBytes(s));
}

QString zoomCaption(short zoom) { return QString::number(zoom) + QLatin1Char('%'); }

short zoomOfCaption(const QString &caption) { return short(leadingNumber(caption.left(3))); }

// For 400 × 300 at 200 per cent this gives 200 × 150 at (100, 75); at 100 it is the whole area.
// The zoom must not be 0, which PicEdit_ReadSettings ensures for the stored one.
QRectF PicEdit_StartZoom(double w, double h, short zoom)
{
    // As a double it keeps 100 / z from being an integer division, which would give 0 for every
    // zoom above 100.
    const double z = zoom;
    return {w / 2 * (1 - 100 / z), h / 2 * (1 - 100 / z), w * 100 / z, h * 100 / z};
}

QRect spannedRect(const QPoint &a, const QPoint &b)
{
    // Corners (50, 10) and (20, 40) give left 20, top 10, width 30 and height 30. QRect's
    // constructor from two points would count both border pixels and make each side one larger.
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y())};
}

// 10 points and 5 characters give 12 × 10 × 15 = 1800 by 220 twips; the 10 extra characters leave
// room to type.
QSizeF textBoxTwips(double points, int length) { return {12 * points * (length + 10), points * 20 + 20}; }

double widenedTextBoxWidth(double present, double points, int length)
{
    return std::max(present, textBoxTwips(points, length).width());
}

void PicEditUndo::save(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A low compression level favours speed over size; PNG loses nothing at any level.
    writer.setCompression(1);
    writer.write(image);
    m_images.append(bytes);
}

bool PicEditUndo::reset(QImage &image)
{
    if (m_images.isEmpty())
        return false;
    QImage previous = QImage::fromData(m_images.takeLast(), "png");
    if (previous.isNull())
        return false;
    // The PNG reader may choose another pixel format, so the picture is brought back to 32-bit
    // RGB.
    image = previous.convertToFormat(QImage::Format_RGB32);
    return true;
}

QImage applyEffect(const QImage &image, PicEffect effect)
{
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    switch (effect) {
    case PicEffect::Flip: return src.mirrored(false, true);
    case PicEffect::Mirror: return src.mirrored(true, false);
    case PicEffect::Grey: {
        // The copy shares its pixels with src until scanLine detaches it.
        QImage out = src;
        for (int y = 0; y < out.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                // qGray weighs the channels 11, 16 and 5 out of 32, so pure red 255 becomes 87.
                const int g = qGray(line[x]);
                line[x] = qRgb(g, g, g);
            }
        }
        return out;
    }
    case PicEffect::Negative: {
        QImage out = src;
        out.invertPixels();
        return out;
    }
    case PicEffect::Sharpen: return sharpened(src);
    case PicEffect::Emboss: return embossed(src);
    }
    // Reached only by a value outside the enumeration; the picture comes back converted but
    // otherwise unchanged.
    return src;
}

QByteArray handOverJpeg(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    // An empty array stands for failure, and jpegRoundTrip turns it into a null image.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return {};
    return bytes;
}

QImage jpegRoundTrip(const QImage &image)
{
    const QByteArray bytes = handOverJpeg(image);
    if (bytes.isEmpty())
        return {};
    return QImage::fromData(bytes, "jpeg");
}

} // namespace orv::images
