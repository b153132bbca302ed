// Runs with the page printers, which need the program's fonts: a GUI test program.
#include "billing/support/deskdocfixture.h"
#include "billing/support/desknotices.h"
#include "support/answers.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "billing/desk/cashdeskhooks.h"
#include "billing/desk/cashdeskmodel.h"
#include "billing/deskprint/deskprinting.h"
#include "billing/print/printerlink.h"
#include "billing/print/receiptledgerhook.h"
#include "chart/payments/class_w_bank.h"
#include "chart/save/cashdesk.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace orv::billing;
using orvtest::u;

namespace {

// The print command's documents against capturing printers: every job,
// port document, receipt-printer page, ledger store and sheet step is one
// entry of `log`, in the order they happen.
class DeskPrintRun
{
public:
    // Declared first and so destroyed last: the PDF jobs and port files are written in this
    // directory while the other members still exist.
    QTemporaryDir dir;
    ChartRecord rec;
    Class_W_Bank paid, bankNew;
    orv::chart::CashDesk desk;
    std::unique_ptr<CashDeskModel> m;
    QStringList log;
    std::array<orv::app::SpreadModel, 6> sheets;
    // The print run's sheet steps, each logged instead of filling or
    // rendering.
    DeskSheetSteps steps;
    orv::app::Msg::Scripted *msgs = nullptr;

    DeskPrintRun()
    {
        msgs = &orvtest::installAnswers();
        // The fixture lives only as long as this constructor, so its chart and user are assigned
        // out of it. The user is assigned whole, so the single settings below have to come after
        // it; set earlier they would be overwritten.
        orvtest::DeskDocFixture f;
        rec = f.chart;
        Setup_Rec().User = f.user;
        Setup_Rec().User.UserKwaTabIndex = 1;
        for (orv::app::SpreadModel &s : sheets) {
            s.setMaxRows(38);
            s.setMaxCols(14);
        }
        Setup_Rec().User.Printer_User1_T = QStringLiteral("XrayLaser");
        Setup_Rec().User.Printer_LPT1_T = dir.filePath(QStringLiteral("lpt1"));
        Setup_Rec().User.Printer_LPT3_T = dir.filePath(QStringLiteral("lpt3"));
        Setup_Rec().Kwa(Setup_Rec().User.UserKwaTabIndex).Path.Send_T = dir.path();
        // The model works on rec and desk themselves, not on a snapshot: tests zero counts in desk
        // afterwards and see documents skipped, and read rec back after printCommand().
        m = std::make_unique<CashDeskModel>(rec, paid, bankNew, desk, Setup_Rec());
        m->Slip_Count_I = 7;
        // Counts of 1 meet the documents' conditions from the start, so a test selects documents
        // by printer choice alone, or zeroes a count to suppress them.
        desk.NeBok_Count_I = desk.JuSa_Count_I = desk.Lab_Count_I = desk.XRay_Count_I = desk.PhySic_Count_I = 1;
        desk.Ps_Count_I = 1;
        m->Panel_W_MeSu = QStringLiteral("1");
        m->Mask_W_Ps = QStringLiteral("00037");
        capture();
    }

    // The hook objects are program-wide and the lambdas hold this, so the run has to outlive all
    // printing that goes through them.
    void capture()
    {
        CashDeskHooks &p = cashDeskHooks();
        // Keeps the port function installed before. The wrapper calls it, so the bytes really
        // reach the lpt1 and lpt3 files; calling p.port there would make the wrapper call itself
        // without end.
        const CashDeskHooks ports = p;
        p.pageJob = [this](const QString &name) -> std::unique_ptr<QPagedPaintDevice> {
            log << QStringLiteral("page:") + name;
            // The entry is logged first, so the file number is its position counted from 1: the
            // second entry of a log opens job2.pdf.
            return std::make_unique<QPdfWriter>(dir.filePath(QStringLiteral("job%1.pdf").arg(log.size())));
        };
        p.port = [this, ports](const QString &port, const QByteArray &bytes) {
            const orv::app::Verdict v = ports.port(port, bytes);
            log << QStringLiteral("port:") + port + (v.ok ? QString() : QStringLiteral(" failed"));
            return v;
        };
        PrinterLink &link = printerLink();
        link.findPrinter = [](const QString &) { return QStringLiteral("SAMSUNG SRP-770"); };
        link.send = [this](const QString &, const QByteArray &) {
            log << QStringLiteral("srp:record");
            return 0;
        };
        ReceiptLedger &ledger = receiptLedger();
        ledger.Ys_Insert = [this](const orv::app::SpreadModel &sheet, short) {
            // Cell (0, 1) carries the mark kept with the stored receipt: empty after the receipt
            // printer, 출력완료 after a page printer.
            log << QStringLiteral("store:") + sheet.text(0, 1);
            return orv::app::Verdict::done();
        };
        ledger.PrintReceiptOnReceiptPrinter = [this](const orv::app::SpreadModel &, const QString &) {
            log << QStringLiteral("srp:receipt");
            return orv::app::Verdict::done();
        };
        DeskSheetSteps &h = steps;
        // The index is not checked, so it must lie within 0 to 5.
        h.receiptSheet = [this](CashDeskModel &, int index) { return &sheets[std::size_t(index)]; };
        h.receiptSheetFormal = [this](CashDeskModel &, short sheet, short offset, const QString &title) {
            log << QStringLiteral("fill:%1:%2:").arg(sheet).arg(offset) + title;
        };
        h.receiptSheetSimple = [this](CashDeskModel &) { log << QStringLiteral("fill:0"); };
        h.prescriptionSheet = [this](CashDeskModel &, int layout) { log << QStringLiteral("ps:%1").arg(layout); };
        h.prescriptionCopy = [this](CashDeskModel &, orv::app::SpreadModel &, short paper, int copy) {
            log << QStringLiteral("copy:%1:%2").arg(paper).arg(copy);
        };
        h.printSheet = [this](const orv::app::SpreadModel &, QPagedPaintDevice &, SheetPrint how) {
            log << QStringLiteral("sheet:%1:%2").arg(how.smart ? "smart" : "plain").arg(int(how.orientation));
        };
    }

    void choices(std::array<short, 8> c) { m->printerChoice = c; }
    // Passes the logging steps explicitly; PrintDeskDocuments without them runs the installed
    // steps, as the last test does.
    void print() { PrintDeskDocuments(*m, steps); }

    // A file that is missing and one that is empty both give an empty array.
    QByteArray file(const QString &name)
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST(DeskPrinting, EachDocumentOnItsPrinterInOrder)
{
    DeskPrintRun r;
    // The position selects the document, the value its printer: 0 none, 1 to 3 the LPT ports, 9
    // the default printer (an empty name), 10 Printer_User1_T, 13 the receipt printer. Position 0
    // gives port:LPT1, position 2 the two fills, the receipt and its store, position 3 page:,
    // position 4 page:XrayLaser, position 6 port:LPT3 and position 7 srp:record. Positions 1 and 5
    // add nothing.
    r.choices({1, 0, 13, 9, 10, 0, 3, 13});
    r.m->options[2] = true;
    r.print();
    orvtest::showDeskNotices(*r.m);
    EXPECT_EQ(r.log, (QStringList{QStringLiteral("port:LPT1"), QStringLiteral("fill:4:0:"), QStringLiteral("fill:4:7:"),
                                  QStringLiteral("srp:receipt"), QStringLiteral("store:"), QStringLiteral("page:"),
                                  QStringLiteral("page:XrayLaser"), QStringLiteral("port:LPT3"),
                                  QStringLiteral("srp:record")}));
    EXPECT_TRUE(r.msgs->shown().isEmpty()) << r.msgs->texts().join(u'|').toStdString();
    EXPECT_TRUE(r.file(QStringLiteral("lpt1")).startsWith("\x13\x0e")) << "the pharmacy slip";
    EXPECT_TRUE(r.file(QStringLiteral("lpt3")).startsWith("\x13\x0e")) << "the prescription";
    EXPECT_EQ(r.file(QStringLiteral("KRD0610.txt")), QByteArray("010201,12345\r\n"));
}

TEST(DeskPrinting, ConditionsAndNoChoiceSkipDocuments)
{
    DeskPrintRun r;
    r.desk.NeBok_Count_I = r.desk.JuSa_Count_I = r.desk.Ps_Count_I = 0;
    r.m->Slip_Count_I = 0;
    // Positions 0, 1, 6 and 7 choose the default printer, but the counts zeroed above suppress
    // them. Positions 2 to 5 have no printer, which is enough to skip them although Lab, XRay and
    // PhySic counts are still 1.
    r.choices({9, 9, 0, 0, 0, 0, 9, 9});
    r.m->options[2] = true;
    r.print();
    EXPECT_TRUE(r.log.isEmpty()) << r.log.join(u' ').toStdString();
    EXPECT_TRUE(r.file(QStringLiteral("KRD0610.txt")).isEmpty()) << "no prescription, no hand-off";
}

TEST(DeskPrinting, UnreachablePortIsReportedAndTheRestPrints)
{
    DeskPrintRun r;
    // The constructor gives files to LPT1 and LPT3 but not to LPT2, so positions 0 and 6 fail
    // while position 3 between them still prints.
    r.choices({2, 0, 0, 9, 0, 0, 2, 0});
    r.m->options[2] = true;
    r.print();
    EXPECT_TRUE(r.msgs->shown().isEmpty()) << "the documents are reported to the desk, which shows them";
    orvtest::showDeskNotices(*r.m);
    EXPECT_EQ(r.log, (QStringList{QStringLiteral("port:LPT2 failed"), QStringLiteral("page:"),
                                  QStringLiteral("port:LPT2 failed")}));
    ASSERT_EQ(r.msgs->texts().size(), 2);
    EXPECT_TRUE(r.msgs->texts().at(0).startsWith(u("약 국 실 출력을 하지 못하였습니다.")));
    EXPECT_TRUE(r.msgs->texts().at(1).contains(QStringLiteral("LPT2")));
    EXPECT_TRUE(r.file(QStringLiteral("KRD0610.txt")).isEmpty()) << "a failed prescription writes no hand-off line";
}

TEST(DeskPrinting, ContinuousPaperOnAPortPrintsNothingButHandsOff)
{
    DeskPrintRun r;
    r.choices({0, 0, 0, 0, 0, 0, 3, 0});
    // With this paper a port choice produces no document, yet the prescription still counts as
    // handled and its hand-off line is written.
    r.m->psPaper = 2;
    r.m->options[2] = true;
    r.print();
    EXPECT_TRUE(r.log.isEmpty());
    EXPECT_EQ(r.file(QStringLiteral("KRD0610.txt")), QByteArray("010201,12345\r\n"));
    // The file from the first run is still there; a line appended by the second run would show as
    // a longer content.
    r.m->options[2] = false;
    r.print();
    EXPECT_EQ(r.file(QStringLiteral("KRD0610.txt")), QByteArray("010201,12345\r\n")) << "option unticked";
}

TEST(DeskPrinting, PrescriptionCopiesEachAPageJob)
{
    DeskPrintRun r;
    r.choices({0, 0, 0, 0, 0, 0, 11, 0});
    r.m->psPaper = 0;
    r.m->Panel_W_MeSu = QStringLiteral("4");
    r.print();
    // The layout is filled once, then each copy is labelled, opens its own job and is rendered: 1
    // + 4 x 3 = 13 entries.
    QStringList want{QStringLiteral("ps:1")};
    for (int copy = 1; copy <= 4; ++copy)
        want << QStringLiteral("copy:0:%1").arg(copy) << QStringLiteral("page:") << QStringLiteral("sheet:plain:0");
    EXPECT_EQ(r.log, want) << "choice 11 without Printer_User2_T prints on the default printer";
}

TEST(DeskPrinting, ReceiptCopiesOnTheFormalPortraitLayout)
{
    // The copy count is held within 1 to 2 and written back to the box: 0 becomes 1, and 5 becomes
    // 2. The store entry comes last and once the copies are out.
    const struct {
        const char *box;
        const char *written;
        int copies;
    } rows[] = {{"0", "1", 1}, {"1", "1", 1}, {"5", "2", 2}};
    for (const auto &row : rows) {
        DeskPrintRun r;
        r.choices({0, 0, 9, 0, 0, 0, 0, 0});
        r.m->ysPaper = 4;
        r.m->Mask_W_YoungSuMesu = QString::fromLatin1(row.box);
        r.print();
        EXPECT_EQ(r.m->Mask_W_YoungSuMesu, QString::fromLatin1(row.written));
        EXPECT_EQ(r.log.filter(QStringLiteral("sheet:smart:1")).size(), row.copies) << row.box;
        EXPECT_EQ(r.log.last(), u("store:출력완료"));
        EXPECT_EQ(r.log.at(0), u("fill:5:0:외래진료비 계산서ㆍ영수증(공급받는자용)"));
    }
}

TEST(DeskPrinting, ReceiptOnTheReceiptPrinterIsNotStoredWhenItFails)
{
    DeskPrintRun r;
    r.choices({0, 0, 13, 0, 0, 0, 0, 0});
    // Must follow the constructor, whose capture() installs a succeeding function in the same
    // place.
    receiptLedger().PrintReceiptOnReceiptPrinter = [](const orv::app::SpreadModel &, const QString &) {
        return orv::app::Verdict::refused(u("SRP-770 드라이버가 설치되어 있지 않습니다. 드라이브 설치후 실행하세요."));
    };
    r.print();
    orvtest::showDeskNotices(*r.m);
    EXPECT_TRUE(r.log.filter(QStringLiteral("store")).isEmpty());
    ASSERT_EQ(r.msgs->texts().size(), 1);
    EXPECT_TRUE(r.msgs->texts().at(0).contains(u("드라이버")));
}

TEST(DeskPrinting, PrintCommandSetsTheOrderPaperState)
{
    // Without a sent order the state steps 1 to 3 and 3 to 9, and 0 stays 0; a sent order turns 9
    // into 1. No printer is chosen, so the change comes from the command, not from a document.
    const struct {
        short before;
        bool sent;
        short after;
    } rows[] = {{1, false, 3}, {3, false, 9}, {0, false, 0}, {9, true, 1}};
    for (const auto &row : rows) {
        DeskPrintRun r;
        r.choices({});
        r.m->Mask_W_Ps = QStringLiteral("00000");
        r.rec.List.SW_Etc1_I = row.before;
        // Program-wide state that outlives the run, so each row sets it before the command.
        orv::app::PublicState::Order_Sent_B = row.sent;
        r.m->printCommand();
        EXPECT_EQ(r.rec.List.SW_Etc1_I, row.after) << row.before;
    }
}

TEST(DeskPrinting, InstalledStepsPrintTheDesksOwnPrescription)
{
    DeskPrintRun r;
    r.choices({0, 0, 0, 0, 0, 0, 9, 0});
    r.m->psPaper = 0;
    r.m->Panel_W_MeSu = QStringLiteral("2");
    PrintDeskDocuments(*r.m);
    // Both copies are painted from this one layout, each relabelled in turn, so after two copies
    // only the second label is left.
    const orv::app::SpreadModel &blank = r.m->Sp_Ps[1];
    EXPECT_EQ(blank.text(2, 14), u("환자보관용")) << "the label of the last copy";
    EXPECT_EQ(blank.text(4, 6), QStringLiteral(" 2005/06/10-00037"));
    EXPECT_EQ(r.log, (QStringList{QStringLiteral("page:"), QStringLiteral("page:")}));
    // The real steps add no log entries, so the two page jobs are job1.pdf and job2.pdf. The size
    // tells a painted page from an empty one.
    EXPECT_GT(r.file(QStringLiteral("job2.pdf")).size(), 1000) << "the renderer painted the layout";
}
