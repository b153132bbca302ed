/*
 * Lays the receipt form out on two print grids, one with a single copy and one with two copies
 * side by side. DrgPrintLayouts sets the sizes and fixed texts once; Drgys_PrintMoney then
 * computes the summary, picks the grid for the copy kind and lets fillCopy write the form's values
 * into it. Each copy is addressed by a column offset, 0 or kSecondCopy, so both copies share the
 * same code. The layouts can be used again for another receipt, because fillCopy rewrites each of
 * its cells, empty values included.
 */
#include "claimfiles/drgreceipt/drgreceiptprint.h"

#include <QLocale>

#include <cmath>

using namespace orv::app;

namespace orv::claimfiles::drgreceipt {

namespace {

using G = DrgReceiptForm;

// The number of entries in both height tables; sizeLayout sets one row per entry.
constexpr int kRows = 37;
// The column offset of the right-hand copy: a text in column 2 of the left copy stands in column 9
// of the right one.
constexpr int kSecondCopy = 7;

// Column widths in characters and row heights in points; the grid holds
// whole units, so each is rounded (at least 1).
const double kWidths1[] = {1.0, 15.37, 14.37, 14.38, 17.0, 22.37, 0.5};
const double kWidths2[] = {0.37, 11.5, 11.0, 11.0, 11.37, 18.25, 0.75, 0.75, 11.5, 11.0, 11.0, 11.38, 18.25, 0.5};
// Row 22 is higher because its item label wraps, and row 36 because the date and signature sit at
// its bottom.
const double kHeights1[] = {32.25, 24.75, 24.75, 25.5, 18, 20.25, 2,  20, 18, 22.5, 20, 20, 2,  18, 18, 18, 18, 18, 18,
                            18,    18,    25.5,  18,   18, 18,    18, 16.5, 18, 18, 18, 18, 11.25, 11.35, 11.35, 11.35,
                            52.83, 3};
const double kHeights2[] = {2.25,  14.25, 21,    21,    15,    14,    2,     13.5,  13.5,  13.5,  13.5, 13.5, 2,
                            12.75, 12.75, 12.75, 12.75, 12.75, 12.75, 12.75, 12.75, 18.9,  12.75, 12.75, 12.75, 12.75,
                            12.75, 12.75, 12.75, 12.75, 11.59, 5.25,  11.35, 11.35, 11.35, 29.86, 3};

// Rounding alone would turn a narrow margin column such as 0.37 into 0, hence the lower bound of
// 1.
int units(double size) { return std::max(1, int(std::lround(size))); }

// The blanks in front of the centred texts: the one-copy layout's and the
// narrower two-copy layout's.
struct Centring {
    int title, subtitle, benefit, total, breakdown;
};
constexpr Centring kCentring1{50, 66, 60, 22, 30};
constexpr Centring kCentring2{31, 46, 42, 16, 20};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Texts print beyond their cell rather than being cut (the labels of the
// narrow two-copy layout are wider than their columns); the alignment
// carries the painter's text flags.
Qt::Alignment flags(Qt::Alignment align, int textFlags = 0)
{
    return Qt::Alignment::fromInt(int(align) | Qt::TextDontClip | textFlags);
}
const Qt::Alignment kText = flags(Qt::AlignLeft | Qt::AlignVCenter);
const Qt::Alignment kAmount = flags(Qt::AlignRight | Qt::AlignVCenter);
const Qt::Alignment kWrapped = flags(Qt::AlignLeft | Qt::AlignVCenter, Qt::TextWordWrap);
// The notes run on below their low rows; the date and signature sit low.
const Qt::Alignment kNote = flags(Qt::AlignLeft | Qt::AlignTop, Qt::TextWordWrap);
const Qt::Alignment kLow = flags(Qt::AlignLeft | Qt::AlignBottom);

// Sets the alignment along with the text, so writing a cell again without naming one puts it back
// to kText.
void put(SpreadModel &g, int row, int col, const QString &text, Qt::Alignment align = kText)
{
    g.setText(row, col, text);
    g.cellRef(row, col).align = align;
}
void put(SpreadModel &g, int row, int col, const char *utf8, Qt::Alignment align = kText)
{
    put(g, row, col, QString::fromUtf8(utf8), align);
}

// Writes the texts that do not depend on the receipt, for the copy at column offset `o`. Some are
// placeholders that fillCopy overwrites: the name of the last item in row 25, and the date and
// signature in row 36.
void fixedTexts(SpreadModel &g, int o, const Centring &centre, bool twoCopies)
{
    put(g, 3, o + 2, blanks(centre.title) + QStringLiteral("입원(퇴원ㆍ중간) 진료비 계산서ㆍ영수증"));
    g.cellRef(3, o + 2).bold = true;
    put(g, 4, o + 2, blanks(centre.subtitle) + QStringLiteral("(질병군별 포괄진료비)"));
    const char *const heads[] = {"  환자등록번호", "환자성명", "병   실", "진료과목", "진 료 기 간"};
    for (int i = 0; i < 5; ++i)
        put(g, 5, o + 2 + i, heads[i]);
    put(g, 8, o + 2, blanks(centre.benefit) + QStringLiteral("요          양          급          여"));
    put(g, 9, o + 2, "질병군(DRG)번호");
    put(g, 9, o + 3, blanks(centre.total) + QStringLiteral("총      액"));
    put(g, 9, o + 5, "본인부담금①");
    put(g, 9, o + 6, "공단부담금②");
    put(g, 11, o + 2, "전액본인부담③");
    put(g, 11, o + 3, "항     목");
    put(g, 12, o + 3, "금     액");
    put(g, 14, o + 2, "   항    목");
    put(g, 14, o + 3, "비급여④");
    put(g, 14, o + 4, "선택진료⑤");
    put(g, 14, o + 5, blanks(centre.breakdown) + QStringLiteral("금액산정내역"));
    // Entry i goes to row 15 + i, matching form row 2 + i. Entry 7, in row 22, is the one label
    // long enough to need wrapping.
    const char *const items[] = {"진  찰  료", "입  원  료", "식      대", "마  취  료", "정 신 요 법 료",
                                 "처치 및 수술료", "검  사  료", "  영상진단 및      방사선치료료", "MRI 진단료",
                                 "초음파 진단료", "기     타"};
    for (int i = 0; i < int(std::size(items)); ++i)
        put(g, 15 + i, o + 2, items[i], i == 7 ? kWrapped : kText);
    put(g, 28, o + 2, "계");
    // Label and formula alternate from row 15 on; the amount is printed beside the formula, in
    // rows 16, 18, 20 and 22. The empty text keeps row 20 free of a formula for the amount already
    // paid.
    const char *const breakdown[] = {"진료비총액⑥",     "(①+②+③+④+⑤)", "환자부담총액⑦", "(①+③+④+⑤)",
                                     "이미납부한금액⑧", "",               "수납금액⑨",     "(⑦-⑧)"};
    for (int i = 0; i < int(std::size(breakdown)); ++i)
        put(g, 15 + i, o + 5, breakdown[i]);
    put(g, 29, o + 2, "영 수 증 번 호");
    put(g, 30, o + 2, "사업자등록번호");
    put(g, 30, o + 5, "상    호");
    put(g, 31, o + 2, "사 업 장 소재지");
    put(g, 31, o + 5, "성    명");
    put(g, 33, o + 2, "※ 이 계산서ㆍ영수증은 소득세법상 의료비 공제신청에 필요합니다.", kNote);
    put(g, 34, o + 2, "※ 이 계산서ㆍ영수증에 대한 세부내역을 요구할 수 있습니다.", kNote);
    // The two wordings differ only in the spaces around the table number.
    put(g, 35, o + 2,
        twoCopies ? "※ 전액본인부담이란 국민건강보험법시행규칙별표5의 규정에 의한 요양급여비용의 본인전액부담항목비용을 말합니다."
                  : "※ 전액본인부담이란 국민건강보험법시행규칙 별표 5의 규정에 의한 요양급여비용의 본인전액부담항목비용을 "
                    "말합니다.",
        kNote);
    put(g, 36, o + 3, "    년  월  일", kLow);
    put(g, 36, o + 5, "요양기관 대표자                   (인)", kLow);
}

void sizeLayout(SpreadModel &g, std::span<const double> widths, std::span<const double> heights)
{
    for (int c = 1; c <= int(widths.size()); ++c)
        g.setColumnWidth(c, units(widths[std::size_t(c - 1)]));
    for (int r = 1; r <= int(heights.size()); ++r)
        g.setRowHeight(r, units(heights[std::size_t(r - 1)]));
    GridPrintSettings &s = g.printSettings();
    // Puts the print settings back to their defaults, so a setting particular to one layout has to
    // follow this call.
    s = GridPrintSettings{};
}

// Copies head, amounts and summary into the copy at column offset `o`. The summary comes in
// ready-made so that both copies of a sheet show the same figures.
void fillCopy(SpreadModel &g, int o, const DrgReceiptForm &form, const PrintSummary &sum, const QDate &today)
{
    const SpreadModel &items = form.grid(G::Items);
    const SpreadModel &fullPay = form.grid(G::FullPay);
    put(g, 6, o + 2, form.head(2, 4));
    put(g, 6, o + 3, form.head(4, 4));
    put(g, 6, o + 4, form.head(2, 5));
    put(g, 6, o + 5, QLatin1Char(' ') + form.head(4, 5));
    put(g, 6, o + 6, form.head(2, 6));
    put(g, 10, o + 2, form.head(4, 6));
    // One pass fills three columns: totals rows 1 to 3 in print row 10, and the names and amounts
    // of the full-pay items in print rows 11 and 12.
    for (int i = 0; i < 3; ++i) {
        put(g, 10, o + 4 + i, amountText(form.amount(G::Totals, i + 1, 2), true), kAmount);
        put(g, 11, o + 4 + i, fullPay.text(2, i + 2));
        put(g, 12, o + 4 + i, amountText(form.amount(G::FullPay, 3, i + 2)), kAmount);
    }
    // Form row r prints in row r + 13: item rows 2 to 14 land in 15 to 27, and the sum row 15 in
    // 28, beside its fixed label.
    for (int r = 2; r <= 15; ++r) {
        put(g, r + 13, o + 3, amountText(form.amount(G::Items, r, 2)), kAmount);
        put(g, r + 13, o + 4, amountText(form.amount(G::Items, r, 3)), kAmount);
    }
    // The free items print under the names on the form; this replaces the fixed label in row 25
    // and supplies those of rows 26 and 27.
    for (int r = 12; r <= 14; ++r)
        put(g, r + 13, o + 2, items.text(r, 1));
    put(g, 16, o + 6, amountText(sum.totalCost), kAmount);
    put(g, 18, o + 6, amountText(sum.patientTotal), kAmount);
    put(g, 20, o + 6, amountText(sum.paid), kAmount);
    put(g, 22, o + 6, amountText(sum.toReceive), kAmount);
    put(g, 29, o + 3, QLatin1Char(' ') + form.head(2, 1));
    put(g, 30, o + 3, QLatin1Char(' ') + form.head(4, 1));
    put(g, 31, o + 3, QLatin1Char(' ') + form.head(2, 2));
    put(g, 30, o + 6, QLatin1Char(' ') + form.head(2, 3));
    put(g, 31, o + 6, QLatin1Char(' ') + form.head(4, 3));
    put(g, 36, o + 3, today.toString(QStringLiteral("yyyy년 MM월 dd일")), kLow);
    put(g, 36, o + 5, QStringLiteral("요양기관 대표자  ") + form.head(4, 3) + QStringLiteral("          (인)"), kLow);
}

} // namespace

// 1234567 gives "1,234,567" and a blank; 0 gives the blanks alone. The trailing blanks keep
// right-aligned amounts off the cell's edge.
QString amountText(qint64 won, bool wide)
{
    QLocale grouped = QLocale::c();
    // The C locale leaves out group separators unless its number options are reset.
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString digits = won == 0 ? QString() : grouped.toString(won);
    return digits + (wide ? QStringLiteral("   ") : QStringLiteral(" "));
}

// Adds up the parts afresh and does not read totals row 4 or the received amount, so the printed
// summary is right even when Drgys_ReCalcPrice has not run since the last edit. With ① 20,000, ②
// 80,000, ③ 5,000, ④ 10,000, ⑤ 3,000 and ⑧ 8,000 it gives ⑥ 118,000, ⑦ 38,000 and ⑨ 30,000.
PrintSummary printSummary(const DrgReceiptForm &form)
{
    PrintSummary s;
    s.patient = form.amount(G::Totals, 2, 2);
    s.insurer = form.amount(G::Totals, 3, 2);
    for (int c = 2; c <= 4; ++c)
        s.fullPay += form.amount(G::FullPay, 3, c);
    s.nonCovered = form.amount(G::Items, 15, 2);
    s.selected = form.amount(G::Items, 15, 3);
    s.paid = form.amount(G::Totals, 5, 2);
    s.totalCost = s.patient + s.insurer + s.fullPay + s.nonCovered + s.selected;
    s.patientTotal = s.patient + s.fullPay + s.nonCovered + s.selected;
    s.toReceive = s.patientTotal - s.paid;
    return s;
}

DrgPrintLayouts::DrgPrintLayouts() : SpPrnForm(kRows, 7), SpPrnForm2(kRows, 14)
{
    SpPrnForm.setObjectName(QStringLiteral("SpPrnForm"));
    SpPrnForm2.setObjectName(QStringLiteral("SpPrnForm2"));
    sizeLayout(SpPrnForm, kWidths1, kHeights1);
    sizeLayout(SpPrnForm2, kWidths2, kHeights2);
    // Must come after sizeLayout, which resets the print settings.
    SpPrnForm2.printSettings().orientation = QPageLayout::Landscape;
    fixedTexts(SpPrnForm, 0, kCentring1, false);
    fixedTexts(SpPrnForm2, 0, kCentring2, true);
    fixedTexts(SpPrnForm2, kSecondCopy, kCentring2, true);
}

// The returned grid belongs to `layouts` and is overwritten by the next call for the same layout,
// so print it before filling it again.
SpreadModel &Drgys_PrintMoney(DrgPrintLayouts &layouts, const DrgReceiptForm &form, const QString &copyKind,
                              const QDate &today)
{
    const PrintSummary sum = printSummary(form);
    if (copyKind == QStringView(kPatientCopy)) {
        put(layouts.SpPrnForm, 3, 6, copyKind + QLatin1Char(' '));
        fillCopy(layouts.SpPrnForm, 0, form, sum, today);
        return layouts.SpPrnForm;
    }
    // The copy marks stand in the last text column of each copy, columns 6 and 13: provider on the
    // left, recipient on the right.
    put(layouts.SpPrnForm2, 4, 6, "공급자용 ");
    put(layouts.SpPrnForm2, 4, 6 + kSecondCopy, "공급받는자용 ");
    for (const int o : {0, kSecondCopy})
        fillCopy(layouts.SpPrnForm2, o, form, sum, today);
    return layouts.SpPrnForm2;
}

} // namespace orv::claimfiles::drgreceipt
