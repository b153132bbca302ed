#include "claims/master/masterstatement.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/zxdim.h"
#include "billing/engine/class_w_sumprice.h"
#include "claims/master/askrec.h"
#include "claims/master/asktables.h"
#include "claims/master/statementlines.h"
#include "claims/master/statementtotals.h"
#include "claims/master/statementtypes.h"
#include "claims/rules/claimitemrules.h"
#include "claims/targets/claimtarget.h"
#include "masterdata/usage/class_w_yb.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cmath>

using orv::app::DirectQuery;
using orv::app::QueryResult;
using orv::app::Sql;

namespace orv::claims::master {

namespace {

constexpr auto kCardOf =
    "SELECT j.ymdjohap_t, j.johapno_t, j.jungno_t, j.piname_t, j.johapbun_i, p.jumin_t, p.nm_t"
    " FROM personjohap j LEFT JOIN person p ON j.chartno_t = p.chartno_t"
    " WHERE j.chartno_t = ? AND j.ymdjohap_t <= ? ORDER BY j.ymdjohap_t DESC LIMIT 1";

// Positions of kCardOf's columns that the head takes.
enum CardColumn { CardPiName = 3, CardJuMin = 5 };

constexpr auto kStatementVisits =
    "SELECT c.ymd_t, c.kwa_i, c.ipwe_i, c.xraydrname_t, c.xraydrmunher_t,"
    " c.xraydrjunmoonye_t, c.xraydrjuminno_t, c.machidrname_t, c.machidrmunher_t, c.machidrjunmoonye_t,"
    " c.machidrjuminno_t, l.bunbohum_i, l.bunjinrou_i, l.bunchojejin_i, l.number_ps_i, l.count_ps_i,"
    " l.price_b_bu_s, l.youyangilsu_i, l.tooyaknebok_i, l.tooyakjoosa_i, l.price_s_dc_s, l.price_s_bi_s"
    ", l.sw_etc4_i, l.johapno_t, l.jungno_t"
    " FROM list l INNER JOIN chart_head c ON l.chartno_t = c.chartno_t AND l.kwa_i = c.kwa_i"
    " AND l.ipwe_i = c.ipwe_i AND l.ymd_t = c.ymd_t WHERE l.chartno_t = ? AND l.ymd_t >= ? AND l.ymd_t <= ?";
constexpr auto kStatementVisitOrder = " ORDER BY c.ymd_t, c.kwa_i";
// The chart's visits of the statement's span (visitSpan), of which
// takesVisit picks the statement's own. Positions of its columns:
enum VisitColumn {
    VYmd, VKwa, VIpWe, VXrayName, VXrayMunHer, VXrayJunMoonYe, VXrayJuMin, VMaChiName,
    VMaChiMunHer, VMaChiJunMoonYe, VMaChiJuMin, VBunBoHum, VBunJinRou, VBunChoJeJin, VNumberPs, VCountPs,
    VShare, VYouYang, VOralDays, VInjectionDays, VDiscount, VNonCovered, VGroup, VJohapNo, VJungNo
};

constexpr auto kFirstDiagnosis = "SELECT tukjung_t FROM chart_dis WHERE chartno_t = ? AND ym_t = ? AND kwa_i = ?"
                                 " AND ipwe_i = ? ORDER BY row_i LIMIT 1";
constexpr auto kPriceVersion =
    "SELECT ymd_t FROM medi WHERE code_t = ? AND ymd_t <= ? ORDER BY ymd_t DESC LIMIT 1";

QString cellText(const orv::app::SpreadModel &list, int r, int c) { return list.text(r, c).trimmed(); }
short cellNumber(const orv::app::SpreadModel &list, int r, int c) { return short(list.value(r, c)); }

// The date of "YYYYMMDD"; invalid when it is none.
QDate ymdDay(const QString &ymd)
{
    bool ok = ymd.size() == 8;
    const int n = ok ? ymd.toInt(&ok) : 0;
    return ok ? QDate(n / 10000, n / 100 % 100, n % 100) : QDate();
}

// Days from `from` to `to` ("YYYYMMDD"); 0 when either is no date.
int daysBetween(const QString &from, const QString &to)
{
    const QDate a = ymdDay(from);
    const QDate b = ymdDay(to);
    return a.isValid() && b.isValid() ? int(a.daysTo(b)) : 0;
}

QString fieldText(const DirectQuery &rs, int i) { return rs.Text(i); }

VisitColumns visitColumns(const DirectQuery &rs)
{
    return {rs.Text(VYmd),   short(rs.Int(VGroup)), short(rs.Int(VBunBoHum)), short(rs.Int(VBunJinRou)),
            short(rs.Int(VIpWe)), rs.Text(VJohapNo), rs.Text(VJungNo)};
}

// The radiologist and the dental doctor of a visit that names them.
void takeDoctors(const DirectQuery &rs, Class_W_Rec_Ask_Head &h)
{
    if (!rs.Text(VMaChiJunMoonYe).trimmed().isEmpty()) {
        h.MaChiDrName_T = rs.Text(VMaChiName);
        h.MaChiDrMunHer_T = rs.Text(VMaChiMunHer);
        h.MaChiDrJunMoonYe_T = rs.Text(VMaChiJunMoonYe);
        h.MaChiDrJuMinNo_T = rs.Text(VMaChiJuMin);
    }
    if (!rs.Text(VXrayJunMoonYe).trimmed().isEmpty()) {
        h.XrayDrName_T = rs.Text(VXrayName);
        h.XrayDrMunHer_T = rs.Text(VXrayMunHer);
        h.XRayDrJunMoonYe_T = rs.Text(VXrayJunMoonYe);
        h.XRayDrJuMinNo_T = rs.Text(VXrayJuMin);
    }
}
double fieldNumber(const DirectQuery &rs, int i) { return rs.Num(i); }
// A whole number: rounded, 0 when it is none.
int fieldWhole(const DirectQuery &rs, int i) { return rs.Int(i); }

} // namespace

QStringList listedDates(const QString &ym, const QString &dayText)
{
    QStringList out;
    for (const QString &part : dayText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int d = part.trimmed().toInt(&ok);
        if (ok && d >= 1 && d <= 31)
            out << ym + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    }
    return out;
}

BuildRow readBuildRow(const orv::app::SpreadModel &list, int r, const QString &ym, const QString &lastDay,
                      bool weekly)
{
    BuildRow b;
    b.chartNo = cellText(list, r, TargetCol::ChartNo);
    b.name = cellText(list, r, TargetCol::Name);
    b.group = cellNumber(list, r, TargetCol::Group);
    if (b.group == 0)
        b.group = 1;
    b.askSw = short(cellText(list, r, TargetCol::Category).left(2).toInt());
    b.yulYek1 = cellNumber(list, r, TargetCol::Scheme);
    b.yulYek2 = cellNumber(list, r, TargetCol::Part);
    b.yulYek3 = cellNumber(list, r, TargetCol::Elderly);
    b.johapNo = cellText(list, r, TargetCol::JohapNo);
    b.jungNo = cellText(list, r, TargetCol::JungNo);
    b.dayText = list.text(r, TargetCol::Days);
    b.days = listedDates(ym, b.dayText);
    b.start = cellText(list, r, TargetCol::Start);
    b.end = cellText(list, r, TargetCol::End);
    b.claimStart = cellText(list, r, TargetCol::ClaimStart);
    b.claimEnd = cellText(list, r, TargetCol::ClaimEnd);
    if (b.claimEnd.isEmpty())
        b.claimEnd = ym + lastDay;
    b.careKind = cellNumber(list, r, TargetCol::CareKind);
    if (weekly)
        return b;
    b.previousIllness = cellNumber(list, r, TargetCol::FirstStay + 7) != 0;
    b.sepaAsk = cellNumber(list, r, TargetCol::FirstStay + 8);
    b.total = int(list.value(r, TargetCol::Total));
    return b;
}

void StatementBuilder::fillHead(const BuildRow &row, int myuNo)
{
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    const StatementType t = statementType(row.askSw, m_s.hospitalClass);
    h.MasterBun_I = m_s.masterBun;
    h.AskWeek_I = m_s.week;
    h.ChartNo_T = row.chartNo;
    h.YM_T = m_s.choice.ym;
    h.AskSw_I = row.askSw;
    h.IpWe_I = t.ipWe;
    h.MyuNo_L = myuNo;
    h.JohapNo_T = row.johapNo;
    h.JungNo_T = row.jungNo;
    h.Nm_T = row.name;
    h.Jong_I = t.jong;
    h.YulYek1_I = row.yulYek1;
    h.YulYek2_I = row.yulYek2;
    h.YulYek3_I = row.yulYek3;
    h.KongSang_I = t.kongSang;
    const auto surcharge = surchargeRow(row.askSw / 10);
    h.Price_GaSanYul_S = surcharge ? double(m_zx[std::size_t(*surcharge)].PriceJe_S) : 0;
    h.AskStartYMD_T = row.claimStart;
    h.AskEndYMD_T = row.claimEnd;
    h.StartYMD_T = row.start;
    h.EndYMD_T = row.end;
}

QueryResult StatementBuilder::open(DirectQuery &rs, const Sql &q)
{
    const QueryResult found = rs.Open(q);
    if (found == QueryResult::Error && m_failure.isEmpty())
        m_failure = m_db.Errors.value(0);
    return found;
}

void StatementBuilder::readCard(const BuildRow &row)
{
    DirectQuery rs(m_db);
    if (open(rs, Sql(kCardOf, {row.chartNo, row.claimEnd})) != QueryResult::Rows)
        return;
    m_rec.Head.PiName_T = rs.Text(CardPiName);
    m_rec.Head.JuMin_T = rs.Text(CardJuMin);
}

Sql StatementBuilder::visitQuery(const BuildRow &row) const
{
    const auto [from, to] = visitSpan(row);
    Sql q(kStatementVisits, {row.chartNo, from, to});
    const MasterChoice &c = m_s.choice;
    if (c.kind == 2 && !c.codes.isEmpty()) {
        q.text += QStringLiteral(" AND EXISTS (SELECT 1 FROM chart_slip p WHERE p.chartno_t = l.chartno_t"
                                 " AND p.ymd_t = l.ymd_t AND p.kwa_i = l.kwa_i AND p.ipwe_i = l.ipwe_i");
        q.andIn(QLatin1String("p.code_t"), QVariantList(c.codes.cbegin(), c.codes.cend()));
        q.text += QLatin1Char(')');
    }
    q.text += QLatin1String(kStatementVisitOrder);
    return q;
}

void StatementBuilder::readVisits(const BuildRow &row)
{
    if (!readsVisits(row))
        return;
    DirectQuery rs(m_db);
    if (open(rs, visitQuery(row)) != QueryResult::Rows)
        return;
    const StatementType t = statementType(row.askSw, m_s.hospitalClass);
    VisitTally tally;
    for (; !rs.Eof(); rs.MoveNext())
        if (takesVisit(visitColumns(rs), row, t))
            takeVisit(rs, row, tally);
    if (tally.visits == 0 || m_s.weekly())
        return;
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    h.TooYakNebok_I = short(tally.oral.size());
    h.TooYakJoosa_I = short(tally.injections.size());
    if (isInpatientStatement(row.askSw))
        h.TotNeWon_I = short(daysBetween(row.claimStart, row.claimEnd) + 1);
    if (row.previousIllness)
        h.TotNeWon_I = 0;
    h.Sepa_Ask_I = row.sepaAsk;
}

void StatementBuilder::takeVisit(const DirectQuery &rs, const BuildRow &row, VisitTally &tally)
{
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    const QString ymd = fieldText(rs, VYmd).trimmed();
    ++tally.visits;
    if (!m_s.weekly())
        m_memos.visit(ymd, short(fieldWhole(rs, VKwa)), short(fieldWhole(rs, VIpWe)), row.previousIllness);
    if (tally.first.isEmpty())
        tally.first = ymd;
    if (ymd != tally.previous)
        takeVisitDay(rs, daysBetween(tally.first, ymd), tally);
    tally.previous = ymd;
    h.setNeWon_I(ymd.mid(6, 2).toInt(), 9);
    const VisitCounts n = visitCounts(short(fieldWhole(rs, VBunChoJeJin)));
    h.ChoJin_I = short(h.ChoJin_I + n.choJin);
    h.JeJin_I = short(h.JeJin_I + n.jeJin);
    h.ChoJin_SimKong_I = short(h.ChoJin_SimKong_I + n.choJinSimKong);
    h.JeJin_SimKong_I = short(h.JeJin_SimKong_I + n.jeJinSimKong);
    if (fieldWhole(rs, VBunJinRou) == 3 && !m_s.weekly())
        h.Jong_I = 4;
    if (fieldWhole(rs, VCountPs) > 0 && fieldWhole(rs, VNumberPs) > 0)
        ++h.Ps_Count_I;
    takeDoctors(rs, h);
    m_discounts += double(wholeWon(fieldNumber(rs, VDiscount)));
    m_visitShares += double(wholeWon(fieldNumber(rs, VShare)));
    m_nonCovered += double(wholeWon(fieldNumber(rs, VNonCovered)));
}

void StatementBuilder::takeVisitDay(const DirectQuery &rs, int d, VisitTally &tally)
{
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    ++h.TotNeWon_I;
    const int care = fieldWhole(rs, VYouYang);
    h.YouYang_I = short(h.YouYang_I + (care > 0 ? care : 1));
    const int oralDays = fieldWhole(rs, VOralDays);
    const int injectionDays = fieldWhole(rs, VInjectionDays);
    if (m_s.weekly()) {
        h.TooYakNebok_I = short(h.TooYakNebok_I + oralDays);
        h.TooYakJoosa_I = short(h.TooYakJoosa_I + injectionDays);
        return;
    }
    for (int i = 0; i < oralDays; ++i)
        tally.oral << d + i;
    for (int i = 0; i < injectionDays; ++i)
        tally.injections << d + i;
}

QString StatementBuilder::changeYmd(const QString &code, const QString &ymd)
{
    const QString key = code + QLatin1Char('\n') + ymd;
    auto it = m_versions.constFind(key);
    if (it == m_versions.constEnd()) {
        DirectQuery rs(m_db);
        const QueryResult found = open(rs, Sql(kPriceVersion, {code, ymd}));
        if (found == QueryResult::Error)
            return {};
        it = m_versions.insert(key, found == QueryResult::Rows ? rs.Text(0).trimmed() : QString());
    }
    const QString &version = it.value();
    const QString &claimStart = m_rec.Head.AskStartYMD_T;
    return !version.isEmpty() && version.left(6) == ymd.left(6) && version > claimStart ? ymd : QString();
}

std::optional<QString> StatementBuilder::readLines(const QList<BuildRow> &rows, qsizetype i)
{
    const BuildRow &row = rows[i];
    if (!takesClaimPeriod(row.askSw) && row.days.isEmpty())
        return std::nullopt;
    QList<OrderLine> lines;
    if (!m_lines.linesOf(rows, i, &lines)) {
        m_failure = m_lines.error();
        return std::nullopt;
    }
    if (lines.isEmpty())
        return std::nullopt;
    const MasterChoice &c = m_s.choice;
    if (!m_s.weekly()) {
        DirectQuery rs(m_db);
        if (open(rs, Sql(kFirstDiagnosis, {row.chartNo, c.ym, lines[0].kwa, lines[0].ipwe})) == QueryResult::Rows)
            m_specialCode = rs.Text(0).trimmed();
    }
    m_memos.listedDays(lines[0].kwa, lines[0].ipwe);

    LineLookups lookups{[this](const OrderLine &l) { return changeYmd(l.code.trimmed(), l.ymd); },
                        [](const QString &yb) { return Yb().GetConfirmCode(yb); }, true};
    if (m_s.weekly())
        lookups = LineLookups{{}, {}, false};
    StatementLines assembler(m_rec, lookups);
    for (const OrderLine &l : lines) {
        const short k = M_DefModule::HangMok_To_SoGeRow_I(l.hang.trimmed(), l.mok.trimmed());
        if (k != 1 && !Class_W_SumPrice::TotalPrice_Hap_B(0, k, row.askSw))
            continue;
        assembler.take(l);
        m_memos.orderLine(l, m_s.weekly());
    }
    assembler.finish();
    m_lineCount = assembler.count();
    if (assembler.overflowed())
        return QStringLiteral("명세서 줄 수 초과 (400줄, 같은 날 200줄)");
    return std::nullopt;
}

bool StatementBuilder::writeLines()
{
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    for (int n = 1; n <= m_lineCount; ++n) {
        Class_W_Rec_Ask_Myu &m = m_rec.Myu[std::size_t(n)];
        if (m.Hang_T.isEmpty())
            break;
        m.Price_S = float(M_DefModule::Round_Half_Up(double(m.Price_S), 0));
        const short k = M_DefModule::HangMok_To_SoGeRow_I(m.Hang_T, m.Mok_T);
        const double price = double(m.Price_S);
        if (m.I_II_I == 1) {
            h.Price_So_1_S += price;
            h.setSoGe_Je_S(k, h.SoGe_Je_S(k) + price);
        } else {
            h.Price_So_2_S += price;
            h.setSoGe_Su_S(k, h.SoGe_Su_S(k) + price);
        }
        if (m.Hang_T == QLatin1String("C.") || m.Hang_T == QLatin1String("M.")) {
            if (m.I_II_I == 1)
                h.Price_CT_1_S += price;
            else
                h.Price_CT_2_S += price;
        }
        if (m.Hang_T == QLatin1String("DB") && !m_s.weekly())
            h.Price_Dae_S = m.Nm_T.trimmed().toDouble();
        if (m.Hang_T == QLatin1String("EX") && m_s.week == 0)
            h.Price_Excess_S = m.Nm_T.trimmed().toDouble();
        AskSlipRow slip{h.YM_T, h.AskWeek_I, h.MasterBun_I, h.AskSw_I, h.MyuNo_L, short(n), m};
        // An outsourced line keeps its institution number for merging only.
        if (m.Hang_T == QLatin1String("MO"))
            slip.Myu.SuTakHosNo_T.clear();
        if (DirectQuery(m_db).Exec(askSlipTable().insert(slip)) < 0)
            return false;
    }
    return true;
}

bool StatementBuilder::writeHead()
{
    return DirectQuery(m_db).Exec(askHeadTable().insert(m_rec.Head)) >= 0;
}

MemoStatement StatementBuilder::memoStatement(const BuildRow &row) const
{
    MemoStatement m{row.chartNo, m_s.choice.ym, row.claimStart, row.claimEnd, row.days,
                    m_s.choice.ym + QStringLiteral("00"), m_s.choice.ym + QStringLiteral("99")};
    if (takesClaimPeriod(row.askSw)) {
        if (!row.claimStart.isEmpty())
            m.from = std::min(m.from, row.claimStart);
        m.to = std::max(m.to, row.claimEnd);
    }
    return m;
}

QString StatementBuilder::readFailure() const { return m_failure.isEmpty() ? m_memos.failure() : m_failure; }

std::optional<QString> StatementBuilder::build(const QList<BuildRow> &rows, qsizetype i, int myuNo)
{
    const BuildRow &row = rows[i];
    m_rec.Clear();
    m_lineCount = 0;
    m_specialCode.clear();
    m_visitShares = m_discounts = m_nonCovered = 0;
    m_failure.clear();
    if (!m_memos.startStatement(memoStatement(row)))
        return m_memos.failure();
    readCard(row);
    fillHead(row, myuNo);
    if (m_failure.isEmpty())
        readVisits(row);
    if (m_failure.isEmpty())
        if (auto overflow = readLines(rows, i))
            return overflow;
    if (const QString failed = readFailure(); !failed.isEmpty())
        return failed;
    if (!writeLines())
        return m_db.Errors.value(0);

    TotalsBasis basis;
    basis.share = {m_s.hospitalClass, m_specialCode, m_visitShares, m_s.weekly()};
    const MasterChoice &c = m_s.choice;
    if (c.kind == 2 && !c.codes.isEmpty()) {
        const int shareCode = (QString::number(row.yulYek1) + QString::number(row.yulYek2)).toInt();
        basis.appendShare = [&row, &c, this, shareCode](double tot) {
            bool failed = false;
            const int share = appendShareOn(
                m_db, {row.chartNo, c.ym, m_s.week, c.group, row.askSw, shareCode, row.dayText, row.total, int(tot)},
                m_zx, &failed);
            if (failed)
                m_failure = m_db.Errors.value(0);
            return double(share);
        };
    }
    basis.careKind = row.careKind;
    basis.certification = m_s.certification;
    basis.discounts = m_discounts;
    basis.nonCovered = m_nonCovered;
    applyTotals(m_rec.Head, basis, m_zx);
    if (!m_failure.isEmpty())
        return m_failure;
    if (!writeHead())
        return m_db.Errors.value(0);
    return std::nullopt;
}

} // namespace orv::claims::master
