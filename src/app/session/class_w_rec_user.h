#pragma once
#include "app/base/verdict.h"
#include "app/db/adoconnection.h"
#include "app/db/class_adoengine.h"

#include <QString>

#include <optional>

// The logged-in user and an edit record of one `userlist` row.
//
// Passwords never stay in memory after a login and are stored as salted
// hashes (PasswordHash): the edit record carries the typed password only
// until it is written.
class Class_W_Rec_User
{
public:
    // The logged-in user.
    bool UserLogin_B = false;
    QString UserId_T;
    QString UserName_T;
    QString UserJuMin_T;
    short UserPassPro_I(int index) const { return inRange(index) ? m_userPro[index] : 0; }
    short UserPassJob_I(int index) const { return inRange(index) ? m_userJob[index] : 0; }
    void setUserPassPro_I(int index, short v);
    void setUserPassJob_I(int index, short v);
    // Empties the logged-in user and its levels; UserLogin_B false.
    void ClearLoggedIn();

    // Edit record. Setters cut to 20 CP949 bytes; getters trim. User ids
    // are matched against `userlist` without regard to letter case.
    QString Rec_UserId_T() const;
    void setRec_UserId_T(const QString &v);
    QString Rec_UserName_T() const;
    void setRec_UserName_T(const QString &v);
    QString Rec_UserJuMin_T() const;
    void setRec_UserJuMin_T(const QString &v);
    // Password and confirmation: kept trimmed and upper-case, never cut
    // (the table holds their hash).
    QString Rec_UserPass_T() const;
    void setRec_UserPass_T(const QString &v);
    QString Rec_UserPass2_T() const;
    void setRec_UserPass2_T(const QString &v);
    short Rec_PassPro(int index) const { return inRange(index) ? m_recPro[index] : 0; }
    void setRec_PassPro(int index, short v);
    short Rec_PassJob(int index) const { return inRange(index) ? m_recJob[index] : 0; }
    void setRec_PassJob(int index, short v);
    // The stored hash of the row last found (empty for a new id); a blank
    // password in the edit record keeps it.
    QString Rec_StoredHash_T;
    short Kwa_I = 0;
    short Sil_I = 0;
    QString STYMD_T;
    QString EDYMD_T;

    // Edit record texts to " ", levels to 0, no stored hash.
    void Clear();
    // Looks up a row on `db`: `SqlqT` when its text is not blank, else the
    // row of Rec_UserId_T (false when that is blank). True when a row was
    // found; a failed read is false, its failure left for the windows'
    // reporter. With `MyUserSw` it is a login with `typedPassword`: the
    // marker file is removed and the logged-in user cleared first; the found
    // row becomes the logged-in user (UserLogin_B true, marker written) only
    // when its hash matches the typed password; a wrong password leaves
    // everything cleared and still returns true.
    bool Find(const orv::app::Sql &SqlqT = orv::app::Sql(), bool MyUserSw = false,
              const QString &typedPassword = QString(), orv::app::AdoConnection &db = orv::app::programDb());
    // The select of the row of `id`, in any letter case.
    static orv::app::Sql SelectById(const QString &id);
    // Validates the edit record and writes it on `db`. Refused (title
    // "사용자 등록 에러"): a blank id, an id beginning "^^" (the settings
    // table keys its own sections so), a control character in a text, an
    // unclear password, a password with a character outside CP949. The
    // check whether the id has a row and the write are one transaction, so
    // two workstations saving the same new id both succeed. A failed write
    // shows the database's error and asks whether to try again; declined,
    // the result is Verdict::failed(). Done, with nothing to say, when
    // written.
    orv::app::Verdict Insert(orv::app::AdoConnection &db = orv::app::programDb());
    // true writes the logged-in marker "c:\orvsql.ini", false removes it; errors ignored.
    static void LogIn_Ini_Write(bool LoginSw);

private:
    static bool inRange(int i) { return i >= 1 && i <= 40; }
    void fillFromRow(const orv::app::AdoRecordset &rs);
    orv::app::Verdict User_Write_B(orv::app::AdoConnection &db);

    short m_userPro[41] = {};
    short m_userJob[41] = {};
    QString m_recId;
    QString m_recName;
    QString m_recJuMin;
    QString m_recPass;
    QString m_recPass2;
    short m_recPro[41] = {};
    short m_recJob[41] = {};
};

Class_W_Rec_User &UserRec();

// The built-in maintenance account. Its password is an installation
// setting, "maintenance/password", holding the password's argon2id hash
// (the default: the hash of 96374), and serves only while `userlist` has
// no row of the account: once the user window has created that row, its
// password logs "orv" in. The maintenance-mode code is the setting
// "maintenance/code".
namespace orv::app::MaintenanceAccount {
QString id();
QString name();
QString code();
// Whether `typed`, exactly as typed, is the built-in password.
bool passwordMatches(const QString &typed);
// The stored hash of the account's `userlist` row (any letter case of the
// id) on `db`; empty when there is no such row, no such table, or the row
// has no password; none when the database could not be opened or the table
// could not be read (the failure left for the windows' reporter).
std::optional<QString> rowHash(AdoConnection &db = programDb());
// A password written into the settings file by hand, in clear, is
// replaced by its hash (start-up runs it).
void hashClearTextSetting();
} // namespace orv::app::MaintenanceAccount

// "\Login.ini" of the program folder: last user id (line 1) and name (line 2).
namespace orv::app::LoginFile {
QString path();
void write(const QString &userId, const QString &userName);
// Line 1 trimmed; empty without the file.
QString lastUserId();
// Whether "\LoginAdministrator.ini" is present.
bool administratorFilePresent();
} // namespace orv::app::LoginFile

namespace Class_W_SubFunction {
// Whether a user is logged in now (the in-memory login state).
bool Logined_Check();
} // namespace Class_W_SubFunction
