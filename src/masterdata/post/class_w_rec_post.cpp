/*
 * Finds one address in `post` by postal code or own code and copies its trimmed texts into the
 * record, of which PostRec hands out one shared instance that each lookup on it overwrites.
 */
#include "masterdata/post/class_w_rec_post.h"

#include "app/db/class_adoengine.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {
constexpr auto kPostByCode = "SELECT * FROM post WHERE CI_EQ(code_t, ?) ORDER BY addr_t LIMIT ?";
constexpr auto kPostByOwnCode = "SELECT * FROM post WHERE CI_EQ(ucode_t, ?) ORDER BY code_t, addr_t LIMIT ?";
constexpr int kOnePostRow = 1;
} // namespace

Class_W_Rec_Post &PostRec()
{
    static Class_W_Rec_Post rec;
    return rec;
}

// Assigning a fresh record brings back the defaults declared in the class, so a field added there
// is reset too.
void Class_W_Rec_Post::Clear() { *this = Class_W_Rec_Post(); }

bool Class_W_Rec_Post::Find_B(const QString &F_Item_T, bool CodeFindSw, AdoConnection &db)
{
    Clear();
    const QString item = trimSpaces(F_Item_T);
    // A blank text names no address (it would match every row without an
    // own code).
    if (item.isEmpty())
        return false;
    AdoRecordset rs;
    // Starting as NoRows lets the own-code query run when the postal code is not asked for. A
    // failed first read is not NoRows, so it skips that query and leaves the record cleared.
    QueryResult found = QueryResult::NoRows;
    if (CodeFindSw)
        found = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kPostByCode, {item, kOnePostRow}));
    if (found == QueryResult::NoRows)
        found = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kPostByOwnCode, {item, kOnePostRow}));
    if (found == QueryResult::Rows) {
        Code_T = trimSpaces(rs.Text(QStringLiteral("code_t")));
        MyCode_T = trimSpaces(rs.Text(QStringLiteral("ucode_t")));
        Nm_T = trimSpaces(rs.Text(QStringLiteral("addr_t")));
        MyNm_T = trimSpaces(rs.Text(QStringLiteral("uaddr_t")));
        Finded_B = true;
    }
    return Finded_B;
}
