#pragma once
#include <functional>

class QWidget;

// Boxes told by the handlers of events: a key or focus filter, an item
// delegate's commit, a cell-changed or editing-finished slot, a timer slot,
// a save that ends a cell edit first. A box runs its own event loop and
// takes the focus from the window that asked: the cell editor on its way
// out commits and closes, and its deferred delete, and any other waiting
// there, runs inside the box. Code of the handler that is still on the stack
// then uses a freed editor, a stale index or a window half closed. Told once
// the handler has returned to the event loop, the box finds nothing of it
// on the stack.
namespace orv::app {

struct Verdict;

// Shows `notice` (as Msg::show shows a verdict) once the handler that calls
// this has returned to the event loop, while `where` still exists (the
// notice of a window closed meanwhile is not shown); a notice with the text
// of one waiting or up is not shown again. After the box, `then` runs while
// `where` still exists; it must guard anything else it uses. A box whose
// answer the handler needs (a question) cannot wait: it is asked in place,
// and what the handler uses after it is guarded (QPointer, a persistent
// index checked again).
void showWhenReturned(QWidget *where, const Verdict &notice, std::function<void()> then = {});

// A refused input (a typed number its field cannot read) told as
// showWhenReturned shows a notice, one refusal at a time: another found
// while a refusal waits or is up is not told, nor one whose `where` went
// before its turn came (an editor closed with its edit cancelled, a window
// shown when the refusal was found and gone since). `back` puts the cursor
// back where the text was typed. A verdict that is ok tells nothing.
void tellRefusal(QWidget *where, const Verdict &refusal, std::function<void()> back = {});

// Whether a box shown now would come in the middle of what the user is
// doing: a box of the message service (Msg::BoxUp) or a menu is up, or a
// cell of the active window is being edited, whose editor the box would
// take the focus from. Work the user did not ask for (a window's timer, a
// notice queued by nobody's action) waits while it does.
bool boxWouldInterrupt();

} // namespace orv::app
