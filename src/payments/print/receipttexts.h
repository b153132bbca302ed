#pragma once
#include "billing/print/formaltextreceipt.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

class Class_W_Setup_Public_Hos;

namespace orv::app {
class SpreadModel;
}

// What the payment list's receipt pages print on dot printers and how the
// certificate is paged. Texts are CP949, every line ended by CR LF.
namespace orv::payments {

// The simple receipt of sheet 0 (" 영   수   증  "): the clinic lines of
// `hos`, today "yyyy-mm-dd", the chart number and name boxes, the period of
// (13, 2), then each item of rows 15 to 19 whose column 2 is not blank: the
// trimmed text padded to 16 bytes (unpadded when longer than 15), " : ", the
// amount of column 7 "###,###,###" right-aligned in 11, "원". Ends with six
// empty lines, ESC "P" NUL and `lineSkip` feed lines (4 when 0).
QByteArray simpleReceiptText(const orv::app::SpreadModel &sheet, const Class_W_Setup_Public_Hos &hos,
                             const QString &chartNo, const QString &name, const QDate &today, int lineSkip);

// The formal text receipt of the first copy of outpatient sheet 5 or 6: no
// header line; the period's first day (first 10 characters of (6, 5)) and,
// when the last day (6, 6) differs and is longer than 10 characters, its
// first 10 directly after; the night/holiday box from (6, 7); the clinic
// from (36, 4), (37, 4), (36, 6), (38, 4) without "(인)"; issued today.
orv::billing::FormalTextReceipt receiptTextOfSheet(const orv::app::SpreadModel &sheet, const QDate &today,
                                                   int lineSkip);

// The certificate text of sheet 4: every row's column 1 as one line.
QByteArray certificateText(const orv::app::SpreadModel &sheet);

// The certificate's visit rows per page.
constexpr int kCertificateRowsPerPage = 40;
// Pages of a certificate of `visitRows` listed visits, ticked or not:
// (visitRows − 1) / 40 + 1, the division cut.
int certificatePageCount(int visitRows);
// The ticked rows of the visit list (sheet 7, column 1), 40 per page; one
// empty page when none is ticked.
QList<QList<int>> certificatePages(const orv::app::SpreadModel &visits);
// Lays one page onto the certificate form (sheet 3): rows 8 to 47 emptied,
// then the page's visits from row 8 (columns 2 and 3 the texts, 4 to 6 the
// amounts as whole numbers, 7 the deductible amount) and "n / N" in (3, 6).
void fillCertificatePage(orv::app::SpreadModel &form, const orv::app::SpreadModel &visits, const QList<int> &rows,
                         int page, int pages);

} // namespace orv::payments
