/*
 * Checks the texts that ChartLists puts into the chart window's lists, captions and filters. Some
 * lists are fixed, some are built from a SetupRecord that the test fills, and the claim month
 * comes from a date passed in, so no result depends on the clock. Whole lists are compared, which
 * makes the order and the number of items part of each expectation.
 */
#include "support/cases.h"

#include "app/settings/setup_rec.h"
#include "chartwin/lists/chartlists.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::chartwin;
using orvtest::u;

namespace {

// Converts each literal with u, so expected lists can be written as plain Korean text.
QStringList utf8List(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *i : items)
        l << u(i);
    return l;
}

TEST(ChartListTables, ClaimInsuranceClassesItemByItem)
{
    EXPECT_EQ(ChartLists::claimInsuranceClasses(),
              utf8List({"00.All", "11.보험입원공상", "12.보험입원", "21.보험외래공상", "22.보험외래투석", "23.보험외래",
                        "31.보호1입원", "32.보호2입원", "41.보호1외래투석", "42.보호1외래", "43.보호2외래투석",
                        "44.보호2외래", "51.자보입원", "52.자보통원", "61.산재입원", "62.산재통원", "88.DRG",
                        "91.보험.보호입원", "92.보험.보호외래", "99.보험모두"}));
}

// Codes jump from 09 to 11, so from there on a position is one less than its code: index 10 holds
// "11.자보외래". Code and index must not be swapped for each other.
TEST(ChartListTables, ClaimErrorClassesHaveNoCodeTen)
{
    const QStringList l = ChartLists::claimErrorClasses();
    EXPECT_EQ(l, utf8List({"00.All", "01.공단외래", "02.공단입원", "03.공단모두", "04.보호외래", "05.보호입원",
                           "06.보호모두", "07.보험외래", "08.보험입원", "09.보험모두", "11.자보외래", "12.자보입원",
                           "13.자보모두", "14.산재외래", "15.산재입원", "16.산재모두", "17.공상외래", "18.공상입원",
                           "19.공상모두", "20.협진외래", "21.협진입원", "22.협진모두"}));
}

TEST(ChartListTables, PeriodsAndRoomFilters)
{
    EXPECT_EQ(ChartLists::previousChartPeriods(), utf8List({"0.1개월", "1.2개월", "2.6개월", "3.1년", "4.전부"}));
    EXPECT_EQ(ChartLists::roomFilters(),
              utf8List({"0.All", "1.제1진료실", "2.제2진료실", "3.제3진료실", "4.제4진료실", "5.제5진료실",
                        "6.제6진료실", "7.제7진료실", "8.제8진료실", "9.제9진료실"}));
    SetupRecord rec;
    rec.User.OldSlip_SearchKiKan_I = 3;
    // The doctor's chart starts at the stored setting, 3 being "3.1년"; the administration chart
    // starts at 1 although the same setting is present.
    EXPECT_EQ(ChartLists::previousChartPeriodStart(orv::chart::ChartVariant::Doctor, rec), 3);
    EXPECT_EQ(ChartLists::previousChartPeriodStart(orv::chart::ChartVariant::Administration, rec), 1);
}

// ---- Claim groups

struct GroupCase {
    const char *name;
    // Element n - 1 of this list and of the next belongs to slot n, since slots count from 1.
    QList<short> departments; // slot n's department code
    QList<short> groups;      // slot n's claim group
    // Number of slots in use; slots beyond it must not add to the list.
    short askKwaSu;
    // Expected items: the group number, a blank, then the group's departments joined by commas.
    QList<const char *> items;
};

class ClaimGroups : public ::testing::TestWithParam<GroupCase>
{};

TEST_P(ClaimGroups, OneItemPerGroupInOrderOfFirstSlot)
{
    const GroupCase &c = GetParam();
    SetupRecord rec;
    // With 0 the list is empty even though slot 1 is filled, unlike departments(), which then
    // still shows slot 1.
    rec.User.AskKwaSu_I = c.askKwaSu;
    for (int n = 1; n <= c.departments.size(); ++n) {
        rec.Kwa(n).Hos.Kwa_I = c.departments.at(n - 1);
        rec.Kwa(n).Ask.AskGroup_I = c.groups.at(n - 1);
    }
    QStringList expected;
    for (const char *i : c.items)
        expected << u(i);
    EXPECT_EQ(ChartLists::claimGroups(rec), expected);
}

// In the first case slots 1 and 3 share group 1, so department 11 joins the first item and group 2
// follows. At most nine groups are listed: a tenth new group is dropped, but a tenth slot whose
// group is already listed still joins it, as 산부인과 does in the last case.
const GroupCase kGroups[] = {
    {"shared_group_joins_departments", {1, 13, 11}, {1, 2, 1}, 3, {"1 01.내과,11.소아과", "2 13.이비인후과"}},
    {"group_repeated_in_a_later_slot", {1, 2, 3, 4}, {5, 6, 7, 5}, 4,
     {"5 01.내과,04.일반외과", "6 02.신경과", "7 03.정신과"}},
    {"no_departments_no_groups", {1}, {1}, 0, {}},
    {"tenth_group_left_out",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     10,
     {"1 01.내과", "2 02.신경과", "3 03.정신과", "4 04.일반외과", "5 05.정형외과", "6 06.신경외과", "7 07.흉부외과",
      "8 08.성형외과", "9 09.마취통증의학과"}},
    {"known_group_after_nine_still_joins",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 1},
     10,
     {"1 01.내과,10.산부인과", "2 02.신경과", "3 03.정신과", "4 04.일반외과", "5 05.정형외과", "6 06.신경외과",
      "7 07.흉부외과", "8 08.성형외과", "9 09.마취통증의학과"}},
};
INSTANTIATE_TEST_SUITE_P(Slots, ClaimGroups, ::testing::ValuesIn(kGroups), orvtest::caseName);

// ---- Claim month

struct MonthCase {
    // The unnamed namespace keeps this type and kMonths apart from those of the same name in
    // test_lookups.cpp.
    const char *name;
    QDate today;
    const char *year;
    const char *month;
    const char *firstYear;
    const char *lastYear;
};

class ClaimMonth : public ::testing::TestWithParam<MonthCase>
{};

TEST_P(ClaimMonth, DefaultsToThePreviousMonth)
{
    const MonthCase &c = GetParam();
    // The years run from five before today's year to five after it, eleven in all: 2006 gives 2001
    // to 2011.
    const QStringList years = ChartLists::claimYears(c.today), months = ChartLists::claimMonths();
    const ChartLists::ClaimMonthDefault d = ChartLists::claimMonthDefault(c.today);
    ASSERT_EQ(years.size(), 11);
    ASSERT_EQ(months.size(), 12);
    // value() returns an empty text for an index outside the list, so a wrong default fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(years.value(d.yearIndex), u(c.year));
    EXPECT_EQ(months.value(d.monthIndex), u(c.month));
    EXPECT_EQ(years.first(), u(c.firstYear));
    EXPECT_EQ(years.last(), u(c.lastYear));
}

// For 15 January 2006 the default is December 2005, so both the year and the month step back:
// index 4 in 2001 to 2011, and index 11 of the months. In August 2005 only the month changes, and
// the year stays at index 5.
const MonthCase kMonths[] = {
    {"january_goes_back_a_year", QDate(2006, 1, 15), "2005 년", "12 월", "2001 년", "2011 년"},
    {"august_shows_july", QDate(2005, 8, 1), "2005 년", "07 월", "2000 년", "2010 년"},
    {"december_shows_november", QDate(2005, 12, 31), "2005 년", "11 월", "2000 년", "2010 년"},
};
INSTANTIATE_TEST_SUITE_P(Dates, ClaimMonth, ::testing::ValuesIn(kMonths), orvtest::caseName);

// ---- Departments and filters

TEST(ChartDepartments, ZeroDepartmentsGiveSlotOne)
{
    SetupRecord rec;
    rec.User.AskKwaSu_I = 0;
    rec.Kwa(1).Hos.Kwa_I = 11;
    rec.Kwa(2).Hos.Kwa_I = 13;
    EXPECT_EQ(ChartLists::departments(rec), utf8List({"11.소아과"}));
    EXPECT_EQ(ChartLists::departmentFilters(rec), utf8List({"00.All", "11.소아과"}));
}

TEST(ChartDepartments, DentalCodeShowsItsItem)
{
    SetupRecord rec;
    rec.User.AskKwaSu_I = 2;
    rec.Kwa(1).Hos.Kwa_I = 1;
    rec.Kwa(2).Hos.Kwa_I = 55;
    EXPECT_EQ(ChartLists::departments(rec), utf8List({"01.내과", "55.치과보존과"}));
}

// slot and room are the user's settings; kwa and roomPosition are the expected list positions,
// where 0 is the "All" item.
struct FilterCase {
    const char *name;
    bool own;
    short slot;
    short room;
    int kwa;
    int roomPosition;
};

class FilterStarts : public ::testing::TestWithParam<FilterCase>
{};

TEST_P(FilterStarts, OwnDepartmentAndRoomOnlyWithTheOption)
{
    const FilterCase &c = GetParam();
    SetupRecord rec;
    rec.User.User_BonKwaDegi_B = c.own;
    rec.User.UserKwaTabIndex = c.slot;
    rec.User.User_JinRouSil_I = c.room;
    const ChartLists::FilterStart s = ChartLists::filterStart(rec);
    EXPECT_EQ(s.kwa, c.kwa);
    EXPECT_EQ(s.room, c.roomPosition);
}

// Both cases hold the same slot and room, so the option alone makes the difference between 2 and 3
// and the two zeros.
const FilterCase kFilters[] = {
    {"own_slot_and_room", true, 2, 3, 2, 3},
    {"option_off_starts_at_all", false, 2, 3, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Options, FilterStarts, ::testing::ValuesIn(kFilters), orvtest::caseName);

// ---- Settings-built captions

TEST(ChartCaptions, BlankBodySiteHidesItsToolEntry)
{
    SetupRecord rec;
    rec.User.Dis_BuYee01_T = u("목");
    rec.User.Dis_BuYee02_T = u("팔");
    rec.User.Dis_BuYee03_T = u("   ");
    const auto c = ChartLists::bodySiteCaptions(rec);
    EXPECT_EQ(c.at(0).caption, u("(목)"));
    EXPECT_TRUE(c.at(0).visible);
    EXPECT_EQ(c.at(1).caption, u("(팔)"));
    EXPECT_FALSE(c.at(2).visible) << "element 6 of the tool menu";
    EXPECT_FALSE(c.at(9).visible);
}

TEST(ChartCaptions, MeasurementHeadersAndSmallPicturesOfTheUsersSlot)
{
    SetupRecord rec;
    rec.User.UserKwaTabIndex = 2;
    rec.Kwa(2).Hang.setDefLab(1, u(" 키 "));
    rec.Kwa(2).Hang.setDefLab(2, u("체중"));
    rec.Kwa(2).Hang.setEyeLab(20, u("안압"));
    // A different text in slot 1, which would appear as the first header if the user's slot were
    // ignored.
    rec.Kwa(1).Hang.setDefLab(1, u("slot one"));
    const QStringList def = ChartLists::defLabHeaders(rec), eye = ChartLists::eyeLabHeaders(rec);
    // The list has a fixed length of 20: items without a name stay as empty texts so that later
    // ones keep their position, as item 20 at index 19 shows.
    ASSERT_EQ(def.size(), 20);
    EXPECT_EQ(def.at(0), u("키"));
    EXPECT_EQ(def.at(1), u("체중"));
    EXPECT_EQ(def.at(2), QString());
    EXPECT_EQ(eye.at(19), u("안압"));

    rec.User.Etc_SmallPicture02_T = u("얼굴");
    rec.User.Etc_SmallPicture05_T = u("손");
    EXPECT_EQ(ChartLists::smallPictures(rec), QStringList()) << "the option is off";
    rec.User.Etc_SmallPicture_B = true;
    // Unlike the headers, unset pictures are skipped, so numbers 02 and 05 become neighbours in
    // the list.
    EXPECT_EQ(ChartLists::smallPictures(rec), utf8List({"얼굴", "손"}));
}

TEST(ChartCaptions, RoomListStopsAtTheFirstBlankDoctor)
{
    SetupRecord rec;
    rec.User.UserKwaTabIndex = 1;
    rec.Kwa(1).Hang.setDrName(1, u("김의사"));
    rec.Kwa(1).Hang.setDrName(2, u(" 이의사 "));
    // Room 3 has no name, so room 4 is out of reach: the room list ends after room 2 and the
    // doctor of room 4 appears nowhere.
    rec.Kwa(1).Hang.setDrName(4, u("박의사"));
    const ChartLists::SilSetting s = ChartLists::silComboSetting(rec);
    // The room list opens with a blank item, so room n stands at index n there but at index n - 1
    // in the menu captions, which go on to room 20.
    EXPECT_EQ(s.silItems, utf8List({" ", "01.김의사", "02.이의사"}));
    EXPECT_EQ(s.menuCaptions.at(0), u("01.김의사"));
    EXPECT_EQ(s.menuCaptions.at(1), u("02.이의사"));
    EXPECT_EQ(s.menuCaptions.at(2), u("03.제 3진료실"));
    EXPECT_EQ(s.menuCaptions.at(3), u("04.제 4진료실")) << "rooms after the first blank name keep the plain caption";
    EXPECT_EQ(s.menuCaptions.at(19), u("20.제 20진료실"));
}

} // namespace
