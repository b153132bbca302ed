#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The desks (windows) of every subsystem, by name. A subsystem registers a
// factory for each of its windows at start-up; the list bar, menus and tool
// bars open them here, so a lower subsystem never names a higher one's class.
// Every desk is a single instance for the program.
namespace orv::app::DeskRegistry {

using Factory = std::function<QWidget *()>;

void add(const QString &name, Factory factory);
// Forgets a desk (its window, if built, stays with its owner).
void remove(const QString &name);
bool has(const QString &name);
// The names of every registered desk, sorted.
QStringList names();
// The desk's one instance, created on first use; nullptr when not registered.
QWidget *instance(const QString &name);
// The desk's instance when it is built and shown; nullptr otherwise. Never
// creates one (a caller that must act only on an open desk).
QWidget *openInstance(const QString &name);

// Shows the desk modeless in the normal window state, or as a modal dialog
// (waiting until it closes) when `modal`: then without a minimise button
// (ModalWindows), its own flags back once it closed. A desk not registered
// yet tells the user so and does nothing else. False when not registered.
bool open(const QString &name, bool modal = false);

// A desk's answer to a modal `open` while it is already shown (a modeless
// desk asked for modally by another window): called with the shown window
// in place of a second, nested show.
using Reopen = std::function<void(QWidget *)>;
void setReopen(const QString &name, Reopen reopen);

// The message shown for a desk that is not there yet, and its title.
QString notAvailableText();
QString notAvailableTitle();

} // namespace orv::app::DeskRegistry
