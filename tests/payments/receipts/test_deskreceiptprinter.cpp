/*
 * Follows one receipt from the cash desk's document printing to the recorded printer page and the
 * stored ys_head row. The subsystem's rules are registered first, then the printer link and the
 * sheet source are replaced, and one call to PrintDeskDocuments does the rest. The page and the
 * row are both checked, since either step could fail without the other.
 */
#include "payments/support/paymentsdb.h"
#include "payments/support/receiptsheet.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "billing/desk/cashdeskmodel.h"
#include "billing/deskprint/deskprinting.h"
#include "billing/print/printerlink.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/save/cashdesk.h"
#include "payments/paymentssubsystem.h"

using namespace orv::app;

namespace {

class DeskReceiptPrinter : public orvtest::PaymentsDb<DbTest> {};

} // namespace

// The cash desk's receipt on choice 13 goes through the receipt ledger the
// payments subsystem installs: printed on the receipt printer, then stored.
TEST_P(DeskReceiptPrinter, PrintedThenStoredThroughTheLedger)
{
    orv::payments::registerRules();
    QList<QByteArray> pages;
    orv::billing::PrinterLink &link = orv::billing::printerLink();
    // The printer is found only if the search text is part of its name, so a wrong search text
    // leaves the desk without a printer.
    link.findPrinter = [](const QString &search) {
        return QStringLiteral("SAMSUNG SRP-770").contains(search) ? QStringLiteral("SAMSUNG SRP-770") : QString();
    };
    link.send = [&](const QString &, const QByteArray &page) {
        pages << page;
        return 0;
    };
    SpreadModel sheet;
    orvtest::fillOutpatientSheet(sheet);
    orv::billing::DeskSheetSteps steps = orv::billing::deskSheetSteps();
    steps.receiptSheetFormal = nullptr;
    // Only index 4 yields the filled sheet and other indexes yield null, so a single page can be
    // expected.
    steps.receiptSheet = [&](orv::billing::CashDeskModel &, int index) { return index == 4 ? &sheet : nullptr; };
    ChartRecord rec;
    rec.List.IpWe_I = 1;
    Class_W_Bank paid, bankNew;
    orv::chart::CashDesk desk;
    orv::billing::CashDeskModel m(rec, paid, bankNew, desk, Setup_Rec());
    m.printerChoice = {0, 0, 13, 0, 0, 0, 0, 0};
    orv::billing::PrintDeskDocuments(m, steps);

    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].startsWith("CB\r")) << pages[0].left(40).toStdString();
    EXPECT_TRUE(pages[0].endsWith("P1\r"));
    // The receipt number 12 and the chart number 1234 are not set in the desk model here; they
    // belong to the filled sheet.
    const QueryResult r = AdoEngine().Open_Rs_I(
        Sql("SELECT chartno_t FROM ys_head WHERE ymd_t = ? AND ysno_s = ?", {QStringLiteral("20050801"), 12}));
    ASSERT_EQ(r, orv::app::QueryResult::Rows);
    EXPECT_EQ(AdoEngine().Rs.Text(QStringLiteral("chartno_t")), QStringLiteral("1234"));
    AdoEngine().Close_Rs();
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
}
ORV_DB_TEST_SUITE(DeskReceiptPrinter);
