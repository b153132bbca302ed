/*
 * Drives LogIn_Run against a prepared database and checks what a login leaves behind: the message,
 * the status caption, the login and marker files, the permission flags and the order of the
 * start-up steps. There are two ways in, the user table and a built-in maintenance account whose
 * password hash lies in the settings and which gives way once the account has a row of its own.
 * Further cases cover stored hashes, unreadable or unreachable databases and the prefilled id.
 * UserRec(), Pass(), Login_Hooks(), the clock and the settings are shared by the process, so tests
 * set or clear what they depend on before they look at results.
 */
#include "app/session/usertestsupport.h"
#include "support/verdict.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/db/class_w_dimpublic.h"
#include "app/db/dbfailures.h"
#include "app/session/userregistration.h"
#include "app/text/cp949.h"

#include <QFile>

using namespace orv::app;

using Login = UserDbTest;

namespace {
const QString kGranted = QStringLiteral("사용자 권한이 부여 되었습니다.");
const QString kRefused = QStringLiteral("사용자가 등록이 되지 않았거나 패스워드가 정확하지 않습니다.");
// LogIn_Run writes this file with the login time when a user of the table gets in, and LogOut_Run
// removes it. A login with the built-in account leaves none.
QString markerPath() { return OrvPaths::map(QStringLiteral("c:\\orvsql.ini")); }

struct LoginCase {
    const char *name;
    const char *typedId;
    const char *typedPass;
    bool loggedIn;
    // The caption repeats the id as typed, without blanks around it: "KIM" finds the user "kim"
    // but is shown as "KIM". The built-in account has a suffix of its own, which tells the two
    // ways in apart.
    const char *caption;
    bool marker;
};

// The table holds user "kim" with password "abc1".
const LoginCase kLogins[] = {
    {"builtin_account", "orv", "96374", true, "LogIn : orv 관리자", false},
    {"builtin_id_other_case_goes_through_table", "ORV", "96374", false, "LogOff", false},
    {"builtin_wrong_password", "orv", "96375", false, "LogOff", false},
    {"table_user", "kim", "abc1", true, "LogIn : kim", true},
    {"table_password_case_and_blanks_ignored", " kim ", "  ABC1 ", true, "LogIn : kim", true},
    {"table_id_in_other_letter_case", "KIM", "abc1", true, "LogIn : KIM", true},
    {"table_wrong_password", "kim", "abc2", false, "LogOff", false},
    {"unknown_id", "lee", "abc1", false, "LogOff", false},
    {"empty_boxes", "", "", false, "LogOff", false},
};
} // namespace

TEST_P(Login, EveryLoginCase)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"), QStringLiteral("1111"));
    for (const LoginCase &c : kLogins) {
        SCOPED_TRACE(c.name);
        // Brings every round to the same start. Without the logout, the marker file and login
        // state of the row before could make a refused login look successful, and messages are
        // cleared last so that nothing shown up to here is counted.
        LogOut_Run();
        Pass().Pass_Clear(true);
        msgs->clear();
        const LoginOutcome out = LogIn_Run(QString::fromUtf8(c.typedId), QString::fromUtf8(c.typedPass));
        EXPECT_EQ(out.loggedIn, c.loggedIn);
        EXPECT_EQ(UserRec().UserLogin_B, c.loggedIn);
        EXPECT_EQ(out.statusCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(QFile::exists(markerPath()), c.marker);
        // There must be exactly one message per attempt. The check is fatal because the lines
        // below read the first entry.
        ASSERT_EQ(msgs->shown().size(), 1);
        EXPECT_EQ(msgs->texts().at(0), c.loggedIn ? kGranted : kRefused);
        EXPECT_EQ(msgs->titles().at(0),
                  c.loggedIn ? QStringLiteral("로그인") : QStringLiteral("다시 로그인 해주세요"));
        if (!c.loggedIn) {
            // Adding the three flags checks them at once, as permission levels here are 0, 1 or 2
            // and cannot cancel each other out.
            EXPECT_EQ(Pass().Pass_Jubsu_I + Pass().Pass_Setup_I + Pass().Pass_Table(4), 0)
                << "a failed login leaves no permission";
        }
    }
}

TEST_P(Login, SuccessWritesFilesRunsStepsInOrderAndReadsFlags)
{
    // The marker file contains the login time to the second, so the clock has to stand still for
    // the exact comparison below.
    Clock::setFixed(QDateTime(QDate(2005, 7, 1), QTime(9, 5, 7)));
    // The two digit strings are the stored permissions. They mix 0, 1 and 2 so that a flag read
    // from the wrong position is likely to show a different level in the checks below.
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"), QStringLiteral("2100000000001"),
            QStringLiteral("1200012"));
    QStringList order;
    LoginHooks &h = Login_Hooks();
    h.settingsLoad = [&] { order << "settings"; };
    h.usageTexts = [&] { order << "usage"; };
    // This hook is the one that returns a verdict. It reports success here so that the steps
    // behind it run as well.
    h.schemaUpgrade = [&] {
        order << "schema";
        return Verdict::done();
    };
    h.durPairs = [&] { order << "dur"; };
    // Records the reception flag as it stands when the step runs. "cert:0" in the expected order
    // shows that the permissions are not yet filled at that point, although the flag is 2 once the
    // login has returned.
    h.certificationColour = [&] { order << "cert:" + QString::number(Pass().Pass_Jubsu_I); };
    // These two steps belong to the window that asks for the login and are passed with the call,
    // whereas the hooks above are registered for the whole program. The expected order shows that
    // both kinds are interleaved.
    LoginWindowSteps w{[&] { order << "organiser"; }, [&] { order << "staff"; }};

    ASSERT_TRUE(LogIn_Run(QStringLiteral("kim"), QStringLiteral("abc1"), w).loggedIn);
    EXPECT_EQ(order, QStringList({"settings", "organiser", "usage", "staff", "schema", "dur", "cert:0"}));
    // The login file holds the id and the user's name on two lines and nothing of the password.
    EXPECT_EQ(Cp949::readLines(LoginFile::path()), QStringList({"kim", "김의사"}));
    EXPECT_EQ(Cp949::readLines(markerPath()), QStringList({"LogIn : 2005/07/01(09:05:07)"}));
    EXPECT_EQ(Pass().Pass_Jubsu_I, 2);
    EXPECT_EQ(Pass().Pass_Chart_I, 1);
    EXPECT_EQ(Pass().Pass_Setup_I, 1);
    EXPECT_EQ(Pass().Pass_Sunap_I, 1);
    EXPECT_EQ(Pass().Pass_Reserve_I, 2);
    EXPECT_EQ(Pass().Pass_Table(2), 0);
    EXPECT_EQ(Pass().Pass_Table(3), 1);
    EXPECT_EQ(Pass().Pass_Table(4), 2);
    EXPECT_EQ(UserRec().UserPassPro_I(13), 1);
    Clock::setFixed(QDateTime());
}

TEST_P(Login, LogoutAndFailedLoginClearFlagsButKeepLoginFile)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"), QStringLiteral("1111"));
    ASSERT_TRUE(LogIn_Run(QStringLiteral("kim"), QStringLiteral("abc1")).loggedIn);
    // The answer comes from the state in memory. The login file stays behind after a logout, so
    // code that needs to know whether somebody is logged in must not look for that file.
    EXPECT_TRUE(Class_W_SubFunction::Logined_Check());
    LogOut_Run();
    EXPECT_FALSE(Class_W_SubFunction::Logined_Check()) << "the login file does not log anybody in";
    EXPECT_EQ(Pass().Pass_Jubsu_I, 0);
    EXPECT_FALSE(Pass_Allowed(2));
    EXPECT_FALSE(QFile::exists(markerPath()));
    EXPECT_TRUE(QFile::exists(LoginFile::path()));
    EXPECT_EQ(UserRec().UserId_T, QStringLiteral("kim")) << "logout keeps the id for the organiser panels";
}

TEST_P(Login, StoredPasswordIsASaltedHash)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"));
    addUser(QStringLiteral("lee"), QStringLiteral("이간호"), QStringLiteral("abc1"));
    // Sorted by id, so the first row is kim and the second lee. Both users were given the same
    // password, which makes the comparison of the stored values meaningful.
    AdoEngine().Open_Rs_I(Sql("SELECT userpassword_t FROM userlist ORDER BY userid_t"));
    const QString kim = AdoEngine().Rs.Text(QStringLiteral("userpassword_t"));
    AdoEngine().Rs.MoveNext();
    const QString lee = AdoEngine().Rs.Text(QStringLiteral("userpassword_t"));
    AdoEngine().Close_Rs();
    // The prefix is the algorithm tag at the start of an encoded Argon2id hash. The stored text
    // therefore carries its own parameters and salt.
    EXPECT_TRUE(kim.startsWith(QStringLiteral("$argon2id$"))) << kim.toStdString();
    // Passwords are upper-cased before they are used, so this is the form in which a clear text
    // would appear in the column.
    EXPECT_FALSE(kim.contains(QStringLiteral("ABC1")));
    EXPECT_NE(kim, lee) << "salted";
}

TEST_P(Login, MaintenancePasswordIsItsHashInTheSettings)
{
    const QString key = QStringLiteral("maintenance/password");
    // Stores the default settings first, so that the key exists and can be checked to hold a hash
    // instead of a readable password.
    ProgramSettings::writeDefaults();
    EXPECT_TRUE(PasswordHash::isHash(ProgramSettings::value(key).toString()));
    EXPECT_TRUE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374")).loggedIn) << "the default";

    ProgramSettings::setValue(key, PasswordHash::hashExact(QStringLiteral("7777")));
    EXPECT_FALSE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374")).loggedIn);
    EXPECT_TRUE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("7777")).loggedIn);
    // The account has no row in the user table here, so this level comes from the built-in login
    // itself and not from stored digits.
    EXPECT_EQ(Pass().Pass_Holiday_I, 2);

    // Puts a readable text where a hash belongs. Typing the same text must still be refused,
    // because the login verifies against a hash and does not fall back to comparing strings. After
    // the conversion below the same password works.
    ProgramSettings::setValue(key, QStringLiteral("5555"));
    EXPECT_FALSE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("5555")).loggedIn) << "never compared in clear";
    MaintenanceAccount::hashClearTextSetting(); // the next start
    EXPECT_TRUE(PasswordHash::isHash(ProgramSettings::value(key).toString()));
    EXPECT_TRUE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("5555")).loggedIn);
    EXPECT_FALSE(LogIn_Run(QStringLiteral("orv"), QStringLiteral("55555")).loggedIn);
}

TEST_P(Login, BuiltInPasswordStopsOnceTheAccountHasItsRow)
{
    // From here on the account has a row in the user table with a different password. This is what
    // must switch the built-in password off, both for LogIn_Run and for Admin_Check.
    ASSERT_EQ(UserRegistration::Maintenance_Row_Create(QStringLiteral("abc9")), Verdict::done());
    msgs->clear();

    const LoginOutcome builtIn = LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374"));
    EXPECT_FALSE(builtIn.loggedIn);
    EXPECT_EQ(msgs->texts(), QStringList{kRefused});
    EXPECT_FALSE(UserRegistration::Admin_Check(QStringLiteral("96374")));

    const LoginOutcome row = LogIn_Run(QStringLiteral("orv"), QStringLiteral("abc9"));
    EXPECT_TRUE(row.loggedIn);
    // The caption lacks the suffix of the built-in account, which proves that the login took the
    // other way.
    EXPECT_EQ(row.statusCaption, QStringLiteral("LogIn : orv")) << "through the table";
    EXPECT_EQ(Pass().Pass_Setup_I, 2);
}

struct UserTableCase {
    const char *name;
    const char *change; // made to the database before the login; nullptr: the settings name no database
    bool builtInLogsIn;
};

// Whether the account has a row of its own decides; where that cannot be
// told, nobody logs in with the built-in password.
const UserTableCase kUserTables[] = {
    {"no_user_table_holds_no_row", "DROP TABLE userlist", true},
    {"user_table_that_cannot_be_read", "ALTER TABLE userlist RENAME COLUMN userpassword_t TO pw_t", false},
    {"database_that_cannot_be_opened", nullptr, false},
};

class UserTables : public UserDb<DbCaseTest<UserTableCase>>
{
};

TEST_P(UserTables, BuiltInPasswordOnlyWhereTheAccountSurelyHasNoRow)
{
    const UserTableCase &c = row();
    if (c.change) {
        exec(Sql(c.change));
    } else {
        // Works on a copy of the settings, so that db keeps naming the working database.
        ConnectionSettings none = db;
        none.dbName = QStringLiteral("no such database");
        orvtest::useDatabase(none);
    }
    msgs->clear();

    EXPECT_EQ(LogIn_Run(QStringLiteral("orv"), QStringLiteral("96374")).loggedIn, c.builtInLogsIn);
    if (c.builtInLogsIn)
        EXPECT_TRUE(msgs->texts().contains(kGranted));
    else if (c.change)
        EXPECT_EQ(msgs->texts().last(), kRefused);
    else
        EXPECT_EQ(msgs->titles().last(), QStringLiteral("데이터베이스 로그인")) << "the database, not the user";
    // The second place that accepts the built-in password has to follow the same rule. If the two
    // drifted apart, an action could be open to somebody who is refused at the login.
    EXPECT_EQ(UserRegistration::Admin_Check(QStringLiteral("96374")), c.builtInLogsIn);
}

ORV_DB_CASE_TEST_SUITE(UserTables, kUserTables);

struct DatabaseLoginCase {
    const char *name;
    bool wrongPassword; // else the server is away
};

const DatabaseLoginCase kDatabaseLogins[] = {
    {"wrong_password_in_orvsql_ini", true},
    {"server_away", false},
};

class DatabaseLogin : public UserDb<DbCaseTest<DatabaseLoginCase>>
{
};

// The program cannot log into its database: the login says so, naming
// OrvSql.ini and the server settings, instead of blaming the user's own
// password, and asks for no new user login.
TEST_P(DatabaseLogin, RefusedDatabaseIsToldNotAWrongUserPassword)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no login of its own";
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"), QStringLiteral("1111"));
    // Breaks one part of a copy of the working connection: its password in one case, its server in
    // the other. Everything else stays right, so the message can be traced to that part.
    ConnectionSettings refused = db;
    if (row().wrongPassword)
        refused.password += QStringLiteral("-wrong");
    else
        refused.server = orvtest::awayServer();
    orvtest::useDatabase(refused);
    msgs->clear();

    // A table user and the built-in account must get the same answer, because the built-in
    // password also depends on reading the user table first.
    for (const char *id : {"kim", "orv"}) {
        SCOPED_TRACE(id);
        msgs->clear();
        const LoginOutcome out = LogIn_Run(QString::fromLatin1(id), QStringLiteral("abc1"));
        EXPECT_FALSE(out.loggedIn);
        EXPECT_EQ(out.statusCaption, QStringLiteral("LogOff"));
        ASSERT_EQ(msgs->shown().size(), 1) << msgs->texts().join(u'|').toStdString();
        const QString text = msgs->texts().first();
        // A refused database login names the database user, while an unreachable server is
        // described from the connection settings. The expected texts come from the same functions
        // the program uses, so rewording them needs no change here.
        EXPECT_EQ(text, row().wrongPassword ? AdoConnection::loginRefusedText(refused.id)
                                            : AdoConnection::unreachableText(refused));
        EXPECT_EQ(msgs->titles().first(), QStringLiteral("데이터베이스 로그인"));
        if (row().wrongPassword) {
            EXPECT_TRUE(text.contains(QStringLiteral("OrvSql.ini")));
            EXPECT_TRUE(text.contains(QStringLiteral("서버 설정")));
        }
        EXPECT_FALSE(DbFailures::pending()) << "told once, by the login";
    }
    // Returns to the working connection after the broken copy.
    orvtest::useDatabase(db);
}

ORV_DB_CASE_TEST_SUITE(DatabaseLogin, kDatabaseLogins);

struct PasswordCase {
    const char *name;
    const char *saved;
    const char *typed;
};

// Saved and typed passwords count whole, trimmed and upper-cased.
const PasswordCase kPasswords[] = {
    {"twenty_one_characters", "abcdefghijklmnopqrstu", "ABCDEFGHIJKLMNOPQRSTU"},
    {"hangul_past_twenty_bytes", "가나다라마바사아자차카", " 가나다라마바사아자차카"},
    {"letter_case_and_blanks", " Pass Word ", "pass word"},
};

class Passwords : public UserDb<DbCaseTest<PasswordCase>>
{
};

TEST_P(Passwords, SavedPasswordLogsIn)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QString::fromUtf8(row().saved));
    EXPECT_TRUE(LogIn_Run(QStringLiteral("kim"), QString::fromUtf8(row().typed)).loggedIn);
    // Dropping the last character finds passwords that are cut before they are compared. The first
    // row has 21 characters, so a limit of 20 would make both attempts equal. The Hangul row has
    // 11 characters, 22 bytes in CP949, and loses exactly the two bytes past twenty.
    EXPECT_FALSE(LogIn_Run(QStringLiteral("kim"), QString::fromUtf8(row().typed).chopped(1)).loggedIn)
        << "one character less is another password";
}

ORV_DB_CASE_TEST_SUITE(Passwords, kPasswords);

TEST(PasswordHashes, WorkFactorsNeverGoBelowTheInteractiveLimits)
{
    orvtest::TempHome home;
    // Both limits are set far below the floor. The encoded hash shows what was really used: m is
    // in KiB, so 65536 stands for 64 MiB, and t=2 is the number of passes.
    ProgramSettings::setValue(QStringLiteral("login/pwhash_opslimit"), 1);
    ProgramSettings::setValue(QStringLiteral("login/pwhash_memlimit"), 8192);
    EXPECT_TRUE(PasswordHash::hash(QStringLiteral("abc")).startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,")));
    // The memory setting is still the low one, so m stays at its floor while t follows the new
    // value. Each limit is raised to its floor separately.
    ProgramSettings::setValue(QStringLiteral("login/pwhash_opslimit"), 3);
    EXPECT_TRUE(PasswordHash::hash(QStringLiteral("abc")).startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=3,")))
        << "above the floor the setting counts";
}

TEST_P(Login, PrefillNeverGivesAPassword)
{
    EXPECT_EQ(LogIn_Prefill_Id(), QString());
    QFile admin(OrvPaths::programPath(QStringLiteral("LoginAdministrator.ini")));
    ASSERT_TRUE(admin.open(QIODevice::WriteOnly));
    // The file is closed without content: its mere existence makes the prefill offer the
    // maintenance id.
    admin.close();
    EXPECT_EQ(LogIn_Prefill_Id(), QStringLiteral("orv"));
    // With both files present, the id from the login file goes before the maintenance id.
    LoginFile::write(QStringLiteral("kim"), QStringLiteral("김의사"));
    EXPECT_EQ(LogIn_Prefill_Id(), QStringLiteral("kim"));
    // Reading the prefill must not log anybody in, whichever file the id came from.
    EXPECT_FALSE(UserRec().UserLogin_B);
}

ORV_DB_TEST_SUITE(Login);
