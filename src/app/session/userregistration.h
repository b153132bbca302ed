#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/session/class_w_rec_user.h"

#include <QString>
#include <QStringList>

namespace orv::app {

class SpreadModel;

// The rules of the user window: listing, saving and deleting `userlist`
// rows and the administrator check.
struct UserForm {
    QString name;
    QString id;
    QString jumin;
    QString pass;  // blank with a blank confirmation keeps the stored password
    QString pass2;
    short pro[21] = {}; // program levels 1..20
    short job[8] = {};  // job levels 1..7
    QString kwaText;    // department list text ("01.내과"), stored as its leading two digits
    QString silText;    // room list text, likewise
    QString stymd;
    QString edymd;
};

} // namespace orv::app

// Every list and save below runs on `db`; a list whose read fails stays
// empty, the failure left for the windows' reporter.
namespace orv::app::UserRegistration {

// Columns of the user list: 1 name, 2 id, 3 resident number, 4 password
// (never filled), 5..44 program levels, 45..84 job levels, 85 department,
// 86 room, 87 start, 88 end.
constexpr int kListCols = 88;
// Column of program level p (1..40) and of job level p.
constexpr int proCol(int p) { return 4 + p; }
constexpr int jobCol(int p) { return 44 + p; }
constexpr int kKwaCol = 85;
constexpr int kSilCol = 86;
constexpr int kStYmdCol = 87;
constexpr int kEdYmdCol = 88;

// The department list: "00.모두", then the department of each claim
// department 1..AskKwaSu_I (at least one) of the settings record.
QStringList departmentItems();
// The consulting-room list: " ", then the rooms "01.제 1진료실" ...
QStringList roomItems();

// The quick-login grid: columns 1 user id and 2 user name of every user, by id.
void StaffList_Fill(SpreadModel &grid, AdoConnection &db = programDb());
// The message panel's list: "All", then "id name" of every user except "orv", by name.
QStringList MsgUser_Items(AdoConnection &db = programDb());
// Every user except "orv", by name.
void UserList_Fill(SpreadModel &grid, AdoConnection &db = programDb());
// The administrator password check: the "orv" row's password typed exactly
// (letters in upper case) when that row has one, else the maintenance
// account's password; refused when `userlist` cannot be read.
bool Admin_Check(const QString &typed, AdoConnection &db = programDb());
// Validates and saves through the edit record `u`. Refused (title "저장
// 에러") when a box is blank, the two passwords differ, or the id belongs
// to a user of another name (title "중복 ID 발견"), and when the start or
// end date ("시작일", "종료일") is neither blank nor a day of the calendar
// (the one reader of typed dates names the box); otherwise as
// Class_W_Rec_User::Insert. Done when written.
orv::app::Verdict User_Save(const UserForm &form, Class_W_Rec_User &u = UserRec(), AdoConnection &db = programDb());
// Asks (Yes/No, No the default), then deletes the id's row. Done when
// deleted; failed() for a blank id or a No; the database's error when the
// delete failed.
orv::app::Verdict User_Delete(const QString &id, AdoConnection &db = programDb());
// Creates or replaces the "orv" row with every level 2 and `password`
// through the edit record `u`, as Class_W_Rec_User::Insert; done with
// nothing written for a blank password.
orv::app::Verdict Maintenance_Row_Create(const QString &password, Class_W_Rec_User &u = UserRec(),
                                         AdoConnection &db = programDb());

} // namespace orv::app::UserRegistration
