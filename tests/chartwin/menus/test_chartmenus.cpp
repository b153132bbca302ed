/*
 * Checks the fixed menu, tool-bar and ribbon tables of the doctor's and the administration chart,
 * and the rights rules applied to them. A test looks an entry up by window and control, or by
 * window and element number, then compares its fields or hands it to a rights check with a rights
 * record filled by the test. A refusal quotes the login name held in the shared UserRec(), so the
 * rights tests set that name first. The last test writes the hand-off file to disk and reads its
 * bytes back.
 */
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "chartwin/menus/chartmenus.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

using P = Class_W_Pass;
using C = ChartMenus::Control;

std::string nameOf(C c) { return ChartMenus::controlName(c).toStdString(); }

// Which window has the entry.
enum Windows { Both, DoctorOnly };

// The rights are pointers to members of Class_W_Pass, so a row can name the field and one loop can
// set it in any record. There are two because one window may check a right that the other leaves
// open.
struct RightCase {
    const char *name;
    C control;
    short P::*doctorRight; // nullptr: no check
    short P::*adminRight;
    // Counts only where the window has a right to check; rows with nullptr for both windows carry
    // 1 as a filler.
    short needed;          // 1: any level but 0; 2: level 2 only
    Windows windows;
};

class MenuRights : public ::testing::TestWithParam<RightCase>
{};

// Every level 0, 1, 2 of the checked right in each window that has the
// entry, with every other right at 0: opens, or the window's refusal.
TEST_P(MenuRights, LevelsAgainstTheEntryInEachWindow)
{
    const RightCase &c = GetParam();
    UserRec().UserId_T = u("kim");
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        const ChartMenus::MenuEntry *e = ChartMenus::findEntry(v, c.control);
        // Absence is the expectation here, and leaving the round early keeps the null entry from
        // being dereferenced further down.
        if (v == ChartVariant::Administration && c.windows == DoctorOnly) {
            EXPECT_EQ(e, nullptr) << "the administration chart has no " << nameOf(c.control);
            continue;
        }
        ASSERT_NE(e, nullptr) << nameOf(c.control);
        short P::*right = v == ChartVariant::Doctor ? c.doctorRight : c.adminRight;
        const QString title = v == ChartVariant::Doctor ? u("사용자 권한 제한") : u("사용자 권한 제안");
        for (short level = 0; level <= 2; ++level) {
            Class_W_Pass pass;
            // A cleared record for each level leaves the tested right as the sole one above 0. If
            // the entry were tied to another field than the row says, it would be refused at level
            // 2 as well and the test would fail.
            pass.Pass_Clear(false);
            if (right)
                pass.*right = level;
            // With needed 1, level 0 is refused while 1 and 2 open; with needed 2, level 1 is
            // refused too. Without a right the entry opens even at level 0.
            const bool opens = !right || (c.needed == 2 ? level == 2 : level != 0);
            const Verdict expected =
                opens ? Verdict::done()
                      : Verdict::refused(u("로그인한 'kim' 사용자는 권한이 제한되어 있습니다. 사용자등록을 확인하세요"),
                                         title, Msg::Information);
            EXPECT_EQ(ChartMenus::checkRight(v, *e, pass), expected)
                << (v == ChartVariant::Doctor ? "doctor" : "admin") << " level " << level;
        }
    }
}

// Menu_M_Del and Menu_W_Setup_YB read the same Pass_Chart_I, yet level 1 opens just the second, so
// the needed level belongs to the entry and not to the right. Menu_W_Setup_Lab opens at level 0 in
// the doctor's chart but not in the administration chart, where Pass_Select_I guards it.
const RightCase kRights[] = {
    {"chart_save", C::Menu_W_Insert_L, nullptr, nullptr, 1, Both},
    {"reserve_checks_nothing_here", C::Menu_W_Reserve_L, nullptr, nullptr, 1, Both},
    {"chart_delete_needs_level_two", C::Menu_M_Del, &P::Pass_Chart_I, &P::Pass_Chart_I, 2, Both},
    {"usage_codes_open_at_level_one", C::Menu_W_Setup_YB, &P::Pass_Chart_I, &P::Pass_Chart_I, 1, Both},
    {"laboratory", C::Menu_W_Lab_L, &P::Pass_Lab_I, &P::Pass_Lab_I, 1, Both},
    {"xray", C::Menu_W_Xray_L, &P::Pass_Xray_I, &P::Pass_Xray_I, 1, Both},
    {"physiotherapy", C::Menu_W_Physic_L, &P::Pass_Physic_I, &P::Pass_Physic_I, 1, Both},
    {"screening_checks_the_laboratory_right", C::Menu_W_TotLab_L, &P::Pass_Lab_I, &P::Pass_Lab_I, 1, Both},
    {"postal_codes", C::Menu_M_Post, &P::Pass_Post_I, &P::Pass_Post_I, 1, Both},
    {"insurers", C::Menu_M_Johap, &P::Pass_Johap_I, &P::Pass_Johap_I, 1, Both},
    {"holidays", C::Menu_M_Holiday, &P::Pass_Holiday_I, &P::Pass_Holiday_I, 1, Both},
    {"diseases", C::Menu_M_Dis, &P::Pass_Dis_I, &P::Pass_Dis_I, 1, Both},
    {"drugs", C::Menu_M_Medi, &P::Pass_Medi_I, &P::Pass_Medi_I, 1, Both},
    {"claims_desk", C::Menu_W_Ask_L, &P::Pass_Ask_I, &P::Pass_Ask_I, 1, Both},
    {"statistics", C::Menu_W_Table_L, &P::Pass_Table_I, &P::Pass_Table_I, 1, Both},
    {"certificates", C::Menu_W_Diag_L, &P::Pass_Diag_I, &P::Pass_Diag_I, 1, Both},
    {"settings", C::Menu_W_Setup_LL, &P::Pass_Setup_I, &P::Pass_Setup_I, 1, Both},
    {"lab_catalogue_guarded_in_admin_chart", C::Menu_W_Setup_Lab, nullptr, &P::Pass_Select_I, 1, Both},
    {"image_capture", C::Menu_W_PACS_L, nullptr, nullptr, 1, Both},
    {"image_viewer", C::Menu_W_Picture_L, nullptr, nullptr, 1, Both},
    {"basic_measurements", C::Menu_W_DefLab_L, nullptr, nullptr, 1, Both},
    {"inpatients_doctor_only", C::Menu_W_IpInf_L, nullptr, nullptr, 1, DoctorOnly},
    {"ingredients_doctor_only", C::Menu_Ingredient, nullptr, nullptr, 1, DoctorOnly},
    {"save_only_doctor_only", C::Menu_W_InsertOnly_L, nullptr, nullptr, 1, DoctorOnly},
    {"additional_orders_doctor_only", C::Menu_W_AddOrder_L, nullptr, nullptr, 1, DoctorOnly},
};
INSTANTIATE_TEST_SUITE_P(Entries, MenuRights, ::testing::ValuesIn(kRights), orvtest::caseName);

TEST(MenuEntries, AdministrationChartLacksSevenEntries)
{
    // The difference in size shows how many entries set the windows apart, the lookups show which
    // ones. An entry added to one window alone changes the difference and fails the test.
    const QList<C> missing{C::Menu_W_IpInf_L,      C::Menu_Ingredient,  C::Menu_W_DegiDel_L, C::Menu_W_DegiSilSel_S,
                           C::Menu_W_InsertOnly_L, C::Menu_W_PrtOnly_L, C::Menu_W_AddOrder_L};
    EXPECT_EQ(ChartMenus::menuEntries(ChartVariant::Doctor).size() - ChartMenus::menuEntries(ChartVariant::Administration).size(),
              missing.size());
    for (const C c : missing)
        EXPECT_EQ(ChartMenus::findEntry(ChartVariant::Administration, c), nullptr) << nameOf(c);
    EXPECT_EQ(ChartMenus::findEntry(ChartVariant::Administration, C::Menu_W_PACS_L)->action, ChartMenus::Action::Nothing);
    EXPECT_EQ(ChartMenus::findEntry(ChartVariant::Doctor, C::Menu_W_PACS_L)->action, ChartMenus::Action::Capture);
}

TEST(MenuEntries, HandOverKinds)
{
    using H = ChartMenus::HandOver;
    // Menu_W_Vaccine_L is the one row whose windows differ, None for the doctor and Desk for the
    // administration, which is why the kind is looked up per window.
    const struct {
        C control;
        H doctor;
        H admin;
    } rows[] = {
        {C::Menu_W_Lab_L, H::Desk, H::Desk},           {C::Menu_W_Reserve_L, H::Standard, H::Standard},
        {C::Menu_W_DefLab_L, H::StandardIfOpen, H::StandardIfOpen}, {C::Menu_AskMemo, H::StandardIfOpen, H::StandardIfOpen},
        {C::Menu_W_Vaccine_L, H::None, H::Desk},       {C::Menu_W_Diag_L, H::File, H::File},
        {C::Menu_W_Ask_L, H::None, H::None},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(ChartMenus::findEntry(ChartVariant::Doctor, r.control)->handOver, r.doctor) << nameOf(r.control);
        EXPECT_EQ(ChartMenus::findEntry(ChartVariant::Administration, r.control)->handOver, r.admin) << nameOf(r.control);
    }
}

TEST(MenuEntries, EachEntryIsNamedByItsControl)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration})
        for (const ChartMenus::MenuEntry &e : ChartMenus::menuEntries(v))
            EXPECT_EQ(e.control, ChartMenus::controlName(e.id));
    // The loop shows only that two fields of an entry agree, which would also hold if
    // controlName() misspelled a name for both. These literals pin the spelling itself.
    EXPECT_EQ(ChartMenus::controlName(C::Menu_W_Insert_L), u("Menu_W_Insert_L"));
    EXPECT_EQ(ChartMenus::controlName(C::Menu_W_DegiSilSel_S), u("Menu_W_DegiSilSel_S"));
}

// The tool-bar button of a caption (the first of that caption).
const ChartMenus::ToolButton *toolButton(const char *caption)
{
    // Captions are compared exactly, case included. The result points into the list from
    // toolButtons(), so it must not outlive that list.
    for (const ChartMenus::ToolButton &b : ChartMenus::toolButtons())
        if (b.caption == u(caption))
            return &b;
    return nullptr;
}

TEST(ChartToolBar, TwentySixButtonsAndWhatEachTakes)
{
    using A = ChartMenus::ToolAction;
    const QList<ChartMenus::ToolButton> &b = ChartMenus::toolButtons();
    ASSERT_EQ(b.size(), 26);
    EXPECT_EQ(b.at(0).toolTip, u("챠트저장 [Ins]"));
    ASSERT_NE(toolButton("화상"), nullptr);
    EXPECT_EQ(toolButton("화상")->control, C::Menu_W_PACS_L) << "the capture program, not the viewer";
    EXPECT_EQ(toolButton("종검")->control, C::Menu_W_TotLab_L);
    EXPECT_EQ(toolButton("메모")->control, C::Menu_AskMemo);
    EXPECT_EQ(toolButton("메모")->action, A::Menu);
    EXPECT_EQ(toolButton("X선")->toolTip, u("반사선"));
    EXPECT_EQ(toolButton("Clear")->action, A::Clear);
    EXPECT_EQ(toolButton("보류")->action, A::Hold);
    EXPECT_EQ(toolButton("자료")->action, A::DataMenu);
}

TEST(ChartRibbon, WhatTheElementsDo)
{
    using R = ChartMenus::RibbonAction;
    // An element number has a meaning only together with its window: 0 is IpInfManage for the
    // doctor and RoomSetup for the administration. Element 36 of the doctor's ribbon exists with
    // the action None, which is not the same as a number like 6 there, for which findRibbon()
    // gives nullptr.
    const struct {
        ChartVariant v;
        int element;
        R action;
    } rows[] = {
        {ChartVariant::Doctor, 0, R::IpInfManage},         {ChartVariant::Doctor, 1, R::Element},
        {ChartVariant::Doctor, 18, R::MemoTemplate},       {ChartVariant::Doctor, 35, R::Element},
        {ChartVariant::Doctor, 36, R::None},               {ChartVariant::Administration, 0, R::RoomSetup},
        {ChartVariant::Administration, 1, R::Admission},   {ChartVariant::Administration, 5, R::OrderSheetPickup},
        {ChartVariant::Administration, 8, R::Element},     {ChartVariant::Administration, 17, R::IpReceipt},
        {ChartVariant::Administration, 18, R::Element},    {ChartVariant::Administration, 21, R::SaveOnly},
        {ChartVariant::Administration, 22, R::SaveAndPrint}, {ChartVariant::Administration, 38, R::Element},
    };
    for (const auto &r : rows) {
        const ChartMenus::RibbonCommand *c = ChartMenus::findRibbon(r.v, r.element);
        ASSERT_NE(c, nullptr) << r.element;
        EXPECT_EQ(c->action, r.action) << (r.v == ChartVariant::Doctor ? "doctor " : "admin ") << r.element;
    }
}

TEST(ChartRibbon, SaveOnlyOfTheAdministrationChartNeedsLevelTwo)
{
    UserRec().UserId_T = u("kim");
    Class_W_Pass pass;
    for (short level = 0; level <= 2; ++level) {
        pass.Pass_Chart_I = level;
        const Verdict v = ChartMenus::checkRibbonRight(ChartVariant::Administration, 21, pass);
        EXPECT_EQ(v.ok, level == 2) << level;
        if (!v.ok) {
            EXPECT_EQ(v.title, u("사용자 권한 제안"));
        }
        // These two stay open at every level, even 0: the right guards neither the neighbouring
        // element 22 nor element 21 of the other window.
        EXPECT_TRUE(ChartMenus::checkRibbonRight(ChartVariant::Administration, 22, pass).ok);
        EXPECT_TRUE(ChartMenus::checkRibbonRight(ChartVariant::Doctor, 21, pass).ok);
    }
    EXPECT_EQ(ChartMenus::findRibbon(ChartVariant::Administration, 21)->caption, u("저 장 만"));
    EXPECT_EQ(ChartMenus::findRibbon(ChartVariant::Doctor, 18)->caption, u("샘플저장"));
    EXPECT_EQ(ChartMenus::findRibbon(ChartVariant::Doctor, 6), nullptr) << "elements that do not exist are left out";
}

TEST(HandOffFile, OneLineOwnerOnlyAndEmptyWithoutPatient)
{
    orvtest::TempHome home;
    const QString path = ChartMenus::diagCallFile();
    ASSERT_TRUE(ChartMenus::writeHandOffFile(path, u("100")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("100\r\n"));
    // The same QFile is opened again below, and open() fails on a file that is still open.
    f.close();
    // The mask drops the owner's bits, so the test asks just that group and others can neither
    // read nor write.
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // The second write has to replace the first, or 100 would still be read. An empty number
    // leaves a bare line end, not an empty file.
    ASSERT_TRUE(ChartMenus::writeHandOffFile(path, QString()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
}

} // namespace
