/*
 * Tests the chart-saving rules by feeding small hand-built charts to free functions and comparing
 * the text, cells or verdict that come back. Rules with many variants are table-driven: each row
 * of a case array becomes one run of a TEST_P body, which builds its own record or screen from the
 * row, so a new variant usually needs only a new row. The remaining tests go through several steps
 * on one object, and their later expectations depend on the earlier calls. Dur_Dim() and
 * Public_Dim() are shared state outside those objects, so tests that write to them also clear what
 * they wrote.
 */
#include "support/cases.h"

#include "app/base/publicstate.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"
#include "chart/save/chartsave.h"
#include "chart/save/savecommands.h"
#include "chart/screen/chartscreen.h"
#include "masterdata/dur/durdim.h"

#include <gtest/gtest.h>

using orvtest::u;

namespace {

// One call of slipSortKey and the eight-character key it must give. The categories are text, as in
// the grid, so empty and space-padded values can be tried too.
struct SortKeyCase {
    const char *name;
    short option;
    int row;
    const char *code;
    const char *lineName;
    const char *insurance;
    const char *general;
    const char *key;
};

// In the category layout the key is a group digit, two digits of insurance, two of general and
// three of row: option 2 with 12, 3 and row 12 gives 2-12-03-012. Only the last three row digits
// are kept, so row 1012 also ends in 012, and an empty insurance becomes 00. Symptoms lead with 1
// under options 1 and 2 but with 2 under 3 and 4, where drugs take the 1 instead. A blank line
// gets 30000000 whatever its row.
const SortKeyCase kSortKeys[] = {
    {"blank_row_last", 2, 7, "", " ", "", "", "30000000"},
    {"symptom_first_option_1", 1, 3, "", "기침", "", "", "10000003"},
    {"symptom_first_option_2", 2, 3, "", "기침", "", "", "10000003"},
    {"symptom_last_option_3", 3, 3, "", "기침", "", "", "20000003"},
    {"symptom_last_option_4", 4, 3, "", "기침", "", "", "20000003"},
    {"drug_entry_order_option_1", 1, 12, "A100", "약", "12", "3", "20000012"},
    {"drug_by_category_option_2", 2, 12, "A100", "약", "12", "3", "21203012"},
    {"drug_by_category_option_3", 3, 1012, "A100", "약", "16", "5", "11605012"},
    {"drug_by_category_option_4", 4, 5, "A100", "약", "", " 7", "10007005"},
};

class SortKeys : public ::testing::TestWithParam<SortKeyCase>
{
};

// An age limit, the visit date it is checked on and the warning expected; an empty sentence means
// no warning.
struct AgeCase {
    const char *name;
    short limit;
    short unit;
    const char *ymd; // the patient was born on 2005-06-01
    const char *sentence;
};

// The limit is exclusive: on 8 June the patient is seven days old and no longer under one week.
// Unit 1 counts weeks, 2 months and 9 falls to years, while 0 turns the check off even for a
// one-day-old. On 30 July the patient is 59 days old, just below two months of thirty days.
const AgeCase kAges[] = {
    {"six_days_under_one_week", 1, 1, "20050607", "약의 나이 금기가 1주미만입니다."},
    {"seven_days_not_under", 1, 1, "20050608", ""},
    {"months_unit_thirty_days", 2, 2, "20050730", "약의 나이 금기가 2개월미만입니다."},
    {"years_for_other_units", 1, 9, "20060531", "약의 나이 금기가 1년미만입니다."},
    {"no_unit_no_check", 1, 0, "20050602", ""},
};

class AgeLimits : public ::testing::TestWithParam<AgeCase>
{
};

} // namespace

TEST_P(SortKeys, Key)
{
    const SortKeyCase &c = GetParam();
    EXPECT_EQ(orv::chart::slipSortKey(c.option, c.row, u(c.code), u(c.lineName), u(c.insurance), u(c.general)),
              u(c.key));
}

INSTANTIATE_TEST_SUITE_P(Options, SortKeys, ::testing::ValuesIn(kSortKeys), orvtest::caseName);

TEST(SortOrderLines, SymptomsFirstThenEntryOrderBlankLast)
{
    // Row 4 is left blank between the two drugs so that the sort has a gap to close. Row 1 stays
    // outside the expectations.
    orv::chart::ChartScreen s(orv::chart::ChartVariant::Doctor);
    s.Sp_W_Slip.setMaxRows(5);
    s.Sp_W_Slip.setText(2, 2, u("증상"));
    s.Sp_W_Slip.setText(3, 1, QStringLiteral("A1"));
    s.Sp_W_Slip.setText(5, 1, QStringLiteral("A2"));
    // A value in a far column shows that the whole row moves with its code, not just the leading
    // cells.
    s.Sp_W_Slip.setText(5, 30, QStringLiteral("7"));
    orv::chart::sortOrderLines(s.Sp_W_Slip, 1);
    EXPECT_EQ(s.Sp_W_Slip.text(2, 2), u("증상"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 1), QStringLiteral("A1"));
    EXPECT_EQ(s.Sp_W_Slip.text(4, 1), QStringLiteral("A2"));
    EXPECT_EQ(s.Sp_W_Slip.text(4, 30), QStringLiteral("7"));
    // Column 0 receives the sort key, so the blank line, now last, shows the blank key there.
    EXPECT_EQ(s.Sp_W_Slip.text(5, 0), QStringLiteral("30000000"));

    // Option 0 must leave the grid alone; the key cell is emptied first because the previous sort
    // filled it.
    s.Sp_W_Slip.setText(2, 0, QString());
    orv::chart::sortOrderLines(s.Sp_W_Slip, 0);
    EXPECT_EQ(s.Sp_W_Slip.text(2, 0), QString());
}

TEST_P(AgeLimits, Sentence)
{
    const AgeCase &c = GetParam();
    ChartRecord rec;
    rec.Head.Ymd_t = QString::fromLatin1(c.ymd);
    // The first six digits are the birth date and the seventh, 3, places it in the 2000s, giving
    // 2005-06-01.
    rec.Head.JuMin_T = QStringLiteral("0506013123456");
    Class_W_Rec_Chart_Slip &l = rec.Slip(1);
    l.Sw_I = Class_W_Const::Slip_Medi_I;
    l.Nm_T = u("약");
    l.DurAge_I = c.limit;
    l.DurAgeSw_I = c.unit;
    EXPECT_EQ(orv::chart::contraindicationText(rec), u(c.sentence));
}

INSTANTIATE_TEST_SUITE_P(Units, AgeLimits, ::testing::ValuesIn(kAges), orvtest::caseName);

TEST(Contraindications, PairsInEitherOrderOnlyBetweenMarkedDrugs)
{
    // The pair is stored as AAAA then BBBB while the lines below carry BBBB first, so a match
    // proves that order does not matter. The stored keys match the leading four characters of the
    // longer ingredient codes.
    Dur_Dim().at(1) = orv::masterdata::Dur_Key_T(QStringLiteral("AAAA"), QStringLiteral("BBBB"));
    ChartRecord rec;
    // Name, ingredient code, mark and line kind. The third line drops out because its mark is N
    // and the fourth because its kind is 2, although both would pair with the first by code.
    const char *lines[][4] = {{"갑", "BBBB10", "Y", "3"}, {"을", "AAAA20", "Y", "5"}, {"병", "AAAA30", "N", "3"},
                              {"정", "AAAA40", "Y", "2"}};
    for (int i = 0; i < 4; ++i) {
        Class_W_Rec_Chart_Slip &l = rec.Slip(i + 1);
        l.Nm_T = u(lines[i][0]);
        l.BunSungBun_T = QString::fromLatin1(lines[i][1]);
        l.DurSw_T = QString::fromLatin1(lines[i][2]);
        l.Sw_I = short(QString::fromLatin1(lines[i][3]).toInt());
    }
    // The pair is reported once, in line order. The 을 after 은 is the second drug's name, not a
    // particle.
    EXPECT_EQ(orv::chart::contraindicationText(rec), u("갑의 성분(BBBB10)은을의 성분(AAAA20)과 병용금기의약품 입니다."));
    // The table outlives this test, so the pair has to go. EXPECT_EQ does not stop the test on
    // failure, so this line is still reached then.
    Dur_Dim().at(1).clear();
}

TEST(VisitDay, MarkedInTheMonthText)
{
    ChartRecord rec;
    rec.List.Ymd_t = QStringLiteral("20050601");
    // The month starts as a single space, so marking must first build the full 31-character text,
    // one character per day, even for June.
    rec.Month.setMonth_T(6, QStringLiteral(" "));
    EXPECT_EQ(orv::chart::markVisitDay(rec), 6);
    EXPECT_EQ(rec.Month.Month_T(6), QStringLiteral("1") + QString(30, QLatin1Char('0')));

    rec.List.Ymd_t = QStringLiteral("20050615");
    orv::chart::markVisitDay(rec);
    // Day 15 is added at position 15 (1 + 13 + 1) and the mark for day 1 survives.
    EXPECT_EQ(rec.Month.Month_T(6), QStringLiteral("1") + QString(13, QLatin1Char('0')) + QStringLiteral("1") +
                                        QString(16, QLatin1Char('0')));
}

TEST(InsuranceClasses, InpatientClasses)
{
    QList<short> inpatient;
    for (short c = 0; c <= 30; ++c)
        if (orv::chart::isInpatientClass(c))
            inpatient << c;
    // Between 6 and 29 only 12, 14, 16 and 18 are left out. The parentheses keep the macro from
    // splitting the list at its commas.
    EXPECT_EQ(inpatient, (QList<short>{6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
}

namespace {

struct NightCase {
    const char *name;
    int button;
    const char *cell;
    const char *time;
    bool checkEnd;
    const char *result;
    bool refused;
};

// Closing time itself counts, so 18:00 passes and 17:59 is refused when checkEnd is set. Without
// checkEnd an earlier time is accepted, but an impossible one such as 25:10 is still refused. A
// refusal returns the cell unchanged, including a mark it already had; an accepted button replaces
// or strips the old bracketed mark and keeps the date.
const NightCase kNights[] = {
    {"at_the_end_of_hours", 0, "2005-06-10", "18:00", true, "2005-06-10(18:00심야진료)", false},
    {"a_minute_early_refused", 0, "2005-06-10(공휴)", "17:59", true, "2005-06-10(공휴)", true},
    {"administration_takes_any_time", 0, "2005-06-10", "17:59", false, "2005-06-10(17:59심야진료)", false},
    {"invalid_time_refused", 0, "2005-06-10", "25:10", false, "2005-06-10", true},
    {"empty_box_removes", 0, "2005-06-10(19:00심야진료)", "__:__", true, "2005-06-10", false},
    {"holiday", 2, "2005-06-10(19:00심야진료)", "", true, "2005-06-10(공휴)", false},
    {"remove", 3, "2005-06-10(공휴)", "", true, "2005-06-10", false},
};

class NightPanel : public ::testing::TestWithParam<NightCase>
{
};

struct GeneralCase {
    const char *name;
    bool doctor;
    bool vaccine;
    bool uninsured;
    int insurance2; // the second coded line's categories
    int general2;
    bool switched;
};

// The first coded line is an injection (insurance 1, general 5).
const GeneralCase kGenerals[] = {
    {"injections_only", true, true, false, 0, 5, true},
    {"one_insured_line_prevents", true, true, false, 12, 5, false},
    {"doctor_vaccine_needs_injections", true, true, false, 0, 3, false},
    {"doctor_uninsured_only", true, false, true, 0, 3, true},
    {"administration_vaccine_rule_no_general_class", false, true, false, 1, 3, true},
    {"administration_has_no_uninsured_rule", false, false, true, 0, 3, false},
    {"options_off", true, false, false, 0, 5, false},
};

class GeneralClass : public ::testing::TestWithParam<GeneralCase>
{
};

} // namespace

TEST_P(NightPanel, Mark)
{
    const NightCase &c = GetParam();
    const orv::chart::NightMark m = orv::chart::nightMark(u(c.cell), c.button, QString::fromLatin1(c.time),
                                                          QStringLiteral("18:00"), c.checkEnd);
    EXPECT_EQ(m.cell, u(c.result));
    EXPECT_EQ(m.message, c.refused ? u("심야진료 가산시간을 확인하세요!!") : QString());
}

INSTANTIATE_TEST_SUITE_P(Buttons, NightPanel, ::testing::ValuesIn(kNights), orvtest::caseName);

TEST_P(GeneralClass, Switch)
{
    const GeneralCase &c = GetParam();
    orv::chart::ChartScreen s(c.doctor ? orv::chart::ChartVariant::Doctor : orv::chart::ChartVariant::Administration);
    // Slots 1 and 2 start non-zero so that the switch, which zeroes both, can be told apart from a
    // chart left as it was.
    s.Combo_W_Slip = {{1, 3, 1, 0, 0}};
    s.Sp_W_Slip.setText(2, 1, QStringLiteral("J1"));
    s.Sp_W_Slip.setValue(2, 20, 1);
    s.Sp_W_Slip.setValue(2, 23, 5);
    // A symptom line without a code sits between the two coded ones and must not affect the
    // decision.
    s.Sp_W_Slip.setText(3, 2, u("증상"));
    s.Sp_W_Slip.setText(4, 1, QStringLiteral("J2"));
    s.Sp_W_Slip.setValue(4, 20, c.insurance2);
    s.Sp_W_Slip.setValue(4, 23, c.general2);
    Class_W_Setup_User user;
    user.SuNap_VaccineAutoilban_B = c.vaccine;
    user.SuNap_ilBanOnlyAutoilban_B = c.uninsured;
    EXPECT_EQ(orv::chart::autoGeneralClass(s, user), c.switched);
    EXPECT_EQ(s.Combo_W_Slip.at(1), c.switched ? 0 : 3);
    EXPECT_EQ(s.Combo_W_Slip.at(2), c.switched ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Options, GeneralClass, ::testing::ValuesIn(kGenerals), orvtest::caseName);

TEST(SaveCommandRules, NoCodedLineNoSwitchAndNightVisitNeedsItsMark)
{
    orv::chart::ChartScreen s(orv::chart::ChartVariant::Doctor);
    Class_W_Setup_User user;
    // The option is on, so the refusal below comes from the chart having no coded line.
    user.SuNap_ilBanOnlyAutoilban_B = true;
    EXPECT_FALSE(orv::chart::autoGeneralClass(s, user));

    // With slot 1 at 2, the date cell must carry a night mark; at 3, the bare date passes.
    s.Combo_W_Slip.at(1) = 2;
    s.Sp_W_Slip.setText(1, 2, QStringLiteral("2005-06-10"));
    const orv::app::Verdict v = orv::chart::nightVisitCheck(s);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.text, u("심야가산 시간을 확인해 주십시오"));
    EXPECT_EQ(v.title, QString());
    s.Sp_W_Slip.setText(1, 2, u("2005-06-10(19:00심야진료)"));
    EXPECT_TRUE(orv::chart::nightVisitCheck(s).ok);
    s.Combo_W_Slip.at(1) = 3;
    s.Sp_W_Slip.setText(1, 2, QStringLiteral("2005-06-10"));
    EXPECT_TRUE(orv::chart::nightVisitCheck(s).ok);
}

TEST(SaveCommandRules, SpecialCodePickerForKindsFiveAndNine)
{
    orv::chart::ChartScreen s(orv::chart::ChartVariant::Doctor);
    // Lower case and spaces check that the code is trimmed and upper-cased on its way into
    // Public_Dim().
    s.Sp_W_Dis.setText(1, 7, QStringLiteral(" v1 "));
    s.Combo_W_Slip.at(3) = 5;
    EXPECT_EQ(orv::chart::specialCodeStartRow(s), 1);
    EXPECT_EQ(Public_Dim().Code_T, QStringLiteral("V1"));
    s.Combo_W_Slip.at(3) = 9;
    EXPECT_EQ(orv::chart::specialCodeStartRow(s), 101);
    // The chosen code travels back through the shared Code_T into the diagnosis cell; with V193
    // there, kind 9 no longer asks for the picker and the start row is 0.
    Public_Dim().Code_T = QStringLiteral("V193");
    orv::chart::specialCodeChosen(s);
    EXPECT_EQ(s.Sp_W_Dis.text(1, 7), QStringLiteral("V193"));
    EXPECT_EQ(orv::chart::specialCodeStartRow(s), 0);
    s.Combo_W_Slip.at(3) = 1;
    // Cleared so that the last check can show that kind 1 does not copy the cell's V193 into the
    // shared code.
    Public_Dim().Code_T.clear();
    EXPECT_EQ(orv::chart::specialCodeStartRow(s), 0);
    EXPECT_EQ(Public_Dim().Code_T, QString());
}
