#pragma once
#include <QString>

#include <optional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;
namespace orv::app {
class SpreadModel;

// The width of `box` that shows `chars` characters of its font whole (a
// Korean character counts two), with its frame and margins: the width for
// the widest value of a field of `chars` bytes or a mask of `chars` places.
int boxWidthFor(const QLineEdit *box, int chars);

// Asks over `parent` for a password, its typing hidden: the text typed, or
// nullopt for Cancel. It counts as a box of the message service while it is
// up (Msg::BoxUp).
std::optional<QString> askPassword(QWidget *parent, const QString &prompt, const QString &title);
} // namespace orv::app

// Window helpers shared by every window.
namespace Class_W_SubFunction {

// Sets the width when W > 0 and the height when H > 0 (pixels), then centres
// the window on its screen.
void Form_Center(QWidget *frm, int W = 0, int H = 0);
// Loads the pictures the control's tag names: "P:normal.png/pressed.png" or
// "B:background.png", files in the program folder's "background". The tag is
// the control's "tag" property. A blank tag or a missing file changes nothing.
void LoadPictures(QWidget *Obj);
// Loads the pictures of every child control of `form` that carries a tag.
void LoadAllPictures(QWidget *form);
// A ribbon (toggle) button acts once per press: true when it reads pressed,
// and it is released at once.
bool Ribbon_Click_B(QAbstractButton *Obj);
// Asks for Hangul or Latin input on the control.
void HanYoung_Change(const QString &HanYoung_T, QWidget *Obj);
// Selects the entry's whole text so typing replaces it; for a masked entry
// AddLenth more characters are selected.
void Text_Block(QLineEdit *Obj, bool TextBox_B = true, int AddLenth = 0);

} // namespace Class_W_SubFunction

namespace S_Module {
// Fills the list with " " and the installed printers' names and selects
// `name` (without regard to case) when it is not blank; no item is selected
// when it is blank or names no printer.
void Printer_List_Fill(QComboBox *list, const QString &name);
// The same with the given printers' names.
void Printer_List_Fill(QComboBox *list, const QString &name, const QStringList &printers);
void Printer_List_Fill(QListWidget *list, const QString &name);
// The installed printers' names (may be empty).
QStringList installedPrinters();
} // namespace S_Module
