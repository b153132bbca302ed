/*
 * Builds the searches of the postal-code window and writes or deletes single addresses. An address
 * is identified by its postal code and first address together, compared without regard to case,
 * and saving and deleting both give up before reaching the database when either is blank. Searches
 * are only returned as statements, while the save and the delete run on the connection passed in.
 */
#include "masterdata/post/postdesk.h"

#include "app/text/trimspaces.h"
#include "masterdata/db/masterwrite.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {
constexpr auto kPostKey = "CI_EQ(code_t, ?) AND CI_EQ(addr_t, ?)";
constexpr auto kPostRowOfKey = "SELECT code_t FROM post WHERE CI_EQ(code_t, ?) AND CI_EQ(addr_t, ?)";
constexpr auto kDeletePost = "DELETE FROM post WHERE CI_EQ(code_t, ?) AND CI_EQ(addr_t, ?)";
struct Search {
    const char *column;
    bool prefix; // else contained
};
// Indexed by the search box number, so the order must match boxes 0 to 3.
const Search kSearches[] = {{"code_t", true}, {"ucode_t", true}, {"addr_t", false}, {"uaddr_t", false}};

// Trimmed, and never NULL: a blank box is stored as the empty text.
QString stored(const QString &box)
{
    const QString t = trimSpaces(box);
    return t.isNull() ? QStringLiteral("") : t;
}
} // namespace

const QList<ListColumn> &postListColumns()
{
    static const QList<ListColumn> columns{
        {"우편번호", "code_t", 8}, {"자기코드", "ucode_t", 8}, {"주소 1", "addr_t", 36}, {"주소 2", "uaddr_t", 28}};
    return columns;
}

std::optional<Sql> PostSearchQuery(int box, const QString &text)
{
    const QString t = trimSpaces(text);
    if (t.isEmpty() || box < 0 || box > 3)
        return std::nullopt;
    const Search &s = kSearches[box];
    const QString column = QLatin1String(s.column);
    // The column name comes from the fixed table and is put into the text, as a name cannot be
    // bound; the typed text is bound. For "061", box 0 binds "061%" and box 2 binds "%061%".
    return Sql(QStringLiteral("SELECT * FROM post WHERE CI_LIKE(%1, ?) ORDER BY %1 ASC, code_t ASC, addr_t ASC").arg(column),
               {s.prefix ? t + QLatin1Char('%') : QLatin1Char('%') + t + QLatin1Char('%')});
}

Verdict PostSave(const PostEntry &entry, AdoConnection &db)
{
    const QString code = trimSpaces(entry.code);
    const QString addr1 = trimSpaces(entry.addr1);
    if (code.isEmpty() || addr1.isEmpty())
        return Verdict::failed();
    const QStringList columns{"code_t", "ucode_t", "addr_t", "uaddr_t"};
    const QVariantList values{code, stored(entry.ownCode), addr1, stored(entry.addr2)};
    // In the order of the placeholders in kPostKey and kPostRowOfKey. The key holds the new
    // values, so after a change of first address no row matches and one is added, while the old
    // row stays.
    const QVariantList key{code, addr1};
    // The lambda's `db` hides the outer one, so the lookup and the write use the connection handed
    // over by the transaction.
    return writeInOneTransaction([&](AdoConnection &db) {
        return updateOrInsert(db, Sql(kPostRowOfKey, key),
                              updateRow(QStringLiteral("post"), columns, values, QLatin1String(kPostKey), key),
                              Sql::insert(QStringLiteral("post"), columns, values));
    }, db);
}

Verdict PostDelete(const QString &code, const QString &addr1, AdoConnection &db)
{
    const QString c = trimSpaces(code);
    const QString a = trimSpaces(addr1);
    if (c.isEmpty() || a.isEmpty())
        return Verdict::failed();
    // Both key parts are needed because several addresses may share a postal code.
    return executeOne(Sql(kDeletePost, {c, a}), db);
}

} // namespace orv::masterdata
