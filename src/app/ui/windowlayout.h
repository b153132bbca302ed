#pragma once
#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QSplitter;
class QWidget;

// Opening sizes of the desks' windows and each user's window sizes and
// splitter positions kept between sessions.
namespace orv::app::WindowLayout {

// The area a window opens in: the available geometry of the screen it is
// on (the primary screen before it is shown); empty without a screen.
QRect availableArea(const QWidget *window);

// The room a window's frame takes around `window`: on each side the frame
// the window manager gave it once shown, but never less than the room kept
// for one (frameReserve), since a window just shown may not be framed yet.
QMargins frameMargins(const QWidget *window);
// Room for a title bar and a border around a window not framed yet.
QMargins frameReserve(const QWidget *window);

// The size a window of natural size `natural` opens at in `available`:
// each side of `natural`, held to the area less the frame `frame` (so that
// no window is larger than the screen), and never below 1.
QSize openingSize(const QSize &natural, const QRect &available, const QMargins &frame);

// Resizes `window` to its opening size in `available` (lowering its minimum
// size where that is larger) and centres it there, its frame included.
// Windows are placed by their client area, with the frame's room above and
// left of it, so that a window manager that keeps the client area where it
// was asked to be still has the frame on the screen.
void openIn(QWidget *window, const QSize &natural, const QRect &available);

// Holds a window about to be shown inside `available`: its size (the size
// it was given, or else the one it asks for) is held to the area less the
// frame, lowering its minimum size where that is larger; a window that
// placed itself nowhere is centred in the area, one that placed itself
// partly outside it is moved in by the least distance. A window that fits
// where it is stays as it is.
void keepInside(QWidget *window, const QRect &available);
// Holds a window just shown inside its available area once more when the
// window manager has framed it (watched for a short while) with a frame
// larger than the room kept for one: such a frame is known only then.
void keepInsideOnceFramed(QWidget *window);

// The user's layouts live in the program folder's "ini/userlayout.ini": one
// section per user id, the entries "<window>.Size" ("width,height") and
// "<window>.<splitter>" (the splitter's saved state, base64). A user id that
// cannot name a section (empty, or with "[", "]" or a line break) keeps
// nothing; a missing or damaged entry reads as none.
QString file();

// The size the user left the window at; an invalid size when none is kept.
QSize savedSize(const QString &userId, const QString &window);
// The splitter's state the user left; empty when none is kept.
QByteArray savedSplitter(const QString &userId, const QString &window, const QString &splitter);

// Keeps the window's size and the state of each of its `splitters` (by
// their object names) for the user.
void save(const QString &userId, const QWidget *window, const QList<const QSplitter *> &splitters);

// Puts back the splitter states kept for the user; a splitter with none
// kept (or a state that no longer fits it) stays as it is. True when at
// least one was put back.
bool restoreSplitters(const QString &userId, const QWidget *window, const QList<QSplitter *> &splitters);

} // namespace orv::app::WindowLayout
