#pragma once
#include <QDate>
#include <QString>

#include <functional>

namespace orv::app {
class SpreadModel;
}

// Printing the statement forms page by page. Each page goes to `print`,
// which prints the grid it is given as one form page (rows and columns 1 to
// the last but one) and answers whether the page went out.
namespace orv::claims::claimtab {

using FormPage = std::function<void(const orv::app::SpreadModel &form)>;

// Today as "YYYY년 m월 d일".
QString koreanDate(const QDate &d);

// The itemised statement `myu` on its print twin `print`: the last row is
// the number in (0, 0) of `myu` (none: one page), the serial s the number
// in `serialText` (1 when that is 0). Page 1 carries rows 1-63 with the
// fee-category amounts and s, or "s-1" when there are more order lines; each
// further page the head, the category names without amounts, the next 46
// order lines (from row 64 on, at rows 18-63) and "s-n" in (63, 9). The
// car-insurance titles get "청구일 : " and `today` in (3, 12) of every page.
// Returns the number of pages.
int printItemisedStatement(const orv::app::SpreadModel &myu, orv::app::SpreadModel &print, const QString &serialText,
                           const QDate &today, const FormPage &page);

// The industrial-accident statement: the head sheet, then the detail lines
// of `slip` (rows 4 to the number in its (0, 0)) on `page2` in pages of 60
// lines (rows 4-63, columns 2-9), each numbered "(n)" in (1, 5); a statement
// without lines prints one empty detail page. Returns the number of detail pages.
int printAccidentStatement(const orv::app::SpreadModel &head, const orv::app::SpreadModel &slip,
                           orv::app::SpreadModel &page2, const FormPage &page);

} // namespace orv::claims::claimtab
