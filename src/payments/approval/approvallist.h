#pragma once
#include "app/db/class_adoengine.h"
#include "payments/approval/approvalrequest.h"

#include <QList>
#include <QString>
#include <QStringList>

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
// whose cash part is at least `minimum`, kept by `filter`, read on `db`.
// Verdicts: done; the database's error (rows then empty).
orv::app::Verdict loadApprovalList(const QString &ymd, ApprovalFilter filter, double minimum,
                                   QList<ApprovalListRow> &rows, orv::app::AdoConnection &db = orv::app::programDb());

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
    // What the batch still has to tell, each text once, in order: a
    // database error, a grant the log could not keep.
    QStringList notices;
};

// Sends `gubun` for every ticked row that already has an approval state,
// quietly (All_Approval -1 during the batch), with the caller's hooks (its
// pause before each request's attempts); `progress` gets the number of
// requests so far + " 건 진행중..." after every row. The database failures of
// the run are gathered into the tally's notices, none shown meanwhile.
ApprovalTally ApprovalBatch(const QList<ApprovalBatchRow> &rows, const QString &gubun, const QString &ymd,
                            const std::function<void(const QString &)> &progress = {},
                            const ApprovalHooks &hooks = {});

// "총 승인요청건수 : n 건, 승인완료건수 : m 건, 승인실패 : k 건"
QString approvalTallyText(const ApprovalTally &tally);

} // namespace orv::payments
