/*
 * Splits a filled statement into pages and hands each finished page to the caller's `page`
 * function. Both printing functions take the last line's number from (0, 0) of the source, so the
 * statement must be built first. They reuse one page grid, so `page` has to be done with it before
 * returning; the next page overwrites it.
 */
#include "claims/claimtab/statementprint.h"

#include "app/grid/spreadmodel.h"
#include "claims/claimtab/statementgrids.h"

#include <algorithm>

using orv::app::SpreadModel;

namespace orv::claims::claimtab {

namespace {

constexpr int kLinesPerPage = kMyuPageLast - kMyuFirstLine + 1; // 46
constexpr int kSanLinesPerPage = kSanSlipPageLast - kSanSlipFirst + 1; // 60

// Compares the whole title including its inner spaces, so the builder's title text must match to
// the character.
bool carInsuranceTitle(const QString &title)
{
    return title == QStringLiteral("자 보 입 원 진 료 비 명 세 서") || title == QStringLiteral("자 보 외 래 진 료 비 명 세 서");
}

void copyBlock(const SpreadModel &from, int fromRow, SpreadModel &to, int toRow, int rows, int col1, int col2)
{
    for (int r = 0; r < rows; ++r)
        for (int c = col1; c <= col2; ++c)
            to.setText(toRow + r, c, from.text(fromRow + r, c));
}

} // namespace

QString koreanDate(const QDate &d)
{
    return QStringLiteral("%1년 %2월 %3일").arg(d.year()).arg(d.month()).arg(d.day());
}

// With a last row of 130, page 1 shows rows 1 to 63, page 2 rows 64 to 109 and page 3 starts at
// 110: three pages.
int printItemisedStatement(const SpreadModel &myu, SpreadModel &print, const QString &serialText, const QDate &today,
                           const FormPage &page)
{
    const int last = int(orv::app::leadingNumber(myu.text(0, 0)));
    const int n = int(orv::app::leadingNumber(serialText));
    const QString s = QString::number(n == 0 ? 1 : n);
    const int lastCol = myu.MaxCols();
    print.setMaxCols(std::max(print.MaxCols(), lastCol));
    print.setMaxRows(std::max(print.MaxRows(), kMyuPageLast + 1));
    copyBlock(myu, 1, print, 1, std::min(kMyuPageLast, myu.MaxRows()), 1, lastCol);
    print.setText(kMyuPageLast, 9, last > kMyuPageLast ? s + QStringLiteral("-1") : s);
    const bool car = carInsuranceTitle(myu.text(2, 10));
    auto printPage = [&] {
        print.setText(3, 12, car ? QStringLiteral("청구일 : ") + koreanDate(today) : QString());
        page(print);
    };
    printPage();
    int pages = 1;
    if (last <= kMyuPageLast)
        return pages;
    // Must follow the first page: it removes the amounts, while names and units stay for the later
    // pages.
    print.clearText(6, kMyuFirstLine, 6, 53);
    print.clearText(8, kMyuFirstLine, 8, 62);
    print.clearText(10, kMyuFirstLine, 10, 62);
    for (int next = kMyuPageLast + 1, rest = last - kMyuPageLast; rest >= 1; next += kLinesPerPage, rest -= kLinesPerPage) {
        print.clearText(12, kMyuFirstLine, print.MaxCols(), print.MaxRows());
        // The number in (0, 0) may exceed the rows the grid has; the limit stops the copy at the
        // last real row and never goes below 0.
        const int rows = std::max(0, std::min(kLinesPerPage, myu.MaxRows() - next + 1));
        copyBlock(myu, next, print, kMyuFirstLine, rows, 12, lastCol);
        ++pages;
        print.setText(kMyuPageLast, 9, s + QLatin1Char('-') + QString::number(pages));
        printPage();
    }
    return pages;
}

int printAccidentStatement(const SpreadModel &head, const SpreadModel &slip, SpreadModel &page2, const FormPage &page)
{
    page(head);
    const int last = int(orv::app::leadingNumber(slip.text(0, 0)));
    page2.clearText(1, kSanSlipFirst, page2.MaxCols(), page2.MaxRows());
    int pageNo = 0, row = kSanSlipFirst;
    auto printDetail = [&] {
        page2.setText(1, 5, QStringLiteral("(%1)").arg(++pageNo));
        page(page2);
        page2.clearText(1, kSanSlipFirst, page2.MaxCols(), page2.MaxRows());
        row = kSanSlipFirst;
    };
    for (int line = kSanSlipFirst; line <= last; ++line) {
        if (row - kSanSlipFirst == kSanLinesPerPage)
            printDetail();
        copyBlock(slip, line, page2, row++, 1, 2, 9);
    }
    printDetail();
    return pageNo;
}

} // namespace orv::claims::claimtab
