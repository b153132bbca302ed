/*
 * Prints the cash desk's documents one after another and turns each failure into a notice of the
 * desk. The loop asks for each document whether it is due and then routes it by its printer
 * choice: a port gets ready-made bytes, a page printer gets a slip or a filled sheet. The sheets
 * belong to the desk model and are changed in place, so a fill has to run before the print or the
 * ledger entry that reads the sheet. The steps passed in supply the sheets, their fills and the
 * page output; a step that is not set is skipped.
 */
#include "billing/deskprint/deskprinting.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/grid/formpage.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/inifile.h"
#include "billing/desk/cashdeskhooks.h"
#include "billing/desk/cashdeskmodel.h"
#include "billing/desk/deskpapers.h"
#include "billing/deskprint/chartrecordpage.h"
#include "billing/deskprint/doclines.h"
#include "billing/deskprint/dotdocuments.h"
#include "billing/deskprint/handoff.h"
#include "billing/deskprint/pageslip.h"
#include "billing/numbers/prescriptionnumbers.h"
#include "billing/prescriptions/prescriptionsheets.h"
#include "billing/print/receiptledgerhook.h"
#include "chart/records/chartrec.h"
#include "chart/save/cashdesk.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QRegularExpression>

using namespace orv::app;

namespace orv::billing {

namespace {

// A value of psPaper. There 0 selects the blank layout and every other value the pre-printed one.
constexpr short kContinuousPaper = 2;
// Values of ysPaper. A page printer knows the landscape and portrait forms, a port only the roll;
// with other values each prints its simple receipt. The receipt printer, choice 13, does not look
// at ysPaper.
constexpr short kFormalLandscape = 2;
constexpr short kFormalRoll = 3;
constexpr short kFormalPortrait = 4;
constexpr int kReceiptPrinter = 13;

// Indexed by DeskDocument, so the two orders have to change together.
const char *const kDocumentNames[] = {"약 국 실", "주 사 실", "영 수 증", "검 사 실",
                                      "방사선실", "물리치료", "처 방 전", "보 관 용"};

// The cast drops a fraction: a box that reads as 2.5 counts as 2.
int numericBox(const QString &text) { return int(leadingNumber(text)); }

// Runs the document steps against one desk: each returns its verdict, a
// refusal naming what did not print.
class DeskDocuments
{
public:
    DeskDocuments(CashDeskModel &m, const DeskSheetSteps &steps) : m_m(m), m_steps(steps), m_in(deskDocInputs(m)) {}

    // The receipt's fixed 1 makes it due whenever it has a printer, while the others also need a
    // counter above 0. The counters stand in the order of DeskDocument.
    bool due(int doc) const
    {
        const orv::chart::CashDesk &d = m_m.desk();
        const short counts[] = {d.NeBok_Count_I, d.JuSa_Count_I, 1, d.Lab_Count_I,
                                d.XRay_Count_I,  d.PhySic_Count_I, d.Ps_Count_I, m_m.Slip_Count_I};
        return counts[doc] > 0 && m_m.printerChoice[std::size_t(doc)] >= 1;
    }

    // Choice 3 becomes port LPT3, and 9 or more goes to a page printer. Call it only after due()
    // has said yes: a choice of 0 would become LPT0.
    Verdict print(int doc)
    {
        const int c = m_m.printerChoice[std::size_t(doc)];
        return c <= 8 ? portDocument(doc, QStringLiteral("LPT%1").arg(c)) : pageDocument(doc, c);
    }

private:
    Verdict portDocument(int doc, const QString &port)
    {
        QByteArray bytes;
        if (doc == Prescription) {
            if (m_m.psPaper == kContinuousPaper)
                return Verdict::done();
            bytes = textPrescription(m_in);
        } else if (doc == Receipt) {
            // Only roll paper gets the formal text here; the landscape and portrait settings print
            // the short receipt on a port.
            bytes = m_m.ysPaper == kFormalRoll ? formalReceiptText() : shortTextReceipt(m_in);
        } else {
            bytes = textRoomSlip(m_in, doc);
        }
        return cashDeskHooks().port(port, bytes);
    }

    // The sheet is the source of the amounts: it is filled first and then read back for the text.
    // The ledger entry is made before the bytes exist, as the caller sends them to the port only
    // after this returns.
    QByteArray formalReceiptText()
    {
        fillFormal(5, 0, QStringLiteral("외래진료비 계산서ㆍ영수증(공급받는자용)"));
        const SpreadModel empty;
        const SpreadModel *sheet = sheetOf(5);
        const SpreadModel &s = sheet ? *sheet : empty;
        store(s);
        m_m.receiptNumber();
        return formalTextReceiptBytes(formalTextReceipt(m_in, s));
    }

    // A failed ledger entry becomes a notice and not a verdict, so the receipt still counts as
    // printed. The ledger's own message is used when it has one.
    void store(const SpreadModel &sheet)
    {
        if (const Verdict v = receiptLedger().Ys_Insert(sheet, m_m.chart().List.IpWe_I); !v.ok)
            m_m.notify(v.text.isEmpty() ? Verdict::refused(QStringLiteral("영수증을 영수증대장에 저장하지 못하였습니다."))
                                       : v);
    }

    // The page printer of choice c: 9 (and 13 for documents the receipt
    // printer does not take) the program's default, 10-12 the user's
    // printer, the default when that is not set. The default printer is
    // never changed, so there is nothing to restore afterwards.
    QString printerName(int c) const
    {
        const QString name = printerOfChoice(c, m_m.setup());
        return name.isEmpty() ? S_Module::Default_Printer_T() : name;
    }

    Verdict pageDocument(int doc, int c)
    {
        // Both tests come before printerName(), which would turn choice 13 into the default
        // printer.
        if (doc == Receipt && c == kReceiptPrinter)
            return receiptOnReceiptPrinter();
        if (doc == Archive && c == kReceiptPrinter)
            return RecordLabelPrint(m_in);
        const QString printer = printerName(c);
        if (doc == Prescription)
            return prescriptionPages(printer);
        if (doc == Receipt)
            return receiptPages(printer);
        // No job and a slip that fails to print end in the same refusal, which names the printer.
        std::unique_ptr<QPagedPaintDevice> job = cashDeskHooks().pageJob(printer);
        if (!job || !printPageSlip(*job, pageSlipTexts(m_in, doc)))
            return unreachable(printer);
        return Verdict::done();
    }

    Verdict unreachable(const QString &printer) const
    {
        return Verdict::refused((printer.isEmpty() ? QStringLiteral("기본 프린터") : printer) +
                                QStringLiteral("에 출력하지 못하였습니다."));
    }

    // Opens one job per call and holds it until the sheet is on the page. Copies printed through
    // repeated calls are therefore separate jobs.
    Verdict printOnPage(const SpreadModel &sheet, const QString &printer, SheetPrint how)
    {
        std::unique_ptr<QPagedPaintDevice> job = cashDeskHooks().pageJob(printer);
        if (!job)
            return unreachable(printer);
        if (m_steps.printSheet)
            m_steps.printSheet(sheet, *job, how);
        return Verdict::done();
    }

    Verdict prescriptionPages(const QString &printer)
    {
        // Paper 0 takes layout 1 and all other papers layout 0. prescriptionCopyCells() tells the
        // papers apart in the same way, so a new paper value needs both.
        const int layout = m_m.psPaper == 0 ? 1 : 0;
        if (m_steps.prescriptionSheet)
            m_steps.prescriptionSheet(m_m, layout);
        SpreadModel &sheet = m_m.Sp_Ps[std::size_t(layout)];
        const int copies = numericBox(m_m.Panel_W_MeSu);
        // The layout is filled once, and each copy then overwrites only its print-time cells in
        // that same sheet. The first copy that fails ends the loop; those before it stay printed.
        for (int copy = 1; copy <= copies; ++copy) {
            if (m_steps.prescriptionCopy)
                m_steps.prescriptionCopy(m_m, sheet, m_m.psPaper, copy);
            if (const Verdict v = printOnPage(sheet, printer, {false, SheetPrint::Keep}); !v.ok)
                return v;
        }
        return Verdict::done();
    }

    // The ledger entry follows only a successful print. Without a sheet an empty one is handed
    // over, so the verdict comes from the ledger's print call.
    Verdict receiptOnReceiptPrinter()
    {
        fillFormal(4, 0, {});
        fillFormal(4, 7, {});
        const SpreadModel empty;
        const SpreadModel *sheet = sheetOf(4);
        const SpreadModel &s = sheet ? *sheet : empty;
        const Verdict printed = receiptLedger().PrintReceiptOnReceiptPrinter(s, QString());
        if (!printed.ok)
            return printed;
        store(s);
        return Verdict::done();
    }

    // Paper 2 prints both copies on one page and paper 4 one copy per page. Any other value, the
    // roll's 3 included, prints the simple sheet 0, which does not pass through store().
    Verdict receiptPages(const QString &printer)
    {
        if (m_m.ysPaper == kFormalLandscape)
            return formalTwoCopies(printer);
        if (m_m.ysPaper == kFormalPortrait)
            return formalPortrait(printer);
        if (m_steps.receiptSheetSimple)
            m_steps.receiptSheetSimple(m_m);
        const SpreadModel *sheet = sheetOf(0);
        return sheet ? printOnPage(*sheet, printer, {false, SheetPrint::Landscape}) : unreachable(printer);
    }

    Verdict formalTwoCopies(const QString &printer)
    {
        // The same form is filled twice into one sheet, at column offsets 0 and 7, so a single
        // print carries both copies.
        fillFormal(4, 0, {});
        fillFormal(4, 7, {});
        SpreadModel *sheet = sheetOf(4);
        if (!sheet)
            return unreachable(printer);
        sheet->setText(0, 1, QStringLiteral("출력완료"));
        if (const Verdict v = printOnPage(*sheet, printer, {true, SheetPrint::Portrait}); !v.ok)
            return v;
        store(*sheet);
        return Verdict::done();
    }

    Verdict formalPortrait(const QString &printer)
    {
        // The clamp also keeps the index into the two titles valid. A box of 5 becomes 2 and a box
        // of 0 becomes 1, and the desk then shows the number really used.
        const int n = std::clamp(numericBox(m_m.Mask_W_YoungSuMesu), 1, 2);
        m_m.Mask_W_YoungSuMesu = QString::number(n);
        SpreadModel *sheet = sheetOf(5);
        if (!sheet)
            return unreachable(printer);
        sheet->setText(0, 1, QStringLiteral("출력완료"));
        const QString titles[] = {QStringLiteral("외래진료비 계산서ㆍ영수증(공급받는자용)"),
                                  QStringLiteral("외래진료비 계산서ㆍ영수증(공급자용)")};
        for (int copy = 0; copy < n; ++copy) {
            // Refills the sheet that the pointer above refers to, because only the title differs
            // between copies. With n = 2 the payer's copy goes out first and the provider's
            // second.
            fillFormal(5, 0, titles[copy]);
            if (const Verdict v = printOnPage(*sheet, printer, {true, SheetPrint::Portrait}); !v.ok)
                return v;
        }
        // One ledger entry for the receipt, however many copies were printed.
        store(*sheet);
        return Verdict::done();
    }

    SpreadModel *sheetOf(int index) const
    {
        return m_steps.receiptSheet ? m_steps.receiptSheet(m_m, index) : nullptr;
    }

    void fillFormal(short sheet, short offset, const QString &title) const
    {
        if (m_steps.receiptSheetFormal)
            m_steps.receiptSheetFormal(m_m, sheet, offset, title);
    }

    CashDeskModel &m_m;
    // Held by reference, so the steps must outlive this object.
    const DeskSheetSteps &m_steps;
    // Taken once at construction, so all documents of a run carry the same date, time and
    // counters. The chart and settings inside are references, not copies.
    DeskDocInputs m_in;
};

// The send folder is that of the user's department tab. A folder name of blanks counts as none,
// and a failed append becomes a notice that leaves the prescription printed.
void handOff(CashDeskModel &m)
{
    const SetupRecord &setup = m.setup();
    const QString folder = setup.Kwa(setup.User.UserKwaTabIndex).Path.Send_T;
    if (!m.options[2] || folder.trimmed().isEmpty())
        return;
    if (const Verdict v = appendHandOff(folder, m.chart().Head); !v.ok)
        m.notify(v);
}

} // namespace

QString printerOfChoice(int choice, const SetupRecord &rec)
{
    const Class_W_Setup_User &u = rec.User;
    const QString named[] = {u.Printer_User1_T, u.Printer_User2_T, u.Printer_User3_T};
    // Choice 11 gives named[1], the second user printer. A name made of blanks is trimmed to empty
    // and so leads to the default printer as well.
    return choice >= 10 && choice <= 12 ? named[choice - 10].trimmed() : QString();
}

DeskDocInputs deskDocInputs(CashDeskModel &desk)
{
    const SetupRecord &setup = desk.setup();
    const orv::chart::CashDesk &d = desk.desk();
    DeskDocInputs in(desk.chart(), desk.Slip_Count_I, setup.User, setup.Kwa(setup.User.UserKwaTabIndex).Hos);
    in.doseUsageDays = desk.options[0];
    in.psDiseaseCode = desk.psDiseaseCode;
    in.psNumber = desk.Mask_W_Ps;
    in.validDays = desk.Panel_W_KiKan;
    in.copies = numericBox(desk.Panel_W_MeSu);
    in.dispensingNote = desk.Text_W_ChamJo;
    in.drugs = d.NeBok_Count_I;
    in.injections = d.JuSa_Count_I;
    in.physio = d.PhySic_Count_I;
    in.lab = d.Lab_Count_I;
    in.xray = d.XRay_Count_I;
    // The clock is read once, so date and time belong together even around midnight.
    const QDateTime now = Clock::now();
    in.today = now.date();
    in.now = now.time();
    in.usageText = usageTextOf;
    return in;
}

void PrintDeskDocuments(CashDeskModel &desk, const DeskSheetSteps &steps)
{
    DeskDocuments docs(desk, steps);
    // Relies on DeskDocument running without gaps from Pharmacy to Archive. The receipt comes
    // before the prescription for the same reason.
    for (int doc = Pharmacy; doc <= Archive; ++doc) {
        if (!docs.due(doc))
            continue;
        const Verdict v = docs.print(doc);
        if (!v.ok) {
            const QString name = QString::fromUtf8(kDocumentNames[doc]);
            // Puts the document's name in front of the reason and keeps the style of the refusal.
            // The name also serves as title when the refusal brings none.
            desk.notify(Verdict::refused(name + QStringLiteral(" 출력을 하지 못하였습니다.") +
                                             (v.text.isEmpty() ? QString() : QStringLiteral("\r\n") + v.text),
                                         v.title.isEmpty() ? name : v.title, v.style));
            continue;
        }
        if (doc == Prescription)
            handOff(desk);
    }
}

namespace {

// Runs again for each copy on the same sheet, so what it writes replaces the cells of the copy
// before.
void prescriptionCopyCells(CashDeskModel &desk, SpreadModel &sheet, short paper, int copy)
{
    const Class_W_Rec_List &v = desk.chart().List;
    const QString number = psNumberText(desk.Mask_W_Ps);
    if (paper == 0)
        blankPaperNumber(sheet, v.Ymd_t, number);
    else if (paper == kContinuousPaper)
        continuousPaper(sheet, v.Ymd_t, number, v.Nm_T);
    else
        formPaperNumber(sheet, number);
    prescriptionCopyLabel(sheet, copy, paper == kContinuousPaper);
}

void printSheetOnPage(const SpreadModel &sheet, QPagedPaintDevice &device, SheetPrint how)
{
    FormPrintOptions o;
    o.scale = how.smart ? FormPrintOptions::Smart : FormPrintOptions::Plain;
    o.orientation = how.orientation == SheetPrint::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Keep also sets portrait above; this flag is what tells the renderer to leave the device's
    // orientation alone.
    o.keepOrientation = how.orientation == SheetPrint::Keep;
    FormPageRenderer(sheet, o).print(device);
}

} // namespace

DeskSheetSteps deskSheetSteps()
{
    DeskSheetSteps s;
    s.receiptSheet = [](CashDeskModel &desk, int index) {
        // Returns the desk's own sheet, not a copy, so fills and prints meet in the same object.
        // An index outside the array gives null, which the callers check.
        return index >= 0 && index < int(desk.Sp_W_YoungSu.size()) ? &desk.Sp_W_YoungSu[std::size_t(index)] : nullptr;
    };
    s.receiptSheetFormal = ReceiptSheetFormal;
    s.receiptSheetSimple = ReceiptSheetSimple;
    s.prescriptionSheet = [](CashDeskModel &desk, int layout) {
        if (layout == 1)
            PrescriptionSheetBlank(desk);
        else
            PrescriptionSheetForm(desk);
    };
    s.prescriptionCopy = prescriptionCopyCells;
    s.printSheet = printSheetOnPage;
    return s;
}

} // namespace orv::billing
