/*
 * Looks up diseases by classification code or own code and saves the record back under its code.
 * Both lookups share openDisease, which tries one key and then the other; Find_B copies the row
 * into the record, while Find_DisName_T only returns a name. Saving applies the same point rule as
 * searching, so a code typed without its point reaches the same row.
 */
#include "class_w_rec_dis.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

using Class_W_SubFunction::StringOverCheck;

constexpr auto kByCode = "SELECT * FROM dis WHERE CI_EQ(code_t, ?) ORDER BY code_t LIMIT ?";
// If several diseases share an own code, the order makes the one with the lowest code_t the single
// row returned.
constexpr auto kByOwnCode = "SELECT * FROM dis WHERE CI_EQ(codemy_t, ?) ORDER BY code_t LIMIT ?";
constexpr auto kRowOfCode = "SELECT code_t FROM dis WHERE CI_EQ(code_t, ?)";
constexpr auto kKeyOfCode = "CI_EQ(code_t, ?)";
constexpr int kOneDisease = 1;

// Opens the disease of `item` on `db` in `rs`, first key by own code or by
// classification code, then the other (`rs` then stands on it when found);
// a failed read is left for the windows' reporter.
QueryResult openDisease(const QString &item, bool myCodeFirst, AdoConnection &db, AdoRecordset &rs)
{
    const Sql byCode(kByCode, {orv::masterdata::Dis_Point_T(item), kOneDisease});
    const Sql byOwn(kByOwnCode, {item, kOneDisease});
    const QueryResult first = Class_W_SubFunction::Open_TempRs_I(db, rs, myCodeFirst ? byOwn : byCode);
    // Only an empty result leads to the second key. A failed read returns at once, so it is not
    // mistaken for a missing code.
    if (first != QueryResult::NoRows)
        return first;
    return Class_W_SubFunction::Open_TempRs_I(db, rs, myCodeFirst ? byCode : byOwn);
}

} // namespace

namespace orv::masterdata {

QString Dis_Point_T(const QString &code)
{
    // The length test keeps "J20" from becoming "J20.". A code that already has its point passes
    // unchanged, so applying the rule twice does no harm.
    if (code.size() <= 3 || code.contains(QLatin1Char('.')))
        return code;
    return code.left(3) + QLatin1Char('.') + code.mid(3);
}

} // namespace orv::masterdata

Class_W_Rec_Dis &DisRec()
{
    static Class_W_Rec_Dis rec;
    return rec;
}

void Class_W_Rec_Dis::Clear() { *this = Class_W_Rec_Dis(); }

bool Class_W_Rec_Dis::Find_B(const QString &FindItem, bool MyCodeFind, AdoConnection &db)
{
    // The text is copied before Clear because FindItem may refer to a field of this very record,
    // which Clear would empty.
    const QString item = trimSpaces(FindItem);
    Clear();
    AdoRecordset rs;
    const QueryResult found = openDisease(item, MyCodeFind, db, rs);
    ReadFailed_B = found == QueryResult::Error;
    if (found != QueryResult::Rows)
        return false;
    Code_T = trimSpaces(rs.Text(QStringLiteral("code_t")));
    CodeMy_T = trimSpaces(rs.Text(QStringLiteral("codemy_t")));
    NmK_T = trimSpaces(rs.Text(QStringLiteral("nmk_t")));
    NmE_T = trimSpaces(rs.Text(QStringLiteral("nme_t")));
    Kwa_I = static_cast<short>(rs.Int(QStringLiteral("kwa_i")));
    Price_L = rs.Int(QStringLiteral("price_l"));
    Mansung_I = static_cast<short>(rs.Int(QStringLiteral("mansung_i")));
    Finded_B = true;
    return true;
}

QString Class_W_Rec_Dis::Find_DisName_T(const QString &FindItem, bool NmkSw, bool MyCodeFind, AdoConnection &db) const
{
    const QString item = trimSpaces(FindItem);
    if (item.isEmpty())
        return {};
    AdoRecordset rs;
    // A failed read and a missing disease both give an empty name here; ReadFailed_B is not
    // touched.
    if (openDisease(item, MyCodeFind, db, rs) != QueryResult::Rows)
        return {};
    const QString nmk = trimSpaces(rs.Text(QStringLiteral("nmk_t")));
    const QString nme = trimSpaces(rs.Text(QStringLiteral("nme_t")));
    return NmkSw ? (nmk.isEmpty() ? nme : nmk) : (nme.isEmpty() ? nmk : nme);
}

orv::app::Verdict Class_W_Rec_Dis::Insert_B(AdoConnection &db)
{
    const QString code = trimSpaces(Code_T);
    if (code.isEmpty())
        return orv::app::Verdict::failed();
    Code_T = orv::masterdata::Dis_Point_T(code);
    // Columns and values are matched by position, so a new column needs its value at the same
    // place in the list below.
    const QStringList columns{"code_t", "codemy_t", "nmk_t", "nme_t", "kwa_i", "price_l", "mansung_i"};
    // The record keeps the letter case as typed while the row gets upper case: "j209" leaves
    // "j20.9" in Code_T and stores "J20.9". Probe, update and insert all use this stored form.
    const QString stored = StringOverCheck(Code_T.toUpper(), kCodeBytes);
    const QVariantList values{stored,
                              StringOverCheck(CodeMy_T, 10),
                              StringOverCheck(NmK_T, 100),
                              StringOverCheck(NmE_T, 100),
                              Kwa_I,
                              Price_L,
                              Mansung_I};
    const QVariantList key{stored};
    return orv::masterdata::writeInOneTransaction([&](AdoConnection &db) {
        return orv::masterdata::updateOrInsert(
            db, Sql(kRowOfCode, key),
            orv::masterdata::updateRow(QStringLiteral("dis"), columns, values, QLatin1String(kKeyOfCode), key),
            Sql::insert(QStringLiteral("dis"), columns, values));
    }, db);
}
