#include "payments/approval/approvalrequest.h"

#include "app/db/class_adoengine.h"
#include "app/rules/helpers.h"
#include "app/settings/setup_rec.h"
#include "payments/approval/approvalclient.h"
#include "payments/approval/approvalrecord.h"

#include <QVariantList>

#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr auto kCrLf = "\r\n";

constexpr auto kFindLog = "SELECT sentencekind_t, resposemsg_t FROM aprvlog"
                          " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
constexpr auto kFindName = "SELECT nm_t FROM person WHERE chartno_t = ?";
constexpr auto kInsertLog =
    "INSERT INTO aprvlog (chartno_t, ymd_t, kwa_i, ipwe_i, tradeno_t, clientip_t, name_t, juminno_t,"
    " tradekind_t, sentencekind_t, unionno_t, tradedate_t, tradetime_t, tradecount_t, ysprint_t, quota_t,"
    " tradeprice_i, serviceprice_i, tradetax_i, canceldate_t, approvalno_t, approvalcode_t, approvalmsg_t,"
    " resposemsg_t) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr auto kUpdateLog =
    "UPDATE aprvlog SET tradeno_t = ?, clientip_t = ?, name_t = ?, juminno_t = ?, tradekind_t = ?,"
    " sentencekind_t = ?, unionno_t = ?, tradedate_t = ?, tradetime_t = ?, tradecount_t = ?, ysprint_t = ?,"
    " quota_t = ?, tradeprice_i = ?, serviceprice_i = ?, tradetax_i = ?, canceldate_t = ?, approvalno_t = ?,"
    " approvalcode_t = ?, approvalmsg_t = ?, resposemsg_t = ?"
    " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

const QString kApprove = QStringLiteral("0200");
const QString kCancel = QStringLiteral("0420");

Verdict message(const QString &text)
{
    return Verdict::refused(text, QStringLiteral("확인"), Msg::Information);
}

// Keeps the text unless a batch runs.
Verdict quietInBatch(Verdict v)
{
    if (Class_W_SubFunction::All_Approval == -1)
        v.text.clear();
    return v;
}

// The log's columns are not null: an empty text is bound as "", never as NULL.
QVariantList notNull(QVariantList values)
{
    for (QVariant &v : values)
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            v = QStringLiteral("");
    return values;
}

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
    c.amount = int(std::lround(rec.tradeprice()));
    c.serviceAmount = rec.serviceprice();
    c.tax = rec.tradetax();
    return c;
}

// The log row's columns after its key, as the request fills them.
QVariantList logValues(const ApprovalRequest &r, const QString &name, const Class_H_Approval &rec)
{
    return {rec.TradeNo(),     QString(),         name,           r.Apr_Jno,
            rec.TradeKind(),   rec.SentenceKind(), rec.UnionNo(),  rec.tradedate(),
            rec.tradetime(),   QString::number(rec.TradeCount()), r.Apr_Ysno, rec.Quota(),
            double(rec.tradeprice()), double(rec.serviceprice()), double(rec.tradetax())};
}

// The statement that keeps a granted request: the row found is overwritten
// (an approval leaves its cancel date as it was), else a row is added.
Sql logStatement(const ApprovalRequest &r, bool rowFound, const QVariantList &values, const QVariantList &answer,
                 const QString &cancelDate)
{
    const QVariantList key = {r.Apr_chartno, r.Apr_ymd, r.Apr_kwa, r.Apr_ipwe};
    if (!rowFound) {
        QVariantList args = key;
        args << values << cancelDate << answer;
        return Sql(QString::fromLatin1(kInsertLog), notNull(args));
    }
    QVariantList args = values;
    QString text = QString::fromLatin1(kUpdateLog);
    if (cancelDate.isEmpty())
        text.replace(QStringLiteral(" canceldate_t = ?,"), QString());
    else
        args << cancelDate;
    args << answer << key;
    return Sql(text, notNull(args));
}

QString issuedText()
{
    return QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 있습니다.") + kCrLf + kCrLf +
           QStringLiteral("재발행을 원하시면 먼저 승인 취소를 하신 후 재발행 하십시오.");
}

QString notIssuedText() { return QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 없습니다.") + kCrLf + kCrLf; }

} // namespace

ApprovalSteps::ApprovalSteps(const ApprovalRequest &request) : m_r(request) {}

ApprovalSteps::~ApprovalSteps() { Class_W_SubFunction::TimerChecking = 0; }

std::optional<Verdict> ApprovalSteps::open()
{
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
    m_name = person == QueryResult::Rows ? rs.Text(QStringLiteral("nm_t")) : QString();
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
    const bool approve = m_r.Apr_Gubun == kApprove, cancel = m_r.Apr_Gubun == kCancel;
    if (approve && m_hasRow && m_sentenceKind == kApprove)
        return quietInBatch(message(issuedText()));
    if (cancel && (!m_hasRow || m_sentenceKind == kCancel))
        return quietInBatch(message(notIssuedText()));
    if (approve && (!m_hasRow || m_sentenceKind == kCancel)) {
        m_rec.setSentenceKind(1);
    } else if (cancel && m_sentenceKind == kApprove) {
        m_rec.setSentenceKind(0);
        m_rec.setApprovalData(m_storedResponse);
    } else {
        // Nothing that the approver could be asked: every attempt stays unsent.
        m_rec.setSentenceKind(-1);
        return std::nullopt;
    }
    m_rec.setTradeKind(1);
    m_rec.setQuota(QStringLiteral("01"));
    m_rec.settradeprice(m_r.Apr_hyunkum);
    Class_W_SubFunction::TimerChecking = -1;
    return std::nullopt;
}

bool ApprovalSteps::attemptDue() const { return !m_granted && m_attempts < Setup_Rec().User.AprEtc_RetryCnt; }

bool ApprovalSteps::send()
{
    ++m_attempts;
    m_rec.JuminNo = m_r.Apr_Jno;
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
    m_client.reset();
    const ApprovalResponse cut = cutApprovalResponse(m_response);
    if (cut.code != QLatin1String("00")) {
        const QString head = m_rec.SentenceKind() == kCancel ? QStringLiteral("현금영수증 승인취소요청이 실패하였습니다. ")
                                                             : QStringLiteral("현금영수증 승인요청이 실패하였습니다. ");
        return quietInBatch(message(head + kCrLf + kCrLf + Class_W_SubFunction::funResponseMsg(cut.code)));
    }
    // Granted: the log must keep it. A failed write is tried once more.
    bool written = false;
    for (int attempt = 0; attempt < 2 && !written; ++attempt) {
        if (beforeLogWrite)
            beforeLogWrite();
        written = writeLog(cut);
    }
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
    const QVariantList answer = {cut.approvalNo, cut.code, fitApprovalMessage(cut.message), m_response};
    const QString cancelDate = m_rec.SentenceKind() == kCancel ? m_rec.tradedate() : QString();
    TransactionScope tx(m_log);
    if (!tx.ok())
        return false;
    const int changed =
        m_log.ExecAffected(logStatement(m_r, m_hasRow, logValues(m_r, m_name, m_rec), answer, cancelDate));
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
    if (std::optional<Verdict> ended = steps.open())
        return *ended;
    if (hooks.pause)
        hooks.pause();
    while (steps.attemptDue())
        if (!steps.send() && hooks.status)
            hooks.status(steps.status());
    return steps.finish(hooks.beforeLogWrite);
}

} // namespace orv::payments
