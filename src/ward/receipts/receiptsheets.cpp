/*
 * Lays out the empty inpatient receipt sheets: size, labels, titles and the cells that accept
 * amounts. A helper for each form writes one copy at a column offset, and the setup functions call
 * it once per copy after sizing and clearing the sheet. The row positions are shared with the code
 * that fills, totals and stores the sheets, so a label cannot move on its own.
 */
#include "ward/receipts/receiptsheets.h"

#include "billing/receipts/receiptform.h"

using namespace orv::app;

namespace orv::ward {

namespace {

// Eleven columns are the second copy's offset of 6 plus the last label column, 5.
constexpr int kOlderRows = 35, kOlderCols = 11;
constexpr int kCurrentRows = 43;

void put(SpreadModel &sheet, int row, int col, const char *utf8)
{
    sheet.setText(row, col, QString::fromUtf8(utf8));
}

void olderCopy(SpreadModel &sheet, int o, const char *copyName)
{
    put(sheet, 2, o + 2, "입원(퇴원,중간)진료비계산서");
    put(sheet, 3, o + 2, copyName);
    // Each entry labels the left and right half of one row, in columns 2 and 4; the values belong
    // in columns 3 and 5 beside them.
    const struct {
        int row;
        const char *left, *right;
    } head[] = {{5, "영수증번호", "본영수증은 세금공제시 필요하며 재발행 되지 않습니다."},
                {6, "사업자등록번호", "상    호"},
                {7, "사업장소재지", "성    명"},
                {8, "환자등록번호", "진료과목"},
                {9, "환자성명", "진료기간"},
                {10, "병    실", "발 행 일"},
                {12, "보    험    급    여", "비     급     여"},
                {29, "소  계①+②", "감면액⑥"},
                {30, "본인부담금①", "소  계③"},
                {31, "보험자부담금②", "지정진료료④"}};
    for (const auto &h : head) {
        put(sheet, h.row, o + 2, h.left);
        put(sheet, h.row, o + 4, h.right);
    }
    for (const int c : {2, 4})
        put(sheet, 13, o + c, "항    목");
    for (const int c : {3, 5})
        put(sheet, 13, o + c, "금    액");
    // The fifteen items fill rows 14 to 28, the same rows recalcOlderSheet sums. Another item
    // would run into the subtotal labels of row 29.
    const char *const lines[] = {"진 찰 료", "입 원 료", "검 사 료", "방사선료", "투 약 료",
                                 "주 사 료", "마 취 료", "이학요법료", "정신요법료", "처치 및 수술료",
                                 "재 료 대", "수 혈 료", "CT 진단료", "기  타", "행위 가산금"};
    for (int i = 0; i < int(std::size(lines)); ++i)
        put(sheet, 14 + i, o + 2, lines[i]);
    put(sheet, 32, o + 2, "본인부담총액(1+3+4)");
    put(sheet, 32, o + 3, "보험자부담액②");
    put(sheet, 32, o + 4, "중간납부액⑤");
    put(sheet, 32, o + 5, "수납금액(1+3+4-5-6)");
    put(sheet, 35, o + 2, "영 수 액");
    put(sheet, 35, o + 4, "납부확인");
}

// The amount cells of the older sheet's first copy, the one stored: the item
// rows 14 to 31 of columns 3 and 5 and the totals of row 33 and 영수액 (35, 3).
void markOlderAmounts(SpreadModel &sheet)
{
    const NumberField amount = orv::billing::receiptAmountField();
    for (int row = 14; row <= 31; ++row)
        for (const int col : {3, 5})
            sheet.setNumberField(row, col, amount);
    // Row 33 holds amounts in all four columns, beneath the headings of row 32, while the rows
    // above have them in columns 3 and 5 only.
    for (int col = 2; col <= 5; ++col)
        sheet.setNumberField(33, col, amount);
    sheet.setNumberField(35, 3, amount);
}

void currentCopy(SpreadModel &sheet, int q)
{
    put(sheet, 5, q + 2, "환자 등록번호");
    put(sheet, 5, q + 4, "환 자 성 명");
    put(sheet, 5, q + 5, "진 료 기 간");
    put(sheet, 5, q + 7, "야간(공휴)진료");
    put(sheet, 7, q + 2, "진 료 과 목");
    put(sheet, 7, q + 4, "질병군(DRG)번호");
    put(sheet, 7, q + 5, "병 실");
    put(sheet, 7, q + 6, "환 자 구 분");
    put(sheet, 7, q + 7, "영수증번호");
    put(sheet, 9, q + 2, "항 목");
    put(sheet, 9, q + 4, "요양급여(①+②)");
    put(sheet, 9, q + 5, "비급여③");
    put(sheet, 9, q + 6, "금액산정내역");
    // The twenty items take rows 10 to 29. 행위가산금 stands apart in row 32 but still inside rows 10
    // to 32, which make up the sum in row 33.
    const char *const items[] = {"진찰료", "입원료", "식대", "투약및조제료", "주사료", "마취료", "처치및수술료",
                                 "검사료", "영상진단 및 방사선치료료", "치료재료대", "전액본인부담",
                                 "재활및물리치료", "정신요법료", "CT 진단료", "MRI 진단료", "초음파진단료",
                                 "보철＊교정료", "수혈료", "선택진료료", "기타"};
    for (int i = 0; i < int(std::size(items)); ++i)
        put(sheet, 10 + i, q + 3, items[i]);
    // The two group names are written downwards, one syllable in every second row: 필수항목 from row
    // 12 and 선택항목 from row 23.
    const struct {
        int row;
        const char *text;
    } groups[] = {{12, "필"}, {14, "수"}, {16, "항"}, {18, "목"}, {23, "선"}, {25, "택"}, {27, "항"}, {29, "목"}};
    for (const auto &g : groups)
        put(sheet, g.row, q + 2, g.text);
    // Labels and their formulas share the column in rows 10 to 17, which puts ④, ⑤, ⑥ and ⑦ in
    // rows 10, 12, 14 and 15. The amounts go into column 7 of the same rows, and the free text of
    // the clinic starts below, in row 18.
    const char *const totals[] = {"진료비총액④", "(①+②+③)", "환자부담총액⑤", "(①+③)",
                                  "기납부한금액⑥", "수납금액⑦", "(⑤-⑥)", "*요양기관 임의활용 공간"};
    for (int i = 0; i < int(std::size(totals)); ++i)
        put(sheet, 10 + i, q + 6, totals[i]);
    put(sheet, 32, q + 3, "행위가산금");
    put(sheet, 33, q + 3, "계");
    put(sheet, 34, q + 2, "본인  부담금①");
    put(sheet, 35, q + 2, "보험자부담금②");
    // Column 5 has no amount in the rows of ① and ②, so a dash fills it; the totals take both from
    // column 4.
    put(sheet, 34, q + 5, "-");
    put(sheet, 35, q + 5, "-");
    put(sheet, 36, q + 2, "사업자등록번호");
    put(sheet, 36, q + 5, "상호(병원명)");
    put(sheet, 37, q + 2, "사업장  소재지");
    put(sheet, 38, q + 2, "성명(병원장명)");
    put(sheet, 38, q + 5, "발 행 일 자");
    // Five lines from row 39 end at row 43, the last row of the sheet, so a further note needs a
    // larger kCurrentRows.
    const char *const notes[] = {"※ 이 계산서ㆍ영수증은 소득세법상 의료비 공제신청에 필요합니다.",
                                 "※ 이 계산서ㆍ영수증에 대한 세부내역을 요구할 수 있습니다",
                                 "※ 전액본인부담이란 국민건강보험법시행규칙 별표 5의 규정에 의한 요양급여비용의",
                                 "본인전액부담항목 비용을 말합니다.",
                                 "주 : 항목중 선택항목은 요양기관의 특성에 따라 추가 또는 생략이 가능합니다."};
    for (int i = 0; i < int(std::size(notes)); ++i)
        put(sheet, 39 + i, q + 2, notes[i]);
}

} // namespace

void setUpOlderSheet(SpreadModel &sheet)
{
    sheet.setMaxRows(kOlderRows);
    sheet.setMaxCols(kOlderCols);
    sheet.clear(-1, -1, -1, -1);
    // The supplier's copy is on the left here, while the landscape current form has it on the
    // right.
    olderCopy(sheet, 0, "(공급자용)");
    olderCopy(sheet, 6, "(공급받는자용)");
    // The second copy gets no amount fields: it mirrors the first, and recalcOlderSheet ignores
    // changes to the right of column 5.
    markOlderAmounts(sheet);
}

QString portraitTitle(bool supplierCopy)
{
    return supplierCopy ? QStringLiteral("입원(퇴원,중간) 진료비 계산서ㆍ영수증(공급자용)")
                        : QStringLiteral("입원(퇴원,중간) 진료비 계산서ㆍ영수증(공급받는자용)");
}

void setUpCurrentSheet(SpreadModel &sheet, int index)
{
    sheet.setMaxRows(kCurrentRows);
    // Fourteen columns hold two copies of seven; the portrait sheet has room for one.
    sheet.setMaxCols(index == 0 ? 14 : 7);
    sheet.clear(-1, -1, -1, -1);
    currentCopy(sheet, 0);
    orv::billing::markReceiptAmounts(sheet, 0);
    if (index == 0) {
        currentCopy(sheet, 7);
        orv::billing::markReceiptAmounts(sheet, 7);
        put(sheet, 3, 3, "입원 (퇴원,중간) 진료비 계산서ㆍ영수증(공급받는자용)");
        put(sheet, 3, 10, "입원 (퇴원,중간) 진료비 계산서ㆍ영수증(공급자용)");
    } else {
        // The portrait sheet has a single copy and starts as the recipient's; the supplier's title
        // can be put into the same cell later.
        sheet.setText(kPortraitTitleRow, kPortraitTitleCol, portraitTitle(false));
    }
}

} // namespace orv::ward
