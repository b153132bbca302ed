#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"

#include <gtest/gtest.h>

using namespace orv::app;

using namespace Class_W_SubFunction;

namespace {
using orvtest::u;
} // namespace

class KwaMapping : public ::testing::Test
{
protected:
    void slot(int n, short kwa, short group)
    {
        Setup_Rec().Kwa(n).Hos.Kwa_I = kwa;
        Setup_Rec().Kwa(n).Ask.AskGroup_I = group;
    }
};

TEST_F(KwaMapping, ClaimGroupsWalkAllTenSlots)
{
    for (int n = 1; n <= 10; ++n)
        slot(n, short(n * 2), short(n));
    Setup_Rec().User.AskKwaSu_I = 3;
    EXPECT_EQ(Kwa_To_AskGroup_I(20), 10) << "tenth department";
    EXPECT_EQ(AskGroup_To_Kwa_I(10), 20);
    EXPECT_EQ(AskGroup_To_SetupIndex_I(10), 10);
    EXPECT_EQ(Kwa_To_AskGroup_I(4), 2);
}

TEST_F(KwaMapping, ClaimGroupDefaults)
{
    slot(1, 1, 2);
    slot(2, 6, 0);
    slot(3, 1, 3);
    EXPECT_EQ(Kwa_To_AskGroup_I(6), 1) << "group 0 counts as 1";
    EXPECT_EQ(Kwa_To_AskGroup_I(1), 2) << "first slot wins";
    EXPECT_EQ(Kwa_To_AskGroup_I(9), 1) << "no slot";
    EXPECT_EQ(AskGroup_To_Kwa_I(7), 0);
    EXPECT_EQ(AskGroup_To_SetupIndex_I(7), 1);
    EXPECT_EQ(AskGroup_To_SetupIndex_I(3), 3);
}

TEST_F(KwaMapping, DepartmentItemIndex)
{
    const QStringList items = {u("00.모두"), u("01.내과"), u("11.소아과"), u("50.치과")};
    EXPECT_EQ(Kwa_To_Listindex_I(items, 11), 2);
    EXPECT_EQ(Kwa_To_Listindex_I(items, 50), 3);
    EXPECT_EQ(Kwa_To_Listindex_I(items, 0), 0);
    EXPECT_EQ(Kwa_To_Listindex_I(items, 7), -1);
    EXPECT_EQ(Kwa_To_Listindex_I(QStringList{}, 1), -1);
}

TEST_F(KwaMapping, RoomsAndDoctorsOfConfiguredSlot)
{
    Setup_Rec().User.AskKwaSu_I = 2;
    slot(1, 1, 1);
    slot(2, 11, 1);
    slot(3, 5, 1);
    Class_W_Setup_Public_Hang &hang = Setup_Rec().Kwa(2).Hang;
    hang.setDrName(1, u("김의사/12345"));
    hang.setDrName(2, u(" 이의사 "));
    Setup_Rec().Kwa(1).Hang.setDrName(1, u("첫과의사"));

    const QStringList rooms = Kwa_To_Sil_Items(11);
    ASSERT_EQ(rooms.size(), 21);
    EXPECT_EQ(rooms.at(0), u("모두"));
    EXPECT_EQ(rooms.at(1), u("01.김의사/12345"));
    EXPECT_EQ(rooms.at(2), u("02.이의사"));
    EXPECT_EQ(rooms.at(3), u("03.제 3진료실"));
    EXPECT_EQ(rooms.at(20), u("20.제 20진료실"));
    EXPECT_EQ(Kwa_To_Sil_Items(5).at(1), u("01.첫과의사")) << "slot 3 is beyond the configured count";

    EXPECT_EQ(M_DefModule::DrName_To_Sil_I(11, u(" 김의사 ")), 1);
    EXPECT_EQ(M_DefModule::DrName_To_Sil_I(11, u("이의사")), 2);
    EXPECT_EQ(M_DefModule::DrName_To_Sil_I(11, QString()), 3) << "first room without a doctor";
    EXPECT_EQ(M_DefModule::DrName_To_Sil_I(1, u("김의사")), 0);

    const QStringList doctors = M_DefModule::Kwa_Dr_Combo_Items(11);
    ASSERT_EQ(doctors.size(), 21);
    EXPECT_EQ(doctors.at(0), QString());
    EXPECT_EQ(doctors.at(1), u("김의사"));
    EXPECT_EQ(doctors.at(2), u("이의사"));
    EXPECT_EQ(doctors.at(3), QString());
}

TEST_F(KwaMapping, DepartmentChoicesOfConfiguredSlots)
{
    slot(1, 1, 1);
    slot(2, 50, 1);
    slot(3, 11, 1);
    EXPECT_EQ(M_DefModule::Kwa_Dr_Combo_Items(0), (QStringList{u("00.모든과"), u("01.내과")})) << "at least one slot";
    Setup_Rec().User.AskKwaSu_I = 2;
    const QStringList items = M_DefModule::Kwa_Dr_Combo_Items(0);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(2), u("50.구강외과")) << "dental code after code 26";
}

TEST_F(KwaMapping, GridDropDownsOfDoctorsAndDepartments)
{
    Setup_Rec().User.AskKwaSu_I = 2;
    slot(1, 1, 1);
    slot(2, 11, 1);
    Setup_Rec().Kwa(2).Hang.setDrName(1, u("김의사/12345"));
    SpreadModel sp(20, 4);

    M_DefModule::Spread_Kwa_Dr_Combo_Setting(sp, 0, 0);
    for (int c = 2; c <= 4; ++c) {
        EXPECT_EQ(sp.cell(20, c).items, (QStringList{u("00.모든과"), u("01.내과"), u("11.소아과")})) << c;
        EXPECT_FALSE(sp.cell(20, c).itemsEditable) << c;
        EXPECT_EQ(sp.cell(20, c).align, Qt::AlignCenter) << c;
    }
    EXPECT_TRUE(sp.cell(20, 1).items.isEmpty()) << "column 1 keeps its cell";
    EXPECT_TRUE(sp.cell(18, 3).items.isEmpty()) << "doctor row untouched";

    M_DefModule::Spread_Kwa_Dr_Combo_Setting(sp, 11, 3);
    const SpreadModel::Cell &doctors = sp.cell(18, 3);
    ASSERT_EQ(doctors.items.size(), 21);
    EXPECT_EQ(doctors.items.at(0), QString());
    EXPECT_EQ(doctors.items.at(1), u("김의사"));
    EXPECT_TRUE(doctors.itemsEditable);
    EXPECT_EQ(doctors.align, Qt::AlignCenter);
    EXPECT_TRUE(sp.cell(18, 2).items.isEmpty()) << "only the given column";

    M_DefModule::Spread_Kwa_Dr_Combo_Setting(sp, 1, 3);
    EXPECT_EQ(sp.cell(18, 3).items.at(1), QString()) << "the list replaces the previous one";
}

TEST(KwaMappingOfARecord, GivenRecordIsReadInsteadOfTheProgramsSettings)
{
    SetupRecord rec;
    rec.User.AskKwaSu_I = 2;
    rec.Kwa(2).Hos.Kwa_I = 5;
    rec.Kwa(2).Ask.AskGroup_I = 3;
    rec.Kwa(2).Hang.setDrName(4, u("홍길동/12345"));
    EXPECT_EQ(Kwa_To_AskGroup_I(5, rec), 3);
    EXPECT_EQ(Kwa_To_AskGroup_I(5), 1) << "the program's settings hold no such department";
    EXPECT_EQ(Kwa_To_SetupIndex_I(5, rec), 2);
    EXPECT_EQ(M_DefModule::DrName_To_Sil_I(5, u(" 홍길동 "), rec), 4);
}
