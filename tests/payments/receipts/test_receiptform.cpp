/*
 * Lays each receipt and certificate form onto a used spreadsheet model, then checks the resulting
 * size and the text of one cell. Each entry of kForms pairs a lambda, which fixes the layout call
 * and its arguments, with the expected counts and label. The parameterised test runs that lambda
 * on a fresh sheet already holding stale text.
 */
#include "payments/receipts/receiptform.h"
#include "support/cases.h"

#include "app/grid/spreadmodel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

namespace {

struct FormCase {
    const char *name;
    std::function<void(SpreadModel &)> layOut;
    int rows, cols;
    int row, col;
    const char *text;
};

const FormCase kForms[] = {
    {"two_copies_supplier_title", [](SpreadModel &s) { layOutReceiptForm(s, true); }, 43, 14, 3, 11,
     "외래진료비 계산서ㆍ영수증 (공급자용)"},
    {"two_copies_second_labels", [](SpreadModel &s) { layOutReceiptForm(s, true); }, 43, 14, 15, 13, "수납금액⑦"},
    {"one_copy_title", [](SpreadModel &s) { layOutReceiptForm(s, false); }, 43, 7, 3, 4,
     "외래진료비계산서ㆍ영수증(공급받는자용)"},
    {"one_copy_dash_of_row_20", [](SpreadModel &s) { layOutReceiptForm(s, false); }, 43, 7, 20, 5, "-"},
    {"pre_revision_second_copy", [](SpreadModel &s) { layOutPreRevisionForm(s); }, 31, 21, 4, 14, "(공급자용)"},
    {"pre_revision_first_copy", [](SpreadModel &s) { layOutPreRevisionForm(s); }, 31, 21, 28, 10, "(인)"},
    {"simple_receipt", [](SpreadModel &s) { layOutSimpleReceipt(s); }, 27, 7, 11, 7, "금    액"},
    {"certificate", [](SpreadModel &s) { layOutCertificateForm(s); }, 54, 7, 48, 2, "계"},
    {"certificate_text", [](SpreadModel &s) { layOutCertificateText(s); }, 41, 1, 23, 1,
     "소계 [총액] [보험자][환자부담][소득공제]"},
    {"certificate_visits", [](SpreadModel &s) { layOutCertificateVisitList(s); }, 0, 7, 0, 7, "소득공제대상액"},
};

class ReceiptForms : public ::testing::TestWithParam<FormCase> {};

} // namespace

// Each form's size and a label; a laid-out sheet forgets what it held.
TEST_P(ReceiptForms, SizeAndLabel)
{
    SpreadModel sheet(50, 30);
    sheet.setText(0, 1, u("출력완료"));
    sheet.setText(9, 9, QStringLiteral("old"));
    GetParam().layOut(sheet);
    EXPECT_EQ(sheet.MaxRows(), GetParam().rows);
    EXPECT_EQ(sheet.MaxCols(), GetParam().cols);
    EXPECT_EQ(sheet.text(GetParam().row, GetParam().col), u(GetParam().text));
    // The visit list has no body rows and keeps its column headings in row 0, so cell (0, 1) holds
    // a heading there; on the other forms it must end up empty.
    EXPECT_EQ(sheet.text(0, 1), GetParam().rows == 0 ? u("출력") : QString()) << "the printed mark goes";
    // A 7-column form has no cell (9, 9), so the stale text is looked for where the new size still
    // reaches it, as in 43 by 14.
    if (sheet.MaxRows() >= 9 && sheet.MaxCols() >= 9) {
        EXPECT_NE(sheet.text(9, 9), QStringLiteral("old"));
    }
}

INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptForms, ::testing::ValuesIn(kForms), orvtest::caseName);
