#pragma once

// Payments, receipts and ledgers: the entry point of the rules.
namespace orv::payments {

// Installs the payment-row storage as the chart's PaymentRows and the
// outstanding balances as reception's. Registering again changes nothing.
void registerRules();

// The subsystem keeps no process-wide state of its own: the payment rows it
// stores are the chart's records.
void resetState();

} // namespace orv::payments
