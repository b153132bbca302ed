/*
 * Reads one day's visits with their approval log rows for the cash-receipt list, and sends a
 * chosen request for a set of such rows. For the list, SQL does the joining and the filtering by
 * state, and the minimum cash amount is applied while the records are copied. The batch walks its
 * rows in order, hands the suitable ones to Timer_Approval_Timer and counts the verdicts. It
 * relies on the shared flag All_Approval, which must be -1 while a request runs and 0 again
 * afterwards, or later single requests would lose their message texts.
 */
#include "payments/approval/approvallist.h"

#include "app/db/class_adoengine.h"
#include "payments/approval/approvalrecord.h"
#include "payments/desk/deskamounts.h"

using namespace orv::app;

namespace orv::payments {

namespace {

// The inner join drops a visit without a person row, while the left join keeps one without a log
// row, with NULL in the A columns. The text ends inside its WHERE clause so that dayListQuery()
// can append conditions.
constexpr auto kDayList =
    "SELECT L.chartno_t AS chartno, L.kwa_i AS kwa, L.sil_i AS sil, L.ipwe_i AS ipwe,"
    " L.price_s_sunapedii_s AS collected, L.price_s_sunapii_s AS card,"
    " L.price_s_sunapedii_s - L.price_s_sunapii_s AS cash, P.nm_t AS nm, P.jumin_t AS jumin,"
    " A.ysprint_t AS ysprint, A.sentencekind_t AS sentencekind, A.approvalno_t AS approvalno,"
    " A.tradedate_t AS tradedate, A.tradetime_t AS tradetime, A.tradekind_t AS tradekind, A.quota_t AS quota,"
    " A.tradeprice_i AS tradeprice, A.serviceprice_i AS serviceprice, A.tradetax_i AS tradetax"
    " FROM list L"
    " INNER JOIN person P ON P.chartno_t = L.chartno_t"
    " LEFT JOIN aprvlog A ON A.chartno_t = L.chartno_t AND A.ymd_t = L.ymd_t AND A.kwa_i = L.kwa_i"
    " AND A.ipwe_i = L.ipwe_i"
    " WHERE L.ymd_t = ?";

Sql dayListQuery(const QString &ymd, ApprovalFilter filter)
{
    Sql q(kDayList, {ymd});
    switch (filter) {
    case ApprovalFilter::Approved:
        q.text += QStringLiteral(" AND A.sentencekind_t = ?");
        q.args << QStringLiteral("0200");
        break;
    case ApprovalFilter::Cancelled:
        q.text += QStringLiteral(" AND A.sentencekind_t = ?");
        q.args << QStringLiteral("0420");
        break;
    case ApprovalFilter::Open:
        // IS NULL finds the visits the left join left without a log row. The parentheses are
        // needed: without them the OR would escape the day condition and bring in other days.
        q.text += QStringLiteral(" AND (A.chartno_t IS NULL OR A.sentencekind_t = ?)");
        q.args << QStringLiteral("");
        break;
    case ApprovalFilter::All: break;
    }
    return q;
}

ApprovalListRow listRow(const AdoRecordset &rs)
{
    ApprovalListRow r;
    r.cash = rs.Num(QStringLiteral("cash"));
    r.chartNo = rs.Text(QStringLiteral("chartno"));
    r.name = rs.Text(QStringLiteral("nm"));
    r.jumin = rs.Text(QStringLiteral("jumin"));
    r.card = rs.Num(QStringLiteral("card"));
    r.kwa = short(rs.Int(QStringLiteral("kwa")));
    r.sil = short(rs.Int(QStringLiteral("sil")));
    r.ipwe = short(rs.Int(QStringLiteral("ipwe")));
    r.ysprint = rs.Text(QStringLiteral("ysprint"));
    r.sentenceKind = rs.Text(QStringLiteral("sentencekind"));
    r.approvalNo = rs.Text(QStringLiteral("approvalno"));
    r.tradeDate = rs.Text(QStringLiteral("tradedate"));
    r.tradeTime = rs.Text(QStringLiteral("tradetime"));
    r.tradeKind = rs.Text(QStringLiteral("tradekind"));
    r.quota = rs.Text(QStringLiteral("quota"));
    r.tradePrice = rs.Num(QStringLiteral("tradeprice"));
    r.servicePrice = rs.Num(QStringLiteral("serviceprice"));
    r.tradeTax = rs.Num(QStringLiteral("tradetax"));
    return r;
}

} // namespace

Verdict loadApprovalList(const QString &ymd, ApprovalFilter filter, double minimum, QList<ApprovalListRow> &rows,
                         AdoConnection &db)
{
    rows.clear();
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, dayListQuery(ymd, filter));
    if (found == QueryResult::Error)
        return failureOn(db);
    // The minimum is inclusive: 50000 collected with 30000 by card leaves 20000, which a minimum
    // of 20000 keeps. A day without visits skips the loop and still ends as done.
    for (; found == QueryResult::Rows && !rs.Eof(); rs.MoveNext())
        if (rs.Num(QStringLiteral("cash")) >= minimum)
            rows << listRow(rs);
    return Verdict::done();
}

QString approvalStateText(const QString &sentenceKind)
{
    if (sentenceKind == QLatin1String("0200"))
        return QStringLiteral("승인완료");
    if (sentenceKind == QLatin1String("0420"))
        return QStringLiteral("승인취소");
    return {};
}

ApprovalTally ApprovalBatch(const QList<ApprovalBatchRow> &rows, const QString &gubun, const QString &ymd,
                            const std::function<void(const QString &)> &progress, const ApprovalHooks &hooks)
{
    DbFailureBatch failures;
    ApprovalTally tally;
    const auto notice = [&tally](const QString &text) {
        if (!text.isEmpty() && !tally.notices.contains(text))
            tally.notices << text;
    };
    for (const ApprovalBatchRow &row : rows) {
        if (row.ticked && !row.state.trimmed().isEmpty()) {
            Class_W_SubFunction::All_Approval = -1;
            // Counted before the outcome is known, so a request that the log check ends unsent
            // still counts, and shows up as failed.
            ++tally.requests;
            const ApprovalRequest r{gubun, row.chartNo, ymd, row.kwa, row.ipwe, row.jumin, row.amount, row.ysNo};
            const Verdict v = Timer_Approval_Timer(r, hooks);
            tally.granted += v.ok ? 1 : 0;
            notice(v.ok ? QString() : v.text);
        }
        if (progress)
            progress(QString::number(tally.requests) + QStringLiteral(" 건 진행중..."));
    }
    // Taken after the loop, so these texts follow those of the verdicts, and a text already noted
    // is not repeated.
    for (const DbFailure &f : failures.take())
        notice(f.text);
    Class_W_SubFunction::All_Approval = 0;
    return tally;
}

QString approvalTallyText(const ApprovalTally &t)
{
    // The failures are derived from the other two numbers: 5 requests with 3 granted give 2.
    return QStringLiteral("총 승인요청건수 : %1 건, 승인완료건수 : %2 건, 승인실패 : %3 건")
        .arg(t.requests)
        .arg(t.granted)
        .arg(t.requests - t.granted);
}

} // namespace orv::payments
