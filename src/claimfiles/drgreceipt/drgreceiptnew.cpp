/*
 * Prefills the receipt form from the DRG tab's texts, the institution data and the work-list row,
 * with the next receipt number and the room read from the database. Drgys_New expects a form
 * already emptied, because it writes neither the item names nor a room that was not found. Item
 * amounts go in before the totals, which are built from the item grid's own sum row.
 */
#include "claimfiles/drgreceipt/drgreceiptnew.h"

#include "claimfiles/drgreceipt/drgreceiptstore.h"

#include <QRegularExpression>

#include <cmath>

using namespace orv::app;

namespace orv::claimfiles::drgreceipt {

namespace {

// The work-list columns of the non-covered sums of item rows 2 to 12.
constexpr int kSumColumns[] = {101, 121, 118, 106, 108, 109, 113, 115, 117, 127, 150};

// Rounds the number at the start of the text to whole won, halves away from 0.
qint64 whole(const QString &text) { return qint64(std::llround(leadingNumber(text))); }

} // namespace

QString periodText(const QString &firstDay, int days)
{
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    const QString first = firstDay.trimmed();
    const QDate start = QDate::fromString(first, QStringLiteral("yyyyMMdd"));
    // Both checks count: 20240231 has eight digits but is no date.
    if (!eightDigits.match(first).hasMatch() || !start.isValid())
        return {};
    return start.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('~')
           + start.addDays(days - 1).toString(QStringLiteral("yyyy-MM-dd"));
}

QString departmentText(const QString &groupItem)
{
    const qsizetype point = groupItem.indexOf(QLatin1Char('.'));
    // "01.내과" gives "내과"; a text ending in its first point gives an empty one.
    return point < 0 ? groupItem : groupItem.mid(point + 1);
}

void Drgys_New(DrgReceiptForm &form, const NewReceiptSource &s, AdoConnection &db)
{
    using G = DrgReceiptForm;
    form.isNew = true;
    const int days = int(leadingNumber(s.days));
    const QString today = s.today.toString(QStringLiteral("yyyyMMdd"));
    // This number is a proposal for display; Drgys_Save looks for a free one again inside its
    // transaction.
    form.setHead(2, 1, receiptNumberText({today, Drgys_Readysno(today, db)}));
    form.setHead(4, 1, s.institution.NumberOffice_T);
    form.setHead(2, 2, (s.institution.Addr1_T + QLatin1Char(' ') + s.institution.Addr2_T).trimmed());
    form.setHead(2, 3, s.institution.NameHospital_T);
    form.setHead(4, 3, s.institution.NameCEO_T);
    form.setHead(2, 4, s.chartNo);
    form.setHead(4, 4, s.patientName);
    if (const QString room = Drgys_FindRoom(s.chartNo.trimmed(), s.firstDay, db); !room.isEmpty())
        form.setHead(2, 5, room);
    form.setHead(4, 5, departmentText(s.groupItem));
    form.setHead(2, 6, periodText(s.firstDay, days));
    form.setHead(4, 6, s.drgNumber);
    for (int r = 2; r <= 14; ++r) {
        const int at = r - 2;
        // Item row 2 takes column 101 and row 12 column 150; rows 13 and 14 have no sum column and
        // get 0, as do all rows when there is no stay.
        form.setAmount(G::Items, r, 2, at < int(std::size(kSumColumns)) && s.stay ? whole(s.stay->column(kSumColumns[at])) : 0);
        form.setAmount(G::Items, r, 3, 0);
    }
    for (int c = 2; c <= 4; ++c)
        form.setAmount(G::FullPay, 3, c, 0);
    // Row 15 is filled by the form's summing of the rows just written, so these reads must come
    // after the loop.
    const qint64 a = form.amount(G::Items, 15, 2);
    const qint64 b = form.amount(G::Items, 15, 3);
    const qint64 p = whole(s.patientShare);
    form.setAmount(G::Totals, 1, 2, whole(s.totalCost));
    form.setAmount(G::Totals, 2, 2, p);
    form.setAmount(G::Totals, 3, 2, whole(s.claimAmount));
    // The full-pay amounts were set to 0 above and so do not appear in this sum.
    form.setAmount(G::Totals, 4, 2, p + a + b);
    form.setAmount(G::Totals, 5, 2, 0);
    form.setAmount(G::Received, 2, 1, p + a + b);
}

} // namespace orv::claimfiles::drgreceipt
