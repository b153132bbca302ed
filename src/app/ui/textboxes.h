#pragma once

class QApplication;
class QComboBox;
class QFocusEvent;
class QLineEdit;
class QPlainTextEdit;

// What every text box of the program takes. A line box leaves out typed or
// pasted control characters (CR LF, a tab, ESC ...), a memo box all but its
// line breaks; a box bound to a column takes no more than the column holds.
namespace orv::app {

// Guards every line box and memo box of `app` from its first showing on
// (the program's start calls it once): a line box with a validator or an
// input mask of its own (numbers, dates, masks) and a grid's cell editor are
// left as they are.
void guardTextBoxes(QApplication &app);

// Limits `box` to `bytes` bytes of code page 949, its column's width (a
// Korean character takes two): a character that would pass the width is not
// taken, a paste keeps what fits, and control characters are left out as in
// every box.
void limitToColumn(QLineEdit *box, int bytes);
// The same for the text an editable list box takes (after setEditable).
void limitToColumn(QComboBox *box, int bytes);
// The same for a memo box, whose line breaks count as `lineBreakBytes`
// each (1 when it is stored as LF, 2 as CR LF): what a typing or a paste
// would put past the width is left out, the characters just before the
// cursor first.
void limitToColumn(QPlainTextEdit *box, int bytes, int lineBreakBytes = 1);

// Whether a box lost the focus because the user went on to another control
// (a click, Tab, a shortcut, the box hidden or deleted): not because its
// window only stopped being the active one (a message box or a question
// opened, another window chosen) nor for a pop-up. A box that stores its
// text when it is left stores it only then, so that the question Esc asks
// stores nothing; a window that closes with such a box focused stores it as
// it closes.
bool leftForAnotherBox(const QFocusEvent &event);

} // namespace orv::app
