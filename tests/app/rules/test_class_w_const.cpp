/*
 * Pins what the list functions of Class_W_Const return for an index, what the combo boxes built
 * from those lists contain, and how class numbers and Windows colour numbers map to each other.
 * The list functions share one convention: -1 asks for the upper bound as text, a position with an
 * entry gives its text, and other positions give an empty string. The same lists are then read as
 * whole string lists through Combo_Items, whose length is that bound plus one. Room names and part
 * of the reception classes come from the shared Setup_Rec() record, so those tests write the
 * record first and then read the lists.
 */
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/orvpaths.h"
#include "app/rules/class_w_const.h"
#include "app/rules/combolists.h"
#include "app/settings/setup_rec.h"

#include <gtest/gtest.h>

using namespace orv::app;

using C = Class_W_Const;
using Class_W_SubFunction::ComboList;
using Class_W_SubFunction::Combo_Items;

// One call of a list function and the text it must give. The name is kept apart from the values so
// that a failing row can be recognised in the test output.
struct ItemCase {
    const char *name;
    // A plain function pointer, so it takes a static member with a single short parameter. The
    // room list has a second parameter for the slot and does not fit, which is why it has a test
    // of its own below.
    QString (*list)(short);
    short index;
    const char *expected;
};

// The index is a position, and the code inside the text may differ from it. Department positions 0
// to 26 carry their own number, while 27 to 36 carry 50 to 59, so 27 gives "50.…" and 50 lies past
// the end and gives nothing. The bound is the last index, not the number of items, and may lie
// above the last entry: the newon list ends at position 11 but answers 29, its last code.
// Reception rows use texts that do not depend on the settings record.
const ItemCase kItems[] = {
    {"kwa_first", &C::Item_Kwa_T, 0, "00.모든과."},
    {"kwa_last_plain_code", &C::Item_Kwa_T, 26, "26.예방의학과"},
    {"kwa_dental_first_position", &C::Item_Kwa_T, 27, "50.구강외과"},
    {"kwa_dental_last_position", &C::Item_Kwa_T, 36, "59.예방치과"},
    {"kwa_bound_is_last_position", &C::Item_Kwa_T, -1, "36"},
    {"kwa_code_50_is_no_position", &C::Item_Kwa_T, 50, ""},
    {"kwa_after_bound", &C::Item_Kwa_T, 37, ""},
    {"kwa_below_bound_index", &C::Item_Kwa_T, -2, ""},
    {"bohum_last", &C::Item_PersonBoHumBun_T, 29, "29.협진입원처방전"},
    {"bohum_bound", &C::Item_PersonBoHumBun_T, -1, "29"},
    {"jubsu_fixed_first", &C::Item_PersonJubSuBun_T, 0, "00.구분없음"},
    {"jubsu_fixed_21", &C::Item_PersonJubSuBun_T, 21, "21.공무원채용검사"},
    {"jubsu_fixed_last", &C::Item_PersonJubSuBun_T, 25, "25.종합검진"},
    {"jubsu_bound", &C::Item_PersonJubSuBun_T, -1, "25"},
    {"jubsu_after_bound", &C::Item_PersonJubSuBun_T, 26, ""},
    {"jinrou_5", &C::Item_PersonJinRouBun_T, 5, "5.투석/희귀질환"},
    {"jinrou_bound", &C::Item_PersonJinRouBun_T, -1, "9"},
    {"newon_position_2", &C::Item_PersonNeWonBun_T, 2, "11.응급환자"},
    {"newon_last_position", &C::Item_PersonNeWonBun_T, 11, "29.협진환자"},
    {"newon_position_without_entry", &C::Item_PersonNeWonBun_T, 12, ""},
    {"newon_bound_is_last_code", &C::Item_PersonNeWonBun_T, -1, "29"},
    {"degi_last_entry", &C::Item_PersonDegiBun_T, 6, "6.검사확인"},
    {"degi_bound_above_last_entry", &C::Item_PersonDegiBun_T, -1, "7"},
    {"degi_no_entry_at_bound", &C::Item_PersonDegiBun_T, 7, ""},
    {"sunap_last", &C::Item_PersonSuNApBun_T, 7, "7.수납확인"},
    {"sunap_bound", &C::Item_PersonSuNApBun_T, -1, "7"},
    {"chojejin_last", &C::Item_ChoJeJinBun_T, 20, "20.초진+초진"},
    {"chojejin_bound", &C::Item_ChoJeJinBun_T, -1, "20"},
    {"family_last", &C::Item_PersonFamilyBun_T, 4, "4.기타"},
    {"family_bound", &C::Item_PersonFamilyBun_T, -1, "4"},
    {"johap_last", &C::Item_PersonJoHapBun_T, 2, "2.의료보호"},
    {"johap_bound", &C::Item_PersonJoHapBun_T, -1, "2"},
    {"medibohum_32", &C::Item_MediBoHumBun_T, 32, "32.방사선촬명,판독 동시"},
    {"medibohum_last", &C::Item_MediBoHumBun_T, 75, "75.본인부담상한액초과금"},
    {"medibohum_bound", &C::Item_MediBoHumBun_T, -1, "75"},
    {"ilban_last", &C::Item_MediILBanBun_T, 29, "29.기타"},
    {"ilban_bound", &C::Item_MediILBanBun_T, -1, "29"},
    {"conggu_first_ends_in_point", &C::Item_MediCongGuBun_T, 0, "0.구분없음."},
    {"conggu_empty_caption", &C::Item_MediCongGuBun_T, 5, "5."},
    {"conggu_bound", &C::Item_MediCongGuBun_T, -1, "8"},
    {"hakjang_last", &C::Item_MediHakJangBun_T, 19, "19.기타주사가산않함"},
    {"hakjang_bound", &C::Item_MediHakJangBun_T, -1, "19"},
    {"wonnewe_last", &C::Item_MediWonNeWeBun_T, 13, "13.입원시만 원내(원외처방시)"},
    {"wonnewe_bound", &C::Item_MediWonNeWeBun_T, -1, "13"},
    {"mayak_last", &C::Item_MediMaYakBun_T, 2, "2.습관성의약품"},
    {"mayak_bound", &C::Item_MediMaYakBun_T, -1, "2"},
    {"mansung_no_entry_at_0", &C::Item_DisManSung_T, 0, ""},
    {"mansung_four_blanks", &C::Item_DisManSung_T, 5, "5.재진처리 병명    (주상병만 처리)"},
    {"mansung_bound", &C::Item_DisManSung_T, -1, "6"},
    {"askmaster_first", &C::Item_AskMasterBun_T, 0, "00.All"},
    {"askmaster_code_without_entry", &C::Item_AskMasterBun_T, 13, ""},
    {"askmaster_by_code", &C::Item_AskMasterBun_T, 44, "44.보호2외래"},
    {"askmaster_last", &C::Item_AskMasterBun_T, 62, "62.산재통원"},
    {"askmaster_bound", &C::Item_AskMasterBun_T, -1, "62"},
};

class ConstItem : public ::testing::TestWithParam<ItemCase>
{
};

TEST_P(ConstItem, GivesItsTextBoundOrNothing)
{
    const ItemCase &c = GetParam();
    // The expected texts are UTF-8 char literals and need the explicit conversion. Qt treats a
    // null and an empty QString as equal here, so "" in a row covers both.
    EXPECT_EQ(c.list(c.index), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Lists, ConstItem, ::testing::ValuesIn(kItems),
                         orvtest::caseName);

// Describes a combo list by its length and by where its entries stop, without repeating the texts.
struct CountCase {
    const char *name;
    ComboList list;
    int count;
    // For the newon list this is 12: positions 12 to 29 exist because its bound is 29, but they
    // have no text. The degi list has one such position, 7.
    int firstEmpty; // first position of a run of empty items up to the end, or -1
};

// Each count is the bound from the -1 call plus one, for example 36 and 37 for departments or 29
// and 30 for newon. If a list gets a new last entry, its bound row in kItems and its count here
// have to change together.
const CountCase kCounts[] = {
    {"kwa", ComboList::Kwa, 37, -1},
    {"bohum", ComboList::PersonBoHumBun, 30, -1},
    {"jubsu", ComboList::PersonJubSuBun, 26, -1},
    {"jinrou", ComboList::PersonJinRouBun, 10, -1},
    {"newon", ComboList::PersonNeWonBun, 30, 12},
    {"rooms", ComboList::PersonJinRouSilBun, 20, -1},
    {"degi", ComboList::PersonDegiBun, 8, 7},
    {"chojejin", ComboList::ChoJeJin, 21, -1},
    {"mansung", ComboList::DisManSung, 7, -1},
    {"medibohum", ComboList::MediBoHumBun, 76, -1},
    {"ilban", ComboList::MediILBanBun, 30, -1},
    {"chonggu", ComboList::MediChongGuBun, 9, -1},
    {"hakjang", ComboList::MediHakJangBun, 20, -1},
    {"wonnewe", ComboList::MediWonNeWeBun, 14, -1},
    {"mayak", ComboList::MediMaYakBun, 3, -1},
};

class FillerItems : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(FillerItems, WalkTheListUpToItsBound)
{
    const CountCase &c = GetParam();
    const QStringList items = Combo_Items(c.list);
    // A wrong length stops the test here, since the comparison by position below would then say
    // little about the real difference.
    ASSERT_EQ(items.size(), c.count);
    for (int i = 0; i < items.size(); ++i) {
        const bool emptyTail = c.firstEmpty >= 0 && i >= c.firstEmpty;
        // This list has its first entry at position 1, so the blank item at 0 is expected. It is
        // handled apart because firstEmpty can describe an empty run at the end of a list but not
        // one at its start.
        const bool emptyHead = c.list == ComboList::DisManSung && i == 0;
        EXPECT_EQ(items.at(i).isEmpty(), emptyTail || emptyHead) << "position " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, FillerItems, ::testing::ValuesIn(kCounts),
                         orvtest::caseName);

TEST(ConstList, DepartmentPositionsCarryTheirCodes)
{
    const QStringList items = Combo_Items(ComboList::Kwa);
    for (int pos = 0; pos < items.size(); ++pos) {
        // The code is the two digits in front of the point. Position 27 must read 50 (27 - 27 +
        // 50) and position 36 must read 59, which covers the jump over the unused codes 27 to 49.
        const int code = items.at(pos).left(2).toInt();
        EXPECT_EQ(code, pos <= 26 ? pos : pos - 27 + 50) << "position " << pos;
    }
}

TEST(ConstList, SpecialCasePositionsAndCodes)
{
    // Turns a chosen position back into its stored code: position 2 means code 11 and position 11
    // means code 29. Positions without an entry, such as 12 and 30, give 0, the same as position
    // 0, so a result of 0 does not tell whether the position was valid. As with the texts, -1
    // gives 29.
    const struct {
        short position;
        short code;
    } cases[] = {{0, 0}, {1, 1}, {2, 11}, {6, 19}, {11, 29}, {12, 0}, {30, 0}, {-1, 29}};
    for (const auto &c : cases)
        EXPECT_EQ(C::Item_PersonNeWonBun_I(c.position), c.code) << c.position;
}

TEST(ConstList, RoomsWithoutNames)
{
    // This list has a single blank in front and then rooms 1 to 20, hence 21 items. The named room
    // list differs: it starts with a "0." entry and ends at room 19, hence its count of 20.
    const QStringList items = Class_W_SubFunction::Combo_Items_Sil();
    ASSERT_EQ(items.size(), 21);
    EXPECT_EQ(items.at(0), QStringLiteral(" "));
    EXPECT_EQ(items.at(1), QStringLiteral("01.제 1진료실"));
    EXPECT_EQ(items.at(20), QStringLiteral("20.제 20진료실"));
}

// Lists named from the settings record read it at each call.
using ConstFromSettings = ::testing::Test;

TEST_F(ConstFromSettings, RoomsTakeTheDoctorNamesOfTheirSlot)
{
    // Rooms 12 and 5 are read before any name is stored, to see the fallback text built from the
    // room number. The number is not padded here, unlike in the list without names.
    EXPECT_EQ(C::Item_PersonJinRouSilBun_T(12, 0), QStringLiteral("12.제12진료실"));
    EXPECT_EQ(C::Item_PersonJinRouSilBun_T(5, 0), QStringLiteral("5.제5진료실"));
    // The same room gets a different name in slots 1 and 3, so a lookup in the wrong slot shows
    // up. Passing slot 0 gives the name stored in slot 1, and the part after the slash in slot 3
    // stays in the text.
    Setup_Rec().Kwa(1).Hang.setDrName(12, QStringLiteral("김철수"));
    Setup_Rec().Kwa(3).Hang.setDrName(12, QStringLiteral("박영희/1234"));
    EXPECT_EQ(C::Item_PersonJinRouSilBun_T(12, 0), QStringLiteral("12.김철수 선생님"));
    EXPECT_EQ(C::Item_PersonJinRouSilBun_T(12, 1), QStringLiteral("12.김철수 선생님"));
    EXPECT_EQ(C::Item_PersonJinRouSilBun_T(12, 3), QStringLiteral("12.박영희/1234 선생님"));
    EXPECT_EQ(C::Item_PersonJinRouSilBun_T(0, 3), QStringLiteral("0.구분없음"));
    EXPECT_EQ(C::Item_PersonJinRouSilBun_T(-1, 3), QStringLiteral("19"));
    // Storing a name for room 20 must not lengthen the list. Its bound stays 19, so position 20 is
    // still empty.
    Setup_Rec().Kwa(1).Hang.setDrName(20, QStringLiteral("스무번째"));
    EXPECT_EQ(C::Item_PersonJinRouSilBun_T(20, 0), QString()) << "the list stops at 19 rooms";
    // The slot has to reach the items through Combo_Items as well, otherwise the combo box would
    // show the names of another slot.
    EXPECT_EQ(Combo_Items(ComboList::PersonJinRouSilBun, 3).at(12), QStringLiteral("12.박영희/1234 선생님"));
}

TEST_F(ConstFromSettings, ReceptionClassesOfTheCurrentSlot)
{
    // The reception list has no slot parameter and takes the slot from this index. Slot 1 gets
    // another text for the same class so that reading it by mistake would fail.
    Setup_Rec().User.UserKwaTabIndex = 2;
    Setup_Rec().Kwa(2).Hang.setJubsu(5, QStringLiteral(" 친척/50 "));
    Setup_Rec().Kwa(1).Hang.setJubsu(5, QStringLiteral("다른 과"));
    // The stored text is trimmed and put behind a two-digit number, so " 친척/50 " in class 5
    // becomes "05.친척/50".
    EXPECT_EQ(C::Item_PersonJubSuBun_T(5), QStringLiteral("05.친척/50"));
    // A class without a stored text still shows its number and point. Class 20 is still taken from
    // the settings, while 0 here and 21 and 25 in kItems have fixed texts.
    EXPECT_EQ(C::Item_PersonJubSuBun_T(7), QStringLiteral("07."));
    EXPECT_EQ(C::Item_PersonJubSuBun_T(20), QStringLiteral("20."));
    EXPECT_EQ(C::Item_PersonJubSuBun_T(0), QStringLiteral("00.구분없음"));
}

TEST(ConstColour, ClassColours)
{
    // The second value matters for class 1, where 10 and 0 give different colours. Class numbers
    // outside 0 to 29, such as 30 and -1, fall back to white.
    const struct {
        short bun;
        short yulYek;
        WinColor colour;
    } cases[] = {
        {0, 0, 12632319},  {1, 10, 65535},     {1, 0, 12632256},    {2, 0, 8438015},  {5, 0, 33023},
        {6, 0, 192},       {20, 0, 192},       {21, 0, 16736352},   {25, 0, 4210816}, {12, 0, 8454016},
        {26, 0, 49152},    {14, 0, 16744703},  {27, 0, 12583104},   {16, 0, 16777088}, {28, 0, 8421376},
        {18, 0, 12632319}, {29, 0, 64},        {30, 0, C::Color_White}, {-1, 10, C::Color_White},
    };
    for (const auto &c : cases)
        EXPECT_EQ(C::BohumBun_To_Color(c.bun, c.yulYek), c.colour) << c.bun << "/" << c.yulYek;
}

TEST(ConstColour, LegendsFirstClassOfAColourWins)
{
    // Several classes share a colour, so the way back cannot be exact. Classes 6 and 20 both have
    // 192, and the lookup answers with the legend of class 6. The two colours of class 1 have a
    // legend each, and a colour that belongs to no class gives an empty text.
    const struct {
        WinColor colour;
        const char *legend;
    } cases[] = {
        {12632319, "00.일반외래"}, {4210816, "09.보호2입원"},      {255, ""},
        {12632256, "01.보험외래(정액)"}, {65535, "01.보험외래(정율)"}, {33023, "03.보호2외래"},
        {192, "06.일반입원"},     {64, "19.협진입원"},         {C::Color_Black, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(C::Color_To_BohumBun_T(c.colour), QString::fromUtf8(c.legend)) << c.colour;
    // Guards against a class colour being changed or added without a legend. It runs with rate 10,
    // so the other colour of class 1 is covered by the table above.
    for (short bun = 0; bun <= 29; ++bun)
        EXPECT_FALSE(C::Color_To_BohumBun_T(C::BohumBun_To_Color(bun, 10)).isEmpty()) << "class " << bun;
}

TEST(ConstColour, WindowsColourNumbersAsQColor)
{
    // A Windows colour number holds red in the low byte, then green, then blue. Red 255 and green
    // 128 make 255 + 128 * 256 = 33023, the colour of class 5 above. Reading the bytes in the
    // opposite order would swap red and blue.
    EXPECT_EQ(WinColor_To_QColor(C::Color_Pinc), QColor(255, 128, 0));
    EXPECT_EQ(WinColor_To_QColor(C::Color_X_Ip_BoHum), QColor(96, 96, 255));
    EXPECT_EQ(WinColor_To_QColor(C::Color_Black), QColor(Qt::black));
}

TEST(ConstColour, QColorAsWindowsColourNumberAndBack)
{
    // The fallback is -1 because no real colour number is negative, so a conversion that wrongly
    // used the fallback could not pass as a colour.
    for (const WinColor c : {WinColor(0), C::Color_Red, C::Color_Pinc, C::Color_Yellow, C::Color_Blue, C::Color_White})
        EXPECT_EQ(QColor_To_WinColor(WinColor_To_QColor(c), -1), c) << c;
    EXPECT_EQ(QColor_To_WinColor(QColor(1, 2, 3), -1), 0x030201) << "red in the low byte";
    // An invalid QColor has no components to convert, so the caller's second argument comes back
    // instead.
    EXPECT_EQ(QColor_To_WinColor(QColor(), C::Color_Black), C::Color_Black) << "never set";
    EXPECT_EQ(QColor_To_WinColor(QColor::fromHsv(0, 255, 255), -1), 0x0000FF) << "any colour spec";
}

TEST(ConstValues, LoginFileIsInTheProgramFolder)
{
    // The temporary home must exist before the object is built, because the path held by the
    // object is expected to lie below it.
    orvtest::TempHome home;
    const Class_W_Const fresh;
    EXPECT_EQ(fresh.Login_File_T, OrvPaths::programPath(QStringLiteral("Login.ini")));
    EXPECT_TRUE(fresh.Login_File_T.startsWith(home.path()));
}
