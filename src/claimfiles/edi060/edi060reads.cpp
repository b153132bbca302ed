#include "claimfiles/edi060/edi060reads.h"

#include "app/db/directquery.h"
#include "claims/master/asktables.h"

#include <algorithm>

using namespace orv::app;

namespace orv::claimfiles::edi060 {

std::optional<Edi060Totals> Edi060Reads::totals(short fileType)
{
    // The statement types whose text begins with the file type's digit.
    DirectQuery q(m_db);
    const Sql sql("SELECT COUNT(*), SUM(price_tot_s), SUM(price_budam_s), SUM(price_excess_s), SUM(price_chong_s),"
                  " SUM(price_jang_s) FROM ask_head WHERE ym_t = ? AND askweek_i = ? AND masterbun_i = ?"
                  " AND (asksw_i = ? OR asksw_i BETWEEN ? AND ?)",
                  {m_master.ym, m_master.week, m_master.masterBun, fileType, fileType * 10, fileType * 10 + 9});
    if (q.Open(sql) != QueryResult::Rows)
        return std::nullopt;
    Edi060Totals t;
    t.count = q.Int(0);
    t.Price_Tot_S = q.Num(1);
    t.Price_BuDam_S = q.Num(2);
    t.Price_Excess_S = q.Num(3);
    t.Price_Chong_S = q.Num(4);
    t.Price_Jang_S = q.Num(5);
    return t;
}

Edi060Source::Found Edi060Reads::statement(const ChosenRow &row, short fileType, Edi060Statement *out)
{
    const QVariantList key{m_master.ym, m_master.week, m_master.masterBun, row.askSw, row.myuNo};
    const QString where =
        QStringLiteral(" WHERE h.ym_t = ? AND h.askweek_i = ? AND h.masterbun_i = ? AND h.asksw_i = ? AND h.myuno_l = ?");
    {
        const auto &head = orv::claims::askHeadTable();
        // Outpatient diagnoses for the inpatient file types 1 and 3, as the
        // claim always read them.
        const short inOut = fileType == 1 || fileType == 3 ? 2 : 1;
        DirectQuery q(m_db);
        const Sql sql(QStringLiteral("SELECT ") + head.select(QStringLiteral("h"))
                          + QStringLiteral(", d.in_i, d.ipin_i, d.kulga_i, d.chartno_t FROM ask_head h"
                                           " LEFT OUTER JOIN chart_dis d ON d.chartno_t = h.chartno_t AND d.ym_t = h.ym_t"
                                           " AND d.row_i = 1 AND d.kwa_i = ? AND d.ipwe_i = ?")
                          + where,
                      QVariantList{m_master.claimKwa, inOut} + key);
        const QueryResult r = q.Open(sql);
        if (r == QueryResult::Error)
            return Found::Failed;
        if (r == QueryResult::NoRows)
            return Found::Gone;
        head.read(q, out->head);
        const int at = int(head.names().size());
        out->first.found = !q.IsNull(at + 3);
        out->first.in_i = short(q.Int(at));
        out->first.ipin_i = short(q.Int(at + 1));
        out->first.kulga_i = short(q.Int(at + 2));
    }
    {
        const auto &slip = orv::claims::askSlipTable();
        DirectQuery q(m_db);
        const Sql sql(QStringLiteral("SELECT ") + slip.select(QStringLiteral("h")) + QStringLiteral(" FROM ask_slip h")
                          + where + QStringLiteral(" ORDER BY h.row_i"),
                      key);
        if (q.Open(sql) == QueryResult::Error)
            return Found::Failed;
        for (; !q.Eof(); q.MoveNext()) {
            orv::claims::AskSlipRow s;
            slip.read(q, s);
            Class_W_Rec_Ask_Myu &l = s.Myu;
            if (l.Hang_T == QLatin1String("MO") && !l.Nm_T.isEmpty())
                out->memoLines << l.Nm_T;
            if (l.Hang_T == QLatin1String("08") && l.Mok_T == QLatin1String("03")) {
                l.Hang_T = QStringLiteral("04");
                l.Mok_T = QStringLiteral("99");
            }
            out->lines << Edi060Line{l, {}};
        }
        std::stable_sort(out->lines.begin(), out->lines.end(), [](const Edi060Line &a, const Edi060Line &b) {
            return std::pair(a.line.Hang_T, a.line.Mok_T) < std::pair(b.line.Hang_T, b.line.Mok_T);
        });
    }
    return Found::Yes;
}

} // namespace orv::claimfiles::edi060
