#pragma once
#include "app/base/verdict.h"

#include <QDate>
#include <QString>

class QIODevice;

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// The cash-receipt approval a receipt page prints: both empty when the
// receipt has none.
struct ReceiptPageApproval {
    QString approvalNo;
    QString juminNo;
    bool approved() const { return !approvalNo.isEmpty() || !juminNo.isEmpty(); }
};

// The approval of the receipt on `grid`: the first `aprvlog` row (in key
// order) of the trimmed chart number (6, 2), the receipt number (8, 7) and
// the department in the first two characters of the trimmed (8, 2), when it
// is an approval ("0200"); none for a cancellation or a failed read.
ReceiptPageApproval receiptPageApproval(const orv::app::SpreadModel &grid);

// Writes the receipt page of `grid` in the receipt printer's command
// language: set-up, frame, title and approval lines, then the rules and
// texts of the page top to bottom, and "P1". A blank title prints the
// patient's outpatient copy title; `today` is the issue date in the footer.
void writeReceiptPage(QIODevice &out, const orv::app::SpreadModel &grid, const QString &title,
                      const ReceiptPageApproval &approval, const QDate &today);

} // namespace orv::payments

namespace S_Module {

// Prints the receipt on `grid` on the receipt printer (the first printer
// whose name holds "SRP") through the printer link, in one hand-over.
// Refused with the "not installed" message when there is none (nothing is
// sent), with the link's "API ERROR" text on a failed hand-over.
orv::app::Verdict PrintReceiptOnReceiptPrinter(const orv::app::SpreadModel &grid, const QString &title);

} // namespace S_Module
