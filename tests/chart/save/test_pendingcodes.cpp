// The look-up a chart save runs first: rows that hold a code without its
// item are entered again, and the first that stays without it is refused,
// naming its row and code, the row as it was.
#include "chart/orders/orderfixture.h"

#include "chart/save/pendingcodes.h"

using namespace orv::app;
using namespace orv::chart;
using orvtest::u;

namespace {

class PendingCodes : public orvtest::orders::OrderTest
{
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        setup.User.Dis_KorName_B = true;
    }
    PendingLookUp lookUp(ChartScreen &s) { return lookUpPendingCodes(s, svc, setup, rec); }
};

// Both windows fill an order row and a diagnosis row that hold only their
// codes; lines with a name (a stored line the master no longer knows, a
// symptom line) are not looked up.
TEST_F(PendingCodes, CodesWithoutANameAreEnteredAgainInBothWindows)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartScreen &s = screen(v);
        s.Sp_W_Dis.setText(2, 1, u("i10"));
        s.Sp_W_Slip.setText(2, 1, u("NOPE"));
        s.Sp_W_Slip.setText(2, 2, u("stored"));
        s.Sp_W_Slip.setText(3, 2, u("symptom"));
        s.Sp_W_Slip.setText(4, 1, u("A100"));
        looked.clear();

        const PendingLookUp r = lookUp(s);

        EXPECT_TRUE(r.ready);
        EXPECT_EQ(r.lookedUp, 2);
        EXPECT_TRUE(r.messages.isEmpty());
        EXPECT_EQ(s.Sp_W_Dis.text(2, 2), u("본태성 고혈압"));
        EXPECT_EQ(s.Sp_W_Slip.text(4, 2), u("아스피린"));
        EXPECT_EQ(s.Sp_W_Slip.text(2, 2), u("stored"));
        EXPECT_EQ(looked, QStringList{u("A100")}) << "only the row without a name";
    }
}

// A diagnosis code among the orders goes to the diagnosis grid, as Enter takes it.
TEST_F(PendingCodes, ADiagnosisCodeAmongTheOrdersGoesToTheDiagnoses)
{
    ChartScreen &s = doctor();
    s.Sp_W_Slip.setText(2, 1, u("J20.9"));

    const PendingLookUp r = lookUp(s);

    EXPECT_TRUE(r.ready);
    EXPECT_EQ(s.Sp_W_Dis.text(1, 2), u("급성 기관지염"));
    EXPECT_EQ(s.Sp_W_Slip.text(2, 1), QString());
}

struct RefusalCase {
    const char *name;
    bool diagnosis;     // the code in diagnosis row 3, else in order row 5
    const char *code;
    bool readFails;     // the master's read fails
    const char *refusal;
};

const RefusalCase kRefusals[] = {
    {"unknown_order", false, "QQQ", false, "처방 5번째 줄(코드 'QQQ')을 입력하지 못하였습니다. 코드를 확인하십시오."},
    {"unread_order", false, "A100", true, "처방 5번째 줄(코드 'A100')을 마스터에서 읽지 못하였습니다."},
    {"refused_order", false, "STOP1", false, "처방 5번째 줄(코드 'STOP1')을 입력하지 못하였습니다. 코드를 확인하십시오."},
    {"unknown_diagnosis", true, "X99-", false, "병명 3번째 줄(코드 'X99-')을 입력하지 못하였습니다. 코드를 확인하십시오."},
    {"unread_diagnosis", true, "I10", true, "병명 3번째 줄(코드 'I10')을 마스터에서 읽지 못하였습니다."},
};

class PendingRefusals : public PendingCodes, public ::testing::WithParamInterface<RefusalCase>
{};

// The row keeps what it held (the typed dose and days too), becomes the
// active cell, and the refusal names it; a later row is not looked up.
TEST_P(PendingRefusals, TheFirstRowStillWithoutItsItemIsRefusedAsItWas)
{
    const RefusalCase &c = GetParam();
    if (c.readFails) {
        svc.find = [](const QString &, const QString &, Class_W_Rec_Medi &m) {
            m.ReadFailed_B = true;
            return false;
        };
        svc.dis.find = [](const QString &, Class_W_Rec_Dis &d) {
            d.ReadFailed_B = true;
            return false;
        };
    }
    ChartScreen &s = doctor();
    SpreadModel &grid = c.diagnosis ? s.Sp_W_Dis : s.Sp_W_Slip;
    const int row = c.diagnosis ? 3 : 5;
    grid.setText(row, 1, u(c.code));
    grid.setText(row, 3, u("2"));
    grid.setText(row, 4, u("3"));
    s.Sp_W_Slip.setText(7, 1, u("A200"));

    const PendingLookUp r = lookUp(s);

    EXPECT_FALSE(r.ready);
    EXPECT_EQ(r.grid, c.diagnosis ? PendingGrid::Diagnoses : PendingGrid::Orders);
    EXPECT_EQ(r.row, row);
    ASSERT_FALSE(r.messages.isEmpty());
    EXPECT_EQ(r.messages.last(), Verdict::refused(u(c.refusal) + u("\r\n\r\n챠트를 저장하지 못하였습니다."),
                                                  u("챠트저장 에러"), Msg::Information));
    EXPECT_EQ(grid.text(row, 1), u(c.code));
    EXPECT_EQ(grid.text(row, 3), u("2"));
    EXPECT_EQ(grid.text(row, 4), u("3"));
    EXPECT_EQ(grid.activeRow(), row);
    EXPECT_EQ(s.Sp_W_Slip.text(7, 2), QString()) << "the rows after it wait";
}

INSTANTIATE_TEST_SUITE_P(PendingCodes, PendingRefusals, ::testing::ValuesIn(kRefusals), orvtest::caseName);

} // namespace
