#include "billing/print/receiptledgerhook.h"

namespace orv::billing {

namespace {

ReceiptLedger builtInLedger()
{
    return {[](const orv::app::SpreadModel &, short) { return orv::app::Verdict::failed(); },
            [](const orv::app::SpreadModel &, const QString &) { return orv::app::Verdict::failed(); }};
}

} // namespace

ReceiptLedger &receiptLedger()
{
    static ReceiptLedger ledger = builtInLedger();
    return ledger;
}

void resetReceiptLedger() { receiptLedger() = builtInLedger(); }

} // namespace orv::billing
