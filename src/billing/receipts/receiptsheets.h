#pragma once
#include <QString>

class Class_W_Rec_Chart_Head;
class Class_W_Rec_List;
class Class_W_Setup_Public_Hos;
namespace orv::app {
class SpreadModel;
}

// Filling the cash desk's receipt sheets (receiptform.h) from the priced
// visit, and re-totalling the formal sheets after a hand edit. Amounts are
// whole won; amount cells show "###,###,###" and a cell whose amount is 0
// is left blank where the form says so.
namespace orv::billing {

// What a receipt fill reads: the chart head (date, subtotal rows, the act
// surcharge), the visit row (chart number, name, insurance class, visit
// kind, the amounts as the desk wrote them back), the department of the
// logged-in user, the clinic data, today and the session's receipt number.
struct ReceiptInputs {
    const Class_W_Rec_Chart_Head &head;
    const Class_W_Rec_List &visit;
    short userKwa = 0;
    const Class_W_Setup_Public_Hos &hos;
    QString today; // "YYYYMMDD"
    float receiptNo = 0;
};

// "YYYYMMDD" laid out as "YYYY/MM/DD".
QString slashDate(const QString &ymd);
// The night/holiday box of a visit kind: "■야간 □공휴일" for kinds 2, 5, 8,
// 10, 11, 12, 15, 16; "□야간 ■공휴일" for 3, 6, 13, 14; else "□야간 □공휴일".
QString nightHolidayBox(short visitKind);

// Fills one copy of a formal sheet (sheet 4 at column offset 0 or 7, sheet
// 5 at 0): clears the copy's value blocks, puts the free receipt text into
// column offset + 6, the title (when not empty) into (3, offset + 4), the
// patient rows 6 and 8, the item amounts by subtotal row (insured column
// offset + 4, uninsured offset + 5; the special items 42-50 into the insured
// column only for classes 12, 13, 14, 15, 18, 19, 26, 27, 29; 치료재료대
// from the uninsured row 78 alone), the uninsured 기타 as the balance to the
// amount collected, the column totals in row 33 with the zero item cells
// cleared, the shares in rows 34 and 35 and the summary ④ ⑤ ⑦ by insurance
// class, and the clinic rows 36 to 38. Filling twice gives the same cells.
void fillFormalSheet(orv::app::SpreadModel &sheet, int offset, const QString &title, const ReceiptInputs &in);

// Fills the simple sheet (index 0): name, date and box in row 6, the four
// amounts "##,###,###,##0 원" in column 5 (claim amount in row 10 for
// classes 1 to 5, "0 원" otherwise), the clinic rows 12 to 14, the issue
// date "yyyy년 mm월 dd일" and the signature line in rows 19 and 20.
void fillSimpleSheet(orv::app::SpreadModel &sheet, const ReceiptInputs &in);

// A hand edit of cell (row, col) of receipt sheet `index`: sheet 4 first
// copies a cell left of column 9 to the second copy (col + 7), then re-totals
// both copies; sheet 5 re-totals its one copy; other sheets are left alone.
// A re-total sums the item rows 10 to 32 of columns offset + 4 and + 5 into
// row 33 (zero item cells cleared), then sets rows 34/35 and ④ ⑤ ⑦ of column
// offset + 7 by the visit's insurance class, ⑥ being the value in row 14.
void receiptSheetRetotal(orv::app::SpreadModel &sheet, int index, int row, int col, const Class_W_Rec_List &visit);

} // namespace orv::billing
