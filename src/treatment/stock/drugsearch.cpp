/*
 * Turns the stock window's search controls into one bound SQL statement over `medi` and reads the
 * rows back as grid texts. BuildDrugSearchQuery turns away an empty or out-of-range starting
 * control, then appends the conditions, with the bound values in the order of their placeholders.
 * runDrugSearch takes the finished statement and reads its cells by position, so the select list
 * has to be kFields. Beyond the constant tables the two share no state.
 */
#include "treatment/stock/drugsearch.h"

#include "app/db/directquery.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

// The order is a contract: it gives the select list, the grid's columns and the index ranges
// below. A field put in before priceje_s, for example, moves kFirstPrice and kLastPrice by one.
constexpr const char *kFields[] = {
    "ymd_t",        "code_t",       "codey_t",      "nmk_t",       "nme_t",       "bunbohum_i",
    "bunhakjang_i", "bunwonnewe_i", "bunchonggu_i", "bunilban_i",  "bunmayak_i",  "nmoffice_t",
    "priceje_s",    "priceheng_s",  "priceil_s",    "pricesan_s",  "priceja_s",   "pricegan_s",
    "codemediadd1_t", "codemediadd2_t", "codemediadd3_t", "codedisadd1_t", "codedisadd2_t",
};
constexpr int kFieldCount = int(std::size(kFields));
constexpr int kFirstClass = 5;  // bunbohum_i .. bunmayak_i are numbers
constexpr int kLastClass = 10;
constexpr int kFirstPrice = 12; // priceje_s .. pricegan_s are numbers
constexpr int kLastPrice = 17;

constexpr const char *kTextColumns[] = {"code_t", "codey_t", "nmk_t", "nme_t"};
constexpr const char *kListColumns[] = {"bunbohum_i", "bunhakjang_i", "bunwonnewe_i",
                                        "bunchonggu_i", "bunilban_i", "bunmayak_i"};
constexpr int kMakerList = 6;

// The inner query looks at every version of the code, whatever the other conditions say. A code
// whose newest version fails one of them gives no row, not an older version.
constexpr auto kLatestVersion =
    " AND ymd_t = (SELECT MAX(medi2.ymd_t) FROM medi medi2 WHERE CI_EQ(medi2.code_t, medi1.code_t))";

// `c` matching itself in a pattern of CI_LIKE_ESC.
QString escapedChar(QChar c)
{
    return (c == u'%' || c == u'_' || c == u'\\') ? QString(u'\\') + c : QString(c);
}

// Codes whose first character is any character of `text`.
void addFirstCharacterOf(Sql &q, const QString &text)
{
    // For "_a1A" this binds "\_%", "a%" and "1%"; the second A is skipped because case does not
    // count. The brackets keep the ORs together when more conditions follow with AND.
    QStringList ors;
    QString seen;
    for (const QChar c : text) {
        if (seen.contains(c, Qt::CaseInsensitive))
            continue;
        seen += c;
        ors << QStringLiteral("CI_LIKE_ESC(code_t, ?)");
        q.args << escapedChar(c) + u'%';
    }
    q.text += u'(' + ors.join(QStringLiteral(" OR ")) + u')';
}

void addTextCondition(Sql &q, const DrugSearchControls &c, int box)
{
    const QString text = c.texts.at(box).trimmed();
    const QLatin1String column(kTextColumns[box]);
    if (c.similar && box == 0 && text.startsWith(u'_'))
        return addFirstCharacterOf(q, text);
    const bool byName = box >= 2;
    // For the text "12", similar binds "12%" for a code and "%12%" for a name. Otherwise a code
    // goes to CI_EQ and a name to CI_LIKE as typed.
    if (!c.similar && !byName) {
        q.text += QStringLiteral("CI_EQ(%1, ?)").arg(column);
        q.args << text;
        return;
    }
    q.text += QStringLiteral("CI_LIKE(%1, ?)").arg(column);
    if (!c.similar)
        q.args << text;
    else
        q.args << (byName ? u'%' + text + u'%' : text + u'%');
}

void addListCondition(Sql &q, const DrugSearchControls &c, int list)
{
    if (list == kMakerList) {
        q.text += QStringLiteral("CI_EQ(nmoffice_t, ?)");
        q.args << c.maker.trimmed();
        return;
    }
    q.text += QLatin1String(kListColumns[list]) + QStringLiteral(" = ?");
    q.args << c.lists.at(list);
}

bool listChosen(const DrugSearchControls &c, int list)
{
    return list == kMakerList ? !c.maker.trimmed().isEmpty() : c.lists.at(list) > 0;
}

} // namespace

QStringList drugSearchFields()
{
    QStringList out;
    for (const char *f : kFields)
        out << QLatin1String(f);
    return out;
}

std::optional<Sql> BuildDrugSearchQuery(const DrugSearchControls &c, SearchSource source, int index)
{
    const bool fromText = source == SearchSource::Text;
    // Text boxes run from 0 to 3 and lists from 0 to 6. The range is tested first, because at()
    // must not be reached with an index outside its array.
    if (fromText ? (index < 0 || index > 3 || c.texts.at(index).trimmed().isEmpty())
                 : (index < 0 || index > kMakerList || !listChosen(c, index)))
        return std::nullopt;
    Sql q(QStringLiteral("SELECT %1 FROM medi medi1 WHERE ").arg(drugSearchFields().join(QStringLiteral(", "))));
    if (fromText)
        addTextCondition(q, c, index);
    else
        addListCondition(q, c, index);
    if (c.compound) {
        for (int box = 0; box < 4; ++box)
            if (!(fromText && box == index) && !c.texts.at(box).trimmed().isEmpty()) {
                q.text += QStringLiteral(" AND ");
                addTextCondition(q, c, box);
            }
        for (int list = 0; list <= kMakerList; ++list)
            if (!(!fromText && list == index) && listChosen(c, list)) {
                q.text += QStringLiteral(" AND ");
                addListCondition(q, c, list);
            }
    }
    if (c.own)
        q.text += QStringLiteral(" AND mymedi_i <> 0");
    if (c.latest)
        q.text += QLatin1String(kLatestVersion);
    q.text += QStringLiteral(" LIMIT ?");
    q.args << kDrugSearchLimit;
    return q;
}

std::optional<QList<QStringList>> runDrugSearch(const Sql &search, AdoConnection &db)
{
    DirectQuery q(db);
    // Finding no rows is not an error: the loop does not run and the caller gets an empty list,
    // while nullopt means a failed read.
    if (q.Open(search) == QueryResult::Error)
        return std::nullopt;
    QList<QStringList> out;
    for (; !q.Eof(); q.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < kFieldCount; ++i) {
            const bool number = (i >= kFirstClass && i <= kLastClass) || (i >= kFirstPrice && i <= kLastPrice);
            cells << (number ? QString::number(q.Num(i)) : q.Text(i).trimmed());
        }
        out << cells;
    }
    return out;
}

} // namespace orv::treatment
