/*
 * Logs a user in against `userlist`, edits and saves its rows, and keeps the small files and
 * settings around a login. One shared object holds two separate sets of values, the logged-in user
 * and an edit record. Find fills the edit record from a row and, for a login whose password
 * matches, copies it to the logged-in half and writes the marker file. Insert checks the edit
 * record and passes it to User_Write_B, which hashes the password and writes the row in a
 * transaction. The maintenance account keeps its own password in the program settings.
 */
#include "app/session/class_w_rec_user.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/db/class_adoengine.h"
#include "app/db/class_w_dimpublic.h"
#include "app/db/writebatch.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/session/passwordhash.h"
#include "app/text/cp949.h"
#include "app/text/controlchars.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlRecord>

using namespace orv::app;

namespace {
// All columns are selected so that one text serves a `userlist` with or without the assignment
// columns.
constexpr auto kUserById = "SELECT * FROM userlist WHERE UPPER(userid_t) = UPPER(?)";
constexpr auto kPasswordById = "SELECT userpassword_t FROM userlist WHERE UPPER(userid_t) = UPPER(?)";
constexpr auto kIdMatches = "UPPER(userid_t) = UPPER(?)";
constexpr int kTextBytes = 20;

QString cut20(const QString &v) { return Class_W_SubFunction::StringOverCheck(v, kTextBytes); }

QString markerPath() { return OrvPaths::map(QStringLiteral("c:\\orvsql.ini")); }

// A validity date as `userlist` stores it: at most 8 characters; none is the
// empty text the column defaults to (an unset date would bind NULL, which
// the not-null column refuses).
QString storedDate(const QString &ymd)
{
    const QString date = trimSpaces(ymd).left(8);
    return date.isNull() ? QStringLiteral("") : date;
}

// The columns the schema upgrade adds to `userlist`; written only when present.
bool hasAssignmentColumns(AdoConnection &db)
{
    return db.record(QStringLiteral("userlist")).contains(QStringLiteral("kwa_i"));
}
} // namespace

Class_W_Rec_User &UserRec()
{
    static Class_W_Rec_User u;
    return u;
}

// An index outside 1 to 40 is dropped silently. Slot 0 of the 41 stays unused, so an index equals
// its position in the stored digit string.
void Class_W_Rec_User::setUserPassPro_I(int index, short v)
{
    if (inRange(index))
        m_userPro[index] = v;
}

void Class_W_Rec_User::setUserPassJob_I(int index, short v)
{
    if (inRange(index))
        m_userJob[index] = v;
}

void Class_W_Rec_User::ClearLoggedIn()
{
    UserLogin_B = false;
    UserId_T.clear();
    UserName_T.clear();
    UserJuMin_T.clear();
    for (int i = 1; i <= 40; ++i)
        m_userPro[i] = m_userJob[i] = 0;
}

QString Class_W_Rec_User::Rec_UserId_T() const { return trimSpaces(m_recId); }
void Class_W_Rec_User::setRec_UserId_T(const QString &v) { m_recId = cut20(v); }
QString Class_W_Rec_User::Rec_UserName_T() const { return trimSpaces(m_recName); }
void Class_W_Rec_User::setRec_UserName_T(const QString &v) { m_recName = cut20(v); }
QString Class_W_Rec_User::Rec_UserJuMin_T() const { return trimSpaces(m_recJuMin); }
void Class_W_Rec_User::setRec_UserJuMin_T(const QString &v) { m_recJuMin = cut20(v); }
// Normalised on reading as well as on setting, because Clear puts a single space straight into the
// member and that must count as a blank password.
QString Class_W_Rec_User::Rec_UserPass_T() const { return PasswordHash::normalised(m_recPass); }
void Class_W_Rec_User::setRec_UserPass_T(const QString &v) { m_recPass = PasswordHash::normalised(v); }
QString Class_W_Rec_User::Rec_UserPass2_T() const { return PasswordHash::normalised(m_recPass2); }
void Class_W_Rec_User::setRec_UserPass2_T(const QString &v) { m_recPass2 = PasswordHash::normalised(v); }

void Class_W_Rec_User::setRec_PassPro(int index, short v)
{
    if (inRange(index))
        m_recPro[index] = v;
}

void Class_W_Rec_User::setRec_PassJob(int index, short v)
{
    if (inRange(index))
        m_recJob[index] = v;
}

// Kwa_I, Sil_I and the two dates are not touched here; they keep their values until Find or a
// caller sets them.
void Class_W_Rec_User::Clear()
{
    m_recId = m_recName = m_recJuMin = m_recPass = m_recPass2 = QStringLiteral(" ");
    Rec_StoredHash_T.clear();
    for (int i = 1; i <= 40; ++i)
        m_recPro[i] = m_recJob[i] = 0;
}

void Class_W_Rec_User::fillFromRow(const AdoRecordset &rs)
{
    m_recName = rs.Text(QStringLiteral("username_t"));
    m_recId = rs.Text(QStringLiteral("userid_t"));
    m_recJuMin = rs.Text(QStringLiteral("userjumin_t"));
    Rec_StoredHash_T = trimSpaces(rs.Text(QStringLiteral("userpassword_t")));
    const QString pro = rs.Text(QStringLiteral("passpro_t"));
    const QString job = rs.Text(QStringLiteral("passjob_t"));
    for (int i = 1; i <= 40; ++i) {
        m_recPro[i] = PassLevels::level(pro, i);
        m_recJob[i] = PassLevels::level(job, i);
    }
    Kwa_I = static_cast<short>(rs.Int(QStringLiteral("kwa_i")));
    Sil_I = static_cast<short>(rs.Int(QStringLiteral("sil_i")));
    STYMD_T = rs.Text(QStringLiteral("stymd_t"));
    EDYMD_T = rs.Text(QStringLiteral("edymd_t"));
}

Sql Class_W_Rec_User::SelectById(const QString &id) { return Sql(kUserById, {id}); }

bool Class_W_Rec_User::Find(const Sql &SqlqT, bool MyUserSw, const QString &typedPassword, AdoConnection &db)
{
    // The old login ends before anything is looked up, so each early return below leaves nobody
    // logged in and no marker file.
    if (MyUserSw) {
        LogIn_Ini_Write(false);
        ClearLoggedIn();
        Kwa_I = Sil_I = 0;
        STYMD_T.clear();
        EDYMD_T.clear();
    }
    // The query must be settled before Clear, which blanks the very id that SelectById needs.
    Sql q = SqlqT;
    if (trimSpaces(q.text).isEmpty()) {
        if (Rec_UserId_T().isEmpty())
            return false;
        q = SelectById(Rec_UserId_T());
    }
    Clear();
    {
        AdoRecordset rs;
        if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) != QueryResult::Rows)
            return false;
        fillFromRow(rs);
    }
    // By now the edit record and the assignment fields hold the found row, whatever the password;
    // only the logged-in half depends on the match. The return value says that a row exists, so a
    // caller learns whether the login worked from UserLogin_B.
    if (MyUserSw && PasswordHash::verify(Rec_StoredHash_T, typedPassword)) {
        UserId_T = Rec_UserId_T();
        UserName_T = Rec_UserName_T();
        UserJuMin_T = Rec_UserJuMin_T();
        for (int i = 1; i <= 40; ++i) {
            m_userPro[i] = m_recPro[i];
            m_userJob[i] = m_recJob[i];
        }
        UserLogin_B = true;
        LogIn_Ini_Write(true);
    }
    return true;
}

Verdict Class_W_Rec_User::Insert(AdoConnection &db)
{
    const QString title = QStringLiteral("사용자 등록 에러");
    if (Rec_UserId_T().isEmpty())
        return Verdict::refused(QStringLiteral("사용자 ID가 불명확합니다."), title);
    if (Rec_UserId_T().startsWith(QLatin1String("^^")))
        return Verdict::refused(QStringLiteral("'^^'로 시작하는 사용자 ID는 쓸 수 없습니다."), title);
    for (const QString &text : {m_recId, m_recName, m_recJuMin, m_recPass, m_recPass2})
        if (hasControlChars(text))
            return Verdict::refused(controlCharsText(), title);
    // Both password fields blank on a row that was found means "leave the password as it is", so
    // other fields can be saved without retyping it. With only one field filled, this is false and
    // the comparison below refuses the record; a new id with both blank is refused too, having no
    // stored hash.
    const bool keepStored = Rec_UserPass_T().isEmpty() && Rec_UserPass2_T().isEmpty() && !Rec_StoredHash_T.isEmpty();
    if (!keepStored && (Rec_UserPass_T().isEmpty() || Rec_UserPass_T() != Rec_UserPass2_T()))
        return Verdict::refused(QStringLiteral("사용자 암호가 불명확합니다."), title);
    if (!Cp949::canEncode(Rec_UserPass_T()))
        return Verdict::refused(
            QStringLiteral("사용자 암호에 쓸 수 없는 문자가 있습니다.\n한글, 영문, 숫자와 기호로 정하십시오."), title);
    // Each round repeats the whole write, transaction included. The loop ends on success, on a
    // reason that needs no question, or on an answer other than Yes.
    for (;;) {
        const Verdict written = User_Write_B(db);
        if (written.ok)
            return written;
        // The reason, then the question: both belong to the retry, unless
        // the reason tells it all (the server away).
        Msg::show(written);
        // The reason has just been shown, so the plain failed verdict goes back instead of
        // `written`, which would carry the same text to the caller again.
        if (AdoConnection::tellsItAll(written.text))
            return Verdict::failed();
        if (MsgBox(QStringLiteral("저장하지 못하였습니다. \n다시 저장할까요?"), Msg::YesNo | Msg::Question,
                   QStringLiteral("저장하지 못 하였습니다."))
            != Msg::Yes)
            return Verdict::failed();
    }
}

Verdict Class_W_Rec_User::User_Write_B(AdoConnection &db)
{
    // A blank password carries the stored hash over unchanged; hashing the blank text instead
    // would replace the user's password.
    const QString stored = Rec_UserPass_T().isEmpty() ? Rec_StoredHash_T : PasswordHash::hash(Rec_UserPass_T());
    if (stored.isEmpty())
        return Verdict::failed();
    QStringList cols = {QStringLiteral("userid_t"),       QStringLiteral("username_t"), QStringLiteral("userjumin_t"),
                        QStringLiteral("userpassword_t"), QStringLiteral("passpro_t"),  QStringLiteral("passjob_t")};
    QVariantList vals = {Rec_UserId_T(), cut20(Rec_UserName_T()), cut20(Rec_UserJuMin_T()), stored,
                         PassLevels::write(m_recPro), PassLevels::write(m_recJob)};
    // Checked before hasAssignmentColumns, which asks this connection for the table's columns.
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    if (hasAssignmentColumns(db)) {
        // `cols` and `vals` are matched by position, so a column added here needs its value at the
        // same place in the list below.
        cols << QStringLiteral("kwa_i") << QStringLiteral("sil_i") << QStringLiteral("stymd_t")
             << QStringLiteral("edymd_t");
        vals << int(Kwa_I) << int(Sil_I) << storedDate(STYMD_T) << storedDate(EDYMD_T);
    }
    // The row of the id in any letter case takes the id as now typed.
    const RowWrite row{QStringLiteral("userlist"), {QStringLiteral("userid_t")}, QLatin1String(kIdMatches),
                       {Rec_UserId_T()},           cols,                         vals};
    TransactionScope tx(db);
    // Each step runs only when the one before it succeeded, so nothing is committed after a failed
    // write.
    if (!(tx.ok() && writeRow(db, row) && tx.commit()))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

void Class_W_Rec_User::LogIn_Ini_Write(bool LoginSw)
{
    if (!LoginSw) {
        QFile::remove(markerPath());
        return;
    }
    // The clock is read once, so date and time belong to the same moment even around midnight. The
    // line reads like "LogIn : 2024/01/31(09:05:00)".
    const QDateTime now = Clock::now();
    Cp949::writeLines(markerPath(), {QStringLiteral("LogIn : ") + now.toString(QStringLiteral("yyyy/MM/dd"))
                                         + QStringLiteral("(") + now.toString(QStringLiteral("HH:mm:ss"))
                                         + QStringLiteral(")")});
}

namespace orv::app::MaintenanceAccount {
QString id() { return QStringLiteral("orv"); }
QString name() { return QStringLiteral("orv관리자"); }
QString code() { return ProgramSettings::value(QStringLiteral("maintenance/code")).toString(); }

namespace {
const QString kPasswordKey = QStringLiteral("maintenance/password");
}

bool passwordMatches(const QString &typed)
{
    const QString stored = ProgramSettings::value(kPasswordKey).toString();
    // A setting still in clear text matches nothing, not even itself; hashClearTextSetting has to
    // convert it first. The exact variants of hash and verify belong together, as this password is
    // compared without the normalising that user passwords get.
    return PasswordHash::isHash(stored) && PasswordHash::verifyExact(stored, typed);
}

// Callers must tell two results apart: an empty string means the read worked and gave no hash,
// while nullopt means the answer is unknown.
std::optional<QString> rowHash(AdoConnection &db)
{
    if (!db.IsOpen())
        return std::nullopt;
    // Asking for the table first makes a database without `userlist` count as having no row, where
    // the select would end as an error.
    if (!db.tables().contains(QStringLiteral("userlist"), Qt::CaseInsensitive))
        return QString();
    AdoRecordset rs;
    switch (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kPasswordById, {id()}))) {
    case QueryResult::NoRows: return QString();
    case QueryResult::Rows: return trimSpaces(rs.Text(QStringLiteral("userpassword_t")));
    case QueryResult::Error: break;
    }
    return std::nullopt;
}

void hashClearTextSetting()
{
    const QString stored = ProgramSettings::value(kPasswordKey).toString();
    // Repeating this is harmless: a value that is already a hash is left alone rather than hashed
    // twice, and an empty setting stays empty.
    if (!stored.isEmpty() && !PasswordHash::isHash(stored))
        ProgramSettings::setValue(kPasswordKey, PasswordHash::hashExact(stored));
}
} // namespace orv::app::MaintenanceAccount

namespace orv::app::LoginFile {
// Looked up at each use, so the data folder in force decides.
QString path() { return OrvPaths::programPath(QStringLiteral("Login.ini")); }

void write(const QString &userId, const QString &userName) { Cp949::writeLines(path(), {userId, userName}); }

// Reads back the first of the two lines that write puts down; value(0) yields an empty text when
// there are no lines.
QString lastUserId() { return trimSpaces(Cp949::readLines(path()).value(0)); }

bool administratorFilePresent() { return QFile::exists(OrvPaths::programPath(QStringLiteral("LoginAdministrator.ini"))); }
} // namespace orv::app::LoginFile

namespace Class_W_SubFunction {
bool Logined_Check() { return UserRec().UserLogin_B; }
} // namespace Class_W_SubFunction
