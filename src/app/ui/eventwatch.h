#pragma once

class QObject;
class QWidget;

// Event filters of windows that never outlive what they read.
//
// When a window is deleted, its own destructor runs first; Qt then sends its
// widgets focus, deactivation and hide events, and deletes them one by one,
// each sending more events on its way out. A filter still installed then
// runs on a window that is only a QWidget any more and on widgets half
// deleted or already freed.
namespace orv::app {

// Installs `filter` on `watched`. The filter comes off again by itself as
// soon as `watched`, `filter` or an object above `filter` begins to be
// destroyed: an object announces its destruction before deleting its
// children, so the filter runs on no event of a deletion under it.
void watchEvents(QObject *watched, QObject *filter);

// Marks `controls`, an object under a window that works the window's widgets
// and reads the window's state through event filters and connections, to be
// cut off from them by releaseWindowControls.
void markControls(QObject *controls);

// Ends what would reach back into `window` while Qt deletes its widgets: the
// box or cell editor holding the focus in it gives the focus up (its edit is
// committed, its leaving handled, on the whole window, and what that tells
// is told once the window is gone: Msg::WhileDestroying), every filter that
// the window and the objects under it installed with watchEvents comes off,
// and the marked controls under it are disconnected from the signals of the
// window, of the objects under it and of the application. A window calls it
// in its destructor, once it has done what else needs its state.
void releaseWindowControls(QWidget *window);

} // namespace orv::app
