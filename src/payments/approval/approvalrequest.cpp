/*
 * Carries one cash-receipt request from the check against the visit's log row, through the
 * attempts at the approver, to the log entry of a granted one. Timer_Approval_Timer() runs
 * ApprovalSteps in its required order: open(), the caller's pause, send() while attemptDue(), then
 * finish(). What open() reads decides whether anything is sent and whether the log row is later
 * updated or inserted. An empty optional from the early steps means go on, and a verdict means
 * stop. The answer of the last attempt is kept as text, and finish() judges the request by it
 * alone.
 */
#include "payments/approval/approvalrequest.h"

#include "app/db/class_adoengine.h"
#include "app/rules/helpers.h"
#include "app/settings/setup_rec.h"
#include "payments/approval/approvalclient.h"
#include "payments/approval/approvalrecord.h"
#include "payments/paymentsschema.h"

#include <QVariantList>

#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr auto kCrLf = "\r\n";

constexpr auto kFindLog = "SELECT sentencekind_t, resposemsg_t FROM aprvlog"
                          " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
constexpr auto kFindName = "SELECT nm_t FROM person WHERE chartno_t = ?";
// The visit's log row is found by the visit; an approval leaves its cancel date.
const QStringList kLogVisit{"chartno_t", "ymd_t", "kwa_i", "ipwe_i"};
const QStringList kLogCancelDate{"canceldate_t"};

const QString kApprove = QStringLiteral("0200");
const QString kCancel = QStringLiteral("0420");

Verdict message(const QString &text)
{
    return Verdict::refused(text, QStringLiteral("확인"), Msg::Information);
}

// Keeps the text unless a batch runs.
Verdict quietInBatch(Verdict v)
{
    // Only the text is cleared. The rest of the verdict stays, so ApprovalBatch can still count it
    // as granted or failed.
    if (Class_W_SubFunction::All_Approval == -1)
        v.text.clear();
    return v;
}

// Built anew for every attempt that is sent, so the date and time are those of the attempt. They
// join to twelve digits, six for each.
ApprovalCall callOf(const Class_H_Approval &rec)
{
    ApprovalCall c;
    c.sentenceKind = rec.SentenceKind();
    c.unionNo = rec.UnionNo();
    c.tradeKind = rec.TradeKind();
    c.tradeDateTime = rec.tradedate() + rec.tradetime();
    c.tradeNo = rec.TradeNo();
    c.tradeCount = rec.TradeCount();
    c.trackDataType = rec.TrackDataType();
    c.trackData = rec.TrackData();
    c.quota = rec.Quota();
    // The amount is a float and is rounded to the nearest whole number, so 1999.6 is sent as 2000,
    // where a plain cast would give 1999.
    c.amount = int(std::lround(rec.tradeprice()));
    c.serviceAmount = rec.serviceprice();
    c.tax = rec.tradetax();
    return c;
}

// The visit's log row as the request fills it.
ApprovalLogRow logRow(const ApprovalRequest &r, const QString &name, const Class_H_Approval &rec,
                      const ApprovalResponse &cut, const QString &response, const QString &cancelDate)
{
    ApprovalLogRow row;
    row.chartNo = r.Apr_chartno;
    row.ymd = r.Apr_ymd;
    row.kwa = r.Apr_kwa;
    row.ipwe = r.Apr_ipwe;
    row.tradeNo = rec.TradeNo();
    row.name = name;
    row.juminNo = r.Apr_Jno;
    row.tradeKind = rec.TradeKind();
    row.sentenceKind = rec.SentenceKind();
    row.unionNo = rec.UnionNo();
    // The date and time come from the clock when the row is built, after the approver has
    // answered, so they can be later than those that were sent.
    row.tradeDate = rec.tradedate();
    row.tradeTime = rec.tradetime();
    row.tradeCount = QString::number(rec.TradeCount());
    row.ysPrint = r.Apr_Ysno;
    row.quota = rec.Quota();
    row.tradePrice = rec.tradeprice();
    row.servicePrice = rec.serviceprice();
    row.tradeTax = rec.tradetax();
    row.cancelDate = cancelDate;
    row.approvalNo = cut.approvalNo;
    row.approvalCode = cut.code;
    row.approvalMsg = fitApprovalMessage(cut.message);
    row.response = response;
    return row;
}

QString issuedText()
{
    return QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 있습니다.") + kCrLf + kCrLf +
           QStringLiteral("재발행을 원하시면 먼저 승인 취소를 하신 후 재발행 하십시오.");
}

QString notIssuedText() { return QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 없습니다.") + kCrLf + kCrLf; }

} // namespace

ApprovalSteps::ApprovalSteps(const ApprovalRequest &request) : m_r(request) {}

// Runs on every way out, including a request that open() ended, so the flag cannot stay at -1.
ApprovalSteps::~ApprovalSteps() { Class_W_SubFunction::TimerChecking = 0; }

std::optional<Verdict> ApprovalSteps::open()
{
    // The order below matters: fill() decides by the log row that readLog() fetched, and both need
    // the connection.
    Class_W_SubFunction::TimerChecking = 0;
    if (!Class_W_SubFunction::Open_TempDb_B(m_log))
        return DbFailures::takeVerdict();
    if (std::optional<Verdict> failed = readLog())
        return failed;
    m_client = makeApprovalClient();
    return fill();
}

std::optional<Verdict> ApprovalSteps::readLog()
{
    AdoRecordset rs;
    const QueryResult person = rs.Open(m_log, Sql(kFindName, {m_r.Apr_chartno}));
    if (person == QueryResult::Error)
        return Verdict::dbError(m_log.Errors);
    // A patient without a person row does not stop the request; the name is then logged empty.
    m_name = person == QueryResult::Rows ? rs.Text(QStringLiteral("nm_t")) : QString();
    // The same recordset is opened again for the log row, so the first result is closed before
    // that.
    rs.Close();
    const QueryResult row = rs.Open(m_log, Sql(kFindLog, {m_r.Apr_chartno, m_r.Apr_ymd, m_r.Apr_kwa, m_r.Apr_ipwe}));
    if (row == QueryResult::Error)
        return Verdict::dbError(m_log.Errors);
    m_hasRow = row == QueryResult::Rows;
    if (m_hasRow) {
        m_sentenceKind = rs.Text(QStringLiteral("sentencekind_t"));
        m_storedResponse = rs.Text(QStringLiteral("resposemsg_t"));
    }
    return std::nullopt;
}

std::optional<Verdict> ApprovalSteps::fill()
{
    // An approval goes out when the visit has no log row or its last entry is a cancellation. A
    // cancellation goes out only when the last entry is an approval. The two opposite cases end
    // here with a message.
    const bool approve = m_r.Apr_Gubun == kApprove, cancel = m_r.Apr_Gubun == kCancel;
    if (approve && m_hasRow && m_sentenceKind == kApprove)
        return quietInBatch(message(issuedText()));
    if (cancel && (!m_hasRow || m_sentenceKind == kCancel))
        return quietInBatch(message(notIssuedText()));
    if (approve && (!m_hasRow || m_sentenceKind == kCancel)) {
        m_rec.setSentenceKind(1);
    } else if (cancel && m_sentenceKind == kApprove) {
        m_rec.setSentenceKind(0);
        // Restores the approval number of the logged approval, which send() hands to Cancel().
        m_rec.setApprovalData(m_storedResponse);
    } else {
        // Nothing that the approver could be asked: every attempt stays unsent.
        m_rec.setSentenceKind(-1);
        // Reached for an unknown request kind or a log row in some other state. The attempts still
        // run but leave the response empty, so finish() reports a failure with the fallback text
        // of funResponseMsg().
        return std::nullopt;
    }
    m_rec.setTradeKind(1);
    m_rec.setQuota(QStringLiteral("01"));
    m_rec.settradeprice(m_r.Apr_hyunkum);
    Class_W_SubFunction::TimerChecking = -1;
    return std::nullopt;
}

// The setting is the total number of attempts, not the number of repeats: 3 allows three, and 0
// sends nothing, which finish() then reports as failed.
bool ApprovalSteps::attemptDue() const { return !m_granted && m_attempts < Setup_Rec().User.AprEtc_RetryCnt; }

bool ApprovalSteps::send()
{
    ++m_attempts;
    // Must precede callOf(), because TrackData() is built from this number.
    m_rec.JuminNo = m_r.Apr_Jno;
    // Without this, an attempt that sends nothing would be judged by the answer of the one before.
    m_response.clear();
    if (m_rec.SentenceKind() == kApprove)
        m_response = m_client->Approve(callOf(m_rec));
    else if (m_rec.SentenceKind() == kCancel)
        m_response = m_client->Cancel(callOf(m_rec), m_rec.ApprovalNo, m_rec.tradedate());
    m_granted = cutApprovalResponse(m_response).code == QLatin1String("00");
    return m_granted;
}

QString ApprovalSteps::status() const { return QString::number(m_attempts) + QStringLiteral(" 번째 인증시도중..."); }

Verdict ApprovalSteps::finish(const std::function<void()> &beforeLogWrite)
{
    // The approver's client is released before the log is written, so nothing can be sent after
    // this point.
    m_client.reset();
    const ApprovalResponse cut = cutApprovalResponse(m_response);
    if (cut.code != QLatin1String("00")) {
        const QString head = m_rec.SentenceKind() == kCancel ? QStringLiteral("현금영수증 승인취소요청이 실패하였습니다. ")
                                                             : QStringLiteral("현금영수증 승인요청이 실패하였습니다. ");
        return quietInBatch(message(head + kCrLf + kCrLf + Class_W_SubFunction::funResponseMsg(cut.code)));
    }
    // Granted: the log must keep it. A failed write is tried once more.
    bool written = false;
    // The approver has already granted the request, so giving up after one failed write would
    // leave that grant unlogged. Each pass opens its own transaction, and the second is skipped
    // once the first succeeds.
    for (int attempt = 0; attempt < 2 && !written; ++attempt) {
        if (beforeLogWrite)
            beforeLogWrite();
        written = writeLog(cut);
    }
    // The failure text bypasses quietInBatch() on purpose of being told in a batch too. It carries
    // the approval number, which the log lacks, and the first database error if there is one.
    return written ? granted()
                   : message((m_rec.SentenceKind() == kCancel ? QStringLiteral("현금영수증 승인취소가 되었으나")
                                                              : QStringLiteral("현금영수증이 승인되었으나")) +
                             QStringLiteral(" 기록을 저장하지 못했습니다. (승인번호 ") + cut.approvalNo +
                             QStringLiteral(")") + kCrLf + kCrLf + m_log.Errors.value(0));
}

// Writes the visit's log row in a transaction of its own; false with the
// database's errors left on the connection.
bool ApprovalSteps::writeLog(const ApprovalResponse &cut)
{
    const bool cancel = m_rec.SentenceKind() == kCancel;
    const ApprovalLogRow row = logRow(m_r, m_name, m_rec, cut, m_response, cancel ? m_rec.tradedate() : QString());
    TransactionScope tx(m_log);
    if (!tx.ok())
        return false;
    const RowTable<ApprovalLogRow> &t = approvalLogTable();
    // m_hasRow dates from readLog(). An existing row is found by the four visit columns. An
    // approval names the cancel date as the column to leave alone, while a cancellation writes it.
    const int changed =
        m_log.ExecAffected(m_hasRow ? t.update(row, kLogVisit, cancel ? QStringList() : kLogCancelDate) : t.insert(row));
    // Exactly one row must change. When the database reports no error for zero rows, a text is
    // supplied so that the message in finish() has a reason to show. Returning here skips
    // commit().
    if (changed != 1) {
        if (changed == 0 && m_log.Errors.isEmpty())
            m_log.Errors = QStringList{QStringLiteral("aprvlog: no row was written")};
        return false;
    }
    return tx.commit();
}

Verdict ApprovalSteps::granted() const
{
    return quietInBatch(Verdict::told(m_rec.SentenceKind() == kCancel
                                          ? QStringLiteral("현금영수증 승인취소요청이 완료하였습니다.")
                                          : QStringLiteral("현금영수증 승인요청이 완료하였습니다."),
                                      QStringLiteral("확인"), Msg::Information));
}

Verdict Timer_Approval_Timer(const ApprovalRequest &request, const ApprovalHooks &hooks)
{
    ApprovalSteps steps(request);
    // A request that the log check ends returns before the pause, so it costs no waiting.
    if (std::optional<Verdict> ended = steps.open())
        return *ended;
    if (hooks.pause)
        hooks.pause();
    // A grant ends the loop through attemptDue(). The status is reported after each failed
    // attempt, the last one included.
    while (steps.attemptDue())
        if (!steps.send() && hooks.status)
            hooks.status(steps.status());
    return steps.finish(hooks.beforeLogWrite);
}

} // namespace orv::payments
