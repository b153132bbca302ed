#pragma once
#include "billing/receipts/receiptform.h"

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// The outpatient bill and receipt form, as the cash desk lays it out.
using orv::billing::layOutReceiptForm;

// Each form below empties every other cell of the sheet.
// The pre-revision form "외래진료비계산서": 31 rows, two copies side by side,
// the second eleven columns to the right with "(공급자용)" in (4, 14).
void layOutPreRevisionForm(orv::app::SpreadModel &sheet);
// The simple receipt " 영   수   증  ": 27 rows, 7 columns.
void layOutSimpleReceipt(orv::app::SpreadModel &sheet);
// The payment certificate "진료비 납입 확인서": 54 rows, visits in rows 8 to 47.
void layOutCertificateForm(orv::app::SpreadModel &sheet);
// The certificate as 41 text lines of 40 characters in column 1.
void layOutCertificateText(orv::app::SpreadModel &sheet);
// The certificate's visit list: no rows, column headers in row 0 and the
// check box "출력" in column 1.
void layOutCertificateVisitList(orv::app::SpreadModel &sheet);

} // namespace orv::payments
