/*
 * Reads and writes two small tables with bound statements: a user's favourites, one row at a time,
 * and the phrase grid, replaced as a whole. Each load walks its own record set to the end and
 * returns a plain list, so callers hold no cursor. The two saves prepare their texts first and
 * then run inside writeInOneTransaction; the single favourite delete goes through executeOne.
 * Loading a phrase, writing one and clearing the old ones all work within the same range of cells,
 * and a save relies on that.
 */
#include "masterdata/usage/usagestore.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "masterdata/db/masterwrite.h"

#include <algorithm>

using namespace orv::app;

namespace orv::masterdata {

namespace {

constexpr auto kFavourites =
    "SELECT yb_code_t, yb_name_t FROM ps_yb_select WHERE CI_EQ(user_id_t, ?) ORDER BY yb_code_t ASC";
constexpr auto kFavouriteProbe =
    "SELECT yb_code_t FROM ps_yb_select WHERE CI_EQ(user_id_t, ?) AND CI_EQ(yb_code_t, ?)";
// User id and code are bound twice, first as new values and then as the key. Because the match
// ignores letter case, a row stored as "ab1" and saved again as "AB1" takes the new spelling.
constexpr auto kFavouriteUpdate = "UPDATE ps_yb_select SET user_id_t = ?, yb_code_t = ?, yb_name_t = ?"
                                  " WHERE CI_EQ(user_id_t, ?) AND CI_EQ(yb_code_t, ?)";
constexpr auto kFavouriteDelete = "DELETE FROM ps_yb_select WHERE CI_EQ(user_id_t, ?) AND CI_EQ(yb_code_t, ?)";
constexpr auto kPhrases = "SELECT col_i, row_i, value_t FROM ps_yb WHERE col_i > 100 ORDER BY col_i, row_i";
// The rows of the cells a phrase grid can have; a stored row outside them,
// which no grid shows, is left as it is.
constexpr auto kPhrasesDelete = "DELETE FROM ps_yb WHERE col_i > ? AND col_i <= ? AND row_i >= ? AND row_i <= ?";
constexpr int kFavouriteNameBytes = 100;
constexpr int kPhraseBytes = 60;
constexpr int kPhraseColBase = 100;

// These bounds must stay in step with those bound to kPhrasesDelete: a phrase written outside the
// deleted range would survive the next save and be inserted a second time.
bool hasCell(const Phrase &p) { return p.col >= 1 && p.col <= kMaxPhraseCols && p.row >= 1 && p.row <= kMaxPhraseRows; }

} // namespace

QList<Favourite> loadFavourites(const QString &userId, AdoConnection &db)
{
    QList<Favourite> out;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kFavourites, {trimSpaces(userId)})) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            out.append({trimSpaces(rs.Text(QStringLiteral("yb_code_t"))), trimSpaces(rs.Text(QStringLiteral("yb_name_t")))});
    return out;
}

Verdict saveFavourite(const QString &userId, const QString &code, const QString &name, AdoConnection &db)
{
    const QString user = trimSpaces(userId), c = trimSpaces(code);
    const QString text = Class_W_SubFunction::StringOverCheck(name, kFavouriteNameBytes);
    // The lambda's own db hides the outer one, so the probe and the write run on the connection
    // the transaction hands in.
    return writeInOneTransaction([&](AdoConnection &db) {
        return updateOrInsert(db, Sql(kFavouriteProbe, {user, c}), Sql(kFavouriteUpdate, {user, c, text, user, c}),
                              Sql::insert(QStringLiteral("ps_yb_select"),
                                          {QStringLiteral("user_id_t"), QStringLiteral("yb_code_t"),
                                           QStringLiteral("yb_name_t")},
                                          {user, c, text}));
    }, db);
}

Verdict deleteFavourite(const QString &userId, const QString &code, AdoConnection &db)
{
    return executeOne(Sql(kFavouriteDelete, {trimSpaces(userId), trimSpaces(code)}), db);
}

PhraseShape phraseShape(const QList<Phrase> &phrases)
{
    PhraseShape s;
    for (const Phrase &p : phrases) {
        // The lower bound is the size reached so far, so the shape can grow but not shrink:
        // columns 3, 7 and 60 take it from 5 to 5, 7 and 50.
        s.cols = std::clamp(p.col, s.cols, kMaxPhraseCols);
        s.rows = std::clamp(p.row, s.rows, kMaxPhraseRows);
    }
    return s;
}

QList<Phrase> loadPhrases(AdoConnection &db)
{
    QList<Phrase> out;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kPhrases)) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const Phrase p{rs.Int(QStringLiteral("col_i")) - kPhraseColBase, rs.Int(QStringLiteral("row_i")),
                           rs.Text(QStringLiteral("value_t"))};
            // The statement limits the column only from below, so the rest is filtered here: col_i
            // 151 becomes column 51 and is left out.
            if (hasCell(p))
                out.append(p);
        }
    }
    return out;
}

Verdict savePhrases(const QList<Phrase> &phrases, AdoConnection &db)
{
    QList<Sql> inserts;
    const QStringList columns{QStringLiteral("col_i"), QStringLiteral("row_i"), QStringLiteral("value_t")};
    for (const Phrase &p : phrases)
        if (hasCell(p) && !trimSpaces(p.text).isEmpty())
            inserts << Sql::insert(QStringLiteral("ps_yb"), columns,
                                   {kPhraseColBase + p.col, p.row,
                                    Class_W_SubFunction::StringOverCheck(p.text, kPhraseBytes)});
    return writeInOneTransaction(
        [&](AdoConnection &conn) {
            // Clears col_i 101 to 150 and rows 1 to 500. It has to run before the inserts, or it
            // would remove the new rows as well; with no inserts it is the whole save.
            if (!conn.Exec(Sql(kPhrasesDelete, {kPhraseColBase, kPhraseColBase + kMaxPhraseCols, 1, kMaxPhraseRows})))
                return false;
            for (const Sql &q : inserts)
                if (!conn.Exec(q))
                    return false;
            return true;
        },
        db);
}

} // namespace orv::masterdata
