#include "claims/master/mastermemos.h"

#include "app/db/directquery.h"
#include "app/db/savepointscope.h"

#include <algorithm>

using orv::app::QueryResult;
using orv::app::Sql;

namespace orv::claims::master {

namespace {

constexpr auto kDeletePeriod =
    "DELETE FROM ask_memo WHERE chartno_t = ? AND ymd_t >= ? AND ymd_t <= ? AND ymd_t >= ? AND ymd_t <= ?"
    " AND kwa_i = ? AND ipwe_i = ? AND row_i > 100";
constexpr auto kDeleteDays =
    "DELETE FROM ask_memo WHERE chartno_t = ? AND kwa_i = ? AND ipwe_i = ? AND row_i > 100";
constexpr auto kLink = "UPDATE ask_memo SET sliprow_i = ? WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ?"
                       " AND ipwe_i = ? AND row_i < 100 AND memocode_t = ?";
constexpr auto kStatementMemos = "SELECT ymd_t, kwa_i, ipwe_i, row_i, sliprow_i, memocode_t FROM ask_memo"
                                 " WHERE chartno_t = ? AND ymd_t >= ? AND ymd_t <= ?";
constexpr auto kDepartments = "SELECT DISTINCT diskwa_i FROM chart_dis WHERE chartno_t = ? AND ym_t = ?"
                              " AND kwa_i = ? AND ipwe_i = ? AND diskwa_i <> 0 ORDER BY diskwa_i";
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

bool wantsTimeMemo(const OrderLine &l)
{
    static const QStringList items{"01", "02", "05", "08"};
    return items.contains(l.hang.trimmed()) && characterAt(l.codeY.trimmed(), 7) == QLatin1String("1")
           && l.defDay.trimmed().size() > 10;
}

QString timeMemoText(const QString &d)
{
    return d.mid(11, 2) + d.mid(14, 2) + QLatin1Char('/') + d.mid(0, 4) + d.mid(5, 2) + d.mid(8, 2);
}

bool isSecondConsultation(const OrderLine &l)
{
    const QString mok = l.mok.trimmed();
    const short k = l.bunChoJeJin;
    return l.hang.trimmed() == QLatin1String("01") && (mok == QLatin1String("01") || mok == QLatin1String("02"))
           && ((k >= 7 && k <= 14) || k == 19 || k == 20);
}

bool MasterMemos::exec(const Sql &q)
{
    orv::app::SavepointScope step(m_db, "ask_memo_step");
    if (orv::app::DirectQuery(m_db).Exec(q) < 0)
        return false;
    return step.release();
}

bool MasterMemos::insert(const QString &ymd, short kwa, short ipwe, short row, short slipRow, const char *code,
                         const QString &text)
{
    for (const KeptMemo &m : m_kept)
        if (m.ymd == ymd && m.kwa == kwa && m.ipwe == ipwe && m.row == row)
            return false;
    if (!exec(Sql(kGeneratedMemo, {m_s.chartNo, ymd, kwa, ipwe, row, slipRow, QString::fromLatin1(code), text})))
        return false;
    m_kept << KeptMemo{ymd, kwa, ipwe, row, slipRow, QString::fromLatin1(code)};
    return true;
}

void MasterMemos::deleteGenerated(const Sql &q, const std::function<bool(const KeptMemo &)> &doomed)
{
    if (std::none_of(m_kept.cbegin(), m_kept.cend(), doomed))
        return;
    if (exec(q))
        m_kept.removeIf(doomed);
}

bool MasterMemos::startStatement(const MemoStatement &s)
{
    m_s = s;
    m_counter = 100;
    m_kept.clear();
    m_departments.clear();
    m_failure.clear();
    orv::app::DirectQuery rs(m_db);
    const QueryResult found = rs.Open(Sql(kStatementMemos, {s.chartNo, s.from, s.to}));
    if (found == QueryResult::Error) {
        m_failure = m_db.Errors.value(0);
        return false;
    }
    for (; found == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        m_kept << KeptMemo{rs.Text(0),         short(rs.Int(1)), short(rs.Int(2)),
                           short(rs.Int(3)), short(rs.Int(4)), rs.Text(5)};
    return true;
}

void MasterMemos::visit(const QString &ymd, short kwa, short ipwe, bool previousIllness)
{
    const QString monthStart = m_s.ym + QStringLiteral("00");
    const QString monthEnd = m_s.ym + QStringLiteral("99");
    deleteGenerated(Sql(kDeletePeriod, {m_s.chartNo, monthStart, monthEnd, m_s.claimStart, m_s.claimEnd, kwa, ipwe}),
                    [&](const KeptMemo &m) {
                        return m.row > 100 && m.kwa == kwa && m.ipwe == ipwe && m.ymd >= monthStart
                               && m.ymd <= monthEnd && m.ymd >= m_s.claimStart && m.ymd <= m_s.claimEnd;
                    });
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
    Sql q(kDeleteDays, {m_s.chartNo, kwa, ipwe});
    q.andIn(QLatin1String("ymd_t"), QVariantList(m_s.days.cbegin(), m_s.days.cend()));
    deleteGenerated(q, [&](const KeptMemo &m) {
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
    const auto linked = [&](const KeptMemo &m) {
        return m.ymd == l.ymd && m.kwa == l.kwa && m.ipwe == l.ipwe && m.row < 100 && m.code == code;
    };
    bool moves = false;
    for (const KeptMemo &m : m_kept)
        moves = moves || (linked(m) && m.slipRow != l.row);
    if (!moves || !exec(Sql(kLink, {l.row, m_s.chartNo, l.ymd, l.kwa, l.ipwe, code})))
        return;
    for (KeptMemo &m : m_kept)
        if (linked(m))
            m.slipRow = l.row;
}

void MasterMemos::timeMemo(const OrderLine &l, bool weekly)
{
    if (!wantsTimeMemo(l))
        return;
    if (!weekly)
        for (const KeptMemo &m : m_kept)
            if (m.ymd == l.ymd && m.kwa == l.kwa && m.ipwe == l.ipwe && m.slipRow == l.row
                && m.code == QLatin1String("JS010"))
                return;
    const QString d = l.defDay.trimmed();
    const QString text = weekly ? d.mid(11, 2) + d.mid(14, 2) : timeMemoText(d);
    insert(l.ymd, l.kwa, l.ipwe, ++m_counter, l.row, "JS010", text);
}

const QList<int> &MasterMemos::departments(const QString &ym, short kwa, short ipwe)
{
    const QString key = ym + QLatin1Char('/') + QString::number(kwa) + QLatin1Char('/') + QString::number(ipwe);
    auto it = m_departments.find(key);
    if (it != m_departments.end())
        return it.value();
    QList<int> kwas;
    orv::app::DirectQuery rs(m_db);
    const QueryResult found = rs.Open(Sql(kDepartments, {m_s.chartNo, ym, kwa, ipwe}));
    if (found == QueryResult::Error && m_failure.isEmpty())
        m_failure = m_db.Errors.value(0);
    for (; found == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        kwas << rs.Int(0);
    return m_departments.insert(key, kwas).value();
}

void MasterMemos::twoDepartments(const OrderLine &l, bool weekly)
{
    if (!isSecondConsultation(l))
        return;
    const QList<int> &kwas = departments(l.ymd.left(6), l.kwa, l.ipwe);
    const QString mark = m_s.chartNo + QLatin1Char('/') + l.ymd + QLatin1Char('/') + QString::number(l.ipwe)
                         + QStringLiteral("/JT002");
    if (kwas.size() < 2 || (!weekly && mark == m_lastJT002))
        return;
    const auto two = [](int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); };
    const QString text = two(kwas[0]) + QLatin1Char('/') + l.ymd + QLatin1Char('/') + two(kwas[1])
                         + QLatin1Char('/') + l.ymd;
    insert(l.ymd, l.kwa, l.ipwe, ++m_counter, l.row, "JT002", text);
    m_lastJT002 = mark;
}

void MasterMemos::orderLine(const OrderLine &l, bool weekly)
{
    link(l);
    timeMemo(l, weekly);
    twoDepartments(l, weekly);
}

} // namespace orv::claims::master
