/*
 * Fills the template grid and the two phrase grids from the database, and turns phrase rows into
 * tree nodes and report text. A phrase load empties a grid, fixes its column count, reads the
 * rows, colours them and last appends the spare rows; that order matters, because the read appends
 * after the last row and copies as many columns as the grid has. The repeated code columns it
 * fills are what the colouring and the tree builder test for the "*" heading mark. The remembered
 * answer on whether the template table exists is shared by the template load and its reset.
 */
#include "examdesks/xray/xrayphrases.h"

#include "app/db/directquery.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"

#include <optional>

using namespace orv::app;

namespace orv::examdesks {

namespace {

constexpr auto kTemplates = "SELECT code_t, nm_t, finding_t FROM xray_reportmemo ORDER BY code_t ASC";

// Three states: empty means the catalogue has not been asked, otherwise the value is its answer. A
// "no" is kept as well, so a table created later in the run stays unnoticed until
// resetXrayTemplateCheck empties this.
std::optional<bool> &templateTableSeen()
{
    static std::optional<bool> seen;
    return seen;
}

// In the small code it marks a large-group row; in the entry code alone, a small-group row.
const QString kStar = QStringLiteral("*");

// Reads `select` over the list into `grid` from row 1 (its columns in
// select order), then colours it; false on a failed read.
bool readPhrases(SpreadModel &grid, const QString &select, const QString &onlyHeadings, short listNo,
                 const QString &largeGroup, AdoConnection &db)
{
    // `select` and `onlyHeadings` are joined in as SQL text, so they must be fixed strings; the
    // list number and the large group go in as bound values.
    QString text = select + QStringLiteral(" FROM select_item WHERE selectno_i = ?") + onlyHeadings;
    QVariantList args{listNo};
    if (!largeGroup.trimmed().isEmpty()) {
        text += QStringLiteral(" AND ltitlecode_t = ?");
        args << largeGroup.trimmed();
    }
    text += QStringLiteral(" ORDER BY ltitlecode_t, stitlecode_t, code_t");
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(text, args));
    if (r == QueryResult::Error)
        return false;
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        // The grid's column count decides how many result columns are copied, so the caller must
        // set it to the number of columns in `select`. Grid columns count from 1 and result
        // columns from 0.
        for (int c = 1; c <= grid.MaxCols(); ++c)
            grid.setText(row, c, q.Text(c - 1).trimmed());
    }
    return true;
}

// Columns 1 and 2 get the background but keep the white text whiteCodes gave them; black text
// starts at column 3.
void paintRow(SpreadModel &grid, int row, WinColor back)
{
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        grid.setBackColor(row, c, WinColor_To_QColor(back));
        if (c > 2)
            grid.setForeColor(row, c, WinColor_To_QColor(Class_W_Const::Color_Black));
    }
}

void whiteCodes(SpreadModel &grid)
{
    const QColor white = WinColor_To_QColor(Class_W_Const::Color_White);
    for (int r = 1; r <= grid.MaxRows(); ++r)
        for (int c = 1; c <= 2; ++c)
            grid.setForeColor(r, c, white);
}

// Joins the codes with "^" and leaves out a "*": A, 01, 5 gives "A^01^5", A, 01, * gives "A^01",
// and A, *, * gives "A". phraseTree builds parent keys in the same form, so the two must change
// together.
QString nodeKey(const QString &l, const QString &s, const QString &c)
{
    QString key = l;
    if (s != kStar)
        key += u'^' + s;
    if (c != kStar)
        key += u'^' + c;
    return key;
}

} // namespace

Verdict xrayTemplatesLoad(SpreadModel &templates, AdoConnection &db)
{
    templates.setMaxRows(0);
    // A grid that already has more than three columns keeps them.
    templates.setMaxCols(std::max(templates.MaxCols(), 3));
    std::optional<bool> &seen = templateTableSeen();
    if (!seen)
        seen = Schema::tableExists(db, QStringLiteral("xray_reportmemo"));
    if (!*seen)
        return Verdict::done();
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(kTemplates));
    if (r == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        const int row = templates.MaxRows() + 1;
        templates.setMaxRows(row);
        templates.setText(row, 1, q.Text(0).trimmed());
        templates.setText(row, 2, q.Text(1).trimmed());
        // The text is stored untrimmed, unlike code and name, so its own line breaks and indents
        // survive.
        templates.setText(row, 3, q.Text(2));
    }
    if (templates.MaxRows() > 0)
        templates.setActiveCell(1, 1);
    return Verdict::done();
}

void resetXrayTemplateCheck() { templateTableSeen().reset(); }

QString xrayReportPreview(const QString &ymd, const QString &no, const QString &finding)
{
    // Eight characters are taken as a date, so 20240305 shows as 2024-03-05; other lengths are
    // shown as they are. `no` follows directly, so a separator between the two has to come with
    // it.
    const QString t = ymd.trimmed();
    const QString shown = t.size() == 8 ? t.left(4) + u'-' + t.mid(4, 2) + u'-' + t.mid(6, 2) : t;
    return u'[' + shown + no + QStringLiteral("]\r\n") + finding;
}

QString xrayFindingWith(const QString &finding, const QString &text)
{
    // A finding of blanks alone counts as empty, and those blanks are dropped.
    if (trimSpaces(finding).isEmpty())
        return text;
    return finding + QStringLiteral("\r\n") + text;
}

Verdict xrayPhrasesLoad(SpreadModel &head, SpreadModel &entries, short listNo, const QString &largeGroup,
                        AdoConnection &db)
{
    Verdict out;
    head.setMaxRows(0);
    head.setMaxCols(5);
    // A failed read of the headings does not end the load: the entries are still read, and both
    // grids still get their spare rows.
    if (!readPhrases(head, QStringLiteral("SELECT ltitlecode_t, stitlecode_t, titlenm_t, ltitlecode_t, stitlecode_t"),
                     QStringLiteral(" AND code_t = '*'"), listNo, largeGroup, db))
        out = Verdict::dbError(db.Errors);
    whiteCodes(head);
    // Column 5 repeats the small code, so "*" here picks out the large groups.
    for (int r = 1; r <= head.MaxRows(); ++r)
        if (head.text(r, 5) == kStar)
            paintRow(head, r, Class_W_Const::Color_BlackWhite);
    head.setMaxRows(head.MaxRows() + kPhraseSpareRows);

    entries.setMaxRows(0);
    entries.setMaxCols(7);
    // The read stands before the test of `out.ok`, so it runs even after a failed heading read,
    // while the first error is the one kept.
    if (!readPhrases(entries,
                     QStringLiteral("SELECT ltitlecode_t, stitlecode_t, code_t, titlenm_t, ltitlecode_t, "
                                    "stitlecode_t, code_t"),
                     {}, listNo, largeGroup, db) &&
        out.ok)
        out = Verdict::dbError(db.Errors);
    whiteCodes(entries);
    for (int r = 1; r <= entries.MaxRows(); ++r) {
        // The small code is tested first, because a large-group row can carry "*" in the entry
        // code too and would otherwise get the small group's colour.
        if (entries.text(r, 6) == kStar)
            paintRow(entries, r, Class_W_Const::Color_BlackWhiteBlack);
        else if (entries.text(r, 7) == kStar)
            paintRow(entries, r, Class_W_Const::Color_BlackWhite);
    }
    // Added after the colouring, so the spare rows stay unpainted.
    entries.setMaxRows(entries.MaxRows() + kPhraseSpareRows);
    return out;
}

// Works in one pass, so a group row has to stand above its members: a parent key not yet seen
// leaves the node at the top level. The codes come from the repeated columns 5 to 7.
QList<PhraseNode> phraseTree(const SpreadModel &entries)
{
    QList<PhraseNode> out;
    QSet<QString> keys;
    for (int r = 1; r <= entries.MaxRows(); ++r) {
        const QString l = entries.text(r, 5), s = entries.text(r, 6), c = entries.text(r, 7);
        // Skips the spare rows that xrayPhrasesLoad appends.
        if (l.isEmpty() && s.isEmpty() && c.isEmpty())
            continue;
        const bool entry = s != kStar && c != kStar;
        const bool largeHeading = s == kStar;
        QString parent;
        if (!largeHeading)
            parent = entry ? l + u'^' + s : l;
        // Also covers large headings, whose parent is still empty here.
        if (!keys.contains(parent))
            parent.clear();
        PhraseNode n;
        n.parent = parent;
        n.key = nodeKey(l, s, c);
        n.entry = entry;
        const QString title = entries.text(r, 4);
        // The code fills exactly 10 characters, so titles start at the same position: "A12" gets
        // seven blanks, and a longer code is cut.
        n.text = entry ? entries.text(r, 3).leftJustified(10, u' ', true) + title : title;
        keys.insert(n.key);
        out << n;
    }
    return out;
}

// Compares the codes in columns 1 and 2 of both grids, trimmed. A heading row with blank codes
// matches the first entry row whose codes are blank as well.
int phraseGroupRow(const SpreadModel &head, int headRow, const SpreadModel &entries)
{
    const QString l = head.text(headRow, 1).trimmed(), s = head.text(headRow, 2).trimmed();
    for (int r = 1; r <= entries.MaxRows(); ++r)
        if (entries.text(r, 1).trimmed() == l && entries.text(r, 2).trimmed() == s)
            return r;
    return 1;
}

} // namespace orv::examdesks
