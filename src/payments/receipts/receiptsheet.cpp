/*
 * Turns the receipt grid into a ReceiptSheet and writes stored cells back onto a grid.
 * readReceiptSheet takes the head values from fixed positions, then sheetCells walks the cell
 * groups and gathers what is to be stored; writeReceiptCells puts such a list back. Numbers go
 * through one typed-number reader that yields 0 for a refused text, so reading alone does not
 * reveal a bad amount: receiptSheetCheck reports it and has to be called separately.
 */
#include "payments/receipts/receiptsheet.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "billing/receipts/receiptform.h"

#include <QDate>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr int kCellTextBytes = 50;
constexpr int kSecondCopyOffset = 7;

struct NightMark {
    const char *text;
    short mark;
};
const NightMark kNightMarks[] = {
    {"■야간 □공휴일", 1},
    {"□야간 ■공휴일", 2},
    {"■야간 ■공휴일", 3},
};

// The first row doubles as the fallback of both lookups below, so it has to stay first.
struct KindRow {
    const char *text;
    AdmissionKind kind;
};
// Kinds 2, 4, 6 and 10 take the visit class of their name, so their
// payments reach the year-end certificate.
const KindRow kKinds[] = {
    {"일반입원", {0, 6}},  {"보험입원", {1, 7}},  {"자보통원", {2, 12}},  {"자보입원", {3, 13}},
    {"산재통원", {4, 14}}, {"산재입원", {5, 15}}, {"공상통원", {6, 16}},  {"공상입원", {7, 17}},
    {"보호1입원", {8, 8}}, {"보호2입원", {9, 9}}, {"입원(DRG)", {10, 7}},
};

// The cell groups stored, in their order: a text group keeps each cell whose
// trimmed text is not empty, an amount group each cell whose value is not 0.
struct CellGroup {
    bool amount;
    int col1, col2, row1, row2;
};
// Each row reads amount, first and last column, first and last row: {false, 2, 7, 6, 6} is row 6,
// columns 2 to 7, as text. The groups do not overlap, so no cell is stored twice.
const CellGroup kCellGroups[] = {
    {false, 7, 7, 1, 1},   {false, 2, 7, 6, 6},   {false, 2, 7, 8, 8},
    {false, 3, 3, 29, 31}, {true, 4, 4, 10, 35},  {true, 5, 5, 10, 35},
    {true, 7, 7, 10, 16},  {false, 6, 6, 18, 38}, {false, 4, 4, 36, 38},
};

QString trimmed(const SpreadModel &sheet, int row, int col) { return sheet.text(row, col).trimmed(); }

// The first 10 characters of a period cell read as a date, YYYYMMDD; "" when they are none.
QString periodDate(const QString &cell)
{
    // Cutting to 10 characters drops a time after the date: "2024-03-05 09:30" is read as
    // 20240305.
    const QString head = cell.left(10).trimmed();
    for (const char *format : {"yyyy/MM/dd", "yyyy-MM-dd", "yyyy.MM.dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(head, QString::fromLatin1(format));
        if (d.isValid())
            return d.toString(QStringLiteral("yyyyMMdd"));
    }
    return {};
}

// Only an exact match counts; any other text, the one with both boxes empty included, gives 0.
short nightMark(const QString &text)
{
    for (const NightMark &m : kNightMarks)
        if (text == QString::fromUtf8(m.text))
            return m.mark;
    return 0;
}

QList<ReceiptCell> sheetCells(const SpreadModel &sheet)
{
    QList<ReceiptCell> cells;
    for (const CellGroup &g : kCellGroups)
        for (int col = g.col1; col <= g.col2; ++col)
            for (int row = g.row1; row <= g.row2; ++row) {
                const auto r = static_cast<short>(row);
                const auto c = static_cast<short>(col);
                if (g.amount) {
                    if (const double v = receiptCellNumber(sheet, row, col); v != 0)
                        cells << ReceiptCell{r, c, v, QStringLiteral(" ")};
                } else if (const QString t = trimmed(sheet, row, col); !t.isEmpty()) {
                    // The price of 0 is what tells writeReceiptCells to restore this cell as text.
                    cells << ReceiptCell{r, c, 0, Class_W_SubFunction::StringOverCheck(t, kCellTextBytes)};
                }
            }
    return cells;
}

} // namespace

namespace {

TypedNumber receiptCellTyped(const SpreadModel &sheet, int row, int col)
{
    return readTypedNumber(sheet.text(row, col), orv::billing::receiptAmountField());
}

} // namespace

double receiptCellNumber(const SpreadModel &sheet, int row, int col) { return receiptCellTyped(sheet, row, col).value; }

Verdict receiptSheetCheck(const SpreadModel &sheet)
{
    // The order decides which refusal is reported when several cells are bad. These are the six
    // amounts readReceiptSheet puts in the head, so an amount added there belongs here too.
    for (const auto &[row, col] : {std::pair{14, 7}, {34, 4}, {35, 4}, {10, 7}, {12, 7}, {15, 7}})
        if (const TypedNumber n = receiptCellTyped(sheet, row, col); !n.ok())
            return n.verdict();
    return Verdict::done();
}

AdmissionKind admissionKind(const QString &patientClass)
{
    for (const KindRow &k : kKinds)
        if (patientClass == QString::fromUtf8(k.text))
            return k.kind;
    return kKinds[0].kind;
}

// The kind is a usable key because each occurs once in the table. The class is not: kinds 1 and 10
// both give 7.
short visitClassOfKind(short bunBoHum)
{
    for (const KindRow &k : kKinds)
        if (k.kind.bunBoHum == bunBoHum)
            return k.kind.visitClass;
    return kKinds[0].kind.visitClass;
}

ReceiptSheet readReceiptSheet(const SpreadModel &sheet, short IpWe_I)
{
    ReceiptSheet s;
    s.hecha = static_cast<short>(receiptCellNumber(sheet, 0, 0));
    s.printed = sheet.text(0, 1) == QStringLiteral("출력완료");
    // For "2024030500012" the date is 20240305 and the serial part 00012. The text is not trimmed
    // here, and under 13 characters the two parts would overlap.
    const QString number = sheet.text(8, 7);
    s.ymd = number.left(8);
    s.ysNo = leadingNumber(number.right(5));
    s.kwa = static_cast<short>(leadingNumber(sheet.text(8, 2).left(3)));
    s.kwaText = trimmed(sheet, 8, 2);
    s.room = trimmed(sheet, 8, 5);
    s.chartNo = trimmed(sheet, 6, 2);
    s.name = trimmed(sheet, 6, 4);
    s.ymdSt = periodDate(sheet.text(6, 5));
    s.ymdEd = periodDate(sheet.text(6, 6));
    s.yaKongText = trimmed(sheet, 6, 7);
    s.yaKong = nightMark(s.yaKongText);
    s.bunBoHumText = trimmed(sheet, 8, 6);
    // Kind 0 is also the general inpatient kind, so a 0 in the result has to be read together with
    // IpWe_I.
    if (IpWe_I == Class_W_Const::Chart_IpWon)
        s.bunBoHum = admissionKind(s.bunBoHumText).bunBoHum;
    s.paidBefore = receiptCellNumber(sheet, 14, 7);
    s.patientCo = receiptCellNumber(sheet, 34, 4);
    s.insurer = receiptCellNumber(sheet, 35, 4);
    s.total = receiptCellNumber(sheet, 10, 7);
    s.patientTotal = receiptCellNumber(sheet, 12, 7);
    s.collected = receiptCellNumber(sheet, 15, 7);
    s.officeNo = trimmed(sheet, 36, 4);
    s.address = trimmed(sheet, 37, 4);
    s.ceoName = trimmed(sheet, 38, 4);
    s.hospitalName = trimmed(sheet, 36, 6);
    s.cells = sheetCells(sheet);
    return s;
}

void writeReceiptCells(SpreadModel &sheet, const QList<ReceiptCell> &cells, bool twoCopies)
{
    for (const ReceiptCell &c : cells) {
        for (int copy = 0; copy < (twoCopies ? 2 : 1); ++copy) {
            const int col = c.col + copy * kSecondCopyOffset;
            // An amount cell carries " " as its text, so the price has to be tested first.
            if (c.price != 0)
                sheet.setValue(c.row, col, c.price);
            else
                sheet.setText(c.row, col, c.text);
        }
    }
}

} // namespace orv::payments
