#include "app/session/userregistration.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/combolists.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/passwordhash.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/typedtime.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {
constexpr auto kUsers = "SELECT * FROM userlist WHERE UPPER(userid_t) <> UPPER(?) ORDER BY username_t ASC";
constexpr auto kStaff = "SELECT userid_t, username_t FROM userlist ORDER BY userid_t ASC";
constexpr auto kDeleteUser = "DELETE FROM userlist WHERE UPPER(userid_t) = UPPER(?)";
const QString kSaveTitle = QStringLiteral("저장 에러");

void fillListRow(SpreadModel &grid, int row, const AdoRecordset &rs)
{
    grid.setText(row, 1, trimSpaces(rs.Text(QStringLiteral("username_t"))));
    grid.setText(row, 2, trimSpaces(rs.Text(QStringLiteral("userid_t"))));
    grid.setText(row, 3, trimSpaces(rs.Text(QStringLiteral("userjumin_t"))));
    const QString pro = rs.Text(QStringLiteral("passpro_t"));
    const QString job = rs.Text(QStringLiteral("passjob_t"));
    for (int p = 1; p <= 40; ++p) {
        grid.setText(row, UserRegistration::proCol(p), QString::number(PassLevels::level(pro, p)));
        grid.setText(row, UserRegistration::jobCol(p), QString::number(PassLevels::level(job, p)));
    }
    grid.setText(row, UserRegistration::kKwaCol, QString::number(rs.Int(QStringLiteral("kwa_i"))));
    grid.setText(row, UserRegistration::kSilCol, QString::number(rs.Int(QStringLiteral("sil_i"))));
    grid.setText(row, UserRegistration::kStYmdCol, trimSpaces(rs.Text(QStringLiteral("stymd_t"))));
    grid.setText(row, UserRegistration::kEdYmdCol, trimSpaces(rs.Text(QStringLiteral("edymd_t"))));
}

bool blank(const QString &s) { return trimSpaces(s).isEmpty(); }

// The first check of a save: every box filled; a blank password pair is allowed for
// an id that already has a row (its stored password is kept).
bool allFilled(const UserForm &f, bool idExists)
{
    const bool keepPassword = blank(f.pass) && blank(f.pass2) && idExists;
    return !blank(f.name) && !blank(f.id) && (keepPassword || (!blank(f.pass) && !blank(f.pass2)));
}

short leadingCode(const QString &listText) { return static_cast<short>(trimSpaces(listText).left(2).toInt()); }

void fillEditRecord(const UserForm &f, Class_W_Rec_User &u)
{
    u.setRec_UserJuMin_T(f.jumin);
    u.setRec_UserName_T(f.name);
    u.setRec_UserPass_T(f.pass);
    u.setRec_UserPass2_T(f.pass2);
    u.setRec_UserId_T(trimSpaces(f.id));
    for (int p = 1; p <= 20; ++p)
        u.setRec_PassPro(p, f.pro[p]);
    for (int p = 1; p <= 7; ++p)
        u.setRec_PassJob(p, f.job[p]);
    u.Kwa_I = leadingCode(f.kwaText);
    u.Sil_I = leadingCode(f.silText);
    u.STYMD_T = trimSpaces(f.stymd);
    u.EDYMD_T = trimSpaces(f.edymd);
}
} // namespace

namespace orv::app::UserRegistration {

QStringList departmentItems() { return Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.모두")); }

QStringList roomItems() { return Class_W_SubFunction::Combo_Items_Sil(); }

void UserList_Fill(SpreadModel &grid, AdoConnection &db)
{
    grid.setMaxCols(kListCols);
    grid.setMaxRows(0);
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kUsers, {MaintenanceAccount::id()})) == QueryResult::Rows) {
        for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
            grid.setMaxRows(row);
            fillListRow(grid, row, rs);
        }
    }
}

void StaffList_Fill(SpreadModel &grid, AdoConnection &db)
{
    grid.setMaxCols(2);
    grid.setText(0, 1, QStringLiteral("User ID"));
    grid.setText(0, 2, QStringLiteral("User Name"));
    grid.setMaxRows(0);
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kStaff)) == QueryResult::Rows) {
        for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
            grid.setMaxRows(row);
            grid.setText(row, 1, trimSpaces(rs.Text(QStringLiteral("userid_t"))));
            grid.setText(row, 2, trimSpaces(rs.Text(QStringLiteral("username_t"))));
        }
    }
}

QStringList MsgUser_Items(AdoConnection &db)
{
    QStringList items{QStringLiteral("All")};
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kUsers, {MaintenanceAccount::id()})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext())
            items << trimSpaces(rs.Text(QStringLiteral("userid_t"))) + QStringLiteral(" ")
                         + trimSpaces(rs.Text(QStringLiteral("username_t")));
    }
    return items;
}

bool Admin_Check(const QString &typed, AdoConnection &db)
{
    const std::optional<QString> row = MaintenanceAccount::rowHash(db);
    if (!row)
        return false;
    if (!row->isEmpty())
        return PasswordHash::verifyExact(*row, typed);
    return MaintenanceAccount::passwordMatches(typed);
}

Verdict User_Save(const UserForm &f, Class_W_Rec_User &u, AdoConnection &db)
{
    u.setRec_UserId_T(trimSpaces(f.id));
    const bool exists = !blank(f.id) && u.Find(Sql(), false, QString(), db);
    if (!allFilled(f, exists))
        return Verdict::refused(QStringLiteral("입력 항목을 모두 입력하여야만 합니다."), kSaveTitle);
    if (PasswordHash::normalised(f.pass) != PasswordHash::normalised(f.pass2))
        return Verdict::refused(QStringLiteral("암호를 정확히 입력하여야만 합니다."), kSaveTitle);
    if (exists && u.Rec_UserName_T().toUpper() != trimSpaces(f.name).toUpper())
        return Verdict::refused(QStringLiteral("다른 사용자의 ID와 같습니다.\n다른 ID를 입력 하세요"),
                                QStringLiteral("중복 ID 발견"));
    const TypedDate start = readTypedDate(f.stymd, QStringLiteral("시작일"));
    const TypedDate end = readTypedDate(f.edymd, QStringLiteral("종료일"));
    for (const TypedDate *d : {&start, &end})
        if (!d->ok())
            return d->verdict();
    fillEditRecord(f, u);
    return u.Insert(db);
}

Verdict User_Delete(const QString &id, AdoConnection &db)
{
    if (blank(id))
        return Verdict::failed();
    if (MsgBox(QStringLiteral("사용자를 삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
               QStringLiteral("사용자 삭제"))
        != Msg::Yes)
        return Verdict::failed();
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    if (!db.Exec(Sql(kDeleteUser, {trimSpaces(id)})))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

Verdict Maintenance_Row_Create(const QString &password, Class_W_Rec_User &u, AdoConnection &db)
{
    if (blank(password))
        return Verdict::done();
    u.setRec_UserId_T(MaintenanceAccount::id());
    u.Find(Class_W_Rec_User::SelectById(MaintenanceAccount::id()), false, QString(), db);
    u.setRec_UserId_T(MaintenanceAccount::id());
    u.setRec_UserName_T(MaintenanceAccount::name());
    u.setRec_UserJuMin_T(QString());
    u.setRec_UserPass_T(trimSpaces(password));
    u.setRec_UserPass2_T(trimSpaces(password));
    for (int p = 1; p <= 40; ++p) {
        u.setRec_PassPro(p, 2);
        u.setRec_PassJob(p, 2);
    }
    return u.Insert(db);
}

} // namespace orv::app::UserRegistration
