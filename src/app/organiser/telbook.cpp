/*
 * Fills the phone-book tree and loads, saves and deletes single entries. An entry's number travels
 * in the text of its tree node, from which it can be read back to load that entry. The tree also
 * shows what other users share, while loading, saving and deleting match on the user id as well as
 * the number, so they reach the user's own entries alone.
 */
#include "app/organiser/telbook.h"

#include "app/db/class_adoengine.h"
#include "app/db/writebatch.h"
#include "app/text/controlchars.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <algorithm>

using namespace orv::app;

namespace {
// Both placeholders take the same user id: the first picks all own entries, shared or not, the
// second only those of others with public_i = 1.
constexpr auto kTreeRows = "SELECT * FROM telbook WHERE UPPER(userid_t) = UPPER(?)"
                           " OR (UPPER(userid_t) <> UPPER(?) AND public_i = 1)"
                           " ORDER BY group_t ASC, name_t ASC";
constexpr auto kEntry = "SELECT * FROM telbook WHERE UPPER(userid_t) = UPPER(?) AND row_l = ?";
constexpr auto kEntryMatches = "UPPER(userid_t) = UPPER(?) AND row_l = ?";
constexpr auto kDeleteEntry = "DELETE FROM telbook WHERE UPPER(userid_t) = UPPER(?) AND row_l = ?";

using Class_W_SubFunction::StringOverCheck;

struct TreeRow {
    QString group, name, tel, hp;
    int row;
};

QList<TreeRow> readTreeRows(const QString &userId, AdoConnection &db)
{
    QList<TreeRow> rows;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kTreeRows, {userId, userId})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext())
            rows.append({trimSpaces(rs.Text(QStringLiteral("group_t"))), trimSpaces(rs.Text(QStringLiteral("name_t"))),
                         trimSpaces(rs.Text(QStringLiteral("tel_t"))), trimSpaces(rs.Text(QStringLiteral("hp_t"))),
                         rs.Int(QStringLiteral("row_l"))});
    }
    // The databases' collations order blanks and Hangul differently; the tree
    // is ordered by the texts' code points on every backend.
    std::stable_sort(rows.begin(), rows.end(), [](const TreeRow &a, const TreeRow &b) {
        // An empty group compares lower than any other, so ungrouped entries come first. Equal
        // groups end up next to each other, which the tree needs to open each group once.
        return a.group != b.group ? a.group < b.group : a.name < b.name;
    });
    return rows;
}
} // namespace

namespace orv::app::TelBook {

// Walks the sorted rows and adds a group node whenever the group changes, so a parent stands
// before its children. Rows with the groups "", "A", "A" give the keys "not1", "A", "A2", "A3":
// the counter runs over all rows and does not restart for a group.
TelBookTree TelBook_Tree_Fill(const QString &userId, AdoConnection &db)
{
    TelBookTree tree;
    QString previous;
    int n = 0;
    for (const TreeRow &r : readTreeRows(userId, db)) {
        ++n;
        if (!r.group.isEmpty() && r.group != previous) {
            tree.nodes.append({r.group, r.group, QString()});
            tree.groups << r.group;
        }
        previous = r.group;
        // The "]-" before the number is the mark that entryNumberOfNode searches for, so the two
        // must change together.
        const QString text = r.name + QStringLiteral(" [") + r.tel + QStringLiteral(",") + r.hp + QStringLiteral("]-")
                             + QString::number(r.row);
        if (r.group.isEmpty())
            tree.nodes.append({QStringLiteral("not") + QString::number(n), text, QString()});
        else
            tree.nodes.append({r.group + QString::number(n), text, r.group});
    }
    return tree;
}

QString entryNumberOfNode(const QString &nodeText)
{
    // "Clinic [123,456]-7" gives "7"; a text without the mark gives an empty string.
    const int at = nodeText.indexOf(QStringLiteral("]-"));
    return at < 0 ? QString() : nodeText.mid(at + 2);
}

// Gives no value both when no row matches and when the read fails. The number in the result is the
// one asked for, not one read from the row.
std::optional<TelBookEntry> TelBook_Entry_Load(const QString &userId, int row, AdoConnection &db)
{
    std::optional<TelBookEntry> out;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kEntry, {userId, row})) == QueryResult::Rows) {
        out = TelBookEntry{row,
                           trimSpaces(rs.Text(QStringLiteral("name_t"))),
                           trimSpaces(rs.Text(QStringLiteral("tel_t"))),
                           trimSpaces(rs.Text(QStringLiteral("hp_t"))),
                           trimSpaces(rs.Text(QStringLiteral("fax_t"))),
                           trimSpaces(rs.Text(QStringLiteral("email_t"))),
                           trimSpaces(rs.Text(QStringLiteral("group_t"))),
                           trimSpaces(rs.Text(QStringLiteral("memo_t"))),
                           rs.Int(QStringLiteral("public_i")) == 1};
    }
    return out;
}

Verdict TelBook_Entry_Save(const QString &userId, const TelBookEntry &en, AdoConnection &db)
{
    // These fields must be single lines; the memo is checked apart, with the flag that lets line
    // breaks through.
    const QString oneLine[] = {en.Name_T, en.Tel_T, en.Hp_T, en.Fax_T, en.EMail_T, en.group_t};
    if (std::any_of(std::begin(oneLine), std::end(oneLine), [](const QString &t) { return hasControlChars(t); })
        || hasControlChars(en.Memo_T, true))
        return Verdict::refused(controlCharsText());
    // The column names and the values are two parallel lists, so a new field has to go to the same
    // place in both. The user id is matched without regard to case but written as passed in.
    const RowWrite row{QStringLiteral("telbook"),
                       {QStringLiteral("userid_t"), QStringLiteral("row_l")},
                       QLatin1String(kEntryMatches),
                       {userId, en.Row_L},
                       {QStringLiteral("name_t"), QStringLiteral("tel_t"), QStringLiteral("hp_t"), QStringLiteral("fax_t"),
                        QStringLiteral("email_t"), QStringLiteral("group_t"), QStringLiteral("memo_t"),
                        QStringLiteral("public_i"), QStringLiteral("userid_t"), QStringLiteral("row_l")},
                       {StringOverCheck(en.Name_T, 20), StringOverCheck(en.Tel_T, 20), StringOverCheck(en.Hp_T, 20),
                        StringOverCheck(en.Fax_T, 20), StringOverCheck(en.EMail_T, 60), StringOverCheck(en.group_t, 20),
                        StringOverCheck(en.Memo_T, 250), en.Public_B ? 1 : 0, userId, en.Row_L}};
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    TransactionScope tx(db);
    // Each step runs only if the one before succeeded. The verdict takes the errors while the
    // transaction object still exists, before its end can touch the connection.
    if (!(tx.ok() && writeRow(db, row) && tx.commit()))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

Verdict TelBook_Entry_Delete(const QString &userId, int row, AdoConnection &db)
{
    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    // A single statement, so no transaction is opened. The number of rows removed is not looked
    // at.
    if (!db.Exec(Sql(kDeleteEntry, {userId, row})))
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

} // namespace orv::app::TelBook
