#pragma once

// Payments, receipts and ledgers: the entry point of the rules.
namespace orv::payments {

// Installs the payment-row storage as the chart's PaymentRows and the
// outstanding balances as reception's. Registering again changes nothing.
void registerRules();

// Empties the cash-receipt hand-over (Approval_Dim) and the approval flags.
void resetState();

} // namespace orv::payments
