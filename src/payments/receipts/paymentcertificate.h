#pragma once
#include <QString>

class Class_W_Setup_Public_Hos;

namespace orv::app {
class SpreadModel;
}

// What a patient paid, summed up: the payment statement on the simple receipt
// and the year-end payment certificate. Amounts in whole won; nothing here
// writes to the database.
namespace orv::payments {

// The payment statement on `receipt` (the simple receipt sheet) from the
// totals row 3 and the date cells of column 1 of the visit list `visits`
// (rows 4 on). Nothing changes when the chart number or the name is empty
// or no visit is listed. A total that cannot be read counts 0; a period
// whose dates cannot be read stays empty. `today` YYYYMMDD.
void VisitPaymentBreakdown(orv::app::SpreadModel &receipt, const orv::app::SpreadModel &visits,
                           const QString &chartNo, const QString &name, const Class_W_Setup_Public_Hos &hos,
                           const QString &today);

// The certificate's inputs: the searched patient, the period (YYYYMMDD), the
// department combo (list index and text; index 0 all departments), today.
struct CertificateInputs {
    QString chartNo, name, juMin;
    int kwaIndex = 0;
    QString kwaText;
    QString fromYmd, toYmd, today;
};

// The certificate sheets: 3 the form, 4 the text lines, 7 the visit list.
struct CertificateSheets {
    orv::app::SpreadModel &form;
    orv::app::SpreadModel &text;
    orv::app::SpreadModel &visits;
};

// Builds the payment certificate. With `requery` false the paid visits of
// the period are read again into the visit list (all ticked; `loading` true
// while it fills, left true when none was found); then the form (the first
// 40 ticked visits) and the text lines (all of them) are rebuilt from the
// ticked rows with the sums of all. Nothing happens on an empty chart number
// or name.
void PaymentCertificate(const CertificateSheets &sheets, bool requery, const CertificateInputs &in,
                        const Class_W_Setup_Public_Hos &hos, bool &loading);

// An amount line of the certificate text: T in 10 characters, then I, P and
// Q in 9 each, right-aligned, blank-separated: 40 characters.
QString certificateAmountLine(qint64 t, qint64 i, qint64 p, qint64 q);

} // namespace orv::payments
