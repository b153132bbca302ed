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
        // The inpatient diagnosis (in/out kind 2) for the inpatient file
        // types 1 and 3, else the outpatient one.
        const short inOut = fileType == 1 || fileType == 3 ? 2 : 1;
        DirectQuery q(m_db);
        const Sql sql(QStringLiteral("SELECT ") + head.select(QStringLiteral("h"))
                          + QStringLiteral(", d.in_i, d.ipin_i, d.kulga_i, d.chartno_t FROM ask_head h"
                                           " LEFT OUTER JOIN chart_dis d ON d.chartno_t = h.chartno_t AND d.ym_t = h.ym_t"
                                           " AND d.row_i = 1 AND d.kwa_i = ? AND d.ipwe_i = ?")
                          + where + QStringLiteral(" AND h.chartno_t = ?"),
                      QVariantList{m_master.claimKwa, inOut} + key + QVariantList{row.chartNo});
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
    if (!readDiagnoses(row, out) || !readPrescriptions(row, out) || !readMemosM(out) || !readMemosJ(out))
        return Found::Failed;
    return Found::Yes;
}

namespace {

// The special codes of dialysis that a dialysis statement does not claim
// as diagnoses.
const char *const kDialysisOther[] = {"V073", "V074", "V075", "V076", "V077", "V078", "V081",
                                      "V082", "V083", "V084", "V085", "V086", "V087", "V088"};

// The numbers of a list kept as text ("20050803,20050810"); nullopt when
// it is empty or an element is no whole number.
std::optional<QList<qint64>> wholeNumbers(const QString &list)
{
    QList<qint64> out;
    for (const QString &part : list.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        out << n;
    }
    return out;
}

bool isDialysis(short askSw)
{
    return askSw == 22 || askSw == 41 || askSw == 43;
}

} // namespace

bool Edi060Reads::readDiagnoses(const ChosenRow &row, Edi060Statement *out)
{
    const Class_W_Rec_Ask_Head &h = out->head;
    QString text = QStringLiteral(
        "SELECT d.kwa_i, d.code_t, d.nmk_t, d.tukjung_t, d.sanghe_t, d.diskwa_i, d.disymd_t, d.yulyek_i"
        " FROM chart_dis d WHERE d.chartno_t = ? AND d.ipwe_i = ? AND EXISTS (SELECT 1 FROM list l"
        " WHERE l.chartno_t = d.chartno_t AND l.kwa_i = d.kwa_i AND l.ipwe_i = d.ipwe_i AND l.sw_etc4_i = ?)");
    QVariantList args{row.chartNo, h.IpWe_I, m_master.group};
    if (h.IpWe_I == 2) {
        text += QStringLiteral(" AND d.disymd_t = ?");
        args << h.AskStartYMD_T;
    } else {
        text += QStringLiteral(" AND d.ym_t BETWEEN ? AND ? AND d.disymd_t >= ?");
        args << h.AskStartYMD_T.left(6) << h.AskEndYMD_T.left(6) << h.AskStartYMD_T;
    }
    if (isDialysis(row.askSw)) {
        QVariantList others;
        for (const char *c : kDialysisOther)
            others << QLatin1String(c);
        text += QStringLiteral(" AND UPPER(SUBSTR(d.tukjung_t, 1, 1)) = 'V' AND UPPER(d.tukjung_t) NOT IN (")
                + Sql::marks(others.size()) + QLatin1Char(')');
        args += others;
    }
    text += QStringLiteral(" ORDER BY d.kwa_i, d.row_i, d.disymd_t");
    DirectQuery q(m_db);
    if (q.Open(Sql(text, args)) == QueryResult::Error)
        return false;
    for (; !q.Eof(); q.MoveNext()) {
        Edi060Diagnosis d;
        d.kwa_i = short(q.Int(0));
        d.code_t = q.Text(1);
        d.nmk_t = q.Text(2);
        d.tukjung_t = q.Text(3);
        d.sanghe_t = q.Text(4);
        d.diskwa_i = short(q.Int(5));
        d.disymd_t = q.Text(6);
        d.yulyek_i = short(q.Int(7));
        out->diagnoses << d;
    }
    return true;
}

bool Edi060Reads::readPrescriptions(const ChosenRow &row, Edi060Statement *out)
{
    const Class_W_Rec_Ask_Head &h = out->head;
    // The visit days of the row; an empty or unparsable list filters none.
    QList<int> days;
    for (const QString &d : row.days.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = d.trimmed().toInt(&ok);
        if (ok)
            days << n;
    }
    const Sql sql(
        "SELECT l.ymd_t, l.number_ps_i, s.bunchonggu_i, s.codey_t, s.ps_tuyak_s, s.ps_hesu_s, s.day_s, s.code_t,"
        " s.ps_i, s.dosask_s, s.hang_t FROM list l JOIN chart_slip s ON s.chartno_t = l.chartno_t"
        " AND s.ymd_t = l.ymd_t AND s.kwa_i = l.kwa_i AND s.ipwe_i = l.ipwe_i"
        " WHERE l.chartno_t = ? AND l.ymd_t BETWEEN ? AND ? AND l.sw_etc4_i = ? AND l.ipwe_i = ?"
        " AND ((s.ps_i <> 0 AND s.hang_t = '03' AND s.mok_t = '03') OR UPPER(s.hang_t) = 'PD' OR s.code_t LIKE '%*')"
        " ORDER BY l.ymd_t, l.number_ps_i, s.row_i",
        {row.chartNo, h.AskStartYMD_T, h.AskEndYMD_T, m_master.group, h.IpWe_I});
    DirectQuery q(m_db);
    if (q.Open(sql) == QueryResult::Error)
        return false;
    for (; !q.Eof(); q.MoveNext()) {
        Edi060PrescriptionRow p;
        p.visitYmd = q.Text(0);
        if (!days.isEmpty() && !days.contains(p.visitYmd.mid(6, 2).toInt()))
            continue;
        p.Number_PS_I = q.Int(1);
        p.BunChongGu_I = short(q.Int(2));
        p.CodeY_T = q.Text(3);
        p.PS_TuYak_S = float(q.Num(4));
        p.PS_HeSu_S = float(q.Num(5));
        p.Day_S = float(q.Num(6));
        p.Code_T = q.Text(7);
        p.Ps_I = short(q.Int(8));
        p.DosAsk_S = float(q.Num(9));
        p.Hang_T = q.Text(10);
        out->prescriptions << p;
    }
    return true;
}

bool Edi060Reads::readMemosM(Edi060Statement *out)
{
    const Class_W_Rec_Ask_Head &h = out->head;
    const Sql sql("SELECT memocode_t, memo1_t, memo2_t, memo3_t FROM ask_memo WHERE chartno_t = ? AND ymd_t BETWEEN ? AND ?"
                  " AND kwa_i = ? AND ipwe_i = ? AND UPPER(SUBSTR(memocode_t, 1, 1)) = 'M' ORDER BY ymd_t, row_i",
                  {h.ChartNo_T, h.AskStartYMD_T, h.AskEndYMD_T, m_master.claimKwa, h.IpWe_I});
    DirectQuery q(m_db);
    if (q.Open(sql) == QueryResult::Error)
        return false;
    for (; !q.Eof(); q.MoveNext())
        out->memosM << Edi060Memo{q.Text(0), q.Text(1), q.Text(2), q.Text(3)};
    return true;
}

bool Edi060Reads::readMemosJ(Edi060Statement *out)
{
    // A line's memos are those of its visit days and chart rows; a line
    // whose lists are empty or not numbers has none.
    struct Match {
        Edi060Line *line;
        QList<qint64> days;
        QList<qint64> rows;
    };
    QList<Match> matches;
    for (Edi060Line &l : out->lines) {
        const std::optional<QList<qint64>> days = wholeNumbers(l.line.SlipDays_T);
        const std::optional<QList<qint64>> rows = wholeNumbers(l.line.SlipRows_T);
        if (days && rows)
            matches << Match{&l, *days, *rows};
    }
    if (matches.isEmpty())
        return true;
    // Every memo of kind J of the patient's claim month at once, each then
    // given to the lines it belongs to.
    const Class_W_Rec_Ask_Head &h = out->head;
    const Sql sql("SELECT ymd_t, sliprow_i, memocode_t, memo1_t, memo2_t, memo3_t FROM ask_memo WHERE chartno_t = ?"
                  " AND SUBSTR(ymd_t, 1, 6) = ? AND kwa_i = ? AND ipwe_i = ? AND UPPER(SUBSTR(memocode_t, 1, 1)) = 'J'"
                  " ORDER BY ymd_t, sliprow_i, row_i",
                  {h.ChartNo_T, m_master.ym, m_master.claimKwa, h.IpWe_I});
    DirectQuery q(m_db);
    if (q.Open(sql) == QueryResult::Error)
        return false;
    for (; !q.Eof(); q.MoveNext()) {
        bool ok = false;
        const qint64 day = q.Text(0).trimmed().toLongLong(&ok);
        if (!ok)
            continue;
        const qint64 row = q.Int(1);
        const Edi060Memo memo{q.Text(2), q.Text(3), q.Text(4), q.Text(5)};
        for (const Match &m : matches)
            if (m.days.contains(day) && m.rows.contains(row))
                m.line->memosJ << memo;
    }
    return true;
}

} // namespace orv::claimfiles::edi060
