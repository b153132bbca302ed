#include "payments/approval/approvallist.h"

#include "app/db/class_adoengine.h"
#include "payments/approval/approvalrecord.h"

using namespace orv::app;

namespace orv::payments {

namespace {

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

} // namespace

bool loadApprovalList(const QString &ymd, ApprovalFilter filter, double minimum, QList<ApprovalListRow> &rows)
{
    rows.clear();
    QString text = QString::fromLatin1(kDayList);
    QVariantList args{ymd};
    switch (filter) {
    case ApprovalFilter::Approved:
        text += QStringLiteral(" AND A.sentencekind_t = ?");
        args << QStringLiteral("0200");
        break;
    case ApprovalFilter::Cancelled:
        text += QStringLiteral(" AND A.sentencekind_t = ?");
        args << QStringLiteral("0420");
        break;
    case ApprovalFilter::Open:
        text += QStringLiteral(" AND (A.chartno_t IS NULL OR A.sentencekind_t = ?)");
        args << QStringLiteral("");
        break;
    case ApprovalFilter::All:
        break;
    }
    Class_AdoEngine &e = AdoEngine();
    const QueryResult found = e.Open_Rs_I(Sql(text, args));
    if (found == QueryResult::Error)
        return false;
    for (; found == QueryResult::Rows && !e.Rs.Eof(); e.Rs.MoveNext()) {
        ApprovalListRow r;
        r.cash = e.Rs.Num(QStringLiteral("cash"));
        if (r.cash < minimum)
            continue;
        r.chartNo = e.Rs.Text(QStringLiteral("chartno"));
        r.name = e.Rs.Text(QStringLiteral("nm"));
        r.jumin = e.Rs.Text(QStringLiteral("jumin"));
        r.card = e.Rs.Num(QStringLiteral("card"));
        r.kwa = short(e.Rs.Int(QStringLiteral("kwa")));
        r.sil = short(e.Rs.Int(QStringLiteral("sil")));
        r.ipwe = short(e.Rs.Int(QStringLiteral("ipwe")));
        r.ysprint = e.Rs.Text(QStringLiteral("ysprint"));
        r.sentenceKind = e.Rs.Text(QStringLiteral("sentencekind"));
        r.approvalNo = e.Rs.Text(QStringLiteral("approvalno"));
        r.tradeDate = e.Rs.Text(QStringLiteral("tradedate"));
        r.tradeTime = e.Rs.Text(QStringLiteral("tradetime"));
        r.tradeKind = e.Rs.Text(QStringLiteral("tradekind"));
        r.quota = e.Rs.Text(QStringLiteral("quota"));
        r.tradePrice = e.Rs.Num(QStringLiteral("tradeprice"));
        r.servicePrice = e.Rs.Num(QStringLiteral("serviceprice"));
        r.tradeTax = e.Rs.Num(QStringLiteral("tradetax"));
        rows << r;
    }
    e.Close_Rs();
    return true;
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
    ApprovalTally tally;
    for (const ApprovalBatchRow &row : rows) {
        if (row.ticked && !row.state.trimmed().isEmpty()) {
            Class_W_SubFunction::All_Approval = -1;
            ++tally.requests;
            const ApprovalRequest r{gubun, row.chartNo, ymd, row.kwa, row.ipwe, row.jumin, row.amount, row.ysNo};
            if (Timer_Approval_Timer(r, hooks).ok)
                ++tally.granted;
        }
        if (progress)
            progress(QString::number(tally.requests) + QStringLiteral(" 건 진행중..."));
    }
    Class_W_SubFunction::All_Approval = 0;
    return tally;
}

QString approvalTallyText(const ApprovalTally &t)
{
    return QStringLiteral("총 승인요청건수 : %1 건, 승인완료건수 : %2 건, 승인실패 : %3 건")
        .arg(t.requests)
        .arg(t.granted)
        .arg(t.requests - t.granted);
}

} // namespace orv::payments
