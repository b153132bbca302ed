/*
 * Turns a search box and its text into one parameterised query on `person` and loads the result
 * into a grid. setupPersonList has to bind the grid's columns first, because searchPatients
 * replaces only the rows.
 */
#include "reception/frontdesk/patientsearch.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"

using namespace orv::app;

namespace orv::reception {

namespace {

constexpr auto kSelect = "SELECT chartno_t, nm_t, jumin_t, telhome_t, piname_t, addr2_t, ymdlast_t, johapno_t,"
                         " johapbun_i, jungno_t FROM person WHERE ";

// Column searched and order of each box.
constexpr const char *kBoxColumn[kSearchBoxes] = {"chartno_t", "nm_t", "jumin_t", "telhome_t", "piname_t", "addr2_t"};

// Grid order, which differs from kSelect: ymdlast_t is seventh there and last here.
constexpr const char *kFields[kPersonListCols] = {"chartno_t", "nm_t",      "jumin_t",    "telhome_t", "piname_t",
                                                  "addr2_t",   "johapno_t", "johapbun_i", "jungno_t",  "ymdlast_t"};

} // namespace

const char *personListField(int col) { return col >= 1 && col <= kPersonListCols ? kFields[col - 1] : ""; }

QString likeLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

std::optional<Sql> patientSearchSql(int box, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || box < 0 || box >= kSearchBoxes)
        return std::nullopt;
    const QString column = QLatin1String(kBoxColumn[box]);
    // For the address box, "5%" becomes "%5\%%": the outer signs are wildcards, the escaped one is
    // literal.
    const QString pattern =
        (box == kByAddress ? QStringLiteral("%") : QString()) + likeLiteral(t) + QStringLiteral("%");
    // arg() puts the column into both %1 places, while the pattern travels as a bound value, so
    // quotes in it need no escaping.
    return Sql(QLatin1String(kSelect) + QStringLiteral("CI_LIKE_ESC(%1, ?) ORDER BY %1").arg(column)
                   + (box == kByPiName ? QStringLiteral(" DESC") : QString()),
               {pattern});
}

void setupPersonList(SpreadModel &grid)
{
    grid.setMaxCols(kPersonListCols);
    grid.setMaxRows(0);
    for (int col = 1; col <= kPersonListCols; ++col)
        grid.setDataField(col, QLatin1String(kFields[col - 1]));
}

int searchPatients(AdoConnection &db, int box, const QString &text, SpreadModel &grid)
{
    const std::optional<Sql> q = patientSearchSql(box, text);
    if (!q)
        return -1;
    // Emptied after the blank check but before the query, so a blank text keeps the old rows and a
    // failed query leaves none. A search without matches returns 0.
    grid.setMaxRows(0);
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, *q);
    if (r == QueryResult::Error)
        return -2;
    if (r == QueryResult::Rows)
        grid.appendRecords(rs);
    return grid.MaxRows();
}

} // namespace orv::reception
