#include "app/session/loginsequence.h"

#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

void run(const std::function<void()> &step)
{
    if (step)
        step();
}

void setBuiltInUser()
{
    Class_W_Rec_User &u = UserRec();
    u.ClearLoggedIn();
    u.UserLogin_B = true;
    u.UserId_T = MaintenanceAccount::id();
    u.UserName_T = MaintenanceAccount::name();
    for (int i = 1; i <= 40; ++i) {
        u.setUserPassPro_I(i, 2);
        u.setUserPassJob_I(i, 2);
    }
}

enum class Account { BuiltIn, Table, Unknown };

// Which account a login is for. The built-in maintenance account (id and
// password compared exactly) serves only while `userlist` has no row of its
// own for it; with that row, "orv" logs in through the table like any user.
// When the table cannot be read nobody can tell, and the login fails.
Account accountOf(const QString &id, const QString &pass)
{
    if (id != MaintenanceAccount::id())
        return Account::Table;
    const std::optional<QString> row = MaintenanceAccount::rowHash();
    if (!row)
        return Account::Unknown;
    return row->isEmpty() && MaintenanceAccount::passwordMatches(pass) ? Account::BuiltIn : Account::Table;
}

Verdict granted()
{
    return Verdict::told(QStringLiteral("사용자 권한이 부여 되었습니다."), QStringLiteral("로그인"),
                                   Msg::Information);
}

Verdict refused()
{
    return Verdict::refused(QStringLiteral("사용자가 등록이 되지 않았거나 패스워드가 정확하지 않습니다."),
                                      QStringLiteral("다시 로그인 해주세요"));
}

// When the program could not connect to its database (a wrong password in
// OrvSql.ini, a server away), the user's own id and password were never
// checked: the connection's reason, taken from the failures pending for
// the windows' reporter. Done when the database was reached.
Verdict databaseRefusal(const AdoConnection &db)
{
    if (db.IsOpen())
        return Verdict::done();
    DbFailures::take();
    return Verdict::refused(db.Errors.value(0, AdoConnection::unreachableText(db.reconnectTarget())), QStringLiteral("데이터베이스 로그인"));
}
} // namespace

namespace orv::app {

LoginHooks &Login_Hooks()
{
    static LoginHooks h;
    return h;
}

LoginOutcome LogIn_Run(const QString &userId, const QString &password, const LoginWindowSteps &window,
                       const AdoConnection &db)
{
    const QString id = trimSpaces(userId);
    const QString pass = trimSpaces(password);
    LoginOutcome out;
    const Account account = accountOf(id, pass);
    if (account == Account::BuiltIn) {
        setBuiltInUser();
        Msg::show(granted());
        out.statusCaption = QStringLiteral("LogIn : ") + id + QStringLiteral(" 관리자");
    } else {
        if (account == Account::Table)
            UserRec().Find(Class_W_Rec_User::SelectById(id), true, pass);
        else
            UserRec().ClearLoggedIn();
        if (!UserRec().UserLogin_B) {
            if (const Verdict v = databaseRefusal(db); !v.ok)
                Msg::show(v);
            else
                Msg::show(refused());
            Pass().Pass_Clear(false);
            out.statusCaption = QStringLiteral("LogOff");
            return out;
        }
        Msg::show(granted());
        out.statusCaption = QStringLiteral("LogIn : ") + id;
    }
    out.loggedIn = true;
    LoginFile::write(UserRec().UserId_T, UserRec().UserName_T);
    const LoginHooks &h = Login_Hooks();
    run(h.settingsLoad);
    run(window.organiserFlags);
    run(h.usageTexts);
    run(window.staffListFill);
    if (h.schemaUpgrade) {
        if (const Verdict upgraded = h.schemaUpgrade(); !upgraded.ok) {
            Msg::show(upgraded);
            LogOut_Run();
            return {false, QStringLiteral("LogOff"), true};
        }
    }
    run(h.durPairs);
    run(h.certificationColour);
    Pass().Pass_Read(UserRec().UserId_T);
    return out;
}

void LogOut_Run()
{
    UserRec().UserLogin_B = false;
    Class_W_Rec_User::LogIn_Ini_Write(false);
    Pass().Pass_Clear(false);
}

QString LogIn_Prefill_Id()
{
    const QString last = LoginFile::lastUserId();
    if (last.isEmpty() && LoginFile::administratorFilePresent())
        return MaintenanceAccount::id();
    return last;
}

} // namespace orv::app

namespace orv::app {

orv::app::HookSlots hookSlots(const LoginHooks &h)
{
    static_assert(orv::app::holdsHooks<LoginHooks>(5), "every hook of LoginHooks is listed here");
    return {
        {QStringLiteral("LoginHooks::settingsLoad"), bool(h.settingsLoad), QString()},
        {QStringLiteral("LoginHooks::usageTexts"), bool(h.usageTexts), QString()},
        {QStringLiteral("LoginHooks::schemaUpgrade"), bool(h.schemaUpgrade), QString()},
        {QStringLiteral("LoginHooks::durPairs"), bool(h.durPairs), QString()},
        {QStringLiteral("LoginHooks::certificationColour"), bool(h.certificationColour), QString()},
    };
}

} // namespace orv::app
