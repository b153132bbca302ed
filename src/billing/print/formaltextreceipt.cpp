/*
 * Turns the values of an outpatient receipt into the byte stream of a dot printer.
 * formalTextReceiptBytes collects the receipt as a list of text lines, addItems puts in the charge
 * rows, dotPrinterLines encodes the list, and the document end is appended as raw bytes. Callers
 * reach this layout through one shared writer object, which another printing module may replace
 * and resetFormalTextReceiptWriter restores. Column alignment rests on labels of a fixed CP949
 * width followed by right-aligned amounts.
 */
#include "billing/print/formaltextreceipt.h"

#include "app/text/cp949.h"
#include "billing/print/printerlink.h"
#include "reception/frontdesk/receptionslip.h"

#include <QStringList>

#include <cmath>

using namespace orv::app;

namespace orv::billing {

namespace {

constexpr char16_t kHighlight = 0x13;
constexpr char16_t kWide = 0x0E;

struct ItemLabel {
    int row;
    const char *label;
};
// Each label is 16 CP949 columns wide, a Hangul syllable counting as two; a label of another width
// would shift both amounts of its line. Rows 11 and 12 have no line here.
const ItemLabel kMainItems[] = {
    {10, " 진    찰    료 "}, {13, " 투약 및 조제료 "}, {14, " 주    사    료 "}, {15, " 마    취    료 "},
    {16, " 처치 및 수술료 "}, {17, " 검    사    료 "}, {18, " 영상진단치료료 "}, {19, " 치 료 재 료 대 "},
    {20, " 전액 본인 부담 "},
};
// A null label marks a row whose item name comes from the receipt itself, freeItem30 or
// freeItem31.
const ItemLabel kChosenItems[] = {
    {21, " 재활물리치료료 "}, {22, " 정 신 요 법 료 "}, {23, " C T 진  단  료 "}, {24, " MRI 진  단  료 "},
    {25, " 초음파  진단료 "}, {26, " 보 철 . 교정료 "}, {27, " 수    혈    료 "}, {28, " 선 택 진 료 료 "},
    {29, " 기          타 "}, {30, nullptr},                {31, nullptr},
};

QString amountIn(double won, int width) { return S_Module::Right_Align_T(groupedAmount(won), short(width)); }

// With a 16-column label the line takes 16 + 11 + 1 + 11 = 39 of the 40 columns. A zero amount
// still fills its 11 columns with blanks, so the uninsured amount keeps its place.
QString itemLine(const QString &label, const FormalTextReceipt &r, int row)
{
    return label + amountIn(r.insured[row], 11) + u' ' + amountIn(r.uninsured[row], 11);
}

void addItems(QStringList &lines, const FormalTextReceipt &r)
{
    for (const ItemLabel &i : kMainItems)
        lines << itemLine(QString::fromUtf8(i.label), r, i.row);
    // The heading waits for the first chosen item with an amount, so it is printed once at most
    // and not at all when rows 21 to 31 are zero.
    bool chosenHeading = false;
    for (const ItemLabel &i : kChosenItems) {
        if (r.insured[i.row] == 0 && r.uninsured[i.row] == 0)
            continue;
        if (!chosenHeading)
            lines << QStringLiteral(" [ 선택진료료 ]");
        chosenHeading = true;
        const QString label = i.label ? QString::fromUtf8(i.label)
                                      : (i.row == 30 ? r.freeItem30 : r.freeItem31).trimmed();
        lines << itemLine(label, r, i.row);
    }
}

} // namespace

// The box text must match to the character; other spacing, or both boxes filled, gives two empty
// boxes.
QString textNightHoliday(const QString &sheetBox)
{
    if (sheetBox == QStringLiteral("■야간 □공휴일"))
        return QStringLiteral("[V]야간 [ ]공휴");
    if (sheetBox == QStringLiteral("□야간 ■공휴일"))
        return QStringLiteral("[ ]야간 [V]공휴");
    return QStringLiteral("[ ]야간 [ ]공휴");
}

// Rounds halves away from zero, so 0.5 gives "1" while 0.4 gives an empty text.
QString groupedAmount(double won)
{
    const long long v = std::llround(won);
    if (v == 0)
        return {};
    // Only the magnitude is grouped: with the sign counted as a digit, -123456 would come out as
    // "-,123,456". For 1234567 the commas go in at positions 4 and 1, from the right so that
    // earlier insertions don't move later ones.
    QString digits = QString::number(v < 0 ? -v : v);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

QByteArray formalTextReceiptBytes(const FormalTextReceipt &r)
{
    const QString equals(40, u'=');
    const QString dashes(40, u'-');
    QStringList lines;
    if (!r.headerLine.isEmpty())
        lines << r.headerLine;
    lines << equals << QChar(kHighlight) + QStringLiteral("------ 외래 진료비  계산서.영수증 ------") << equals;
    lines << QStringLiteral(" 환자 등록 번호 : ") + r.chartNo << QStringLiteral(" 환  자  성  명 : ") + r.name
          << QStringLiteral(" 진  료  일  자 : ") + r.visitDate << QStringLiteral(" 야간(공휴)진료 : ") + r.nightHoliday
          << QStringLiteral(" 진  료  과  목 : ") + r.department << QStringLiteral(" 환  자  구  분 : ") + r.patientKind
          << QStringLiteral(" 영 수 증 번 호 : ") + r.receiptNo;
    lines << dashes << QStringLiteral(" 항    목     요양급여(1+2)   비급여(3)") << dashes;
    addItems(lines, r);
    lines << dashes << itemLine(QStringLiteral(" 행 위 가 산 금 "), r, 32)
          << itemLine(QStringLiteral(" 소          계 "), r, 33)
          << QStringLiteral(" 본인 부담금 (1)") + amountIn(r.insured[34], 11)
          << QStringLiteral(" 보험자부담금(2)") + amountIn(r.insured[35], 11) << dashes;
    // Stands in for the insured column, so the totals line up under the uninsured amounts.
    const QString blank11(11, u' ');
    lines << QStringLiteral(" 진료비 총액 (4)") + blank11 + u' ' + amountIn(r.totals[10], 11)
          << QStringLiteral(" 환자부담총액(5)") + blank11 + u' ' + amountIn(r.totals[12], 11)
          << QStringLiteral(" 기납부한금액(6)") + blank11 + u' ' + amountIn(r.totals[14], 11) << dashes;
    // This line is widened, so its text is kept to 20 columns: 10 for the label and 10 for the
    // amount.
    lines << QString(QChar(kHighlight)) + QChar(kWide) + QStringLiteral(" 수납금액 ") + amountIn(r.totals[15], 10)
          << dashes;
    lines << QStringLiteral(" 사업자등록번호 : ") + r.officeNo << QStringLiteral(" 사업장  소재지 : ") + r.address
          << QStringLiteral(" 상  호(병원명) : ") + r.hospitalName << QStringLiteral(" 성명(병원장명) : ") + r.ceoName
          << QStringLiteral(" 발  행  일  자 : ") + r.issueDate << dashes;
    lines << QStringLiteral(" * 이 계산서.영수증은 소득세법상 의료비") << QStringLiteral("  공제 신청에 사용할 수 있습니다.")
          << QStringLiteral(" * 이 계산서.영수증에 대한 세부내역을 요") << QStringLiteral("  구할 수 있습니다.")
          << QStringLiteral(" * 전액본인부담이란 국민건강보험법시행규") << QStringLiteral("  칙 별표 5의 규정에 의한 요양급여비용의")
          << QStringLiteral("  본인전액부담항목 비용을 말합니다.")
          << QChar(kHighlight) + QStringLiteral("*이 계산서.영수증은 재발행 되지않습니다*") << equals;
    // The tail is added after encoding because dotPrinterLines would not keep its ESC and NUL
    // bytes.
    return dotPrinterLines(lines) + orv::reception::slipTail(r.lineSkip);
}

QByteArray dotPrinterLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += Cp949::encodePrinterLine(l) + "\r\n";
    return bytes;
}

// Returns a reference to the one shared writer: assigning to it changes the layout for every later
// caller.
FormalTextReceiptWriter &formalTextReceiptWriter()
{
    static FormalTextReceiptWriter writer{formalTextReceiptBytes};
    return writer;
}

void resetFormalTextReceiptWriter() { formalTextReceiptWriter() = FormalTextReceiptWriter{formalTextReceiptBytes}; }

} // namespace orv::billing

namespace orv::billing {

orv::app::HookSlots hookSlots(const FormalTextReceiptWriter &h)
{
    // Stops the build when a hook is added to the struct without raising the count here, a
    // reminder to extend the list below.
    static_assert(orv::app::holdsHooks<FormalTextReceiptWriter>(1),
                  "every hook of FormalTextReceiptWriter is listed here");
    return {
        {QStringLiteral("FormalTextReceiptWriter::write"), bool(h.write), QString()},
    };
}

} // namespace orv::billing
