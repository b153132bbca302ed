/*
 * Turns the contents of a window's search boxes into one SELECT over `medi`. The box where Enter
 * was pressed decides whether there is a search at all and gives the first condition; the
 * combined, own-items and newest-version switches then add theirs. Conditions and bound values
 * gather side by side in a Where, and the values must stay in the order of the placeholders
 * because they are bound by position.
 */
#include "drugsearchquery.h"

#include "app/text/trimspaces.h"

#include <QStringList>

using namespace orv::app;

namespace orv::masterdata {

namespace {

// The alias medi1 is required by the subquery in kNewestVersionOnly.
constexpr auto kSelectVersions = "SELECT * FROM medi medi1 WHERE ";
constexpr auto kLimit = " LIMIT ?";
constexpr auto kOwnOnly = "mymedi_i <> ?";
constexpr auto kIngredient = "CI_LIKE(bunsungbun_t, ?)";
constexpr auto kMaker = "CI_EQ(nmoffice_t, ?)";
// In the order of DrugSearchBoxes::classPosition; the manufacturer follows as list 6.
const char *const kClassColumns[] = {"bunbohum_i",   "bunhakjang_i", "bunwonnewe_i",
                                     "bunchonggu_i", "bunilban_i",   "bunmayak_i"};
constexpr int kMakerList = 6;

// Conditions and their bound values, in order.
struct Where {
    QStringList conditions;
    QVariantList values;
    void add(const QString &condition, const QVariant &value)
    {
        conditions << condition;
        values << value;
    }
};

// The codes whose first character is one of the text's characters.
void addFirstCharacterIn(Where &w, const QString &text)
{
    QStringList marks;
    QString seen;
    for (const QChar c : text) {
        // Each distinct character gets one mark and one value: "_aab" gives three, for "_", "a"
        // and "b". The test is case-sensitive, so "aA" gives two marks, which UPPER makes equal.
        if (seen.contains(c))
            continue;
        seen += c;
        marks << QStringLiteral("UPPER(?)");
        w.values << QString(c);
    }
    w.conditions << QStringLiteral("UPPER(substr(code_t, 1, 1)) IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

void addText(Where &w, int box, const QString &raw, bool similar)
{
    const QString text = trimSpaces(raw);
    static const char *const columns[] = {"code_t", "codey_t", "nmk_t", "nme_t"};
    const QString column = QLatin1String(columns[box]);
    // Tested before the general code branch, which would otherwise take a text beginning with "_"
    // as a prefix.
    if (box == 0 && similar && text.startsWith(QLatin1Char('_')))
        addFirstCharacterIn(w, text);
    else if (box <= 1)
        w.add(similar ? QStringLiteral("CI_LIKE(%1, ?)").arg(column) : QStringLiteral("CI_EQ(%1, ?)").arg(column),
              similar ? text + QLatin1Char('%') : text);
    else
        w.add(QStringLiteral("CI_LIKE(%1, ?)").arg(column),
              similar ? QLatin1Char('%') + text + QLatin1Char('%') : text);
}

// Adds list `list`'s condition when it has a value; false when it has none.
bool addList(Where &w, int list, const DrugSearchBoxes &b, const DrugSearchOptions &o)
{
    if (list == kMakerList) {
        const QString maker = trimSpaces(b.maker);
        if (maker.isEmpty())
            return false;
        w.add(QLatin1String(kMaker), maker);
        return true;
    }
    const int position = b.classPosition.at(list);
    if (position <= 0)
        return false;
    // With an offset of 1, position 3 binds class 2.
    w.add(QStringLiteral("%1 = ?").arg(QLatin1String(kClassColumns[list])), position - o.classListOffset);
    return true;
}

} // namespace

std::optional<Sql> BuildDrugSearchQuery(DrugSearchFrom from, int Index, const DrugSearchBoxes &boxes,
                                        const DrugSearchOptions &options)
{
    Where w;
    const QString ingredient = trimSpaces(options.ingredient);
    switch (from) {
    case DrugSearchFrom::TextBox:
        if (Index < 0 || Index > 3 || trimSpaces(boxes.text.at(Index)).isEmpty())
            return std::nullopt;
        addText(w, Index, boxes.text.at(Index), boxes.similar);
        break;
    case DrugSearchFrom::List:
        // The range test comes first, as addList indexes by the list number. addList both tests
        // for a value and adds the condition, so a true answer means the condition is already in
        // place.
        if (Index < 0 || Index > kMakerList || !addList(w, Index, boxes, options))
            return std::nullopt;
        break;
    case DrugSearchFrom::Ingredient:
        w.add(QLatin1String(kIngredient), ingredient + QLatin1Char('%'));
        break;
    }
    if (boxes.combined) {
        for (int box = 0; box <= 3; ++box)
            if (from != DrugSearchFrom::TextBox || box != Index)
                addText(w, box, boxes.text.at(box), boxes.similar);
        for (int list = 0; list <= kMakerList; ++list)
            if (from != DrugSearchFrom::List || list != Index)
                addList(w, list, boxes, options);
        if (from != DrugSearchFrom::Ingredient && !ingredient.isEmpty())
            w.add(QLatin1String(kIngredient), ingredient + QLatin1Char('%'));
    }
    if (boxes.ownOnly)
        w.add(QLatin1String(kOwnOnly), 0);
    // The subquery looks at all versions of the item, not just the matching ones, so an item that
    // matches only in an older version is not listed. It has no placeholder and therefore adds no
    // value.
    if (boxes.newestOnly)
        w.conditions << QLatin1String(kNewestVersionOnly);
    // Appended last because LIMIT holds the last placeholder. Each case above has added a
    // condition or returned, so WHERE is never left without one.
    w.values << kDrugSearchLimit;
    return Sql(QLatin1String(kSelectVersions) + w.conditions.join(QStringLiteral(" AND ")) + QLatin1String(kLimit),
               w.values);
}

} // namespace orv::masterdata
