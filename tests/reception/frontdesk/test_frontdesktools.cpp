/*
 * Checks which right each front desk tool asks for, the menus and texts it shows, the patient
 * record it hands over, and the small files it keeps. The rights and hand-over tests work through
 * objects that Pass(), UserRec() and Public_Dim() share across the program, so each puts them into
 * a known state before the call it judges. The file tests run in a TempHome: they start with no
 * file, write and read back through the matching function pair, and in places compare or replace
 * the raw bytes, so that the format itself is fixed and not just the round trip.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/base/orvpaths.h"
#include "app/base/publicstate.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/listbar.h"
#include "reception/frontdesk/frontdeskfiles.h"
#include "reception/frontdesk/frontdesktools.h"
#include "reception/frontdesk/paymenttabs.h"

#include <QFile>

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;

namespace {

// One caption with the right it depends on. The member pointer lets one test body raise a
// different Class_W_Pass field for each row; null means that no right is needed. level2 marks a
// tool that stays refused at value 1 and opens at 2.
struct ToolRightCase {
    const char *name;
    const char *caption;
    short Class_W_Pass::*right;
    bool level2;
};

// Several captions share a field: Pass_Sunap_I alone opens 수납집계, 환불계산 and 영수증발급, and Pass_Lab_I
// opens both 병리검사실 and 종합검진실. 신상삭제 is the one row that needs level 2.
const ToolRightCase kToolRights[] = {
    {"payments_list", "수납집계", &Class_W_Pass::Pass_Sunap_I, false},
    {"refund", "환불계산", &Class_W_Pass::Pass_Sunap_I, false},
    {"receipts", "영수증발급", &Class_W_Pass::Pass_Sunap_I, false},
    {"ward", "입원관리", &Class_W_Pass::Pass_Ipwon_I, false},
    {"appointments", "예약관리", &Class_W_Pass::Pass_Reserve_I, false},
    {"patient_delete", "신상삭제", &Class_W_Pass::Pass_Jubsu_I, true},
    {"laboratory", "병리검사실", &Class_W_Pass::Pass_Lab_I, false},
    {"xray", "엑스레이실", &Class_W_Pass::Pass_Xray_I, false},
    {"physiotherapy", "물리치료실", &Class_W_Pass::Pass_Physic_I, false},
    {"screening", "종합검진실", &Class_W_Pass::Pass_Lab_I, false},
    {"drugs", "약품수가", &Class_W_Pass::Pass_Medi_I, false},
    {"postal_codes", "우편번호", &Class_W_Pass::Pass_Post_I, false},
    {"diseases", "병명자료", &Class_W_Pass::Pass_Dis_I, false},
    {"insurers", "조합자료", &Class_W_Pass::Pass_Johap_I, false},
    {"holidays", "공휴일", &Class_W_Pass::Pass_Holiday_I, false},
    {"certificates", "진단서발급", &Class_W_Pass::Pass_Diag_I, false},
    {"vaccination_free", "백신접종", nullptr, false},
    {"chart_list_free", "환자챠트", nullptr, false},
    {"nothing_beyond_hand_over", "청력검사실", nullptr, false},
};

class ToolRights : public ::testing::TestWithParam<ToolRightCase>
{
protected:
    // The user record and the rights outlive a test, so each row starts again from a logged-in
    // user with cleared rights. Without this a right raised to 2 by one row would still be there
    // for the next row on the same field, and the first refusal check would fail.
    void SetUp() override
    {
        UserRec().UserLogin_B = true;
        UserRec().UserId_T = u("desk");
        Pass().Pass_Clear(false);
    }
};

TEST_P(ToolRights, LevelNeeded)
{
    const ToolRightCase &c = GetParam();
    const Verdict refusal = Verdict::refused(ListBar::refusalText(), ListBar::refusalTitle(), Msg::Information);
    // A row without a right must pass on cleared rights, and it returns here because there is no
    // field to raise below.
    if (!c.right) {
        EXPECT_EQ(toolRight(u(c.caption)), Verdict::done());
        return;
    }
    // The field climbs from cleared to 1 to 2. 신상삭제 is refused, refused, done; 수납집계 is refused,
    // done, done.
    EXPECT_EQ(toolRight(u(c.caption)), refusal);
    Pass().*(c.right) = 1;
    EXPECT_EQ(toolRight(u(c.caption)), c.level2 ? refusal : Verdict::done());
    Pass().*(c.right) = 2;
    EXPECT_EQ(toolRight(u(c.caption)), Verdict::done());
    // The right still stands at 2 here, so this refusal can only come from the missing login.
    UserRec().UserLogin_B = false;
    EXPECT_EQ(toolRight(u(c.caption)), refusal);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolRights, ::testing::ValuesIn(kToolRights), orvtest::caseName);

TEST(ToolBar, MenusAndButtonsInOrder)
{
    const QList<ToolMenu> menus = toolMenus();
    // An assertion, not an expectation: the indexes 0 and 3 below need the four menus to exist.
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[0].caption, u("접수관리(&F)"));
    // Joining the items fixes their order in one comparison, including the places of the "-"
    // entries and, in the last menu, the ">" prefixes.
    EXPECT_EQ(menus[0].items.join(QLatin1Char(',')),
              u("환자색인,신상등록,-,수납집계,환불계산,영수증발급,예약관리,환자챠트,입원관리,백신접종,성장그라프,"
                "기본화면,-,신상삭제,-,진료기록부 설정,-,종료(Esc),저장(Ins)"));
    EXPECT_EQ(menus[3].items.join(QLatin1Char(',')),
              u("자료관리,>약품수가,>우편번호,>병명자료,>조합자료,>공휴일,청구작성,통계관리,화상자료,진단서발급,무선통신"));
    EXPECT_EQ(toolButtons().size(), 20);
    EXPECT_EQ(toolButtons().last(), u("무선통신"));
    EXPECT_EQ(toolAction(u("성장그라프")).desk, u("frm_W_DefLab"));
    EXPECT_EQ(toolAction(u("분만기록")).desk, u("frm_W_OBLab"));
}

TEST(HandOver, ByTab)
{
    // A leftover value from an earlier hand-over; handOver must wipe the whole record before
    // filling it, or this would travel along with the new patient.
    Public_Dim().Code_T = u("stale");
    HandOverSource s;
    s.personTab = 2;
    s.chartNo = u(" 100 ");
    s.name = u("홍길동 ");
    s.juMin = u("8001011234567");
    s.age = u("25.05");
    s.sex = u("남");
    s.today = u("20050610");
    // A list value that differs from chartNo, to show that tab 2 takes the entry fields and
    // ignores the list.
    s.listChartNo = u("999");
    handOver(s);
    EXPECT_EQ(Public_Dim().ChartNo_T, u("100"));
    EXPECT_EQ(Public_Dim().Nm_T, u("홍길동"));
    EXPECT_EQ(Public_Dim().JuMin_T, u("8001011234567"));
    EXPECT_EQ(Public_Dim().Ymd_T, u("20050610"));
    EXPECT_EQ(Public_Dim().Age_T, u("25.05"));
    EXPECT_EQ(Public_Dim().Sex_T, u("남"));
    EXPECT_EQ(Public_Dim().Code_T, u("")) << "cleared first";

    // The same source now goes through tab 1, with the entry fields still filled. Chart number and
    // name must come from the list row, and the age 25.05 still in s must not leak into the
    // record.
    s.personTab = 1;
    s.hasListRow = true;
    s.listChartNo = u("200 ");
    s.listName = u("김");
    s.listJuMin = u("9001011234567");
    handOver(s);
    EXPECT_EQ(Public_Dim().ChartNo_T, u("200"));
    EXPECT_EQ(Public_Dim().Nm_T, u("김"));
    EXPECT_EQ(Public_Dim().Age_T, u("")) << "the list hands over no age";
    EXPECT_EQ(Public_Dim().Ymd_T, u("20050610"));

    // The list texts are still set, so it is hasListRow that decides. Without a row even the date
    // stays empty.
    s.hasListRow = false;
    handOver(s);
    EXPECT_EQ(Public_Dim().ChartNo_T, u(""));
    EXPECT_EQ(Public_Dim().Ymd_T, u("")) << "an empty record without an active row";

    // Unlike tab 1 without a row, tab 2 hands over the date even when the patient fields are
    // blank.
    HandOverSource empty;
    empty.personTab = 2;
    empty.today = u("20050610");
    handOver(empty);
    EXPECT_EQ(Public_Dim().ChartNo_T, u(""));
    EXPECT_EQ(Public_Dim().Ymd_T, u("20050610"));
}

TEST(FrontDeskTexts, CountsCaptionAndQuestion)
{
    EXPECT_EQ(patientCountText(1234, 5), u("총등록환자수 : 1234명\r\n\r\n당일  신환수 : 5명"));
    EXPECT_EQ(patientCountTitle(), u("등록 환자 정보"));
    EXPECT_EQ(closeQuestion(), u("신상등록을 종료합니다."));
    EXPECT_EQ(closeTitle(), u("작업종료"));
    EXPECT_EQ(frontDeskCaption(u("kim"), u("김간호")),
              u("Orv SQL 2002 신상 접수 등록      [사용자 ID : kim      사용자 성명 : 김간호]"));
}

TEST(PassbookStaff, NamesPaddedAndCutToThirtyAfterATab)
{
    // One character over the limit of 30. 김 gets 29 blanks to reach the same width, while the 31 x
    // lose one. The text opens with a single blank, which is all that remains for an empty staff
    // list.
    const QString longName = QString(31, QLatin1Char('x'));
    EXPECT_EQ(staffListText({u("김"), longName}),
              u(" \t김") + QString(29, QLatin1Char(' ')) + u("\t") + QString(30, QLatin1Char('x')));
    EXPECT_EQ(staffListText({}), u(" "));
}

class FrontDeskFiles : public ::testing::Test
{
protected:
    // A new fixture object is built for each test, so files written by one test do not turn up in
    // the missing-file checks of another.
    orvtest::TempHome home;
};

TEST_F(FrontDeskFiles, ConditionsRoundTripAndDefaults)
{
    EXPECT_EQ(readConditions().degiFilter, 1) << "a missing file gives filter 1";
    EXPECT_FALSE(readConditions().keepReading);
    ASSERT_TRUE(writeConditions({4, true, false, true}));
    const ListConditions c = readConditions();
    EXPECT_EQ(c.degiFilter, 4);
    EXPECT_TRUE(c.suNapOnly);
    EXPECT_FALSE(c.ipwonInclude);
    EXPECT_TRUE(c.keepReading);
    QFile f(conditionsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One value per line in the order of the struct's fields, flags as 1 or 0, and CR LF after the
    // last line too.
    EXPECT_EQ(f.readAll(), QByteArray("4\r\n1\r\n0\r\n1\r\n"));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2\r\nx\r\n1\r\n0\r\n7\r\n");
    f.close();
    const ListConditions d = readConditions();
    EXPECT_EQ(d.degiFilter, 2);
    EXPECT_FALSE(d.suNapOnly) << "an unreadable line keeps its default";
    EXPECT_TRUE(d.ipwonInclude);
}

TEST_F(FrontDeskFiles, PaneWidthAndGridLayouts)
{
    EXPECT_EQ(readPaneWidth(), 0);
    ASSERT_TRUE(writePaneWidth(640));
    EXPECT_EQ(readPaneWidth(), 640);
    EXPECT_TRUE(readGridLayout(degiLayoutFile()).order.isEmpty());
    const GridLayout l{{2, 1, 3}, {10, 20, 30}};
    ASSERT_TRUE(writeGridLayout(degiLayoutFile(), l));
    const GridLayout r = readGridLayout(degiLayoutFile());
    EXPECT_EQ(r.order, l.order);
    EXPECT_EQ(r.widths, l.widths);
    QFile f(suNapLayoutFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header promises three columns, but column 1 comes twice and column 3 is absent. Such a
    // file is rejected as a whole, giving an empty order as a missing file does.
    f.write("columns 3\r\n1 5\r\n1 6\r\n2 7\r\n");
    f.close();
    EXPECT_TRUE(readGridLayout(suNapLayoutFile()).order.isEmpty()) << "a column twice: not a layout";
}

TEST_F(FrontDeskFiles, CertificateHandOff)
{
    // A blank chart number must fail before the file is created, so that nothing is left behind
    // for a reader to pick up.
    EXPECT_FALSE(writeDiagCall(u("  ")));
    EXPECT_FALSE(QFile::exists(OrvPaths::programPath(u("diag_call.ini"))));
    ASSERT_TRUE(writeDiagCall(u(" 100 ")));
    QFile f(OrvPaths::programPath(u("diag_call.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("100\r\n"));
}

} // namespace
