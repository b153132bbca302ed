/*
 * Loads, shows and edits the pick lists kept in `select_item`, with the grids as the working copy.
 * A load puts each key into a row twice, once in the editable cells and once in the trailing
 * stored-key cells. An edit deletes by the stored key, writes by the edited one and then brings
 * the stored key up to date, which is how a rename finds its old row and a change made elsewhere
 * is noticed. SelectItem_Tree_Load clears the edit flags, so leaving edit mode is a reload. The
 * trees and the abbreviations are built from the loaded grid, not from a second query.
 */
#include "chartwin/picklists/selectitems.h"

#include "app/base/clockservice.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/settings/setup_rec.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <QSet>
#include "chartwin/menus/chartmenus.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace {

constexpr auto kGroupRowsOfPickList =
    "SELECT ltitlecode_t, stitlecode_t, titlenm_t, ltitlecode_t, stitlecode_t FROM select_item"
    " WHERE selectno_i = ? AND code_t = '*'";
// The three key columns are selected again at the end because fillPickGrid maps fields to grid
// columns by position: fields 0 to 3 become columns 1 to 4, the repeated key columns 5 to 7.
constexpr auto kAllRowsOfPickList =
    "SELECT ltitlecode_t, stitlecode_t, code_t, titlenm_t, ltitlecode_t, stitlecode_t, code_t FROM select_item"
    " WHERE selectno_i = ?";
constexpr auto kOfLargeGroup = " AND ltitlecode_t = ?";
// pickTreeNodes accepts a parent only if its row came earlier in the grid, so this order also
// decides how the tree nests.
constexpr auto kPickKeyOrder = " ORDER BY ltitlecode_t, stitlecode_t, code_t";
constexpr auto kDeletePickRow =
    "DELETE FROM select_item WHERE selectno_i = ? AND ltitlecode_t = ? AND stitlecode_t = ? AND code_t = ?";
constexpr auto kUpdatePickRow =
    "UPDATE select_item SET titlenm_t = ? WHERE selectno_i = ? AND ltitlecode_t = ? AND stitlecode_t = ? AND code_t = ?";
constexpr auto kInsertPickRow =
    "INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES (?, ?, ?, ?, ?)";

constexpr int kAbbrevWords = 20;
constexpr int kAbbrevCodeChars = 6;

QString pickStar() { return QStringLiteral("*"); }

QColor pickColor(WinColor c) { return WinColor_To_QColor(c); }

QString cellCode(const SpreadModel &g, int row, int col) { return trimSpaces(g.text(row, col)).toUpper(); }

// Reads `q` into the grid's columns 1 to `cols`, trimmed; a failed read
// leaves the grid empty and answers the database's error.
Verdict fillPickGrid(SpreadModel &grid, const Sql &q, int cols, AdoConnection &db)
{
    grid.setMaxRows(0);
    // The column count only grows here, so a grid that already has more columns keeps them.
    grid.setMaxCols(std::max(grid.MaxCols(), cols));
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, q);
    if (found == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    // A result that is neither Error nor Rows falls through to done: an empty list is not a
    // failure.
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = grid.MaxRows() + 1;
            grid.setMaxRows(r);
            for (int c = 0; c < cols; ++c)
                grid.setText(r, c + 1, trimSpaces(rs.Fields(c).toString()));
        }
    return Verdict::done();
}

// The arguments follow the order of the placeholders: the list number first, then the large code
// when one is given. That code is upper-cased because codes are stored that way.
Sql pickListQuery(const char *select, short listNo, const QString &kwaSelect)
{
    QString text = QString::fromUtf8(select);
    QVariantList args{listNo};
    const QString large = trimSpaces(kwaSelect);
    if (!large.isEmpty()) {
        text += QString::fromUtf8(kOfLargeGroup);
        args << large.toUpper();
    }
    return Sql(text + QString::fromUtf8(kPickKeyOrder), args);
}

void appendEmptyRows(SpreadModel &grid, int n) { grid.setMaxRows(grid.MaxRows() + n); }

void setGridLocked(SpreadModel &grid, bool locked)
{
    for (int c = 1; c <= grid.MaxCols(); ++c)
        grid.setLocked(c, locked);
}

// The black text matters as much as the white background: a load hides codes by writing them in
// white, and this makes them readable for editing.
void whiteCells(SpreadModel &grid, int fromRow, int cols)
{
    for (int r = fromRow; r <= grid.MaxRows(); ++r)
        for (int c = 1; c <= cols; ++c) {
            grid.setBackColor(r, c, pickColor(Class_W_Const::Color_White));
            grid.setForeColor(r, c, pickColor(Class_W_Const::Color_Black));
        }
}

// Runs the delete of the stored key and, unless `deleteOnly`, the write of
// the new key in one transaction. A row that was `stored` whose key holds
// no row any more (deleted or given other codes elsewhere) writes nothing.
Verdict replacePickRow(AdoConnection &db, short listNo, const QStringList &oldKey, const QStringList &newKey,
                       const QString &title, bool deleteOnly, bool stored)
{
    TransactionScope tx(db);
    if (!tx.ok())
        return Verdict::dbError(db.Errors);
    // The delete comes before the write so that an unchanged key works too: with A/01 kept and
    // only the title new, the old row goes, the update below finds nothing and the insert puts the
    // row back.
    const int deleted = db.ExecAffected(Sql(kDeletePickRow, {listNo, oldKey.at(0), oldKey.at(1), oldKey.at(2)}));
    if (deleted < 0)
        return Verdict::dbError(db.Errors);
    // Zero deleted rows is normal for a row typed into a spare line, which has no stored key. For
    // a row that was loaded it means the key has gone since the read, and returning before the
    // commit keeps the new key from being written.
    if (deleted == 0 && stored)
        return orv::chartwin::Picks::pickListChangedElsewhere();
    if (!deleteOnly) {
        // The update is tried first because the new key may already belong to another row.
        // Renaming A/01 to an existing A/02 deletes A/01 and gives A/02 the new title instead of
        // inserting a second A/02.
        const int updated =
            db.ExecAffected(Sql(kUpdatePickRow, {title, listNo, newKey.at(0), newKey.at(1), newKey.at(2)}));
        if (updated < 0)
            return Verdict::dbError(db.Errors);
        if (updated == 0 &&
            !db.Exec(Sql(kInsertPickRow, {listNo, newKey.at(0), newKey.at(1), newKey.at(2), title})))
            return Verdict::dbError(db.Errors);
    }
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

// Whether a row's stored key (columns `from` to `to`) names a stored row.
bool holdsStoredKey(const SpreadModel &g, int row, int from, int to)
{
    // Cells are trimmed before the test because an empty key part is stored as one blank; a single
    // filled part is enough to count as stored.
    for (int c = from; c <= to; ++c)
        if (!trimSpaces(g.text(row, c)).isEmpty())
            return true;
    return false;
}

} // namespace

namespace orv::chartwin::Picks {

// Keys for deletes, updates and inserts all pass through here, so a shortened or empty code
// compares equal to what an earlier save wrote. The second trim is needed because the cut can end
// on a blank: "abcd ef" cut to 5 bytes is "abcd ", which becomes "ABCD" as a code.
QString storedText(const QString &text, int bytes, bool upper)
{
    QString t = trimSpaces(Class_W_SubFunction::StringOverCheck(trimSpaces(text), bytes));
    if (upper)
        t = t.toUpper();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

Verdict loadGroupGrid(SpreadModel &head, short listNo, const QString &kwaSelect, AdoConnection &db)
{
    setGridLocked(head, true);
    const Verdict read = fillPickGrid(head, pickListQuery(kGroupRowsOfPickList, listNo, kwaSelect), kHeadCols, db);
    for (int r = 1; r <= head.MaxRows(); ++r) {
        head.setForeColor(r, 1, pickColor(Class_W_Const::Color_White));
        head.setForeColor(r, 2, pickColor(Class_W_Const::Color_White));
        // Column 5 is the stored small code, so the rows past this test are large groups.
        if (head.text(r, 5) != pickStar())
            continue;
        for (int c = 1; c <= kHeadCols; ++c) {
            head.setBackColor(r, c, pickColor(Class_W_Const::Color_BlackWhite));
            if (c > 2)
                head.setForeColor(r, c, pickColor(Class_W_Const::Color_Black));
        }
    }
    // Spare rows are added after the colouring loop, so they stay untinted, and they are added
    // after a failed read as well.
    appendEmptyRows(head, kSpareRows);
    return read;
}

Verdict loadEntryGrid(SpreadModel &list, short listNo, const QString &kwaSelect, ChartVariant v, AdoConnection &db)
{
    setGridLocked(list, true);
    const Verdict read = fillPickGrid(list, pickListQuery(kAllRowsOfPickList, listNo, kwaSelect), kListCols, db);
    // With the administration chart, list 1 hides columns 1 to 3, while list 2 hides only 1 and 2
    // and leaves the entry code readable.
    const bool hideCode = v == ChartVariant::Administration && (listNo == 0 || listNo == 1 || listNo == 4);
    const int hidden = hideCode ? 3 : 2;
    for (int r = 1; r <= list.MaxRows(); ++r) {
        const bool large = list.text(r, 6) == pickStar();
        // A large group row can carry "*" as its entry code too, so the large test has to win
        // before a row counts as a small group.
        const bool small = !large && list.text(r, 7) == pickStar();
        if (large || small)
            for (int c = 1; c <= kListCols; ++c) {
                list.setBackColor(r, c,
                                  pickColor(large ? Class_W_Const::Color_BlackWhiteBlack : Class_W_Const::Color_BlackWhite));
                list.setForeColor(r, c, pickColor(Class_W_Const::Color_Black));
            }
        // This runs after the group colouring, which sets black text across the whole row; the
        // other way round, the codes of group rows would show.
        for (int c = 1; c <= hidden; ++c)
            list.setForeColor(r, c, pickColor(Class_W_Const::Color_White));
    }
    appendEmptyRows(list, kSpareRows);
    return read;
}

QList<ChartScreen::TreeNode> pickTreeNodes(const SpreadModel &list)
{
    QList<ChartScreen::TreeNode> nodes;
    QSet<QString> keys;
    for (int r = 1; r <= list.MaxRows(); ++r) {
        const QString large = trimSpaces(list.text(r, 1));
        const QString small = trimSpaces(list.text(r, 2));
        const QString code = trimSpaces(list.text(r, 3));
        // Skips the spare rows that loadEntryGrid appends.
        if (large.isEmpty() && small.isEmpty() && code.isEmpty())
            continue;
        ChartScreen::TreeNode n;
        if (small == pickStar()) {
            n.key = large;
        } else if (code == pickStar()) {
            n.key = large + QLatin1Char('^') + small;
            n.parent = large;
        } else {
            n.key = large + QLatin1Char('^') + small + QLatin1Char('^') + code;
            n.parent = large + QLatin1Char('^') + small;
        }
        const bool group = code == pickStar();
        n.text = group ? trimSpaces(list.text(r, 4)) : code.leftJustified(10, QLatin1Char(' ')) + trimSpaces(list.text(r, 4));
        n.picture = group ? 1 : 3;
        // With a group row absent, its entries move to the top level instead of pointing to a node
        // that does not exist.
        if (!keys.contains(n.parent))
            n.parent.clear();
        keys.insert(n.key);
        nodes << n;
    }
    return nodes;
}

Verdict SelectItem_Tree_Load(ChartScreen &s, int listNo, const QString &kwaSelect, AdoConnection &db)
{
    Verdict first = Verdict::done();
    const auto keep = [&first](const Verdict &v) {
        if (first.ok && !v.ok)
            first = v;
    };
    // A failed read does not stop the loop; `keep` holds on to the first failure while the
    // remaining grids are still refreshed.
    for (int i = 0; i < kLists; ++i) {
        if (listNo != -1 && listNo != i)
            continue;
        const auto at = std::size_t(i);
        keep(loadGroupGrid(s.Sp_W_SelectHead.at(at), short(i), kwaSelect, db));
        SpreadModel &list = s.Sp_W_SelectList.at(at);
        keep(loadEntryGrid(list, short(i), kwaSelect, s.variant, db));
        if (i < 4)
            s.Tree_W_Select.at(at) = pickTreeNodes(list);
        // The flags are cleared even when a read failed, since the grids have been emptied and
        // locked by then.
        s.selectHeadEdit.at(at) = false;
        s.selectListEdit.at(at) = false;
    }
    return first;
}

Verdict modeRight(ChartVariant v, const Class_W_Pass &pass)
{
    return pass.Pass_Select_I == 2 ? Verdict::done() : ChartMenus::refusal(v);
}

// The suffix names the mode the next click leads to: "Title [Click->Edit]" with `editing` true
// becomes "Title [Click->Select]".
QString headerWithSuffix(const QString &header, bool editing)
{
    const qsizetype bracket = header.indexOf(QLatin1Char('['));
    if (bracket < 0)
        return header;
    return trimSpaces(header.left(bracket)) +
           (editing ? QStringLiteral(" [Click->Select]") : QStringLiteral(" [Click->Edit]"));
}

Verdict headerClicked(ChartScreen &s, int listNo, bool groupGrid, const Class_W_Pass &pass, const QString &kwaSelect)
{
    if (listNo < 0 || listNo >= kLists)
        return Verdict::done();
    if (Verdict v = modeRight(s.variant, pass); !v.ok)
        return v;
    const auto at = std::size_t(listNo);
    // A reference into the screen's flags: setting it below switches the mode, and the reload on
    // leaving clears it through the same storage.
    bool &editing = groupGrid ? s.selectHeadEdit.at(at) : s.selectListEdit.at(at);
    SpreadModel &grid = groupGrid ? s.Sp_W_SelectHead.at(at) : s.Sp_W_SelectList.at(at);
    if (editing) {
        const Verdict loaded = SelectItem_Tree_Load(s, listNo, kwaSelect);
        if (groupGrid)
            grid.setText(0, 3, headerWithSuffix(grid.text(0, 3), false));
        return loaded;
    }
    editing = true;
    if (groupGrid)
        enterGroupEdit(grid, s.variant);
    else
        enterListEdit(grid);
    return Verdict::done();
}

Verdict pickListChangedElsewhere() { return linesChangedElsewhere(QStringLiteral("선택 항목이")); }

Verdict readPickListAgain(ChartScreen &s, int listNo, const QString &kwaSelect, AdoConnection &db)
{
    if (listNo < 0 || listNo >= kLists)
        return Verdict::done();
    const auto at = std::size_t(listNo);
    // Both flags must be taken before the load, which clears them.
    const bool headEditing = s.selectHeadEdit.at(at), listEditing = s.selectListEdit.at(at);
    const Verdict read = SelectItem_Tree_Load(s, listNo, kwaSelect, db);
    s.selectHeadEdit.at(at) = headEditing;
    s.selectListEdit.at(at) = listEditing;
    // Setting the flag back is not enough: the load has locked the grid, hidden the codes and cut
    // the rows to those read plus the spare ones, so the edit set-up has to run again.
    if (headEditing)
        enterGroupEdit(s.Sp_W_SelectHead.at(at), s.variant);
    if (listEditing)
        enterListEdit(s.Sp_W_SelectList.at(at));
    return read;
}

void enterGroupEdit(SpreadModel &head, ChartVariant v)
{
    setGridLocked(head, false);
    // 40 groups with their 38 spare rows give 78 and are raised to 500; 480 groups give 518 and
    // stay at 518, so no loaded row is cut off.
    head.setMaxRows(std::max(head.MaxRows(), kHeadEditRows));
    whiteCells(head, v == ChartVariant::Administration ? 2 : 1, kHeadCols);
    head.setText(0, 3, headerWithSuffix(head.text(0, 3), true));
}

void enterListEdit(SpreadModel &list)
{
    setGridLocked(list, false);
    whiteCells(list, 1, list.MaxCols());
}

// Only the title column triggers a write, so codes changed in columns 1 and 2 wait until the title
// is changed. The "*" as third key part limits both delete and write to the group row; entries
// below a renamed group keep their old codes.
Verdict Head_Cell_Save(AdoConnection &db, short listNo, SpreadModel &head, int col, int row)
{
    if (col != 3 || row < 1 || row > head.MaxRows())
        return Verdict::done();
    const QString title = trimSpaces(head.text(row, 3));
    const QStringList oldKey{storedText(head.text(row, 4), 5, true), storedText(head.text(row, 5), 5, true),
                             pickStar()};
    const QStringList newKey{storedText(head.text(row, 1), 5, true), storedText(head.text(row, 2), 5, true),
                             pickStar()};
    const Verdict v = replacePickRow(db, listNo, oldKey, newKey, storedText(title, 100, false), title.isEmpty(),
                                     holdsStoredKey(head, row, 4, 5));
    if (!v.ok)
        return v;
    if (title.isEmpty()) {
        head.clearText(1, row, kHeadCols, row);
        return v;
    }
    // Without this the next edit of the row would delete by the old key, find nothing and be
    // refused as changed elsewhere. It happens only after success, so a failed save can be tried
    // again with the key still stored.
    head.setText(row, 4, trimSpaces(newKey.at(0)));
    head.setText(row, 5, trimSpaces(newKey.at(1)));
    return v;
}

// The options and today's date are read at each look-up, not when the functions are built, so a
// later change of either takes effect. `searchMedi` stays empty here, and List_Cell_Save tests it
// before calling.
EntryLookups programEntryLookups()
{
    EntryLookups l;
    l.disName = [](const QString &code) {
        const Class_W_Setup_User &u = Setup_Rec().User;
        return Class_W_Rec_Dis().Find_DisName_T(code, u.Dis_KorName_B, u.Dis_KwaRule_I == 1);
    };
    l.mediName = [](const QString &code) {
        return Class_W_Rec_Medi().Find_MediName_T(Clock::today().toString(QStringLiteral("yyyyMMdd")), code,
                                                  Setup_Rec().User.Cho_KorMedi_B, true, false);
    };
    return l;
}

Verdict List_Cell_Save(AdoConnection &db, short listNo, SpreadModel &list, int col, int row, ChartVariant v,
                       const EntryLookups &lookups)
{
    const bool doctor = v == ChartVariant::Doctor;
    if (row < 1 || row > list.MaxRows() || col > 4 || col < (doctor ? 1 : 3))
        return Verdict::done();
    // The look-up has to come before the text is read below, because it fills column 4 and that
    // name is what gets stored. For "*" the typed title is left alone, since a group row has no
    // master entry.
    if (col == 3 && (listNo == 2 || listNo == 3)) {
        QString code = cellCode(list, row, 3);
        if (listNo == 3 && code == QStringLiteral("?") && lookups.searchMedi) {
            code = lookups.searchMedi().toUpper();
            list.setText(row, 3, code);
        }
        const auto &name = listNo == 2 ? lookups.disName : lookups.mediName;
        if (code.isEmpty())
            list.setText(row, 4, QString());
        else if (code != pickStar() && name)
            list.setText(row, 4, name(code));
    }
    const QString large = cellCode(list, row, 1), small = cellCode(list, row, 2), code = cellCode(list, row, 3);
    const QString text = trimSpaces(list.text(row, 4));
    const QStringList oldKey{storedText(list.text(row, 5), 5, true), storedText(list.text(row, 6), 5, true),
                             storedText(list.text(row, 7), 10, true)};
    const bool stored = holdsStoredKey(list, row, 5, 7);
    const bool remove = doctor ? large.isEmpty() && small.isEmpty() && code.isEmpty() : code.isEmpty() && text.isEmpty();
    if (remove) {
        const Verdict removed = replacePickRow(db, listNo, oldKey, oldKey, QString(), true, stored);
        if (removed.ok)
            list.clearText(1, row, 5, row);
        // The conflict is passed on because the caller has to read the list again; after other
        // failures the row's cells are left as they were.
        return removed == pickListChangedElsewhere() ? removed : Verdict::done();
    }
    if (code.isEmpty())
        return Verdict::done();
    const QStringList newKey{storedText(large, 5, true), storedText(small, 5, true),
                             storedText(code, 10, true)};
    const Verdict verdict = replacePickRow(db, listNo, oldKey, newKey, storedText(text, 100, false), false, stored);
    if (!verdict.ok)
        return verdict;
    // Columns 5 to 7 take the key as stored, not as typed: a code longer than 10 bytes stays whole
    // in column 3 while column 7 holds the cut form that the next delete must match.
    for (int i = 0; i < 3; ++i)
        list.setText(row, 5 + i, trimSpaces(newKey.at(i)));
    return verdict;
}

QString SelectItem_Abbrev_Expand_T(const SpreadModel &list1, const QString &text, const QString &kwaSelect)
{
    if (list1.MaxRows() == 0)
        return text;
    if (trimSpaces(text).isEmpty())
        return trimSpaces(text);
    const QString large = trimSpaces(kwaSelect).toUpper();
    QStringList words = text.split(QLatin1Char(' '));
    // Splitting keeps empty pieces, so a double blank inside the text survives the join, and each
    // empty piece counts towards the twenty.
    for (int w = 0; w < words.size() && w < kAbbrevWords; ++w) {
        const QString word = trimSpaces(words.at(w)).toUpper();
        if (word.isEmpty())
            continue;
        for (int r = 1; r <= list1.MaxRows(); ++r) {
            if (!large.isEmpty() && cellCode(list1, r, 1) != large)
                continue;
            // Since the code is cut to 6 characters and the word is not, "abcdef" finds the code
            // "ABCDEFG" but the full "abcdefg" finds nothing. The first match ends the search, and
            // the inserted text is not expanded again.
            if (trimSpaces(list1.text(r, 3).toUpper().left(kAbbrevCodeChars)) == word) {
                words[w] = trimSpaces(list1.text(r, 4));
                break;
            }
        }
    }
    return trimSpaces(words.join(QLatin1Char(' ')));
}

} // namespace orv::chartwin::Picks
