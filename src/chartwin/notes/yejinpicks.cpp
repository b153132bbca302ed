/*
 * Turns clicks in the symptom pick list into note texts and drives the list's entry grid. A click
 * on a group row goes through Select_Title_Group, which either scrolls the loaded grid to the
 * group or reads the group's rows and colours them. pickedTexts and treePickText only read what
 * they are given and return the texts, leaving it to the caller to put them into the note.
 */
#include "chartwin/notes/yejinpicks.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chartwin/picklists/letterbrowser.h"

using namespace orv::app;

namespace {

constexpr auto kGroupRowsOfList =
    "SELECT ltitlecode_t, stitlecode_t, code_t, titlenm_t FROM select_item WHERE selectno_i = ? AND ltitlecode_t = ?";
constexpr auto kGroupOrder = " ORDER BY selectno_i ASC, ltitlecode_t ASC, stitlecode_t ASC, code_t ASC";
constexpr WinColor kLargeGroupBack = 8421504;
constexpr WinColor kSmallGroupBack = 12632256;
constexpr WinColor kHiddenText = 16777215;
constexpr int kHangulTabs = 14;

const char *const kHangulCaptions[kHangulTabs] = {"가", "나", "다", "라", "마", "바", "사",
                                                  "아", "자", "차", "카", "타", "파", "하"};

QString star() { return QStringLiteral("*"); }

// Reads the rows of `q` into `grid` (seven columns); false when the read
// failed (the grid then empty, the database's text in db.Errors).
bool fillPickRows(SpreadModel &grid, const Sql &q, AdoConnection &db)
{
    grid.setMaxRows(0);
    grid.setMaxCols(std::max(grid.MaxCols(), orv::chartwin::Notes::kPickColumns));
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, q);
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = grid.MaxRows() + 1;
            grid.setMaxRows(r);
            // Fields are read by position, so the query must select large code, small code, entry
            // code and text in that order. Columns 5 to 7 then receive copies of columns 1 to 3,
            // already trimmed.
            for (int c = 0; c < 4; ++c)
                grid.setText(r, c + 1, trimSpaces(rs.Fields(c).toString()));
            for (int c = 0; c < 3; ++c)
                grid.setText(r, c + 5, grid.text(r, c + 1));
        }
    return found != QueryResult::Error;
}

// Compares with "*" without trimming, so it relies on fillPickRows having trimmed the codes. Codes
// that repeat the group's are drawn in the hidden colour: the large code on a small-group row,
// both group codes on an entry row.
void paintGroupRow(SpreadModel &grid, int r)
{
    const bool largeGroup = grid.text(r, 2) == star() && grid.text(r, 3) == star();
    const bool smallGroup = !largeGroup && grid.text(r, 3) == star();
    if (largeGroup) {
        for (int c = 1; c <= 4; ++c)
            grid.setBackColor(r, c, WinColor_To_QColor(kLargeGroupBack));
    } else if (smallGroup) {
        for (int c = 2; c <= 4; ++c)
            grid.setBackColor(r, c, WinColor_To_QColor(kSmallGroupBack));
        grid.setForeColor(r, 1, WinColor_To_QColor(kHiddenText));
    } else {
        grid.setForeColor(r, 1, WinColor_To_QColor(kHiddenText));
        grid.setForeColor(r, 2, WinColor_To_QColor(kHiddenText));
    }
}

} // namespace

namespace orv::chartwin::Notes {

QStringList pickedTexts(const SpreadModel &list, int row)
{
    if (row < 1 || row > list.MaxRows())
        return {};
    const QString small = trimSpaces(list.text(row, 2));
    const QString code = trimSpaces(list.text(row, 3));
    if (code.isEmpty() || (small == star() && code == star()))
        return {};
    if (code != star())
        return {trimSpaces(list.text(row, 4))};
    QStringList texts;
    // Collects downward from the group row and stops at the first other small code, so the group's
    // rows must stand together. For a group in row 4 with its code in rows 5 and 6 and another in
    // row 7, the texts of rows 5 and 6 are returned.
    for (int r = row + 1; r <= list.MaxRows() && trimSpaces(list.text(r, 2)) == small; ++r)
        texts << trimSpaces(list.text(r, 4));
    return texts;
}

std::optional<QString> treePickText(const QString &nodeText, bool hasChildren)
{
    if (hasChildren)
        return std::nullopt;
    // The node text is split by position, not by a separator: a code shorter than 10 characters
    // must be padded, or the start of the text would be read as part of it.
    const QString code = trimSpaces(nodeText.left(10));
    if (code.isEmpty() || code == star())
        return std::nullopt;
    return trimSpaces(nodeText.mid(10));
}

QStringList letterTabCaptions()
{
    // One caption for all, 14 Hangul and 26 Latin ones make 41. The list counts from 0, so tab n
    // has its caption at index n - 1.
    QStringList out{QStringLiteral("All")};
    for (const char *c : kHangulCaptions)
        out << QString::fromUtf8(c);
    for (char c = 'A'; c <= 'Z'; ++c)
        out << QString(QLatin1Char(c));
    return out;
}

Verdict letterSearch(SpreadModel &grid, int tab, AdoConnection &db)
{
    return Picks::letterBrowse(grid, kNoteListNo, tab, {}, db);
}

bool Title_First_Cell_B(const SpreadModel &head) { return head.value(1, 1) != 0; }

int SelectList_Group_Show(SpreadModel &list, const QString &large, const QString &small)
{
    int found = 1;
    for (int r = 1; r <= list.MaxRows(); ++r)
        if (trimSpaces(list.text(r, 1)) == large && trimSpaces(list.text(r, 2)) == small) {
            found = r;
            break;
        }
    // The order matters: the second call decides which cell stays active.
    list.setActiveCell(1, list.MaxRows());
    list.setActiveCell(1, found);
    return found;
}

Verdict Select_Title_Group(const SpreadModel &head, SpreadModel &list, int row, AdoConnection &db)
{
    if (row < 1 || row > head.MaxRows())
        return Verdict::done();
    const QString large = trimSpaces(head.text(row, 1));
    const QString small = trimSpaces(head.text(row, 2));
    if (Title_First_Cell_B(head)) {
        SelectList_Group_Show(list, large, small);
        return Verdict::done();
    }
    // The small code is a condition only when it is not "*"; without it the rows of the whole
    // large group are read. The arguments must follow the order of the placeholders, and the sort
    // clause is appended last, after the optional condition.
    QString text = QString::fromUtf8(kGroupRowsOfList);
    QVariantList args{kNoteListNo, large.toUpper()};
    if (small != star()) {
        text += QStringLiteral(" AND stitlecode_t = ?");
        args << small.toUpper();
    }
    if (!fillPickRows(list, Sql(text + QString::fromUtf8(kGroupOrder), args), db))
        return Verdict::dbError(db.Errors);
    for (int r = 1; r <= list.MaxRows(); ++r)
        paintGroupRow(list, r);
    return Verdict::done();
}

} // namespace orv::chartwin::Notes
