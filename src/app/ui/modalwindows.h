#pragma once
#include <Qt>

class QWidget;

// A modal window holds every other window of the program until it closes:
// minimised, it would leave the program waiting on a window no longer on
// the screen. So no modal window can be minimised, whichever way it opened.
namespace orv::app::ModalWindows {

// Watches every window of the application, once installed (installing again
// does nothing): a modal window that the window system minimises (its own
// title bar button, a taskbar, a key) is put back on the screen at once, and
// a window's in-window minimise button "_" (Ribbon_W_HeadCom_0) is hidden
// while the window shows modal and shown again when it shows modeless.
void install();

// `window`'s flags without the window system's minimise button. A window
// about to show modal takes them; returns the flags it had before.
Qt::WindowFlags dropMinimiseButton(QWidget *window);

} // namespace orv::app::ModalWindows
