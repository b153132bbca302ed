/*
 * Runs one SELECT for the chosen letter tab and copies its rows into a seven-column grid.
 * letterBrowse checks the tab and the connection, then has pickListQuery or masterQuery build the
 * statement with its bound values, and fillBrowseGrid reads the result. The captions are labels
 * and search values at once: a tab t above 1 searches with captions.at(t - 1), and the length of
 * the list is also the highest valid tab. Values are bound by position, so each must be appended
 * in the order of its question mark.
 */
#include "chartwin/picklists/letterbrowser.h"

#include "app/db/adorecordset.h"
#include "app/db/sqldialect.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chartwin/notes/yejinpicks.h"

using namespace orv::app;

namespace {

constexpr auto kBrowsePickColumns =
    "SELECT ltitlecode_t, stitlecode_t, code_t, titlenm_t FROM select_item WHERE selectno_i = ?";
// Leaves out the group headings where rows are sorted by text, since a heading would be torn from
// its entries there.
constexpr auto kBrowseEntriesOnly = " AND code_t <> '*'";
constexpr int kDefaultBrowseRows = 100;
constexpr int kLastHangulTab = 15;
// The first character after the Hangul syllables.
constexpr char16_t kBrowsePastHangul = 0xD7A4;

// A caption as a LIKE prefix: '%', '_' and '\' escaped, then '%'.
QString likePrefix(const QString &caption)
{
    QString p = caption;
    // The backslash goes first; done later, it would double the backslashes just put before '%'
    // and '_'.
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return p + QLatin1Char('%');
}

// The condition on a name column for a Korean tab (2 to 15): from the
// caption up to and including the next one, the last to the end of Hangul.
void hangulRange(QString &text, QVariantList &args, const QString &column, const QStringList &captions, int tab)
{
    // Tab 2 binds "가" and "나" with <=, so a text that is exactly "나" shows on tabs 2 and 3, but
    // "나비" on tab 3 alone. Tab 15 needs its own bound because the next caption is "A", which sorts
    // before Hangul and would leave the range empty.
    const bool last = tab == kLastHangulTab;
    text += QStringLiteral(" AND %1 >= ? AND %1 %2 ?").arg(column, last ? QStringLiteral("<") : QStringLiteral("<="));
    args << captions.at(tab - 1) << (last ? QString(QChar(kBrowsePastHangul)) : captions.at(tab));
}

struct BrowseQuery {
    Sql sql;
    bool master = false;
};

BrowseQuery pickListQuery(const QSqlDatabase &db, int listNo, int tab, bool byName, const QStringList &captions)
{
    // Lists 0 and 1 ignore `byName` and are browsed by text on each tab.
    const bool phrases = listNo == 0 || listNo == 1;
    const QString title = SqlDialect::bytewise(db, QStringLiteral("titlenm_t"));
    QString text = QString::fromUtf8(kBrowsePickColumns);
    QVariantList args{listNo};
    if (tab <= 1) {
        if (phrases)
            return {Sql(text + QString::fromUtf8(kBrowseEntriesOnly) + QStringLiteral(" ORDER BY ") + title, args)};
        return {Sql(text + QStringLiteral(" ORDER BY ltitlecode_t, stitlecode_t, code_t"), args)};
    }
    if (phrases || byName) {
        if (tab <= kLastHangulTab)
            hangulRange(text, args, title, captions, tab);
        else {
            text += QStringLiteral(" AND CI_LIKE_ESC(titlenm_t, ?)");
            args << likePrefix(captions.at(tab - 1));
        }
        return {Sql(text + QString::fromUtf8(kBrowseEntriesOnly) + QStringLiteral(" ORDER BY ") + title, args)};
    }
    text += QStringLiteral(" AND CI_LIKE_ESC(code_t, ?) ORDER BY code_t");
    args << likePrefix(captions.at(tab - 1));
    return {Sql(text, args)};
}

BrowseQuery masterQuery(const QSqlDatabase &db, int listNo, int tab, const orv::chartwin::Picks::BrowseOptions &o,
                        const QStringList &captions)
{
    // The tab alone picks the name column, so browsing by code on tab "A" shows English names too.
    const QString name = tab <= kLastHangulTab ? QStringLiteral("nmk_t") : QStringLiteral("nme_t");
    const QString table = listNo == 2 ? QStringLiteral("dis") : QStringLiteral("medi");
    QString where;
    QVariantList args;
    QString order = QStringLiteral("code_t");
    if (tab > 1 && o.byName) {
        order = SqlDialect::bytewise(db, QStringLiteral("nm"));
        if (tab <= kLastHangulTab) {
            hangulRange(where, args, SqlDialect::bytewise(db, name), captions, tab);
        } else {
            where = QStringLiteral(" AND CI_LIKE_ESC(%1, ?)").arg(name);
            args << likePrefix(captions.at(tab - 1));
        }
    } else if (tab > 1) {
        where = QStringLiteral(" AND CI_LIKE_ESC(code_t, ?)");
        args << likePrefix(captions.at(tab - 1));
    }
    // The row limit is appended last because its question mark closes the statement, after those
    // of the condition.
    args << orv::chartwin::Picks::browseRowCount(o.rowCount);
    // DISTINCT works inside the subselect, so repeated code and name pairs are folded before LIMIT
    // counts them. The condition stands in there as well and has to name the real column, while
    // the sort outside sees the alias nm.
    const QString text = QStringLiteral("SELECT code_t, nm FROM (SELECT DISTINCT code_t, %1 AS nm FROM %2 WHERE 1 = 1%3)"
                                        " m ORDER BY %4 LIMIT ?")
                             .arg(name, table, where, order);
    return {Sql(text, args), true};
}

// False when the read failed (the database's text in db.Errors).
bool fillBrowseGrid(SpreadModel &grid, const BrowseQuery &q, AdoConnection &db)
{
    grid.setMaxRows(0);
    grid.setMaxCols(std::max(grid.MaxCols(), 7));
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, q.sql);
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = grid.MaxRows() + 1;
            grid.setMaxRows(r);
            // Master rows have two fields; columns 3 and 4 keep code and text where the pick-list
            // rows have them.
            if (q.master) {
                grid.setText(r, 3, trimSpaces(rs.Fields(0).toString()));
                grid.setText(r, 4, trimSpaces(rs.Fields(1).toString()));
            } else {
                for (int c = 0; c < 4; ++c)
                    grid.setText(r, c + 1, trimSpaces(rs.Fields(c).toString()));
            }
            for (int c = 1; c <= 3; ++c)
                grid.setText(r, c + 4, grid.text(r, c));
        }
    return found != QueryResult::Error;
}

} // namespace

namespace orv::chartwin::Picks {

QStringList browserTabCaptions(int listNo)
{
    QStringList captions = Notes::letterTabCaptions();
    if (listNo == 2 || listNo == 3)
        for (char c = '0'; c <= '9'; ++c)
            captions << QString(QLatin1Char(c));
    return captions;
}

int browseRowCount(const QString &box)
{
    // Compared as a double so that a huge number is capped before the cast to int: "250" gives
    // 250, "0.5" gives 100 and "99999999999" gives 10000.
    const double n = leadingNumber(trimSpaces(box));
    if (n < 1)
        return kDefaultBrowseRows;
    return n > kMaxBrowseRows ? kMaxBrowseRows : int(n);
}

Verdict letterBrowse(SpreadModel &grid, int listNo, int tab, const BrowseOptions &options, AdoConnection &db)
{
    const QStringList captions = browserTabCaptions(listNo);
    if (tab < 1 || tab > captions.size() || !db.IsOpen()) {
        grid.setMaxRows(0);
        return db.IsOpen() ? Verdict::done() : Verdict::failed();
    }
    const QSqlDatabase base = db.database();
    const bool master = options.master && (listNo == 2 || listNo == 3);
    const BrowseQuery q = master ? masterQuery(base, listNo, tab, options, captions)
                                 : pickListQuery(base, listNo, tab, options.byName, captions);
    return fillBrowseGrid(grid, q, db) ? Verdict::done() : Verdict::dbError(db.Errors);
}

} // namespace orv::chartwin::Picks
