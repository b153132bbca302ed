/*
 * Lays out the receipt sheets in memory, with no database, and checks what the layouts and fills
 * leave in their cells. A sheet has to be laid out before it is filled, because the fills write
 * into the prepared grid. The label test pairs a filled sheet with an unfilled twin and compares
 * them cell by cell. The amount test asks the model which cells carry a number field, then
 * requires these to read as numbers when filled and to be empty when only laid out.
 */
#include "support/cases.h"

#include "billing/receipts/receiptform.h"
#include "billing/receipts/receiptfreetext.h"
#include "ward/receipts/receiptfill.h"
#include "ward/receipts/receiptsheets.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orvtest::u;

namespace {

struct Label {
    int row;
    int col;
    const char *text;
};

// Every label of a freshly laid-out sheet is still there after its clears
// and fills.
void expectLabelsKept(const SpreadModel &before, const SpreadModel &after)
{
    // The bounds are those of the unfilled sheet, and row 0 and column 0 are not compared.
    for (int r = 1; r <= before.MaxRows(); ++r) {
        for (int c = 1; c <= before.MaxCols(); ++c) {
            // Cells empty after the layout are passed over, since that is where a fill may write.
            if (!before.text(r, c).isEmpty()) {
                EXPECT_EQ(after.text(r, c), before.text(r, c)) << "label (" << r << ", " << c << ")";
            }
        }
    }
}

// An insured stay's calculation with one subtotal and a deposit discount.
IpCalcRecord insuredCalc(double subtotal)
{
    // One subtotal and one discount are set; the other members stay as the record's constructor
    // leaves them.
    IpCalcRecord calc;
    calc.BoHumBun_I = 1;
    calc.SoGe_Su_S[55] = subtotal;
    calc.Jangbu_DC_S = 10;
    return calc;
}

TEST(ReceiptSheetLayouts, LabelsOfBothCopies)
{
    SpreadModel older;
    orv::ward::setUpOlderSheet(older);
    // The second copy lies six columns right of the first, so (3, 2) and (3, 8) hold the two
    // copies' titles; the samples are taken from both halves.
    const Label olderLabels[] = {{2, 2, "입원(퇴원,중간)진료비계산서"}, {3, 2, "(공급자용)"}, {3, 8, "(공급받는자용)"},
                                 {5, 2, "영수증번호"}, {5, 10, "본영수증은 세금공제시 필요하며 재발행 되지 않습니다."},
                                 {14, 2, "진 찰 료"}, {22, 8, "정신요법료"}, {28, 2, "행위 가산금"},
                                 {13, 11, "금    액"}, {31, 10, "지정진료료④"}, {32, 11, "수납금액(1+3+4-5-6)"},
                                 {35, 2, "영 수 액"}, {35, 10, "납부확인"}};
    for (const Label &l : olderLabels)
        EXPECT_EQ(older.text(l.row, l.col), u(l.text)) << l.row << ", " << l.col;
    // The first copy ends at column 5, and 5 + 6 = 11.
    EXPECT_EQ(older.MaxCols(), 11);

    SpreadModel landscape, portrait;
    orv::ward::setUpCurrentSheet(landscape, 0);
    orv::ward::setUpCurrentSheet(portrait, 1);
    // Positions are those of the first copy and must hold in both orientations; the loop adds 7
    // for the landscape sheet's second copy, so (15, 6) is also checked at (15, 13).
    const Label currentLabels[] = {{5, 2, "환자 등록번호"}, {9, 4, "요양급여(①+②)"}, {10, 3, "진찰료"},
                                   {19, 3, "치료재료대"}, {29, 3, "기타"}, {12, 2, "필"}, {29, 2, "목"},
                                   {15, 6, "수납금액⑦"}, {33, 3, "계"}, {34, 5, "-"}, {38, 5, "발 행 일 자"},
                                   {43, 2, "주 : 항목중 선택항목은 요양기관의 특성에 따라 추가 또는 생략이 가능합니다."}};
    for (const Label &l : currentLabels) {
        EXPECT_EQ(landscape.text(l.row, l.col), u(l.text)) << l.row << ", " << l.col;
        EXPECT_EQ(landscape.text(l.row, l.col + 7), u(l.text)) << l.row << ", " << l.col + 7;
        EXPECT_EQ(portrait.text(l.row, l.col), u(l.text)) << l.row << ", " << l.col;
    }
    // The titles stay out of the shared table because they differ by copy, and the portrait one
    // sits in column 4 with other spacing.
    EXPECT_EQ(landscape.text(3, 3), u("입원 (퇴원,중간) 진료비 계산서ㆍ영수증(공급받는자용)"));
    EXPECT_EQ(landscape.text(3, 10), u("입원 (퇴원,중간) 진료비 계산서ㆍ영수증(공급자용)"));
    EXPECT_EQ(portrait.text(3, 4), u("입원(퇴원,중간) 진료비 계산서ㆍ영수증(공급받는자용)"));
    EXPECT_EQ(landscape.MaxCols(), 14);
    EXPECT_EQ(portrait.MaxCols(), 7);
}

TEST(ReceiptSheetLayouts, ClearsAndFillsLeaveEveryLabel)
{
    const IpCalcRecord calc = insuredCalc(1000);
    const orv::ward::ReceiptIssue issue{1, QDate(2024, 3, 10), {}};

    SpreadModel older, olderFilled;
    orv::ward::setUpOlderSheet(older);
    orv::ward::setUpOlderSheet(olderFilled);
    orv::ward::IpYs_Spread_Fill(olderFilled, calc, issue);
    expectLabelsKept(older, olderFilled);

    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        SpreadModel sheet, filled;
        orv::ward::setUpCurrentSheet(sheet, index);
        orv::ward::setUpCurrentSheet(filled, index);
        // The offset q selects the copy to fill; the portrait sheet has only 7 columns, so it gets
        // offset 0 alone.
        for (const int q : index == 0 ? QList<int>{0, 7} : QList<int>{0})
            orv::ward::YoungSu_Spread_Fill(filled, q, calc, issue);
        expectLabelsKept(sheet, filled);
    }
}

// The amount cells of every receipt sheet take typed amounts by the rule of
// typed numbers, and only they: no label is such a cell, and what the fills
// write there the rule reads.
TEST(ReceiptSheetLayouts, AmountCellsAreNumberCellsTheFillsWriteReadably)
{
    // A seven-digit subtotal makes the fills write an amount beyond the thousands, which the
    // typed-number rule must still read.
    const IpCalcRecord calc = insuredCalc(1234567);
    const orv::ward::ReceiptIssue issue{1, QDate(2024, 3, 10), {}};
    SpreadModel older, landscape, portrait, outpatient;
    orv::ward::setUpOlderSheet(older);
    orv::ward::IpYs_Spread_Fill(older, calc, issue);
    orv::ward::setUpCurrentSheet(landscape, 0);
    orv::ward::setUpCurrentSheet(portrait, 1);
    for (const int q : {0, 7})
        orv::ward::YoungSu_Spread_Fill(landscape, q, calc, issue);
    orv::ward::YoungSu_Spread_Fill(portrait, 0, calc, issue);
    // This sheet is laid out but not filled, so it can serve again in the empty-cell check at the
    // end.
    orv::billing::layOutReceiptForm(outpatient, true);
    const struct {
        const char *name;
        const SpreadModel &sheet;
        // These are samples only; the scan below visits the whole grid.
        QList<std::pair<int, int>> amounts; // some cells that must be amount cells
    } sheets[] = {
        {"older", older, {{14, 3}, {31, 5}, {33, 2}, {33, 5}, {35, 3}}},
        {"landscape", landscape, {{10, 4}, {32, 5}, {34, 4}, {14, 7}, {15, 14}, {33, 12}}},
        {"portrait", portrait, {{10, 4}, {33, 5}, {35, 4}, {10, 7}}},
        {"outpatient", outpatient, {{12, 4}, {33, 5}, {34, 11}, {15, 14}}},
    };
    for (const auto &t : sheets) {
        SCOPED_TRACE(t.name);
        for (const auto &[row, col] : t.amounts)
            EXPECT_NE(t.sheet.numberField(row, col), nullptr) << row << ", " << col;
        int amountCells = 0;
        for (int r = 1; r <= t.sheet.MaxRows(); ++r)
            for (int c = 1; c <= t.sheet.MaxCols(); ++c)
                if (t.sheet.numberField(r, c)) {
                    ++amountCells;
                    // Blank amount cells must pass too, as the unfilled outpatient sheet shows.
                    EXPECT_TRUE(t.sheet.typedNumber(r, c).ok()) << r << ", " << c << ": " << t.sheet.text(r, c).toStdString();
                }
        // Keeps the scan from passing when it finds too few amount cells.
        EXPECT_GE(amountCells, t.amounts.size());
    }
    // Fresh sheets are needed here because the filled ones already hold amounts in these cells.
    SpreadModel olderLaidOut, landscapeLaidOut, portraitLaidOut;
    orv::ward::setUpOlderSheet(olderLaidOut);
    orv::ward::setUpCurrentSheet(landscapeLaidOut, 0);
    orv::ward::setUpCurrentSheet(portraitLaidOut, 1);
    for (const SpreadModel *sheet : {&olderLaidOut, &landscapeLaidOut, &portraitLaidOut, &outpatient})
        for (int r = 1; r <= sheet->MaxRows(); ++r)
            for (int c = 1; c <= sheet->MaxCols(); ++c)
                if (sheet->numberField(r, c)) {
                    EXPECT_EQ(sheet->text(r, c), QString()) << "no label (" << r << ", " << c << ") is an amount";
                }
}

} // namespace
