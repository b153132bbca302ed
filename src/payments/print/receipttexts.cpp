/*
 * Turns receipt and certificate sheets into content for text printing. The simple receipt and the
 * certificate become finished dot-printer bytes, while the formal receipt is gathered into a
 * record that billing's code lays out. Visits for a certificate are first split into pages of row
 * numbers, and each page is then copied into the form. Everything is read from fixed sheet cells,
 * so these functions depend on the layout of the sheets they are given.
 */
#include "payments/print/receipttexts.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/hangultext.h"
#include "billing/print/printerlink.h"
#include "payments/receipts/receiptsheet.h"
#include "reception/frontdesk/receptionslip.h"

#include <QStringList>

#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr char16_t kHighlightByte = 0x13;
constexpr char16_t kWideByte = 0x0E;
constexpr int kItemBytes = 16;
constexpr int kFirstCertificateRow = 8;

// Pads by the width that HLen_I reports, not by the number of characters, so that columns line up
// in mixed Hangul and Latin text. Longer text comes back uncut.
QString padRight(const QString &text, int bytes)
{
    const int w = Class_W_SubFunction::HLen_I(text);
    return w >= bytes ? text : text + QString(bytes - w, u' ');
}

QString simpleItemLine(const SpreadModel &sheet, int row)
{
    const QString item = sheet.text(row, 2).trimmed();
    // A name of width 10 gets six spaces. One of 16 or more stays whole and pushes its amount to
    // the right instead of being cut.
    const QString label = Class_W_SubFunction::HLen_I(item) > kItemBytes - 1 ? item : padRight(item, kItemBytes);
    return label + QStringLiteral(" : ") + S_Module::Right_Align_T(orv::billing::groupedAmount(receiptCellNumber(sheet, row, 7)), 11) +
           QStringLiteral("원");
}

QString periodText(const SpreadModel &sheet)
{
    const QString first = sheet.text(6, 5).left(10);
    const QString last = sheet.text(6, 6).trimmed();
    if (last.left(10) != first && last.size() > 10)
        return first + last.left(10);
    return first;
}

} // namespace

QByteArray simpleReceiptText(const SpreadModel &sheet, const Class_W_Setup_Public_Hos &hos, const QString &chartNo,
                             const QString &name, const QDate &today, int lineSkip)
{
    const QString equals(40, u'=');
    const QString dashes(40, u'-');
    QStringList lines{QString(QChar(kHighlightByte)) + QChar(kWideByte) + QStringLiteral("   영 수 증 "),
                      equals,
                      QStringLiteral("사업자등록번호 : ") + hos.NumberOffice_T,
                      QStringLiteral("상          호 : ") + hos.NameHospital_T,
                      QStringLiteral("성          명 : ") + hos.NameCEO_T,
                      QStringLiteral("전  화  번  호 : ") + hos.NumberTel_T,
                      QStringLiteral("주  소 : ") + hos.Addr1_T,
                      QString(9, u' ') + hos.Addr2_T,
                      QStringLiteral("작 성 년 월 일 : ") + today.toString(QStringLiteral("yyyy-MM-dd")),
                      dashes,
                      QStringLiteral("챠트번호 : ") + chartNo,
                      QStringLiteral("수 진 자 : ") + name,
                      QStringLiteral("진료기간 : ") + sheet.text(13, 2),
                      dashes};
    // Rows with a blank name are left out altogether, even if they hold an amount, so the receipt
    // gets shorter instead of showing gaps.
    for (int row = 15; row <= 19; ++row)
        if (!sheet.text(row, 2).trimmed().isEmpty())
            lines << simpleItemLine(sheet, row);
    lines << equals << QStringLiteral("위 금액을 영수하였습니다.")
          << QString(QChar(kHighlightByte)) + QChar(kWideByte) + QStringLiteral("감사합니다.");
    // The tail is appended after the lines have been converted, so it does not pass through
    // dotPrinterLines.
    return orv::billing::dotPrinterLines(lines) + orv::reception::slipTail(lineSkip);
}

orv::billing::FormalTextReceipt receiptTextOfSheet(const SpreadModel &sheet, const QDate &today, int lineSkip)
{
    orv::billing::FormalTextReceipt r;
    r.chartNo = sheet.text(6, 2).trimmed();
    r.name = sheet.text(6, 4).trimmed();
    r.visitDate = periodText(sheet);
    r.nightHoliday = orv::billing::textNightHoliday(sheet.text(6, 7).trimmed());
    r.department = sheet.text(8, 2).trimmed();
    r.patientKind = sheet.text(8, 6).trimmed();
    r.receiptNo = sheet.text(8, 7).trimmed();
    // The arrays are indexed by sheet row, not from 0: the insured amount of row 10 lands in
    // insured[10]. Whoever reads the record must use the same row numbers.
    for (int row = 10; row <= 35; ++row) {
        r.insured[row] = receiptCellNumber(sheet, row, 4);
        r.uninsured[row] = receiptCellNumber(sheet, row, 5);
        r.totals[row] = receiptCellNumber(sheet, row, 7);
    }
    r.freeItem30 = sheet.text(30, 3).trimmed();
    r.freeItem31 = sheet.text(31, 3).trimmed();
    r.officeNo = sheet.text(36, 4).trimmed();
    r.address = sheet.text(37, 4).trimmed();
    r.hospitalName = sheet.text(36, 6).trimmed();
    r.ceoName = sheet.text(38, 4).trimmed();
    r.issueDate = today.toString(QStringLiteral("yyyy년 MM월 dd일"));
    r.lineSkip = lineSkip;
    return r;
}

QByteArray certificateText(const SpreadModel &sheet)
{
    QStringList lines;
    // Blank rows are kept as blank lines, because the form's vertical layout depends on them.
    for (int row = 1; row <= sheet.MaxRows(); ++row)
        lines << sheet.text(row, 1);
    return orv::billing::dotPrinterLines(lines);
}

// Rounds up: one full page of rows gives 1, one row more gives 2. With 0 rows the division
// truncates towards zero, so the result is still 1 as long as a page holds more than one row.
int certificatePageCount(int visitRows) { return (visitRows - 1) / kCertificateRowsPerPage + 1; }

QList<QList<int>> certificatePages(const SpreadModel &visits)
{
    // Starts with one empty page, so the result is never empty, even when no visit is checked.
    QList<QList<int>> pages{{}};
    for (int row = 1; row <= visits.MaxRows(); ++row) {
        if (!visits.checked(row, 1))
            continue;
        // A new page is opened only when another checked row needs it, so an exactly full last
        // page is not followed by an empty one.
        if (pages.last().size() == kCertificateRowsPerPage)
            pages.append(QList<int>{});
        pages.last() << row;
    }
    return pages;
}

void fillCertificatePage(SpreadModel &form, const SpreadModel &visits, const QList<int> &rows, int page, int pages)
{
    // The form is reused from page to page. Without this, a short last page would still show rows
    // of the page before.
    form.clearText(1, kFirstCertificateRow, -1, kFirstCertificateRow + kCertificateRowsPerPage - 1);
    int target = kFirstCertificateRow;
    // The number of rows is not checked here: a list longer than one page would run past the
    // cleared area. Lists from certificatePages keep within it.
    for (int row : rows) {
        form.setText(target, 2, visits.text(row, 2));
        form.setText(target, 3, visits.text(row, 3));
        // Fractions are cut towards zero, not rounded: 1234.7 becomes 1234 and -1234.7 becomes
        // -1234.
        for (int col = 4; col <= 6; ++col)
            form.setValue(target, col, double(std::trunc(receiptCellNumber(visits, row, col))));
        form.setText(target, 7, visits.text(row, 7));
        ++target;
    }
    form.setText(3, 6, QStringLiteral("%1 / %2").arg(page).arg(pages));
}

} // namespace orv::payments
