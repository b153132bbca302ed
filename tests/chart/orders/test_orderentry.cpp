/*
 * Checks order entry from the typed code to the finished grid line, using the real entry rule with
 * the fixture's master and callbacks. The table-driven groups share one pattern: a case struct, an
 * array of named cases, a fixture class and a TEST_P that sets up settings and earlier lines,
 * queues answers, enters the code and compares the outcome. Outcomes are grid columns by number,
 * the cursor, the end state and the message log. The order matters: settings, clock and answers
 * must be in place before enter() runs. Two small tests need no fixture, one for the fee engine
 * slot and one for nightCareTime.
 */
#include "orderfixture.h"

#include "app/rules/class_w_const.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/services/feeengine.h"

#include <typeinfo>

using namespace orv::app;
using namespace orv::chart;
using namespace orvtest::orders;
using orvtest::u;

namespace {

constexpr ChartVariant kDoc = ChartVariant::Doctor;
constexpr ChartVariant kAdm = ChartVariant::Administration;

// ---- Operators: the text looked up and the code kept

struct CodeOperatorCase {
    const char *name;
    const char *typed;
    // Compared with the first text passed to svc.find, letter case included.
    const char *looked;
    const char *col1;
};

// A plus is taken off at either end, a tilde only at the end. So ~A100 is looked up with its
// tilde, the master lacks it, and column 1 ends up empty. The operators stay in column 1 because
// they belong to the order as typed; just the surrounding blanks are dropped.
const CodeOperatorCase kCodeOperators[] = {
    {"trailing_plus", "A100+", "A100", "A100+"},
    {"leading_plus", "+A100", "A100", "+A100"},
    {"trailing_tilde", "a100~", "a100", "a100~"},
    {"leading_tilde_kept", "~A100", "~A100", ""},
    {"prefix_lab", "-LA100", "A100", "-LA100"},
    {"prefix_xray_lower", "-xA100", "A100", "-xA100"},
    {"prefix_stars", "**A100", "A100", "**A100"},
    {"prefix_minus_minus", "--A100", "A100", "--A100"},
    {"leading_slash_and_trailing_star", "/A100*", "A100", "/A100*"},
    {"blanks_trimmed", "  A100  ", "A100", "A100"},
};

// OrderTest is a plain test fixture that the TEST_F tests use directly, so the parameter interface
// is added per group instead of in the base.
class CodeOperators : public OrderTest, public ::testing::WithParamInterface<CodeOperatorCase> {};

TEST_P(CodeOperators, LookUpWithoutOperatorsKeepTheCodeAsTyped)
{
    const CodeOperatorCase &c = GetParam();
    ChartScreen &s = doctor();
    enter(s, 2, QString::fromUtf8(c.typed));
    // Stops the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(looked.isEmpty());
    EXPECT_EQ(looked.first(), QString::fromUtf8(c.looked));
    EXPECT_EQ(cell(s, 2, 1), QString::fromUtf8(c.col1));
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, CodeOperators, ::testing::ValuesIn(kCodeOperators), orvtest::caseName);

// ---- Refusals by the name's markers

struct RefusalCase {
    const char *name;
    ChartVariant variant;
    const char *code;
    // The full notice text, with the item's name from the master in brackets.
    const char *message; // "" when the item is entered
};

// GONE carries two markers, not produced and deleted. Its case fixes the order of the checks: the
// first of these is the one reported. The last case enters a suspended item, which the
// administration screen accepts.
const RefusalCase kRefusals[] = {
    {"suspended", kDoc, "STOP1", "[정지약(급여정지)]은 급여정지된 약품으로 사용하실 수 없습니다"},
    {"not_produced_before_deleted", kDoc, "GONE", "[약(미생산)(삭제)]은 미생산된 약품으로 사용하실 수 없습니다"},
    {"deleted", kDoc, "DEL", "[약(삭제)]은 산정불가인 약품으로 사용하실 수 없습니다"},
    {"administration_refuses_none", kAdm, "STOP1", ""},
};

class Refusals : public OrderTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, MarkedItemsAreRefusedInTheDoctorsChart)
{
    const RefusalCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    // Switched on so that the zero count at the end is due to the refusal and not to the setting.
    setup.User.SuNap_AutoCalc_B = true;
    // A leftover dose in the row shows that a refusal empties more than the code column.
    s.Sp_W_Slip.setText(3, 3, QStringLiteral("9"));
    // Called directly and not through enter(), which would show the notices at once and hide
    // whether the rule itself had shown something.
    const OrderResult r = orv::chart::Slip_Code_Enter(s, 3, QString::fromLatin1(c.code), {}, svc, setup, rec);
    // The rule shows nothing; the window shows the notice it returns.
    EXPECT_TRUE(msgs->shown().isEmpty());
    orvtest::showAll(r.notices);
    // An empty expected message means the item goes in, so the refusal checks below do not apply.
    if (*c.message == 0) {
        EXPECT_EQ(r.end, OrderEnd::Entered);
        EXPECT_TRUE(msgs->shown().isEmpty());
        return;
    }
    EXPECT_EQ(r.end, OrderEnd::Refused);
    EXPECT_EQ(msgs->texts(), QStringList{u(c.message)});
    EXPECT_EQ(msgs->titles(), QStringList{u("주의!")});
    EXPECT_EQ(cell(s, 3, 1), QString());
    EXPECT_EQ(cell(s, 3, 3), QString());
    // The cursor stays on the code cell of the refused row, ready for another code.
    EXPECT_EQ(cursorAt(s), QStringLiteral("3,1"));
    EXPECT_EQ(reprices, 0);
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, Refusals, ::testing::ValuesIn(kRefusals), orvtest::caseName);

// ---- Duplicates

struct DuplicateCase {
    const char *name;
    ChartVariant variant;
    bool rtSameNot;
    // Goes into Cho_DuplicateCheck_B, where true means that duplicates are accepted without a
    // question.
    bool noCheck;
    int earlierCategory; // column 20 of the two earlier lines
    int answer;
    // The number of questions shown, which is lower than the number of matching rows when the
    // first answer is Cancel.
    int questions;
    bool entered;
};

// Two of the three earlier lines match, so OK leads to two questions, while Cancel ends the entry
// after the first. Category 44 is not compared at all, 51 is. The administration case turns on
// both settings that silence the doctor's chart and is still asked twice.
const DuplicateCase kDuplicates[] = {
    {"asks_once_per_earlier_row", kDoc, false, false, 12, Msg::OK, 2, true},
    {"cancel_leaves_the_row_empty", kDoc, false, false, 12, Msg::Cancel, 1, false},
    {"same_code_ignored_by_setting", kDoc, true, false, 12, Msg::OK, 0, true},
    {"accepted_without_question", kDoc, false, true, 12, Msg::OK, 0, true},
    {"category_outside_the_ranges", kDoc, false, false, 44, Msg::OK, 0, true},
    {"category_51_counts", kDoc, false, false, 51, Msg::OK, 2, true},
    {"administration_always_asks", kAdm, true, true, 12, Msg::OK, 2, true},
};

class Duplicates : public OrderTest, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(Duplicates, EarlierRowsWithTheCodeAsk)
{
    const DuplicateCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    setup.User.Cho_RtSameMediNot_B = c.rtSameNot;
    setup.User.Cho_DuplicateCheck_B = c.noCheck;
    // Case and trailing blanks do not matter in the comparison but operators do: a100+ and "A100+
    // " equal the entered A100+, whereas the plain A100 in row 4 does not.
    line(s, 2, "a100+", c.earlierCategory);
    line(s, 3, "A100+ ", c.earlierCategory);
    line(s, 4, "A100", c.earlierCategory);
    // One answer for either matching row; the Cancel case uses just the first.
    msgs->answer(c.answer);
    msgs->answer(c.answer);
    const OrderResult r = enter(s, 5, QStringLiteral("A100+"));
    // Must hold before first() is used below.
    ASSERT_EQ(msgs->shown().size(), c.questions);
    if (c.questions > 0) {
        EXPECT_EQ(msgs->texts().first(), u("동일한 처방이 있습니다. (a100+)\r\n사용하시겠습니까?"));
        EXPECT_EQ(msgs->shown().first().title, u("확인"));
        // With OK and Cancel as the buttons, the second one is the default, so pressing Enter
        // without reading does not add the duplicate.
        EXPECT_EQ(msgs->shown().first().style, Msg::OKCancel | Msg::Question | Msg::DefaultButton2);
    }
    EXPECT_EQ(r.end == OrderEnd::Entered, c.entered);
    EXPECT_EQ(cell(s, 5, 1), c.entered ? QStringLiteral("A100+") : QString());
    if (!c.entered) {
        EXPECT_EQ(cursorAt(s), QStringLiteral("5,1"));
    }
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, Duplicates, ::testing::ValuesIn(kDuplicates), orvtest::caseName);

// ---- Contraindicated pairs

struct PairCase {
    const char *name;
    // Goes into Etc_Dur_HakIn_I. The cases ask at entry for 1 and 3 and stay silent for 0 and 2.
    short setting;
    const char *earlier;
    const char *earlierSungBun;
    const char *earlierDur;
    const char *entered;
    bool asked;
};

// The comparison uses the first four characters of the ingredient codes: 1234A01 and 5678B01 give
// 1234 and 5678, a pair in the fixture. With three characters, 123 or 567, no question is asked.
// The earlier line must also be marked Y in column 37.
const PairCase kPairs[] = {
    {"earlier_first_ingredient", 1, "DUR1", "1234A01", "Y", "DUR2", true},
    {"earlier_second_ingredient", 3, "DUR2", "5678B01", "Y", "DUR1", true},
    {"setting_at_save_only", 0, "DUR1", "1234A01", "Y", "DUR2", false},
    {"setting_at_review", 2, "DUR1", "1234A01", "Y", "DUR2", false},
    {"earlier_line_not_marked", 1, "DUR1", "1234A01", "N", "DUR2", false},
    {"earlier_ingredient_too_short", 1, "DUR1", "123", "Y", "DUR2", false},
    {"entered_ingredient_too_short", 1, "DUR1", "1234A01", "Y", "DUR3", false},
};

class Pairs : public OrderTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(Pairs, AskOnlyWithBothFourCharacterIngredients)
{
    const PairCase &c = GetParam();
    ChartScreen &s = doctor();
    setup.User.Etc_Dur_HakIn_I = c.setting;
    line(s, 2, c.earlier, 12);
    // line() does not fill these columns, so the contraindication mark (37) and the ingredient
    // (40) are written by hand.
    s.Sp_W_Slip.setText(2, 37, QString::fromLatin1(c.earlierDur));
    s.Sp_W_Slip.setText(2, 40, QString::fromLatin1(c.earlierSungBun));
    // Cancel makes a question show up in the end state too: asked cases end Refused, the others
    // Entered with the answer unused.
    msgs->answer(Msg::Cancel);
    const OrderResult r = enter(s, 3, QString::fromLatin1(c.entered));
    EXPECT_EQ(msgs->shown().size(), c.asked ? 1 : 0);
    EXPECT_EQ(r.end, c.asked ? OrderEnd::Refused : OrderEnd::Entered);
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, Pairs, ::testing::ValuesIn(kPairs), orvtest::caseName);

TEST_F(OrderTest, PairQuestionNamesBothLines)
{
    ChartScreen &s = doctor();
    setup.User.Etc_Dur_HakIn_I = 1;
    line(s, 2, "DUR1", 12);
    // line() put the lower-case code here. The question quotes the name from column 2 of the
    // earlier line, so it needs the real one.
    s.Sp_W_Slip.setText(2, 2, u("병용약1"));
    s.Sp_W_Slip.setText(2, 37, QStringLiteral("Y"));
    s.Sp_W_Slip.setText(2, 40, QStringLiteral("1234A01"));
    msgs->answer(Msg::OK);
    enter(s, 3, QStringLiteral("DUR2"));
    EXPECT_EQ(msgs->texts(), QStringList{u("병용약2의 성분(5678B01)은\r\n\r\n병용약1의 성분(1234A01)과 병용금기의약품 입니다."
                                           "\r\n\r\n사용하시겠습니까?")});
    EXPECT_EQ(cell(s, 3, 1), QStringLiteral("DUR2"));
    // The new line gets its own mark and ingredient, the same columns from which a later entry
    // reads an earlier line.
    EXPECT_EQ(cell(s, 3, 37), QStringLiteral("Y"));
    EXPECT_EQ(cell(s, 3, 40), QStringLiteral("5678B01"));
}

// ---- Age limits

struct DurAgeCase {
    const char *name;
    short unit;
    int ageDays;
    // The whole question, including the limit and its unit.
    const char *question; // "" when not asked
};

// The limit of 4 comes from AGE1 and is turned into days by unit: 4 x 7 = 28 for weeks, 4 x 30 =
// 120 for months, 4 x 365 = 1460 for years. One day less is asked about, the exact limit is not.
const DurAgeCase kDurAges[] = {
    {"months_below", 2, 119, "나이약의 나이 금기가 4개월미만입니다.\r\n\r\n사용하시겠습니까?"},
    {"months_at_limit", 2, 120, ""},
    {"weeks_below", 1, 27, "나이약의 나이 금기가 4주미만입니다.\r\n\r\n사용하시겠습니까?"},
    {"weeks_at_limit", 1, 28, ""},
    {"years_below", 3, 1459, "나이약의 나이 금기가 4년미만입니다.\r\n\r\n사용하시겠습니까?"},
    {"years_at_limit", 3, 1460, ""},
};

class DurAges : public OrderTest, public ::testing::WithParamInterface<DurAgeCase> {};

TEST_P(DurAges, AskBelowTheLimitInItsUnit)
{
    const DurAgeCase &c = GetParam();
    setup.User.Etc_Dur_HakInAge_I = 1;
    rec.List.Age_ilSu_L = c.ageDays;
    // Replaces the fixture's look-up so that one master item serves three units. Holding c by
    // reference is fine because the parameter outlives the test body.
    svc.find = [&c](const QString &, const QString &code, Class_W_Rec_Medi &m) {
        const bool found = fixtureItem(code, m);
        m.DurAgeSw_I = c.unit;
        return found;
    };
    enter(doctor(), 2, QStringLiteral("AGE1"));
    // With no message the joined text is empty, so one comparison covers both outcomes.
    EXPECT_EQ(msgs->texts().join(QString()), u(c.question));
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, DurAges, ::testing::ValuesIn(kDurAges), orvtest::caseName);

TEST_F(OrderTest, AgeCheckOnlyWhenEnteredAtOrderEntry)
{
    // With setting 2 there is no question at entry, although 10 days is far below the 120-day
    // limit.
    setup.User.Etc_Dur_HakInAge_I = 2;
    rec.List.Age_ilSu_L = 10;
    enter(doctor(), 2, QStringLiteral("AGE1"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// ---- Dose, days, usage and flag

struct DoseCase {
    const char *name;
    ChartVariant variant;
    int row;
    const char *code;
    // Above 0 the test also gives the usage X1; at 0 the rule has to find dose, days and usage by
    // itself.
    float givenDos;
    bool keepEdited;
    // Age as the patient panel shows it. The bands compare this text as a number, so 3.05 falls
    // under the bound 5.
    const char *age;
    const char *defYb;
    // expected columns 3, 4, 5, 6
    const char *dos;
    const char *day;
    const char *yb;
    const char *ps;
};

// The row 3 cases start with 2, 5, BID in the line above and 3, 7, QID in the row itself, which
// tells the sources apart. Kept values win when the setting is on, then a fitting band, then the
// line above. Age 120 exceeds both bands and so yields 2, 5, BID. The injections ignore the oral
// line above and get 1 and 1 without usage. Row 2 has no order line above it and falls back to 1
// and 1.
const DoseCase kDoses[] = {
    {"given_dose_and_outside_flag", kDoc, 2, "A100", 2, false, "40.03", "", "2", "5", "X1", "1"},
    {"row_two_defaults_with_default_usage", kDoc, 2, "A100", 0, false, "40.03", "TID", "1", "1", "TID", "1"},
    {"row_two_administration_no_default_usage", kAdm, 2, "A100", 0, false, "40.03", "TID", "1", "1", "", "1"},
    {"row_two_procedure", kDoc, 2, "P26", 0, false, "40.03", "TID", "1", "1", "", "0"},
    {"kept_on_re_entry", kDoc, 3, "A100", 0, true, "40.03", "", "3", "7", "QID", "0"},
    {"band_of_the_age", kDoc, 3, "BAND", 0, false, "3.05", "", "0.5", "3", "TID", "1"},
    {"band_upper_bound_included", kDoc, 3, "BAND", 0, false, "5", "", "0.5", "3", "TID", "1"},
    {"no_band_qualifies_copies_above", kDoc, 3, "BAND", 0, false, "120", "", "2", "5", "BID", "1"},
    {"copied_from_nearest_line_of_the_class", kDoc, 3, "A200", 0, false, "40.03", "", "2", "5", "BID", "1"},
    {"injection_outside_flag_by_class_17", kDoc, 3, "INJ1", 0, false, "40.03", "", "1", "1", "", "1"},
    {"other_injection_in_house", kDoc, 3, "INJ2", 0, false, "40.03", "", "1", "1", "", "0"},
};

class Doses : public OrderTest, public ::testing::WithParamInterface<DoseCase> {};

TEST_P(Doses, LadderPicksTheFirstRuleThatApplies)
{
    const DoseCase &c = GetParam();
    ChartScreen &s = screen(c.variant);
    setup.User.Cho_EditDosDayUse_B = c.keepEdited;
    setup.User.Cho_DefYB_T = QString::fromLatin1(c.defYb);
    s.Panel_W_Inf.at(3) = QString::fromLatin1(c.age);
    // Row 1 is the head row, so an entry in row 2 has nothing to copy; these lines are needed for
    // row 3 alone.
    if (c.row == 3) {
        line(s, 2, "A900", 12, 2, 5, "BID");
        s.Sp_W_Slip.setText(3, 3, QStringLiteral("3"));
        s.Sp_W_Slip.setText(3, 4, QStringLiteral("7"));
        // The trailing blank is deliberate: the kept usage is expected back as QID.
        s.Sp_W_Slip.setText(3, 5, QStringLiteral("QID "));
    }
    OrderArgs args;
    args.dos = c.givenDos;
    // Passed in all cases, yet the row 2 defaults show 1 day: the given days do not count without
    // a given dose.
    args.day = 5;
    args.yb = c.givenDos > 0 ? QStringLiteral("X1") : QString();
    enter(s, c.row, QString::fromLatin1(c.code), args);
    EXPECT_EQ(QStringList({cell(s, c.row, 3), cell(s, c.row, 4), cell(s, c.row, 5), cell(s, c.row, 6)}),
              QStringList({QString::fromLatin1(c.dos), QString::fromLatin1(c.day), QString::fromLatin1(c.yb),
                           QString::fromLatin1(c.ps)}));
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, Doses, ::testing::ValuesIn(kDoses), orvtest::caseName);

TEST_F(OrderTest, WeightBandsReadTheLastWeight)
{
    svc.find = [](const QString &, const QString &code, Class_W_Rec_Medi &m) {
        const bool found = fixtureItem(code, m);
        // Turns the same two bands from age into weight bands.
        m.AgeWt_I = 2;
        return found;
    };
    rec.Head.LastWt_S = 4.5;
    ChartScreen &s = doctor();
    // As an age, 40 would land in the second band and give 2 and BID. Seeing 0.5 and TID therefore
    // proves that the weight of 4.5 was used.
    s.Panel_W_Inf.at(3) = QStringLiteral("40");
    enter(s, 2, QStringLiteral("BAND"));
    // Row 2's defaults still follow the band: dose and days 1, no usage.
    EXPECT_EQ(cell(s, 2, 3), QStringLiteral("0.5"));
    EXPECT_EQ(cell(s, 2, 5), QStringLiteral("TID"));
}

// A drug price of zero is a notice and not a refusal: the line is entered all the same.
TEST_F(OrderTest, ZeroPriceDrugWarnsAndIsEntered)
{
    ChartScreen &s = doctor();
    const OrderResult r = enter(s, 2, QStringLiteral("ZERO"));
    EXPECT_EQ(r.end, OrderEnd::Entered);
    EXPECT_EQ(msgs->texts(), QStringList{u("영원약의 재료대가 '0'입니다. 삭제된 약인지 제약회사에 문의하세요.")});
    EXPECT_EQ(msgs->titles(), QStringList{u("주의!")});
}

// ZADD and its add-on ZERO both have price 0. The notices are collected over the nested entry, the
// main item first, and the add-on takes row 3.
TEST_F(OrderTest, ZeroPriceNoticesOfTheItemAndItsAddOnsComeBackInLineOrder)
{
    ChartScreen &s = doctor();
    // Direct call, so that the notices are seen in the result before anything shows them.
    const OrderResult r = orv::chart::Slip_Code_Enter(s, 2, QStringLiteral("ZADD"), {}, svc, setup, rec);
    EXPECT_TRUE(msgs->shown().isEmpty());
    const auto notice = [](const char *name) {
        return Verdict::told(u(name) + u("의 재료대가 '0'입니다. 삭제된 약인지 제약회사에 문의하세요."), u("주의!"),
                             Msg::Information);
    };
    EXPECT_EQ(r.end, OrderEnd::Entered);
    EXPECT_EQ(r.lastRow, 3);
    EXPECT_EQ(r.notices, (QList<Verdict>{notice("영원부가약"), notice("영원약")}));
}

TEST_F(OrderTest, ZeroPriceNoticeStaysWhenAnAddOnIsCancelled)
{
    ChartScreen &s = doctor();
    // This line lies below the row the add-on would take and still counts as a duplicate, which
    // brings up the question to cancel.
    line(s, 5, "ZERO", 12);
    msgs->answer(Msg::Cancel);
    const OrderResult r = orv::chart::Slip_Code_Enter(s, 2, QStringLiteral("ZADD"), {}, svc, setup, rec);
    ASSERT_EQ(msgs->shown().size(), 1); // only the duplicate question about the add-on
    EXPECT_EQ(r.end, OrderEnd::Refused);
    // The main item's notice survives the cancel; the add-on was stopped before adding its own.
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_EQ(r.notices.first().text, u("영원부가약의 재료대가 '0'입니다. 삭제된 약인지 제약회사에 문의하세요."));
}

// ---- Surcharge marks

struct SurchargeCase {
    const char *name;
    ChartVariant variant;
    const char *code;
    // The visit kind chosen on the screen. In the doctor's chart, kinds 1 and 3 let a class 18
    // item be marked, while 4 and 6 do not.
    int kind;
    int hour;
    int minute;
    // Text of the head row's column 2; a time in it stands for a night visit already noted.
    const char *note;
    const char *yb;
    // Whether the night panel is expected to open, which happens when the clock calls for a mark
    // but the note has no time yet.
    bool panel;
};

// The mark is 10000 for night and 20000 for a holiday. Clinic hours are 09:00 to 18:00, so 08:30
// and 21:00 count as night while 18:00 sharp does not. For the night kinds 2 and 5 the time in the
// note decides and not the clock: at 12:00, a note of 21:30 is marked and one of 12:30 is not. The
// administration screen ignores the current time, leaves class 29 unmarked and treats class 18
// like other procedures.
const SurchargeCase kSurcharges[] = {
    {"return_visit_at_night_opens_panel", kDoc, "P26", 4, 21, 0, "2005-08-22", "10000", true},
    {"return_visit_at_night_with_time", kDoc, "P26", 4, 21, 0, "2005-08-22(21:00심야진료)", "10000", false},
    {"clinic_end_included", kDoc, "P26", 4, 18, 0, "2005-08-22", "", false},
    {"before_clinic_start", kDoc, "P26", 1, 8, 30, "2005-08-22", "10000", true},
    {"daytime", kDoc, "P26", 1, 12, 0, "2005-08-22", "", false},
    {"class_18_first_visit", kDoc, "P18", 1, 21, 0, "2005-08-22(21:00심야진료)", "10000", false},
    {"class_18_return_visit", kDoc, "P18", 4, 21, 0, "2005-08-22", "", false},
    {"class_14_never", kDoc, "P14", 3, 12, 0, "2005-08-22(공휴)", "", false},
    {"cast_class_29", kDoc, "P29", 3, 12, 0, "2005-08-22(공휴)", "20000", false},
    {"night_kind_by_note_time", kDoc, "P26", 5, 12, 0, "2005-08-22(21:30심야진료)", "10000", false},
    {"night_kind_note_in_hours", kDoc, "P26", 5, 12, 0, "2005-08-22(12:30심야진료)", "", false},
    {"night_kind_note_from_reception", kDoc, "P26", 2, 12, 0, "2005-08-22(18:30:00심야진료-접수)", "10000", false},
    {"holiday_kind", kDoc, "P26", 6, 12, 0, "2005-08-22(공휴)", "20000", false},
    {"class_18_holiday_first_visit", kDoc, "P18", 3, 12, 0, "2005-08-22(공휴)", "20000", false},
    {"class_18_holiday_return_visit", kDoc, "P18", 6, 12, 0, "2005-08-22(공휴)", "", false},
    {"drug_never", kDoc, "A100", 6, 12, 0, "2005-08-22(공휴)", "", false},
    {"admin_no_current_time_rule", kAdm, "P26", 4, 21, 0, "2005-08-22", "", false},
    {"admin_night_kind", kAdm, "P26", 5, 12, 0, "2005-08-22(21:30심야진료)", "10000", false},
    {"admin_class_29_not_marked", kAdm, "P29", 3, 12, 0, "2005-08-22(공휴)", "", false},
    {"admin_class_18_like_others", kAdm, "P18", 6, 12, 0, "2005-08-22(공휴)", "20000", false},
};

class Surcharges : public OrderTest, public ::testing::WithParamInterface<SurchargeCase> {};

TEST_P(Surcharges, ProceduresTakeTheMarkOfTheVisitKind)
{
    const SurchargeCase &c = GetParam();
    // Overrides the noon set by SetUp and has to come before the entry, which reads the clock.
    Clock::setFixed(QDateTime(QDate(2005, 8, 22), QTime(c.hour, c.minute)));
    ChartScreen &s = screen(c.variant);
    s.Combo_W_Slip.at(1) = c.kind;
    s.Sp_W_Slip.setText(1, 2, u(c.note));
    enter(s, 2, QString::fromLatin1(c.code));
    EXPECT_EQ(cell(s, 2, 5), QString::fromLatin1(c.yb));
    EXPECT_EQ(nightPanels, c.panel ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, Surcharges, ::testing::ValuesIn(kSurcharges), orvtest::caseName);

struct SaturdayCase {
    const char *name;
    const char *saturdayStart;
    const char *weekdayStart;
    const char *yb;
};

// All three cases enter at 14:00. A Saturday start of 13:00 has passed, so the mark is set. With
// both starts blank the clinic end of 18:00 applies and there is no mark. With just the weekday
// start of 13:30 that one is used, and the mark is set.
const SaturdayCase kSaturdays[] = {
    {"saturday_start_set", "13:00", "", "10000"},
    {"blank_falls_back_to_clinic_end", "", "", ""},
    {"blank_falls_back_to_weekday_start", "", "13:30", "10000"},
};

class Saturdays : public OrderTest, public ::testing::WithParamInterface<SaturdayCase> {};

TEST_P(Saturdays, BlankSaturdayStartFollowsTheWeekdayRule)
{
    const SaturdayCase &c = GetParam();
    // 2005-08-20 is a Saturday. The slip date and the head row's note are moved to the same day
    // below so that they agree with the clock.
    Clock::setFixed(QDateTime(QDate(2005, 8, 20), QTime(14, 0)));
    jin().TimeSimyaSaturdayHeng_T = QString::fromLatin1(c.saturdayStart);
    jin().TimeSimyaHeng_T = QString::fromLatin1(c.weekdayStart);
    ChartScreen &s = doctor();
    s.DateCombo_W_Slip = QStringLiteral("20050820");
    s.Combo_W_Slip.at(1) = 4;
    s.Sp_W_Slip.setText(1, 2, u("2005-08-20(14:00심야진료)"));
    enter(s, 2, QStringLiteral("P26"));
    EXPECT_EQ(cell(s, 2, 5), QString::fromLatin1(c.yb));
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, Saturdays, ::testing::ValuesIn(kSaturdays), orvtest::caseName);

TEST_F(OrderTest, GivenUsageReplacesTheMarkAndDefaultFillsOralDrugs)
{
    Clock::setFixed(QDateTime(QDate(2005, 8, 22), QTime(21, 0)));
    ChartScreen &s = doctor();
    s.Combo_W_Slip.at(1) = 4;
    s.Sp_W_Slip.setText(1, 2, u("2005-08-22(21:00심야진료)"));
    OrderArgs args;
    // With the same kind, time and note, the surcharge cases expect 10000 in this column; a usage
    // given by the caller takes its place.
    args.yb = QStringLiteral("U1");
    enter(s, 2, QStringLiteral("P26"), args);
    EXPECT_EQ(cell(s, 2, 5), QStringLiteral("U1"));
}

// ---- Price columns

TEST_F(OrderTest, PointItemIsPricedByTheUnitValue)
{
    ChartScreen &s = doctor();
    OrderArgs args;
    args.dos = 2;
    args.day = 3;
    enter(s, 2, QStringLiteral("PT01"), args);
    EXPECT_EQ(cell(s, 2, 8), QStringLiteral("50.5"));
    EXPECT_EQ(cell(s, 2, 9), QStringLiteral("3560.25"));
    EXPECT_EQ(cell(s, 2, 10), QStringLiteral("21361.5"));
    EXPECT_EQ(cell(s, 2, 13), QStringLiteral("1"));
    EXPECT_EQ(cell(s, 2, 25), QStringLiteral("50.5"));
}

TEST_F(OrderTest, PricedItemWritesEveryColumn)
{
    ChartScreen &s = doctor();
    OrderArgs args;
    args.dos = 2;
    args.day = 3;
    enter(s, 2, QStringLiteral("A100"), args);
    // Position n in the list, counted from 1, is column n. Columns meant to stay blank are listed
    // too, so a stray write fails the test. The amount in column 10 is 100 x 2 x 3 = 600; column 8
    // is blank because this item has no points.
    const QStringList expected = {"A100", u("아스피린"), "2", "3", "", "1", "YA100", "", "100", "600",
                                  "", "", "0", "", "", "", "", "3", "", "12", "0", "0", "3", "100"};
    QStringList got;
    for (int col = 1; col <= 24; ++col)
        got << cell(s, 2, col);
    EXPECT_EQ(got, expected);
}

TEST_F(OrderTest, AdministrationLeavesTheContraindicationColumns)
{
    ChartScreen &s = screen(kAdm);
    enter(s, 2, QStringLiteral("DUR1"));
    // Joined so that one comparison proves three columns blank.
    EXPECT_EQ(cell(s, 2, 37) + cell(s, 2, 38) + cell(s, 2, 40), QString());
    // Shows that the line was really entered; otherwise the blank columns would prove nothing.
    EXPECT_EQ(cell(s, 2, 1), QStringLiteral("DUR1"));
}

// ---- Outsourced tests

struct OutsourcedCase {
    const char *name;
    // True takes the laboratory number stored with the item for the department, false the single
    // number from the claim settings.
    bool perDepartment;
    const char *kwa;
    const char *col15;
    const char *col35;
    const char *col21;
};

// The leading 01 or 02 of the department text selects the item's number. LAB1 has none for 02, so
// that line gets neither mark nor laboratory and column 21 stays 0, although a claim laboratory is
// configured. The numbers 4 and 3 in column 21 tell the two sources apart.
const OutsourcedCase kOutsourced[] = {
    {"per_department_number", true, "01.내과", "/L", "11111111", "4"},
    {"per_department_blank", true, "02.신경과", "", "", "0"},
    {"laboratory_of_the_claims", false, "02.신경과", "/L", "99999999", "3"},
};

class Outsourced : public OrderTest, public ::testing::WithParamInterface<OutsourcedCase> {};

TEST_P(Outsourced, ColumnsBySetting)
{
    const OutsourcedCase &c = GetParam();
    setup.Kwa(1).Ask.SutakKwaAsk_B = c.perDepartment;
    setup.Kwa(1).Ask.SutakHospitalNumber_T = QStringLiteral("99999999");
    ChartScreen &s = doctor();
    s.Panel_W_Kwa = u(c.kwa);
    enter(s, 2, QStringLiteral("LAB1"));
    EXPECT_EQ(QStringList({cell(s, 2, 15), cell(s, 2, 35), cell(s, 2, 21)}),
              QStringList({QString::fromLatin1(c.col15), QString::fromLatin1(c.col35), QString::fromLatin1(c.col21)}));
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, Outsourced, ::testing::ValuesIn(kOutsourced), orvtest::caseName);

// ---- Physiotherapy short codes

TEST_F(OrderTest, PhysiotherapyCodeLooksUpTheSetupFeeCode)
{
    setup.User.User_DrName_T = u("김의사");
    // Rows 2 and 3 below hold the same code apart from letter case, so the duplicate question is
    // turned off.
    setup.User.Cho_DuplicateCheck_B = true;
    ChartScreen &s = doctor();
    s.Sp_W_PhysicSetup.setMaxRows(1);
    s.Sp_W_PhysicSetup.setMaxCols(3);
    // Setup row for -PA-1: the part before the second dash, the part after it, and the fee code to
    // look up. The lower-case a and the blank after 1 check that matching ignores both.
    s.Sp_W_PhysicSetup.setText(1, 1, QStringLiteral("a"));
    s.Sp_W_PhysicSetup.setText(1, 2, QStringLiteral("1 "));
    s.Sp_W_PhysicSetup.setText(1, 3, QStringLiteral("PHY1"));
    s.PhysicSetupMaxRow_I = 1;
    enter(s, 2, QStringLiteral("-PA-1"));
    EXPECT_EQ(looked, QStringList{QStringLiteral("PHY1")});
    // The typed short code stays in column 1, and the fee code that was looked up goes to column
    // 35.
    EXPECT_EQ(cell(s, 2, 1), QStringLiteral("-PA-1"));
    EXPECT_EQ(cell(s, 2, 35), QStringLiteral("PHY1"));
    // Without a given usage the column gets P and the doctor's name; the entry in row 3 shows that
    // a given usage replaces it.
    EXPECT_EQ(cell(s, 2, 5), u("P김의사"));
    OrderArgs args;
    args.yb = QStringLiteral("Y1");
    enter(s, 3, QStringLiteral("-Pa-1"), args);
    EXPECT_EQ(cell(s, 3, 5), QStringLiteral("Y1"));
    // Emptied so that the next entry can be shown to make no master look-up: a short code missing
    // from the setup ends as Unknown right away and the cursor moves on to the next row.
    looked.clear();
    const OrderResult none = enter(s, 4, QStringLiteral("-PB-9"));
    EXPECT_EQ(none.end, OrderEnd::Unknown);
    EXPECT_TRUE(looked.isEmpty());
    EXPECT_EQ(cell(s, 4, 1), QString());
    EXPECT_EQ(cursorAt(s), QStringLiteral("5,1"));
}

// ---- Add-on codes

struct AddOnCase {
    const char *name;
    ChartVariant variant;
    short askSwVer;
    // Passed as notAddMediDis; -1 holds back both the add-on item and the add-on diagnosis.
    short notAdd;
    int addOnRow;       // 0: not entered
    bool diagnosis;
};

// Row 3 is taken, so the add-on of the line in row 2 lands in row 4. A version value of -1 keeps
// diagnoses out in the doctor's chart but not on the administration screen.
const AddOnCase kAddOns[] = {
    {"below_a_taken_row", kDoc, 0, 0, 4, true},
    {"certification_mode_no_diagnoses", kDoc, -1, 0, 4, false},
    {"administration_always_diagnoses", kAdm, -1, 0, 4, true},
    {"left_out_by_the_caller", kDoc, 0, -1, 0, false},
};

class AddOns : public OrderTest, public ::testing::WithParamInterface<AddOnCase> {};

TEST_P(AddOns, GoIntoFreeRowsAndTheDiagnosisGrid)
{
    const AddOnCase &c = GetParam();
    setup.Kwa(1).Hos.AskSwVer_I = c.askSwVer;
    ChartScreen &s = screen(c.variant);
    line(s, 3, "KEEP", 26);
    OrderArgs args;
    args.dos = 3;
    args.day = 2;
    args.notAddMediDis = c.notAdd;
    const OrderResult r = enter(s, 2, QStringLiteral("ADD"), args);
    EXPECT_EQ(cell(s, 3, 1), QStringLiteral("KEEP"));
    EXPECT_EQ(r.lastRow, c.addOnRow == 0 ? 2 : c.addOnRow);
    if (c.addOnRow > 0) {
        EXPECT_EQ(cell(s, c.addOnRow, 1), QStringLiteral("A200"));
        // Copied from the oral drug above, the entered line.
        EXPECT_EQ(cell(s, c.addOnRow, 3), QStringLiteral("3"));
        EXPECT_EQ(cell(s, c.addOnRow, 4), QStringLiteral("2"));
    }
    EXPECT_EQ(s.Sp_W_Dis.text(1, 1), c.diagnosis ? QStringLiteral("J20.9") : QString());
    // The cursor goes to the dose cell of the last line entered, which is the add-on's row when
    // there is one.
    EXPECT_EQ(cursorAt(s), QStringLiteral("%1,3").arg(r.lastRow));
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, AddOns, ::testing::ValuesIn(kAddOns), orvtest::caseName);

// INJ2 is an injection, and alone it would get 1 and 1, as the dose cases show. As an add-on it
// takes 4 and 6 from the line that brought it in, not the 1 and 1 of row 2.
TEST_F(OrderTest, AddOnTakesTheDoseOfTheLineBeforeIt)
{
    ChartScreen &s = doctor();
    line(s, 2, "A900", 12);
    OrderArgs args;
    args.dos = 4;
    args.day = 6;
    enter(s, 3, QStringLiteral("ADDX"), args);
    EXPECT_EQ(cell(s, 4, 1), QStringLiteral("INJ2"));
    EXPECT_EQ(cell(s, 4, 3), QStringLiteral("4"));
    EXPECT_EQ(cell(s, 4, 4), QStringLiteral("6"));
}

// The entered line fills the last row. The add-on is dropped without adding a row to the grid, and
// lastRow stays on the entered line.
TEST_F(OrderTest, AddOnPastTheLastRowIsNotEntered)
{
    ChartScreen &s = doctor();
    const int last = s.Sp_W_Slip.MaxRows();
    const OrderResult r = enter(s, last, QStringLiteral("ADD"));
    EXPECT_EQ(r.lastRow, last);
    EXPECT_EQ(s.Sp_W_Slip.MaxRows(), last);
}

// The add-on A200 already stands in row 5, so it is questioned. Cancel ends the entry as Refused
// but undoes only the add-on: row 2 stays, row 3 is left empty with the cursor on it, and the
// add-on diagnosis is not written.
TEST_F(OrderTest, CancelOfAnAddOnKeepsTheEnteredLine)
{
    ChartScreen &s = doctor();
    line(s, 5, "A200", 12);
    msgs->answer(Msg::Cancel);
    const OrderResult r = enter(s, 2, QStringLiteral("ADD"));
    EXPECT_EQ(r.end, OrderEnd::Refused);
    EXPECT_EQ(cell(s, 2, 1), QStringLiteral("ADD"));
    EXPECT_EQ(cell(s, 3, 1), QString());
    EXPECT_EQ(cursorAt(s), QStringLiteral("3,1"));
    EXPECT_EQ(s.Sp_W_Dis.text(1, 1), QString());
}

// ---- Codes the master lacks

struct UnknownCase {
    const char *name;
    const char *typed;
    const char *disRow1;
    const char *cursor;
    OrderEnd end;
};

// A code missing from the item master is tried as a diagnosis. j20.9 is found and goes to the
// diagnosis grid, and the cursor stays on row 4, which is free again. QQQ is in neither master,
// and the cursor moves on to row 5.
const UnknownCase kUnknown[] = {
    {"diagnosis_code", "j20.9", "J20.9", "4,1", OrderEnd::Diagnosis},
    {"neither", "QQQ", "", "5,1", OrderEnd::Unknown},
};

class Unknown : public OrderTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(Unknown, GoesTheDiagnosisWay)
{
    const UnknownCase &c = GetParam();
    // Switched on so that the zero count below shows that these two ends do not ask for new
    // prices.
    setup.User.SuNap_AutoCalc_B = true;
    ChartScreen &s = doctor();
    const OrderResult r = enter(s, 4, QString::fromLatin1(c.typed));
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(s.Sp_W_Dis.text(1, 1).toUpper(), QString::fromLatin1(c.disRow1));
    EXPECT_EQ(cell(s, 4, 1), QString());
    EXPECT_EQ(cursorAt(s), QString::fromLatin1(c.cursor));
    EXPECT_EQ(reprices, 0);
}
INSTANTIATE_TEST_SUITE_P(OrderEntry, Unknown, ::testing::ValuesIn(kUnknown), orvtest::caseName);

// ---- Cursor and re-pricing

TEST_F(OrderTest, TextItemsPutTheCursorOnTheName)
{
    enter(doctor(), 2, QStringLiteral("TXT"));
    EXPECT_EQ(cursorAt(doctor()), QStringLiteral("2,2"));
    // This replaces the doctor's screen with a new one, so the second cursor owes nothing to the
    // first entry.
    enter(screen(kAdm), 2, QStringLiteral("TXT"));
    EXPECT_EQ(cursorAt(screen(kAdm)), QStringLiteral("2,3"));
}

TEST_F(OrderTest, BlankCodeOnTheLastRowRepricesOnly)
{
    setup.User.SuNap_AutoCalc_B = true;
    ChartScreen &s = doctor();
    const int last = s.Sp_W_Slip.MaxRows();
    // Takes the column first and then the row, the reverse of setText and of the text cursorAt()
    // returns.
    s.Sp_W_Slip.setActiveCell(1, last);
    const OrderResult r = enter(s, last, QString());
    EXPECT_EQ(r.end, OrderEnd::Blank);
    // There is no row below to move to, so the cursor stays where it was while the prices are
    // still worked out again.
    EXPECT_EQ(cursorAt(s), QStringLiteral("%1,1").arg(last));
    EXPECT_EQ(reprices, 1);
}

// Puts a known total into the cell where the re-pricing looks for it, so the test follows the
// total's path and not the fee arithmetic.
class FixedTotal : public FeeEngine
{
public:
    void SumSpread_In(SpreadModel &grid) override { grid.setText(1, 16, QStringLiteral("15,300")); }
};

TEST_F(OrderTest, RepricingWritesTheTotalIntoTheHeadRow)
{
    setup.User.SuNap_AutoCalc_B = true;
    // The real re-pricing takes the place of the fixture's counting stub.
    svc.reprice = Slip_Reprice;
    installFeeEngine(std::make_unique<FixedTotal>());
    ChartScreen &s = doctor();
    enter(s, 2, QStringLiteral("A100"));
    // The engine slot is shared between tests, so the built-in engine goes back in before the
    // checks run.
    installFeeEngine(std::make_unique<FeeEngine>());
    EXPECT_EQ(cell(s, 1, 5), QStringLiteral("15,300"));
    // ChartRec() is the shared record and not the fixture's rec; the re-pricing fills it from the
    // screen. Row 1 is the head row, so the order in row 2 becomes Slip(1).
    EXPECT_EQ(ChartRec().List.Age_T, QStringLiteral("40.03"));
    EXPECT_EQ(ChartRec().Slip(1).Code_T, QStringLiteral("A100"));
}

// A test that installs its own engine and takes it away again with nullptr
// leaves the built-in form to the next one, never its own (which may point
// at that test's counters).
TEST(FeeEngineSlot, NoEngineInstalledIsTheBuiltInForm)
{
    installFeeEngine(std::make_unique<FixedTotal>());
    installFeeEngine(nullptr);
    SpreadModel grid;
    grid.setMaxRows(1);
    // Wide enough for column 16, the cell FixedTotal would write if it were still installed.
    grid.setMaxCols(16);
    Fee_Engine().SumSpread_In(grid);
    EXPECT_EQ(grid.text(1, 16), QString()) << "the built-in form leaves the grid alone";
    // typeid on a reference to a class with virtual methods gives the type of the object itself,
    // so a leftover derived engine would be noticed.
    EXPECT_EQ(typeid(Fee_Engine()), typeid(FeeEngine));
}

TEST_F(OrderTest, NoRowPastTheTwoHundredthLine)
{
    ChartScreen &s = doctor();
    // The grid is given the extra row, so it is the limit of the rule and not the size of the grid
    // that stops the entry. A lastRow of 0 means that no line was written.
    s.Sp_W_Slip.setMaxRows(kSlipMaxRows + 1);
    const OrderResult r = enter(s, kSlipMaxRows + 1, QStringLiteral("A100"));
    EXPECT_EQ(r.lastRow, 0);
    EXPECT_EQ(cell(s, kSlipMaxRows + 1, 1), QString());
}

// The time comes back as hours x 100 + minutes, so 21:30 is 2130. Seconds are ignored, and a note
// without a time gives 0.
TEST(NightCareTime, FromTheNotesTimeCharacters)
{
    EXPECT_EQ(nightCareTime(u("2005-08-22(21:30심야진료)")), 2130);
    EXPECT_EQ(nightCareTime(u("2005-08-22(18:30:00심야진료-접수)")), 1830);
    EXPECT_EQ(nightCareTime(u("2005-08-22(공휴)")), 0);
    EXPECT_EQ(nightCareTime(u("2005-08-22")), 0);
}

} // namespace
