#pragma once
#include <QByteArray>
#include <QString>

namespace orv::app {
class SpreadModel;
}

// The payment totals report (수납집계현황표) of the visit payment list as a
// 40-column text list ("수납LIST") for the keep-copy dot printer.
namespace orv::payments {

// The question before the report, answered Yes (page print), No (text
// list) or Cancel.
QString totalsReportQuestion();

// The text list of the visit payment list `list` (rows 4 on the visits,
// row 3 the sums): the collector (empty: none), the period "yyyy-mm-dd" ~
// "yyyy-mm-dd" and " 수납LIST" on one line; the column heads; per visit the
// name (column 3) cut to 10 bytes and padded to them, then columns 9, 12, 13
// and 15 right-aligned in 9, 7, 7 and 7 (blank for 0, plain digits,
// never cut); the sums of row 3; 0x13 " 실수납금 " and row 3 column 2 in 9;
// ten empty lines and ESC "P" NUL. Dates given as "YYYYMMDD".
QByteArray totalsReportText(const orv::app::SpreadModel &list, const QString &collector, const QString &fromYmd,
                            const QString &toYmd);

// The keep-copy port of `Printer_BoKwan_I`: "LPT1" .. "LPT8" for 1 to 8,
// empty (nothing printed) for any other value.
QString keepCopyPort(short printerBoKwan);

} // namespace orv::payments
