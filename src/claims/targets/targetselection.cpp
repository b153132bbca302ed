/*
 * Selects the claim targets of a month or of one week and writes them to the grid. Both entry
 * points follow the same path: empty the grid, load the fees, gather admission rows, gather
 * outpatient rows from a dialysis part and a part for other care, then write and sort them.
 * Admissions are read as a list first, and each one then gets its own visit query. The monthly way
 * folds outpatient days into statements and takes additional codes; the weekly way gives one row
 * per visit and clips admissions to the week.
 */
#include "claims/targets/targetselection.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/zxdim.h"
#include "app/text/trimspaces.h"
#include "billing/rules/class_w_zxconst.h"
#include "claims/targets/claimfees.h"
#include "claims/targets/claimtarget.h"
#include "claims/targets/claimweeks.h"
#include "claims/targets/outpatientstatements.h"
#include "claims/targets/targettables.h"

#include <QSet>

#include <array>
#include <optional>

using namespace orv::app;
using namespace orv::claims;
using orv::chart::ClaimRunContext;

namespace {

// Seconds an outpatient query may take.
constexpr int kOutpatientTimeOut = 60;
// The two kinds are values of ipwongb_i, the two care codes below values of bunjinrou_i.
constexpr short kDrgKind = 10;
constexpr short kClass16Kind = 6;
constexpr short kDialysisCare = 5;
constexpr short kDrgCare = 8;

constexpr auto kStays = "SELECT * FROM ip_inf WHERE ipwongb_i > ? AND askym_t = ?";
constexpr auto kStayOrder = " ORDER BY chartno_t, col_i";

constexpr auto kStayVisits =
    "SELECT l.chartno_t, l.nm_t, l.sw_etc4_i, l.johapno_t, l.jungno_t, l.bunjinrou_i, l.bunbohum_i, l.ymd_t,"
    " l.price_b_tot_s, l.price_b_bu_s, l.price_b_jang_s, l.price_b_de_s"
    " FROM list l WHERE l.sw_etc4_i = ? AND l.chartno_t = ? AND l.ipwe_i = ?";
// The order decides which visit comes first and so supplies the name, category, insurer and card
// of the admission's row.
constexpr auto kStayVisitOrder = " ORDER BY l.ymd_t, l.kwa_i";

constexpr auto kDayRows =
    "SELECT l.sw_etc4_i, l.bunbohum_i, l.chartno_t, l.nm_t, l.johapno_t, l.jungno_t, l.sw_etc3_i, l.ymd_t,"
    " SUM(l.price_b_tot_s) AS price_b_tot_s, SUM(l.price_b_bu_s) AS price_b_bu_s,"
    " SUM(l.price_b_jang_s) AS price_b_jang_s, SUM(l.price_b_de_s) AS price_b_de_s"
    " FROM list l WHERE l.sw_etc4_i = ? AND l.ymd_t BETWEEN ? AND ? AND l.ipwe_i = ?";
// The elderly flag is part of the group, so a patient with both flags on one day gives two rows,
// which the split path adds up again for its threshold test.
constexpr auto kDayRowGroup =
    " GROUP BY l.sw_etc4_i, l.bunbohum_i, l.chartno_t, l.nm_t, l.johapno_t, l.jungno_t, l.sw_etc3_i, l.ymd_t";
// Same column names and placeholders as kDayRows, so outpatientQuery() and readDayRow() serve
// both.
constexpr auto kVisitRows =
    "SELECT l.sw_etc4_i, l.bunbohum_i, l.chartno_t, l.nm_t, l.johapno_t, l.jungno_t, l.sw_etc3_i, l.ymd_t,"
    " l.price_b_tot_s, l.price_b_bu_s, l.price_b_jang_s, l.price_b_de_s"
    " FROM list l WHERE l.sw_etc4_i = ? AND l.ymd_t BETWEEN ? AND ? AND l.ipwe_i = ?";
// OutpatientStatements relies on this order: rows of one statement have to be adjacent, with their
// dates ascending.
constexpr auto kOutpatientOrder =
    " ORDER BY l.sw_etc4_i, l.bunbohum_i, l.chartno_t, l.johapno_t, l.jungno_t, l.ymd_t, l.sw_etc3_i";
// A visit with a prescription counts even without a total.
constexpr auto kPricedOrPrescribed =
    " AND (l.price_b_tot_s > ? OR (l.price_b_tot_s = ? AND l.count_ps_i > ?))";
// Leaves two parentheses open, which addCodeCondition() closes after the code tests.
constexpr auto kWithCode = " AND EXISTS (SELECT 1 FROM chart_slip s WHERE s.chartno_t = l.chartno_t"
                           " AND s.ymd_t = l.ymd_t AND s.kwa_i = l.kwa_i AND s.ipwe_i = l.ipwe_i AND (";

QString field(const AdoRecordset &rs, const char *name) { return rs.Text(QString::fromLatin1(name)); }

// " AND EXISTS (...)" for the additional-claim codes; nothing without codes.
void addCodeCondition(Sql &q, const QStringList &codes)
{
    if (codes.isEmpty())
        return;
    QStringList tests;
    for (const QString &c : codes) {
        tests << QStringLiteral("CI_EQ(s.code_t, ?)");
        // Placeholders are matched by position, so text and arguments have to grow in the same
        // order.
        q.args << c;
    }
    q.text += QLatin1String(kWithCode) + tests.join(QStringLiteral(" OR ")) + QStringLiteral("))");
}

// An admission of the claim month.
struct Stay {
    QString chartNo;
    short kind = 0;
    QString start;
    QString end;
    QString askStart;
    QString askEnd;
    std::array<QString, 9> record; // columns 16 to 24
};

Stay readStay(const AdoRecordset &rs)
{
    Stay s;
    s.chartNo = field(rs, "chartno_t");
    s.kind = short(rs.Int(QStringLiteral("ipwongb_i")));
    s.start = field(rs, "startymd_t");
    s.end = field(rs, "endymd_t");
    s.askStart = field(rs, "askstartymd_t");
    s.askEnd = field(rs, "askendymd_t");
    const char *const names[] = {"kulga_i",       "chirougb_i", "jinstartymd_t",  "sunginymd_t", "balsengymd_t",
                                 "officenm_t",    "buyee_t",    "prev_illness_i", "sepa_ask_i"};
    for (std::size_t i = 0; i < s.record.size(); ++i)
        s.record[i] = field(rs, names[i]);
    return s;
}

// The department condition of the admission query; nullopt when the
// claim group has no department (no admission can be selected).
std::optional<ClassSet> groupDepartments(short claimGroup, const SetupRecord &setup)
{
    ClassSet kwas;
    for (int n = 1; n <= setup.User.AskKwaSu_I && n <= SetupRecord::kSlots; ++n)
        if (setup.Kwa(n).Ask.AskGroup_I == claimGroup)
            kwas << setup.Kwa(n).Hos.Kwa_I;
    if (kwas.isEmpty())
        return std::nullopt;
    return kwas;
}

// The admission query of a statement type; nullopt when it selects none.
std::optional<Sql> stayQuery(const QString &ym, const QString &typeCode, const std::optional<ClassSet> &kwas)
{
    // No value means no restriction by kind; an empty set means the type selects no admission.
    const auto kinds = admissionKinds(typeCode);
    if (kinds && kinds->isEmpty())
        return std::nullopt;
    Sql q(kStays, {0, ym});
    if (kinds)
        addClassCondition(q, "ipwongb_i", *kinds);
    if (typeCode != QLatin1String("88")) {
        q.text += QStringLiteral(" AND ipwongb_i <> ?");
        q.args << kDrgKind;
    }
    // Without a set the departments are unrestricted, so a caller that finds no department for its
    // group must not get here.
    if (kwas)
        addClassCondition(q, "kwa_i", *kwas);
    q.text += QLatin1String(kStayOrder);
    return q;
}

std::optional<QList<Stay>> readStays(Class_AdoEngine &e, const Sql &q)
{
    const QueryResult r = e.Open_Rs_I(q);
    if (r == QueryResult::Error)
        return std::nullopt;
    QList<Stay> out;
    for (; r == QueryResult::Rows && !e.Rs.Eof(); e.Rs.MoveNext())
        out << readStay(e.Rs);
    e.Close_Rs();
    return out;
}

// The visit query of an admission for the claim period `from`..`to`.
std::optional<Sql> stayVisitQuery(const Stay &s, short claimGroup, const QString &from, const QString &to,
                                  const QStringList &codes)
{
    const KindVisits v = kindVisits(s.kind);
    if (v.classes.isEmpty())
        return std::nullopt;
    Sql q(kStayVisits, {claimGroup, s.chartNo, v.ipwe});
    // Only admissions of kind 10 take in visits of care code 8; for the others those visits are
    // left out.
    if (s.kind != kDrgKind) {
        q.text += QStringLiteral(" AND l.bunjinrou_i <> ?");
        q.args << kDrgCare;
    }
    addClassCondition(q, "l.bunbohum_i", v.classes);
    q.text += QStringLiteral(" AND l.ymd_t BETWEEN ? AND ?");
    q.args << from << to;
    addCodeCondition(q, codes);
    q.text += QLatin1String(kStayVisitOrder);
    return q;
}

// Trims only the chart number; callers pass the date trimmed, or the keys of admissions and day
// rows would not meet.
QString stayKey(const QString &chartNo, const QString &ymd) { return trimSpaces(chartNo) + QLatin1Char('|') + ymd; }

// The grid row of one admission from its visit rows: columns 1 to 4, 8,
// 9 and 25 from the first visit, the amounts summed, total and share cut
// to tens. Nullopt without visits or when the query failed. The visit
// days go into `days` (chart number and date).
std::optional<ClaimTarget> stayTarget(Class_AdoEngine &e, const Sql &q, QSet<QString> *days)
{
    const QueryResult r = e.Open_Rs_I(q);
    if (r != QueryResult::Rows) {
        e.Close_Rs();
        return std::nullopt;
    }
    ClaimTarget t;
    // Refers to the engine's own recordset, so MoveNext() below moves it too; the fields read
    // before the loop come from the first visit.
    const AdoRecordset &rs = e.Rs;
    t[TargetCol::ChartNo] = field(rs, "chartno_t");
    t[TargetCol::Name] = field(rs, "nm_t");
    t[TargetCol::Group] = field(rs, "sw_etc4_i");
    t[TargetCol::Category] = claimCategory(TargetSection::Admissions, short(rs.Int(QStringLiteral("bunbohum_i"))));
    t[TargetCol::JohapNo] = field(rs, "johapno_t");
    t[TargetCol::JungNo] = field(rs, "jungno_t");
    t[TargetCol::CareKind] = field(rs, "bunjinrou_i");
    qint64 total = 0, share = 0;
    for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
        // Each visit is rounded before it is summed, and only the sums are cut: totals of 12,345.4
        // and 9,995.6 give 12,345 + 9,996 = 22,341, cut to 22,340.
        total += wholeWon(rs.Num(QStringLiteral("price_b_tot_s")));
        share += wholeWon(rs.Num(QStringLiteral("price_b_bu_s")));
        t.amounts.disabled += wholeWon(rs.Num(QStringLiteral("price_b_jang_s")));
        t.amounts.advance += wholeWon(rs.Num(QStringLiteral("price_b_de_s")));
        if (days)
            days->insert(stayKey(field(rs, "chartno_t"), trimSpaces(field(rs, "ymd_t"))));
    }
    e.Close_Rs();
    t.amounts.total = cutToTens(total);
    t.amounts.share = cutToTens(share);
    // Taken from the cut amounts so that claim and share add up to the total: 22,340 less a share
    // of 4,469 cut to 4,460 leaves 17,880, where cutting 22,341 - 4,469 = 17,872 would give
    // 17,870.
    t.amounts.claim = t.amounts.total - t.amounts.share;
    return t;
}

void setPercent(ClaimRunContext &run, qsizetype done, qsizetype found)
{
    // Each list runs from its own start to 100, so the figure starts over with the next part; 1 of
    // 3 gives 33.
    run.setPercent(found > 0 ? int(done * 100 / found) : 100);
}

// The two connections of a selection: the outer list and the inner queries.
struct Engines {
    Class_AdoEngine outer;
    Class_AdoEngine inner;
    Engines()
    {
        Class_W_SubFunction::Ado_Set_TempAdo(outer);
        Class_W_SubFunction::Ado_Set_TempAdo(inner);
    }
};

// The admission rows of a selection.
struct StayRun {
    // Filled by position in a braced list, so the order of the fields matters to both callers.
    Engines &engines;
    ClaimRunContext &run;
    short claimGroup;
    // Monthly: the claim period as stored and the additional codes; weekly:
    // the period clipped to `weekFirst`..`weekLast`.
    bool weekly = false;
    QString weekFirst;
    QString weekLast;
    QStringList codes;

    QList<ClaimTarget> rows(const Sql &stays, QSet<QString> *class16Days)
    {
        QList<ClaimTarget> out;
        const auto list = readStays(engines.outer, stays);
        if (!list)
            return out;
        for (qsizetype i = 0; i < list->size(); ++i) {
            const Stay &s = list->at(i);
            QString from = trimSpaces(s.askStart), to = trimSpaces(s.askEnd);
            if (weekly) {
                // An admission of 20050301 to 20050304 in the week 20050307 to 20050313 becomes
                // 20050307 to 20050304; BETWEEN then matches no visit and the admission is
                // dropped.
                from = std::max(from, weekFirst);
                to = std::min(to, weekLast);
            }
            if (const auto q = stayVisitQuery(s, claimGroup, from, to, codes)) {
                // Only kind 6 reports its visit days, and the weekly selection passes no set at
                // all.
                QSet<QString> *days = s.kind == kClass16Kind ? class16Days : nullptr;
                if (auto t = stayTarget(engines.inner, *q, days))
                    out << fill(std::move(*t), s, from, to);
            }
            setPercent(run, i + 1, list->size());
        }
        return out;
    }

    ClaimTarget fill(ClaimTarget t, const Stay &s, const QString &from, const QString &to) const
    {
        t[TargetCol::Start] = s.start;
        t[TargetCol::End] = s.end;
        for (std::size_t k = 0; k < s.record.size(); ++k)
            t[TargetCol::FirstStay + int(k)] = s.record[k];
        if (weekly) {
            // The weekly row shows the clipped period and leaves scheme, part and elderly blank;
            // columns 23 and 24, just copied from the record, are emptied again.
            t[TargetCol::ClaimStart] = from;
            t[TargetCol::ClaimEnd] = to;
            t[TargetCol::FirstStay + 7].clear();
            t[TargetCol::FirstStay + 8].clear();
        } else {
            t[TargetCol::Scheme] = QStringLiteral("1");
            t[TargetCol::Part] = QStringLiteral("0");
            t[TargetCol::Elderly] = QStringLiteral("0");
            t[TargetCol::ClaimStart] = s.askStart;
            t[TargetCol::ClaimEnd] = s.askEnd;
        }
        return t;
    }
};

// inOut 0 runs both sides, 2 admissions only, and another value outpatients only; an inpatient
// type runs admissions whatever inOut says.
bool runsStays(const QString &typeCode, short inOut) { return isInpatientType(typeCode) || inOut == 0 || inOut == 2; }
bool runsOutpatients(const QString &typeCode, short inOut) { return !isInpatientType(typeCode) && inOut != 2; }

// The outpatient query of one part: grouped per day (monthly) or one row
// per visit (weekly).
Sql outpatientQuery(bool grouped, short claimGroup, const QString &from, const QString &to, const ClassSet &classes,
                    bool dialysis, const QStringList &codes)
{
    Sql q(grouped ? kDayRows : kVisitRows, {claimGroup, from, to, 1});
    addClassCondition(q, "l.bunbohum_i", classes);
    // The two tests exclude each other, so a visit is not listed in both outpatient parts.
    q.text += dialysis ? QStringLiteral(" AND l.bunjinrou_i = ?") : QStringLiteral(" AND l.bunjinrou_i <> ?");
    q.args << kDialysisCare;
    q.text += QLatin1String(kPricedOrPrescribed);
    // One zero per placeholder above: total over 0, total equal to 0, prescription count over 0.
    q.args << 0 << 0 << 0;
    addCodeCondition(q, codes);
    // Grouping has to follow the conditions; they therefore drop single visits before a day is
    // summed.
    if (grouped)
        q.text += QLatin1String(kDayRowGroup);
    q.text += QLatin1String(kOutpatientOrder);
    return q;
}

DayRow readDayRow(const AdoRecordset &rs)
{
    DayRow d;
    d.group = field(rs, "sw_etc4_i");
    d.bunBoHum = short(rs.Int(QStringLiteral("bunbohum_i")));
    d.chartNo = field(rs, "chartno_t");
    d.name = field(rs, "nm_t");
    d.johapNo = field(rs, "johapno_t");
    d.jungNo = field(rs, "jungno_t");
    d.elderly = short(rs.Int(QStringLiteral("sw_etc3_i")));
    d.ymd = trimSpaces(field(rs, "ymd_t"));
    // In grouped rows this rounds the day's sum, not each visit, and unlike admissions nothing is
    // cut to tens.
    d.amounts.total = wholeWon(rs.Num(QStringLiteral("price_b_tot_s")));
    d.amounts.share = wholeWon(rs.Num(QStringLiteral("price_b_bu_s")));
    d.amounts.claim = d.amounts.total - d.amounts.share;
    d.amounts.disabled = wholeWon(rs.Num(QStringLiteral("price_b_jang_s")));
    d.amounts.advance = wholeWon(rs.Num(QStringLiteral("price_b_de_s")));
    return d;
}

QList<DayRow> readDayRows(Class_AdoEngine &e, const Sql &q)
{
    QList<DayRow> out;
    const QueryResult r = e.Open_Rs_I(q, true, false, kOutpatientTimeOut);
    for (; r == QueryResult::Rows && !e.Rs.Eof(); e.Rs.MoveNext())
        out << readDayRow(e.Rs);
    e.Close_Rs();
    return out;
}

// One outpatient part of the monthly selection; day rows whose key is in
// `skip` (class 16 only) are left out.
QList<ClaimTarget> statementRows(const QList<DayRow> &days, OutpatientStatements::Part part, double threshold,
                                 ClaimRunContext &run, const QSet<QString> &skip)
{
    OutpatientStatements statements(part, threshold);
    for (qsizetype i = 0; i < days.size(); ++i) {
        const DayRow &d = days.at(i);
        // A class 16 day already found under an admission of kind 6 would be listed twice; it is
        // dropped before add(), so it does not touch the statement's state.
        if (d.bunBoHum != 16 || !skip.contains(stayKey(d.chartNo, d.ymd)))
            statements.add(d);
        setPercent(run, i + 1, days.size());
    }
    return statements.targets();
}

// One grid row per visit row (weekly selection).
QList<ClaimTarget> visitRows(const QList<DayRow> &visits, TargetSection section, ClaimRunContext &run)
{
    QList<ClaimTarget> out;
    for (qsizetype i = 0; i < visits.size(); ++i) {
        const DayRow &d = visits.at(i);
        // Scheme, part and elderly stay blank here, and two departments on one day give two rows,
        // where the monthly selection sums them.
        ClaimTarget t;
        t[TargetCol::ChartNo] = d.chartNo;
        t[TargetCol::Name] = d.name;
        t[TargetCol::Group] = d.group;
        t[TargetCol::Category] = claimCategory(section, d.bunBoHum);
        t[TargetCol::JohapNo] = d.johapNo;
        t[TargetCol::JungNo] = d.jungNo;
        t[TargetCol::Days] = dayText(d.ymd);
        t[TargetCol::ClaimStart] = d.ymd;
        t[TargetCol::ClaimEnd] = d.ymd;
        t.amounts = d.amounts;
        out << t;
        setPercent(run, i + 1, visits.size());
    }
    return out;
}

// Loads the claim fees of `ymd` into Zx_Dim; false, with the refusal or the
// database's error told to `run`, when they cannot be had.
bool feesLoaded(Engines &engines, const QString &ymd, ClaimRunContext &run)
{
    // Fills the shared Zx_Dim() table, so the threshold may be read from it only after this
    // succeeds.
    const Verdict fees = loadClaimFees(engines.outer.connection(), ymd, Zx_Dim());
    if (!fees.ok)
        run.message(fees.text);
    return fees.ok;
}

bool endsAfterDialysis(const QString &typeCode)
{
    // For these types the outpatient side ends with the dialysis part, even if
    // otherOutpatientClasses() names classes.
    return typeCode == QLatin1String("22") || typeCode == QLatin1String("41") || typeCode == QLatin1String("43");
}

bool listsClass16Once(const QString &typeCode)
{
    return typeCode == QLatin1String("00") || typeCode == QLatin1String("99");
}

} // namespace

namespace M_DefModule {

void SelectClaimTargets(SpreadModel &grid, const QString &ym, short claimGroup, ClaimRunContext &run,
                        const QString &typeCode, short inOut, const QStringList &codes, const SetupRecord &setup)
{
    // Emptied before the fees can be refused, so a refusal leaves headers without old rows.
    prepareTargetGrid(grid);
    Engines engines;
    if (!feesLoaded(engines, ym + QStringLiteral("01"), run))
        return;
    // Used only to split class 1 days; the dialysis part is handed it but does not compare with
    // it.
    const double threshold = Zx_Dim()[std::size_t(Class_W_ZxConst::U_Yek_P)].PriceJe_S;
    QList<ClaimTarget> targets;
    // Has to be filled by the admissions before outpatients are read; when admissions are not run
    // it stays empty and no class 16 day is skipped.
    QSet<QString> class16Days;
    if (runsStays(typeCode, inOut)) {
        std::optional<ClassSet> kwas;
        const bool byGroup = setup.User.AskKwaSu_I > 1;
        if (byGroup)
            kwas = groupDepartments(claimGroup, setup);
        // Tells two cases of an unset kwas apart: with at most one department there is no filter,
        // with several and none in the claim group there is no query.
        const auto q = byGroup && !kwas ? std::nullopt : stayQuery(ym, typeCode, kwas);
        if (q) {
            StayRun stays{engines, run, claimGroup, false, {}, {}, codes};
            targets += stays.rows(*q, &class16Days);
        }
    }
    if (runsOutpatients(typeCode, inOut)) {
        // "31" serves each month, as dates compare as text: 20050231 still takes in 20050228.
        const QString from = ym + QStringLiteral("01"), to = ym + QStringLiteral("31");
        if (runsDialysisPart(typeCode)) {
            const Sql q = outpatientQuery(true, claimGroup, from, to, dialysisClasses(typeCode), true, codes);
            targets += statementRows(readDayRows(engines.outer, q), OutpatientStatements::Part::Dialysis,
                                     threshold, run, {});
        }
        const ClassSet others = otherOutpatientClasses(typeCode, true);
        if (!endsAfterDialysis(typeCode) && !others.isEmpty()) {
            const Sql q = outpatientQuery(true, claimGroup, from, to, others, false, codes);
            targets += statementRows(readDayRows(engines.outer, q), OutpatientStatements::Part::Other, threshold,
                                     run, listsClass16Once(typeCode) ? class16Days : QSet<QString>{});
        }
    }
    // Scheme (5) before chart number (1) and part (6) keeps the rate and fixed-amount parts of a
    // split statement together, as both carry scheme "2".
    writeTargets(grid, targets, {3, 4, 5, 1, 6, 7, 8, 9});
}

void SelectClaimTargetsWeekly(SpreadModel &grid, const QString &ym, const QString &weekItem, const QString &kwaText,
                              ClaimRunContext &run, const QString &typeCode, short inOut)
{
    prepareTargetGrid(grid);
    // An item that cannot be read ends here with an empty grid and without a database access.
    const auto week = readClaimWeek(weekItem);
    if (!week)
        return;
    const QString first = ym + week->firstDay, last = ym + week->lastDay;
    // The first two characters give the claim group, the next two the department: "0102" is group
    // 1, department 2. The department narrows the admissions only.
    const short claimGroup = short(leadingNumber(kwaText.left(2)));
    const short kwa = short(leadingNumber(kwaText.mid(2, 2)));
    Engines engines;
    // The fees are taken as of the first day of the week, not of the month.
    if (!feesLoaded(engines, first, run))
        return;
    QList<ClaimTarget> targets;
    if (runsStays(typeCode, inOut)) {
        if (const auto q = stayQuery(ym, typeCode, ClassSet{kwa})) {
            StayRun stays{engines, run, claimGroup, true, first, last, {}};
            targets += stays.rows(*q, nullptr);
        }
    }
    if (runsOutpatients(typeCode, inOut)) {
        if (runsDialysisPart(typeCode)) {
            const Sql q = outpatientQuery(false, claimGroup, first, last, dialysisClasses(typeCode), true, {});
            targets += visitRows(readDayRows(engines.outer, q), TargetSection::Dialysis, run);
        }
        const ClassSet others = otherOutpatientClasses(typeCode, false);
        if (!endsAfterDialysis(typeCode) && !others.isEmpty()) {
            const Sql q = outpatientQuery(false, claimGroup, first, last, others, false, {});
            targets += visitRows(readDayRows(engines.outer, q), TargetSection::OtherOutpatients, run);
        }
    }
    // Column 10, the day, comes last because several rows may differ in their date alone.
    writeTargets(grid, targets, {3, 4, 5, 1, 6, 7, 8, 9, 10});
}

} // namespace M_DefModule
