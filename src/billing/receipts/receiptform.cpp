/*
 * Draws the blank receipt and the simple bill onto a spread sheet, ready for amounts to be filled
 * in. layOutForm does the shared work: it sizes and clears the sheet, then writes a label table, a
 * second time to the right if asked. The two form functions add column widths, and the receipt
 * also gets number fields on its amount cells. A receipt in two copies is one sheet with the same
 * seven columns side by side.
 */
#include "billing/receipts/receiptform.h"

#include "app/grid/spreadmodel.h"

namespace orv::billing {

namespace {

// Positions are those of the first copy. Rows 30 and 31 have no label, as their item names vary. A
// "-" in column 5 marks a cell that takes no amount, and markReceiptAmounts leaves out the same
// cells, so the two must change together.
const FormLabel kReceiptFormLabels[] = {
    {3, 4, "외래진료비계산서ㆍ영수증(공급받는자용)"},
    {5, 2, "  환자 등록번호"}, {5, 4, "환 자 성 명"}, {5, 5, "진    료    기    간"}, {5, 7, "야간(공휴)진료"},
    {6, 5, "부터"}, {6, 6, "까지"},
    {7, 2, "   진 료 과 목"}, {7, 4, "질병군(DRG)번호"}, {7, 5, "병    실"}, {7, 6, "환 자 구 분"},
    {7, 7, "영수증번호"},
    {9, 2, "  항        목"}, {9, 4, "요양급여(①+②)"}, {9, 5, "비급여③"}, {9, 6, "         금액산정내역"},
    {10, 3, "진   찰   료"}, {10, 6, "진료비총액④"},
    {11, 3, "입   원   료"}, {11, 6, "(①+②+③)"},
    {12, 2, "필"}, {12, 3, "식        대"}, {12, 6, "환자부담총액⑤"},
    {13, 3, "투약및조제료"}, {13, 6, "(①+③)"},
    {14, 2, "수"}, {14, 3, "주   사   료"}, {14, 6, "기납부한금액⑥"},
    {15, 3, "마   취   료"}, {15, 6, "수납금액⑦"},
    {16, 2, "항"}, {16, 3, "처치및수술료"}, {16, 6, "(⑤-⑥)"},
    {17, 3, "검   사   료"}, {17, 6, " *요양기관 임의활용 공간"},
    {18, 2, "목"}, {18, 3, "영상진단 및 \n방사선치료료"},
    {19, 3, "치료  재료대"},
    {20, 3, "전액본인부담"}, {20, 5, "-"},
    {21, 3, "재활및물리치료"},
    {22, 3, "정신  요법료"},
    {23, 2, "선"}, {23, 3, "C T   진단료"},
    {24, 3, "M R I 진단료"},
    {25, 2, "택"}, {25, 3, "초음파진단료"},
    {26, 3, "보철＊교정료"},
    {27, 2, "항"}, {27, 3, "수   혈   료"},
    {28, 3, "선택  진료료"},
    {29, 2, "목"}, {29, 3, "기        타"},
    {32, 3, "행위가산금"},
    {33, 3, "   계"},
    {34, 2, "  본인  부담금①"}, {34, 5, "-"},
    {35, 2, "  보험자부담금②"}, {35, 5, "-"},
    {36, 2, "  사업자등록번호"}, {36, 5, "상호(병원명)"},
    {37, 2, "  사업장  소재지"},
    {38, 2, "  성명(병원장명)"}, {38, 5, "발 행 일 자"},
    {39, 2, " ※ 이 계산서ㆍ영수증은 소득세법상 의료비 공제신청에 필요합니다."},
    {40, 2, " ※ 이 계산서ㆍ영수증에 대한 세부내역을 요구할 수 있습니다"},
    {41, 2, " ※ 전액본인부담이란 국민건강보험법시행규칙 별표 5의 규정에 의한 요양급여비용의"},
    {42, 2, "      본인전액부담항목 비용을 말합니다."},
    {43, 2, " 주 : 항목중 선택항목은 요양기관의 특성에 따라 추가 또는 생략이 가능합니다."},
};

constexpr int kFormRows = 43;
// Serves as the column offset of the second copy and as the number of columns in one copy; it must
// equal the length of kReceiptWidths.
constexpr int kSecondCopy = 7;
// Column widths of one copy (columns 1 to 7), in characters.
constexpr int kReceiptWidths[] = {1, 10, 12, 12, 15, 15, 16};

const FormLabel kSimpleBillLabels[] = {
    {3, 3, "간이 외래 진료비 계산서ㆍ영수증"},
    {5, 2, "환자성명"}, {5, 3, "진료일자"}, {5, 4, "야간(공휴일) 진료"},
    {7, 2, "항        목"}, {7, 4, "금        액"},
    {8, 2, "본 인 부 담 금 ①"}, {9, 2, "비    급    여 ②"}, {10, 2, "공 단 부 담 금 ③"},
    {11, 2, "총수납금액(①+②)"},
    {12, 2, "사업장등록번호"}, {12, 4, "상  호"},
    {13, 2, "사업장소재지"}, {13, 4, "성  명"},
    {15, 2, "※ 이 계산서ㆍ영수증은 소득세법상 의료비 공제신청에 필요합니다."},
    {16, 2, "※ 이 계산서ㆍ영수증에 대한 세부내역을 요구할 수 있습니다"},
    {17, 2, "※ 이 계산서ㆍ영수증은 재발급 되지 않습니다."},
};
constexpr int kSimpleWidths[] = {1, 18, 16, 16, 16};

} // namespace

// `cols` must be wide enough for the shifted labels too. An offset of 0 writes a single copy.
void layOutForm(orv::app::SpreadModel &sheet, int rows, int cols, std::span<const FormLabel> labels, int copyOffset)
{
    sheet.setMaxRows(rows);
    sheet.setMaxCols(cols);
    // Clearing comes before the labels, which it would otherwise wipe out.
    sheet.clear(-1, -1, -1, -1);
    sheet.setText(0, 0, QString());
    sheet.setText(0, 1, QString());
    for (const FormLabel &l : labels) {
        sheet.setText(l.row, l.col, QString::fromUtf8(l.text));
        if (copyOffset > 0)
            sheet.setText(l.row, l.col + copyOffset, QString::fromUtf8(l.text));
    }
}

void layOutReceiptForm(orv::app::SpreadModel &sheet, bool twoCopies)
{
    layOutForm(sheet, kFormRows, twoCopies ? 14 : 7, kReceiptFormLabels, twoCopies ? kSecondCopy : 0);
    // The label loop has put the recipient's title at (3, 11) as well; this replaces it with the
    // supplier's, so it must come after layOutForm.
    if (twoCopies)
        sheet.setText(3, 4 + kSecondCopy, QStringLiteral("외래진료비 계산서ㆍ영수증 (공급자용)"));
    // The widths repeat for each copy: column 8 gives (8 - 1) % 7 = 0 and takes the width of
    // column 1, column 14 that of column 7.
    for (int c = 1; c <= sheet.MaxCols(); ++c)
        sheet.setColumnWidth(c, kReceiptWidths[(c - 1) % kSecondCopy]);
    markReceiptAmounts(sheet, 0);
    if (twoCopies)
        markReceiptAmounts(sheet, kSecondCopy);
}

// The range is symmetric, so negative amounts are accepted down to the same limit.
orv::app::NumberField receiptAmountField()
{
    return {QStringLiteral("영수증 금액"), -orv::app::kLargestAmount, orv::app::kLargestAmount, true, false};
}

void markReceiptAmounts(orv::app::SpreadModel &sheet, int copyOffset)
{
    const orv::app::NumberField amount = receiptAmountField();
    // Covers the item rows, the surcharge and the subtotal in both amount columns, except (20, 5),
    // which shows a "-".
    for (int row = 10; row <= 33; ++row)
        for (int col = 4; col <= 5; ++col)
            if (row != 20 || col != 5)
                sheet.setNumberField(row, copyOffset + col, amount);
    // The patient's and the insurer's shares have an amount in column 4 only.
    for (const int row : {34, 35})
        sheet.setNumberField(row, copyOffset + 4, amount);
    // The cells beside the totals ④, ⑤, ⑥ and ⑦; the rows between them hold the formulas in column
    // 6. In the second copy they fall in column 14.
    for (const int row : {10, 12, 14, 15})
        sheet.setNumberField(row, copyOffset + 7, amount);
}

// A single copy of 20 rows, with no number fields set on its amount cells. kSimpleWidths must hold
// one width for each of the 5 columns.
void layOutSimpleBill(orv::app::SpreadModel &sheet)
{
    layOutForm(sheet, 20, 5, kSimpleBillLabels);
    for (int c = 1; c <= 5; ++c)
        sheet.setColumnWidth(c, kSimpleWidths[c - 1]);
}

} // namespace orv::billing
