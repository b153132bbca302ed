#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include <QString>

#include <functional>

namespace orv::app {

// Steps of a login that other parts of the program provide. The program's
// start-up fills them; an empty step is skipped.
struct LoginHooks {
    std::function<void()> settingsLoad;        // all settings of the workstation and the user
    std::function<void()> usageTexts;          // usage (dosage-instruction) texts
    // Schema check and upgrade (does its work once per run): done, or the
    // box of an upgrade that could not finish.
    std::function<orv::app::Verdict()> schemaUpgrade;
    std::function<void()> durPairs;            // contraindicated ingredient pairs
    std::function<void()> certificationColour; // colour of the main window's certification label
};

LoginHooks &Login_Hooks();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const LoginHooks &hooks);

// Steps of the main window itself, called in their place in the sequence.
struct LoginWindowSteps {
    std::function<void()> organiserFlags; // phone-book reload and calendar rebuild flags
    std::function<void()> staffListFill;  // the quick-login grid
};

struct LoginOutcome {
    bool loggedIn = false;
    // Caption of the login status panel: "LogIn : id" (" 관리자" added for
    // the built-in account) or "LogOff".
    QString statusCaption;
    // The schema upgrade could not finish: its box was shown, nobody is
    // logged in, and the program ends without opening a window.
    bool endProgram = false;
};

// The login: the built-in maintenance account (id and password compared
// exactly) while `userlist` has no row of that account, else the
// `userlist` row whose hash matches the password. A
// failure shows its message, leaves nobody logged in and clears every
// permission flag; when the database itself could not be connected to (its
// password in OrvSql.ini, the server: `db`, the program's connection, is
// not open), the message is the connection's, titled "데이터베이스 로그인",
// not a wrong user password. A success shows its message, writes
// "\Login.ini", then runs in order: settings, organiser flags, usage texts, staff list, schema
// upgrade, contraindication pairs, certification colour, permission flags.
// An upgrade that could not finish shows its one box and ends the sequence
// there: nobody logged in, every permission flag cleared, `endProgram`.
// The sequence shows its messages itself, as a window would: it is the
// caller that shows a login's verdicts.
LoginOutcome LogIn_Run(const QString &userId, const QString &password, const LoginWindowSteps &window = {},
                       const AdoConnection &db = AdoEngine().Db);

// The logout: nobody logged in, marker file removed, permission flags cleared.
void LogOut_Run();

// Pre-fill of the login: the id to put into the id box at start-up: the last
// user of "\Login.ini"; when "\LoginAdministrator.ini" is present and no
// last user is known, the maintenance account's id. Never a password.
QString LogIn_Prefill_Id();

} // namespace orv::app
