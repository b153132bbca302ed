/*
 * Builds the visit payment list's text report for a dot printer. The lines are gathered first: a
 * head with collector and period, one line per visit, the sums and the amount collected, then the
 * empty lines. They are turned into printer bytes in one call at the end. Visit lines and the sums
 * line take their amounts through the same column table, so a change to that table moves both
 * together.
 */
#include "payments/print/totalsreport.h"

#include "app/grid/spreadmodel.h"
#include "app/text/hangultext.h"
#include "billing/print/formaltextreceipt.h"
#include "billing/print/printerlink.h"
#include "payments/receipts/receiptsheet.h"

#include <QDate>
#include <QStringList>

#include <cmath>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr int kNameBytes = 10;
constexpr int kFirstVisitRow = 4;

struct AmountColumn {
    int col;
    int width;
};
// The name's 10 bytes and the widths 9 + 7 + 7 + 7 make up the 40 columns of the dashed lines.
const AmountColumn kReportColumns[] = {{9, 9}, {12, 7}, {13, 7}, {15, 7}};

QString reportDay(const QString &ymd)
{
    // A text that is no valid date gives an empty string, leaving that side of the "~" blank.
    return QDate::fromString(ymd, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd"));
}

QString amountField(const SpreadModel &list, int row, int col, int width)
{
    const long long v = std::llround(receiptCellNumber(list, row, col));
    return S_Module::Right_Align_T(v == 0 ? QString() : QString::number(v), short(width));
}

// The name cut to 10 bytes without halving a character, then padded to them.
QString nameField(const QString &name)
{
    QString cut;
    for (const QChar ch : name) {
        // Measured with the next character already added: after 9 bytes a two-byte syllable would
        // make 11, so it is dropped and one blank fills the field.
        if (Class_W_SubFunction::HLen_I(cut + ch) > kNameBytes)
            break;
        cut += ch;
    }
    return cut + QString(kNameBytes - Class_W_SubFunction::HLen_I(cut), u' ');
}

QString amountsOf(const SpreadModel &list, int row)
{
    QString line;
    for (const AmountColumn &a : kReportColumns)
        line += amountField(list, row, a.col, a.width);
    return line;
}

} // namespace

QString totalsReportQuestion()
{
    return QStringLiteral("수납집계를 출력합니다.\r\n일반프린터 : 예\r\n보관용프린터:아니오");
}

QByteArray totalsReportText(const SpreadModel &list, const QString &collector, const QString &fromYmd,
                            const QString &toYmd)
{
    const QString dashes(40, u'-');
    QStringList lines{collector + reportDay(fromYmd) + QLatin1Char('~') + reportDay(toYmd) + QStringLiteral(" 수납LIST"),
                      dashes, QStringLiteral(" 성    명  수납금액 미수금 미수입 환불액"), dashes};
    for (int row = kFirstVisitRow; row <= list.MaxRows(); ++row)
        lines << nameField(list.text(row, 3).trimmed()) + amountsOf(list, row);
    // The label is 10 bytes wide like a name field, which keeps the sums under the visits'
    // amounts.
    lines << dashes << QStringLiteral(" 합    계 ") + amountsOf(list, 3);
    const QString real = amountField(list, 3, 2, 9);
    lines << QChar(0x13) + QStringLiteral(" 실수납금 ") + real;
    for (int i = 0; i < 10; ++i)
        lines << QString();
    // The length 3 is given because the sequence ends in NUL, which a plain C string would lose.
    return orv::billing::dotPrinterLines(lines) + QByteArray("\x1bP\0", 3);
}

QString keepCopyPort(short printerBoKwan)
{
    return printerBoKwan >= 1 && printerBoKwan <= 8 ? QStringLiteral("LPT%1").arg(printerBoKwan) : QString();
}

} // namespace orv::payments
