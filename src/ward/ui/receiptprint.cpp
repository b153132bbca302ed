/*
 * Prints the sheet of the receipt page shown and calls the store and list hooks around it. The
 * hooks sit in one process-wide struct that starts empty, so each is tested before it is called.
 * printReceiptPage chooses the order for each page: page 1 prints and then stores, pages 2 and 3
 * store first. On every page the list reloads after the store, so it can show the receipt just
 * stored. Paper goes through GridPrinter, except that pages 1 and 2 can hand the sheet to the
 * receipt ledger for the receipt printer.
 */
#include "ward/ui/receiptprint.h"

#include "app/base/msgservice.h"
#include "app/ui/gridprinter.h"
#include "billing/print/receiptledgerhook.h"
#include "ward/receipts/receiptsheets.h"

using namespace orv::app;

namespace orv::ward {

namespace {

// The receipt printer's titles of the patient's and the supplier's copy.
QString receiptPrinterTitle(bool supplierCopy)
{
    return supplierCopy ? QStringLiteral("입원(퇴원,중간) 진료비 계산서.영수증(공급자용)")
                        : QStringLiteral("입원(퇴원,중간) 진료비 계산서.영수증(공급받는자용)");
}

void printSheet(SpreadModel &sheet, QPageLayout::Orientation orientation,
                const std::function<std::unique_ptr<QPrinter>()> &printer)
{
    // The settings belong to the sheet and outlast the print, so they are reset before being
    // filled; otherwise values left by an earlier print would still apply.
    GridPrintSettings &s = sheet.printSettings();
    s = GridPrintSettings{};
    s.colours = true;
    s.orientation = orientation;
    // The factory is called once per print and must return a printer. The printer is destroyed
    // when this function ends, so the two copies of page 2 are separate jobs.
    std::unique_ptr<QPrinter> p = printer();
    GridPrinter(sheet).print(*p);
}

void onReceiptPrinter(const SpreadModel &sheet, bool supplierCopy)
{
    Msg::show(orv::billing::receiptLedger().PrintReceiptOnReceiptPrinter(sheet, receiptPrinterTitle(supplierCopy)));
}

void copyLeftCopyRight(SpreadModel &older)
{
    // Columns 2 to 5 land in 8 to 11, so cell (5, 2) goes to (5, 8). Whatever the right copy held
    // in rows 5 to 35 is overwritten, blanks included.
    for (int row = 5; row <= 35; ++row)
        for (int col = 2; col <= 5; ++col)
            older.setText(row, col + 6, older.text(row, col));
}

} // namespace

ReceiptStores &receiptStores()
{
    static ReceiptStores stores;
    return stores;
}

HookSlots hookSlots(const ReceiptStores &h)
{
    // A hook added to ReceiptStores needs a line in the list below and a higher count here.
    static_assert(holdsHooks<ReceiptStores>(4), "every hook of ReceiptStores is listed here");
    const QString none = QStringLiteral("nothing stored or listed");
    return {
        {QStringLiteral("ReceiptStores::IpYs_Ledger_Save"), bool(h.IpYs_Ledger_Save), none},
        {QStringLiteral("ReceiptStores::IpYsList_New_Load"), bool(h.IpYsList_New_Load), none},
        {QStringLiteral("ReceiptStores::IpYs_Save"), bool(h.IpYs_Save), none},
        {QStringLiteral("ReceiptStores::IpYsList_Load"), bool(h.IpYsList_Load), none},
    };
}

QString printedMark()
{
    return QStringLiteral("출력완료");
}

void printReceiptPage(int page, const ReceiptPrintJob &job, const ReceiptStores &stores)
{
    const bool receiptPrinter = job.printerChoice == kReceiptPrinterChoice;
    // Both current sheets take the mark whichever one prints, so they agree afterwards.
    const auto mark = [&] {
        job.landscape.setText(0, 1, printedMark());
        job.portrait.setText(0, 1, printedMark());
    };
    const auto ledgerSave = [&](const SpreadModel &sheet, int index) {
        if (stores.IpYs_Ledger_Save)
            Msg::show(stores.IpYs_Ledger_Save(sheet, index));
    };
    const auto newListLoad = [&] {
        if (stores.IpYsList_New_Load)
            stores.IpYsList_New_Load(job.screen);
    };
    switch (page) {
    case 1:
        if (receiptPrinter) {
            onReceiptPrinter(job.landscape, false);
        } else {
            // The mark goes in before printing and before ledgerSave, so both the paper and the
            // stored sheet carry it.
            mark();
            printSheet(job.landscape, QPageLayout::Landscape, job.printer);
        }
        ledgerSave(job.landscape, 0);
        newListLoad();
        break;
    case 2: {
        mark();
        ledgerSave(job.portrait, 1);
        // Asked once for both printer paths, after the receipt is stored, so the answer affects
        // only the printing. No is the default.
        const bool supplierToo = Msg::service().show(QStringLiteral("공급자용도 출력할까요?"),
                                                              Msg::YesNo | Msg::DefaultButton2,
                                                              QStringLiteral("Print")) == Msg::Yes;
        newListLoad();
        if (receiptPrinter) {
            onReceiptPrinter(job.portrait, false);
            if (supplierToo)
                onReceiptPrinter(job.portrait, true);
            Msg::service().show(QStringLiteral("영수증 출력완료"), Msg::OKOnly, QStringLiteral("확인"));
        } else {
            // The patient's copy comes first, and No ends the loop before the second pass. The
            // title is written into the sheet itself, so it must be set before each print and the
            // last one stays there.
            for (const bool supplier : {false, true}) {
                if (supplier && !supplierToo)
                    break;
                job.portrait.setText(kPortraitTitleRow, kPortraitTitleCol, portraitTitle(supplier));
                printSheet(job.portrait, QPageLayout::Portrait, job.printer);
            }
        }
        break;
    }
    case 3:
        // The store may write a new number into the sheet, so it has to run before the print for
        // the paper to show that number.
        if (stores.IpYs_Save)
            Msg::show(stores.IpYs_Save(job.older));
        if (stores.IpYsList_Load)
            stores.IpYsList_Load(job.screen);
        printOlderSheet(job.older, job.printer);
        break;
    default:
        break;
    }
}

void printOlderSheet(SpreadModel &older, const std::function<std::unique_ptr<QPrinter>()> &printer)
{
    copyLeftCopyRight(older);
    printSheet(older, QPageLayout::Landscape, printer);
}

} // namespace orv::ward
