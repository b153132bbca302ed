/*
 * Supplies statements with their order lines without querying for each one. When a statement
 * outside the current window is asked for, the visits and the order lines of a whole run of
 * statements are read by two queries, joined in memory and kept per chart. Each statement then
 * picks its own lines from its chart by testing the visit attached to every line. The window is
 * remembered by row positions only, so the same row list has to be passed while it is in use.
 */
#include "claims/master/linebatch.h"

#include "app/db/directquery.h"
#include "claims/master/masterstatement.h"
#include "claims/master/statementtypes.h"

#include <QSet>

#include <algorithm>

using orv::app::DirectQuery;
using orv::app::QueryResult;
using orv::app::Sql;

namespace orv::claims::master {

namespace {

// The visits of the statements' charts: each order line takes its
// visit's columns (a line without a visit and chart head is none).
constexpr auto kBatchVisits =
    "SELECT l.chartno_t, l.ymd_t, l.kwa_i, l.ipwe_i, l.sw_etc4_i, l.bunbohum_i, l.bunjinrou_i, l.johapno_t,"
    " l.jungno_t, l.bunchojejin_i, h.defday_t"
    " FROM list l INNER JOIN chart_head h ON l.chartno_t = h.chartno_t AND l.kwa_i = h.kwa_i"
    " AND l.ipwe_i = h.ipwe_i AND l.ymd_t = h.ymd_t WHERE l.ymd_t >= ? AND l.ymd_t <= ?";
// Positions in the SELECT list above; a column added or moved there has to move here too.
enum BatchVisitColumn { VbChartNo, VbYmd, VbKwa, VbIpWe, VbGroup, VbBunBoHum, VbBunJinRou, VbJohapNo, VbJungNo,
                        VbBunChoJeJin, VbDefDay };

// The text ends inside its WHERE clause because read() still appends the chart and code
// conditions; the sort order is therefore kept apart and added last.
constexpr auto kBatchLines =
    "SELECT s.chartno_t, s.row_i, s.kwa_i, s.ipwe_i, s.ymd_t, s.sw_i, s.code_t, s.nm_t, s.yb_t, s.dosask_s,"
    " s.day_s, s.hang_t, s.mok_t, s.bunchonggu_i, s.i_ii_i, s.codey_t, s.danga_s, s.jumsu_s, s.sutakhosno_t,"
    " s.hakincode_t, s.wonnesayou_i FROM chart_slip s"
    " WHERE s.hang_t <> '' AND s.mok_t <> '' AND s.hang_t <> 'XX' AND s.sw_i <> 2 AND s.ps_i = 0"
    " AND s.ymd_t >= ? AND s.ymd_t <= ?";
enum BatchLineColumn {
    BChartNo, BRow, BKwa, BIpWe, BYmd, BSw, BCode, BNm, BYb, BDosAsk, BDay, BHang, BMok, BBunChongGu, BI_II, BCodeY,
    BDanGa, BJumSu, BSuTakHosNo, BHakInCode, BWonNeSaYou
};
// The merge order within each chart; the chart first lets the database
// sort chart by chart. Rows that tie on the merge order differ in
// department or in/out only.
constexpr auto kBatchOrder =
    " ORDER BY s.chartno_t, s.hang_t, s.mok_t, s.codey_t, s.sutakhosno_t, s.wonnesayou_i, s.danga_s, s.dosask_s,"
    " s.ymd_t, s.row_i, s.kwa_i, s.ipwe_i";

// A visit as its order lines take it.
struct BatchVisit {
    // Date, department and in/out kind together match an order line to its visit within one chart.
    QString ymd;
    short kwa = 0;
    short ipwe = 0;
    LineBatch::Line columns; // the visit's columns of a line
};

// Fills only the parts of a line that come from the visit; readBatchLine() adds the rest from the
// order row.
BatchVisit readBatchVisit(const DirectQuery &rs)
{
    BatchVisit v;
    v.ymd = rs.Text(VbYmd);
    v.kwa = short(rs.Int(VbKwa));
    v.ipwe = short(rs.Int(VbIpWe));
    LineBatch::Line &c = v.columns;
    c.visit.ymd = v.ymd;
    c.visit.group = short(rs.Int(VbGroup));
    c.visit.bunBoHum = short(rs.Int(VbBunBoHum));
    c.visit.bunJinRou = short(rs.Int(VbBunJinRou));
    c.visit.ipwe = v.ipwe;
    c.visit.johapNo = rs.Text(VbJohapNo);
    c.visit.jungNo = rs.Text(VbJungNo);
    c.line.bunChoJeJin = short(rs.Int(VbBunChoJeJin));
    c.line.defDay = rs.Text(VbDefDay);
    return v;
}

// The order line of the row with its visit's columns; false when the
// line has no visit.
bool readBatchLine(const DirectQuery &rs, const QList<BatchVisit> &visits, LineBatch::Line *b)
{
    // Kept untrimmed here, since it is compared with the visit's date as stored; only the copy in
    // the order line is trimmed.
    const QString ymd = rs.Text(BYmd);
    const short kwa = short(rs.Int(BKwa));
    const short ipwe = short(rs.Int(BIpWe));
    // The first visit that matches is taken, so an order line is added once even if the chart has
    // several visits with the same key.
    const auto visit = std::find_if(visits.cbegin(), visits.cend(), [&](const BatchVisit &v) {
        return v.ymd == ymd && v.kwa == kwa && v.ipwe == ipwe;
    });
    if (visit == visits.cend())
        return false;
    *b = visit->columns;
    OrderLine &l = b->line;
    l.row = short(rs.Int(BRow));
    l.kwa = kwa;
    l.ipwe = ipwe;
    l.ymd = ymd.trimmed();
    l.sw = short(rs.Int(BSw));
    l.code = rs.Text(BCode);
    l.nm = rs.Text(BNm);
    l.yb = rs.Text(BYb);
    l.dosAsk = float(rs.Num(BDosAsk));
    l.day = float(rs.Num(BDay));
    l.hang = rs.Text(BHang);
    l.mok = rs.Text(BMok);
    l.bunChongGu = short(rs.Int(BBunChongGu));
    l.i_ii = short(rs.Int(BI_II));
    l.codeY = rs.Text(BCodeY);
    l.danGa = float(rs.Num(BDanGa));
    l.jumSu = float(rs.Num(BJumSu));
    l.suTakHosNo = rs.Text(BSuTakHosNo);
    l.hakInCode = rs.Text(BHakInCode);
    l.wonNeSaYou = short(rs.Int(BWonNeSaYou));
    return true;
}

} // namespace

// Only null texts rule a statement out; an empty but non-null card number is still compared with
// the visit's.
bool readsVisits(const BuildRow &row)
{
    if (row.chartNo.isNull() || row.johapNo.isNull() || row.jungNo.isNull())
        return false;
    if (takesClaimPeriod(row.askSw))
        return !row.claimStart.isNull() && !row.claimEnd.isNull();
    // Without a listed day nothing could match, and visitSpan() would have no dates to give.
    return !row.days.isEmpty();
}

bool takesVisit(const VisitColumns &v, const BuildRow &row, const StatementType &t)
{
    if (v.group != row.group || v.johapNo != row.johapNo || v.jungNo != row.jungNo)
        return false;
    // Dates are compared as text, which follows the calendar for "YYYYMMDD"; both ends of the
    // claim period are included.
    if (takesClaimPeriod(row.askSw) ? v.ymd < row.claimStart || v.ymd > row.claimEnd : !row.days.contains(v.ymd))
        return false;
    // A type without classes skips the dialysis and in/out tests as well.
    if (t.classes.isEmpty())
        return true;
    // Value 1 takes only visits with bunJinRou 5, value 2 only the others, and other values do not
    // test it.
    if ((t.dialysis == 1 && v.bunJinRou != 5) || (t.dialysis == 2 && v.bunJinRou == 5))
        return false;
    return t.classes.contains(v.bunBoHum) && v.ipwe == t.ipWe;
}

std::pair<QString, QString> visitSpan(const BuildRow &row)
{
    if (takesClaimPeriod(row.askSw))
        return {row.claimStart, row.claimEnd};
    if (row.days.isEmpty())
        return {};
    // The listed days need not be sorted: "20240315", "20240302" gives "20240302" to "20240315".
    const auto [first, last] = std::minmax_element(row.days.cbegin(), row.days.cend());
    return {*first, *last};
}

namespace {

// What one read covers: the charts of the statements that read lines and
// the dates all their lines lie between.
struct BatchScope {
    QStringList charts;
    QString first;
    QString last;
};

// Spans the dates of all the statements that can take visits: 1 to 10 March and 5 to 31 March give
// 1 to 31 March. This can be wider than any single statement's span, so the lines read still have
// to pass takesVisit().
BatchScope batchScope(const QList<BuildRow> &rows, qsizetype from, qsizetype to)
{
    BatchScope scope;
    QSet<QString> seen;
    bool dated = false;
    const auto widen = [&scope, &dated](const QString &start, const QString &end) {
        if (!dated || start < scope.first)
            scope.first = start;
        if (!dated || end > scope.last)
            scope.last = end;
        dated = true;
    };
    for (qsizetype i = from; i < to; ++i) {
        const BuildRow &row = rows[i];
        if (!readsVisits(row))
            continue;
        const auto [start, end] = visitSpan(row);
        widen(start, end);
        // A chart may have several statements in the window; it is listed once, in order of first
        // appearance.
        if (!seen.contains(row.chartNo)) {
            seen.insert(row.chartNo);
            scope.charts << row.chartNo;
        }
    }
    return scope;
}

} // namespace

// The window is set before anything is read, so a failed read also covers it and is not repeated
// for each of its statements. With 600 rows, a start at 250 covers rows 250 to 499 and a start at
// 500 covers 500 to 599.
void LineBatch::read(const QList<BuildRow> &rows, qsizetype from)
{
    m_from = from;
    m_to = std::min(rows.size(), from + kStatements);
    m_byChart.clear();
    m_failed = false;
    m_error.clear();
    const BatchScope scope = batchScope(rows, m_from, m_to);
    // No statement here can take a visit, so no query is run and the read counts as successful
    // with no lines.
    if (scope.charts.isEmpty())
        return;
    QHash<QString, QList<BatchVisit>> visits;
    {
        Sql q(kBatchVisits, {scope.first, scope.last});
        q.andIn(QLatin1String("l.chartno_t"), QVariantList(scope.charts.cbegin(), scope.charts.cend()));
        DirectQuery rs(m_db);
        if (!open(rs, q))
            return;
        for (; !rs.Eof(); rs.MoveNext())
            visits[rs.Text(VbChartNo)] << readBatchVisit(rs);
    }
    Sql q(kBatchLines, {scope.first, scope.last});
    q.andIn(QLatin1String("s.chartno_t"), QVariantList(scope.charts.cbegin(), scope.charts.cend()));
    // The parentheses keep the OR from undoing the date and chart conditions. The codes are bound
    // last because their marks come last in the text.
    if (!m_codes.isEmpty()) {
        q.text += QStringLiteral(" AND (s.code_t IN (%1) OR s.hang_t IN ('MA', 'ME', 'MO'))").arg(Sql::marks(m_codes.size()));
        q.args += QVariantList(m_codes.cbegin(), m_codes.cend());
    }
    q.text += QLatin1String(kBatchOrder);
    DirectQuery rs(m_db);
    if (!open(rs, q))
        return;
    Line b;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString chartNo = rs.Text(BChartNo);
        // Lines are appended in query order, so each chart's list keeps the merge order. A line
        // without a matching visit is dropped.
        if (readBatchLine(rs, visits.value(chartNo), &b))
            m_byChart[chartNo] << b;
    }
}

// Finding no rows is not a failure; the caller's loop then simply has nothing to read.
bool LineBatch::open(orv::app::DirectQuery &rs, const Sql &q)
{
    if (rs.Open(q) != QueryResult::Error)
        return true;
    m_failed = true;
    m_error = m_db.Errors.value(0);
    return false;
}

bool LineBatch::linesOf(const QList<BuildRow> &rows, qsizetype i, QList<OrderLine> *lines)
{
    // Both bounds start at 0, so the first call always reads. Going back before the window also
    // reads again, starting at that row.
    if (i < m_from || i >= m_to)
        read(rows, i);
    lines->clear();
    if (m_failed)
        return false;
    const BuildRow &row = rows[i];
    // A statement that can take no visit succeeds with an empty list, as does one whose chart has
    // no lines below.
    if (!readsVisits(row))
        return true;
    const auto chart = m_byChart.constFind(row.chartNo);
    if (chart == m_byChart.constEnd())
        return true;
    const StatementType t = statementType(row.askSw, m_hospitalClass);
    // Filtering in list order keeps the merge order. Lines stay in the batch, so other statements
    // of the same chart can be served from them too.
    for (const Line &b : *chart)
        if (takesVisit(b.visit, row, t))
            *lines << b.line;
    return true;
}

} // namespace orv::claims::master
