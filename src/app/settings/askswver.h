#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// Claim-software certification mode, switched by the main window's
// certification label. Switching on keeps every claim department's payment
// rounding (settings row 53) in "\ini\AskSwVer.ini", sets it to 2 and sets
// the certification flag (row 23) of every department section to -1;
// switching off restores the kept roundings, clears the flags and deletes
// the file once every department was written (a failed write keeps the
// file, and with it the roundings to restore at the next switch-off). The settings record in memory is not reloaded: the new mode
// takes effect at the next login.
namespace orv::app::AskSwVer {

// Label colours as classic colour numbers (0x00BBGGRR).
inline constexpr int kOnColor = 255;        // red
inline constexpr int kOffColor = 16744512;  // hexadecimal FF8040

// The classic colour number as a colour.
QColor toColor(int colorNumber);

// A label click by a logged-in user. `modeOn`: the user's claim department
// is in certification mode (its `AskSwVer_I` is -1); `sunapJulsa`: the
// payment rounding `SunapJulsa_I` of claim departments 1 to `AskKwaSu_I`,
// in order. Gives the label's new colour number, and the database's error of
// the first department whose settings write failed (each write is rolled
// back by itself, the other departments are still written, and the file
// has already changed).
struct ClickOutcome {
    int color;
    orv::app::Verdict verdict;
};
ClickOutcome Label_Click(bool modeOn, const QList<int> &sunapJulsa, AdoConnection &db = programDb());

// The label colour at login: the number kept in "\ini\AskSwVer.ini"; none
// when the file is missing or its colour is not a number.
std::optional<int> Login_Color();

// Writes row 53 of department `kwa` (1 to 10) and row 23 of every
// department section in one transaction. On failure rolls back and returns
// the database's first error (a connection that could not be opened: its
// failure, taken).
orv::app::Verdict Setup_Rows_Write(int kwa, const QString &row53, const QString &row23,
                                   AdoConnection &db = programDb());

} // namespace orv::app::AskSwVer
