#include "class_w_rec_dis.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

using Class_W_SubFunction::StringOverCheck;

constexpr auto kByCode = "SELECT * FROM dis WHERE CI_EQ(code_t, ?) ORDER BY code_t LIMIT ?";
constexpr auto kByOwnCode = "SELECT * FROM dis WHERE CI_EQ(codemy_t, ?) ORDER BY code_t LIMIT ?";
constexpr auto kRowOfCode = "SELECT code_t FROM dis WHERE CI_EQ(code_t, ?)";
constexpr auto kKeyOfCode = "CI_EQ(code_t, ?)";
constexpr int kOneDisease = 1;

// Opens the disease of `item` on the program-wide engine, first key by own
// code or by classification code, then the other: 0 error, 1 none, 2 found
// (the engine's record set then stands on it).
QueryResult openDisease(const QString &item, bool myCodeFirst)
{
    Class_AdoEngine &e = AdoEngine();
    const Sql byCode(kByCode, {orv::masterdata::Dis_Point_T(item), kOneDisease});
    const Sql byOwn(kByOwnCode, {item, kOneDisease});
    const QueryResult first = e.Open_Rs_I(myCodeFirst ? byOwn : byCode);
    if (first != QueryResult::NoRows)
        return first;
    e.Close_Rs();
    return e.Open_Rs_I(myCodeFirst ? byCode : byOwn);
}

} // namespace

namespace orv::masterdata {

QString Dis_Point_T(const QString &code)
{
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

bool Class_W_Rec_Dis::Find_B(const QString &FindItem, bool MyCodeFind)
{
    const QString item = trimSpaces(FindItem);
    Clear();
    Class_AdoEngine &e = AdoEngine();
    if (openDisease(item, MyCodeFind) != QueryResult::Rows) {
        e.Close_Rs();
        return false;
    }
    const AdoRecordset &rs = e.Rs;
    Code_T = trimSpaces(rs.Text(QStringLiteral("code_t")));
    CodeMy_T = trimSpaces(rs.Text(QStringLiteral("codemy_t")));
    NmK_T = trimSpaces(rs.Text(QStringLiteral("nmk_t")));
    NmE_T = trimSpaces(rs.Text(QStringLiteral("nme_t")));
    Kwa_I = static_cast<short>(rs.Int(QStringLiteral("kwa_i")));
    Price_L = rs.Int(QStringLiteral("price_l"));
    Mansung_I = static_cast<short>(rs.Int(QStringLiteral("mansung_i")));
    Finded_B = true;
    e.Close_Rs();
    return true;
}

QString Class_W_Rec_Dis::Find_DisName_T(const QString &FindItem, bool NmkSw, bool MyCodeFind) const
{
    const QString item = trimSpaces(FindItem);
    if (item.isEmpty())
        return {};
    Class_AdoEngine &e = AdoEngine();
    QString name;
    if (openDisease(item, MyCodeFind) == QueryResult::Rows) {
        const QString nmk = trimSpaces(e.Rs.Text(QStringLiteral("nmk_t")));
        const QString nme = trimSpaces(e.Rs.Text(QStringLiteral("nme_t")));
        name = NmkSw ? (nmk.isEmpty() ? nme : nmk) : (nme.isEmpty() ? nmk : nme);
    }
    e.Close_Rs();
    return name;
}

orv::app::Verdict Class_W_Rec_Dis::Insert_B()
{
    const QString code = trimSpaces(Code_T);
    if (code.isEmpty())
        return orv::app::Verdict::failed();
    Code_T = orv::masterdata::Dis_Point_T(code);
    const QStringList columns{"code_t", "codemy_t", "nmk_t", "nme_t", "kwa_i", "price_l", "mansung_i"};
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
    });
}
