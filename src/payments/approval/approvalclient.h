#pragma once
#include <QString>

#include <functional>
#include <memory>

namespace orv::payments {

// The values of one request to the cash-receipt approver, in the order the
// approver takes them.
struct ApprovalCall {
    QString sentenceKind; // "0200" approve, "0420" cancel
    QString unionNo;      // the clinic's merchant number
    QString tradeKind;    // "900" cash
    QString tradeDateTime; // "yymmdd" followed by "hhmmss"
    QString tradeNo;      // 20 blanks
    short tradeCount = 1;
    QString trackDataType; // "K"
    QString trackData;    // the identification number followed by "=0000"
    QString quota;        // "01"
    int amount = 0;       // whole won
    int serviceAmount = 0;
    int tax = 0;
};

// The cash-receipt approver. Each call answers the approver's response text,
// empty when the approver could not be reached or did not answer.
class ApprovalClient
{
public:
    virtual ~ApprovalClient() = default;
    virtual QString Approve(const ApprovalCall &call) = 0;
    // `approvalNo`: the approval being cancelled; `tradeDate`: "yymmdd".
    virtual QString Cancel(const ApprovalCall &call, const QString &approvalNo, const QString &tradeDate) = 0;
};

// The approver as an outside program, started for every call without a shell
// and without arguments. It reads from its standard input, in CP949, one value
// a line: the call's name ("Approve" or "Cancel"), the twelve values in their
// order, and for a cancellation the approval number and the trade date. Its
// standard output, in CP949, is the response (a final line end is dropped).
// No program, one that cannot start, or one that does not finish within
// `timeoutMs` answers empty.
class ProcessApprovalClient : public ApprovalClient
{
public:
    ProcessApprovalClient(QString program, int timeoutMs);
    QString Approve(const ApprovalCall &call) override;
    QString Cancel(const ApprovalCall &call, const QString &approvalNo, const QString &tradeDate) override;

private:
    QString run(const QStringList &lines);
    QString program_;
    int timeoutMs_;
};

// The approver configured in the program settings ("approval/program",
// "approval/timeout_ms"). Tests put their own in its place.
std::unique_ptr<ApprovalClient> makeApprovalClient();
void setApprovalClientFactory(std::function<std::unique_ptr<ApprovalClient>()> factory);

} // namespace orv::payments
