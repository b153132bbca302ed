#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"

#include <QString>

// Load and save of the settings record against table `setup`
// (userid_t section key, row_i row number, setup_t value as text).
// Section keys: "^^orv00" general (row 0: number of claim departments),
// "^^orv01".."^^orv10" claim departments, a user id for that user's options.

namespace Class_W_SubFunction {

// Fills `rec` from the table for the user `UserId_T` (the logged-in user):
//  1. every row of the keys beginning "^^orv" (without regard to case): row 0
//     of "^^orv00" sets User.AskKwaSu_I; keys "^^orv" + two digits n, n 1..10,
//     set the catalogue rows of slot n; other keys and rows are ignored;
//  2. AskKwaSu_I is held to 1..10 (0, as before any general row was read, gives 1);
//  3. Ask.AskGroup_I 0 becomes 1 in slots 1..AskKwaSu_I;
//  4. every catalogue row of the user's section (key compared without
//     regard to case) sets its User field;
//  5. User.UserKwaTabIndex: 1, or with two departments or more the first slot
//     whose Hos.Kwa_I equals User.User_Kwa_Ask_I.
// A row missing from the table leaves its field as it was. A failed query
// is left for the windows' reporter (DbFailures); the steps after it still
// run.
void Setup_AllRead(const QString &UserId_T, orv::app::SetupRecord &rec = Setup_Rec(),
                   orv::app::AdoConnection &db = orv::app::programDb());

} // namespace Class_W_SubFunction

namespace orv::app::SetupStore {

// The built-in maintenance account, the only user whose save stores the
// claim-department sections (compared case-sensitively).
inline const QString kMaintenanceUser = QStringLiteral("orv");

// The number of claim departments held to 1..10.
short AskKwaSu_Clamp(int count);

// Section key of claim department n: "^^orv" and n as two digits.
QString KwaKey_T(int n);

// Adds one row to `setup` on `db` (in the caller's transaction); a value
// longer than the column's 2000 characters is cut to them. False with the
// database's text in db.Errors.
bool AddSetupRow(AdoConnection &db, const QString &UserId_T, short Row_I, const QString &Setup_T);

// Stores `rec` for the saving user `UserId_T`, in one transaction:
//  - User.AskKwaSu_I is first held to 1..10 (in `rec` too), then written as
//    row 0 of "^^orv00";
//  - the user's section is replaced by every user catalogue row except 580,
//    whose stored row is kept as it is;
//  - only for the maintenance account "orv": the sections of claim
//    departments 1..AskKwaSu_I (keys without regard to case) are replaced by
//    their catalogue rows; sections above the count stay as stored.
// On commit: done, telling "저장 완료". Any failure rolls the whole save
// back and returns the database's first error text (a connection that
// could not be opened: its failure, taken).
orv::app::Verdict SaveSettings(SetupRecord &rec, const QString &UserId_T, AdoConnection &db = programDb());

// The printer rows 381-405 (printer choices, port paths, user-defined
// printers) of every section that holds them take the values of `user`
// (cut to the column's 2000 characters), in one transaction; a section without such a row gets none. On commit: done,
// telling "모든 사용자 적용 완료". Otherwise no row changed and the
// database's first error text, titled "ORVSQL" with the warning icon (a
// connection that could not be opened: its failure, taken).
Verdict ApplyPrinterSettingsToAllUsers(Class_W_Setup_User &user, AdoConnection &db = programDb());

} // namespace orv::app::SetupStore
