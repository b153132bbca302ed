/*
 * Reads a patient's treatment lines in one query, lays them out as a tree, a history grid and an
 * entry grid, and writes a changed line back. `physicHistoryRead` supplies the list, and the views
 * are built from it without further queries. The tree and the history grid depend on its order,
 * since they open a new date wherever the date differs from the line before. `physicDeskLines`
 * turns the same list into the snapshot that `physicLineSave` hands to `writeDeskLine`.
 */
#include "examdesks/worklist/physicdesk.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "app/text/typedtime.h"

using namespace orv::app;

namespace orv::examdesks {

namespace {

constexpr auto kPatientsOfDay = "SELECT COUNT(DISTINCT chartno_t) FROM physic_list WHERE ymd_t = ?";

// The left join keeps a line whose group and number have no catalogue entry. `physicHistoryRead`
// reads the columns by position, so a change of their order has to be made there too.
constexpr auto kPhysicHistory =
    "SELECT l.ymd_t, l.g_t, l.n_t, l.value_t, l.sttime_t, l.edtime_t, l.listrow_i, l.pre_t, s.nm_t, l.code_t, "
    "l.drname_t, l.labper_t, l.linekey_l "
    "FROM physic_list l LEFT JOIN physic_setup s ON l.g_t = s.g_t AND l.n_t = s.n_t "
    "WHERE l.chartno_t = ? ORDER BY l.ymd_t DESC, l.listrow_i ASC";

constexpr auto kPhysicLineSave =
    "UPDATE physic_list SET labper_t = ?, value_t = ?, sttime_t = ?, edtime_t = ? "
    "WHERE chartno_t = ? AND ymd_t = ? AND linekey_l = ?";

constexpr int kLabelBytes = 41;

QString dashedDate(const QString &ymd) { return ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2); }

// The name field of a line as the tree and the history grid write it.
QString lineName(const PhysicLine &l)
{
    // The heading test comes first, so a heading that is also free text shows its catalogue name
    // in brackets, not its own text.
    if (l.heading())
        return u'[' + l.name + u']';
    return u' ' + (l.freeText() ? l.pre : l.name);
}

// Row `r` of a lines grid: the line number in the row header, then group,
// number, code, `name`, times and result.
void putLine(SpreadModel &grid, int r, const PhysicLine &l, const QString &name)
{
    grid.setText(r, 0, QString::number(l.listRow));
    grid.setText(r, 1, l.g);
    grid.setText(r, 2, l.n);
    grid.setText(r, 3, l.code);
    grid.setText(r, 4, name);
    grid.setText(r, 5, l.stTime);
    grid.setText(r, 6, l.edTime);
    grid.setText(r, 7, l.value);
}

} // namespace

QString todayCountText(const QString &ymd, AdoConnection &db)
{
    DirectQuery q(db);
    // A count yields a row even for a day without lines, so such a day reads "당일 : 0명" and the
    // text without a number is left for a failed read.
    if (q.Open(Sql(kPatientsOfDay, {ymd})) != QueryResult::Rows || q.IsNull(0))
        return QStringLiteral("당일 : 명");
    return QStringLiteral("당일 : %1명").arg(q.Int(0));
}

PhysicHistory physicHistoryRead(const QString &chartNo, AdoConnection &db)
{
    PhysicHistory out;
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(kPhysicHistory, {chartNo.trimmed()}));
    if (r == QueryResult::Error) {
        out.verdict = Verdict::dbError(db.Errors);
        return out;
    }
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        PhysicLine l;
        // Trimmed because later tests compare exactly: `*` for a heading, `^` for free text, and
        // the date against the visit's date.
        l.ymd = q.Text(0).trimmed();
        l.g = q.Text(1).trimmed();
        l.n = q.Text(2).trimmed();
        l.value = q.Text(3).trimmed();
        l.stTime = q.Text(4).trimmed();
        l.edTime = q.Text(5).trimmed();
        l.listRow = q.Int(6);
        l.pre = q.Text(7).trimmed();
        l.name = q.Text(8).trimmed();
        l.code = q.Text(9).trimmed();
        l.drName = q.Text(10).trimmed();
        l.labPer = q.Text(11).trimmed();
        l.key = q.Int(12);
        out.lines << l;
    }
    return out;
}

QList<PhysicNode> physicTree(const QList<PhysicLine> &lines)
{
    QList<PhysicNode> out;
    QString date;
    for (int i = 0; i < lines.size(); ++i) {
        const PhysicLine &l = lines.at(i);
        // The first line opens a date even if its date is blank, which would otherwise equal the
        // empty start value. Two lines on 20240305 and one on 20240304 give the keys 20240305,
        // 202403051, 202403052, 20240304 and 202403043: the number runs on across the dates.
        if (i == 0 || l.ymd != date) {
            date = l.ymd;
            out << PhysicNode{{}, date, date};
        }
        out << PhysicNode{date, date + QString::number(i + 1),
                          Class_W_SubFunction::HFit_T(lineName(l), kLabelBytes) + l.value};
    }
    return out;
}

void fillPhysicHistory(const QList<PhysicLine> &lines, SpreadModel &grid)
{
    grid.setMaxRows(0);
    const QColor orange = WinColor_To_QColor(Class_W_Const::Color_Pinc);
    QString date;
    for (int i = 0; i < lines.size(); ++i) {
        const PhysicLine &l = lines.at(i);
        if (i == 0 || l.ymd != date) {
            date = l.ymd;
            const int sep = grid.MaxRows() + 1;
            grid.setMaxRows(sep);
            grid.setText(sep, 4, QStringLiteral("[ ") + dashedDate(date) + QStringLiteral(" ]"));
            // Starts at column 0 so that the row header is coloured with the rest of the
            // separator.
            for (int c = 0; c <= grid.MaxCols(); ++c)
                grid.setBackColor(sep, c, orange);
        }
        const int r = grid.MaxRows() + 1;
        grid.setMaxRows(r);
        putLine(grid, r, l, lineName(l));
    }
}

void fillPhysicEntry(const QList<PhysicLine> &lines, const QString &visitYmd, SpreadModel &grid)
{
    grid.setMaxRows(0);
    const QColor navy = WinColor_To_QColor(Class_W_Const::Color_BlackBlue);
    for (const PhysicLine &l : lines) {
        if (l.ymd != visitYmd)
            continue;
        const int r = grid.MaxRows() + 1;
        grid.setMaxRows(r);
        // The name goes in without the brackets or leading space of `lineName`; a heading is told
        // apart by its style instead.
        putLine(grid, r, l, l.freeText() ? l.pre : l.name);
        if (l.heading()) {
            grid.setForeColor(r, 4, navy);
            grid.setBold(r, 4, true);
            grid.setItalic(r, 4, true);
        }
    }
}

// The first list of each line holds the fields this desk leaves alone, the second those that
// `physicLineSave` overwrites.
QList<DeskLine> physicDeskLines(const QList<PhysicLine> &lines, const QString &ymd)
{
    QList<DeskLine> out;
    for (const PhysicLine &l : lines)
        if (l.ymd == ymd)
            out << DeskLine{l.listRow, l.key, {l.drName, l.g, l.n, l.code, l.pre}, {l.labPer, l.value, l.stTime, l.edTime}};
    return out;
}

Verdict physicTypedCellCheck(const SpreadModel &entry, int col, const QString &text)
{
    if (col != 5 && col != 6)
        return Verdict::done();
    return readTypedTime(text, entry.text(0, col)).verdict();
}

DeskLineWrite physicLineSave(const PhysicLineEntry &e, const QString &userName, AdoConnection &db)
{
    using Class_W_SubFunction::StringOverCheck;
    // Without a line number the result is the default one, and the database is not touched.
    if (e.listRow <= 0)
        return {};
    const QString chartNo = e.chartNo.trimmed();
    // The order must match both the SET list of `kPhysicLineSave` and the second list in
    // `physicDeskLines`: user, result, start, end.
    const QStringList desk{StringOverCheck(userName, 20), StringOverCheck(e.result, 50), StringOverCheck(e.stTime, 10),
                           StringOverCheck(e.edTime, 10)};
    // The line's key is handed in by `writeDeskLine`, so the update is built only once that
    // function has settled on a line.
    return writeDeskLine(db, physicLineTable(), chartNo, e.ymd, e.read, e.listRow, desk, [&](int key) {
        return Sql(kPhysicLineSave, {desk.at(0), desk.at(1), desk.at(2), desk.at(3), chartNo, e.ymd, key});
    });
}

} // namespace orv::examdesks
