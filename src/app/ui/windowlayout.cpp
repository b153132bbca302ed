#include "app/ui/windowlayout.h"

#include "app/base/orvpaths.h"
#include "app/text/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace orv::app::WindowLayout {

namespace {

// Room for a window manager's border around a window not shown yet.
constexpr int kBorderReserve = 4;

bool keepsLayouts(const QString &userId)
{
    return !userId.trimmed().isEmpty() && !userId.contains(QLatin1Char('[')) && !userId.contains(QLatin1Char(']'))
           && !userId.contains(QLatin1Char('\n')) && !userId.contains(QLatin1Char('\r'));
}

QString entry(const QString &window, const QString &name) { return window + QLatin1Char('.') + name; }

QString sizeEntry(const QString &window) { return entry(window, QStringLiteral("Size")); }

} // namespace

QRect availableArea(const QWidget *window)
{
    QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameMargins(const QWidget *window)
{
    if (window && window->isVisible()) {
        const QRect inner = window->geometry(), outer = window->frameGeometry();
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    }
    return frameReserve(window);
}

QMargins frameReserve(const QWidget *window)
{
    const int title = window ? window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) : 0;
    return {kBorderReserve, title + kBorderReserve, kBorderReserve, kBorderReserve};
}

QSize openingSize(const QSize &natural, const QRect &available, const QMargins &frame)
{
    if (available.isEmpty())
        return natural;
    const int w = available.width() - frame.left() - frame.right();
    const int h = available.height() - frame.top() - frame.bottom();
    return {std::max(1, std::min(natural.width(), w)), std::max(1, std::min(natural.height(), h))};
}

void openIn(QWidget *window, const QSize &natural, const QRect &available)
{
    if (!window)
        return;
    const QMargins frame = frameMargins(window);
    window->resize(openingSize(natural, available, frame));
    if (available.isEmpty())
        return;
    const QSize outer = window->size().grownBy(frame);
    const QPoint corner = available.center() - QPoint(outer.width() / 2, outer.height() / 2);
    window->move(std::max(corner.x(), available.left()), std::max(corner.y(), available.top()));
}

void keepInside(QWidget *window, const QRect &available)
{
    if (!window || available.isEmpty())
        return;
    // A window just shown may not have its frame from the window manager yet.
    QMargins frame = frameMargins(window);
    if (frame.isNull())
        frame = frameReserve(window);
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
        window->move(available.center() - QPoint(outer.width() / 2, outer.height() / 2));
        return;
    }
    const QRect at(window->pos(), outer);
    const int x = std::clamp(at.x(), available.left(), available.right() + 1 - outer.width());
    const int y = std::clamp(at.y(), available.top(), available.bottom() + 1 - outer.height());
    if (x != at.x() || y != at.y())
        window->move(x, y);
}

QString file() { return OrvPaths::programPath(QStringLiteral("ini/userlayout.ini")); }

QSize savedSize(const QString &userId, const QString &window)
{
    if (!keepsLayouts(userId))
        return {};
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
    return QByteArray::fromBase64(text);
}

void save(const QString &userId, const QWidget *window, const QList<const QSplitter *> &splitters)
{
    if (!window || !keepsLayouts(userId))
        return;
    QDir().mkpath(QFileInfo(file()).absolutePath());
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
