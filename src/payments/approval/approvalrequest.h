#pragma once
#include "app/base/verdict.h"
#include "app/db/adoconnection.h"
#include "payments/approval/approvalrecord.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orv::payments {

class ApprovalClient;

// One cash-receipt request for a visit.
struct ApprovalRequest {
    QString Apr_Gubun;   // "0200" approve, "0420" cancel
    QString Apr_chartno;
    QString Apr_ymd;     // YYYYMMDD
    short Apr_kwa = 0;
    short Apr_ipwe = 1;  // 1 outpatient, 2 inpatient
    QString Apr_Jno;     // the identification number the receipt is issued to
    float Apr_hyunkum = 0;
    QString Apr_Ysno;    // the printed receipt number
};

// What the request needs of its caller.
struct ApprovalHooks {
    // The caller's wait of kApprovalPauseSeconds between reading the log and
    // the first attempt: the windows wait letting events run. Empty: none.
    std::function<void()> pause;
    // The status line of the approval dialog: n + " 번째 인증시도중..." after a failed attempt.
    std::function<void(const QString &)> status;
    // Called before each write of the log row (tests break the table here).
    std::function<void()> beforeLogWrite;
};

constexpr double kApprovalPauseSeconds = 1.0;

// One request as the steps its caller drives, each short: open() reads the
// log and checks the request; after the caller's pause, send() makes one
// attempt after another while attemptDue(); finish() logs a granted request
// and gives the verdict. The log is read and written on a connection of the
// request's own: the pause lets other windows use the program-wide one.
class ApprovalSteps
{
public:
    explicit ApprovalSteps(const ApprovalRequest &request);
    ~ApprovalSteps();
    ApprovalSteps(const ApprovalSteps &) = delete;
    ApprovalSteps &operator=(const ApprovalSteps &) = delete;

    // The patient's name and the visit's log row. The verdict when the
    // request ends here: already issued or nothing issued (the messages
    // below), the log's database error; else nothing, the request filled.
    std::optional<orv::app::Verdict> open();
    // Whether an attempt is due: none granted yet, fewer made than the
    // settings' retry count.
    bool attemptDue() const;
    // Sends the next attempt and takes the approver's answer; true when granted.
    bool send();
    // The status line after the last attempt failed.
    QString status() const;
    // Logs a granted request (a failed write is tried once more) and gives
    // the verdict.
    orv::app::Verdict finish(const std::function<void()> &beforeLogWrite = {});

private:
    std::optional<orv::app::Verdict> readLog();
    std::optional<orv::app::Verdict> fill();
    bool writeLog(const ApprovalResponse &cut);
    orv::app::Verdict granted() const;

    ApprovalRequest m_r;
    orv::app::AdoConnection m_log;
    std::unique_ptr<ApprovalClient> m_client;
    Class_H_Approval m_rec;
    QString m_name;
    bool m_hasRow = false;
    QString m_sentenceKind; // the log row's
    QString m_storedResponse;
    QString m_response;     // the last attempt's
    int m_attempts = 0;
    bool m_granted = false;
};

// Approves or cancels a visit's cash receipt with the configured approver and
// logs a granted request in `aprvlog`: the steps of ApprovalSteps one after
// another, with the caller's pause and status line between them. ok: granted
// and logged. The text is the message to show (title "확인", information
// icon); a batch (Class_W_SubFunction::All_Approval = -1) gets none, except
// a database error and a request the approver granted but the log could not
// keep, which are always told.
orv::app::Verdict Timer_Approval_Timer(const ApprovalRequest &request, const ApprovalHooks &hooks = {});

} // namespace orv::payments
