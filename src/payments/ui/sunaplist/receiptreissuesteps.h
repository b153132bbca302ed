#pragma once

class frm_W_SuNapList;

// The payment list's receipt re-issue, statement and certificate steps: they
// gather the window's search fields, combos and dates and run the rules.
namespace orv::payments {

// Ribbon command `command` of the receipt page: 5 the pre-revision form,
// 8 the landscape form (two copies), 10 the portrait form, 11 the certificate.
void receiptOpenStep(frm_W_SuNapList &w, int command);
// The payment statement after a visit-list load.
void visitPaymentBreakdownStep(frm_W_SuNapList &w);
// A tick changed on the certificate's visit list.
void certificateRebuildStep(frm_W_SuNapList &w);

} // namespace orv::payments
