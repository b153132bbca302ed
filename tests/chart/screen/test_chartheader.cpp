/*
 * Drives the chart window's panel clicks, clear routines and hand-over functions without a visible
 * window: a test sets plain fields on a ChartScreen, calls one function and reads the fields back.
 * Case tables cover the department panel, the outpatient/inpatient panel and the hand-over forms,
 * with orvtest::caseName supplying the test names. Both chart variants appear because their
 * captions and date fields differ. The slip clear also reaches the record behind ChartRec(), which
 * lives outside the screen, so that test fills and checks both.
 */
#include "support/cases.h"

#include "app/base/publicstate.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/screen/handover.h"

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::chart;
using orvtest::u;

namespace {

const QStringList kThreeDepartments{u("01.내과"), u("13.이비인후과"), u("11.소아과")};

// A row starts from one slot and clicks as often as slotsAfterEachClick has entries. The slot
// counts from 1, while the department list counts from 0, so slot 2 shows list entry 1,
// "13.이비인후과".
struct KwaStepCase {
    const char *name;
    short askKwaSu;
    short startSlot;
    // Sets the number of clicks. captions is read at the same index, so both lists need the same
    // length.
    QList<short> slotsAfterEachClick;
    QList<const char *> captions; // nullptr: caption unchanged
};

class KwaStep : public ::testing::TestWithParam<KwaStepCase>
{};

TEST_P(KwaStep, StepsTheUsersSlotAndCaptionsThePanel)
{
    const KwaStepCase &c = GetParam();
    SetupRecord rec;
    rec.User.AskKwaSu_I = c.askKwaSu;
    rec.User.UserKwaTabIndex = c.startSlot;
    ChartScreen screen(ChartVariant::Doctor);
    // A caption no department has, so a click that must not write the panel can be told from one
    // that writes the same text again. A nullptr caption is compared with this text, not with the
    // previous click's, so it fits only rows whose earlier clicks left the panel alone.
    screen.Panel_W_Kwa = u("design");
    for (int i = 0; i < c.slotsAfterEachClick.size(); ++i) {
        // The list is cut to the slot count, so with askKwaSu 0 the handler gets an empty list and
        // must not index into it.
        Panel_W_Kwa_Click(screen, kThreeDepartments.mid(0, c.askKwaSu), rec);
        EXPECT_EQ(rec.User.UserKwaTabIndex, c.slotsAfterEachClick.at(i)) << "click " << i + 1;
        EXPECT_EQ(screen.Panel_W_Kwa, c.captions.at(i) ? u(c.captions.at(i)) : u("design")) << "click " << i + 1;
    }
}

// With three slots, 1 goes to 2, then 3, then back to 1. A start slot of 5 with only two slots
// goes to 1 rather than 6. Counts of 0 and 1 leave both slot and caption as they were.
const KwaStepCase kKwaSteps[] = {
    {"one_slot_changes_nothing", 1, 1, {1, 1}, {nullptr, nullptr}},
    {"no_slot_changes_nothing", 0, 1, {1}, {nullptr}},
    {"three_slots_go_round", 3, 1, {2, 3, 1}, {"13.이비인후과", "11.소아과", "01.내과"}},
    {"slot_beyond_count_starts_again", 2, 5, {1}, {"01.내과"}},
};
INSTANTIATE_TEST_SUITE_P(Slots, KwaStep, ::testing::ValuesIn(kKwaSteps), orvtest::caseName);

struct IpWeCase {
    const char *name;
    ChartVariant variant;
    const char *caption;
    const char *after;
    WinColor color;
    // State read from the caption before the click: 1 for outpatient, 2 for inpatient.
    short before;
};

class IpWeToggle : public ::testing::TestWithParam<IpWeCase>
{};

TEST_P(IpWeToggle, TogglesCaptionAndColourAndTheStateFollows)
{
    const IpWeCase &c = GetParam();
    ChartScreen screen(c.variant);
    screen.Panel_W_IpWe = u(c.caption);
    EXPECT_EQ(IpWePanel_To_IpWe_I(screen), c.before);
    // Must be computed before the click below, because it works from the present caption;
    // afterwards it would give the way back. Comparing both results with the same expected caption
    // keeps ipWeToggled and the click handler in step.
    const IpWePanelState next = ipWeToggled(c.variant, screen.Panel_W_IpWe);
    EXPECT_EQ(next.caption, u(c.after));
    EXPECT_EQ(next.color, c.color);
    Panel_W_IpWe_Click(screen);
    EXPECT_EQ(screen.Panel_W_IpWe, u(c.after));
    EXPECT_EQ(IpWePanel_To_IpWe_I(screen), c.before == 1 ? 2 : 1);
}

// Only the variant's own outpatient caption reads as 1; other text, blank included, reads as 2.
// That is why the administration chart takes the doctor's "외래 입력 상태" for inpatient and toggles it
// to its own "외래 [F12]".
const IpWeCase kIpWe[] = {
    {"doctor_out_to_in", ChartVariant::Doctor, "외래 입력 상태", "입원 입력 상태", 33023, 1},
    {"doctor_in_to_out", ChartVariant::Doctor, "입원 입력 상태", "외래 입력 상태", 8388608, 2},
    {"doctor_blank_to_out", ChartVariant::Doctor, "", "외래 입력 상태", 8388608, 2},
    {"admin_out_to_in", ChartVariant::Administration, "외래 [F12]", "입원 [F12]", 33023, 1},
    {"admin_in_to_out", ChartVariant::Administration, "입원 [F12]", "외래 [F12]", 8388608, 2},
    {"admin_reads_doctor_caption_as_inpatient", ChartVariant::Administration, "외래 입력 상태", "외래 [F12]", 8388608, 2},
};
INSTANTIATE_TEST_SUITE_P(Panels, IpWeToggle, ::testing::ValuesIn(kIpWe), orvtest::caseName);

// Being a plain TEST, this runs as IpWeToggle.*, while the table cases run as Panels/IpWeToggle.*;
// a test filter needs both patterns to catch them all.
TEST(IpWeToggle, TwoClicksBringThePanelBack)
{
    ChartScreen screen(ChartVariant::Doctor);
    screen.Panel_W_IpWe = u("외래 입력 상태");
    Panel_W_IpWe_Click(screen);
    Panel_W_IpWe_Click(screen);
    EXPECT_EQ(screen.Panel_W_IpWe, u("외래 입력 상태"));
}

TEST(SlipGridClear, LeavesHeaderRowGreyedAnd190BlankLinesTwiceAlike)
{
    SpreadModel slip(ChartScreen::kSlipRows, ChartScreen::kSlipCols);
    slip.setText(1, 2, u("2005-06-10(공휴)"));
    slip.setText(1, 7, u("kept"));
    slip.setText(5, 1, u("AA100"));
    // Starts above the final size, so the clear has to shrink the grid: 230 rows become 191, the
    // header row plus 190 blank lines.
    slip.setMaxRows(230);
    // The second pass starts from an already cleared grid and must end in the same state, so
    // clearing twice in a row does no harm.
    for (int pass = 1; pass <= 2; ++pass) {
        clearSlipGrid(slip, true);
        EXPECT_EQ(slip.MaxRows(), 191) << "pass " << pass;
        EXPECT_EQ(slip.text(1, 2), QString()) << "pass " << pass;
        EXPECT_EQ(slip.text(5, 1), QString()) << "pass " << pass;
        EXPECT_EQ(slip.cell(1, 5).back, WinColor_To_QColor(12632256)) << "pass " << pass;
        // The cursor lands on the first line below the header, ready for input.
        EXPECT_EQ(slip.activeRow(), 2);
        EXPECT_EQ(slip.activeCol(), 1);
    }
    EXPECT_EQ(slip.text(1, 7), u("kept")) << "row 1 keeps its cells beyond column 6";
}

TEST(SlipScreenClear, ClearsTheChartPartOnly)
{
    ChartScreen screen(ChartVariant::Administration);
    screen.Combo_W_Slip = {2, 3, 4, 5, 6};
    screen.Panel_W_Inf = {u("홍길동"), u("800101-1234567"), u("남"), u("25.05"), u("a"), u("b"), u("c")};
    screen.Sp_W_Slip.setText(3, 1, u("AA100"));
    screen.Sp_W_OrderSheet.setMaxRows(4);
    screen.Sp_W_OrderSheetOld.setMaxRows(4);
    screen.OrderSheetOld_Loaded_B = true;
    // Written through the shared record, not the screen: the clear must empty this too, or the old
    // chart number would outlive the cleared window.
    ChartRec().Head.ChartNo_T = u("100");

    Slip_Screen_Clear(screen);

    EXPECT_EQ(screen.Combo_W_Slip, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(screen.Panel_W_Inf.at(0), u("홍길동")) << "the patient stays";
    EXPECT_EQ(screen.Panel_W_Inf.at(3), u("25.05"));
    // Entries 0 to 3 describe the patient and stay; 4 to 6 belong to the chart and are blanked.
    for (int i = 4; i <= 6; ++i)
        EXPECT_EQ(screen.Panel_W_Inf.at(std::size_t(i)), QString());
    EXPECT_EQ(screen.Sp_W_Slip.MaxRows(), 191);
    EXPECT_EQ(screen.Sp_W_Slip.text(3, 1), QString());
    EXPECT_EQ(ChartRec().Head.ChartNo_T, QString());
    EXPECT_FALSE(screen.OrderSheetOld_Loaded_B);
    // The order sheets drop to no rows at all, unlike the slip grid, which keeps its header and
    // blank lines.
    EXPECT_EQ(screen.Sp_W_OrderSheet.MaxRows(), 0);
    EXPECT_EQ(screen.Sp_W_OrderSheetOld.MaxRows(), 0);
}

// ---- Hand-overs

struct HandOverCase {
    const char *name;
    ChartVariant variant;
    // Chooses the function under test: Desk_Hand_Over when true, Public_Dim_Set_B when false.
    bool desk;
    const char *chartBox;
    const char *date;      // the doctor's date combo or the administration chart's date box
    const char *chartNo;   // expected
    const char *ymd;       // expected
};

class HandOver : public ::testing::TestWithParam<HandOverCase>
{};

// Puts blanks around the name and before the age on purpose, so the test shows that both are
// trimmed on the way into the record.
void openPatient(ChartScreen &s, const HandOverCase &c)
{
    const ChartVariant v = s.variant;
    s.Mask_W_In.at(0) = u(c.chartBox);
    if (v == ChartVariant::Doctor)
        s.DateCombo_W_Slip = u(c.date);
    else
        s.Mask_W_In.at(1) = u(c.date);
    s.Panel_W_Inf = {u(" 홍길동 "), u("800101-1234567"), u("남"), u(" 25.05"), {}, {}, {}};
    s.Panel_W_Kwa = u("13.이비인후과");
    s.Panel_W_IpWe = traits(v).ipWeInCaption;
}

TEST_P(HandOver, FillsThePatientFieldsInTheDesksForm)
{
    const HandOverCase &c = GetParam();
    SetupRecord rec;
    rec.User.User_JinRouSil_I = 3;
    PublicDimRecord dim;
    // Program_I and Code_T get values the hand-over has no source for, so an overwrite or a reset
    // of the whole record would show.
    dim.Program_I = 7;
    dim.Code_T = u("X");
    ChartScreen s(c.variant);
    openPatient(s, c);
    const bool handed = c.desk ? Desk_Hand_Over(s, rec, dim) : Public_Dim_Set_B(s, rec, dim);
    EXPECT_TRUE(handed);
    EXPECT_EQ(dim.ChartNo_T, u(c.chartNo));
    EXPECT_EQ(dim.Ymd_T, u(c.ymd));
    EXPECT_EQ(dim.Nm_T, u("홍길동"));
    EXPECT_EQ(dim.JuMin_T, u("800101-1234567"));
    EXPECT_EQ(dim.Sex_T, u("남"));
    EXPECT_EQ(dim.Age_T, u("25.05"));
    // Taken from the number in front of the dot in "13.이비인후과"; the room comes from the setup's
    // User_JinRouSil_I.
    EXPECT_EQ(dim.Kwa_I, 13);
    EXPECT_EQ(dim.Sil_I, 3);
    EXPECT_EQ(dim.IpWe_I, 2);
    EXPECT_EQ(dim.Program_I, 7) << "the hand-over leaves the mode alone";
    EXPECT_EQ(dim.Code_T, u("X"));
}

// The two forms differ in two fields. From box " 100 " and date 20050610 the standard form gives
// "100" and "20050610", while the desk form keeps the blanks and writes "2005-06-10".
const HandOverCase kHandOvers[] = {
    {"doctor_standard", ChartVariant::Doctor, false, " 100 ", "20050610", "100", "20050610"},
    {"doctor_desk", ChartVariant::Doctor, true, " 100 ", "20050610", " 100 ", "2005-06-10"},
    {"admin_standard_keeps_date_box", ChartVariant::Administration, false, "100 ", "20050610", "100", "20050610"},
    {"admin_desk", ChartVariant::Administration, true, "100 ", "20050610", "100 ", "2005-06-10"},
};
INSTANTIATE_TEST_SUITE_P(Forms, HandOver, ::testing::ValuesIn(kHandOvers), orvtest::caseName);

TEST(HandOver, NoPatientOpenClearsTheRecordButTheTelephone)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration})
        for (bool desk : {false, true}) {
            ChartScreen s(v);
            s.Mask_W_In.at(0) = u("100");
            // A name of blanks counts as no patient, even though the chart box holds a number.
            s.Panel_W_Inf.at(0) = u("  ");
            PublicDimRecord dim;
            dim.ChartNo_T = u("999");
            dim.Program_I = 2;
            dim.Tel_T = u("010");
            EXPECT_FALSE(desk ? Desk_Hand_Over(s, SetupRecord(), dim) : Public_Dim_Set_B(s, SetupRecord(), dim));
            EXPECT_EQ(dim.ChartNo_T, QString());
            EXPECT_EQ(dim.Program_I, -1);
            EXPECT_EQ(dim.Tel_T, u("010"));
        }
}

} // namespace
