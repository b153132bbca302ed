#include "ingredientquery.h"

#include "app/text/trimspaces.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {
constexpr auto kAllIngredients = "SELECT id, code, nmunit FROM sungbun ORDER BY id";
constexpr auto kIngredientsByName = "SELECT id, code, nmunit FROM sungbun WHERE CI_LIKE(nmunit, ?) ORDER BY id";
constexpr auto kIngredientsByCode = "SELECT id, code, nmunit FROM sungbun WHERE CI_LIKE(code, ?) ORDER BY id";
} // namespace

Sql IngredientQuery(const QString &text, bool byCode)
{
    if (orv::app::trimSpaces(text).isEmpty())
        return Sql(kAllIngredients);
    if (byCode)
        return Sql(kIngredientsByCode, {text + QLatin1Char('%')});
    return Sql(kIngredientsByName, {QLatin1Char('%') + text + QLatin1Char('%')});
}

} // namespace orv::masterdata
