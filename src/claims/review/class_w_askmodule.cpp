/*
 * Runs the claim review over a date range: it deletes the old findings, reads the visits into
 * memory, tests them one after another and stores the findings in batches. Ask_Simsa drives the
 * run, RunEngines does the reading, VisitReview combines the rule functions, and flush and finish
 * do the writing and the closing report. Reads use the run's own connections, writes use `db`.
 * Findings and failures gather in members of the module, so one object can serve only one run at a
 * time.
 */
#include "claims/review/class_w_askmodule.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/subfunction_dates.h"
#include "claims/master/askrec.h"
#include "claims/review/reviewgroups.h"
#include "claims/review/reviewrules.h"

#include <optional>

using namespace orv::app;
using namespace orv::claims;
using orv::chart::ClaimRunContext;

namespace {

// Findings written per transaction; a stop or the end writes what is left.
constexpr int kBatchRows = 200;
constexpr int kSecondsPerDay = 86400;

// The left joins keep a visit that has no diagnosis or no head row; its columns then come back
// null. The inner DISTINCT matters because a month may hold several diagnoses of one department,
// and without it the visit would appear once for each of them.
constexpr auto kVisits =
    "SELECT l.chartno_t, l.ymd_t, l.kwa_i, l.ipwe_i, l.bunchojejin_i, l.bunbohum_i, l.bunjinrou_i,"
    " l.johapno_t, l.jungno_t, l.johapbun_i, l.price_b_tot_s, l.price_b_cho_s,"
    " d.code_t AS dis_code_t, h.defday_t, k.diskwa_i"
    " FROM list l"
    " LEFT JOIN chart_dis d ON d.chartno_t = l.chartno_t AND d.ym_t = SUBSTR(l.ymd_t, 1, 6)"
    " AND d.kwa_i = l.kwa_i AND d.ipwe_i = l.ipwe_i AND d.row_i = ?"
    " LEFT JOIN chart_head h ON h.chartno_t = l.chartno_t AND h.ymd_t = l.ymd_t AND h.kwa_i = l.kwa_i"
    " AND h.ipwe_i = l.ipwe_i"
    " LEFT JOIN (SELECT DISTINCT chartno_t, ym_t, kwa_i, ipwe_i, diskwa_i FROM chart_dis"
    " WHERE ym_t >= ? AND ym_t <= ?) k ON k.chartno_t = h.chartno_t AND k.ym_t = SUBSTR(h.ymd_t, 1, 6)"
    " AND k.kwa_i = h.kwa_i AND k.ipwe_i = h.ipwe_i AND k.diskwa_i = h.jinroukwa_i"
    " WHERE l.ipwe_i <> ? AND l.ymd_t >= ? AND l.ymd_t <= ? AND l.price_s_tot_s > ?";
// The visits of one chart come together and in date order; the line numbering and the duplicate
// test in VisitReview carry their state along this order.
constexpr auto kVisitOrder = " ORDER BY l.chartno_t, l.ymd_t, l.kwa_i, l.ipwe_i";

constexpr auto kAdmission = "SELECT chartno_t FROM ip_inf WHERE chartno_t = ? LIMIT ?";
// Descending dates with a limit of one row pick the card in force at the visit: of cards dated
// 20240101 and 20240601, a visit of 20240315 gets the first.
constexpr auto kCard = "SELECT j.johapno_t, j.jungno_t, j.piname_t, j.johapbun_i, p.jumin_t, p.nm_t"
                       " FROM personjohap j LEFT JOIN person p ON p.chartno_t = j.chartno_t"
                       " WHERE j.chartno_t = ? AND j.ymdjohap_t <= ? ORDER BY j.ymdjohap_t DESC LIMIT ?";
constexpr auto kLines = "SELECT code_t, hang_t, codey_t, dos_s, dosask_s, day_s, danga_s, bunchonggu_i,"
                        " wonnesayou_i, ps_i, sw_i, ipwe_i FROM chart_slip"
                        " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?"
                        " AND hang_t NOT IN (?, ?, ?, ?, ?, ?) ORDER BY row_i";

// Keeps a null, as a left join gives when it finds no row, apart from a text that is stored but
// empty.
std::optional<QString> optText(const AdoRecordset &rs, const QString &field)
{
    const QVariant v = rs.Fields(field);
    return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

short small(const AdoRecordset &rs, const QString &field) { return short(rs.Int(field)); }

Sql visitSelection(const QString &firstYmd, const QString &lastYmd, short kwa, const QString &groupText)
{
    // The values follow the placeholders of kVisits from left to right: the diagnosis row, the two
    // months, the excluded in/out kind, the two dates and the lower limit of the total. Dates
    // 20240115 to 20240310 give the months 202401 to 202403. Further conditions append text and
    // value together, and the order clause has to come last.
    Sql q(kVisits, {1, firstYmd.left(6), lastYmd.left(6), 3, firstYmd, lastYmd, 0});
    if (kwa > 0) {
        q.text += QStringLiteral(" AND l.kwa_i = ?");
        q.args << kwa;
    }
    if (const auto classes = reviewedClasses(groupText))
        addClassCondition(q, "l.bunbohum_i", *classes);
    q.text += QLatin1String(kVisitOrder);
    return q;
}

ReviewVisit readVisit(const AdoRecordset &rs)
{
    ReviewVisit v;
    v.chartNo = rs.Text(QStringLiteral("chartno_t"));
    v.ymd = rs.Text(QStringLiteral("ymd_t"));
    v.kwa = small(rs, QStringLiteral("kwa_i"));
    v.ipwe = small(rs, QStringLiteral("ipwe_i"));
    v.visitKind = small(rs, QStringLiteral("bunchojejin_i"));
    v.bunBoHum = small(rs, QStringLiteral("bunbohum_i"));
    v.bunJinRou = small(rs, QStringLiteral("bunjinrou_i"));
    v.johapNo = rs.Text(QStringLiteral("johapno_t"));
    v.jungNo = rs.Text(QStringLiteral("jungno_t"));
    v.johapBun = small(rs, QStringLiteral("johapbun_i"));
    v.priceTotal = rs.Num(QStringLiteral("price_b_tot_s"));
    v.priceClaim = rs.Num(QStringLiteral("price_b_cho_s"));
    v.firstDiagnosis = optText(rs, QStringLiteral("dis_code_t"));
    v.defDay = optText(rs, QStringLiteral("defday_t"));
    if (!rs.Fields(QStringLiteral("diskwa_i")).isNull())
        v.treatingKwaDiagnosis = small(rs, QStringLiteral("diskwa_i"));
    return v;
}

// The visits of the selection; nullopt when it failed (the engine recorded why).
std::optional<QList<ReviewVisit>> readVisits(Class_AdoEngine &e, const Sql &q)
{
    const QueryResult r = e.Open_Rs_I(q);
    if (r == QueryResult::Error)
        return std::nullopt;
    // An empty selection gives an empty list, not nullopt. All rows are copied before the
    // recordset is closed, so the review loop does not hold the selection open.
    QList<ReviewVisit> out;
    for (; r == QueryResult::Rows && !e.Rs.Eof(); e.Rs.MoveNext())
        out << readVisit(e.Rs);
    e.Close_Rs();
    return out;
}

// The three connections of a run, with the program-wide engine's settings:
// the visit list, the admission and card look-ups, the order lines.
struct RunEngines {
    // The admission and card queries share one engine, so each closes its recordset before the
    // other can run; the visit list and the order lines have engines of their own.
    Class_AdoEngine list;
    Class_AdoEngine lookup;
    Class_AdoEngine lines;

    bool open()
    {
        for (Class_AdoEngine *e : {&list, &lookup, &lines}) {
            Class_W_SubFunction::Ado_Set_TempAdo(*e);
            if (!e->Open_Db_B())
                return false;
        }
        return true;
    }

    bool admissionFound(const ReviewVisit &v)
    {
        // A failed query counts as no admission here, the same as an empty result.
        const bool found = lookup.Open_Rs_I(Sql(kAdmission, {v.chartNo, 1})) == QueryResult::Rows;
        lookup.Close_Rs();
        return found;
    }

    std::optional<ReviewCard> card(const ReviewVisit &v)
    {
        std::optional<ReviewCard> c;
        if (lookup.Open_Rs_I(Sql(kCard, {v.chartNo, v.ymd, 1})) == QueryResult::Rows) {
            const AdoRecordset &rs = lookup.Rs;
            c = ReviewCard{rs.Text(QStringLiteral("johapno_t")), rs.Text(QStringLiteral("jungno_t")),
                           rs.Text(QStringLiteral("piname_t")), small(rs, QStringLiteral("johapbun_i")),
                           optText(rs, QStringLiteral("jumin_t")), optText(rs, QStringLiteral("nm_t"))};
        }
        lookup.Close_Rs();
        return c;
    }

    // The visit's claim lines; nullopt when the look-up failed.
    std::optional<QList<ReviewLine>> orderLines(const ReviewVisit &v)
    {
        // The last six values fill the NOT IN list of kLines and are the line groups left out of
        // the review. In SQL a null hang_t does not pass NOT IN either, so such lines are skipped
        // too.
        const Sql q(kLines, {v.chartNo, v.ymd, v.kwa, v.ipwe, QStringLiteral("MO"), QStringLiteral("ME"),
                             QStringLiteral("MA"), QStringLiteral("MX"), QStringLiteral("XX"), QStringLiteral("ZZ")});
        const QueryResult r = lines.Open_Rs_I(q);
        if (r == QueryResult::Error)
            return std::nullopt;
        QList<ReviewLine> out;
        for (; r == QueryResult::Rows && !lines.Rs.Eof(); lines.Rs.MoveNext()) {
            const AdoRecordset &rs = lines.Rs;
            ReviewLine l;
            l.code = rs.Text(QStringLiteral("code_t"));
            l.hang = rs.Text(QStringLiteral("hang_t"));
            l.codeY = rs.Text(QStringLiteral("codey_t"));
            l.dos = rs.Num(QStringLiteral("dos_s"));
            l.dosAsk = rs.Num(QStringLiteral("dosask_s"));
            l.day = rs.Num(QStringLiteral("day_s"));
            l.danGa = rs.Num(QStringLiteral("danga_s"));
            l.bunChongGu = small(rs, QStringLiteral("bunchonggu_i"));
            l.wonNeSaYou = small(rs, QStringLiteral("wonnesayou_i"));
            l.ps = small(rs, QStringLiteral("ps_i"));
            l.sw = small(rs, QStringLiteral("sw_i"));
            l.ipwe = small(rs, QStringLiteral("ipwe_i"));
            out << l;
        }
        lines.Close_Rs();
        return out;
    }
};

// The rules of a run, visit by visit, with the order-line numbering and the
// duplicate test that run over the visits.
struct VisitReview {
    // One object has to serve the whole run: a new one for each visit would lose the numbering and
    // the visits already seen by the duplicate test.
    RunEngines &engines;
    short disKwaCalc;
    LineNumbering numbering;
    DuplicateCheck duplicates;

    QList<ReviewFinding> findings(const ReviewVisit &v)
    {
        // The class is tested first, so the admission query runs only for classes the rule
        // concerns. The two class tests are independent: class 14 has the admission rule but no
        // full review, class 1 the reverse.
        const bool admission = isAdmissionRuleClass(v.bunBoHum) && engines.admissionFound(v);
        const bool full = isFullyReviewedClass(v.bunBoHum);
        QList<ReviewFinding> found = visitFindings(v, admission, full ? engines.card(v) : std::nullopt, disKwaCalc);
        if (!full)
            return found;
        // A failed look-up skips the line rules altogether, so a visit whose lines could not be
        // read is not reported as having none; only a successful empty read gives 1601.
        if (const auto lines = engines.orderLines(v)) {
            if (lines->isEmpty())
                found << ReviewFinding{1601, QStringLiteral("진료내용이 없습니다.")};
            for (const ReviewLine &l : *lines) {
                // The count moves on before the line is tested, so the findings of a line see its
                // own number.
                numbering.line(v.chartNo);
                found += lineFindings(l, numbering);
            }
        }
        if (duplicates.isDuplicate(v))
            found << ReviewFinding{1701, QStringLiteral("진료내역 중복입력")};
        return found;
    }
};

// The visit's key and the finding's number together form the row's key, so if two findings of a
// visit carry the same number, the later one replaces the earlier when written.
Class_W_Ask_Err errorRow(const ReviewVisit &v, const ReviewFinding &f, const QString &today)
{
    Class_W_Ask_Err row;
    row.ChartNo_T = v.chartNo;
    row.Ymd_t = v.ymd;
    row.IpWe_I = v.ipwe;
    row.Kwa_I = v.kwa;
    row.BunBoHum_I = v.bunBoHum;
    row.Err_I = f.number;
    row.Err_T = f.text;
    row.SimSaYmd_T = today;
    return row;
}

// Seconds since midnight now; a run past midnight counts on.
int secondsSince(int start)
{
    const int now = Class_W_SubFunction::TimeToSecond(Clock::nowHms());
    // A start at 23:59:50 is 86390; at 00:00:10 the difference is 10 - 86390 + 86400 = 20 seconds.
    // This covers one midnight, so a run must stay under a day for the estimate to hold.
    return now >= start ? now - start : now - start + kSecondsPerDay;
}

} // namespace

// The unit is chosen before rounding: 90 seconds give 1.5 and so "2분", while 59.6 seconds stay
// below the limit and give "60초".
QString Class_W_AskModule::RemainingTime_T(double seconds)
{
    if (seconds >= 60)
        return plainNumber(M_DefModule::Round_Half_Up(seconds / 60, 0)) + QStringLiteral("분");
    return plainNumber(M_DefModule::Round_Half_Up(seconds, 0)) + QStringLiteral("초");
}

QString Class_W_AskModule::ProgressCaption_T(int n, int i, const QString &remaining, double perVisit)
{
    return QStringLiteral("OrvSql 청구관리") + QStringLiteral(" Total : ") + QString::number(n)
           + QStringLiteral(" Calc : ") + QString::number(i) + QStringLiteral(" 남은시간 [") + remaining
           + QStringLiteral("]  건당 처리: ") + plainNumber(M_DefModule::Round_Half_Up(perVisit, 2))
           + QStringLiteral("초");
}

void Class_W_AskModule::flush(AdoConnection &db)
{
    if (m_batch.isEmpty())
        return;
    // The batch is emptied before writing, so rows that fail are recorded as failures and not
    // tried again by the next flush.
    const QList<Class_W_Ask_Err> rows = std::exchange(m_batch, {});
    // Has to be read before the scope below opens a transaction, as afterwards the answer would be
    // true in either case. With a transaction open both ways, Insert_B writes each row in a
    // savepoint, and one bad row does not cost the batch.
    const bool own = !db.InTransaction();
    TransactionScope tx(db);
    if (own && !tx.ok()) {
        m_failures.add(db.Errors.value(0));
        return;
    }
    for (const Class_W_Ask_Err &row : rows) {
        const Verdict v = row.Insert_B(db);
        if (!v.ok)
            m_failures.add(v.text);
    }
    if (own && !tx.commit())
        m_failures.add(db.Errors.value(0));
}

void Class_W_AskModule::finish(ClaimRunContext &run, AdoConnection &db, DbFailureBatch &held,
                               const QString &message)
{
    // The order matters: the last flush can still add failures, so it comes before they are
    // reported, and the closing message follows the report.
    flush(db);
    m_failures.take(held);
    if (!m_failures.isEmpty())
        run.failure(std::exchange(m_failures, {}).verdict());
    run.message(message);
    StopAction_B = true;
}

void Class_W_AskModule::Ask_Simsa(ClaimRunContext &run, const QString &firstYmd, const QString &lastYmd,
                                  const QString &kwaText, const QString &groupText, short disKwaCalc,
                                  AdoConnection &db)
{
    DbFailureBatch held;
    // Cleared before the first yield, so a stop requested during that yield is kept and ends the
    // run at the first visit.
    StopAction_B = false;
    m_batch.clear();
    m_failures = {};
    run.setPercent(0);
    const int start = Class_W_SubFunction::TimeToSecond(Clock::nowHms());
    run.yield();

    const short kwa = itemNumber(kwaText);
    // Comes before any new finding is written, since it would delete those as well. A failure here
    // is recorded and the review goes on.
    if (const Verdict deleted = Ask_Err().Delete_B(firstYmd, lastYmd, kwa, itemNumber(groupText), db); !deleted.ok)
        m_failures.add(deleted.text);

    RunEngines engines;
    std::optional<QList<ReviewVisit>> visits;
    if (engines.open())
        visits = readVisits(engines.list, visitSelection(firstYmd, lastYmd, kwa, groupText));
    if (!visits || visits->isEmpty())
        return finish(run, db, held, QStringLiteral("Open 완료"));

    const QString today = Clock::todayYmd();
    const int n = int(visits->size());
    VisitReview review{engines, disKwaCalc, {}, {}};
    QString remaining;
    double perVisit = 0;
    for (int i = 1; i <= n; ++i) {
        if (StopAction_B)
            return finish(run, db, held, QStringLiteral("Open 완료"));
        run.setPercent(int(double(i) / n * 100));
        run.yield();
        // With 110 visits and 25 seconds gone at the tenth, perVisit is 2.5, the 100 visits left
        // need 250 seconds, and the caption shows "4분" until the next renewal.
        if (i % 10 == 0) {
            perVisit = double(secondsSince(start)) / i;
            remaining = RemainingTime_T((n - i) * perVisit);
        }
        run.setCaption(ProgressCaption_T(n, i, remaining, perVisit));

        const ReviewVisit &v = visits->at(i - 1);
        for (const ReviewFinding &f : review.findings(v))
            m_batch << errorRow(v, f, today);
        // Tested after a whole visit, so the findings of one visit stay in one batch, and a batch
        // may hold somewhat more than kBatchRows.
        if (m_batch.size() >= kBatchRows)
            flush(db);
    }
    finish(run, db, held, QStringLiteral("심사 완료"));
}

void Class_W_AskModule::AskRec_Clear() { AskRec().Clear(); }

Class_W_AskModule &AskModule()
{
    static Class_W_AskModule module;
    return module;
}
