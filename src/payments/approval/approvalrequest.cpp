#include "payments/approval/approvalrequest.h"

#include "app/db/class_adoengine.h"
#include "app/rules/helpers.h"
#include "app/settings/setup_rec.h"
#include "payments/approval/approvalclient.h"
#include "payments/approval/approvalrecord.h"
#include "payments/paymentsschema.h"

#include <QCoreApplication>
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
    if (Class_W_SubFunction::All_Approval == -1)
        v.text.clear();
    return v;
}

struct LogRow {
    orv::app::QueryResult found = orv::app::QueryResult::Error;
    QString sentenceKind;
    QString response;
    QString cancelDate;
};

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

// Writes the visit's log row in a transaction of its own; false with the
// database's errors left on the connection.
bool writeLog(Class_AdoEngine &log, const ApprovalRequest &r, bool rowFound, const QString &name,
              const Class_H_Approval &rec, const QString &response, const ApprovalResponse &cut)
{
    if (!log.Opened_Db_B && !log.Open_Db_B())
        return false;
    const bool cancel = rec.SentenceKind() == kCancel;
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
    row.tradeDate = rec.tradedate();
    row.tradeTime = rec.tradetime();
    row.tradeCount = QString::number(rec.TradeCount());
    row.ysPrint = r.Apr_Ysno;
    row.quota = rec.Quota();
    row.tradePrice = rec.tradeprice();
    row.servicePrice = rec.serviceprice();
    row.tradeTax = rec.tradetax();
    row.cancelDate = cancel ? row.tradeDate : QString();
    row.approvalNo = cut.approvalNo;
    row.approvalCode = cut.code;
    row.approvalMsg = fitApprovalMessage(cut.message);
    row.response = response;

    TransactionScope tx(log.Db);
    if (!tx.ok())
        return false;
    const RowTable<ApprovalLogRow> &t = approvalLogTable();
    const int changed = log.Db.ExecAffected(rowFound ? t.update(row, kLogVisit, cancel ? QStringList() : kLogCancelDate)
                                                     : t.insert(row));
    if (changed != 1) {
        if (changed == 0 && log.Db.Errors.isEmpty())
            log.Db.Errors = QStringList{QStringLiteral("aprvlog: no row was written")};
        return false;
    }
    return tx.commit();
}

} // namespace

Verdict Timer_Approval_Timer(const ApprovalRequest &r, const ApprovalHooks &hooks)
{
    using Class_W_SubFunction::TimerChecking;
    TimerChecking = 0;
    struct EndOfRequest {
        ~EndOfRequest()
        {
            QCoreApplication::processEvents();
            Class_W_SubFunction::TimerChecking = 0;
        }
    } end;

    // The log has a connection of its own: the pause and the attempts let
    // other windows run, and they use the shared engine.
    Class_AdoEngine log;
    Class_W_SubFunction::Ado_Set_TempAdo(log);

    QString name;
    if (log.Open_Rs_I(Sql(kFindName, {r.Apr_chartno})) == QueryResult::Rows)
        name = log.Rs.Text(QStringLiteral("nm_t"));
    log.Close_Rs();

    LogRow row;
    row.found = log.Open_Rs_I(Sql(kFindLog, {r.Apr_chartno, r.Apr_ymd, r.Apr_kwa, r.Apr_ipwe}));
    if (row.found == QueryResult::Rows) {
        row.sentenceKind = log.Rs.Text(QStringLiteral("sentencekind_t"));
        row.response = log.Rs.Text(QStringLiteral("resposemsg_t"));
    }
    log.Close_Rs();
    if (row.found == QueryResult::Error)
        return Verdict::failed();

    Class_H_Approval rec;
    std::unique_ptr<ApprovalClient> client = makeApprovalClient();
    // One second's pause before the attempts (on the program's clock, so a
    // test's fixed clock moves on instead of sleeping).
    Class_W_SubFunction::Delay(1.0);

    const QString issued = QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 있습니다.") + kCrLf + kCrLf +
                           QStringLiteral("재발행을 원하시면 먼저 승인 취소를 하신 후 재발행 하십시오.");
    const QString notIssued = QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 없습니다.") + kCrLf + kCrLf;
    const bool hasRow = row.found == QueryResult::Rows;
    bool filled = false;
    if (r.Apr_Gubun == kApprove) {
        if (hasRow && row.sentenceKind == kApprove)
            return quietInBatch(message(issued));
        if (!hasRow || row.sentenceKind == kCancel) {
            rec.setSentenceKind(1);
            filled = true;
        }
    } else if (r.Apr_Gubun == kCancel) {
        if (!hasRow || row.sentenceKind == kCancel)
            return quietInBatch(message(notIssued));
        if (row.sentenceKind == kApprove) {
            rec.setSentenceKind(0);
            rec.setApprovalData(row.response);
            filled = true;
        }
    }
    if (filled) {
        rec.setTradeKind(1);
        rec.setQuota(QStringLiteral("01"));
        rec.settradeprice(r.Apr_hyunkum);
        TimerChecking = -1;
    } else {
        // Nothing that the approver could be asked: every attempt stays unsent.
        rec.setSentenceKind(-1);
    }

    QString response;
    for (int n = 1; n <= Setup_Rec().User.AprEtc_RetryCnt; ++n) {
        rec.JuminNo = r.Apr_Jno;
        response.clear();
        if (rec.SentenceKind() == kApprove)
            response = client->Approve(callOf(rec));
        else if (rec.SentenceKind() == kCancel)
            response = client->Cancel(callOf(rec), rec.ApprovalNo, rec.tradedate());
        if (cutApprovalResponse(response).code == QLatin1String("00"))
            break;
        if (hooks.status)
            hooks.status(QString::number(n) + QStringLiteral(" 번째 인증시도중..."));
    }
    client.reset();

    const bool cancel = rec.SentenceKind() == kCancel;
    const ApprovalResponse cut = cutApprovalResponse(response);
    if (cut.code != QLatin1String("00")) {
        const QString head = cancel ? QStringLiteral("현금영수증 승인취소요청이 실패하였습니다. ")
                                    : QStringLiteral("현금영수증 승인요청이 실패하였습니다. ");
        return quietInBatch(message(head + kCrLf + kCrLf + Class_W_SubFunction::funResponseMsg(cut.code)));
    }

    // Granted: the log must keep it. A failed write is tried once more.
    bool written = false;
    for (int attempt = 0; attempt < 2 && !written; ++attempt) {
        if (hooks.beforeLogWrite)
            hooks.beforeLogWrite();
        written = writeLog(log, r, hasRow, name, rec, response, cut);
    }
    if (!written) {
        const QString error = log.Db.Errors.value(0);
        log.Close_Rs();
        return message((cancel ? QStringLiteral("현금영수증 승인취소가 되었으나") : QStringLiteral("현금영수증이 승인되었으나")) +
                       QStringLiteral(" 기록을 저장하지 못했습니다. (승인번호 ") + cut.approvalNo +
                       QStringLiteral(")") + kCrLf + kCrLf + error);
    }
    log.Close_Rs();
    Verdict done = Verdict::told(cancel ? QStringLiteral("현금영수증 승인취소요청이 완료하였습니다.")
                                        : QStringLiteral("현금영수증 승인요청이 완료하였습니다."),
                                 QStringLiteral("확인"), Msg::Information);
    if (Class_W_SubFunction::All_Approval == -1)
        done.text.clear();
    return done;
}

} // namespace orv::payments
