/*
 * Gathers one statement from the database: its head, its lines, the diagnoses, the long "defday"
 * texts and selected chart lines. `readStatement` runs the queries in a fixed order, because the
 * three helpers filter by the period and by the head's `IpWe_I`, which must be in `out` by then.
 * The lists are appended to, so `out` has to come in empty. A query without rows leaves its list
 * empty; only the head's absence means that the statement is gone.
 */
#include "claimfiles/edi040/edi040reads.h"

#include "app/db/directquery.h"
#include "claims/master/asktables.h"

#include <algorithm>

using namespace orv::app;

namespace orv::claimfiles::edi040 {

namespace {

// Diagnoses are stored by month, so the period is cut to its months: 20240115 to 20240203 reads
// 202401 to 202402. The visit is tested with EXISTS and not joined, since a join would repeat a
// diagnosis for each matching visit.
bool readDiagnoses(const edi060::ChosenRow &row, short group, Edi040Statement *out, AdoConnection &db)
{
    const Sql sql("SELECT d.kwa_i, d.code_t, d.nmk_t, d.tukjung_t, d.sanghe_t, d.susul_i, d.diskwa_i, d.disymd_t,"
                  " d.in_i, d.ipin_i, d.kulga_i FROM chart_dis d WHERE d.chartno_t = ? AND d.ym_t BETWEEN ? AND ?"
                  " AND d.ipwe_i = ? AND EXISTS (SELECT 1 FROM list l WHERE l.chartno_t = d.chartno_t"
                  " AND l.kwa_i = d.kwa_i AND l.ipwe_i = d.ipwe_i AND l.sw_etc4_i = ?)"
                  " ORDER BY d.kwa_i, d.row_i, d.disymd_t",
                  {row.chartNo, out->startYmd.left(6), out->endYmd.left(6), out->head.IpWe_I, group});
    DirectQuery q(db);
    if (q.Open(sql) == QueryResult::Error)
        return false;
    for (; !q.Eof(); q.MoveNext()) {
        Edi040Diagnosis d;
        d.kwa_i = short(q.Int(0));
        d.code_t = q.Text(1);
        d.nmk_t = q.Text(2);
        d.tukjung_t = q.Text(3);
        d.sanghe_t = q.Text(4);
        d.susul_i = short(q.Int(5));
        d.diskwa_i = short(q.Int(6));
        d.disymd_t = q.Text(7);
        d.in_i = short(q.Int(8));
        d.ipin_i = short(q.Int(9));
        d.kulga_i = short(q.Int(10));
        out->diagnoses << d;
    }
    return true;
}

// The visits' "defday" texts longer than 10 characters once right-trimmed,
// in text order.
bool readDefDays(const edi060::ChosenRow &row, short group, Edi040Statement *out, AdoConnection &db)
{
    // The join with `list` is what limits the texts to visits of the claim group, as the filter
    // column `sw_etc4_i` is taken from there.
    const Sql sql("SELECT h.defday_t FROM chart_head h JOIN list l ON l.chartno_t = h.chartno_t"
                  " AND l.ymd_t = h.ymd_t AND l.kwa_i = h.kwa_i AND l.ipwe_i = h.ipwe_i"
                  " WHERE h.chartno_t = ? AND h.ymd_t BETWEEN ? AND ? AND l.sw_etc4_i = ? AND l.ipwe_i = ?",
                  {row.chartNo, out->startYmd, out->endYmd, group, out->head.IpWe_I});
    DirectQuery q(db);
    if (q.Open(sql) == QueryResult::Error)
        return false;
    for (; !q.Eof(); q.MoveNext()) {
        QString text = q.Text(0);
        // Only trailing blanks go; leading ones still count towards the length. A text of 10
        // characters is dropped, one of 11 is kept.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        if (text.size() > 10)
            out->defDays << text;
    }
    // Sorted here and not by the query, so the order does not depend on the database's collation.
    // Equal texts of several visits all stay.
    std::sort(out->defDays.begin(), out->defDays.end());
    return true;
}

bool readChartLines(const edi060::ChosenRow &row, short group, Edi040Statement *out, AdoConnection &db)
{
    // The row's visit days; an empty or unparsable list limits nothing.
    QList<int> days;
    // Entries are taken one by one: "3, 10,x" gives 3 and 10, and the unreadable part is skipped.
    for (const QString &d : row.days.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = d.trimmed().toInt(&ok);
        if (ok)
            days << n;
    }
    // Two sorts of lines qualify: those of hang 03, mok 03 with a non-zero `ps_i`, and those of
    // any hang and mok whose code ends in "*". The code is right-trimmed first, because blanks
    // padding it would otherwise hide the final "*".
    const Sql sql("SELECT l.ymd_t, l.number_ps_i, s.ps_i, s.bunchonggu_i, s.code_t, s.codey_t, s.nm_t, s.dosask_s,"
                  " s.ps_tuyak_s, s.ps_hesu_s, s.day_s FROM list l JOIN chart_slip s ON s.chartno_t = l.chartno_t"
                  " AND s.ymd_t = l.ymd_t AND s.kwa_i = l.kwa_i AND s.ipwe_i = l.ipwe_i"
                  " WHERE l.chartno_t = ? AND l.ymd_t BETWEEN ? AND ? AND l.sw_etc4_i = ? AND l.ipwe_i = ?"
                  " AND ((s.ps_i <> 0 AND s.hang_t = '03' AND s.mok_t = '03') OR RTRIM(s.code_t) LIKE '%*')"
                  " ORDER BY l.ymd_t, l.number_ps_i, s.row_i",
                  {row.chartNo, out->startYmd, out->endYmd, group, out->head.IpWe_I});
    DirectQuery q(db);
    if (q.Open(sql) == QueryResult::Error)
        return false;
    for (; !q.Eof(); q.MoveNext()) {
        Edi040ChartLine c;
        c.visitYmd = q.Text(0);
        // The day is compared as a number, so a visit on 20240307 matches a list entry "7" as well
        // as "07".
        if (!days.isEmpty() && !days.contains(c.visitYmd.mid(6, 2).toInt()))
            continue;
        c.Number_PS_I = q.Int(1);
        c.Ps_I = short(q.Int(2));
        c.BunChongGu_I = short(q.Int(3));
        c.Code_T = q.Text(4);
        c.CodeY_T = q.Text(5);
        c.Nm_T = q.Text(6);
        c.DosAsk_S = float(q.Num(7));
        c.PS_TuYak_S = float(q.Num(8));
        c.PS_HeSu_S = float(q.Num(9));
        c.Day_S = float(q.Num(10));
        out->chartLines << c;
    }
    return true;
}

} // namespace

Found readStatement(const edi060::ChosenRow &row, const QString &ym, short masterBun, short group,
                    Edi040Statement *out, AdoConnection &db)
{
    // The same four values find the head and the lines; both queries give their table the alias
    // `h` so that they can share the condition.
    const QVariantList key{ym, masterBun, row.askSw, row.myuNo};
    const QString where = QStringLiteral(" WHERE h.ym_t = ? AND h.masterbun_i = ? AND h.asksw_i = ? AND h.myuno_l = ?");
    // Set before any helper runs, as all three take their date range from `out`.
    out->startYmd = row.startYmd;
    out->endYmd = row.endYmd;
    {
        // The chart number is an added condition: a statement stored under this key for another
        // patient counts as gone. The block ends the query object before the next one opens on the
        // same connection.
        const auto &head = orv::claims::askHeadTable();
        DirectQuery q(db);
        const QueryResult r = q.Open(Sql(QStringLiteral("SELECT ") + head.select(QStringLiteral("h"))
                                             + QStringLiteral(" FROM ask_head h") + where
                                             + QStringLiteral(" AND h.chartno_t = ?"),
                                         key + QVariantList{row.chartNo}));
        if (r == QueryResult::Error)
            return Found::Failed;
        if (r == QueryResult::NoRows)
            return Found::Gone;
        head.read(q, out->head);
    }
    {
        const auto &slip = orv::claims::askSlipTable();
        DirectQuery q(db);
        if (q.Open(Sql(QStringLiteral("SELECT ") + slip.select(QStringLiteral("h")) + QStringLiteral(" FROM ask_slip h")
                           + where + QStringLiteral(" ORDER BY h.row_i"),
                       key))
            == QueryResult::Error)
            return Found::Failed;
        for (; !q.Eof(); q.MoveNext()) {
            orv::claims::AskSlipRow s;
            slip.read(q, s);
            // Only the `Myu` part of a line is kept, in `row_i` order.
            out->lines << s.Myu;
        }
    }
    // The first helper that fails ends the reading and leaves `out` partly filled, so callers may
    // use it only after Found::Yes.
    if (!readDiagnoses(row, group, out, db) || !readDefDays(row, group, out, db)
        || !readChartLines(row, group, out, db))
        return Found::Failed;
    return Found::Yes;
}

} // namespace orv::claimfiles::edi040
