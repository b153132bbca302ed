#include "masterdata/johap/class_w_rec_johap.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "masterdata/db/masterwrite.h"

using namespace orv::app;

namespace {

using Class_W_SubFunction::StringOverCheck;

constexpr auto kJohapByCode = "SELECT code_t, nm_t, bun_i FROM johap WHERE CI_EQ(code_t, ?) ORDER BY code_t LIMIT ?";
constexpr auto kJohapKeyOfCode = "CI_EQ(code_t, ?)";
constexpr auto kJohapRowOfCode = "SELECT code_t FROM johap WHERE CI_EQ(code_t, ?)";
constexpr int kOneInsurer = 1;
constexpr int kCodeBytes = 15;
constexpr int kNameBytes = 50;

} // namespace

Class_W_Rec_JoHap &JoHapRec()
{
    static Class_W_Rec_JoHap rec;
    return rec;
}

void Class_W_Rec_JoHap::Clear() { *this = Class_W_Rec_JoHap(); }

bool Class_W_Rec_JoHap::Find_B(const QString &FindItem, AdoConnection &db)
{
    Clear();
    const QString code = trimSpaces(FindItem);
    if (code.isEmpty())
        return false;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kJohapByCode, {code, kOneInsurer})) == QueryResult::Rows) {
        Code_T = rs.Text(QStringLiteral("code_t"));
        Nm_T = rs.Text(QStringLiteral("nm_t"));
        Bun_I = static_cast<short>(rs.Int(QStringLiteral("bun_i")));
        Finded_B = true;
    }
    return Finded_B;
}

QString Class_W_Rec_JoHap::JoHapName_T(const QString &FindCode, AdoConnection &db) const
{
    const QString code = trimSpaces(FindCode);
    if (code.isEmpty())
        return {};
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kJohapByCode, {code, kOneInsurer})) != QueryResult::Rows)
        return {};
    return rs.Text(QStringLiteral("nm_t"));
}

Verdict Class_W_Rec_JoHap::Insert_B(AdoConnection &db) const
{
    const QString code = trimSpaces(Code_T);
    if (code.isEmpty())
        return Verdict::failed();
    const QString stored = StringOverCheck(Code_T, kCodeBytes).toUpper();
    const QStringList columns{"code_t", "nm_t", "bun_i"};
    const QVariantList values{stored, StringOverCheck(Nm_T, kNameBytes), Bun_I};
    // The row is the one of the code as stored, so a code longer than the
    // column updates the row it was cut to instead of colliding with it.
    const QVariantList key{stored};
    return orv::masterdata::writeInOneTransaction([&](AdoConnection &db) {
        return orv::masterdata::updateOrInsert(
            db, Sql(kJohapRowOfCode, key),
            orv::masterdata::updateRow(QStringLiteral("johap"), columns, values, QLatin1String(kJohapKeyOfCode), key),
            Sql::insert(QStringLiteral("johap"), columns, values));
    }, db);
}
