#include "app/settings/setupstore.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setupcatalogue.h"
#include "app/text/trimspaces.h"

#include <algorithm>

using namespace orv::app;

namespace {

// Section keys compare without regard to case, as the database always did
// (LIKE alone ignores case on SQLite only).
constexpr auto kDeptRows =
    "SELECT userid_t, row_i, setup_t FROM setup WHERE UPPER(userid_t) LIKE UPPER(?) ORDER BY userid_t, row_i";
constexpr auto kUserRows = "SELECT row_i, setup_t FROM setup WHERE UPPER(userid_t) = UPPER(?)";
constexpr auto kDeleteRow = "DELETE FROM setup WHERE UPPER(userid_t) = UPPER(?) AND row_i = ?";
constexpr auto kDeleteSection = "DELETE FROM setup WHERE UPPER(userid_t) = UPPER(?)";
constexpr auto kDeleteUserSection = "DELETE FROM setup WHERE UPPER(userid_t) = UPPER(?) AND row_i <> ?";

constexpr auto kUpdateRowOfAll = "UPDATE setup SET setup_t = ? WHERE row_i = ?";

constexpr int kDeptQueryTimeOutSec = 15;
constexpr short kFirstPrinterRow = 381;
constexpr short kLastPrinterRow = 405;
const QString kSectionPrefix = QStringLiteral("^^orv");
const QString kGeneralKey = QStringLiteral("^^orv00");

// The width of `setup_t` in characters. A longer value is cut to it before
// it is written, so that both databases keep the same text (the server
// would refuse it, the embedded database keep it whole).
constexpr int kValueWidth = 2000;

QString fitted(const QString &value)
{
    qsizetype end = 0;
    for (int chars = 0; end < value.size() && chars < kValueWidth; ++chars)
        end += value.at(end).isHighSurrogate() && end + 1 < value.size() ? 2 : 1;
    return value.left(end);
}

// Slot number of a department key: its 6th and 7th characters as a number
// 1..10; 0 for any other key.
int slotOfKey(const QString &key)
{
    const QString digits = key.mid(kSectionPrefix.size(), 2);
    if (digits.size() != 2 || !digits.at(0).isDigit() || !digits.at(1).isDigit())
        return 0;
    const int n = digits.toInt();
    return n >= 1 && n <= SetupRecord::kSlots ? n : 0;
}

void readDeptRow(SetupRecord &rec, const QString &key, short row, const QString &value)
{
    if (key == kGeneralKey) {
        if (row == SetupCatalogue::kAskKwaSuRow)
            rec.User.AskKwaSu_I = SetupCatalogue::roundToShort(leadingNumber(value));
        return;
    }
    const int n = slotOfKey(key);
    if (n == 0)
        return;
    if (const auto f = SetupCatalogue::kwaField(rec.Kwa(n), row))
        SetupCatalogue::decode(*f, value);
}

void readDeptSections(SetupRecord &rec, AdoConnection &db)
{
    AdoRecordset rs;
    const Sql q(kDeptRows, {kSectionPrefix + QStringLiteral("%")});
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q, true, false, kDeptQueryTimeOutSec) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext())
            readDeptRow(rec, trimSpaces(rs.Text(QStringLiteral("userid_t"))),
                        static_cast<short>(rs.Int(QStringLiteral("row_i"))), rs.Text(QStringLiteral("setup_t")));
    }
}

void readUserSection(SetupRecord &rec, const QString &userId, AdoConnection &db)
{
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kUserRows, {userId})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const auto row = static_cast<short>(rs.Int(QStringLiteral("row_i")));
            if (const auto f = SetupCatalogue::userField(rec.User, row))
                SetupCatalogue::decode(*f, rs.Text(QStringLiteral("setup_t")));
        }
    }
}

short currentSlot(const SetupRecord &rec)
{
    const Class_W_Setup_User &u = rec.User;
    if (u.AskKwaSu_I >= 2) {
        for (short n = 1; n <= u.AskKwaSu_I; ++n) {
            if (rec.Kwa(n).Hos.Kwa_I == u.User_Kwa_Ask_I)
                return n;
        }
    }
    return 1;
}

bool writeFields(AdoConnection &db, const QString &key, const QList<SetupCatalogue::Field> &fields)
{
    return std::all_of(fields.begin(), fields.end(), [&](const SetupCatalogue::Field &f) {
        return f.row == SetupCatalogue::kSunapSumHideRow
               || SetupStore::AddSetupRow(db, key, f.row, SetupCatalogue::encode(f));
    });
}

bool writeGeneral(AdoConnection &db, const SetupRecord &rec)
{
    const int row = SetupCatalogue::kAskKwaSuRow;
    return db.Exec(Sql(kDeleteRow, {kGeneralKey, row}))
           && SetupStore::AddSetupRow(db, kGeneralKey, row, QString::number(rec.User.AskKwaSu_I));
}

bool writeUser(AdoConnection &db, SetupRecord &rec, const QString &userId)
{
    return db.Exec(Sql(kDeleteUserSection, {userId, int(SetupCatalogue::kSunapSumHideRow)}))
           && writeFields(db, userId, SetupCatalogue::userFields(rec.User));
}

bool writePrinterRows(AdoConnection &db, Class_W_Setup_User &user)
{
    for (short row = kFirstPrinterRow; row <= kLastPrinterRow; ++row) {
        const auto f = SetupCatalogue::userField(user, row);
        if (f && !db.Exec(Sql(kUpdateRowOfAll, {fitted(SetupCatalogue::encode(*f)), int(row)})))
            return false;
    }
    return true;
}

bool writeDepartments(AdoConnection &db, SetupRecord &rec)
{
    for (int n = 1; n <= rec.User.AskKwaSu_I; ++n) {
        const QString key = SetupStore::KwaKey_T(n);
        if (!db.Exec(Sql(kDeleteSection, {key})) || !writeFields(db, key, SetupCatalogue::kwaFields(rec.Kwa(n))))
            return false;
    }
    return true;
}

// Runs the whole save in one transaction; the database's first error when it
// did not commit.
Verdict writeAll(AdoConnection &db, SetupRecord &rec, const QString &userId)
{
    TransactionScope tx(db);
    const bool ok = tx.ok() && writeGeneral(db, rec) && writeUser(db, rec, userId)
                    && (userId != SetupStore::kMaintenanceUser || writeDepartments(db, rec)) && tx.commit();
    if (ok)
        return Verdict::told(QStringLiteral("저장 완료"));
    return Verdict::dbError(db.Errors);
}

} // namespace

namespace Class_W_SubFunction {

void Setup_AllRead(const QString &UserId_T, SetupRecord &rec, AdoConnection &db)
{
    readDeptSections(rec, db);
    rec.User.AskKwaSu_I = SetupStore::AskKwaSu_Clamp(rec.User.AskKwaSu_I);
    for (short n = 1; n <= rec.User.AskKwaSu_I; ++n) {
        if (rec.Kwa(n).Ask.AskGroup_I == 0)
            rec.Kwa(n).Ask.AskGroup_I = 1;
    }
    readUserSection(rec, UserId_T, db);
    rec.User.UserKwaTabIndex = currentSlot(rec);
}

} // namespace Class_W_SubFunction

namespace orv::app::SetupStore {

short AskKwaSu_Clamp(int count) { return static_cast<short>(std::clamp(count, 1, int(SetupRecord::kSlots))); }

QString KwaKey_T(int n) { return kSectionPrefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool AddSetupRow(AdoConnection &db, const QString &UserId_T, short Row_I, const QString &Setup_T)
{
    static const QStringList columns{QStringLiteral("userid_t"), QStringLiteral("row_i"), QStringLiteral("setup_t")};
    return db.Exec(Sql::insert(QStringLiteral("setup"), columns, {UserId_T, int(Row_I), fitted(Setup_T)}));
}

Verdict SaveSettings(SetupRecord &rec, const QString &UserId_T, AdoConnection &db)
{
    rec.User.AskKwaSu_I = AskKwaSu_Clamp(rec.User.AskKwaSu_I);
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    return writeAll(db, rec, UserId_T);
}

Verdict ApplyPrinterSettingsToAllUsers(Class_W_Setup_User &user, AdoConnection &db)
{
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    TransactionScope tx(db);
    if (!(tx.ok() && writePrinterRows(db, user) && tx.commit()))
        return Verdict::refused(db.Errors.value(0), QStringLiteral("ORVSQL"), Msg::OKOnly | Msg::Exclamation);
    return Verdict::told(QStringLiteral("모든 사용자 적용 완료"));
}

} // namespace orv::app::SetupStore
