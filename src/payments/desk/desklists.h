#pragma once
#include "app/base/verdict.h"
#include "payments/desk/passbook.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The front desk's two payment lists: the cash-desk list `Sp_W_SuNap` over
// the visit rows of `list`, and in passbook mode the day's payment list
// `Sp_W_SuNapBank` over `list_append`. Every write needs reception level 2
// and runs in one transaction; every value is bound.
namespace orv::payments {

// A visit row's key.
struct VisitKey {
    QString chartNo, ymd;
    short kwa = 0, ipwe = 1;
};

// "환자 '" + name + "'가 미수금이 있습니다.(" + balance "###,###,###" + "원)".
QString outstandingNotice(const QString &name, double balance);

// The writes below address the visit row or the payment row by the key the
// list row read; a row deleted elsewhere since writes nothing and gives
// orv::billing::paymentRowGone() (runOnListedRow), for the desk to show before it reads
// its lists again.

// The cash-desk list's payment box: `sw_sunap_i` = the state and
// `Nm_Nurse_T` = the user (20 bytes) on the visit row; nothing else.
orv::app::Verdict confirmVisitPayment(const VisitKey &key, bool paid,
                                      orv::app::AdoConnection &db = orv::app::programDb());

// The column of the visit row that a cash-desk list column corrects: 5
// card paid, 7 left unpaid, 8 outstanding received, 15 outstanding by card
// (amounts; an emptied cell stores 0), 16 the card name (text as typed);
// empty for the others.
QString cashDeskColumn(int col);
// What a corrected cell came to: the verdict of its write (done when there
// was nothing to store), and whether the rule of typed numbers refused the
// amount typed: then the verdict is that refusal, nothing was stored and the
// cell is to stay as typed.
struct CellCorrection {
    orv::app::Verdict verdict;
    bool typedRefused = false;
};
// Stores a corrected cell. An amount column (5, 7, 8, 15: whole won, from
// 0; 7, what is left unpaid, signed) is read by the rule of typed numbers,
// named by its heading; nothing is stored for other columns.
CellCorrection correctCashDeskCell(const VisitKey &key, int col, const QString &text,
                                   orv::app::AdoConnection &db = orv::app::programDb());

// The amounts of a line of the day's payment list: to collect A (4), paid
// P (10) with card K (11) and cash H (12), outstanding O (13), outstanding
// received by card M (14) and in cash N (15), refund R (29) with card RK
// (30) and cash RH (31).
struct BankLine {
    double A = 0, P = 0, K = 0, H = 0, O = 0, M = 0, N = 0, R = 0, RK = 0, RH = 0;
};
// What a change stores: columns of `list_append` and their values; nothing
// when the rule of typed numbers refused the amount typed (`refusal`, the
// cell to stay as typed).
struct BankLineWrite {
    QStringList columns;
    QVariantList values;
    orv::app::Verdict refusal;
};
// Recomputes the line after a change of column `col` (the line holds the
// cells' values, `text` the changed cell's trimmed text). The amount columns
// the clerk types into (10 to 15, 29 to 31: whole won from 0, the
// outstanding (13) with a sign) take their value from `text`, read by the
// rule of typed numbers; a refusal leaves the line as it is. Paid (10): P 0
// gives K = H = 0, else H = P - K (at least 0); card (11): P 0 gives P =
// K + H, else H = P - K (at least 0); cash (12): alike; outstanding (13):
// P = A - O, below 0 zeroes P, K, H, else H = P - K (at least 0); 14/15:
// the received sum M + N; 29-31 as 10-12 on the refund; 23, 27, 28, 32-34
// the texts. Other columns write nothing.
BankLineWrite bankLineChanged(BankLine &line, int col, const QString &text);
// Stores a write on the payment row of `key`; done() when empty.
orv::app::Verdict storeBankLine(const PassbookKey &key, const BankLineWrite &write,
                                orv::app::AdoConnection &db = orv::app::programDb());

// The day list's payment box: the payment row and the visit row get the
// state, the user and the time, whether set or cleared.
orv::app::Verdict confirmBankLine(const PassbookKey &key, bool paid,
                                  orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::payments
