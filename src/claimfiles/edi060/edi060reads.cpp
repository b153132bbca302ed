#include "claimfiles/edi060/edi060reads.h"

#include "app/db/directquery.h"
#include "app/text/trimspaces.h"
#include "claims/master/asktables.h"

#include <algorithm>
#include <unordered_map>

using namespace orv::app;

namespace orv::claimfiles::edi060 {

namespace {

// The special codes of dialysis that a dialysis statement does not claim
// as diagnoses.
const char *const kDialysisOther[] = {"V073", "V074", "V075", "V076", "V077", "V078", "V081",
                                      "V082", "V083", "V084", "V085", "V086", "V087", "V088"};
// The dialysis statement types.
const short kDialysisTypes[] = {22, 41, 43};

// The numbers of a list kept as text ("20050803,20050810"); nullopt when
// it is empty or an element is no whole number.
std::optional<QList<qint64>> wholeNumbers(const QString &list)
{
    if (list.isEmpty())
        return std::nullopt;
    QList<qint64> out;
    for (const QStringView part : QStringView(list).tokenize(u',')) {
        bool ok = false;
        const qint64 n = part.trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        out << n;
    }
    return out;
}

// The visit days of a chosen row; an empty or unparsable list filters none.
QList<int> visitDays(const QString &days)
{
    QList<int> out;
    for (const QString &d : days.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = d.trimmed().toInt(&ok);
        if (ok)
            out << n;
    }
    return out;
}

// A statement's key within the master: statement type and number.
qint64 keyOf(qint64 askSw, qint64 myuNo) { return (askSw << 32) ^ (myuNo & 0xffffffff); }

// The master's condition on the statement `h`.
constexpr auto kOfMaster = " h.ym_t = ? AND h.askweek_i = ? AND h.masterbun_i = ?";

} // namespace

struct Edi060Reads::Master {
    // A claim memo of kind J with what it is matched by.
    struct LineMemo {
        qint64 day = 0;
        int slipRow = 0;
        Edi060Memo memo;
    };
    // One statement of the master, as the set reads found it.
    struct Statement {
        Class_W_Rec_Ask_Head head;
        Edi060FirstDiagnosis outpatient; // the first diagnosis of in/out kind 1
        Edi060FirstDiagnosis inpatient;  // of kind 2
        QList<Edi060Diagnosis> diagnoses;
        QStringList memoLines;
        QList<Edi060Memo> memosM;
        QList<LineMemo> memosJ;
        QList<Edi060PrescriptionRow> prescriptions;
        QList<Edi060Line> lines;
    };

    std::unordered_map<qint64, Statement> statements;
    // The statement of a row of a set read whose first two columns are
    // the statement type and number; nullptr for one the heads lack.
    Statement *of(const DirectQuery &q)
    {
        const auto it = statements.find(keyOf(q.Int(0), q.Int(1)));
        return it == statements.end() ? nullptr : &it->second;
    }
};

Edi060Reads::Edi060Reads(const Edi060Master &master, orv::app::AdoConnection &db) : m_master(master), m_db(db) {}

Edi060Reads::~Edi060Reads() = default;

bool Edi060Reads::load()
{
    m_read = std::make_unique<Master>();
    if (readHeads() && readLines() && readDiagnoses() && readPrescriptions() && readMemos())
        return true;
    m_read.reset();
    m_failed = true;
    return false;
}

Edi060Source::Found Edi060Reads::statement(const ChosenRow &row, short fileType, Edi060Statement *out)
{
    if (m_failed || (!m_read && !load()))
        return Found::Failed;
    const auto it = m_read->statements.find(keyOf(row.askSw, row.myuNo));
    if (it == m_read->statements.end() || it->second.head.ChartNo_T != row.chartNo)
        return Found::Gone;
    const Master::Statement &s = it->second;
    out->head = s.head;
    // The inpatient diagnosis for the inpatient file types 1 and 3, else
    // the outpatient one.
    out->first = fileType == 1 || fileType == 3 ? s.inpatient : s.outpatient;
    out->diagnoses = s.diagnoses;
    out->memoLines = s.memoLines;
    out->memosM = s.memosM;
    out->lines = s.lines;
    const QList<int> days = visitDays(row.days);
    for (const Edi060PrescriptionRow &p : s.prescriptions)
        if (days.isEmpty() || days.contains(p.visitYmd.mid(6, 2).toInt()))
            out->prescriptions << p;
    return Found::Yes;
}

bool Edi060Reads::readHeads()
{
    // Each statement with the claim department's first diagnosis of the
    // month of either in/out kind.
    const auto &head = orv::claims::askHeadTable();
    static const QString text =
        QStringLiteral("SELECT ") + head.select(QStringLiteral("h")) +
        QStringLiteral(", o.in_i, o.ipin_i, o.kulga_i, o.chartno_t, i.in_i, i.ipin_i, i.kulga_i, i.chartno_t"
                       " FROM ask_head h"
                       " LEFT OUTER JOIN chart_dis o ON o.chartno_t = h.chartno_t AND o.ym_t = h.ym_t AND o.row_i = 1"
                       " AND o.kwa_i = ? AND o.ipwe_i = ?"
                       " LEFT OUTER JOIN chart_dis i ON i.chartno_t = h.chartno_t AND i.ym_t = h.ym_t AND i.row_i = 1"
                       " AND i.kwa_i = ? AND i.ipwe_i = ? WHERE") +
        QLatin1String(kOfMaster);
    DirectQuery q(m_db);
    if (q.Open(Sql(text, {m_master.claimKwa, 1, m_master.claimKwa, 2, m_master.ym, m_master.week,
                          m_master.masterBun})) == QueryResult::Error)
        return false;
    const int at = int(head.names().size());
    const auto first = [&q](int column) {
        Edi060FirstDiagnosis d;
        d.found = !q.IsNull(column + 3);
        d.in_i = short(q.Int(column));
        d.ipin_i = short(q.Int(column + 1));
        d.kulga_i = short(q.Int(column + 2));
        return d;
    };
    TextPool pool;
    for (; !q.Eof(); q.MoveNext()) {
        Master::Statement s;
        head.read(q, s.head, 0, pool);
        s.outpatient = first(at);
        s.inpatient = first(at + 4);
        m_read->statements.emplace(keyOf(s.head.AskSw_I, s.head.MyuNo_L), std::move(s));
    }
    return true;
}

bool Edi060Reads::readLines()
{
    // The columns of a line that its records and details are written from,
    // texts trimmed of blanks as the master's lines are read.
    static const QString text =
        QStringLiteral("SELECT h.asksw_i, h.myuno_l, h.hang_t, h.mok_t, h.nm_t, h.bunchonggu_i, h.codey_t, h.danga_s,"
                       " h.dosask_s, h.day_s, h.price_s, h.changeymd_t, h.sutakhosno_t, h.sutakymd_t, h.hakincode_t,"
                       " h.wonnesayou_i, h.slipdays_t, h.sliprows_t FROM ask_slip h WHERE") +
        QLatin1String(kOfMaster) + QStringLiteral(" ORDER BY h.asksw_i, h.myuno_l, h.row_i");
    DirectQuery q(m_db);
    if (q.Open(Sql(text, {m_master.ym, m_master.week, m_master.masterBun})) == QueryResult::Error)
        return false;
    TextPool pool;
    for (; !q.Eof(); q.MoveNext()) {
        Master::Statement *st = m_read->of(q);
        if (!st)
            continue;
        Class_W_Rec_Ask_Myu &l = st->lines.emplaceBack().line;
        l.Hang_T = trimSpaces(q.Text(2, pool));
        l.Mok_T = trimSpaces(q.Text(3, pool));
        l.Nm_T = trimSpaces(q.Text(4, pool));
        l.BunChongGu_I = short(q.Int(5));
        l.CodeY_T = trimSpaces(q.Text(6, pool));
        l.DanGa_S = float(q.Num(7));
        l.DosAsk_S = float(q.Num(8));
        l.Day_S = float(q.Num(9));
        l.Price_S = float(q.Num(10));
        l.ChangeYmd_T = trimSpaces(q.Text(11, pool));
        l.SuTakHosNo_T = trimSpaces(q.Text(12, pool));
        l.SuTakYmd_T = trimSpaces(q.Text(13, pool));
        l.HakInCode_T = trimSpaces(q.Text(14, pool));
        l.WonNeSaYou_I = short(q.Int(15));
        l.SlipDays_T = trimSpaces(q.Text(16));
        l.SlipRows_T = trimSpaces(q.Text(17));
        if (l.Hang_T == QLatin1String("MO") && !l.Nm_T.isEmpty())
            st->memoLines << l.Nm_T;
        if (l.Hang_T == QLatin1String("08") && l.Mok_T == QLatin1String("03")) {
            l.Hang_T = QStringLiteral("04");
            l.Mok_T = QStringLiteral("99");
        }
    }
    for (auto &[key, st] : m_read->statements)
        std::stable_sort(st.lines.begin(), st.lines.end(), [](const Edi060Line &a, const Edi060Line &b) {
            return std::pair(a.line.Hang_T, a.line.Mok_T) < std::pair(b.line.Hang_T, b.line.Mok_T);
        });
    return true;
}

bool Edi060Reads::readDiagnoses()
{
    // Of the claim group's visits: an inpatient statement's of its start
    // date, an outpatient statement's of the months of its period from its
    // start date on; a dialysis statement's only with a special code of
    // dialysis that is claimed.
    QVariantList dialysis;
    for (short t : kDialysisTypes)
        dialysis << t;
    QVariantList others;
    for (const char *c : kDialysisOther)
        others << QLatin1String(c);
    const QString text =
        QStringLiteral(
            "SELECT h.asksw_i, h.myuno_l, d.kwa_i, d.code_t, d.nmk_t, d.tukjung_t, d.sanghe_t, d.diskwa_i, d.disymd_t,"
            " d.yulyek_i FROM ask_head h JOIN chart_dis d ON d.chartno_t = h.chartno_t AND d.ipwe_i = h.ipwe_i WHERE") +
        QLatin1String(kOfMaster) +
        QStringLiteral(
            " AND EXISTS (SELECT 1 FROM list l WHERE l.chartno_t = d.chartno_t AND l.kwa_i = d.kwa_i"
            " AND l.ipwe_i = d.ipwe_i AND l.sw_etc4_i = ?)"
            " AND ((h.ipwe_i = 2 AND d.disymd_t = h.askstartymd_t) OR (h.ipwe_i <> 2"
            " AND d.ym_t BETWEEN SUBSTR(h.askstartymd_t, 1, 6) AND SUBSTR(h.askendymd_t, 1, 6)"
            " AND d.disymd_t >= h.askstartymd_t))"
            " AND (h.asksw_i NOT IN (") +
        Sql::marks(dialysis.size()) +
        QStringLiteral(") OR (UPPER(SUBSTR(d.tukjung_t, 1, 1)) = 'V' AND UPPER(d.tukjung_t) NOT IN (") +
        Sql::marks(others.size()) + QStringLiteral(")))"
                                                   " ORDER BY h.asksw_i, h.myuno_l, d.kwa_i, d.row_i, d.disymd_t");
    DirectQuery q(m_db);
    if (q.Open(Sql(text, QVariantList{m_master.ym, m_master.week, m_master.masterBun, m_master.group} + dialysis +
                             others)) == QueryResult::Error)
        return false;
    TextPool pool;
    for (; !q.Eof(); q.MoveNext()) {
        Master::Statement *s = m_read->of(q);
        if (!s)
            continue;
        Edi060Diagnosis d;
        d.kwa_i = short(q.Int(2));
        d.code_t = q.Text(3, pool);
        d.nmk_t = q.Text(4, pool);
        d.tukjung_t = q.Text(5, pool);
        d.sanghe_t = q.Text(6, pool);
        d.diskwa_i = short(q.Int(7));
        d.disymd_t = q.Text(8, pool);
        d.yulyek_i = short(q.Int(9));
        s->diagnoses << d;
    }
    return true;
}

bool Edi060Reads::readPrescriptions()
{
    // The outside-prescription drugs, full-pay lines and own codes of the
    // claim group's visits in each statement's period.
    static const QString text =
        QStringLiteral(
            "SELECT h.asksw_i, h.myuno_l, l.ymd_t, l.number_ps_i, s.bunchonggu_i, s.codey_t, s.ps_tuyak_s,"
            " s.ps_hesu_s, s.day_s, s.code_t, s.ps_i, s.dosask_s, s.hang_t FROM ask_head h"
            " JOIN list l ON l.chartno_t = h.chartno_t AND l.ymd_t BETWEEN h.askstartymd_t AND h.askendymd_t"
            " AND l.ipwe_i = h.ipwe_i"
            " JOIN chart_slip s ON s.chartno_t = l.chartno_t AND s.ymd_t = l.ymd_t AND s.kwa_i = l.kwa_i"
            " AND s.ipwe_i = l.ipwe_i WHERE") +
        QLatin1String(kOfMaster) +
        QStringLiteral(
            " AND l.sw_etc4_i = ?"
            " AND ((s.ps_i <> 0 AND s.hang_t = '03' AND s.mok_t = '03') OR UPPER(s.hang_t) = 'PD' OR s.code_t LIKE '%*')"
            " ORDER BY h.asksw_i, h.myuno_l, l.ymd_t, l.number_ps_i, s.row_i");
    DirectQuery q(m_db);
    if (q.Open(Sql(text, {m_master.ym, m_master.week, m_master.masterBun, m_master.group})) == QueryResult::Error)
        return false;
    TextPool pool;
    for (; !q.Eof(); q.MoveNext()) {
        Master::Statement *s = m_read->of(q);
        if (!s)
            continue;
        Edi060PrescriptionRow p;
        p.visitYmd = q.Text(2, pool);
        p.Number_PS_I = q.Int(3);
        p.BunChongGu_I = short(q.Int(4));
        p.CodeY_T = q.Text(5, pool);
        p.PS_TuYak_S = float(q.Num(6));
        p.PS_HeSu_S = float(q.Num(7));
        p.Day_S = float(q.Num(8));
        p.Code_T = q.Text(9, pool);
        p.Ps_I = short(q.Int(10));
        p.DosAsk_S = float(q.Num(11));
        p.Hang_T = q.Text(12, pool);
        s->prescriptions << p;
    }
    return true;
}

bool Edi060Reads::readMemos()
{
    // The claim department's memos of the statement's in/out kind: kind M
    // of the statement's period, kind J of the claim month.
    static const QString text =
        QStringLiteral("SELECT h.asksw_i, h.myuno_l, m.ymd_t, m.sliprow_i, m.memocode_t, m.memo1_t, m.memo2_t,"
                       " m.memo3_t FROM ask_head h JOIN ask_memo m ON m.chartno_t = h.chartno_t AND m.kwa_i = ?"
                       " AND m.ipwe_i = h.ipwe_i WHERE") +
        QLatin1String(kOfMaster) +
        QStringLiteral(" AND ((UPPER(SUBSTR(m.memocode_t, 1, 1)) = 'M' AND m.ymd_t BETWEEN h.askstartymd_t"
                       " AND h.askendymd_t) OR (UPPER(SUBSTR(m.memocode_t, 1, 1)) = 'J' AND SUBSTR(m.ymd_t, 1, 6) = ?))"
                       " ORDER BY h.asksw_i, h.myuno_l, m.ymd_t, m.row_i");
    DirectQuery q(m_db);
    if (q.Open(Sql(text, {m_master.claimKwa, m_master.ym, m_master.week, m_master.masterBun, m_master.ym}))
        == QueryResult::Error)
        return false;
    TextPool pool;
    for (; !q.Eof(); q.MoveNext()) {
        Master::Statement *s = m_read->of(q);
        if (!s)
            continue;
        const QString ymd = q.Text(2, pool);
        const Edi060Memo memo{q.Text(4, pool), q.Text(5, pool), q.Text(6, pool), q.Text(7, pool)};
        if (memo.memocode_t.startsWith(u'M', Qt::CaseInsensitive)) {
            s->memosM << memo;
            continue;
        }
        bool ok = false;
        const qint64 day = ymd.trimmed().toLongLong(&ok);
        if (ok)
            s->memosJ << Master::LineMemo{day, q.Int(3), memo};
    }
    // Each line takes the memos of its visit days and chart rows, by day
    // and chart row; a line whose lists are empty or not numbers has none.
    for (auto &[key, s] : m_read->statements) {
        if (s.memosJ.isEmpty())
            continue;
        std::stable_sort(s.memosJ.begin(), s.memosJ.end(), [](const Master::LineMemo &a, const Master::LineMemo &b) {
            return std::pair(a.day, a.slipRow) < std::pair(b.day, b.slipRow);
        });
        for (Edi060Line &l : s.lines) {
            const std::optional<QList<qint64>> days = wholeNumbers(l.line.SlipDays_T);
            const std::optional<QList<qint64>> rows = wholeNumbers(l.line.SlipRows_T);
            if (!days || !rows)
                continue;
            for (const Master::LineMemo &m : s.memosJ)
                if (days->contains(m.day) && rows->contains(m.slipRow))
                    l.memosJ << m.memo;
        }
        s.memosJ.clear();
    }
    return true;
}

} // namespace orv::claimfiles::edi060
