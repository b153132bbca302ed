#pragma once
#include <QString>

// Where the program keeps its files. The data folder is ORVSQL_HOME, or
// ~/.local/share/orvsql. The program folder (where the clinic's files sit
// next to the program on Windows workstations) is the data folder itself; a
// drive path "c:\x\y" lives under "<data>/c/x/y".
namespace orv::app::OrvPaths {

QString home();
// Overrides the data folder for this process (tests); empty restores the default.
void setHome(const QString &folder);

// Makes the data folder owner-only (0700): created so when missing, its mode
// set when it exists already (it holds the embedded database with patients'
// data). Start-up calls it before anything is created in the folder.
// Returns its path.
QString ensureHome();

// The program folder (App.Path): the data folder.
inline QString programFolder() { return home(); }

// Maps a Windows path, as the clinic's files and settings write them, to a
// path under the data folder:
//   "c:\OrvSQL2002\hwndMain.ini" -> "<data>/c/OrvSQL2002/hwndMain.ini"
//   "\ini\AskSwVer.ini" or "ini\x"  -> "<data>/ini/AskSwVer.ini" (program folder)
// Backslashes become '/', case is kept. An absolute Linux path (starting
// with '/' and already under the data folder, or any path a user configured
// as a device such as "/dev/usb/lp0") is returned unchanged.
QString map(const QString &windowsPath);

// A path below the program folder: programPath("ini", "Login.ini").
QString programPath(const QString &relative);

} // namespace orv::app::OrvPaths
