#include "app/session/usertestsupport.h"
#include "support/verdict.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"
#include "app/session/userregistration.h"

#include <QDeadlineTimer>
#include <QThread>

#include <thread>

using namespace orv::app;

using UserWindowRules = UserDbTest;

namespace {
UserForm form(const char *name, const char *id, const char *pass, const char *pass2)
{
    UserForm f;
    f.name = QString::fromUtf8(name);
    f.id = QString::fromUtf8(id);
    f.pass = QString::fromUtf8(pass);
    f.pass2 = QString::fromUtf8(pass2);
    f.pro[1] = 2;
    f.kwaText = QStringLiteral("01.내과");
    return f;
}

QString column(const char *col, const QString &id)
{
    AdoEngine().Open_Rs_I(Sql(QStringLiteral("SELECT %1 FROM userlist WHERE userid_t = ?").arg(QLatin1String(col)), {id}));
    const QString v = AdoEngine().Rs.Eof() ? QStringLiteral("<none>") : AdoEngine().Rs.Text(QLatin1String(col));
    AdoEngine().Close_Rs();
    return v.trimmed();
}

int users()
{
    AdoEngine().Open_Rs_I(Sql("SELECT COUNT(*) AS n FROM userlist"));
    const int n = AdoEngine().Rs.Int(QStringLiteral("n"));
    AdoEngine().Close_Rs();
    return n;
}

struct SaveCase {
    const char *name;
    UserForm form;
    const char *message; // nullptr: saved without a message
    const char *title;
    const char *nameAfter; // username_t of "kim" afterwards
};

const char *kAllBoxes = "입력 항목을 모두 입력하여야만 합니다.";
const char *kSaveErr = "저장 에러";

// The table holds "kim" (김의사, password "abc1").
const SaveCase kSaves[] = {
    {"only_name", form("박간호", "", "", ""), kAllBoxes, kSaveErr, "김의사"},
    {"new_id_without_password", form("박간호", "park", "", ""), kAllBoxes, kSaveErr, "김의사"},
    {"confirmation_missing", form("박간호", "park", "x", ""), kAllBoxes, kSaveErr, "김의사"},
    {"confirmation_differs", form("박간호", "park", "x1", "x2"), "암호를 정확히 입력하여야만 합니다.", kSaveErr, "김의사"},
    {"id_of_another_user", form("박간호", "kim", "x1", "x1"), "다른 사용자의 ID와 같습니다.\n다른 ID를 입력 하세요",
     "중복 ID 발견", "김의사"},
    {"id_of_another_user_in_other_letter_case", form("박간호", "KIM", "x1", "x1"),
     "다른 사용자의 ID와 같습니다.\n다른 ID를 입력 하세요", "중복 ID 발견", "김의사"},
    {"new_user", form("박간호", "park", "x1", "X1 "), nullptr, nullptr, "김의사"},
    {"same_id_same_name_updates", form("김의사", "kim", "new9", "new9"), nullptr, nullptr, "김의사"},
};
} // namespace

TEST_P(UserWindowRules, SaveValidations)
{
    for (const SaveCase &c : kSaves) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM userlist"));
        addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"));
        const Verdict saved = UserRegistration::User_Save(c.form);
        if (c.message)
            EXPECT_EQ(saved, Verdict::refused(QString::fromUtf8(c.message), QString::fromUtf8(c.title)));
        else
            EXPECT_EQ(saved, Verdict::done());
        EXPECT_TRUE(msgs->shown().isEmpty()) << "the caller shows the verdict";
        EXPECT_EQ(column("username_t", QStringLiteral("kim")), QString::fromUtf8(c.nameAfter));
    }
}

// The start and end dates, as their masked boxes give them, are days of
// the calendar or blank; a date that is no day is refused naming its box.
TEST_P(UserWindowRules, DatesAreDaysOfTheCalendarOrBlank)
{
    const struct {
        const char *name;
        const char *start;
        const char *end;
        const char *told; // the refusal begins so; nullptr: saved
    } cases[] = {
        {"start_of_month_13", "20051345", "", "시작일에는 날짜를 "},
        {"end_of_no_such_day", "20050701", "20050230", "종료일에는 날짜를 "},
        {"start_cut_short", "200507", "", "시작일에는 날짜를 "},
        {"days_of_the_calendar", "20050701", "20051231", nullptr},
        {"blank", "", "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM userlist"));
        UserForm f = form("박간호", "park", "x1", "x1");
        f.stymd = QString::fromLatin1(c.start);
        f.edymd = QString::fromLatin1(c.end);
        const Verdict saved = UserRegistration::User_Save(f);
        EXPECT_EQ(saved.ok, c.told == nullptr);
        if (c.told) {
            EXPECT_TRUE(saved.text.startsWith(QString::fromUtf8(c.told))) << saved.text.toStdString();
            EXPECT_EQ(users(), 0);
        } else {
            EXPECT_EQ(column("stymd_t", QStringLiteral("park")), QString::fromLatin1(c.start));
            EXPECT_EQ(column("edymd_t", QStringLiteral("park")), QString::fromLatin1(c.end));
        }
    }
}

TEST_P(UserWindowRules, IdInOtherLetterCaseIsTheSameUser)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"));
    ASSERT_TRUE(UserRegistration::User_Save(form("김의사", "Kim", "new9", "new9")).ok);
    AdoEngine().Open_Rs_I(Sql("SELECT userid_t FROM userlist"));
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("userid_t")).trimmed(), QStringLiteral("Kim")) << "one row, renamed";
    AdoEngine().Rs.MoveNext();
    EXPECT_TRUE(AdoEngine().Rs.Eof());
    AdoEngine().Close_Rs();
    EXPECT_TRUE(LogIn_Run(QStringLiteral("kim"), QStringLiteral("new9")).loggedIn);
    EXPECT_EQ(UserRec().UserId_T, QStringLiteral("Kim")) << "the id as stored";
    msgs->answer(Msg::Yes);
    EXPECT_EQ(UserRegistration::User_Delete(QStringLiteral("KIM")), Verdict::done());
    EXPECT_EQ(column("userid_t", QStringLiteral("Kim")), QStringLiteral("<none>"));
}

struct InsertCase {
    const char *name;
    const char *id;
    const char *pass;
    const char *pass2;
    const char *message;
};

const InsertCase kInserts[] = {
    {"blank_id", " ", "abc", "abc", "사용자 ID가 불명확합니다."},
    {"blank_password_of_a_new_id", "park", "", "", "사용자 암호가 불명확합니다."},
    {"blank_password_with_confirmation", "park", "", "abc", "사용자 암호가 불명확합니다."},
    {"confirmation_differs", "park", "abc", "abd", "사용자 암호가 불명확합니다."},
    // The settings table keys its department sections "^^orv..": a user of
    // such an id would delete one with each settings save.
    {"id_with_the_settings_prefix", "^^ORV01", "abc", "abc", "'^^'로 시작하는 사용자 ID는 쓸 수 없습니다."},
    {"password_outside_cp949", "park", "pw😀", "pw😀",
     "사용자 암호에 쓸 수 없는 문자가 있습니다.\n한글, 영문, 숫자와 기호로 정하십시오."},
    {"control_character_in_the_id", "pa\trk", "abc", "abc", "입력한 내용에 쓸 수 없는 문자(제어 문자)가 있습니다."},
    {"control_character_in_the_password", "park", "ab\x01c", "ab\x01c",
     "입력한 내용에 쓸 수 없는 문자(제어 문자)가 있습니다."},
};

TEST_P(UserWindowRules, InsertRefusesUnclearIdOrPassword)
{
    for (const InsertCase &c : kInserts) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        Class_W_Rec_User &u = UserRec();
        u.Clear();
        u.setRec_UserId_T(QString::fromUtf8(c.id));
        u.setRec_UserName_T(QStringLiteral("박간호"));
        u.setRec_UserPass_T(QString::fromUtf8(c.pass));
        u.setRec_UserPass2_T(QString::fromUtf8(c.pass2));
        EXPECT_EQ(u.Insert(), Verdict::refused(QString::fromUtf8(c.message), QStringLiteral("사용자 등록 에러")));
        EXPECT_TRUE(msgs->shown().isEmpty());
        EXPECT_EQ(users(), 0);
    }
}

TEST_P(UserWindowRules, FailedWriteAsksToRetry)
{
    exec(Sql("DROP TABLE userlist"));
    Class_W_Rec_User &u = UserRec();
    u.Clear();
    u.setRec_UserId_T(QStringLiteral("park"));
    u.setRec_UserPass_T(QStringLiteral("abc"));
    u.setRec_UserPass2_T(QStringLiteral("abc"));
    for (int i = 0; i < 10; ++i)
        msgs->answer(Msg::No); // the engine's messages, then the question
    EXPECT_EQ(u.Insert(), Verdict::failed()) << "the reason is shown with the question";
    ASSERT_FALSE(msgs->shown().isEmpty());
    EXPECT_EQ(msgs->texts().last(), QStringLiteral("저장하지 못하였습니다. \n다시 저장할까요?"));
    EXPECT_EQ(msgs->titles().last(), QStringLiteral("저장하지 못 하였습니다."));
    EXPECT_EQ(msgs->shown().last().style, Msg::YesNo | Msg::Question);
}

TEST_P(UserWindowRules, BlankPasswordKeepsTheStoredOneAndLevelsBeyondTwentyStay)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"), QString(40, QLatin1Char('1')));
    UserForm f = form("김의사", "kim", "", "");
    ASSERT_TRUE(UserRegistration::User_Save(f).ok);
    EXPECT_EQ(column("passpro_t", QStringLiteral("kim")), QStringLiteral("2") + QString(19, QLatin1Char('0'))
                                                              + QString(20, QLatin1Char('1')));
    EXPECT_TRUE(LogIn_Run(QStringLiteral("kim"), QStringLiteral("abc1")).loggedIn) << "old password still works";
}

TEST_P(UserWindowRules, AdministratorCheck)
{
    EXPECT_TRUE(UserRegistration::Admin_Check(QStringLiteral("96374")));
    EXPECT_FALSE(UserRegistration::Admin_Check(QStringLiteral("96374 ")));
    EXPECT_EQ(UserRegistration::Maintenance_Row_Create(QStringLiteral(" ")), Verdict::done()) << "blank: nothing";
    EXPECT_EQ(column("userid_t", QStringLiteral("orv")), QStringLiteral("<none>"));
    EXPECT_EQ(UserRegistration::Maintenance_Row_Create(QStringLiteral(" abc ")), Verdict::done());
    EXPECT_EQ(column("username_t", QStringLiteral("orv")), QStringLiteral("orv관리자"));
    EXPECT_EQ(column("passpro_t", QStringLiteral("orv")), QString(40, QLatin1Char('2')));
    EXPECT_TRUE(UserRegistration::Admin_Check(QStringLiteral("ABC")));
    EXPECT_FALSE(UserRegistration::Admin_Check(QStringLiteral("abc"))) << "letters must be typed upper case";
    EXPECT_FALSE(UserRegistration::Admin_Check(QStringLiteral("96374")));
}

TEST_P(UserWindowRules, ListShowsNoPasswordAndLeavesOutOrv)
{
    addUser(QStringLiteral("orv"), QStringLiteral("orv관리자"), QStringLiteral("x"));
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"), QStringLiteral("21"),
            QStringLiteral("0000002"));
    SpreadModel grid;
    UserRegistration::UserList_Fill(grid);
    ASSERT_EQ(grid.MaxRows(), 1);
    EXPECT_EQ(grid.MaxCols(), 88);
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("kim"));
    EXPECT_EQ(grid.text(1, 4), QString());
    EXPECT_EQ(grid.text(1, 5), QStringLiteral("2"));
    EXPECT_EQ(grid.text(1, 6), QStringLiteral("1"));
    EXPECT_EQ(grid.text(1, 51), QStringLiteral("2"));
    SpreadModel staff;
    UserRegistration::StaffList_Fill(staff);
    EXPECT_EQ(staff.MaxRows(), 2);
    EXPECT_EQ(staff.MaxCols(), 2);
    EXPECT_EQ(UserRegistration::MsgUser_Items(), QStringList({"All", "kim 김의사"}));
}

TEST_P(UserWindowRules, DeleteAsksWithNoAsDefault)
{
    addUser(QStringLiteral("kim"), QStringLiteral("김의사"), QStringLiteral("abc1"));
    EXPECT_EQ(UserRegistration::User_Delete(QStringLiteral("kim")), Verdict::failed());
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->texts().at(0), QStringLiteral("사용자를 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(column("userid_t", QStringLiteral("kim")), QStringLiteral("kim"));
    msgs->answer(Msg::Yes);
    EXPECT_EQ(UserRegistration::User_Delete(QStringLiteral(" kim ")), Verdict::done());
    EXPECT_EQ(column("userid_t", QStringLiteral("kim")), QStringLiteral("<none>"));
}

TEST_P(UserWindowRules, FailedDeleteGivesTheDatabasesText)
{
    exec(Sql("DROP TABLE userlist"));
    msgs->answer(Msg::Yes);

    const Verdict v = UserRegistration::User_Delete(QStringLiteral("kim"));

    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error, for the window to show";
    EXPECT_EQ(v, Verdict::dbError(programDb().Errors));
    EXPECT_EQ(msgs->shown().size(), 1) << "the question only";
}

namespace {

// One workstation's save of user "kim": its own connection, in its own thread.
Verdict saveAsAnotherWorkstation(const ConnectionSettings &db, const QString &name)
{
    AdoConnection conn;
    if (!conn.Open(db, 15))
        return Verdict::dbError(conn.Errors);
    Class_W_Rec_User rec;
    rec.Clear();
    rec.setRec_UserId_T(QStringLiteral("kim"));
    rec.setRec_UserName_T(name);
    rec.setRec_UserPass_T(QStringLiteral("abc1"));
    rec.setRec_UserPass2_T(QStringLiteral("abc1"));
    const Verdict v = rec.Insert(conn);
    conn.Disconnect();
    return v;
}

// Sessions waiting for a lock on `userlist`.
int waitingForUserlist(AdoConnection &conn)
{
    AdoRecordset rs;
    if (rs.Open(conn, Sql("SELECT COUNT(*) AS n FROM pg_locks l JOIN pg_class c ON c.oid = l.relation"
                          " WHERE c.relname = ? AND NOT l.granted",
                          {QStringLiteral("userlist")}))
        != QueryResult::Rows)
        return -1;
    const int n = rs.Int(QStringLiteral("n"));
    rs.Close();
    return n;
}

} // namespace

// Two workstations save the same new user at the same moment. The test holds
// a lock that lets both read `userlist` but neither write it, waits until
// both wait for it, and lets them go together.
TEST_P(UserWindowRules, TwoWorkstationsSavingOneNewUserAtOnceBothSucceed)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database serves one workstation";
    AdoConnection holder;
    ASSERT_TRUE(holder.Open(db, 10)) << holder.Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(holder.BeginTrans());
    ASSERT_TRUE(holder.Exec(Sql("LOCK TABLE userlist IN SHARE MODE")));
    Verdict first, second;
    std::thread a([&] { first = saveAsAnotherWorkstation(db, QStringLiteral("김의사")); });
    std::thread b([&] { second = saveAsAnotherWorkstation(db, QStringLiteral("김원장")); });
    const QDeadlineTimer deadline(20000);
    while (waitingForUserlist(holder) < 2 && !deadline.hasExpired())
        QThread::msleep(5);
    const int waited = waitingForUserlist(holder);
    holder.CommitTrans();
    a.join();
    b.join();
    holder.Disconnect();

    ASSERT_EQ(waited, 2) << "both saves were held at their write";
    EXPECT_EQ(first, Verdict::done());
    EXPECT_EQ(second, Verdict::done());
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(users(), 1);
    EXPECT_TRUE(LogIn_Run(QStringLiteral("kim"), QStringLiteral("abc1")).loggedIn);
}

ORV_DB_TEST_SUITE(UserWindowRules);
