/*
 * Tests the rules that turn raw results into judgements, standard weights, reference texts and
 * finding sentences. The pure functions are driven by tables of cases, each row becoming a test of
 * its own, while the tests in suite Judge mostly run the same rules through a TotLabScreen, where
 * the input comes from grid cells, text boxes and the sex panel. On the screen the order matters:
 * a row has to hold its result and ranges before it is judged, and the findings are built from
 * judgements already present. The last test resets a filled screen for the next person.
 */
#include "support/cases.h"

#include "app/rules/class_w_const.h"
#include "screening/catalogue/setupscreen.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/judge/judgement.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace {

// `name` becomes part of the test's name, and GoogleTest takes only unique names made of letters,
// digits and underscores there. The same holds for the other case tables.
struct ValCase {
    const char *name;
    const char *text;
    double value;
};

// Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2 and
// "5양성" gives 5. Blanks are skipped even between digits, which makes " 1 2" read as 12. Text that
// does not begin with a number gives 0, so 0 alone does not tell whether a number was there.
const ValCase kVals[] = {
    {"Plain", "12", 12},          {"UnitAfter", "12.5 mg", 12.5}, {"Word", "양성", 0},     {"Empty", "", 0},
    {"BlanksInside", " 1 2", 12}, {"Negative", "-3.5", -3.5},     {"Plus", "+7", 7},      {"SecondPoint", "1.2.3", 1.2},
    {"WordAfterNumber", "5양성", 5}, {"SignOnly", "-", 0},        {"Exponent", "1e2", 100}, {"LeadingPoint", ".5", 0.5},
};

class Vals : public ::testing::TestWithParam<ValCase>
{
};

TEST_P(Vals, LeadingNumber) { EXPECT_DOUBLE_EQ(Val(u(GetParam().text)), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Judge, Vals, ::testing::ValuesIn(kVals), orvtest::caseName);

// `min1` and `max1` are the men's range, `min2` and `max2` the women's. They are kept as text
// because a reference can also be a word such as 음성 or a sign.
struct JudgeCase {
    const char *name;
    const char *result;
    const char *min1, *max1, *min2, *max2;
    bool male;
    const char *judgement;
};

// 25 with ranges 10 to 20 and 30 to 40 is high for a man and low for a woman. If her lower bound
// is blank, the first range applies as a whole: 25 is high against 20 even though her own upper
// bound is 40. With only an upper bound the lower one counts as 0, so 0 is normal and -1 is low.
// 양성(+) against 0 to 20 stays blank; reading it as 0 would wrongly make it normal. The fallback
// also differs for words: against 음성, the sign "-" becomes 음성 there but 비정상 under rule A.
const JudgeCase kJudgements[] = {
    // Blank and copied words.
    {"BlankResult", "  ", "10", "20", "", "", true, ""},
    {"HighCopied", "높음", "음성", "", "", "", true, "높음"},
    {"LowCopied", "낮음", "10", "20", "", "", false, "낮음"},
    {"RetestCopied", "재검요망", "", "", "", "", true, "재검요망"},
    // Rule A, numeric range of the screenee's sex, bounds inclusive.
    {"ManBelow", "9.9", "10", "20", "30", "40", true, "낮음"},
    {"ManAtLowerBound", "10", "10", "20", "30", "40", true, "정상"},
    {"ManAtUpperBound", "20", "10", "20", "30", "40", true, "정상"},
    {"ManAbove", "20.1", "10", "20", "30", "40", true, "높음"},
    {"WomanUsesSecondRange", "25", "10", "20", "30", "40", false, "낮음"},
    {"WomanInSecondRange", "35", "10", "20", "30", "40", false, "정상"},
    {"ZeroBelowRangeIsLow", "0", "10", "20", "", "", true, "낮음"},
    {"WordAgainstNumbersIsBlank", "음성", "10", "20", "", "", true, ""},
    {"WordPrefixedResultIsNotJudged", "양성(+)", "0", "20", "", "", true, ""},
    // Results read by the rule of typed numbers: separators, full-width
    // digits and units read; what is no number is not judged.
    {"SeparatorsRead", "1,234", "10", "2000", "", "", true, "정상"},
    {"FullWidthDigitsRead", "１２", "10", "20", "", "", true, "정상"},
    {"UnitAfterTheNumber", "25.5 mg/dL", "10", "20", "", "", true, "높음"},
    {"ExponentIsNotJudged", "1e999", "10", "20", "", "", true, ""},
    {"BelowSignIsNotJudged", "<0.5", "0", "1", "", "", true, ""},
    // Rule A, word reference.
    {"WordRefEqual", "음성", "음성", "", "", "", true, "정상"},
    {"WordRefOtherWord", "양성", "음성", "", "", "", true, "비정상"},
    {"WordRefSign", "-", "음성", "", "", "", true, "비정상"},
    {"WordRefLongerNegative", "음성", "음성(-)", "", "", "", true, "정상"},
    {"WordRefPositiveSamePrefix", "양성(++)", "양성(+)", "", "", "", true, "비정상"},
    {"WordRefSamePrefixOtherwise", "음성(+)", "음성(-)", "", "", "", true, ""},
    // Rule A, sign and other references.
    {"SignRefAnySign", "+", "-", "", "", "", true, "정상"},
    {"SignRefOther", "2", "-", "", "", "", true, ""},
    {"OtherRefEqual", "A형", "A형", "", "", "", true, "정상"},
    {"OtherRefDifferent", "B형", "A형", "", "", "", true, ""},
    {"OtherRefWordResultBlanked", "음성", "A형", "", "", "", true, ""},
    // Rule B: the first range when the screenee's lower bound is blank.
    {"WomanFallsBackToFirstRange", "25", "10", "20", "", "40", false, "높음"},
    {"ManOnlyMaxAbove", "41", "", "40", "", "", true, "높음"},
    {"ManOnlyMaxZero", "0", "", "40", "", "", true, "정상"},
    {"ManOnlyMaxNegative", "-1", "", "40", "", "", true, "낮음"},
    {"FallbackWordMinus", "-", "음성", "", "", "", false, "음성"},
    {"FallbackWordPlus", "+", "음성", "", "", "", false, "양성"},
    {"FallbackWordEqualIsBlanked", "음성", "음성", "", "", "", false, ""},
    {"FallbackWordOther", "3", "음성", "", "", "", false, ""},
    {"FallbackSign", "-", "+", "", "", "", false, "정상"},
    {"FallbackOtherEqual", "A형", "A형", "", "", "", false, "정상"},
    {"NoReferenceAtAll", "5", "", "", "", "", true, ""},
};

class Judgements : public ::testing::TestWithParam<JudgeCase>
{
};

// The four bounds are passed in the order lower and upper for men, then lower and upper for women;
// swapping the pairs would judge against the other sex's range.
TEST_P(Judgements, Result)
{
    const JudgeCase &c = GetParam();
    EXPECT_EQ(TotLab_JudgeResult(u(c.result), {u(c.min1), u(c.max1), u(c.min2), u(c.max2)}, c.male), u(c.judgement));
}

INSTANTIATE_TEST_SUITE_P(Judge, Judgements, ::testing::ValuesIn(kJudgements), orvtest::caseName);

TEST(Judge, ColoursOfTheJudgements)
{
    EXPECT_EQ(judgementColor(u("높음")), Class_W_Const::Color_Red);
    EXPECT_EQ(judgementColor(u("낮음")), Class_W_Const::Color_Blue);
    EXPECT_EQ(judgementColor(u("비정상")), Class_W_Const::Color_RedYellow);
    // Words that are neither high, low nor abnormal fall back to black, including 양성 and 재검요망,
    // which might be expected to stand out.
    for (const char *other : {"정상", "양성", "재검요망", ""})
        EXPECT_EQ(judgementColor(u(other)), Class_W_Const::Color_Black) << other;
}

// The screen judges a row from its own cells and the sex panel, and marks
// the judgement's colour.
TEST(Judge, JudgeAndMarkOnTheDeskGrid)
{
    TotLabScreen s;
    s.Sp_W_LabSetup_List.setMaxRows(1);
    // Fills columns 1 to 7, so that the two ranges land in columns 4 to 7, where the judging looks
    // for them.
    const char *cells[] = {"A", "001", "C1", "10", "20", "30", "40"};
    for (int c = 1; c <= 7; ++c)
        s.Sp_W_LabSetup_List.setText(1, c, u(cells[c - 1]));
    s.Sp_W_LabSetup_List.setText(1, kDeskListResult, QStringLiteral("25"));
    s.Panel_W_Inf[2] = u("남");
    s.judgeAndMark(1);
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListJudge), u("높음"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(1, kDeskListJudge).fore, WinColor_To_QColor(Class_W_Const::Color_Red));
    // The result 25 is not touched. Against 10 to 20 it was high; with the panel empty it is
    // compared with 30 to 40 and becomes low, so both the old word and the old colour have to be
    // replaced.
    s.Panel_W_Inf[2] = QString();
    s.judgeAndMark(1);
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListJudge), u("낮음")) << "any other sex panel reads as a woman";
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(1, kDeskListJudge).fore, WinColor_To_QColor(Class_W_Const::Color_Blue));
}

// The inputs are text as typed into the boxes, and the outputs are compared as text too, so
// rounding and the number of decimals are part of the test.
struct WeightCase {
    const char *name;
    const char *height, *weight;
    bool male;
    const char *standard, *ratio;
};

const WeightCase kWeights[] = {
    {"Man160x60", "160", "60", true, "56.32", "106.53"},
    {"Man180x80", "180", "80", true, "71.28", "112.23"},
    {"Woman170x70", "170", "70", false, "60.69", "115.34"},
    // 46.5745... rounds to 46.575 first, then to 46.58 (46.57 in one step).
    {"RoundedInTwoSteps", "145.5", "50", true, "46.58", "107.34"},
    {"BlankHeight", "", "60", true, "0", ""},
};

class Weights : public ::testing::TestWithParam<WeightCase>
{
};

TEST_P(Weights, StandardWeightAndRatio)
{
    const WeightCase &c = GetParam();
    const StandardWeight w = TotLab_StandardWeight(u(c.height), u(c.weight), c.male);
    EXPECT_EQ(w.weight, u(c.standard));
    EXPECT_EQ(w.ratio, u(c.ratio));
}

INSTANTIATE_TEST_SUITE_P(Judge, Weights, ::testing::ValuesIn(kWeights), orvtest::caseName);

// When no ratio can be computed, box 2 keeps what was typed there, here 99, while box 40 still
// gets the 0. Once the height is known both are overwritten. The sex panel is empty, so the factor
// for women applies: 1.7 x 1.7 x 21 = 60.69.
TEST(Judge, BlankHeightKeepsTheRatioBox)
{
    TotLabScreen s;
    s.Text_W_Def[1] = QStringLiteral("60");
    s.Text_W_Def[2] = QStringLiteral("99");
    s.TotLab_StandardWeight();
    EXPECT_EQ(s.Text_W_Def[40], QStringLiteral("0"));
    EXPECT_EQ(s.Text_W_Def[2], QStringLiteral("99"));
    s.Text_W_Def[0] = QStringLiteral("170");
    s.Text_W_Def[1] = QStringLiteral("70");
    s.TotLab_StandardWeight();
    EXPECT_EQ(s.Text_W_Def[40], QStringLiteral("60.69"));
    EXPECT_EQ(s.Text_W_Def[2], QStringLiteral("115.34"));
}

// `obesity` is the weight ratio in percent, not a weight. A blank field means the value was not
// measured and leads to no sentence.
struct FindingCase {
    const char *name;
    const char *obesity, *systolic, *diastolic, *pulse;
    const char *expected;
};

const FindingCase kFindings[] = {
    {"NothingToSay", "100", "120", "80", "70", ""},
    {"SevereUnderweightFrom1", "1", "", "", "", "* 신체계측 - 심한 체중부족 소견입니다."},
    {"SevereUnderweightTo79", "79", "", "", "", "* 신체계측 - 심한 체중부족 소견입니다."},
    {"BetweenBandsNothing", "79.5", "", "", "", ""},
    {"UnderweightFrom80", "80", "", "", "", "* 신체계측 - 체중부족 소견입니다."},
    {"UnderweightTo90", "90", "", "", "", "* 신체계측 - 체중부족 소견입니다."},
    {"NormalAbove90", "90.5", "", "", "", ""},
    {"OverweightFrom111", "111", "", "", "", "* 신체계측 - 과체중 소견입니다."},
    {"OverweightTo120", "120", "", "", "", "* 신체계측 - 과체중 소견입니다."},
    {"Between120And121", "120.5", "", "", "", ""},
    {"ObeseFrom121", "121", "", "", "", "* 신체계측 - 비만 소견입니다."},
    {"ObeseTo300", "300", "", "", "", "* 신체계측 - 비만 소견입니다."},
    {"Above300Nothing", "301", "", "", "", ""},
    {"PressureAtLowerEdges", "", "100", "60", "", ""},
    {"LowSystolic", "", "99", "80", "", "* 혈압이 99/80로 저혈압 소견입니다."},
    {"HighSystolic", "", "141", "60", "", "* 혈압이 141/60로 고혈압 소견입니다."},
    {"HighBoth", "", " 150 ", "95", "", "* 혈압이 150/95로 고혈압 소견입니다."},
    {"HalfRoundsToEvenDown", "", "140.5", "80", "", ""},
    {"HalfRoundsToEvenUp", "", "141.5", "80", "", "* 혈압이 141.5/80로 고혈압 소견입니다."},
    {"LowHalfRoundsToEven", "", "99.5", "80", "", ""},
    {"BlankDiastolicNoSentence", "", "180", "", "", ""},
    {"Bradycardia", "", "", "", "59", "* 맥박 - 분당59으로 느리게 뛰는 서맥 소견입니다."},
    {"PulseHalfToEven", "", "", "", "59.5", ""},
    {"PulseHalfToEvenBelow", "", "", "", "58.5", "* 맥박 - 분당58.5으로 느리게 뛰는 서맥 소견입니다."},
    {"FastPulseNothing", "", "", "", "130", ""},
    {"BlankPulseNothing", "", "", "", "", ""},
    {"EveryBasicSentence", "125", "90", "55", "50",
     "* 신체계측 - 비만 소견입니다.\r\n\r\n* 혈압이 90/55로 저혈압 소견입니다.\r\n\r\n* 맥박 - 분당50으로 느리게 뛰는 서맥 소견입니다."},
};

class Findings : public ::testing::TestWithParam<FindingCase>
{
};

TEST_P(Findings, BasicBoxes)
{
    const FindingCase &c = GetParam();
    // The other inputs keep their defaults, so a sentence in the result can come only from the
    // four basic boxes.
    FindingInputs in;
    in.obesity = u(c.obesity);
    in.systolic = u(c.systolic);
    in.diastolic = u(c.diastolic);
    in.pulse = u(c.pulse);
    EXPECT_EQ(TotLab_AutoFindings(in), u(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Judge, Findings, ::testing::ValuesIn(kFindings), orvtest::caseName);

// The texts and both grids, rows judged "정상" or "음성" and blank results
// skipped, in the order of the list.
TEST(Judge, FindingsOfTextsAndGrids)
{
    // Box 32 feeds the sentence on 심전도 검사. Box 38 holds 정상 and must leave no trace in the text.
    TotLabScreen s;
    s.Text_W_Def[32] = u(" 동성빈맥 ");
    s.Text_W_Def[38] = u("정상");
    s.Sp_W_LabSetup_Add.setMaxRows(3);
    // Of these rows just the first yields a sentence. The examination's name is taken from column
    // 0, and the result loses its outer blanks.
    const char *add[][2] = {{"흉부촬영", " 폐결핵 의심 "}, {"복부초음파", "정상"}, {"위내시경", "  "}};
    for (int r = 1; r <= 3; ++r) {
        s.Sp_W_LabSetup_Add.setText(r, 0, u(add[r - 1][0]));
        s.Sp_W_LabSetup_Add.setText(r, kDeskAddResult, u(add[r - 1][1]));
    }
    // HCV is judged high but has a blank result, so it is skipped: a judgement alone is not
    // enough. Glucose and Hb remain and are named without the indent that the grid puts before
    // them.
    const char *list[][4] = {{"  Glucose", "130", "높음", " 당뇨 "},
                             {"  GOT", "20", "정상", "간염"},
                             {"  HBsAg", "-", "음성", "B형간염"},
                             {"  HCV", "", "높음", "C형간염"},
                             {"  Hb", "10", "낮음", "빈혈"}};
    s.Sp_W_LabSetup_List.setMaxRows(5);
    for (int r = 1; r <= 5; ++r) {
        s.Sp_W_LabSetup_List.setText(r, kDeskListName, u(list[r - 1][0]));
        s.Sp_W_LabSetup_List.setText(r, kDeskListResult, u(list[r - 1][1]));
        s.Sp_W_LabSetup_List.setText(r, kDeskListJudge, u(list[r - 1][2]));
        s.Sp_W_LabSetup_List.setText(r, kDeskListDisease, u(list[r - 1][3]));
    }
    const QString expected = u("* 심전도 검사 - 동성빈맥\r\n\r\n"
                               "* 흉부촬영 - 폐결핵 의심\r\n\r\n"
                               "* Glucose의 검사결과가 높음으로 당뇨 소견입니다.\r\n\r\n"
                               "* Hb의 검사결과가 낮음으로 빈혈 소견입니다.");
    EXPECT_EQ(s.TotLab_AutoFindings(), expected);

    // The findings follow the existing memo after a single line break, whereas the sentences
    // inside them are separated by an empty line. The second call does not look for text already
    // there.
    s.Text_W_Memo = u("기존 소견");
    s.appendAutoFindings();
    s.appendAutoFindings();
    EXPECT_EQ(s.Text_W_Memo, u("기존 소견\r\n") + expected + u("\r\n") + expected) << "appended as often as asked";
}

// Text made of blanks counts as empty and is dropped, so the result does not begin with an empty
// paragraph.
TEST(Judge, AppendParagraph)
{
    EXPECT_EQ(TotLab_AppendParagraph(u("  "), u("B")), u("B"));
    EXPECT_EQ(TotLab_AppendParagraph(u("A"), u("B")), u("A\r\n\r\nB"));
}

TEST(Judge, ReferenceRangesFollowTheSex)
{
    TotLabScreen s;
    s.Sp_W_LabSetup_List.setMaxRows(3);
    // Row 1 has both ranges, row 2 only a word in the first, and row 3 lower bounds without upper
    // ones. A missing upper bound leaves out the " ~ " as well, and the 7 is shown without its
    // blanks.
    const char *rows[][4] = {{"10", "20", "30", "40"}, {"음성", "", "", ""}, {"5", "", " 7 ", ""}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 4; ++c)
            s.Sp_W_LabSetup_List.setText(r, kDeskListMin1 + c, u(rows[r - 1][c]));
    s.Panel_W_Inf[2] = u("남");
    s.TotLab_SetReferenceRanges();
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListReference), u("10 ~ 20"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(2, kDeskListReference), u("음성"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(3, kDeskListReference), u("5"));
    // The second call overwrites the reference texts of the first, so the ranges can be set again
    // whenever the sex changes.
    s.Panel_W_Inf[2] = u("여");
    s.TotLab_SetReferenceRanges();
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListReference), u("30 ~ 40"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(2, kDeskListReference), u("음성")) << "the first range when the second is blank";
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(3, kDeskListReference), u("7"));
}

} // namespace

namespace {

// Clearing the screen: dates to today, panels, boxes and marks blank and
// white, result columns emptied (names and codes stay), captions in the
// company, department and price boxes, no extra ticked, the blank package
// entry, the payment grid back to its four rows without totals.
TEST(Judge, ClearScreenEmptiesForTheNextScreenee)
{
    // The state below is filled with values that differ from a cleared screen, because a field
    // that was blank already would prove nothing.
    TotLabScreen s;
    s.DateCombo_W_YMD = QDate(2001, 1, 1);
    s.Panel_W_Inf = {u("홍"), QStringLiteral("800101-1"), u("남"), QStringLiteral("25.05")};
    s.Text_W_Def[58] = QStringLiteral("x");
    s.defBack[5] = Class_W_Const::Color_Yellow;
    s.Check_W_Def[1] = true;
    s.Check_W_Print[8] = true;
    s.Sp_W_LabSetup_Add.setMaxRows(1);
    // Six columns here and fifteen in the detailed grid stand for two history columns each;
    // clearing has to remove them, or the last patient's earlier results would stay beside the
    // next one's.
    s.Sp_W_LabSetup_Add.setMaxCols(6);
    s.Sp_W_LabSetup_Add.setText(1, 0, u("흉부"));
    s.Sp_W_LabSetup_Add.setText(1, kDeskAddResult, u("소견"));
    s.Sp_W_LabSetup_List.setMaxRows(1);
    s.Sp_W_LabSetup_List.setMaxCols(15);
    s.Sp_W_LabSetup_List.setText(1, kDeskListName, QStringLiteral("  GOT"));
    s.Sp_W_LabSetup_List.setText(1, kDeskListResult, QStringLiteral("50"));
    s.Sp_W_LabSetup_List.setText(1, kDeskListJudge, u("높음"));
    s.Sp_W_LabSetup_List.setBackColor(1, 2, WinColor_To_QColor(Class_W_Const::Color_Yellow));
    s.Sp_W_LabPrice.setText(3, kItemMark, QStringLiteral("1"));
    s.Text_W_Memo = u("소견");
    s.packageIndex = 4;
    // Three data lines beyond the four fixed rows. In rows 2 and 3 the amounts are in columns 3
    // and 5 and the captions in column 2, so clearing whole rows would lose the captions.
    s.Sp_W_JangBu.setMaxRows(7);
    s.Sp_W_JangBu.setText(2, 3, QStringLiteral("1000"));
    s.Sp_W_JangBu.setText(2, 2, u("총미수금액 :"));
    s.Sp_W_JangBu.setText(3, 5, QStringLiteral("500"));
    s.Sp_W_JangBu.setText(3, 2, u("소  계"));

    s.TotLab_ClearScreen(QDate(2005, 6, 10));
    EXPECT_EQ(s.DateCombo_W_YMD, QDate(2005, 6, 10));
    // The date of the next screening is also set to the day passed in, so no date of the previous
    // person is carried over.
    EXPECT_EQ(s.DateCombo_W_Next, QDate(2005, 6, 10));
    // The parentheses around the array keep the comma in its template arguments from being read as
    // a separator between macro arguments.
    EXPECT_EQ(s.Panel_W_Inf, (std::array<QString, 4>{}));
    EXPECT_EQ(s.Text_W_Def[58], QString());
    EXPECT_FALSE(s.boxMarked(5));
    EXPECT_FALSE(s.Check_W_Def[1]);
    EXPECT_FALSE(s.Check_W_Print[8]);
    EXPECT_EQ(s.Sp_W_LabSetup_Add.MaxCols(), kDeskAddCols);
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(1, 0), u("흉부"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(1, kDeskAddResult), QString());
    EXPECT_EQ(s.Sp_W_LabSetup_List.MaxCols(), kDeskListCols);
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListName), QStringLiteral("  GOT"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListResult), QString());
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListJudge), QString());
    // The yellow mark is a background colour apart from the text, so emptying the cells would not
    // remove it.
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(1, 2).back, WinColor_To_QColor(Class_W_Const::Color_White));
    EXPECT_EQ(s.Sp_W_LabPrice.text(3, kItemMark), QString());
    EXPECT_EQ(s.Text_W_Memo, QString());
    EXPECT_EQ(s.Text_W_Person, (std::array<QString, 3>{u("사업체명"), u("부 서 명"), u("가격")}));
    EXPECT_EQ(s.packageIndex, 0);
    EXPECT_EQ(s.Sp_W_JangBu.MaxRows(), 4);
    EXPECT_EQ(s.Sp_W_JangBu.text(2, 3), QString());
    EXPECT_EQ(s.Sp_W_JangBu.text(2, 2), u("총미수금액 :"));
    EXPECT_EQ(s.Sp_W_JangBu.text(3, 5), QString());
    EXPECT_EQ(s.Sp_W_JangBu.text(3, 2), u("소  계"));
    // An empty loadedChartNo goes with the blank panels: the screen belongs to no patient until
    // one is loaded.
    EXPECT_TRUE(s.loadedChartNo.isEmpty());
}

} // namespace
