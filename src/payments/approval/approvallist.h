#pragma once
#include "payments/approval/approvalrequest.h"

#include <QList>
#include <QString>

#include <functional>

namespace orv::payments {

// One visit of the cash-receipt day list with its approval log row (texts
// empty and amounts 0 without one).
struct ApprovalListRow {
    QString chartNo;
    QString name;
    QString jumin;
    double card = 0;
    double cash = 0; // collected less card
    short kwa = 0;
    short sil = 0;
    short ipwe = 0;
    QString ysprint;
    QString sentenceKind;
    QString approvalNo;
    QString tradeDate;
    QString tradeTime;
    QString tradeKind;
    QString quota;
    double tradePrice = 0;
    double servicePrice = 0;
    double tradeTax = 0;
};

// The day list's filters, in the order of its drop-down.
enum class ApprovalFilter { All = 0, Approved = 1, Cancelled = 2, Open = 3 };

// The visits of `ymd` (YYYYMMDD) with a patient row, in the database's order,
// whose cash part is at least `minimum`, kept by `filter`. False on a
// database error (the engine has shown it).
bool loadApprovalList(const QString &ymd, ApprovalFilter filter, double minimum, QList<ApprovalListRow> &rows);

// "승인완료" for "0200", "승인취소" for "0420", else empty.
QString approvalStateText(const QString &sentenceKind);

// One row of a batch as the list shows it.
struct ApprovalBatchRow {
    bool ticked = false;
    QString state; // the row's approval state text
    QString chartNo;
    short kwa = 0;
    short ipwe = 1;
    QString jumin;
    float amount = 0;
    QString ysNo;
};

struct ApprovalTally {
    int requests = 0;
    int granted = 0;
};

// Sends `gubun` for every ticked row that already has an approval state,
// quietly (All_Approval -1 during the batch); `progress` gets the number of
// requests so far + " 건 진행중..." after every row.
ApprovalTally ApprovalBatch(const QList<ApprovalBatchRow> &rows, const QString &gubun, const QString &ymd,
                            const std::function<void(const QString &)> &progress = {},
                            const ApprovalHooks &hooks = {});

// "총 승인요청건수 : n 건, 승인완료건수 : m 건, 승인실패 : k 건"
QString approvalTallyText(const ApprovalTally &tally);

} // namespace orv::payments
