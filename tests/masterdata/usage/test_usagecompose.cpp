/*
 * Pins how the usage windows turn choices into short text codes and back. A table picks the mode
 * and first tab; further cases write and read prescription rows, procedure codes, drug phrases and
 * X-ray codes. Procedure codes are tested in both directions, and the reading side leaves out what
 * it cannot use and keeps the rest. The cases work on plain values, without a database.
 */
#include "masterdata/masterdatatest.h"

#include "masterdata/usage/usagecompose.h"

#include <ostream>

using namespace orv::masterdata;

namespace orv::masterdata {
// googletest finds this through the namespace of its argument, so it has to stand in
// orv::masterdata. A failed comparison then lists the fields.
inline void PrintTo(const ProcedureChoice &c, std::ostream *os)
{
    *os << "surcharge " << c.surcharge << " surgery " << c.secondSurgery << c.reOperation << " drg " << c.drg[0]
        << c.drg[1] << c.drg[2] << " sites " << c.siteKeys.join(QLatin1Char(',')).toStdString() << " area "
        << c.area;
}
} // namespace orv::masterdata

namespace {

using orvtest::u;

// The tab does not follow from the mode alone: under program 1 the kinds 15 and 16 both give Xray
// but open tabs 3 and 1, and sil 999 opens tab 4 in a drug case and in an X-ray case.
struct ModeCase {
    const char *name;
    short program;
    short kind;
    short sil;
    UsageMode mode;
    int tab;
};

const ModeCase kModes[] = {
    {"settings_window", 12, 3, 0, UsageMode::Prescription, 1},
    {"drug_class_22", 22, -1, 0, UsageMode::Prescription, 1},
    {"general_drug_under_class_1", 1, 4, 0, UsageMode::Prescription, 1},
    {"name_cell_of_a_drug", 12, 3, 999, UsageMode::Prescription, 4},
    {"xray_from_the_chart", 32, -1, 0, UsageMode::Xray, 3},
    {"xray_class_39", 39, 0, 0, UsageMode::Xray, 3},
    {"general_xray_15", 1, 15, 0, UsageMode::Xray, 3},
    {"general_xray_16_shows_tab_1", 1, 16, 0, UsageMode::Xray, 1},
    {"treatment_class_26", 26, 9, 0, UsageMode::Procedure, 2},
    {"surgery_class_27", 27, 0, 0, UsageMode::Procedure, 2},
    {"class_23", 23, 0, 0, UsageMode::Procedure, 2},
    {"class_28_by_general_class_10", 28, 10, 0, UsageMode::Procedure, 2},
    {"general_treatment_9", 0, 9, 0, UsageMode::Procedure, 2},
    {"general_class_6", 0, 6, 0, UsageMode::Procedure, 2},
    {"nothing_handed_over", -1, -1, 0, UsageMode::Procedure, 1},
    {"phrase_tab_wins_over_xray", 32, 15, 999, UsageMode::Xray, 4},
};

class UsageModes : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(UsageModes, ModeAndFirstTab)
{
    const ModeCase &c = GetParam();
    EXPECT_EQ(usageModeOf(c.program, c.kind), c.mode);
    EXPECT_EQ(usageTabOf(c.program, c.kind, c.sil), c.tab);
}

INSTANTIATE_TEST_SUITE_P(Usage, UsageModes, ::testing::ValuesIn(kModes), orvtest::caseName);

TEST(PrescriptionCodes, RowCharactersTickItemsAndCodeRow)
{
    // Digits cover rows 0 to 9 and letters rows 10 to 35, so row 36 has no character and gives an
    // empty text.
    EXPECT_EQ(usageRowChar(0), QStringLiteral("0"));
    EXPECT_EQ(usageRowChar(9), QStringLiteral("9"));
    EXPECT_EQ(usageRowChar(10), QStringLiteral("A"));
    EXPECT_EQ(usageRowChar(35), QStringLiteral("Z"));
    EXPECT_EQ(usageRowChar(36), QString());
    EXPECT_EQ(tickListItem(11, u("  식후 30분 ")), u("B. 식후 30분"));
    EXPECT_EQ(prescriptionRows(QStringLiteral("3A1B2")), (std::array<int, 5>{3, 10, 1, 11, 2}));
    // A small letter counts as its capital, a character that names no row reads as 0, and places
    // beyond the end of the text are -1.
    EXPECT_EQ(prescriptionRows(QStringLiteral("3a#")), (std::array<int, 5>{3, 10, 0, -1, -1}));
    // An empty cell becomes 0 and B1 gives only its first character, so the code keeps its five
    // places.
    EXPECT_EQ(codeRowCode({"3", "A", "", "B1", ""}), QStringLiteral("3A0B0"));
}

struct BuildCase {
    const char *name;
    ProcedureChoice choice;
    const char *code;
};

// The first character is the surcharge; two places of two characters follow, padded with zeros. A
// second surgery gives 18, a re-operation 19, both ticks 20. Surcharge 1, site 46 and area 35
// become 1, 46 and #5: the mark carries the tens (~ for 0, # for 3, ( for 9) and the ones follow.
// An entry that finds both places taken is dropped.
const BuildCase kBuilds[] = {
    {"nothing_chosen", {}, "00000"},
    {"night", {1, false, false, {}, {}, 0}, "10000"},
    {"holiday_with_area", {2, false, false, {}, {}, 35}, "2#500"},
    {"site_before_area", {1, false, false, {}, {"46"}, 35}, "146#5"},
    {"second_site_after_surgery_dropped", {0, true, false, {}, {"46", "51"}, 0}, "01846"},
    {"both_surgery_ticks", {0, true, true, {}, {}, 0}, "02000"},
    {"re_operation", {0, false, true, {}, {}, 0}, "01900"},
    {"drg_keys_in_order", {0, false, false, {true, false, true}, {}, 0}, "09597"},
    {"letter_key", {0, false, false, {}, {"I1"}, 5}, "0I1~5"},
    {"area_100_adds_no_mark", {0, false, false, {}, {}, 100}, "00000"},
    {"area_0_adds_no_mark", {0, false, false, {}, {"41"}, 0}, "04100"},
    {"area_99", {0, false, false, {}, {}, 99}, "0(900"},
    {"no_surcharge_option_is_zero", {-1, true, false, {}, {}, 0}, "01800"},
};

class ProcedureBuild : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(ProcedureBuild, Code)
{
    EXPECT_EQ(buildProcedureCode(GetParam().choice), QString::fromUtf8(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Usage, ProcedureBuild, ::testing::ValuesIn(kBuilds), orvtest::caseName);

struct PreselectCase {
    const char *name;
    const char *code;
    ProcedureChoice choice;
};

// The two places are read in either order: 1#546 is surcharge 1, area 35 and site 46. The keys 95
// to 97 set drg flags and stay out of siteKeys. In 1#54 the area is complete but the lone 4 is
// ignored; in 04041 the unknown key 40 is skipped and 41 kept.
const PreselectCase kPreselections[] = {
    {"night_area_and_site", "1#546", {1, false, false, {}, {"46"}, 35}},
    {"holiday_and_both_surgeries", "22000", {2, true, true, {}, {}, 0}},
    {"second_surgery_and_drg", "01895", {0, true, false, {true, false, false}, {}, 0}},
    {"re_operation_and_letter_key", "019I1", {0, false, true, {}, {"I1"}, 0}},
    {"drg_keys_are_not_sites", "09697", {0, false, false, {false, true, true}, {}, 0}},
    {"filler_changes_nothing", "10000", {1, false, false, {}, {}, 0}},
    {"surcharge_3_chooses_none", "30000", {}},
    {"letter_surcharge_reads_zero", "X1800", {0, true, false, {}, {}, 0}},
    {"area_0", "0~0", {0, false, false, {}, {}, 0}},
    {"part_of_one_character_ignored", "1#", {1, false, false, {}, {}, 0}},
    {"second_part_needs_five_characters", "1#54", {1, false, false, {}, {}, 35}},
    {"no_entry_with_that_key", "04041", {0, false, false, {}, {"41"}, 0}},
    {"blank", "  ", {}},
};

class ProcedurePreselection : public ::testing::TestWithParam<PreselectCase>
{
};

TEST_P(ProcedurePreselection, Choice)
{
    EXPECT_EQ(procedurePreselection(QString::fromUtf8(GetParam().code)), GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(Usage, ProcedurePreselection, ::testing::ValuesIn(kPreselections), orvtest::caseName);

TEST(Phrases, NameTextAndPhrasesOfText)
{
    EXPECT_EQ(phraseName(u(" 타이레놀정 ")), u("타이레놀정"));
    EXPECT_EQ(phraseName(u("식후/물과 함께<=타이레놀정")), u("타이레놀정"));
    EXPECT_EQ(phraseName(u("a<=b<=c")), u("b<=c")) << "after the first mark";
    EXPECT_EQ(phraseText({u(" 식후 "), u("물과 함께")}, u("타이레놀정")), u("식후/물과 함께<=타이레놀정"));
    EXPECT_EQ(phraseText({}, u("타이레놀정")), u("타이레놀정"));
    // The blank part between two slashes is dropped and the others are trimmed.
    EXPECT_EQ(phrasesOfText(u(" 식후 / /물과 함께<=타이레놀정")), (QStringList{u("식후"), u("물과 함께")}));
    EXPECT_EQ(phrasesOfText(u("식후/물과 함께")), QStringList()) << "without a name mark no phrases";
}

struct XrayCase {
    const char *name;
    int site;
    double age;
    const char *code;
};

// From age 8 on the site number itself is the slot; below 8 it is raised by 6. Site 5 at age 0
// gives 11, and site 0 gives 06 at 7.99 but 00 at 8.
const XrayCase kXrayCodes[] = {
    {"left_under_8", 1, 6, "07A1"},       {"front_adult", 4, 40, "04A1"},   {"none_adult", 0, 8, "00A1"},
    {"none_under_8", 0, 7.99, "06A1"},    {"back_under_8", 5, 0, "11A1"},
};

class XrayCodes : public ::testing::TestWithParam<XrayCase>
{
};

TEST_P(XrayCodes, SiteSlotAndMethod)
{
    EXPECT_EQ(xrayUsageCode(GetParam().site, GetParam().age, QStringLiteral("A1")), QString::fromUtf8(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Usage, XrayCodes, ::testing::ValuesIn(kXrayCodes), orvtest::caseName);

TEST(XrayCodes, SiteOptionOfAHandedCode)
{
    // The way back joins both age groups: 01 and 07 are site 1, 05 and 11 site 5. Slots outside
    // these ranges, such as 12 or 51, and an empty code give option 0.
    const std::pair<const char *, int> cases[] = {{"01A1", 1}, {"07A1", 1}, {"08A1", 2}, {"05B", 5}, {"11A1", 5},
                                                  {"00A1", 0}, {"06A1", 0}, {"51A1", 0}, {"12A1", 0}, {"", 0}};
    for (const auto &[code, option] : cases)
        EXPECT_EQ(xraySiteOption(QString::fromUtf8(code)), option) << code;
}

} // namespace
