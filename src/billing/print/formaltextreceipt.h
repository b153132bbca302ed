#pragma once
#include "app/base/hookslot.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The formal outpatient receipt as 40-column text for a dot printer, as the
// cash desk prints it and the payment list re-prints it from a stored
// receipt sheet. The cash-desk printing installs its own writer when it is
// built; the built-in writer lays out the receipt from the values below.
namespace orv::billing {

// What the formal text receipt shows, each text as printed.
struct FormalTextReceipt {
    QString headerLine;   // empty: no header line
    QString chartNo;
    QString name;
    QString visitDate;    // the "진료일자" value
    QString nightHoliday; // "[V]야간 [ ]공휴", "[ ]야간 [V]공휴" or "[ ]야간 [ ]공휴"
    QString department;
    QString patientKind;
    QString receiptNo;
    // Receipt-sheet rows 10 to 35, index = row: insured amount (column 4),
    // uninsured amount (column 5) and the totals column (7), in won.
    std::array<double, 36> insured{};
    std::array<double, 36> uninsured{};
    std::array<double, 36> totals{};
    QString freeItem30, freeItem31; // the item names of rows 30 and 31
    QString officeNo;
    QString address;
    QString hospitalName;
    QString ceoName;      // as printed, "(인)" included where it belongs
    QString issueDate;    // "yyyy년 mm월 dd일"
    int lineSkip = 0;     // feed lines after the reset bytes; 0 means 4
};

struct FormalTextReceiptWriter {
    // The receipt's CP949 bytes, lines ended by CR LF, up to and including
    // the end of the document (six empty lines, ESC "P" NUL, the feed lines).
    std::function<QByteArray(const FormalTextReceipt &)> write;
};
FormalTextReceiptWriter &formalTextReceiptWriter();
// The hooks for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const FormalTextReceiptWriter &hooks);
void resetFormalTextReceiptWriter();

// The built-in layout: equals, the title, equals; the patient lines; the
// items of rows 10-20 (label, insured and uninsured in 11 each, always
// printed), of rows 21-31 only when an amount is not 0, under
// " [ 선택진료료 ]"; rows 32 to 35; the totals ④ ⑤ ⑥; the amount received
// ⑦ widened; the clinic lines; the notes. Amounts "###,###,###", blank for 0.
QByteArray formalTextReceiptBytes(const FormalTextReceipt &r);

// The night/holiday box of a receipt sheet ("■야간 □공휴일", "□야간 ■공휴일",
// anything else) as the text receipt prints it: "[V]야간 [ ]공휴",
// "[ ]야간 [V]공휴" or "[ ]야간 [ ]공휴".
QString textNightHoliday(const QString &sheetBox);

// An amount with thousands separators, whole won, empty for 0.
QString groupedAmount(double won);

// Dot-printer lines in CP949, each ended by CR LF; of the control
// characters only the highlight (0x13) and wide (0x0E) marks are kept.
QByteArray dotPrinterLines(const QStringList &lines);

} // namespace orv::billing
