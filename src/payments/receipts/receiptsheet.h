#pragma once
#include "app/base/verdict.h"

#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
}

namespace orv::payments {

// One stored cell of a receipt sheet (`ys_list`): an amount cell has its
// amount and the text " ", a text cell amount 0 and its text cut to 50 bytes.
struct ReceiptCell {
    short row = 0;
    short col = 0; // column of the first copy
    double price = 0;
    QString text;
    bool operator==(const ReceiptCell &) const = default;
};

// A receipt sheet as the ledger reads it: the head row's values and the
// cells to store, in the order they are stored. Amounts in whole won.
struct ReceiptSheet {
    short hecha = 0;        // admission round, (0, 0)
    bool printed = false;   // (0, 1) reads "출력완료"
    QString ymd;            // first 8 characters of (8, 7)
    double ysNo = 0;        // serial: last 5 characters of (8, 7)
    short kwa = 0;          // first 3 characters of (8, 2)
    QString kwaText;        // (8, 2) trimmed
    QString room;           // (8, 5) trimmed
    QString chartNo;        // (6, 2) trimmed, never cut
    QString name;           // (6, 4) trimmed
    QString ymdSt;          // (6, 5) read as a date, YYYYMMDD; " " when it is none
    QString ymdEd;          // (6, 6) likewise
    QString yaKongText;     // (6, 7) trimmed
    short yaKong = 0;       // 0 none, 1 night, 2 holiday, 3 both
    QString bunBoHumText;   // (8, 6) trimmed
    short bunBoHum = 0;     // admission kind; 0 on an outpatient sheet
    double paidBefore = 0;  // ⑥ (14, 7)
    double patientCo = 0;   // ① (34, 4)
    double insurer = 0;     // ② (35, 4)
    double total = 0;       // ④ (10, 7)
    double patientTotal = 0; // ⑤ (12, 7)
    double collected = 0;   // ⑦ (15, 7)
    QString officeNo;       // (36, 4)
    QString address;        // (37, 4)
    QString ceoName;        // (38, 4)
    QString hospitalName;   // (36, 6)
    QList<ReceiptCell> cells;

    // A sheet the ledger stores: an 8-character date, a chart number and a serial.
    bool storable() const { return ymd.size() == 8 && !chartNo.isEmpty() && ysNo != 0; }
};

// The receipt sheet's numeric value of a cell, by the rule of typed numbers
// (an amount the clerk may have edited: thousands separators, a sign and
// decimals); 0 when empty or refused, so an item cell holding a caption or
// text that is no number stores no cell.
double receiptCellNumber(const orv::app::SpreadModel &sheet, int row, int col);
// The sheet's summary amounts (④ to ⑦, ① and ②) as the ledger stores them in
// its head: the first one the rule of typed numbers refuses ("영수증 금액"),
// or done.
orv::app::Verdict receiptSheetCheck(const orv::app::SpreadModel &sheet);

// Reads a receipt sheet; `IpWe_I` 2 (inpatient) looks the admission kind up
// from the patient class, any other code leaves it 0.
ReceiptSheet readReceiptSheet(const orv::app::SpreadModel &sheet, short IpWe_I);

// The admission kind of an inpatient patient-class text (0 for a text not
// listed) and the visit class its `list` row takes.
struct AdmissionKind {
    short bunBoHum;
    short visitClass;
};
AdmissionKind admissionKind(const QString &patientClass);
// The visit class of admission kind `bunBoHum` (0 to 10; any other: kind 0's).
short visitClassOfKind(short bunBoHum);

// Writes stored cells into a cleared sheet of the receipt layout: the amount
// when it is not 0, else the text, at (row, col) and, on a two-copy sheet,
// also at (row, col + 7).
void writeReceiptCells(orv::app::SpreadModel &sheet, const QList<ReceiptCell> &cells, bool twoCopies);

} // namespace orv::payments
