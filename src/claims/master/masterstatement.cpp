/*
 * Turns a row of the build list into a statement: it reads card, visits and order lines, fills the
 * shared record m_rec with them, sums it up and appends the row values to m_slips and m_heads.
 * readBuildRow and rowStandings prepare the rows; a StatementBuilder then needs startReads and
 * startBatch, or startAlone for a single row, before build(). In a batch the values and memo
 * changes wait for flush(), while alone they are written within build(). Failed reads are
 * collected in m_failure, and build() leaves a statement out when it finds one.
 */
#include "claims/master/masterstatement.h"

#include "app/db/batchwrites.h"
#include "app/db/directquery.h"
#include "app/db/rowtable.h"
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

QString cellText(const orv::app::SpreadModel &list, int r, int c) { return list.text(r, c).trimmed(); }
// A cell's number as the grid reads it; a cell of plain digits is read
// here, as the grid would read it.
double cellValue(const orv::app::SpreadModel &list, int r, int c)
{
    const QString t = list.text(r, c);
    if (t.isEmpty())
        return 0;
    // Nine digits at most stay within int. The test below 0x80 is needed because isDigit() also
    // accepts other scripts' digits, which go to the grid.
    if (t.size() <= 9 && std::all_of(t.cbegin(), t.cend(), [](QChar ch) { return ch.isDigit() && ch.unicode() < 0x80; }))
        return t.toInt();
    return list.value(r, c);
}
short cellNumber(const orv::app::SpreadModel &list, int r, int c) { return short(cellValue(list, r, c)); }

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

// The radiologist and the dental doctor of a visit that names them.
void takeDoctors(const VisitRow &v, Class_W_Rec_Ask_Head &h)
{
    // Runs for each visit taken, so the last visit that names a doctor decides, and a visit that
    // names none leaves the earlier one in place.
    if (!v.maChiJunMoonYe.trimmed().isEmpty()) {
        h.MaChiDrName_T = v.maChiName;
        h.MaChiDrMunHer_T = v.maChiMunHer;
        h.MaChiDrJunMoonYe_T = v.maChiJunMoonYe;
        h.MaChiDrJuMinNo_T = v.maChiJuMin;
    }
    if (!v.xrayJunMoonYe.trimmed().isEmpty()) {
        h.XrayDrName_T = v.xrayName;
        h.XrayDrMunHer_T = v.xrayMunHer;
        h.XRayDrJunMoonYe_T = v.xrayJunMoonYe;
        h.XRayDrJuMinNo_T = v.xrayJuMin;
    }
}

} // namespace

// For "202403" the text "3, 15,40,x" gives "20240303" and "20240315"; parts that are no number
// from 1 to 31 are skipped. Order and repeats are kept, and the day isn't checked against the
// month's length.
QStringList listedDates(const QString &ym, const QString &dayText)
{
    QStringList out;
    for (const QStringView part : QStringView(dayText).tokenize(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int d = part.trimmed().toInt(&ok);
        if (!ok || d < 1 || d > 31)
            continue;
        QString date;
        date.reserve(ym.size() + 2);
        date.append(ym).append(QLatin1Char(char('0' + d / 10))).append(QLatin1Char(char('0' + d % 10)));
        out << date;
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
    b.total = int(cellValue(list, r, TargetCol::Total));
    return b;
}

namespace {

// What the rows of one patient's statements of one type share: chart
// number, type, visit group and card.
QString statementOwner(const BuildRow &r)
{
    // A control character between the parts keeps neighbours from running together, as "1" and
    // "23" would with "12" and "3".
    const QChar apart(u'\x1f');
    return r.chartNo + apart + QString::number(r.askSw) + apart + QString::number(r.group) + apart + r.johapNo
           + apart + r.jungNo;
}

// The caller compares rows of one owner only, so type, group and card are equal already. Days
// compare as sets: "3,5" and "5,3,3" make the same statement.
bool sameStatement(const BuildRow &a, const BuildRow &b)
{
    return a.yulYek1 == b.yulYek1 && a.yulYek2 == b.yulYek2 && a.yulYek3 == b.yulYek3
           && QSet<QString>(a.days.cbegin(), a.days.cend()) == QSet<QString>(b.days.cbegin(), b.days.cend())
           && a.claimStart == b.claimStart && a.claimEnd == b.claimEnd;
}

// The type of `a` stands for both rows, which share it through statementOwner. Periods include
// both ends, so one ending on 20240310 overlaps one starting on that day; an empty start sorts
// before dates and counts as open.
bool shareVisitDays(const BuildRow &a, const BuildRow &b)
{
    if (takesClaimPeriod(a.askSw))
        return !(a.claimEnd < b.claimStart || b.claimEnd < a.claimStart);
    return std::any_of(a.days.cbegin(), a.days.cend(), [&b](const QString &d) { return b.days.contains(d); });
}

} // namespace

QList<RowStanding> rowStandings(const QList<BuildRow> &rows)
{
    QList<RowStanding> out;
    out.reserve(rows.size());
    // The places of the rows read so far, by what they share.
    QHash<QString, QList<int>> owners;
    for (int i = 0; i < rows.size(); ++i) {
        QList<int> &earlier = owners[statementOwner(rows[i])];
        RowStanding standing;
        // A repeat ends the search and outranks an overlap found before it; among overlaps the
        // first stands. Places count from 1: if row 2 repeats row 1 and row 3 overlaps row 1, the
        // results are Own, Repeats 1 and Overlaps 1.
        for (int e : std::as_const(earlier)) {
            if (sameStatement(rows[e], rows[i])) {
                standing = {RowStanding::Repeats, e + 1};
                break;
            }
            if (standing.kind == RowStanding::Own && shareVisitDays(rows[e], rows[i]))
                standing = {RowStanding::Overlaps, e + 1};
        }
        // A repeating row is not remembered, so later rows are measured against the row it
        // repeats.
        if (standing.kind != RowStanding::Repeats)
            earlier << i;
        out << standing;
    }
    return out;
}

// Must run before readVisits and readLines: takeVisit may change Jong_I afterwards, and changeYmd
// compares with the claim start stored here.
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
    // The tens digit of the type, 2 for type 22, looks up the fee row; without a row the rate is
    // 0.
    const auto surcharge = surchargeRow(row.askSw / 10);
    h.Price_GaSanYul_S = surcharge ? double(m_zx[std::size_t(*surcharge)].PriceJe_S) : 0;
    h.AskStartYMD_T = row.claimStart;
    h.AskEndYMD_T = row.claimEnd;
    h.StartYMD_T = row.start;
    h.EndYMD_T = row.end;
}

void StatementBuilder::readFailed(const QString &error)
{
    if (m_failure.isEmpty())
        m_failure = error;
}

void StatementBuilder::readCard(const BuildRow &row)
{
    CardRow card;
    bool found = false;
    if (!m_reads->card(row, &card, &found))
        readFailed(m_reads->error());
    m_rec.Head.JuMin_T = card.jumin;
    if (found)
        m_rec.Head.PiName_T = card.piName;
}

// False means either a failed read or no visit taken; build() tells them apart by m_failure.
bool StatementBuilder::readVisits(const BuildRow &row)
{
    QList<const VisitRow *> visits;
    if (!m_reads->visits(row, &visits)) {
        readFailed(m_reads->error());
        return false;
    }
    const StatementType t = statementType(row.askSw, m_s.hospitalClass);
    VisitTally tally;
    for (const VisitRow *v : std::as_const(visits))
        if (takesVisit(v->columns, row, t))
            takeVisit(*v, row, tally);
    if (tally.visits == 0)
        return false;
    if (m_s.weekly())
        return true;
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    h.TooYakNebok_I = short(tally.oral.size());
    h.TooYakJoosa_I = short(tally.injections.size());
    // Both ends count: 20240301 to 20240310 is 9 + 1 = 10 days, replacing the count of visit
    // dates. The previous-illness reset to 0 must come after this.
    if (isInpatientStatement(row.askSw))
        h.TotNeWon_I = short(daysBetween(row.claimStart, row.claimEnd) + 1);
    if (row.previousIllness)
        h.TotNeWon_I = 0;
    h.Sepa_Ask_I = row.sepaAsk;
    return true;
}

void StatementBuilder::takeVisit(const VisitRow &v, const BuildRow &row, VisitTally &tally)
{
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    const QString ymd = v.columns.ymd.trimmed();
    ++tally.visits;
    if (!m_s.weekly())
        m_memos.visit(ymd, v.kwa, v.columns.ipwe, row.previousIllness);
    if (tally.first.isEmpty())
        tally.first = ymd;
    // Compares with the visit before only, so a date is counted once as long as its visits come
    // next to each other; the date's first visit supplies the prescribed days.
    if (ymd != tally.previous)
        takeVisitDay(v, daysBetween(tally.first, ymd), tally);
    tally.previous = ymd;
    h.setNeWon_I(ymd.mid(6, 2).toInt(), 9);
    const VisitCounts n = visitCounts(v.bunChoJeJin);
    h.ChoJin_I = short(h.ChoJin_I + n.choJin);
    h.JeJin_I = short(h.JeJin_I + n.jeJin);
    h.ChoJin_SimKong_I = short(h.ChoJin_SimKong_I + n.choJinSimKong);
    h.JeJin_SimKong_I = short(h.JeJin_SimKong_I + n.jeJinSimKong);
    if (v.columns.bunJinRou == 3 && !m_s.weekly())
        h.Jong_I = 4;
    if (v.countPs > 0 && v.numberPs > 0)
        ++h.Ps_Count_I;
    takeDoctors(v, h);
    m_discounts += double(wholeWon(v.discount));
    m_visitShares += double(wholeWon(v.share));
    m_nonCovered += double(wholeWon(v.nonCovered));
}

void StatementBuilder::takeVisitDay(const VisitRow &v, int d, VisitTally &tally)
{
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    ++h.TotNeWon_I;
    h.YouYang_I = short(h.YouYang_I + (v.youYang > 0 ? v.youYang : 1));
    if (m_s.weekly()) {
        h.TooYakNebok_I = short(h.TooYakNebok_I + v.oralDays);
        h.TooYakJoosa_I = short(h.TooYakJoosa_I + v.injectionDays);
        return;
    }
    // Day offsets from the first visit put the days of different visits on one scale: three days
    // from offset 2 give 2, 3 and 4.
    for (int i = 0; i < v.oralDays; ++i)
        tally.oral << d + i;
    for (int i = 0; i < v.injectionDays; ++i)
        tally.injections << d + i;
}

// Gives the order's own date when the price version found for it is dated in the same month and
// after the claim start, otherwise an empty text. With a claim start of 20240301, an order of
// 20240320 and version 20240315 give "20240320"; version 20240301 gives nothing.
QString StatementBuilder::changeYmd(const QString &code, const QString &ymd)
{
    QString version;
    if (!m_reads->priceVersion(code, ymd, &version)) {
        readFailed(m_reads->error());
        return {};
    }
    const QStringView v = QStringView(version).trimmed();
    const QString &claimStart = m_rec.Head.AskStartYMD_T;
    return !v.isEmpty() && v.left(6) == QStringView(ymd).left(6) && v > QStringView(claimStart) ? ymd : QString();
}

// An empty result means only that the lines did not overflow. It also covers a failed read, which
// is left in m_failure, and a statement without order lines, which is still built.
std::optional<QString> StatementBuilder::readLines(const BuildRow &row)
{
    if (!takesClaimPeriod(row.askSw) && row.days.isEmpty())
        return std::nullopt;
    QList<const OrderLine *> lines;
    if (!m_reads->lines(row, &lines)) {
        readFailed(m_reads->error());
        return std::nullopt;
    }
    if (lines.isEmpty())
        return std::nullopt;
    const MasterChoice &c = m_s.choice;
    if (!m_s.weekly() && !m_reads->firstSpecialCode(row.chartNo, c.ym, lines[0]->kwa, lines[0]->ipwe, &m_specialCode))
        readFailed(m_reads->error());
    m_specialCode = m_specialCode.trimmed();
    // Comes before the loop, since it would otherwise delete the memos that orderLine writes for
    // these days.
    m_memos.listedDays(lines[0]->kwa, lines[0]->ipwe);

    LineLookups lookups{[this](const OrderLine &l) { return changeYmd(l.code.trimmed(), l.ymd); },
                        [this](const QString &yb) {
                            auto it = m_confirmCodes.find(yb);
                            if (it == m_confirmCodes.end())
                                it = m_confirmCodes.emplace(yb, Yb().GetConfirmCode(yb)).first;
                            return it->second;
                        },
                        true};
    if (m_s.weekly())
        lookups = LineLookups{{}, {}, false};
    StatementLines assembler(m_rec, lookups);
    // The lines come by item and subitem: the last one's sum row serves.
    const QString *hang = nullptr;
    const QString *mok = nullptr;
    bool summed = false;
    for (const OrderLine *line : std::as_const(lines)) {
        const OrderLine &l = *line;
        // The pointers remember the item of the line before, so the sum row is looked up only when
        // item or subitem changes. Lines of a row that isn't summed reach neither the statement
        // nor the memos.
        if (!hang || l.hang != *hang || l.mok != *mok) {
            const short k = M_DefModule::HangMok_To_SoGeRow_I(l.hang.trimmed(), l.mok.trimmed());
            summed = k == 1 || Class_W_SumPrice::TotalPrice_Hap_B(0, k, row.askSw);
            hang = &l.hang;
            mok = &l.mok;
        }
        if (!summed)
            continue;
        assembler.take(l);
        m_memos.orderLine(l, m_s.weekly());
    }
    assembler.finish();
    m_lineCount = assembler.count();
    // Noted before the overflow return, because clearRecord must also clear the lines of a
    // statement that is left out.
    m_usedLines = std::max(m_usedLines, m_lineCount);
    if (assembler.overflowed())
        return QStringLiteral("명세서 줄 수 초과 (400줄, 같은 날 200줄)");
    return std::nullopt;
}

void StatementBuilder::takeLines()
{
    Class_W_Rec_Ask_Head &h = m_rec.Head;
    for (int n = 1; n <= m_lineCount; ++n) {
        Class_W_Rec_Ask_Myu &m = m_rec.Myu[std::size_t(n)];
        if (m.Hang_T.isEmpty())
            break;
        // A whole amount (but zero, whose sign the rounding drops) is its
        // own rounding.
        if (m.Price_S == 0 || std::trunc(m.Price_S) != m.Price_S)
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
        // These two items carry their amount as text in Nm_T; a text that is no number gives 0,
        // and a later line replaces an earlier one.
        if (m.Hang_T == QLatin1String("DB") && !m_s.weekly())
            h.Price_Dae_S = m.Nm_T.trimmed().toDouble();
        if (m.Hang_T == QLatin1String("EX") && m_s.week == 0)
            h.Price_Excess_S = m.Nm_T.trimmed().toDouble();
        AskSlipRow &slip = m_slip;
        slip.YM_T = h.YM_T;
        slip.AskWeek_I = h.AskWeek_I;
        slip.MasterBun_I = h.MasterBun_I;
        slip.AskSw_I = h.AskSw_I;
        slip.MyuNo_L = h.MyuNo_L;
        slip.Row_I = short(n);
        if (m.Hang_T == QLatin1String("MO")) {
            // An outsourced line keeps its institution number for merging only.
            slip.Myu = m;
            slip.Myu.SuTakHosNo_T.clear();
            askSlipValues(slip, m_slips);
        } else {
            // The line lent to the row while its values are taken.
            std::swap(slip.Myu, m);
            askSlipValues(slip, m_slips);
            // Without the swap back the record would lose the line, and the last statement has to
            // stay readable in it.
            std::swap(slip.Myu, m);
        }
    }
}

bool StatementBuilder::writeRows(qsizetype slipsFrom)
{
    if (m_deferred)
        return true;
    // m_slips is a flat list of column values, so the position divided by the column count is a
    // row number: with 40 columns, position 120 is row 3. Lines go before the head, and both lists
    // are emptied even after a failure.
    const bool written =
        m_slipWriter.insert(m_slips, slipsFrom / askSlipTable().size()) && m_headWriter.insert(m_heads);
    m_slips.clear();
    m_heads.clear();
    return written;
}

bool StatementBuilder::flush()
{
    const bool written =
        m_memos.flush() && m_slipWriter.insert(m_slips) && m_headWriter.insert(m_heads);
    m_slips.clear();
    m_heads.clear();
    return written;
}

MemoStatement StatementBuilder::memoStatement(const BuildRow &row) const
{
    MemoStatement m{row.chartNo, m_s.choice.ym, row.claimStart, row.claimEnd, row.days,
                    m_s.choice.ym + QStringLiteral("00"), m_s.choice.ym + QStringLiteral("99")};
    // Visits of a period statement may lie outside the month, so the range only grows: with month
    // "202403" and claim start 20240228, `from` becomes "20240228" while an end of 20240331 leaves
    // "20240399". An empty start would open the range to all earlier dates and is passed over.
    if (takesClaimPeriod(row.askSw)) {
        if (!row.claimStart.isEmpty())
            m.from = std::min(m.from, row.claimStart);
        m.to = std::max(m.to, row.claimEnd);
    }
    return m;
}

QString StatementBuilder::readFailure() const { return m_failure.isEmpty() ? m_memos.failure() : m_failure; }

// Two readers, so that building one row alone leaves what was read for the list untouched. The
// picked codes count only for kind 2.
StatementBuilder::StatementBuilder(orv::app::AdoConnection &db, const BuildSettings &s, const orv::app::ZxTable &zx,
                                   AskRecord &rec)
    : m_db(db), m_s(s), m_zx(zx), m_rec(rec),
      m_listReads(db, s.choice.ym, s.hospitalClass, s.choice.kind == 2 ? s.choice.codes : QStringList()),
      m_oneReads(db, s.choice.ym, s.hospitalClass, s.choice.kind == 2 ? s.choice.codes : QStringList()),
      m_memos(db), m_slipWriter(db, askSlipTable()), m_headWriter(db, askHeadTable())
{
}

void StatementBuilder::startReads(const QList<const BuildRow *> &rows) { m_listReads.start(rows); }

void StatementBuilder::startMemos(StatementReads &reads, const QList<const BuildRow *> &rows, bool deferred)
{
    QString from, to;
    for (const BuildRow *row : rows) {
        const MemoStatement m = memoStatement(*row);
        if (from.isNull() || m.from < from)
            from = m.from;
        if (to.isNull() || m.to > to)
            to = m.to;
    }
    reads.startMemos(rows, from, to);
    m_reads = &reads;
    m_memos.startBatch(reads, deferred);
    m_deferred = deferred;
    m_slips.clear();
    m_heads.clear();
}

void StatementBuilder::startBatch(const QList<const BuildRow *> &rows) { startMemos(m_listReads, rows, true); }

void StatementBuilder::startAlone(const BuildRow &row)
{
    m_oneReads.start({&row});
    startMemos(m_oneReads, {&row}, false);
}

void StatementBuilder::clearRecord()
{
    // The lines after those a statement filled are clear already.
    m_rec.Head.Clear();
    for (int i = 1; i <= AskRecord::kDiagnoses; ++i)
        m_rec.Dis[std::size_t(i)].Clear();
    for (int i = 1; i <= m_usedLines; ++i)
        m_rec.Myu[std::size_t(i)].Clear();
    m_usedLines = 0;
}

std::optional<QString> StatementBuilder::build(const BuildRow &row, int myuNo)
{
    clearRecord();
    m_lineCount = 0;
    m_specialCode.clear();
    m_visitShares = m_discounts = m_nonCovered = 0;
    m_failure.clear();
    // Starts as true and turns false only for no visit, an overflow or success, so any other
    // reason comes from the database.
    m_databaseFailure = true;
    const qsizetype slipsFrom = m_slips.size();
    // Takes back the statement's line values, and in a batch its memo changes. Alone, the memo
    // steps were sent already and undoing them is left to the caller's savepoint.
    const auto leftOut = [&](const QString &reason) -> std::optional<QString> {
        m_slips.truncate(slipsFrom);
        if (m_deferred)
            m_memos.dropStatement();
        return reason;
    };
    if (!m_memos.startStatement(memoStatement(row)))
        return leftOut(m_memos.failure());
    readCard(row);
    fillHead(row, myuNo);
    // The first test skips the visits after a failed card read; the second is needed because
    // readVisits has just run and may have failed itself.
    if (m_failure.isEmpty() && !readVisits(row) && m_failure.isEmpty()) {
        m_databaseFailure = false;
        return leftOut(QStringLiteral("내원 내역 없음 (작성 안 함)"));
    }
    if (m_failure.isEmpty())
        if (auto overflow = readLines(row)) {
            m_databaseFailure = false;
            return leftOut(*overflow);
        }
    // Last gate before the sums: changeYmd and the memo steps only note their errors while the
    // lines run.
    if (const QString failed = readFailure(); !failed.isEmpty())
        return leftOut(failed);
    takeLines();

    TotalsBasis basis;
    basis.share = {m_s.hospitalClass, m_specialCode, m_visitShares, m_s.weekly()};
    const MasterChoice &c = m_s.choice;
    if (c.kind == 2 && !c.codes.isEmpty()) {
        const int shareCode = (QString::number(row.yulYek1) + QString::number(row.yulYek2)).toInt();
        // Handed to applyTotals, which gives it the total. It can't return an error, so a failure
        // goes to m_failure, which is tested right after applyTotals.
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
        return leftOut(m_failure);
    // Head values are appended last, so leftOut has none to take back; after a failed write
    // writeRows has emptied the lists already.
    askHeadValues(m_rec.Head, m_heads);
    if (!writeRows(slipsFrom))
        return leftOut(m_db.Errors.value(0));
    m_databaseFailure = false;
    return std::nullopt;
}

} // namespace orv::claims::master
