#pragma once
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"

#include <QByteArray>

#include <QString>

namespace Class_W_SubFunction {

// Where raw text for a port goes: for "LPT1" .. "LPT8" (any case, blanks
// trimmed) the user's `Printer_LPT1_T` .. `Printer_LPT8_T` of `rec` when set,
// trimmed and with its case kept (a device or a file path); otherwise the
// trimmed port name upper-cased.
QString Print_Port_T(const QString &PortName, const orv::app::SetupRecord &rec = Setup_Rec());

// Full path of a stored clinical image in the capture folder `Capture_T` of
// the user's claim department (`User.UserKwaTabIndex`) of `rec`:
// folder\file when it exists; otherwise, for a
// folder name ending in a number n other than 0 (two digits, else one), the
// same name ending in n - 1, n - 2, ... 0 (same width) that holds the file,
// or empty when none does; for a folder ending in no number (or in 0 / 00),
// folder\file even when it does not exist. Paths are mapped under the data
// folder (OrvPaths::map); a folder given as an absolute local path is used as is.
QString Capture_Path_T(const QString &FileName, const orv::app::SetupRecord &rec = Setup_Rec());

} // namespace Class_W_SubFunction

namespace orv::app {

// Writes raw printer bytes to port `port` ("LPT1" .. "LPT8"): to the device
// or file the user set for it (Print_Port_T), replacing an existing file.
// Refused, with the port in the text, when no device is set for the port or
// it cannot be opened or written; nothing then counts as printed.
Verdict writePortText(const QString &port, const QByteArray &bytes, const SetupRecord &rec = Setup_Rec());

} // namespace orv::app
