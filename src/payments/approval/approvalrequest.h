#pragma once
#include "app/base/verdict.h"

#include <QString>

#include <functional>

namespace orv::payments {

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
    // The status line of the approval dialog: n + " 번째 인증시도중..." after a failed attempt.
    std::function<void(const QString &)> status;
    // Called before each write of the log row (tests break the table here).
    std::function<void()> beforeLogWrite;
};

// Approves or cancels a visit's cash receipt with the configured approver and
// logs a granted request in `aprvlog`. ok: granted and logged. The text is
// the message to show (title "확인", information icon); a batch
// (Class_W_SubFunction::All_Approval = -1) gets none, except that a request
// the approver granted but the log could not keep is always told.
// The log is read and written on a connection of its own.
orv::app::Verdict Timer_Approval_Timer(const ApprovalRequest &request, const ApprovalHooks &hooks = {});

} // namespace orv::payments
