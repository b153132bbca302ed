#pragma once
#include <QString>

namespace orv::payments {

// The cash-receipt hand-over between the window that asks for an approval,
// the approval dialog and the receipt print that follows.
struct ApprovalDimRecord {
    QString Gubun_T;        // "0200" or "0420": the request the dialog last sent
    float HyunKum_S = 0;    // amount to approve
    QString YsNo_T;         // printed receipt number of the receipt concerned
    float MidHyunKum_S = 0; // inpatient: cash paid in interim payments
    float OutHyunKum_S = 0; // inpatient: cash paid at discharge
    float OutSuNap_S = 0;   // inpatient: amount paid at discharge
};

// One request to the cash-receipt approver. Created new for every request.
// The trade date and time are read from the program's clock on every get.
class Class_H_Approval
{
public:
    QString ClientIP;
    QString ChartNo;
    QString Name;
    QString JuminNo;
    QString CancelNo;
    QString CancelDate;
    QString ApprovalNo;
    QString ApprovalCode;
    QString ApprovalMsg;
    bool Approved = false;

    // The merchant number of the logged-in user's settings; a stored value is ignored.
    QString UnionNo() const;
    void setUnionNo(const QString &value) { unionNo_ = value; }
    // Today "yymmdd" and now "hhmmss"; stored values are ignored.
    QString tradedate() const;
    void settradedate(const QString &value) { tradeDate_ = value; }
    QString tradetime() const;
    void settradetime(const QString &value) { tradeTime_ = value; }

    float tradeprice() const { return tradePrice_; }
    void settradeprice(float value) { tradePrice_ = value; }
    int serviceprice() const { return 0; }
    int tradetax() const { return 0; }
    QString TradeNo() const { return QString(20, QLatin1Char(' ')); }
    short TradeCount() const { return 1; }

    // Stores an earlier response and cuts ApprovalNo, ApprovalCode and
    // ApprovalMsg from it (CP949 bytes 216-223, 236-237, 238-267).
    QString ApprovalData() const { return approvalData_; }
    void setApprovalData(const QString &response);

    // The stored value padded on the left with "0" to two characters.
    QString Quota() const;
    void setQuota(const QString &value) { quota_ = value; }

    // Trade kind 1 is cash ("900", track type "K"), 2 is card ("010", "S").
    QString TrackDataType() const;
    QString TrackData() const;
    QString TradeKind() const;
    void setTradeKind(short code) { tradeKind_ = code; }
    // Sentence kind 1 approves ("0200"), 0 cancels ("0420").
    QString SentenceKind() const;
    void setSentenceKind(short code) { sentenceKind_ = code; }

    QString ReceiveData() const { return receiveData_; }
    void setReceiveData(const QString &value) { receiveData_ = value; }

private:
    QString unionNo_;
    QString tradeDate_;
    QString tradeTime_;
    float tradePrice_ = 0;
    QString approvalData_;
    QString quota_;
    short tradeKind_ = 0;
    short sentenceKind_ = 0;
    QString receiveData_;
};

// The three fields the system reads of an approver's response, by CP949 byte
// position from 1. A response shorter than 237 bytes has no result code.
struct ApprovalResponse {
    QString approvalNo; // bytes 216-223
    QString code;       // bytes 236-237; "00" is granted
    QString message;    // bytes 238-267, trimmed
};
ApprovalResponse cutApprovalResponse(const QString &response);

// `message` cut to at most `maxBytes` CP949 bytes without splitting a
// double-byte character (the log's message column holds 20).
QString fitApprovalMessage(const QString &message, int maxBytes = 20);

} // namespace orv::payments

orv::payments::ApprovalDimRecord &Approval_Dim();

namespace Class_W_SubFunction {

// -1 while the day list runs a batch (no message boxes), else 0.
inline short All_Approval = 0;
// -1 once a request has been filled, 0 before and after a request.
inline short TimerChecking = 0;

// Empties both texts of Approval_Dim and sets its four amounts to 0.
void Approval_dim_clear();

// The text of an approver's result code; "[시스템 장애]" for a code without one.
QString funResponseMsg(const QString &code);

} // namespace Class_W_SubFunction
