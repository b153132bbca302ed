#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/rowtable.h"
#include "app/text/numbertext.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class Class_W_Rec_User;

// The stock ledger `stock_list`: entries typed in the ledger form, read back
// as a list, loaded for editing and deleted.
namespace orv::treatment {

// One ledger entry, a row of `stock_list`.
struct LedgerEntry {
    QString ymd;        // Stock_Ymd_T, YYYYMMDD
    int num = 0;        // Stock_Ymd_Num_I, within its date
    int sw = 0;         // Stock_Sw_I: 0 typed, 1 automatic
    QString jobYmd;     // Job_Ymd_T, the date it was written
    QString jobTme;     // Job_Tme_T, "HH:MM:SS"
    QString jobNm;      // Job_Nm_T, the writer's name
    QString jobId;      // Job_ID_T, the writer's login id
    QString officeCode; // Office_Code_T
    QString officeNm;   // Office_Nm_T
    QString mediCode;   // Medi_Code_T
    QString mediNm;     // Medi_Nm_T
    double inDos = 0;      // In_Dos_S
    double inDanGa = 0;    // In_DanGa_S
    double inPrice = 0;    // In_Price_S
    double inVat = 0;      // In_VAT_S
    double inTotPrice = 0; // In_TotPrice_S
    double inService = 0;  // In_Service_S
    double inTotDos = 0;   // In_TotDos_S
    double outTotDos = 0;  // Out_TotDos_S
    double outPrice = 0;   // Out_Price_S
    bool operator==(const LedgerEntry &) const = default;
};

const orv::app::RowTable<LedgerEntry> &ledgerTable();

// The identity of a stored entry as the form last saw it: its key, drug
// code and the stamp of its last write. A row whose stamp differs was
// changed somewhere else since.
struct LedgerStamp {
    QString ymd;
    int num = 0;
    QString mediCode;
    QString jobYmd;
    QString jobTme;
    QString jobId;
    // The form deleted this row itself: a save writes it again under its
    // number when that number is still free, else under the next one.
    bool deletedHere = false;
    bool operator==(const LedgerStamp &) const = default;
};
LedgerStamp stampOf(const LedgerEntry &e);

// Whether `ymd` is eight characters forming a real date (YYYYMMDD).
bool isLedgerDate(const QString &ymd);

// The ledger form's amount boxes (index = the box's number, 0 and 9 being
// the two dates, which the arithmetic leaves alone).
using LedgerBoxes = std::array<QString, 11>;

// The amount arithmetic when Enter or Down leaves amount box `box` (1, 2, 3,
// 4 or 6; any other box changes nothing). Values are read as 32-bit floating
// numbers (thousands separators and a parenthesised negative allowed, an
// empty box 0) and results written back as their plain number: from the
// quantity (1) or the unit price (2): amount (3) = quantity x price; from
// boxes 1, 2 and 3: tax (4) = amount / 10 truncated toward zero, total (5) =
// amount + tax; from 4: total = amount + tax; from 1 and 6: total received
// (7) = quantity + free quantity (6).
LedgerBoxes ledgerArithmetic(int box, LedgerBoxes boxes);
// A box's text read as its plain number (0 when empty or refused, below).
double ledgerBoxNumber(const QString &text);
// Box `box` (1 to 8 and 10) read by the rule of typed numbers: decimals and
// a sign, thousands separators, a negative number also in parentheses as
// the boxes show it ("(1.50)"); within app::kLargestAmount. A text it
// refuses (a word, "nan", "inf", an exponent) names the box.
orv::app::TypedNumber ledgerBoxTyped(int box, const QString &text);
// The first of the number boxes (1 to 8, then 10) whose text ledgerBoxTyped
// refuses: its number and the refusal; box 0 and done when every box reads.
struct LedgerBoxCheck {
    int box = 0;
    orv::app::Verdict verdict;
};
LedgerBoxCheck ledgerBoxesCheck(const LedgerBoxes &boxes);
// A 32-bit number as the boxes show it: plain, without exponent.
QString ledgerNumberText(float value);
// How amount box `box` shows `text` while it is not being typed in: the
// quantities and the unit price (1, 2, 7, 8) as "#,##0.00;(#,##0.00)", the
// amounts (3, 4, 5, 6, 10) as "#,##0"; an empty box stays empty, another
// box keeps its text.
QString ledgerBoxDisplay(int box, const QString &text);
// How number box `box` shows `text` while it is typed in: its plain number
// (ledgerNumberText); an empty box, a text ledgerBoxTyped refuses and
// another box keep their text.
QString ledgerBoxTypingText(int box, const QString &text);

// The ledger list, in date and number order: every entry
// (typed and automatic) dated from..to, of the supplier and of the drug
// when those filters are given (codes compare without regard to case).
// nullopt when the read failed (db.Errors).
std::optional<QList<LedgerEntry>> readLedger(const QString &from, const QString &to,
                                             const std::optional<QString> &officeCode,
                                             const std::optional<QString> &mediCode,
                                             orv::app::AdoConnection &db = orv::app::programDb());

// The outcome of a save or delete: the verdict to show, and for a save the
// identity of the row it wrote (which the form then edits).
struct LedgerWrite {
    orv::app::Verdict verdict;
    std::optional<LedgerStamp> stamp;
};

// Saves the form's entry `e` (date, supplier, drug, names, amounts and the
// writer box in jobNm) in the ledger's write scope. `shown` is the identity
// of the row the form shows (none for a new entry):
//  - a new entry takes the highest number of its date plus 1, read in the
//    scope (typed and automatic entries together); a failed read stops the
//    save with the engine's message;
//  - an edit rewrites the row it shows; a changed date saves it as a new
//    entry of the new date and deletes the old one; a stored row whose stamp
//    differs is refused with "다른 곳에서 수정된 장부입니다. 장부를 다시
//    불러온 후 저장하세요."; a row gone meanwhile is written again under its
//    number;
// each written as typed entry (Stock_Sw_I 0) with today's date and time, the
// writer box trimmed or else the user's name, the user's id, texts trimmed
// and cut. The current stock of the drug codes before and after is
// recomputed before the commit. Done with "거래처 장부를 등록하였습니다.";
// Verdict::failed() when the date is not a real date.
LedgerWrite saveLedgerEntry(const LedgerEntry &e, const std::optional<LedgerStamp> &shown,
                            const Class_W_Rec_User &user, orv::app::AdoConnection &db = orv::app::programDb());

// Deletes the row the form shows in the ledger's write scope, recomputing
// the stock of its drug (and of the code in the form, `formMediCode`, when
// it differs). Done with "거래처 장부를 삭제하였습니다." and the stamp kept
// (marked as deleted here); Verdict::failed() when there is no row to delete
// or the delete failed (nothing is shown). A stored row whose stamp differs
// from `shown` (changed elsewhere, or another entry under the number), or
// a row deleted elsewhere, is not deleted: refused with the save's
// "다른 곳에서 수정된 장부입니다. 장부를 다시 불러온 후 저장하세요."
// (title "장부 저장"). Deleting again what this form deleted stays done.
LedgerWrite deleteLedgerEntry(const LedgerStamp &shown, const QString &formMediCode,
                              orv::app::AdoConnection &db = orv::app::programDb());

// An automatic entry refuses to be loaded into the form: the refusal, or done.
orv::app::Verdict ledgerLoadVerdict(int sw);

} // namespace orv::treatment
