/*
 * Runs the ward's receipt printing against PDF printers in a temporary folder and callbacks that
 * log what they are given. For each row of kPrintCases the test scripts the answer, sets up fresh
 * sheets, calls printReceiptPage and compares the logs of pages, receipt printer titles, stores
 * and messages with the row. Each log keeps its own order, but the order between two logs is not
 * checked. Two further tests cover the older sheet: its right copy is rewritten from the left one
 * at the print, and the administration chart's clear empties it.
 */
#include "support/answers.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "billing/print/receiptledgerhook.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/wardhooks.h"
#include "ward/receipts/receiptfill.h"
#include "ward/receipts/receiptsheets.h"
#include "ward/ui/receiptprint.h"
#include "ward/ui/wardwindows.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;
using orvtest::u;

namespace {

// One row of the table below. The lists point to arrays that live as long as kPrintCases, and
// copying a case does not copy them, so cases belong in static storage.
struct PrintCase {
    const char *name;
    // 1 is the landscape sheet, 2 the portrait one and 3 the older one; 4 stands for a page with
    // nothing to print.
    int page;
    // In the cases, 0 prints on the page printer and 13 sends pages 1 and 2 to the receipt
    // printer.
    int choice;
    int answer;                             // the question's answer (page 2)
    std::initializer_list<const char *> printed; // per page printed: "L" or "P:<title cell>"
    std::initializer_list<const char *> receiptPrinter; // titles sent to the receipt printer
    std::initializer_list<const char *> stored;         // "ledger 0", "ledger 1", "older", "new list", "older list"
    // Whether the landscape and portrait sheets both carry 출력완료 in cell (0, 1) afterwards.
    bool marked;
    std::initializer_list<const char *> messages;       // "text|title"
};

// Two differences are easy to miss. On the receipt printer page 1 stays unmarked while page 2 is
// marked and also reports completion. The titles sent there have a full stop between 계산서 and 영수증,
// where the sheet's title cell has ㆍ.
const PrintCase kPrintCases[] = {
    {"landscape_page_prints_both_copies_marked", 1, 0, Msg::No, {"L"}, {}, {"ledger 0", "new list"}, true, {}},
    {"landscape_page_on_receipt_printer_stores_unmarked", 1, 13, Msg::No, {},
     {"입원(퇴원,중간) 진료비 계산서.영수증(공급받는자용)"}, {"ledger 0", "new list"}, false, {}},
    {"portrait_page_answered_no_prints_the_patient_copy", 2, 0, Msg::No,
     {"P:입원(퇴원,중간) 진료비 계산서ㆍ영수증(공급받는자용)"}, {}, {"ledger 1", "new list"}, true,
     {"공급자용도 출력할까요?|Print"}},
    {"portrait_page_answered_yes_prints_the_supplier_copy_too", 2, 0, Msg::Yes,
     {"P:입원(퇴원,중간) 진료비 계산서ㆍ영수증(공급받는자용)", "P:입원(퇴원,중간) 진료비 계산서ㆍ영수증(공급자용)"}, {},
     {"ledger 1", "new list"}, true, {"공급자용도 출력할까요?|Print"}},
    {"portrait_page_on_receipt_printer_answered_no", 2, 13, Msg::No, {},
     {"입원(퇴원,중간) 진료비 계산서.영수증(공급받는자용)"}, {"ledger 1", "new list"}, true,
     {"공급자용도 출력할까요?|Print", "영수증 출력완료|확인"}},
    {"portrait_page_on_receipt_printer_answered_yes", 2, 13, Msg::Yes, {},
     {"입원(퇴원,중간) 진료비 계산서.영수증(공급받는자용)", "입원(퇴원,중간) 진료비 계산서.영수증(공급자용)"},
     {"ledger 1", "new list"}, true, {"공급자용도 출력할까요?|Print", "영수증 출력완료|확인"}},
    {"older_page_stores_lists_and_prints_landscape", 3, 0, Msg::No, {"L"}, {}, {"older", "older list"}, false, {}},
    {"other_page_does_nothing", 4, 0, Msg::No, {}, {}, {}, false, {}},
};

class ReceiptPrint : public ::testing::TestWithParam<PrintCase>
{
protected:
    // The test puts a callback into the shared ledger that refers to its local variables, so it
    // must be removed before another test can call it.
    void TearDown() override { orv::billing::resetReceiptLedger(); }
};

QStringList texts(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *t : list)
        out << u(t);
    return out;
}

// Whether a PDF's first page is wider than high.
bool landscapePdf(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Latin-1 maps each byte to one character, so the PDF's binary parts cannot upset the search.
    // The first box found is used: 842 by 595 counts as landscape, 595 by 842 does not.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

TEST_P(ReceiptPrint, PagePrintsStoresAndAsks)
{
    const PrintCase &c = GetParam();
    Msg::Scripted &msg = orvtest::installAnswers();
    // The answer is scripted before the print because the question is asked in the middle of it;
    // pages that ask nothing leave it unused.
    msg.answer(c.answer);
    SpreadModel landscape, portrait, older;
    orv::ward::setUpCurrentSheet(landscape, 0);
    orv::ward::setUpCurrentSheet(portrait, 1);
    orv::ward::setUpOlderSheet(older);
    orv::chart::ChartScreen screen{orv::chart::ChartVariant::Administration};

    QTemporaryDir dir;
    QStringList files, printed;
    // Each call gives a new printer with its own file. The number is the count before the name is
    // added, so the files are p0.pdf, p1.pdf and so on.
    const auto printer = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        files << dir.filePath(QStringLiteral("p%1.pdf").arg(files.size()));
        p->setOutputFileName(files.last());
        return p;
    };
    QStringList sentToReceiptPrinter, stored;
    orv::billing::receiptLedger().PrintReceiptOnReceiptPrinter = [&](const SpreadModel &grid, const QString &title) {
        // Compares addresses, so the sheet itself must be passed, not a copy of it.
        EXPECT_EQ(&grid, c.page == 1 ? &landscape : &portrait);
        sentToReceiptPrinter << title;
        return Verdict::done();
    };
    orv::ward::ReceiptStores stores;
    // The index tells the sheets apart in the ledger, 0 for landscape and 1 for portrait, matching
    // the numbers given to setUpCurrentSheet above.
    stores.IpYs_Ledger_Save = [&](const SpreadModel &sheet, int index) {
        EXPECT_EQ(&sheet, index == 0 ? &landscape : &portrait);
        stored << QStringLiteral("ledger %1").arg(index);
        return Verdict::done();
    };
    stores.IpYsList_New_Load = [&](orv::chart::ChartScreen &) { stored << QStringLiteral("new list"); };
    stores.IpYs_Save = [&](const SpreadModel &) {
        stored << QStringLiteral("older");
        return Verdict::done();
    };
    stores.IpYsList_Load = [&](orv::chart::ChartScreen &) { stored << QStringLiteral("older list"); };

    // The title is read at the moment a printer is asked for. Both portrait copies come from one
    // sheet whose title changes between them, so reading it after the run could not show which
    // copies were printed.
    orv::ward::ReceiptPrintJob job{landscape, portrait, older, screen, c.choice, [&] {
                                       auto p = printer();
                                       printed << (c.page == 2 ? QStringLiteral("P:") + portrait.text(3, 4)
                                                               : QStringLiteral("L"));
                                       return p;
                                   }};
    orv::ward::printReceiptPage(c.page, job, stores);

    EXPECT_EQ(printed, texts(c.printed));
    // Stays empty when the receipt printer was used, as no PDF is made then.
    for (const QString &f : files) {
        EXPECT_GT(QFile(f).size(), 0);
        EXPECT_EQ(landscapePdf(f), c.page != 2) << f.toStdString();
    }
    EXPECT_EQ(sentToReceiptPrinter, texts(c.receiptPrinter));
    EXPECT_EQ(stored, texts(c.stored));
    // The mark is expected on both sheets or on neither, whichever of the two was printed.
    const QString mark = c.marked ? u("출력완료") : QString();
    EXPECT_EQ(landscape.text(0, 1), mark);
    EXPECT_EQ(portrait.text(0, 1), mark);
    QStringList shown;
    for (const Msg::Scripted::Shown &s : msg.shown())
        shown << s.text + u'|' + s.title;
    EXPECT_EQ(shown, texts(c.messages));
    // The second button of a Yes/No box is No, so pressing Enter straight away leaves the
    // supplier's copy unprinted.
    if (c.page == 2) {
        EXPECT_EQ(msg.shown().value(0).style, Msg::YesNo | Msg::DefaultButton2);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ReceiptPrint, ::testing::ValuesIn(kPrintCases), orvtest::caseName);

// The older sheet prints its left copy on the right too, as it stands at
// the print, a user's edit included; the administration chart stores nothing.
TEST(OlderSheetPrint, RightCopyIsTheLeftOne)
{
    SpreadModel older;
    orv::ward::setUpOlderSheet(older);
    // Left columns 2 to 5 correspond to right columns 8 to 11. This edit must turn up in (14, 11),
    // replacing the 999 put there below, and the name in (20, 4) must turn up in (20, 10).
    older.setText(14, 5, QStringLiteral("12345"));
    older.setText(20, 4, u("사용자가 고친 이름"));
    older.setText(14, 11, QStringLiteral("999"));
    QTemporaryDir dir;
    int pages = 0;
    orv::ward::printOlderSheet(older, [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QStringLiteral("older%1.pdf").arg(++pages)));
        return p;
    });
    // Both copies share one landscape page, so a single printer is asked for.
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(landscapePdf(dir.filePath(QStringLiteral("older1.pdf"))));
    for (int row = 5; row <= 35; ++row) {
        for (int col = 2; col <= 5; ++col) {
            EXPECT_EQ(older.text(row, col + 6), older.text(row, col)) << row << ", " << col;
        }
    }
    EXPECT_EQ(older.text(3, 8), u("(공급받는자용)")) << "the copy names above the block stay";
}

// The administration chart's screen clear empties its older sheet's values
// through the ward's hooks and keeps the labels.
TEST(OlderSheetPrint, AdministrationScreenClearEmptiesTheOlderSheet)
{
    // Registering comes first, because the clear further down is called through the ward's hooks.
    orv::ward::registerWindows();
    orv::chart::ChartScreen screen{orv::chart::ChartVariant::Administration};
    orv::ward::setUpOlderSheet(screen.Sp_W_IpYs);
    IpCalcRecord calc;
    calc.Price_B_Tot_S = 1000;
    orv::ward::IpYs_Spread_Fill(screen.Sp_W_IpYs, calc, orv::ward::ReceiptIssue{1, QDate(2024, 3, 10), {}});
    // Column 9 is the right copy of column 3, so the fill writes that side as well. The assertion
    // makes sure there is a value to clear; otherwise the checks below would pass on a sheet that
    // was never filled.
    ASSERT_EQ(screen.Sp_W_IpYs.text(29, 9), QStringLiteral("1000"));
    orv::chart::Ward_Hooks().IpYs_Spread_Clear(screen);
    EXPECT_EQ(screen.Sp_W_IpYs.text(29, 3), QString());
    EXPECT_EQ(screen.Sp_W_IpYs.text(29, 9), QString());
    EXPECT_EQ(screen.Sp_W_IpYs.text(5, 3), QString());
    EXPECT_EQ(screen.Sp_W_IpYs.text(29, 2), u("소  계①+②"));
}

} // namespace
