#pragma once
#include "app/rules/class_w_const.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The drawing editor's rules: its settings file, the drawing state that
// outlives the window, the rectangles it draws and magnifies, the undo list
// and the whole-picture effects. No widgets.
namespace orv::images {

// What the editor keeps per workstation in ini/챠트그리기정보.ini.
struct PicEditSettings {
    orv::app::WinColor colour = 0;
    QString fontName = QStringLiteral("굴림체");
    double fontSize = 12;
    short lineWidth = 2;
    short zoom = 200;
    bool operator==(const PicEditSettings &) const = default;
};

// The drawing state, one per running program: the tool, the points of the
// shape being drawn, the font, colour, line width and zoom.
struct PicEditState {
    short mode = Class_W_Const::Mode_Point_I;
    QPointF start, end, anchor;
    PicEditSettings settings;
    bool bold = false, italic = false, strikeOut = false, underline = false;
    QRectF source;
};

// The process-wide drawing state.
PicEditState &picEditState();

// The settings file under the data folder.
QString picEditSettingsPath();

// Reads `path` (CP949, "name,value" lines): a line whose first comma is
// missing or first is skipped; "칼라" the colour as a whole number,
// "폰트이름" the font name, "폰트크기" the size, "선굵기" the line width
// and "확대비율" the zoom, rounded halves to even; other names are ignored.
// A zoom outside 1..32767 becomes 200, a line width outside 1..3 becomes 2.
// Without a file the defaults, with `found` false.
PicEditSettings PicEdit_ReadSettings(const QString &path, bool *found = nullptr);

// The five lines of the file, in CP949 with CR LF.
QByteArray picEditSettingsBytes(const PicEditSettings &s);

// Writes the file anew, creating its folder; never leaves half a file.
// False when it cannot be written.
bool PicEdit_WriteSettings(const QString &path, const PicEditSettings &s);

// The zoom button's caption: the zoom and "%" ("150%").
QString zoomCaption(short zoom);
// The zoom a menu caption names: the number in its first three characters.
short zoomOfCaption(const QString &caption);

// The magnifier's source rectangle for a magnifier of W × H pixels at
// `zoom` per cent: the middle 100 / zoom of its width and height.
QRectF PicEdit_StartZoom(double w, double h, short zoom);

// The rectangle two corners span (left and top the smaller coordinates,
// width and height the differences), whichever corner the drag began at.
QRect spannedRect(const QPoint &a, const QPoint &b);

// The text box's size in twips for a font of `points` holding `length`
// characters (trimmed): width 12 × size × (length + 10), height
// size × 20 + 20.
QSizeF textBoxTwips(double points, int length);
// The box's width while typing: the new width when it is at least the
// present one, else the present one (the box never narrows).
double widenedTextBoxWidth(double present, double points, int length);

// The undo list: every saved image, in order. The images are kept
// compressed without loss.
class PicEditUndo
{
public:
    int depth() const { return int(m_images.size()); }
    // Saves `image` as the next step.
    void save(const QImage &image);
    // Takes back the last step into `image`; false (and `image` unchanged)
    // at depth 0.
    bool reset(QImage &image);
    void clear() { m_images.clear(); }

private:
    QList<QByteArray> m_images;
};

// The whole-picture effects, in the order of the "기타기능" menu.
enum class PicEffect { Flip, Mirror, Grey, Negative, Sharpen, Emboss };
// The picture with the effect applied (32-bit RGB).
QImage applyEffect(const QImage &image, PicEffect effect);

// The hand-over of "완료 적용": `image` encoded as a 24-bit JPEG at
// quality 95 and decoded again, in memory. Null when it cannot be encoded.
QImage jpegRoundTrip(const QImage &image);
// The JPEG bytes of that round trip.
QByteArray handOverJpeg(const QImage &image);

} // namespace orv::images
