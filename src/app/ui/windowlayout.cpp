/*
 * Fits windows with their frames into the screen's available area, and keeps each user's window
 * sizes and splitter states in an ini file. Placing takes the frame's room off the area, holds the
 * size to what is left and then sets the client area. openIn and keepInside work with the frame
 * known at the time; keepInsideOnceFramed polls a shown window and calls keepInside again if the
 * real frame outgrew the reserve. save writes the entries that savedSize and savedSplitter read
 * back, so all three must build their keys the same way.
 */
#include "app/ui/windowlayout.h"

#include "app/base/orvpaths.h"
#include "app/text/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace orv::app::WindowLayout {

namespace {

// Room for a window manager's border around a window not framed yet.
constexpr int kBorderReserve = 4;
// How long a window just shown is watched for its frame: a window manager
// frames it within a few event rounds.
constexpr int kFrameWaitStepMs = 50;
// With 50 ms a step the watch ends after about two seconds.
constexpr int kFrameWaitSteps = 40;

// Checked before each read and write, because the id itself becomes the section name. An id of
// blanks alone counts as empty.
bool keepsLayouts(const QString &userId)
{
    return !userId.trimmed().isEmpty() && !userId.contains(QLatin1Char('[')) && !userId.contains(QLatin1Char(']'))
           && !userId.contains(QLatin1Char('\n')) && !userId.contains(QLatin1Char('\r'));
}

QString entry(const QString &window, const QString &name) { return window + QLatin1Char('.') + name; }

QString sizeEntry(const QString &window) { return entry(window, QStringLiteral("Size")); }

// Puts `window`'s frame, of margins `frame`, with its top-left corner at
// `corner`. The window is placed by its client area: a window manager that
// has not framed it yet may keep the client area where it is asked to be
// and grow the frame around it.
void placeFrame(QWidget *window, const QPoint &corner, const QMargins &frame)
{
    // setGeometry takes the client rectangle, so corner (0, 0) with a left margin of 4 and a top
    // of 34 puts the client area at (4, 34). The size is taken as it stands, so any resize must
    // come first.
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}

} // namespace

QRect availableArea(const QWidget *window)
{
    QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameMargins(const QWidget *window)
{
    const QMargins reserve = frameReserve(window);
    if (!window || !window->isVisible())
        return reserve;
    // Only frameGeometry includes the frame. Before framing the two are equal, the differences are
    // 0 and the reserve wins.
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    return {std::max(reserve.left(), inner.left() - outer.left()), std::max(reserve.top(), inner.top() - outer.top()),
            std::max(reserve.right(), outer.right() - inner.right()),
            std::max(reserve.bottom(), outer.bottom() - inner.bottom())};
}

QMargins frameReserve(const QWidget *window)
{
    // A title bar of 30 gives a top margin of 34; without a window only the border is reserved.
    const int title = window ? window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) : 0;
    return {kBorderReserve, title + kBorderReserve, kBorderReserve, kBorderReserve};
}

QSize openingSize(const QSize &natural, const QRect &available, const QMargins &frame)
{
    if (available.isEmpty())
        return natural;
    // An area of 1024x768 with margins 4, 34, 4, 4 leaves 1016x730, so a natural 1200x600 opens at
    // 1016x600.
    const int w = available.width() - frame.left() - frame.right();
    const int h = available.height() - frame.top() - frame.bottom();
    return {std::max(1, std::min(natural.width(), w)), std::max(1, std::min(natural.height(), h))};
}

void openIn(QWidget *window, const QSize &natural, const QRect &available)
{
    if (!window)
        return;
    const QMargins frame = frameMargins(window);
    const QSize size = openingSize(natural, available, frame);
    // The minimum is lowered before the resize, since Qt would otherwise hold the window at its
    // minimum. A side that already fits keeps its minimum.
    if (window->minimumWidth() > size.width() || window->minimumHeight() > size.height())
        window->setMinimumSize(window->minimumSize().boundedTo(size));
    window->resize(size);
    if (available.isEmpty())
        return;
    // Read back after the resize, as the window's own limits may have changed the size asked for.
    const QSize outer = window->size().grownBy(frame);
    const QPoint corner = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // If the window is still too large it overflows to the right and bottom, keeping its title bar
    // in the area.
    placeFrame(window, {std::max(corner.x(), available.left()), std::max(corner.y(), available.top())}, frame);
}

void keepInside(QWidget *window, const QRect &available)
{
    if (!window || available.isEmpty())
        return;
    const QMargins frame = frameMargins(window);
    // Qt sets WA_Resized once a size was given explicitly; before that size() is only a default,
    // so the size hint is used.
    const QSize natural = window->testAttribute(Qt::WA_Resized)
                              ? window->size()
                              : window->sizeHint().expandedTo(window->minimumSize());
    const QSize size = openingSize(natural, available, frame);
    if (window->minimumWidth() > size.width() || window->minimumHeight() > size.height())
        window->setMinimumSize(window->minimumSize().boundedTo(size));
    if (size != natural || !window->testAttribute(Qt::WA_Resized))
        window->resize(size);
    const QSize outer = size.grownBy(frame);
    if (!window->testAttribute(Qt::WA_Moved)) {
        placeFrame(window, available.center() - QPoint(outer.width() / 2, outer.height() / 2), frame);
        return;
    }
    // The outer rectangle is worked out from the margins, because frameGeometry shows no frame
    // before the window has one.
    const QRect at(window->geometry().topLeft() - QPoint(frame.left(), frame.top()), outer);
    // right() is the last pixel inside, hence the + 1: an area from 0 to 1023 and an outer width
    // of 300 allow x up to 724. std::clamp needs an upper bound not below the lower, so outer must
    // fit the area.
    const int x = std::clamp(at.x(), available.left(), available.right() + 1 - outer.width());
    const int y = std::clamp(at.y(), available.top(), available.bottom() + 1 - outer.height());
    if (x != at.x() || y != at.y())
        placeFrame(window, {x, y}, frame);
}

void keepInsideOnceFramed(QWidget *window)
{
    if (!window)
        return;
    // As a child of the window, the timer goes with it if the window is deleted during the watch.
    auto *timer = new QTimer(window);
    timer->setInterval(kFrameWaitStepMs);
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, tries = 0]() mutable {
        const QRect inner = window->geometry(), outer = window->frameGeometry();
        const bool framed = inner != outer;
        // Goes on waiting only while the window is visible and unframed; hiding it ends the watch.
        if (!framed && window->isVisible() && ++tries < kFrameWaitSteps)
            return;
        timer->stop();
        // Deleted later because this lambda belongs to the timer's own connection and is still
        // running.
        timer->deleteLater();
        // Placed with room for a frame: only a larger one can reach past the area.
        const QMargins reserve = frameReserve(window);
        if (framed && window->isVisible()
            && (inner.left() - outer.left() > reserve.left() || inner.top() - outer.top() > reserve.top()
                || outer.right() - inner.right() > reserve.right()
                || outer.bottom() - inner.bottom() > reserve.bottom()))
            keepInside(window, availableArea(window));
    });
    timer->start();
}

QString file() { return OrvPaths::programPath(QStringLiteral("ini/userlayout.ini")); }

QSize savedSize(const QString &userId, const QString &window)
{
    if (!keepsLayouts(userId))
        return {};
    // "1024,768" gives that size; "1024", "1024,x" and "0,768" all give an invalid one.
    const QStringList parts = IniFile::read(file(), userId, sizeEntry(window)).split(QLatin1Char(','));
    if (parts.size() != 2)
        return {};
    bool okW = false, okH = false;
    const QSize size(parts.at(0).trimmed().toInt(&okW), parts.at(1).trimmed().toInt(&okH));
    return okW && okH && size.width() > 0 && size.height() > 0 ? size : QSize();
}

QByteArray savedSplitter(const QString &userId, const QString &window, const QString &splitter)
{
    if (!keepsLayouts(userId))
        return {};
    const QByteArray text = IniFile::read(file(), userId, entry(window, splitter)).trimmed().toLatin1();
    // fromBase64 skips characters it does not know instead of failing, so a damaged state shows up
    // only when restoreState refuses it.
    return QByteArray::fromBase64(text);
}

void save(const QString &userId, const QWidget *window, const QList<const QSplitter *> &splitters)
{
    if (!window || !keepsLayouts(userId))
        return;
    QDir().mkpath(QFileInfo(file()).absolutePath());
    // The object name is the key, so savedSize must be asked with the same name.
    const QString name = window->objectName();
    IniFile::write(file(), userId, sizeEntry(name),
                   QStringLiteral("%1,%2").arg(window->width()).arg(window->height()));
    for (const QSplitter *s : splitters)
        if (s && !s->objectName().isEmpty())
            IniFile::write(file(), userId, entry(name, s->objectName()), QString::fromLatin1(s->saveState().toBase64()));
}

bool restoreSplitters(const QString &userId, const QWidget *window, const QList<QSplitter *> &splitters)
{
    if (!window)
        return false;
    bool restored = false;
    for (QSplitter *s : splitters) {
        if (!s || s->objectName().isEmpty())
            continue;
        const QByteArray state = savedSplitter(userId, window->objectName(), s->objectName());
        if (!state.isEmpty() && s->restoreState(state))
            restored = true;
    }
    return restored;
}

} // namespace orv::app::WindowLayout
