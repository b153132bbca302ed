#pragma once
#include "app/base/verdict.h"

#include <QString>

#include <span>

class Class_W_Rec_Chart_Slip;
class Class_W_Setup_User;
namespace orv::app {
class SpreadModel;
}
namespace orv::billing::OrderLines {
class Names;
}

// The cash desk's paper: the order list, the usage texts, the receipt and
// prescription sheets filled from the desk, as the desk's opening, tab
// changes and print command use them.
namespace orv::billing {

class CashDeskModel;

// ---- Order list (Sp_W_Slip)

// Lays out the order list: no rows, column headers in row 0.
void layOutOrderList(orv::app::SpreadModel &grid);
// Fills the order list from order lines 1 to Slip_Count_I: first the drugs
// of the outside prescription (marks, code, name; dose, times, days; usage),
// then, only when an ordered injection with a price exists, the listed
// injections (" 원외" or " 원내" before the usage), in-house ones only with
// Print_PS_WonNeJuSa_B.
// `names`: the lines' names read once for several papers; null: read for
// the list.
void fillOrderList(orv::app::SpreadModel &grid, std::span<const Class_W_Rec_Chart_Slip> lines,
                   const Class_W_Setup_User &user, const OrderLines::Names *names = nullptr);

// ---- Usage texts

// The text a usage box shows: the chart's own text, CR LF and the standard
// text; the chart's alone when the standard is empty; the standard alone
// when the chart's is blank.
QString combinedUsageText(const QString &chartText, const QString &standard);
// The files of the standard texts: "ini/용법추가사항.txt" and
// "ini/조제시참고.txt" under the program folder.
QString usageAdditionsFile();
QString dispensingNotesFile();
// Saves a usage box as the new standard text: the box's text and CR LF,
// whole, in CP949, into `path` (the old file stays whole until the new one
// is complete); `standard` becomes the box's text either way. Verdicts:
// told("저장완료"), or refused naming the file that could not be written.
orv::app::Verdict saveUsageText(const QString &path, const QString &text, QString &standard);

// ---- The desk's operations

// frm_W_Price.InjectionListSheet: the order list from the chart's lines
// (no write-back: it reads the order lines only).
void InjectionListSheet(CashDeskModel &desk);
// The usage boxes at opening, from the chart head and the standard texts
// (no write-back).
void UsageTexts(CashDeskModel &desk);

// The sheets: each starts with the desk's write-back (PaymentSum), so that
// the visit row carries the amounts now on the desk.
// frm_W_Price.ReceiptSheetFormal: sheet 4 or 5, column offset 0 or 7, an
// empty title keeping the design's. Uses the session's receipt number.
void ReceiptSheetFormal(CashDeskModel &desk, short sheet, short offset, const QString &title);
// frm_W_Price.ReceiptSheetSimple: sheet 0.
void ReceiptSheetSimple(CashDeskModel &desk);
// frm_W_Price.PrescriptionSheetBlank and PrescriptionSheetForm.
void PrescriptionSheetBlank(CashDeskModel &desk);
void PrescriptionSheetForm(CashDeskModel &desk);
// The sheets of a tab shown: 2 the simple receipt, 3 the two-copy formal
// sheet (both copies), 6 the one-copy formal sheet.
void TabSheets(CashDeskModel &desk, int tab);
// A hand edit of receipt sheet `index` at (row, col): the re-total.
void ReceiptSheetEdited(CashDeskModel &desk, int index, int row, int col);
// Both prescription sheets and the order list, before the desk stays open
// or prints.
void OpeningSheets(CashDeskModel &desk);
// Com_W_YBAddInsert and Com_W_ChamGoInsert (no write-back).
orv::app::Verdict Com_W_YBAddInsert(CashDeskModel &desk);
orv::app::Verdict Com_W_ChamGoInsert(CashDeskModel &desk);

} // namespace orv::billing
