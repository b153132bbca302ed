/*
 * Applies the deletions, insertions and link moves of a build's memos to an in-memory copy of each
 * chart's memos, and sends the matching SQL either at once or, when deferred, as the difference
 * that flush() works out. startBatch comes first, then a successful startStatement before visit,
 * listedDays and orderLine, which work on the chart that m_chart points to. Each step looks at the
 * kept copy first, so SQL goes out only where a row would change. The free functions read from an
 * order line's codes which memo it calls for.
 */
#include "claims/master/mastermemos.h"

#include "app/db/batchwrites.h"
#include "app/db/directquery.h"
#include "app/db/savepointscope.h"

#include <algorithm>

using orv::app::QueryResult;
using orv::app::deleteRows;
using orv::app::insertRows;
using orv::app::updateRows;
using orv::app::Sql;

namespace orv::claims::master {

namespace {

// Both date ranges must hold at once, the month's and the claim period's, compared as "YYYYMMDD"
// text. Numbers above 100 leave the users' memos alone. visit() repeats the same conditions for
// the kept memos, so change the two together.
constexpr auto kDeletePeriod =
    "DELETE FROM ask_memo WHERE chartno_t = ? AND ymd_t >= ? AND ymd_t <= ? AND ymd_t >= ? AND ymd_t <= ?"
    " AND kwa_i = ? AND ipwe_i = ? AND row_i > 100";
constexpr auto kDeleteDays =
    "DELETE FROM ask_memo WHERE chartno_t = ? AND kwa_i = ? AND ipwe_i = ? AND row_i > 100";
constexpr auto kLink = "UPDATE ask_memo SET sliprow_i = ? WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ?"
                       " AND ipwe_i = ? AND row_i < 100 AND memocode_t = ?";
constexpr auto kGeneratedMemo = "INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sliprow_i, memocode_t,"
                         " memo1_t) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

bool codeBetween(const QString &five, const char *low, const char *high)
{
    return five >= QLatin1String(low) && five <= QLatin1String(high);
}

bool isDeliveryCode(const QString &five)
{
    static const QStringList codes{"R4351", "R4353", "R4356", "R4358", "R3131", "R3133", "R3136", "R3138",
                                   "R3141", "R3143", "R3146", "R3148", "R4361", "R4362", "R4380", "R4514"};
    return codes.contains(five) || codeBetween(five, "R4507", "R4510") || codeBetween(five, "R4516", "R4520");
}

// Character n (from 1) of a text; empty past its end.
QString characterAt(const QString &t, int n) { return t.mid(n - 1, 1); }

} // namespace

// Expects trimmed texts, and the item decides first. Under "02" the subitem "03" gives "JT003"
// whatever the code is; otherwise the sixth character of the code chooses, "1" for "JS003" and "2"
// for "JS004".
QString linkedMemoCode(const QString &hang, const QString &mok, const QString &codeY)
{
    const QString five = codeY.left(5);
    if (hang == QLatin1String("05")) {
        if (codeBetween(five, "L1211", "L1215") || codeBetween(five, "L1221", "L1225") || five == QLatin1String("L7990"))
            return QStringLiteral("JS001");
        return {};
    }
    if (hang == QLatin1String("02")) {
        if (mok == QLatin1String("03"))
            return QStringLiteral("JT003");
        if (characterAt(codeY, 6) == QLatin1String("1"))
            return QStringLiteral("JS003");
        if (characterAt(codeY, 6) == QLatin1String("2"))
            return QStringLiteral("JS004");
        return {};
    }
    if (hang == QLatin1String("08") && isDeliveryCode(five))
        return QStringLiteral("JT005");
    return {};
}

// Position 6 is the seventh character, one further than linkedMemoCode looks, and the size test
// before it keeps the index inside the text. A time longer than 10 characters has something after
// its "YYYY-MM-DD".
bool wantsTimeMemo(const OrderLine &l)
{
    const QStringView hang = QStringView(l.hang).trimmed();
    const QStringView codeY = QStringView(l.codeY).trimmed();
    return (hang == u"01" || hang == u"02" || hang == u"05" || hang == u"08") && codeY.size() >= 7
           && codeY[6] == QLatin1Char('1') && QStringView(l.defDay).trimmed().size() > 10;
}

QString timeMemoText(const QString &d)
{
    return d.mid(11, 2) + d.mid(14, 2) + QLatin1Char('/') + d.mid(0, 4) + d.mid(5, 2) + d.mid(8, 2);
}

bool isSecondConsultation(const OrderLine &l)
{
    const short k = l.bunChoJeJin;
    if (!((k >= 7 && k <= 14) || k == 19 || k == 20))
        return false;
    const QStringView mok = QStringView(l.mok).trimmed();
    return QStringView(l.hang).trimmed() == QLatin1String("01") && (mok == QLatin1String("01") || mok == QLatin1String("02"));
}

// Returning before release() leaves the savepoint unreleased, so a failed memo costs only its own
// step and the caller's transaction can go on.
bool MasterMemos::exec(const Sql &q)
{
    orv::app::SavepointScope step(m_db, "ask_memo_step");
    if (orv::app::DirectQuery(m_db).Exec(q) < 0)
        return false;
    return step.release();
}

// m_chart points into m_charts, so both are reset together. m_lastJT002 stays, because its mark is
// compared across batches. `reads` is held by pointer and must outlive the batch.
void MasterMemos::startBatch(StatementReads &reads, bool deferred)
{
    m_reads = &reads;
    m_deferred = deferred;
    m_charts.clear();
    m_chart = nullptr;
}

// Refuses a key (date, department, in/out kind, number) that the kept memos already hold, before
// any SQL. A new memo is kept as not stored, which is how flushInserts() finds it later.
bool MasterMemos::insert(const QString &ymd, short kwa, short ipwe, short row, short slipRow, const char *code,
                         const QString &text)
{
    for (const KeptMemo &m : m_chart->kept)
        if (m.row.ymd == ymd && m.row.kwa == kwa && m.row.ipwe == ipwe && m.row.row == row)
            return false;
    const QString memoCode = QString::fromLatin1(code);
    if (!m_deferred && !exec(Sql(kGeneratedMemo, {m_s.chartNo, ymd, kwa, ipwe, row, slipRow, memoCode, text})))
        return false;
    m_chart->kept << KeptMemo{MemoRow{ymd, kwa, ipwe, row, slipRow, memoCode}, false, 0, text};
    return true;
}

// `query` and `doomed` must pick the same memos, or the kept copy would drift from the table. When
// the deletion fails, the kept memos stay as they were.
void MasterMemos::deleteGenerated(const std::function<Sql()> &query, const std::function<bool(const MemoRow &)> &doomed)
{
    QList<KeptMemo> &kept = m_chart->kept;
    const auto hit = [&doomed](const KeptMemo &m) { return doomed(m.row); };
    if (std::none_of(kept.cbegin(), kept.cend(), hit))
        return;
    if (!m_deferred && !exec(query()))
        return;
    // Only memos read from the database are noted for deletion; one added earlier in the batch has
    // no row yet and just disappears from the list.
    if (m_deferred)
        for (const KeptMemo &m : kept)
            if (m.stored && hit(m))
                m_chart->deleted << m.row;
    kept.removeIf(hit);
}

bool MasterMemos::startStatement(const MemoStatement &s)
{
    m_s = s;
    m_counter = 100;
    m_failure.clear();
    // A later statement of the same chart finds what the earlier ones left instead of reading
    // again. The map keeps its elements in place as it grows, so m_chart stays valid.
    auto chart = m_charts.find(s.chartNo);
    if (chart == m_charts.end()) {
        QList<MemoRow> rows;
        if (!m_reads->memos(s.chartNo, &rows)) {
            m_failure = m_reads->error();
            m_chart = nullptr;
            return false;
        }
        chart = m_charts.emplace(s.chartNo, ChartMemos{}).first;
        for (const MemoRow &r : rows)
            chart->second.kept << KeptMemo{r, true, r.slipRow, {}};
    }
    m_chart = &chart->second;
    // Kept and deleted memos are saved together, so dropStatement() can put both back.
    m_before = *m_chart;
    return true;
}

void MasterMemos::dropStatement()
{
    if (m_chart)
        *m_chart = m_before;
}

void MasterMemos::visit(const QString &ymd, short kwa, short ipwe, bool previousIllness)
{
    // Days 00 and 99 enclose the month without its length being known: "20240300" to "20240399"
    // for "202403".
    const QString monthStart = m_s.ym + QStringLiteral("00");
    const QString monthEnd = m_s.ym + QStringLiteral("99");
    const auto query = [&] {
        return Sql(kDeletePeriod, {m_s.chartNo, monthStart, monthEnd, m_s.claimStart, m_s.claimEnd, kwa, ipwe});
    };
    deleteGenerated(query, [&](const MemoRow &m) {
        return m.row > 100 && m.kwa == kwa && m.ipwe == ipwe && m.ymd >= monthStart && m.ymd <= monthEnd
               && m.ymd >= m_s.claimStart && m.ymd <= m_s.claimEnd;
    });
    // Line memos take the number after the counter, so they start at 101, or at 102 when "MT001"
    // has taken 101.
    m_counter = 100;
    if (!previousIllness)
        return;
    m_counter = 101;
    insert(ymd, kwa, ipwe, m_counter, 0, "MT001", QStringLiteral("D"));
}

void MasterMemos::listedDays(short kwa, short ipwe)
{
    if (m_s.days.isEmpty())
        return;
    const auto query = [&] {
        Sql q(kDeleteDays, {m_s.chartNo, kwa, ipwe});
        q.andIn(QLatin1String("ymd_t"), QVariantList(m_s.days.cbegin(), m_s.days.cend()));
        return q;
    };
    deleteGenerated(query, [&](const MemoRow &m) {
        return m.row > 100 && m.kwa == kwa && m.ipwe == ipwe && m_s.days.contains(m.ymd);
    });
}

void MasterMemos::link(const OrderLine &l)
{
    if (l.bunChongGu != 1)
        return;
    const QString code = linkedMemoCode(l.hang.trimmed(), l.mok.trimmed(), l.codeY.trimmed());
    if (code.isEmpty())
        return;
    const auto linked = [&](const MemoRow &m) {
        return m.ymd == l.ymd && m.kwa == l.kwa && m.ipwe == l.ipwe && m.row < 100 && m.code == code;
    };
    bool moves = false;
    for (const KeptMemo &m : m_chart->kept)
        moves = moves || (linked(m.row) && m.row.slipRow != l.row);
    if (!moves || (!m_deferred && !exec(Sql(kLink, {l.row, m_s.chartNo, l.ymd, l.kwa, l.ipwe, code}))))
        return;
    for (KeptMemo &m : m_chart->kept)
        if (linked(m.row))
            m.row.slipRow = l.row;
}

void MasterMemos::timeMemo(const OrderLine &l, bool weekly)
{
    if (!wantsTimeMemo(l))
        return;
    if (!weekly)
        for (const KeptMemo &k : m_chart->kept) {
            const MemoRow &m = k.row;
            if (m.ymd == l.ymd && m.kwa == l.kwa && m.ipwe == l.ipwe && m.slipRow == l.row
                && m.code == QLatin1String("JS010"))
                return;
        }
    const QString d = l.defDay.trimmed();
    const QString text = weekly ? d.mid(11, 2) + d.mid(14, 2) : timeMemoText(d);
    // The number is used up even when insert() finds its key taken. For "2024-03-05 14:30" the
    // text is "1430" weekly and "1430/20240305" monthly.
    insert(l.ymd, l.kwa, l.ipwe, ++m_counter, l.row, "JS010", text);
}

void MasterMemos::twoDepartments(const OrderLine &l, bool weekly)
{
    if (!isSecondConsultation(l))
        return;
    QList<int> kwas;
    if (!m_reads->departments(m_s.chartNo, l.ymd.left(6), l.kwa, l.ipwe, &kwas) && m_failure.isEmpty())
        m_failure = m_reads->error();
    // The mark leaves out the department, so in a monthly build consecutive lines of one chart,
    // date and in/out kind write a single "JT002".
    const QString mark = m_s.chartNo + QLatin1Char('/') + l.ymd + QLatin1Char('/') + QString::number(l.ipwe)
                         + QStringLiteral("/JT002");
    if (kwas.size() < 2 || (!weekly && mark == m_lastJT002))
        return;
    // Only the first two departments are named: 1 and 12 on 20240305 give
    // "01/20240305/12/20240305".
    const auto two = [](int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); };
    const QString text = two(kwas[0]) + QLatin1Char('/') + l.ymd + QLatin1Char('/') + two(kwas[1])
                         + QLatin1Char('/') + l.ymd;
    insert(l.ymd, l.kwa, l.ipwe, ++m_counter, l.row, "JT002", text);
    m_lastJT002 = mark;
}

void MasterMemos::orderLine(const OrderLine &l, bool weekly)
{
    if (!m_chart)
        return;
    link(l);
    timeMemo(l, weekly);
    twoDepartments(l, weekly);
}

namespace {

using orv::app::Schema::Column;
const QList<Column> kMemoKey{orv::app::Schema::text("chartno_t", 15), orv::app::Schema::text("ymd_t", 8),
                             orv::app::Schema::i16("kwa_i"), orv::app::Schema::i16("ipwe_i"),
                             orv::app::Schema::i16("row_i")};

} // namespace

bool MasterMemos::flushDeletes()
{
    QVariantList keys;
    for (const auto &[chartNo, chart] : m_charts)
        for (const MemoRow &m : chart.deleted)
            keys << chartNo << m.ymd << m.kwa << m.ipwe << m.row;
    return deleteRows(m_db, QStringLiteral("ask_memo"), kMemoKey, keys);
}

bool MasterMemos::flushInserts()
{
    // The columns of kGeneratedMemo.
    static const QList<Column> columns = kMemoKey + QList<Column>{orv::app::Schema::i16("sliprow_i"),
                                                                  orv::app::Schema::text("memocode_t", 8),
                                                                  orv::app::Schema::text("memo1_t", 100)};
    QVariantList values;
    for (const auto &[chartNo, chart] : m_charts)
        for (const KeptMemo &k : chart.kept)
            if (!k.stored)
                values << chartNo << k.row.ymd << k.row.kwa << k.row.ipwe << k.row.row << k.row.slipRow << k.row.code
                       << k.text;
    return insertRows(m_db, QStringLiteral("ask_memo"), columns, values);
}

bool MasterMemos::flushLinks()
{
    // Each row gives the new line first and then the five key values. A link that was moved and
    // moved back equals the stored one and is skipped; a new memo's link goes in with its
    // insertion.
    QVariantList rows;
    for (const auto &[chartNo, chart] : m_charts)
        for (const KeptMemo &k : chart.kept) {
            const MemoRow &m = k.row;
            if (k.stored && m.slipRow != k.storedSlipRow)
                rows << m.slipRow << chartNo << m.ymd << m.kwa << m.ipwe << m.row;
        }
    static const QList<Column> slipRow{orv::app::Schema::i16("sliprow_i")};
    return updateRows(m_db, QStringLiteral("ask_memo"), slipRow, kMemoKey, rows);
}

bool MasterMemos::flush()
{
    // Deletions go first, because a new memo may take the key of a deleted one, such as number 101
    // of the same day. The first failure stops the rest, and the kept memos are dropped either
    // way.
    const bool written = !m_deferred || (flushDeletes() && flushInserts() && flushLinks());
    m_charts.clear();
    m_chart = nullptr;
    return written;
}

} // namespace orv::claims::master
