/*
 * Checks the texts and choice lists of the payment list window: insurance classes, collectors,
 * departments with their rooms, doctor captions, and the header and footer of the printed report.
 * Positions matter as much as wording, because departments, codes and rooms are parallel lists
 * read by the same index. The input is a small staff grid or a SetupRecord filled by the test
 * itself.
 */
#include "payments/lists/paymentlistwindow.h"
#include "support/cases.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::payments;
using orvtest::u;

TEST(PaymentListItems, ClassesAndCollectors)
{
    const QStringList classes = insuranceClassItems();
    // 30 single classes and four combined choices. The number at the front of these last four
    // texts equals their index, so inserting an item before them would break both.
    ASSERT_EQ(classes.size(), 34);
    EXPECT_EQ(classes.mid(30), (QStringList{u("30.외래+입원"), u("31.종합검진만"), u("32.외래만"), u("33.입원만")}));
    EXPECT_EQ(outpatientClassIndex(), 32);

    SpreadModel staff(2, 2);
    staff.setText(1, 1, QStringLiteral("kim"));
    staff.setText(1, 2, u("김수납"));
    staff.setText(2, 1, QStringLiteral("lee"));
    staff.setText(2, 2, u("이간호"));
    const QStringList items = collectorItems(staff);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0), u("모두"));
    // Name and login are each padded to 30 characters, here 3 + 27 twice.
    EXPECT_EQ(items.at(1), u("김수납") + QString(27, QLatin1Char(' ')) + QStringLiteral("kim") + QString(27, QLatin1Char(' ')));
    EXPECT_EQ(collectorOfItem(items.at(1)), u("김수납"));
    // The entry for all collectors has to turn into an empty text, since that is the filter value
    // that leaves collectors unrestricted.
    EXPECT_EQ(collectorOfItem(items.at(0)), QString());
}

namespace {

struct RoomCaptionCase {
    const char *name;
    const char *drName;
    int n;
    const char *caption;
};

// A slash cuts the name only when something stands before it; cutting at a leading slash would
// leave an empty caption. A blank name falls back to the room number.
const RoomCaptionCase kRoomCaptions[] = {
    {"name_with_licence_cut_at_slash", "김의사/12345", 1, "김의사"},
    {"name_beginning_with_slash_whole", "/12345", 2, "/12345"},
    {"blank_name_numbered", "  ", 3, "3진료"},
    {"plain_name", "박의사", 4, "박의사"},
};

class RoomCaptions : public ::testing::TestWithParam<RoomCaptionCase> {};

} // namespace

TEST_P(RoomCaptions, UnderAllDepartments)
{
    EXPECT_EQ(doctorRoomCaption(u(GetParam().drName), GetParam().n), u(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(PaymentListItems, RoomCaptions, ::testing::ValuesIn(kRoomCaptions), orvtest::caseName);

TEST(PaymentListItems, OneClaimDepartment)
{
    SetupRecord rec;
    rec.User.AskKwaSu_I = 1;
    rec.Kwa(1).Hos.Kwa_I = 1;
    rec.Kwa(1).Hos.JinRouSilSu_I = 2;
    // Only room 1 gets a doctor, so room 2 has to show its numbered caption in the list for all
    // departments.
    rec.Kwa(1).Hang.setDrName(1, u("김의사/123"));
    // A single department comes without an entry for all departments; with two, that entry is put
    // in front and the list has three items.
    EXPECT_EQ(receiptDepartmentItems(rec), QStringList{u("01.내과")});
    const DepartmentTabs tabs = departmentTabs(rec);
    EXPECT_EQ(tabs.departments, (QStringList{u("모든과"), u("01내과")}));
    EXPECT_EQ(tabs.codes, (QList<short>{0, 1}));
    // Under one department the rooms are numbered, and the doctor's name set above is not used.
    EXPECT_EQ(tabs.rooms.at(1), (QStringList{u("모든실"), u("1진료실"), u("2진료실")}));
    EXPECT_EQ(tabs.rooms.at(0), (QStringList{u("모든실"), u("김의사"), u("2진료")}));
}

TEST(PaymentListItems, SeveralClaimDepartments)
{
    SetupRecord rec;
    rec.User.AskKwaSu_I = 2;
    rec.Kwa(1).Hos.Kwa_I = 1;
    rec.Kwa(1).Hos.JinRouSilSu_I = 1;
    rec.Kwa(2).Hos.Kwa_I = 13;
    rec.Kwa(2).Hos.JinRouSilSu_I = 3;
    const QStringList items = receiptDepartmentItems(rec);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0), u("00. 모든과"));
    EXPECT_EQ(items.at(1), u("01.내과"));
    const DepartmentTabs tabs = departmentTabs(rec);
    ASSERT_EQ(tabs.departments.size(), 3);
    EXPECT_EQ(tabs.codes.at(2), 13);
    // The tab text is the item text without its dot and with two characters of the name: "01.내과"
    // becomes "01내과".
    EXPECT_EQ(tabs.departments.at(2), items.at(2).left(2) + items.at(2).mid(3, 2));
    // The widest department has 3 rooms, and the entry for all rooms makes 4.
    EXPECT_EQ(tabs.rooms.at(0).size(), 4) << "as many as the widest department";
    EXPECT_EQ(tabs.rooms.at(0).at(3), u("3진료"));
}

TEST(PaymentListItems, ReportHeaderAndFooter)
{
    const QDate today(2005, 6, 20);
    // The text ends in a slash and the letter n, not in a line break character.
    EXPECT_EQ(listReportHeader(true, QString(), QStringLiteral("20050601"), QStringLiteral("20050615"), today),
              u("수납대장현황표 (2005년 06월 01일 ~ 2005년 06월 15일)   작성일자 : 2005년 06월 20일/n"));
    EXPECT_EQ(listReportHeader(false, u("김수납"), QStringLiteral("20050601"), QStringLiteral("20050615"), today),
              u("수납자: 김수납 수납장부현황표 (2005년 06월 01일 ~ 2005년 06월 15일)   작성일자 : 2005년 06월 20일/n"));
    // The argument 3 appears as the number at the very end.
    EXPECT_EQ(listReportFooter(3), QStringLiteral("/fz\"10\"/fb1/c/p//3"));
}
