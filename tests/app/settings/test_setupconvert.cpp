#include "support/cases.h"

#include "app/settings/setupconvert.h"

#include <gtest/gtest.h>

using namespace orv::app;

using SetupConvert::ControlState;
using ControlKind = SetupConvert::Kind;

namespace {

// A member of one of the record's types, set and read as its stored text.
struct Member {
    char type; // 't' text, 's' 16-bit integer, 'f' single precision, 'b' flag
    QString t;
    short s = 0;
    float f = 0;
    bool b = false;

    Member(char type, const char *value) : type(type)
    {
        const QString v = QString::fromUtf8(value);
        t = v;
        s = v.toShort();
        f = v.toFloat();
        b = v == QLatin1String("1");
    }
    SetupCatalogue::FieldRef ref()
    {
        switch (type) {
        case 's': return &s;
        case 'f': return &f;
        case 'b': return &b;
        default: return &t;
        }
    }
    QString stored() { return SetupCatalogue::encode({0, SetupCatalogue::Kind::Text, ref()}); }
};

const QStringList kPrinters{QStringLiteral(" "), QStringLiteral("HP LaserJet"), QStringLiteral("Label")};

// Three items for List; the printer list for Printer.
QStringList itemsFor(ControlKind kind)
{
    if (kind == ControlKind::Printer)
        return kPrinters;
    return {QStringLiteral("0.a"), QStringLiteral("1.b"), QStringLiteral("2.c")};
}

struct GatherCase {
    const char *name;
    ControlKind kind;
    char type;
    const char *before;  // the member before, as stored
    const char *text;    // the control's text
    int index;           // the control's selected item
    bool checked;
    const char *after;   // the member after, as stored
    bool accepted;
};

const GatherCase kGather[] = {
    {"text_as_typed_untrimmed", ControlKind::Text, 't', "x", "  a b ", -1, false, "  a b ", true},
    {"secret_as_typed", ControlKind::Secret, 't', "", "pa'ss ", -1, false, "pa'ss ", true},
    {"whole_leading_number", ControlKind::Whole, 's', "0", "12abc", -1, false, "12", true},
    {"whole_blanks_before_number", ControlKind::Whole, 's', "0", "   7x", -1, false, "7", true},
    {"whole_without_number_keeps_value", ControlKind::Whole, 's', "5", "abc", -1, false, "5", false},
    {"whole_blank_is_zero", ControlKind::Whole, 's', "5", " ", -1, false, "0", true},
    {"whole_with_separators_and_full_width_digits", ControlKind::Whole, 's', "0", "１,２３４", -1, false, "1234", true},
    {"whole_half_down_to_even", ControlKind::Whole, 's', "0", "2.5", -1, false, "2", true},
    {"whole_half_up_to_even", ControlKind::Whole, 's', "0", "3.5", -1, false, "4", true},
    {"whole_negative_half", ControlKind::Whole, 's', "0", "-2.5", -1, false, "-2", true},
    {"whole_above_16_bits_keeps_value", ControlKind::Whole, 's', "0", "70000", -1, false, "0", false},
    {"whole_below_16_bits_keeps_value", ControlKind::Whole, 's', "0", "-40000", -1, false, "0", false},
    {"group_zero_becomes_one", ControlKind::WholeAtLeastOne, 's', "3", "0", -1, false, "1", true},
    {"group_blank_becomes_one", ControlKind::WholeAtLeastOne, 's', "3", "", -1, false, "1", true},
    {"group_letters_keep_value", ControlKind::WholeAtLeastOne, 's', "3", "abc", -1, false, "3", false},
    {"group_rounding_to_zero_becomes_one", ControlKind::WholeAtLeastOne, 's', "3", "0.4", -1, false, "1", true},
    {"group_number_stays", ControlKind::WholeAtLeastOne, 's', "1", "4", -1, false, "4", true},
    {"decimal_percent_sign", ControlKind::Decimal, 'f', "0", "15%", -1, false, "15", true},
    {"decimal_without_number_keeps_value", ControlKind::Decimal, 'f', "3", "abc", -1, false, "3", false},
    {"decimal_exponent_keeps_value", ControlKind::Decimal, 'f', "0", " -1.25e2x", -1, false, "0", false},
    {"decimal_fraction_and_sign", ControlKind::Decimal, 'f', "0", " -1.25", -1, false, "-1.25", true},
    {"list_selected_item", ControlKind::List, 's', "1", "", 2, false, "2", true},
    {"list_no_item_after_typing", ControlKind::List, 's', "1", "typed", -1, false, "-1", true},
    {"list_stored_outside_stays", ControlKind::List, 's', "5", "", -1, false, "5", true},
    {"list_stored_outside_then_picked", ControlKind::List, 's', "5", "", 0, false, "0", true},
    {"list_negative_outside_stays", ControlKind::List, 's', "-4", "", -1, false, "-4", true},
    {"check_flag_ticked", ControlKind::Check, 'b', "0", "", -1, true, "1", true},
    {"check_flag_cleared", ControlKind::Check, 'b', "1", "", -1, false, "0", true},
    {"check_number_ticked_is_minus_one", ControlKind::Check, 's', "5", "", -1, true, "-1", true},
    {"check_number_cleared_is_zero", ControlKind::Check, 's', "-1", "", -1, false, "0", true},
    {"strict_whole_number", ControlKind::StrictWhole, 's', "0", " 3 ", -1, false, "3", true},
    {"strict_whole_half_to_even", ControlKind::StrictWhole, 's', "0", "2.5", -1, false, "2", true},
    {"strict_whole_beyond_16_bits_keeps_value", ControlKind::StrictWhole, 's', "0", "99999", -1, false, "0", false},
    {"strict_whole_letters_keep_value", ControlKind::StrictWhole, 's', "3", "abc", -1, false, "3", false},
    {"strict_whole_blank_keeps_value", ControlKind::StrictWhole, 's', "3", "", -1, false, "3", false},
    {"strict_whole_trailing_letters_keep_value", ControlKind::StrictWhole, 's', "3", "4x", -1, false, "3", false},
    {"strict_decimal_number", ControlKind::StrictDecimal, 'f', "0", "1000.5", -1, false, "1000.5", true},
    {"strict_decimal_blank_keeps_value", ControlKind::StrictDecimal, 'f', "5000", "", -1, false, "5000", false},
    {"strict_decimal_percent_keeps_value", ControlKind::StrictDecimal, 'f', "5000", "15%", -1, false, "5000", false},
    {"strict_decimal_infinity_keeps_value", ControlKind::StrictDecimal, 'f', "5000", "inf", -1, false, "5000", false},
    {"printer_selected_name", ControlKind::Printer, 't', "", "", 1, false, "HP LaserJet", true},
    {"printer_blank_entry_is_one_blank", ControlKind::Printer, 't', "HP LaserJet", "", 0, false, " ", true},
    {"printer_no_entry_is_empty", ControlKind::Printer, 't', "HP LaserJet", "", -1, false, "", true},
    {"department_medical", ControlKind::Department, 's', "0", "", 5, false, "5", true},
    {"department_first_dental", ControlKind::Department, 's', "0", "", 27, false, "50", true},
    {"department_children_dental", ControlKind::Department, 's', "0", "", 30, false, "53", true},
    {"department_last_dental", ControlKind::Department, 's', "0", "", 36, false, "59", true},
    {"department_unknown_code_stays", ControlKind::Department, 's', "30", "", -1, false, "30", true},
};

class SetupConvertGather : public ::testing::TestWithParam<GatherCase>
{
};

TEST_P(SetupConvertGather, WritesTheControlIntoTheMember)
{
    const GatherCase &c = GetParam();
    Member m(c.type, c.before);
    const ControlState state{QString::fromUtf8(c.text), c.index, c.checked};
    // Bounds as wide as the kinds hold: what the kind itself does.
    const SetupConvert::Bounds any{-kLargestAmount, kLargestAmount};
    EXPECT_EQ(SetupConvert::gather(c.kind, state, m.ref(), itemsFor(c.kind), QStringLiteral("필드"), any).ok, c.accepted);
    EXPECT_EQ(m.stored(), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SetupConvertGather, ::testing::ValuesIn(kGather),
                         [](const auto &info) { return std::string(info.param.name); });

// A number's range is what the setting means: a count, an amount or a
// percentage refuses a negative, naming its own bounds; a setting whose
// bounds go below 0 keeps one.
struct BoundsCase {
    const char *name;
    ControlKind kind;
    char type;
    const char *typed;
    SetupConvert::Bounds bounds;
    const char *after; // the member after, as stored; it was "2"
    const char *told;  // the refusal, nullptr when taken
};

const BoundsCase kBounds[] = {
    {"count_refuses_a_negative", ControlKind::Whole, 's', "-5", SetupConvert::kCount, "2",
     "출력매수에는 0부터 32,767까지의 숫자를 입력하세요.\n입력한 값: -5"},
    {"count_takes_zero", ControlKind::Whole, 's', "0", SetupConvert::kCount, "0", nullptr},
    {"count_held_to_16_bits", ControlKind::Whole, 's', "40000", {0, kLargestAmount}, "2",
     "출력매수에는 0부터 32,767까지의 숫자를 입력하세요.\n입력한 값: 40000"},
    {"percentage_refuses_a_negative", ControlKind::Decimal, 'f', "-5", SetupConvert::kPercentage, "2",
     "출력매수에는 0부터 999,999,999까지의 숫자를 입력하세요.\n입력한 값: -5"},
    {"percentage_above_a_hundred", ControlKind::Decimal, 'f', "150%", SetupConvert::kPercentage, "150", nullptr},
    {"strict_count_refuses_a_negative", ControlKind::StrictWhole, 's', "-1", SetupConvert::kCount, "2",
     "출력매수에는 0부터 32,767까지의 숫자를 입력하세요.\n입력한 값: -1"},
    {"group_above_its_digit", ControlKind::WholeAtLeastOne, 's', "12", {0, 9}, "2",
     "출력매수에는 0부터 9까지의 숫자를 입력하세요.\n입력한 값: 12"},
    {"negative_that_means_something", ControlKind::Decimal, 'f', "-5", {-kLargestAmount, kLargestAmount}, "-5", nullptr},
};

class SetupConvertBounds : public ::testing::TestWithParam<BoundsCase>
{
};

TEST_P(SetupConvertBounds, TakesWhatTheSettingMeans)
{
    const BoundsCase &c = GetParam();
    Member m(c.type, "2");
    const Verdict v = SetupConvert::gather(c.kind, {QString::fromUtf8(c.typed)}, m.ref(), {}, QStringLiteral("출력매수"), c.bounds);
    EXPECT_EQ(m.stored(), QString::fromUtf8(c.after));
    EXPECT_EQ(v.ok, c.told == nullptr);
    EXPECT_EQ(v.text, c.told ? QString::fromUtf8(c.told) : QString());
}

INSTANTIATE_TEST_SUITE_P(Settings, SetupConvertBounds, ::testing::ValuesIn(kBounds),
                         [](const auto &info) { return std::string(info.param.name); });

// A time of day is kept as "HH:MM", typed with or without its colon; a text
// that is no time keeps the stored one and names the field.
struct SettingTimeCase {
    const char *name;
    const char *typed;
    const char *after; // it was "18:00"
    bool accepted;
};

const SettingTimeCase kSettingTimes[] = {
    {"with_colon", "18:30", "18:30", true},
    {"without_colon", "1830", "18:30", true},
    {"one_digit_hour", "9:05", "09:05", true},
    {"seconds_dropped", "18:30:15", "18:30", true},
    {"blank_is_no_time", "  ", "", true},
    {"hour_beyond_the_day", "25:00", "18:00", false},
    {"letters", "6pm", "18:00", false},
};

class SetupConvertTime : public ::testing::TestWithParam<SettingTimeCase>
{
};

TEST_P(SetupConvertTime, KeepsATimeOfDay)
{
    const SettingTimeCase &c = GetParam();
    Member m('t', "18:00");
    const Verdict v = SetupConvert::gather(ControlKind::Time, {QString::fromUtf8(c.typed)}, m.ref(), {},
                                           QStringLiteral("진료 끝"), {});
    EXPECT_EQ(v.ok, c.accepted);
    EXPECT_EQ(m.stored(), QString::fromUtf8(c.after));
    if (!c.accepted) {
        EXPECT_TRUE(v.text.startsWith(QStringLiteral("진료 끝에는 "))) << v.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Times, SetupConvertTime, ::testing::ValuesIn(kSettingTimes),
                         [](const auto &info) { return std::string(info.param.name); });

struct ShowCase {
    const char *name;
    ControlKind kind;
    char type;
    const char *member;
    const char *text;
    int index;
    bool checked;
};

const ShowCase kShow[] = {
    {"text_as_stored", ControlKind::Text, 't', " a ", " a ", -1, false},
    {"whole_decimal_digits", ControlKind::Whole, 's', "-12", "-12", -1, false},
    {"decimal_shortest_text", ControlKind::Decimal, 'f', "0.1", "0.1", -1, false},
    {"decimal_whole_value", ControlKind::Decimal, 'f', "15", "15", -1, false},
    {"strict_decimal_text", ControlKind::StrictDecimal, 'f', "5000", "5000", -1, false},
    {"list_item_of_the_number", ControlKind::List, 's', "2", "", 2, false},
    {"list_none_for_minus_one", ControlKind::List, 's', "-1", "", -1, false},
    {"list_none_outside_the_list", ControlKind::List, 's', "5", "", -1, false},
    {"check_flag", ControlKind::Check, 'b', "1", "", -1, true},
    {"check_number_not_zero_is_ticked", ControlKind::Check, 's', "5", "", -1, true},
    {"check_number_zero", ControlKind::Check, 's', "0", "", -1, false},
    {"printer_other_case_and_blanks", ControlKind::Printer, 't', "  hp laserjet ", "", 1, false},
    {"printer_empty_name_selects_nothing", ControlKind::Printer, 't', "", "", -1, false},
    {"printer_blank_name_selects_nothing", ControlKind::Printer, 't', " ", "", -1, false},
    {"printer_not_installed", ControlKind::Printer, 't', "Gone", "", -1, false},
    {"department_medical_position", ControlKind::Department, 's', "23", "", 23, false},
    {"department_dental_position", ControlKind::Department, 's', "53", "", 30, false},
    {"department_code_between_ranges", ControlKind::Department, 's', "30", "", -1, false},
    {"department_code_above_dental", ControlKind::Department, 's', "60", "", -1, false},
    {"department_negative", ControlKind::Department, 's', "-1", "", -1, false},
};

class SetupConvertShow : public ::testing::TestWithParam<ShowCase>
{
};

TEST_P(SetupConvertShow, ShowsTheMember)
{
    const ShowCase &c = GetParam();
    Member m(c.type, c.member);
    const ControlState want{QString::fromUtf8(c.text), c.index, c.checked};
    const ControlState got = SetupConvert::show(c.kind, m.ref(), itemsFor(c.kind));
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.index, want.index);
    EXPECT_EQ(got.checked, want.checked);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SetupConvertShow, ::testing::ValuesIn(kShow),
                         [](const auto &info) { return std::string(info.param.name); });

struct CountCase {
    const char *name;
    const char *typed;
    const char *corrected; // nullptr: the text stays
    int tabs;
    short stored;
};

const CountCase kCounts[] = {
    {"above_ten_becomes_ten", "12", "10", 10, 10},
    {"just_above_ten_becomes_ten", "10.4", "10", 10, 10},
    {"zero_becomes_one", "0", "1", 1, 1},
    {"letters_become_one", "abc", "1", 1, 1},
    {"blank_becomes_one", "", "1", 1, 1},
    {"negative_stays_one_tab", "-3", nullptr, 1, 1},
    {"half_rounds_to_even", "2.5", nullptr, 2, 2},
    {"three_with_letters", "3개", nullptr, 3, 3},
    {"full_width_ten", "１０", nullptr, 10, 10},
    {"full_width_twelve_becomes_ten", "１２", "10", 10, 10},
};

class SetupConvertCount : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(SetupConvertCount, CorrectsCountsAndHoldsTheStoredCount)
{
    const CountCase &c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    const auto corrected = SetupConvert::countCorrection(typed);
    EXPECT_EQ(corrected.has_value(), c.corrected != nullptr);
    const QString shown = corrected.value_or(typed);
    if (c.corrected) {
        EXPECT_EQ(shown, QString::fromUtf8(c.corrected));
    }
    EXPECT_EQ(SetupConvert::tabCount(shown), c.tabs);
    EXPECT_EQ(SetupConvert::countValue(shown), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Counts, SetupConvertCount, ::testing::ValuesIn(kCounts),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(SetupConvert, DepartmentTabCaptionsAreFiveCharactersOfTheItem)
{
    EXPECT_EQ(SetupConvert::departmentTabCaption(1), QStringLiteral("01.내과"));
    EXPECT_EQ(SetupConvert::departmentTabCaption(9), QStringLiteral("09.마취"));
    EXPECT_EQ(SetupConvert::departmentTabCaption(53), QStringLiteral("53.소아"));
    EXPECT_EQ(SetupConvert::departmentTabCaption(30), QString()) << "no department has code 30";
    for (int index = 0; index <= 36; ++index)
        EXPECT_EQ(SetupConvert::departmentIndex(SetupConvert::departmentCode(index)), index) << index;
}

TEST(SetupConvert, RoundingSetFollowsTheCertificationMode)
{
    EXPECT_EQ(SetupConvert::sunapJulsaItems(0).size(), 7);
    EXPECT_EQ(SetupConvert::sunapJulsaItems(-1),
              (QStringList{QStringLiteral("0.조건없음."), QStringLiteral("1. 10원 단위 절사"),
                           QStringLiteral("2.100원 단위 절사")}));
    EXPECT_EQ(SetupConvert::sunapJulsaItems(0).at(6), QStringLiteral("6. 10원 단위 반올림."));
}
