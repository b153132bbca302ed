#pragma once
#include "app/db/class_adoengine.h"
#include "app/text/numbertext.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace orv::app {
class SpreadModel;
}

// The lists of the master windows: grid models whose columns are bound to
// the fields of a query by name, filled from `db` (the program's connection
// when not given).
namespace orv::masterdata {

struct ListColumn {
    const char *caption; // heading text (row 0)
    const char *field;   // bound field
    int width = 0;       // in characters; 0 the grid's default
};

// Gives the grid the columns (headings and bound fields) and no rows.
void setupList(app::SpreadModel &grid, const QList<ListColumn> &columns);

// Empties the grid, then appends one row per row of `q`. The number of rows,
// or -1 when the query failed (the failure left for the windows' reporter;
// the grid stays empty).
int fillList(app::SpreadModel &grid, const app::Sql &q, app::AdoConnection &db = app::programDb());

// The texts of the first column of every row of `q`, in its order (the
// items of a choice list); none when the query failed (the failure left for
// the windows' reporter).
QStringList listTexts(const app::Sql &q, app::AdoConnection &db = app::programDb());

// A search text that must name a whole number (a class, an age): the
// trimmed text as a number without a fraction ("2", " 2 ", "2.0"); nothing
// for any other text, whose search then lists nothing.
std::optional<int> wholeNumberOf(const QString &text);

// A box of a whole number read by the rule of typed numbers through
// `field` (app/text/numbertext.h): decimals rounded to the nearest whole
// number, a half going to the even neighbour; a blank box 0.
app::TypedNumber roundedTypedNumber(const QString &text, const app::NumberField &field);

} // namespace orv::masterdata
