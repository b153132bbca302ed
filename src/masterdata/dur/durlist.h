#pragma once
#include "masterdata/db/masterlist.h"

#include <QString>
#include <QStringList>

#include <optional>

// The rules of the contraindicated-pairs window: the pairs as the table
// holds them, and the drug lists by ingredient, by age limit and by partner.
//
// Every drug list selects every column of at most kDrugSearchLimit rows of
// `medi` (alias medi1) in item code and date order; `newestOnly` keeps
// only each item's newest version. Codes and patterns compare without
// regard to letter case; every value is bound.
namespace orv::masterdata {

// One row of `dur`.
struct DurPairRow {
    int id = 0;
    QString sungBun1; // first ingredient (a 4-character key, or "미등재의약품")
    QString sungBun2;
    QString nm1;      // ingredient names, shown only
    QString nm2;
};

// Every row of `dur` in `id_i` order, read on `db` in a record set of its
// own. A failing read gives no rows, its failure left for the windows'
// reporter.
QList<DurPairRow> DurPairRows(app::AdoConnection &db = app::programDb());

// The ingredient boxes' items after their blank first item: the trimmed
// first ingredients in table order, a run of equal neighbours once.
QStringList DurFirstIngredients(const QList<DurPairRow> &rows);

// The 22 columns of the window's drug lists.
const QList<ListColumn> &durDrugListColumns();
// Positions (from 1) of the item code, insurance code, Korean name and
// ingredient code in those lists.
constexpr int kDurListCodeCol = 2;
constexpr int kDurListSungBunCol = 5;

// The drugs of one ingredient: `bunsungbun_t` begins with the trimmed
// `choice`, with `durOnly` only drugs checked against the pairs
// (`dursw_t` "Y"). Nothing for a blank choice.
std::optional<app::Sql> DurIngredientQuery(const QString &choice, bool durOnly, bool newestOnly);

// The drugs whose age limit is `ageText` units of `unitPosition` (0 no
// condition, 1 weeks, 2 months, 3 years). Nothing when the age text is not
// a whole number (a blank one included).
std::optional<app::Sql> DurAgeQuery(const QString &ageText, int unitPosition, bool newestOnly);

// The drugs not to be combined with a drug of ingredient code `sungBun`:
// its key is the trimmed first 4 characters. The pairs are walked in order
// up to the first whose first ingredient has no leading number (such as
// "미등재의약품", or a blank); every earlier pair whose first ingredient is
// the key adds the drugs whose ingredient code begins with its second
// ingredient. Only pairs naming the key first count. Nothing when the key
// is blank or no pair names it.
std::optional<app::Sql> DurPartnerQuery(const QString &sungBun, const QList<DurPairRow> &pairs, bool newestOnly);

} // namespace orv::masterdata
