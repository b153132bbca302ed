/*
 * Carries standing prescriptions from the database to the chart's grids, and chart rows back into
 * a line list. `rt_head` rows become tree nodes; the lines of a chosen code are read into
 * Sp_W_RtList, and the copying methods work from that grid, not from the database, so it has to be
 * filled first. A single line and a whole prescription share one routine, steered by the window
 * variant and a `whole` flag, which sends each line to the diagnosis or order grid by its kind.
 */
#include "chartwin/picklists/standingrx.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "chart/grids/disgrid.h"
#include "chart/grids/slipgrid.h"
#include "chart/grids/slipnumbers.h"
#include "chart/screen/chartheader.h"

#include <QSet>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

namespace {

// rtTreeNodes accepts only a parent it has already passed, so group rows holding "*" must come
// before their members. The sort gives this where "*" collates ahead of the characters used in
// codes.
constexpr auto kRtHeadRows =
    "SELECT ltitlecode_t, stitlecode_t, rtcode_t, titlenm_t FROM rt_head ORDER BY ltitlecode_t, stitlecode_t, rtcode_t";
constexpr auto kRtLinesOfCode =
    "SELECT Code_T, Nm_T, Dos_S, Day_S, YB_T, Ps_I, Sw_I FROM rt_slip WHERE CI_EQ(rtcode_t, ?)";

constexpr int kRtTreeIndex = 4;

QString rtStar() { return QStringLiteral("*"); }

// The usage stays off the dialog's line for physiotherapy, examinations,
// radiology, CT, MRI and meals.
bool usageDropped(int boHum, int ilBan)
{
    return boHum == 24 || (boHum >= 30 && boHum <= 39) || ilBan == 7 || (ilBan >= 13 && ilBan <= 18);
}

struct RtLine {
    QString code;
    QString name;
    double dos = 0;
    double day = 0;
    QString yb;
    short ps = 0;
    int kind = 0;
};

RtLine readRtLine(const ChartScreen &s, int row, const orv::app::SetupRecord &setup)
{
    const SpreadModel &g = s.Sp_W_RtList;
    RtLine l{trimSpaces(g.text(row, 1)), trimSpaces(g.text(row, 2)), orv::chart::slipNumber(g, row, 3),
             orv::chart::slipNumber(g, row, 4),
             trimSpaces(g.text(row, 5)), short(g.value(row, 6)), int(g.value(row, 7))};
    // Zeroed in the copy only: the grid keeps the stored flag, and both the single-line and the
    // whole copy pass through here.
    if (orv::chart::IpWePanel_To_IpWe_I(s) == Class_W_Const::Chart_IpWon && setup.User.Etc_Ip_Rt_WonNe_B)
        l.ps = 0;
    return l;
}

void rtCursorAfterLines(ChartScreen &s)
{
    // setActiveCell takes the column first, unlike text and setText, which take the row first.
    // With 12 as the last used row this selects column 4 of row 13.
    s.Sp_W_Slip.setActiveCell(4, orv::chart::SlipSpread_LastRow_I(s.Sp_W_Slip) + 1);
}

} // namespace

namespace orv::chartwin::Picks {
namespace {

// One line into the chart; `whole` for the whole-prescription copy.
PickFocus rtLineInto(ChartScreen &s, const RtLine &l, bool whole, const ChartEntry &entry,
                     const orv::app::SetupRecord &setup)
{
    const bool doctor = s.variant == ChartVariant::Doctor;
    // False in one case only: a single line clicked in the doctor's chart, where an order's row is
    // looked up without the check.
    const bool duplicateCheck = whole || !doctor;
    const bool dupOption = setup.User.Cho_DuplicateCheck_B;
    switch (l.kind) {
    case 1: {
        if (l.code.isEmpty())
            return PickFocus::None;
        const int d = orv::chart::DisSpread_NotInRow_I(s.Sp_W_Dis, s.variant, l.code, setup.User.Dis_KwaRule_I);
        if (d == 0)
            return PickFocus::None;
        s.Sp_W_Dis.setText(d, 1, l.code);
        s.Sp_W_Dis.setActiveCell(1, d);
        if (entry.disEnter)
            entry.disEnter(s, d);
        // Set again because the callback gets the whole screen and may leave another cell active.
        s.Sp_W_Dis.setActiveCell(1, d);
        return PickFocus::Dis;
    }
    case 2:
        if (!l.name.isEmpty()) {
            // `whole` has no say here: in a whole copy the doctor's chart checks orders for
            // duplicates but not text lines.
            const int r = orv::chart::SlipSpread_NotInRow_I(s.Sp_W_Slip, s.variant, l.code, !doctor, QString(), dupOption);
            if (r != 0)
                s.Sp_W_Slip.setText(r, 2, l.name);
        }
        return PickFocus::Slip;
    case 3: {
        const int r = orv::chart::SlipSpread_NotInRow_I(s.Sp_W_Slip, s.variant, l.code, duplicateCheck, QString(),
                                                        dupOption);
        if (l.code.isEmpty() || r == 0)
            return PickFocus::Slip;
        // The two settings read in opposite senses: Cho_RepOldNameUse_B true keeps the stored
        // name, Cho_RtMediNameUse_B true drops it. A dropped name reaches the callback as an empty
        // string.
        bool keepName = setup.User.Cho_RepOldNameUse_B;
        if (whole && doctor)
            keepName = !setup.User.Cho_RtMediNameUse_B;
        s.Sp_W_Slip.setText(r, 1, l.code);
        s.Sp_W_Slip.setActiveCell(1, r);
        if (entry.slipCodeEnter)
            entry.slipCodeEnter(s, r, l.code, l.dos, l.day, l.yb, l.ps, keepName ? l.name : QString(), whole || !doctor);
        return PickFocus::Slip;
    }
    default:
        return PickFocus::None;
    }
}

} // namespace

std::optional<QList<RtHeadRow>> rtHeadRows(AdoConnection &db)
{
    QList<RtHeadRow> rows;
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kRtHeadRows));
    if (found == QueryResult::Error)
        return std::nullopt;
    // A result that is neither Error nor Rows falls through to an empty list, which callers can
    // tell from the nullopt of a failed read.
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            rows << RtHeadRow{trimSpaces(rs.Fields(0).toString()), trimSpaces(rs.Fields(1).toString()),
                              trimSpaces(rs.Fields(2).toString()), trimSpaces(rs.Fields(3).toString())};
    return rows;
}

// Builds keys and links in one pass. Rows (A, *, *), (A, 01, *), (A, 01, X1) give "A^*^*", then
// "A^01^*" under it, then "A^01^X1" under that.
QList<ChartScreen::TreeNode> rtTreeNodes(const QList<RtHeadRow> &rows)
{
    QList<ChartScreen::TreeNode> nodes;
    QSet<QString> keys;
    for (const RtHeadRow &h : rows) {
        ChartScreen::TreeNode n;
        const QString caret = QStringLiteral("^");
        if (h.small == rtStar()) {
            n.key = h.large + QStringLiteral("^*^*");
        } else if (h.code == rtStar()) {
            n.key = h.large + caret + h.small + QStringLiteral("^*");
            n.parent = h.large + QStringLiteral("^*^*");
        } else {
            n.key = h.large + caret + h.small + caret + h.code;
            n.parent = h.large + caret + h.small + QStringLiteral("^*");
        }
        const bool group = h.small == rtStar() || h.code == rtStar();
        // The width 10 is shared with RtList_To_Chart and RtList_Code_Apply, which cut the code
        // back out of the first 10 characters of the text.
        n.text = group ? h.title : h.code.leftJustified(10, QLatin1Char(' ')) + h.title;
        n.picture = group ? 1 : 3;
        if (!keys.contains(n.parent))
            n.parent.clear();
        keys.insert(n.key);
        nodes << n;
    }
    return nodes;
}

Verdict RtHead_Tree_Load(ChartScreen &s, AdoConnection &db)
{
    const std::optional<QList<RtHeadRow>> rows = rtHeadRows(db);
    // Assigned on failure too, so the nodes of an earlier load do not outlive a failed read.
    s.Tree_W_Select.at(kRtTreeIndex) = rtTreeNodes(rows.value_or(QList<RtHeadRow>()));
    return rows ? Verdict::done() : Verdict::dbError(db.Errors);
}

Verdict RtList_Search(SpreadModel &sp, const QString &rtCode, AdoConnection &db)
{
    // Emptied before the query, so a failed read cannot leave another prescription's lines ready
    // to be copied.
    sp.setMaxRows(0);
    sp.setMaxCols(std::max(sp.MaxCols(), kRtCols));
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kRtLinesOfCode, {trimSpaces(rtCode)}));
    if (found == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = sp.MaxRows() + 1;
            sp.setMaxRows(r);
            const int kind = rs.Fields(6).toInt();
            sp.setText(r, 1, trimSpaces(rs.Fields(0).toString()));
            sp.setText(r, 2, trimSpaces(rs.Fields(1).toString()));
            if (kind == 3) {
                sp.setValue(r, 3, rs.Fields(2).toDouble());
                sp.setValue(r, 4, rs.Fields(3).toDouble());
            }
            sp.setText(r, 5, trimSpaces(rs.Fields(4).toString()));
            sp.setText(r, 6, QString::number(rs.Fields(5).toInt()));
            sp.setText(r, 7, QString::number(kind));
            if (kind == 1)
                for (int c = 1; c <= kRtCols; ++c)
                    sp.setBackColor(r, c, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
        }
    return Verdict::done();
}

PickFocus RtLine_To_Chart(ChartScreen &s, int row, const ChartEntry &entry, const orv::app::SetupRecord &setup)
{
    if (row < 1 || row > s.Sp_W_RtList.MaxRows())
        return PickFocus::None;
    const RtLine l = readRtLine(s, row, setup);
    const PickFocus f = rtLineInto(s, l, false, entry, setup);
    // The cursor moves even when rtLineInto found no row for the line, for instance for a
    // duplicate.
    if (l.kind == 2 || l.kind == 3) {
        rtCursorAfterLines(s);
        return PickFocus::Slip;
    }
    return f;
}

bool RtList_To_Chart(ChartScreen &s, const QString &nodeText, bool hasChildren, const ChartEntry &entry,
                     const orv::app::SetupRecord &setup)
{
    const QString code = trimSpaces(nodeText.left(10));
    if (hasChildren || code.isEmpty() || code == QLatin1String("^") || s.Sp_W_RtList.MaxRows() == 0)
        return false;
    for (int r = 1; r <= s.Sp_W_RtList.MaxRows(); ++r)
        rtLineInto(s, readRtLine(s, r, setup), true, entry, setup);
    rtCursorAfterLines(s);
    if (s.variant == ChartVariant::Doctor)
        orv::chart::SlipSpread_Color_Set(s.Sp_W_Slip);
    return true;
}

RtCodeApply RtList_Code_Apply(ChartScreen &s, const QString &code, const ChartEntry &entry,
                              const orv::app::SetupRecord &setup, AdoConnection &db)
{
    const QList<ChartScreen::TreeNode> &tree = s.Tree_W_Select.at(kRtTreeIndex);
    const QString wanted = trimSpaces(code).toUpper();
    if (tree.isEmpty() || wanted.isEmpty())
        return RtCodeApply::NoTree;
    // Keys that some node names as its parent mark groups; these are skipped below, so a group
    // with members is not matched by the start of its title.
    QSet<QString> parents;
    for (const ChartScreen::TreeNode &n : tree)
        parents.insert(n.parent);
    for (const ChartScreen::TreeNode &n : tree) {
        if (parents.contains(n.key) || trimSpaces(n.text.left(10)).toUpper() != wanted)
            continue;
        if (!RtList_Search(s.Sp_W_RtList, trimSpaces(n.text.left(10)), db).ok)
            return RtCodeApply::ReadFailed;
        // `false` holds because nodes with children were skipped above. The return value is not
        // used, so a prescription without lines also ends as Copied.
        RtList_To_Chart(s, n.text, false, entry, setup);
        return RtCodeApply::Copied;
    }
    return RtCodeApply::NotFound;
}

void RtInsert_FromChart(const ChartScreen &s, SpreadModel &lines)
{
    lines.setMaxRows(0);
    lines.setMaxCols(std::max(lines.MaxCols(), kRtCols));
    // Cells count from 0 and grid columns from 1. A diagnosis passes two cells, so its columns 3
    // to 6 stay empty.
    const auto add = [&lines](const QStringList &cells, int kind) {
        const int r = lines.MaxRows() + 1;
        lines.setMaxRows(r);
        for (int c = 0; c < cells.size(); ++c)
            lines.setText(r, c + 1, cells.at(c));
        lines.setText(r, 7, QString::number(kind));
    };
    for (int r = 1; r <= s.Sp_W_Dis.MaxRows(); ++r) {
        const QString code = trimSpaces(s.Sp_W_Dis.text(r, 1)), name = trimSpaces(s.Sp_W_Dis.text(r, 2));
        if (!code.isEmpty() && !name.isEmpty())
            add({code, name}, 1);
    }
    const SpreadModel &slip = s.Sp_W_Slip;
    for (int r = 2; r <= slip.MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 6; ++c)
            cells << trimSpaces(slip.text(r, c));
        if (cells.at(0).isEmpty() && cells.at(1).isEmpty())
            continue;
        // cells[4] is grid column 5, the usage; columns 20 and 23 of the order row decide whether
        // it is kept.
        if (usageDropped(int(slip.value(r, 20)), int(slip.value(r, 23))))
            cells[4].clear();
        add(cells, cells.at(0).isEmpty() ? 2 : 3);
    }
    // Added last, because `add` appends after MaxRows and would otherwise write below the blank
    // rows.
    if (s.variant == ChartVariant::Doctor)
        lines.setMaxRows(lines.MaxRows() + kRtSpareRows);
}

} // namespace orv::chartwin::Picks
