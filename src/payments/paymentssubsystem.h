#pragma once

// Payments, receipts and ledgers: the entry point of the rules.
namespace orv::payments {

// Registers the payments' schema place; installs the payment-row storage as the chart's PaymentRows, the
// outstanding balances as reception's and the cash-receipt lines in the
// approval services, and the receipt ledger and its printed page as the
// cash desk's ReceiptLedger. Registering again changes nothing.
void registerRules();

// Empties the cash-receipt hand-over (Approval_Dim) and the approval flags,
// and puts the approval services back to their built-in forms.
void resetState();

} // namespace orv::payments
