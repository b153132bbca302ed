/*
 * Prints placed form fields onto a recording surface and checks the text and position of each
 * call, in order. The fixture fills a desk with one additional test and one detailed test; a test
 * then adds placements to the desk's placement grid and prints one page, which picks out the
 * placements with that page number. A placement's kind, group and order decide where its text
 * comes from. The last part turns the answer to the start page question into a zero-based entry,
 * or into nothing with a message.
 */
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "screening/catalogue/layout.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/reports/charsurface.h"
#include "screening/reports/formpages.h"

#include <gtest/gtest.h>

#include <optional>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using Call = RecordingSurface::Call;

namespace formpagetest {
namespace {

// Each test gets its own filled desk, so it may change boxes or grid sizes freely before it
// prints.
class FormPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The blanks around the number must go before it is masked: the thirteen digits print as
        // 800101-1XXXXXX.
        screen.Mask_W_In = QStringLiteral(" 8001011234567 ");
        screen.Panel_W_Inf = {u("홍길동"), QStringLiteral("800101-1234567"), u("남"), QStringLiteral("45")};
        screen.DateCombo_W_YMD = QDate(2026, 3, 4);
        screen.DateCombo_W_Next = QDate(2027, 3, 4);
        // The first and third texts are placeholders and print as empty text; the second is a real
        // value and prints as it stands.
        screen.Text_W_Person = {u("사업체명"), u("총무"), u("가격")};
        screen.Text_W_Def[7] = QStringLiteral("1.0");
        screen.Text_W_Memo = QStringLiteral("one\r\ntwo\r\nthree");
        clinic.NameHospital_T = u("오르브의원");
        clinic.NumberTel_T = QStringLiteral("051-1");
        SpreadModel &add = screen.Sp_W_LabSetup_Add;
        add.setMaxRows(1);
        // The name of an additional test sits in column 0, the row heading, and is what a caption
        // prints.
        add.setText(1, 0, u("흉부X선"));
        add.setText(1, kDeskAddResult, u("정상"));
        add.setText(1, kDeskAddGroup, QStringLiteral("x1"));
        add.setText(1, kDeskAddOrder, QStringLiteral("01"));
        SpreadModel &list = screen.Sp_W_LabSetup_List;
        // Column 14 holds an earlier result, so the grid has to be widened before that cell can be
        // filled.
        list.setMaxCols(14);
        list.setMaxRows(1);
        list.setText(1, kDeskListGroup, QStringLiteral("B1"));
        list.setText(1, kDeskListOrder, QStringLiteral("02"));
        list.setText(1, kDeskListName, QStringLiteral("  Hb"));
        list.setText(1, kDeskListResult, QStringLiteral("13"));
        list.setText(1, kDeskListReference, QStringLiteral("12-16"));
        list.setText(1, kDeskListUnit, QStringLiteral("g/dL"));
        list.setText(1, kDeskListDisease, u("빈혈"));
        list.setText(1, 14, QStringLiteral("11"));
    }
    // Appends one placement; calls come out in the order the placements were added. Page and
    // position are stored as text. With the defaults just the current value prints, without
    // caption or reference texts.
    void place(const QString &kind, const QString &group, const QString &order, int page, double x, double y,
               int captionSw = 0, int refSw = 0, int prevNo = 0)
    {
        Placement p;
        p.kind = kind;
        p.group = group;
        p.order = order;
        p.page = QString::number(page);
        p.x = QString::number(x);
        p.y = QString::number(y);
        p.captionSw = captionSw;
        p.refSw = refSw;
        p.prevNo = prevNo;
        appendPlacement(screen.Sp_W_PageXY, p);
    }
    QList<Call> printed(int page)
    {
        // A new surface for each call, so the result holds the calls of this page alone.
        RecordingSurface s;
        TotLab_PrintFormPage(s, screen, page, clinic);
        return s.calls;
    }

    TotLabScreen screen;
    Class_W_Setup_Public_Hos clinic;
};

// One placement code and the text it must print; an empty text still means one call at that place.
struct FieldCase {
    const char *name;
    const char *kind, *group, *order;
    const char *text;
};
// Kind 00 reads the clinic and person fields, and within it group 003 takes the order as a box
// number, so 007 gives box 7. Kind 01 looks in the additional tests and 02 in the detailed ones,
// matching the group without regard to case: X1 finds x1 and b1 finds B1. Codes that find nothing
// print empty text.
const FieldCase kFields[] = {
    {"clinic_name", "00", "000", "000", "오르브의원"},
    {"clinic_name_unlisted_code", "00", "000", "001", "오르브의원"},
    {"telephone", "00", "000", "004", "Tel. 051-1"},
    {"chart_number_masked", "00", "000", "009", "800101-1XXXXXX"},
    {"name", "00", "000", "010", "홍길동"},
    {"resident_number_masked", "00", "000", "011", "800101-1XXXXXX"},
    {"exam_date", "00", "000", "014", "2026년 03월 04일"},
    {"next_date", "00", "000", "015", "2027년 03월 04일"},
    {"company_placeholder_empty", "00", "000", "016", ""},
    {"department", "00", "000", "017", "총무"},
    {"price_placeholder_empty", "00", "000", "018", ""},
    {"unknown_person_code", "00", "000", "019", ""},
    {"basic_box", "00", "003", "007", "1.0"},
    {"basic_box_out_of_range", "00", "003", "099", ""},
    {"additional_upper_cased_match", "01", "X1", "01", "정상"},
    {"detailed_result", "02", "b1", "02", "13"},
    {"test_no_longer_in_grid", "02", "B9", "01", ""},
    {"other_kind", "05", "000", "000", ""},
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class FormFields : public FormPageTest, public ::testing::WithParamInterface<FieldCase>
{
};

TEST_P(FormFields, ValueAtItsPlace)
{
    const FieldCase &c = GetParam();
    place(u(c.kind), u(c.group), u(c.order), 3, 30, 12);
    EXPECT_EQ(printed(3), (QList<Call>{{30, 12, u(c.text)}}));
}

INSTANTIATE_TEST_SUITE_P(Codes, FormFields, ::testing::ValuesIn(kFields), orvtest::caseName);

TEST_F(FormPageTest, ShortChartNumberUnmasked)
{
    // Seven digits are no resident number, so they print unmasked and keep their leading zeros.
    screen.Mask_W_In = QStringLiteral("0000123");
    place(QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("009"), 1, 5, 5);
    EXPECT_EQ(printed(1), (QList<Call>{{5, 5, QStringLiteral("0000123")}}));
}

TEST_F(FormPageTest, CaptionsReferencesAndEarlierResult)
{
    // With both switches on, one placement at x 40 makes five calls: the value at 40, the caption
    // 20 to the left, then reference, unit and disease at 18, 28 and 40 to the right.
    place(QStringLiteral("02"), QStringLiteral("B1"), QStringLiteral("02"), 2, 40, 10, 1, 1, 0);
    // Asking for earlier result 2 prints the 11 from column 14 instead of the current 13.
    place(QStringLiteral("02"), QStringLiteral("B1"), QStringLiteral("02"), 2, 40, 11, 0, 0, 2);
    // An additional test has no reference, unit or disease, yet the three calls are still made
    // with empty text.
    place(QStringLiteral("01"), QStringLiteral("x1"), QStringLiteral("01"), 2, 40, 12, 1, 1);
    // No test has this group, so all five texts are empty but keep their positions.
    place(QStringLiteral("02"), QStringLiteral("ZZ"), QStringLiteral("01"), 2, 40, 13, 1, 1);
    const QList<Call> expected = {
        {40, 10, QStringLiteral("13")},   {20, 10, QStringLiteral("  Hb")}, {58, 10, QStringLiteral("12-16")},
        {68, 10, QStringLiteral("g/dL")}, {80, 10, u("빈혈")},              {40, 11, QStringLiteral("11")},
        {40, 12, u("정상")},              {20, 12, u("흉부X선")},           {58, 12, QString()},
        {68, 12, QString()},              {80, 12, QString()},              {40, 13, QString()},
        {20, 13, QString()},              {58, 13, QString()},              {68, 13, QString()},
        {80, 13, QString()},
    };
    EXPECT_EQ(printed(2), expected);
}

TEST_F(FormPageTest, FindingsOnFollowingLinesAndOtherPagesLeftOut)
{
    // Kind 99 prints the findings text, one call per line, moving down by 1 from the placed
    // position: 20, 21, 22.
    place(QStringLiteral("99"), QStringLiteral("000"), QStringLiteral("000"), 4, 10, 20);
    place(QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("010"), 5, 10, 20);
    EXPECT_EQ(printed(4), (QList<Call>{{10, 20, QStringLiteral("one")},
                                       {10, 21, QStringLiteral("two")},
                                       {10, 22, QStringLiteral("three")}}));
    EXPECT_TRUE(formPageHasFields(screen, 5));
    EXPECT_FALSE(formPageHasFields(screen, 6));
    EXPECT_TRUE(printed(6).isEmpty());
}

TEST_F(FormPageTest, EarlierResultNeedsTheHistoryColumn)
{
    // With the history column gone, the request for an earlier result falls back to the current
    // one.
    screen.Sp_W_LabSetup_List.setMaxCols(13);
    place(QStringLiteral("02"), QStringLiteral("B1"), QStringLiteral("02"), 1, 5, 5, 0, 0, 1);
    EXPECT_EQ(printed(1), (QList<Call>{{5, 5, QStringLiteral("13")}}));
}

// An answer without a value is a cancelled box; an entry without a value means that nothing is
// printed.
struct StartCase {
    const char *name;
    std::optional<QString> answer;
    std::optional<int> entry;
};
// The entry is the page less one, from 0 to 29. Halves go to the even entry after the subtraction:
// 2.5 gives 1.5 and so entry 2, while 1.5 gives 0.5 and so entry 0.
const StartCase kStarts[] = {
    {"one_is_every_page", QStringLiteral("1"), 0},
    {"default_two", QStringLiteral("2"), 1},
    {"thirty", QStringLiteral("30"), 29},
    {"thirty_one_nothing", QStringLiteral("31"), std::nullopt},
    {"zero_nothing", QStringLiteral("0"), std::nullopt},
    {"empty_nothing", QString(), std::nullopt},
    {"cancel_nothing", std::nullopt, std::nullopt},
    {"text_nothing", QStringLiteral("abc"), std::nullopt},
    {"two_and_a_half_to_page_three", QStringLiteral("2.5"), 2},
    {"one_and_a_half_to_page_one", QStringLiteral("1.5"), 0},
    {"negative_nothing", QStringLiteral("-3"), std::nullopt},
};

class StartPage : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(StartPage, EntryFromTheAnswer) { EXPECT_EQ(formStartEntry(GetParam().answer), GetParam().entry); }

INSTANTIATE_TEST_SUITE_P(Answers, StartPage, ::testing::ValuesIn(kStarts), orvtest::caseName);

// An answer the rule of typed numbers refuses prints nothing and is told,
// naming the box; a page read prints and tells nothing.
TEST(StartPageRefusal, AnswerThatIsNoPageIsTold)
{
    // "1e1" would be ten to an ordinary number parser, but counts here as no page.
    for (const char *answer : {"abc", "1e1", "-3", "31"}) {
        orv::app::Verdict v;
        EXPECT_EQ(formStartEntry(QString::fromLatin1(answer), &v), std::nullopt) << answer;
        EXPECT_TRUE(v.text.startsWith(QStringLiteral("시작페이지에는"))) << answer;
    }
    orv::app::Verdict v;
    // A full-width digit is read like the plain one, so this is page 2 and entry 1.
    EXPECT_EQ(formStartEntry(QStringLiteral("２"), &v), 1);
    EXPECT_TRUE(v.ok);
    EXPECT_TRUE(v.text.isEmpty());
}

} // namespace
} // namespace formpagetest
