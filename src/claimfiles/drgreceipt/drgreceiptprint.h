#pragma once
#include "app/grid/spreadmodel.h"
#include "claimfiles/drgreceipt/drgreceiptform.h"

#include <QDate>
#include <QString>

// The printed DRG inpatient receipt: the patient's copy on one layout, or
// the provider's and the recipient's copies side by side on another.
namespace orv::claimfiles::drgreceipt {

// The copy kind that prints the patient's copy; any other the two copies.
inline constexpr char16_t kPatientCopy[] = u"(환자용)";

// The amount as printed: "#,###" (thousands separators, a minus sign kept,
// nothing for 0) followed by one blank, or three in the wide form.
QString amountText(qint64 won, bool wide = false);

// The amount summary ① to ⑨ computed from the form.
struct PrintSummary {
    qint64 patient = 0;   // ① totals row 2
    qint64 insurer = 0;   // ② totals row 3
    qint64 fullPay = 0;   // ③ the three full-pay amounts
    qint64 nonCovered = 0; // ④ the non-covered "계"
    qint64 selected = 0;  // ⑤ the selected-care "계"
    qint64 totalCost = 0; // ⑥ ① + ② + ③ + ④ + ⑤
    qint64 patientTotal = 0; // ⑦ ① + ③ + ④ + ⑤
    qint64 paid = 0;      // ⑧ totals row 5
    qint64 toReceive = 0; // ⑨ ⑦ - ⑧
    bool operator==(const PrintSummary &) const = default;
};
PrintSummary printSummary(const DrgReceiptForm &form);

// The two print layouts with their sizes and fixed texts: `SpPrnForm`, one
// copy in columns 2 to 6 (7 columns, 37 rows), and `SpPrnForm2`, the same
// twice, the second copy 7 columns right (14 columns, 37 rows), printed in
// landscape. Neither prints borders, headers, grid lines or colours.
struct DrgPrintLayouts {
    DrgPrintLayouts();
    orv::app::SpreadModel SpPrnForm;
    orv::app::SpreadModel SpPrnForm2;
};

// Copies the form into the layout of `copyKind` with the copy marks, the
// summary, `today`'s date and the signature line; returns that layout.
orv::app::SpreadModel &Drgys_PrintMoney(DrgPrintLayouts &layouts, const DrgReceiptForm &form, const QString &copyKind,
                                        const QDate &today);

} // namespace orv::claimfiles::drgreceipt
