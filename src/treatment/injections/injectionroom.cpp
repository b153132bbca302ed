/*
 * Reads one day's outpatient visits with injection items from `list` and one visit's order lines
 * from `chart_slip`, and lays both out in spreadsheet grids. For the waiting list,
 * readInjectionWaitingList turns rows into WaitingVisit values, fillWaitingList writes and sorts
 * them, and its counts go on to waitingCaption. For a chosen visit, readVisitInjectionOrders feeds
 * fillVisitOrders, and fillVisitHead then completes row 1 of the same grid. That order matters,
 * because fillVisitOrders blanks row 1. The readers keep a failed read apart from an empty result,
 * and nothing here writes to the database.
 */
#include "treatment/injections/injectionroom.h"

#include "app/db/directquery.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "app/text/numbertext.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

// Builds conditions to append to a WHERE clause that already exists, hence the leading AND.
// `alias` is empty for the plain count and "l." for the joined read, where waitingOnly gives " AND
// l.SW_Etc2_I < 11". No placeholders are added, so the callers' argument list stays just the date.
QString filterTail(const WaitingFilter &filter, const QString &alias)
{
    QString tail;
    // Together with the callers' `SW_Etc2_I > 0` this leaves the marks 1 to 10.
    if (filter.waitingOnly)
        tail += QStringLiteral(" AND %1SW_Etc2_I < 11").arg(alias);
    if (filter.paidOnly)
        tail += QStringLiteral(" AND %1Sw_SuNap_I = 1").arg(alias);
    return tail;
}

} // namespace

// Must keep the same WHERE conditions as readInjectionWaitingList, or the count and the list drift
// apart. There is no join to `person` here, so the number can be higher than the number of rows
// the list shows.
std::optional<int> countInjectionVisits(const QString &ymd, const WaitingFilter &filter, AdoConnection &db)
{
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(QStringLiteral("SELECT COUNT(chartno_t) FROM list WHERE ymd_t = ? AND ipwe_i = 1 "
                                                    "AND SW_Etc2_I > 0")
                                         + filterTail(filter, QString()),
                                     {ymd}));
    if (r == QueryResult::Error)
        return std::nullopt;
    return r == QueryResult::Rows ? q.Int(0) : 0;
}

// The rows come without an ORDER BY; fillWaitingList puts them in their final order.
std::optional<QList<WaitingVisit>> readInjectionWaitingList(const QString &ymd, const WaitingFilter &filter,
                                                            AdoConnection &db)
{
    DirectQuery q(db);
    const QueryResult r = q.Open(
        Sql(QStringLiteral("SELECT l.chartno_t, p.jumin_t, l.nm_t, l.age_t, l.timejinrou_t, l.timejubsu_t, "
                           "l.SW_Etc2_I, l.Sw_SuNap_I, l.kwa_i FROM list l LEFT JOIN person p ON l.chartno_t = p.chartno_t "
                           "WHERE l.ymd_t = ? AND l.ipwe_i = 1 AND l.SW_Etc2_I > 0")
                + filterTail(filter, QStringLiteral("l.")),
            {ymd}));
    if (r == QueryResult::Error)
        return std::nullopt;
    QList<WaitingVisit> out;
    // The result is tested again in the loop condition, so an answer without rows gives an empty
    // list and not nullopt.
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext()) {
        // Column 1 is p.jumin_t, which the LEFT JOIN leaves null when no `person` row matches the
        // chart number.
        if (q.IsNull(1))
            continue; // a visit without a patient row
        out.append({q.Text(0).trimmed(), q.Text(1).trimmed(), q.Text(2).trimmed(), q.Text(3).trimmed(),
                    q.Text(4).trimmed(), q.Text(5).trimmed(), q.Int(6), q.Int(7), short(q.Int(8))});
    }
    return out;
}

// Index 6 is the 7th character, so the digits must be stored without a separator before it. A text
// of six characters or fewer yields a null QChar and falls to "여", as does any character other
// than 1, 3 or 5.
QString sexOfJumin(const QString &jumin)
{
    const QChar c = jumin.size() > 6 ? jumin.at(6) : QChar();
    return c == u'1' || c == u'3' || c == u'5' ? QStringLiteral("남") : QStringLiteral("여");
}

// Appends one row per visit below the headings and counts in the same pass, then sorts the
// finished block. The flags are written as "1" and "0", so that columns 3 and 8 serve both as
// check marks and as sort keys.
WaitingCounts fillWaitingList(SpreadModel &grid, const QList<WaitingVisit> &visits)
{
    // Cuts the grid back to its two heading rows, which drops the visits of an earlier fill.
    grid.setMaxRows(2);
    WaitingCounts counts;
    for (const WaitingVisit &v : visits) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        // The first visit lands in row 3 and gets number 1.
        grid.setText(row, 2, QString::number(row - 2));
        grid.setText(row, 3, QString::number(v.paid));
        grid.setText(row, 4, v.chartNo);
        grid.setText(row, 5, v.nm);
        grid.setText(row, 6, sexOfJumin(v.jumin));
        grid.setText(row, 7, v.age);
        // A mark of 3 means three items waiting and shows "0"; once given it is 13 and shows "1".
        // The same limit of 10 decides `counts.done` below.
        grid.setText(row, 8, v.mark > 10 ? QStringLiteral("1") : QStringLiteral("0"));
        grid.setText(row, 9, v.timeJinrou);
        grid.setText(row, 10, v.timeJubsu);
        grid.setText(row, 12, QString::number(v.kwa));
        ++counts.total;
        if (v.mark > 10)
            ++counts.done;
    }
    if (counts.total >= 2) {
        // Least significant key first: the sort is stable.
        const int last = grid.MaxRows();
        const int lastCol = grid.MaxCols();
        // The block starts at column 3, which leaves the running numbers in column 2 where they
        // are. The three passes sort by time, then paid, then given; the last pass decides first,
        // and each earlier one survives only among equal rows. Reordering the calls changes the
        // priority.
        grid.sortBlock(3, 3, lastCol, last, 9, Qt::DescendingOrder);
        grid.sortBlock(3, 3, lastCol, last, 3, Qt::DescendingOrder);
        grid.sortBlock(3, 3, lastCol, last, 8, Qt::AscendingOrder);
    }
    return counts;
}

// The waiting number is derived, not counted: a total of 5 with 2 done shows 5, 3 and 2.
QString waitingCaption(const WaitingCounts &counts)
{
    return QStringLiteral(" [ 주사실 대기자 ] - 총 %1명, 대기 %2명, 완료 %3")
        .arg(counts.total)
        .arg(counts.total - counts.done)
        .arg(counts.done);
}

// Takes the visit by chart number, date and department, the same key fillVisitHead uses. Lines
// that agree in both item and class have no further sort key, so their order among themselves is
// up to the database.
std::optional<QList<InjectionOrderLine>> readVisitInjectionOrders(const QString &chartNo, const QString &ymd, short kwa,
                                                                  bool injectionsOnly, AdoConnection &db)
{
    DirectQuery q(db);
    // The parentheses around the OR are needed: AND binds tighter, and without them rows with Sw_I
    // = 3 would come from every visit.
    QString text = QStringLiteral("SELECT Sw_I, Code_T, Nm_T, Hang_T, Mok_T, Ps_I, Dos_S, YB_T, Day_S FROM chart_slip "
                                  "WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1 AND (Sw_I = 2 OR Sw_I = 3)");
    if (injectionsOnly)
        text += QStringLiteral(" AND (hang_t = '04' OR (hang_t = 'XX' AND mok_t = '05'))");
    text += QStringLiteral(" ORDER BY hang_t, mok_t");
    const QueryResult r = q.Open(Sql(text, {chartNo.trimmed(), ymd, kwa}));
    if (r == QueryResult::Error)
        return std::nullopt;
    QList<InjectionOrderLine> out;
    for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
        out.append({q.Int(0), q.Text(1).trimmed(), q.Text(2).trimmed(), q.Text(3).trimmed(), q.Text(4).trimmed(),
                    q.Int(5), q.Num(6), q.Text(7).trimmed(), q.Num(8)});
    return out;
}

// Writes one row per line from row 2 on. Rows with `sw` 2 get no dose, times or days, so their
// columns 3 to 5 stay empty.
void fillVisitOrders(SpreadModel &grid, const QList<InjectionOrderLine> &lines)
{
    // One row is kept for the head and then blanked, so that a visit without a head does not show
    // the previous visit's department and days.
    grid.setMaxRows(1);
    for (int c = 1; c <= grid.MaxCols(); ++c)
        grid.setText(1, c, QString());
    for (const InjectionOrderLine &l : lines) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        grid.setText(row, 1, l.code);
        grid.setText(row, 2, l.nm);
        if (l.sw == 3) {
            if (l.ps != 0 || l.hang == QLatin1String("03")) {
                // digitValue gives -1 for a character that is no digit, and an empty usage counts
                // as 0; both become 1 time, which also keeps the division below from dividing by
                // zero. With a dose of 1.5 and a usage starting with "3", times is 3 and 0.5 goes
                // into SaSa_O_Ip_Sosu2.
                const int first = l.yb.isEmpty() ? 0 : l.yb.at(0).digitValue();
                const int times = first > 0 ? first : 1;
                grid.setText(row, 3, shortestText(Class_W_SubFunction::SaSa_O_Ip_Sosu2(float(l.dos / times))));
                grid.setText(row, 4, QString::number(times));
            } else {
                // An undivided dose goes whole into column 4, and column 3 stays empty.
                grid.setValue(row, 4, l.dos);
            }
            grid.setValue(row, 5, l.day);
        }
        grid.setText(row, 6, l.yb);
        grid.setText(row, 7, QString::number(l.ps));
        // Rows lacking a code or a name keep the grid's own text colour; an item not listed here
        // gets black.
        if (!l.code.isEmpty() && !l.nm.isEmpty()) {
            WinColor colour = Class_W_Const::Color_Black;
            if (l.hang == QLatin1String("02"))
                colour = Class_W_Const::Color_Blue;
            else if (l.hang == QLatin1String("04"))
                colour = Class_W_Const::Color_BlackYellow;
            else if (l.hang == QLatin1String("08"))
                colour = Class_W_Const::Color_Green;
            else if (l.hang == QLatin1String("10"))
                colour = Class_W_Const::Color_BlackWhiteBlack;
            else if (l.hang == QLatin1String("XX"))
                colour = Class_W_Const::Color_Red;
            for (int c = 1; c <= grid.MaxCols(); ++c)
                grid.setForeColor(row, c, WinColor_To_QColor(colour));
        }
    }
}

// Call it after fillVisitOrders, which clears the row written here. A visit without a head returns
// true and leaves row 1 as it is, so the result tells only whether the read worked.
bool fillVisitHead(SpreadModel &grid, const QString &chartNo, const QString &ymd, short kwa, AdoConnection &db)
{
    DirectQuery q(db);
    const QueryResult r = q.Open(Sql(QStringLiteral("SELECT JinRouKwa_I, DefDay_T FROM chart_head WHERE chartno_t = ? "
                                                    "AND ymd_t = ? AND kwa_i = ? AND ipwe_i = 1"),
                                     {chartNo.trimmed(), ymd, kwa}));
    if (r == QueryResult::Error)
        return false;
    if (r == QueryResult::Rows) {
        grid.setText(1, 1, Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(short(q.Int(0)))));
        grid.setText(1, 2, q.Text(1).trimmed());
    }
    return true;
}

} // namespace orv::treatment
