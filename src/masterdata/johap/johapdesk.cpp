/*
 * Turns what is typed in the insurer window into SQL for `johap` and into verdicts, and keeps no
 * state between calls. A search hands its query back for the caller to run, while the delete runs
 * on the connection given. Typed texts reach the statements as bound parameters, not as parts of
 * the SQL.
 */
#include "masterdata/johap/johapdesk.h"

#include "app/text/trimspaces.h"
#include "masterdata/db/masterwrite.h"

#include <algorithm>

using namespace orv::app;

namespace orv::masterdata {

namespace {
constexpr auto kByCode = "SELECT code_t, bun_i, nm_t FROM johap WHERE CI_LIKE(code_t, ?) ORDER BY code_t ASC";
constexpr auto kByClass = "SELECT code_t, bun_i, nm_t FROM johap WHERE bun_i = ? ORDER BY code_t ASC";
constexpr auto kByName = "SELECT code_t, bun_i, nm_t FROM johap WHERE CI_LIKE(nm_t, ?) ORDER BY nm_t ASC";
constexpr auto kDeleteJohap = "DELETE FROM johap WHERE CI_EQ(code_t, ?)";
} // namespace

const QList<ListColumn> &joHapListColumns()
{
    static const QList<ListColumn> columns{{"조합기호", "code_t", 14}, {"분류", "bun_i", 5}, {"조합명칭", "nm_t", 40}};
    return columns;
}

std::optional<Sql> JoHapSearchQuery(int box, const QString &text)
{
    const QString t = trimSpaces(text);
    if (t.isEmpty())
        return std::nullopt;
    switch (box) {
    // A typed " 11 " becomes the pattern "11%", so the codes 11 and 1105 both match.
    case 0: return Sql(kByCode, {t + QLatin1Char('%')});
    case 1:
        if (const std::optional<int> bun = wholeNumberOf(t))
            return Sql(kByClass, {*bun});
        return std::nullopt;
    case 2: return Sql(kByName, {QLatin1Char('%') + t + QLatin1Char('%')});
    default: return std::nullopt;
    }
}

Verdict JoHapSaveCheck(const QString &code, const QString &bun, const QString &name)
{
    if (trimSpaces(code).isEmpty() || trimSpaces(bun).isEmpty() || trimSpaces(name).isEmpty())
        return shortOfData();
    return Verdict::done();
}

app::TypedNumber JoHapBun_I(const QString &bunBox)
{
    // The upper bound keeps the number within the smallint column `bun_i`.
    return roundedTypedNumber(bunBox, {QStringLiteral("조합분류"), 0, app::kLargestShort, true, true});
}

Verdict JoHapDelete(const QString &code, AdoConnection &db) { return executeOne(Sql(kDeleteJohap, {trimSpaces(code)}), db); }

} // namespace orv::masterdata
