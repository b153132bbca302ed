#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "claimfiles/drg/drgworklist.h"
#include "claimfiles/drgreceipt/drgreceiptform.h"

#include <QDate>
#include <QString>

// A new DRG inpatient receipt, prefilled from the stay shown on the DRG tab.
namespace orv::claimfiles::drgreceipt {

// What a new receipt takes from the DRG tab.
struct NewReceiptSource {
    QDate today;
    QString chartNo;     // general pane row 19
    QString firstDay;    // general pane row 14, "yyyymmdd"
    QString days;        // general pane row 16
    QString patientName; // general pane row 7
    QString groupItem;   // the claim-group combo's text
    QString drgNumber;   // result pane row 1
    QString totalCost;   // result pane row 4
    QString patientShare; // result pane row 5
    QString claimAmount; // result pane row 6
    // The work-list row shown (its receipt sums); nullptr when none.
    const drg::DrgRow *stay = nullptr;
    // The institution data of the first claim-department slot.
    Class_W_Setup_Public_Hos institution;
};

// The period of care "yyyy-mm-dd~yyyy-mm-dd": the first day and the day
// `days` - 1 after it (0 days end the day before); "" when `firstDay` is
// not a date of eight digits.
QString periodText(const QString &firstDay, int days);
// The department text: the group item after its first "." (the whole text
// when it has none).
QString departmentText(const QString &groupItem);

// Fills the emptied form for a new receipt: the next number of `today`, the
// institution, the patient, the room of the stay when one is found, the
// department, the period, the DRG and its amounts, the non-covered sums of
// the work-list row, the patient's total and the received amount. The form
// is marked new (its number is taken at save).
void Drgys_New(DrgReceiptForm &form, const NewReceiptSource &source,
               orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::drgreceipt
