/*
 * Fills the desk's papers (the two prescription layouts, the receipt sheets and the order list)
 * from the chart and the desk's state, and stores the standard usage texts. Prescription and
 * receipt fills run PaymentSum first, so the visit row they read holds the desk's current values.
 * They then hand the sheet builders a bundle of inputs made for that call. The prescriptions and
 * the order list take the first Slip_Count_I lines of the chart, so that count has to be current
 * before they run.
 */
#include "billing/desk/deskpapers.h"

#include "app/base/clockservice.h"
#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/controlchars.h"
#include "app/text/cp949.h"
#include "billing/desk/cashdeskmodel.h"
#include "billing/prescriptions/orderlines.h"
#include "billing/prescriptions/prescriptionsheets.h"
#include "billing/receipts/receiptsheets.h"
#include "chart/records/chartrec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using namespace orv::app;

namespace orv::billing {

namespace {

const char *const kOrderListHeaders[] = {"연합코드", "처방전 명칭", "1회 투약", "1일 횟수", "총투 약일", "용법"};

QString paperText(const char *utf8) { return QString::fromUtf8(utf8); }

// Appends a row of the order list for `line`; `lead` goes before the marks
// and `usage` into column 6.
void orderListRow(SpreadModel &grid, const Class_W_Rec_Chart_Slip &line, const QString &lead, const QString &usage,
                  const OrderLines::Names &names)
{
    // Rows are appended at the end, so the caller has to empty the grid first, as fillOrderList
    // does.
    const int r = grid.MaxRows() + 1;
    grid.setMaxRows(r);
    grid.setText(r, 2, lead + OrderLines::marks(line) + OrderLines::codePart(line) + names.of(line));
    grid.setText(r, 3, QLatin1Char(' ') + OrderLines::number(line.PS_TuYak_S));
    grid.setText(r, 4, QLatin1Char(' ') + OrderLines::number(line.PS_HeSu_S));
    grid.setText(r, 5, QLatin1Char(' ') + OrderLines::number(line.Day_S));
    if (!usage.isEmpty())
        grid.setText(r, 6, usage);
}

std::span<const Class_W_Rec_Chart_Slip> deskLines(CashDeskModel &desk)
{
    // A negative count is taken as 0, but nothing here limits it upwards: Slip_Count_I must not
    // exceed the number of lines in Slips(), which first() requires. The result is a view of the
    // chart's lines, not a copy.
    return desk.chart().Slips().first(std::size_t(std::max<short>(0, desk.Slip_Count_I)));
}

const Class_W_Setup_Public_Hos &deskClinic(const CashDeskModel &desk)
{
    return desk.setup().Kwa(desk.setup().User.UserKwaTabIndex).Hos;
}

ReceiptInputs receiptInputs(CashDeskModel &desk)
{
    // Building these inputs is more than a read, since receiptNumber() may have to ask for the
    // session's number at this point.
    return {desk.chart().Head, desk.chart().List, desk.setup().User.User_Kwa_I, deskClinic(desk),
            Clock::todayYmd(), desk.receiptNumber()};
}

PrescriptionInputs prescriptionInputs(CashDeskModel &desk, const OrderLines::Names *names)
{
    return {desk.chart(),       deskLines(desk),     deskClinic(desk),    desk.setup().User, desk.Mask_W_Ps,
            desk.Panel_W_KiKan, desk.Text_W_YbAdd, desk.Text_W_ChamJo, desk.psDiseaseCode, names};
}

void prescriptionSheet(CashDeskModel &desk, PsLayout layout, const OrderLines::Names *names)
{
    desk.PaymentSum();
    // The layout's value doubles as the index into Sp_Ps, so PsLayout has to stay in step with the
    // order of that array.
    fillPrescription(desk.Sp_Ps[std::size_t(layout)], layout, prescriptionInputs(desk, names));
}

} // namespace

void layOutOrderList(SpreadModel &grid)
{
    grid.setMaxRows(0);
    grid.setMaxCols(6);
    // Row 0 is the heading row and is not counted in MaxRows, so it can be written while the grid
    // has no rows. Grid columns count from 1, the heading array from 0.
    for (int c = 1; c <= 6; ++c)
        grid.setText(0, c, paperText(kOrderListHeaders[c - 1]));
}

void fillOrderList(SpreadModel &grid, std::span<const Class_W_Rec_Chart_Slip> lines, const Class_W_Setup_User &user,
                   const OrderLines::Names *given)
{
    // Names are read here only when the caller brings none. The optional keeps them alive to the
    // end of the function, because `names` is just a reference to them.
    std::optional<OrderLines::Names> read;
    const OrderLines::Names &names = given ? *given : read.emplace(lines, user.Cho_KorMedi_B);
    grid.setMaxRows(0);
    // The first pass lists the outside prescription's drugs and also notes whether there is a
    // priced injection; the second pass adds the injections below them. A line that meets both
    // tests gets a row in each pass.
    bool injections = false;
    for (const Class_W_Rec_Chart_Slip &line : lines) {
        if (OrderLines::prescriptionDrug(line) && line.Ps_I != 0)
            orderListRow(grid, line, QString(), OrderLines::usageText(line), names);
        injections = injections || OrderLines::pricedInjection(line);
    }
    // The gate and the choice of rows use different tests: a line that listedInjection would take
    // stays off the list when the chart has no priced injection at all.
    if (!injections)
        return;
    for (const Class_W_Rec_Chart_Slip &line : lines) {
        if (!OrderLines::listedInjection(line, user.Print_PS_WonNeJuSa_B))
            continue;
        const QString usage = OrderLines::usageText(line);
        // An injection's usage cell begins with the place, outside prescription (Ps_I not 0) or
        // in-house, and the usage text follows after a blank when there is one.
        const QString place = line.Ps_I != 0 ? paperText(" 원외") : paperText(" 원내");
        orderListRow(grid, line, QStringLiteral(" "), usage.isEmpty() ? place : place + QLatin1Char(' ') + usage, names);
    }
}

QString combinedUsageText(const QString &chartText, const QString &standard)
{
    // A chart text of nothing but blanks counts as empty. Otherwise the chart's text comes first
    // and the standard text starts a new line: "A" and "B" give "A", CR LF, "B".
    if (chartText.trimmed().isEmpty())
        return standard;
    return standard.isEmpty() ? chartText : chartText + QStringLiteral("\r\n") + standard;
}

QString usageAdditionsFile() { return OrvPaths::programPath(QStringLiteral("ini/용법추가사항.txt")); }
QString dispensingNotesFile() { return OrvPaths::programPath(QStringLiteral("ini/조제시참고.txt")); }

Verdict saveUsageText(const QString &path, const QString &text, QString &standard)
{
    // Replaced before the file is written, so the running program uses the new text even when the
    // save fails and a refusal is returned.
    standard = text;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    // Only the file's bytes pass through withoutControlChars and get a closing CR LF; `standard`
    // keeps the text as it was given.
    const QByteArray bytes = Cp949::encode(withoutControlChars(text, true) + QStringLiteral("\r\n"));
    if (!SaveFile::save(path, bytes, SaveFile::Access::Kept, &error))
        return Verdict::refused(QDir::toNativeSeparators(path) + paperText(" 파일을 저장하지 못하였습니다.\r\n")
                                    + error,
                                paperText("저장 실패"));
    return Verdict::told(paperText("저장완료"));
}

void InjectionListSheet(CashDeskModel &desk) { fillOrderList(desk.Sp_W_Slip, deskLines(desk), desk.setup().User); }

void UsageTexts(CashDeskModel &desk)
{
    const Class_W_Rec_Chart_Head &h = desk.chart().Head;
    // Both boxes are built anew from the chart head and the standard texts. Repeated calls
    // therefore don't add the standard text twice, but they do replace what the user has typed
    // into the boxes.
    desk.Text_W_YbAdd = combinedUsageText(h.Ps_AddYb_T, *desk.context().YbAdd_Text_T);
    desk.Text_W_ChamJo = combinedUsageText(h.Ps_ChamJo_T, *desk.context().ChamJo_Text_T);
}

void ReceiptSheetFormal(CashDeskModel &desk, short sheet, short offset, const QString &title)
{
    desk.PaymentSum();
    // The write-back has already run when another sheet number is turned away, so such a call
    // still updates the visit row.
    if (sheet != 4 && sheet != 5)
        return;
    fillFormalSheet(desk.Sp_W_YoungSu[std::size_t(sheet)], offset, title, receiptInputs(desk));
}

void ReceiptSheetSimple(CashDeskModel &desk)
{
    desk.PaymentSum();
    fillSimpleSheet(desk.Sp_W_YoungSu[0], receiptInputs(desk));
}

void PrescriptionSheetBlank(CashDeskModel &desk) { prescriptionSheet(desk, PsLayout::Blank, nullptr); }

void PrescriptionSheetForm(CashDeskModel &desk) { prescriptionSheet(desk, PsLayout::Form, nullptr); }

void TabSheets(CashDeskModel &desk, int tab)
{
    if (tab == 2)
        ReceiptSheetSimple(desk);
    if (tab == 3) {
        // Sheet 4 holds two copies, so the same fill runs twice, at offset 0 and at offset 7;
        // sheet 5 has one copy and needs offset 0 only.
        ReceiptSheetFormal(desk, 4, 0, QString());
        ReceiptSheetFormal(desk, 4, 7, QString());
    }
    if (tab == 6)
        ReceiptSheetFormal(desk, 5, 0, QString());
}

void ReceiptSheetEdited(CashDeskModel &desk, int index, int row, int col)
{
    // The lower bound is tested before the conversion to size_t, which would turn a negative index
    // into a huge one. An index outside the array is ignored.
    if (index >= 0 && index < int(desk.Sp_W_YoungSu.size()))
        receiptSheetRetotal(desk.Sp_W_YoungSu[std::size_t(index)], index, row, col, desk.chart().List);
}

Verdict Com_W_YBAddInsert(CashDeskModel &desk)
{
    // The save writes through the context's pointer, so the next UsageTexts call combines the
    // chart's text with what is stored here.
    return saveUsageText(usageAdditionsFile(), desk.Text_W_YbAdd, *desk.context().YbAdd_Text_T);
}

Verdict Com_W_ChamGoInsert(CashDeskModel &desk)
{
    return saveUsageText(dispensingNotesFile(), desk.Text_W_ChamJo, *desk.context().ChamJo_Text_T);
}

void OpeningSheets(CashDeskModel &desk)
{
    // The three papers show the same lines: their names are read once.
    const OrderLines::Names names(deskLines(desk), desk.setup().User.Cho_KorMedi_B);
    // Each layout runs PaymentSum again, which is harmless because repeating it gives the same
    // result. `names` is passed by address and has to outlive all three calls.
    prescriptionSheet(desk, PsLayout::Blank, &names);
    prescriptionSheet(desk, PsLayout::Form, &names);
    fillOrderList(desk.Sp_W_Slip, deskLines(desk), desk.setup().User, &names);
}

} // namespace orv::billing
