/*
 * Checks how the chart window's grids and boxes are turned into the shared chart record by
 * Chart_Screen_To_Record, and some helpers around it. The fixture sets the user's and department's
 * options, fills the key fields of a ChartScreen, runs the mapping and then reads ChartRec() and
 * Bank_New(). Those records, the fee engine, the claim services and ChartModule() are shared by
 * the whole process, so tests install what they need and TearDown puts the defaults back for the
 * services and the found flag. The parameterised tests cover the room box and the choice of an
 * inpatient stay, and the last test looks up a fee code in a catalogue grid.
 */
#include "support/cases.h"

#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/payments/class_w_bank.h"
#include "chart/records/chartrec.h"
#include "chart/save/screentorecord.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/claimservices.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/services/feeengine.h"
#include "chart/services/ipcalcrecord.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

struct RoomCase {
    const char *name;
    const char *text;
    bool set;
    short room;
    const char *drName;
    const char *licence;
};

// A name without a licence does not count: "12.박의사" gives room 12 but the user's own name and
// licence. "01." still yields room 1 while set is false, so callers have to look at set before
// they use the room.
const RoomCase kRooms[] = {
    {"name_and_licence", "03.김의사/L-7", true, 3, "김의사", "L-7"},
    {"name_only_takes_users", "12.박의사", true, 12, "사용자", "U-1"},
    {"three_characters_not_set", "01.", false, 1, "사용자", "U-1"},
    {"blank_not_set", "   ", false, 0, "사용자", "U-1"},
};

class RoomBoxParse : public ::testing::TestWithParam<RoomCase>
{
};

// A fee engine that puts fixed subtotals into the chart and says "chronic".
class FixedSubtotals : public orv::chart::FeeEngine
{
public:
    explicit FixedSubtotals(double xray) : m_xray(xray) {}
    // Writes subtotal 40 into the shared ChartRec(), the record that toRecord fills. The mapping
    // therefore has to call SumPrice before it decides on the X-ray doctor.
    void SumPrice() override { ChartRec().Head.setSoGe_Su_S(40, m_xray); }
    short ManSung_Use_I() const override { return 1; }

private:
    double m_xray;
};

// Claim rules that mark every checked code with "~" and record the codes asked.
class TildeSuffix : public orv::chart::ClaimServices
{
public:
    // Must be set before the mapping runs, because AskLimit_Suffix_T uses it without a check. It
    // points into the fixture, which keeps ownership of the list.
    QStringList *asked = nullptr;
    QString AskLimit_Suffix_T(const QString &, const QString &, short, short, const QString &code, float, float,
                              float) override
    {
        *asked << code;
        return QStringLiteral("~");
    }
};

// Department 1 is the user's own. The user's room 4, doctor and licence are the values the tests
// expect wherever the screen gives none.
class ScreenToRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setup.User.UserKwaTabIndex = 1;
        setup.User.User_DrName_T = u("사용자");
        setup.User.User_DrMunHer_T = QStringLiteral("U-1");
        setup.User.User_JinRouSil_I = 4;
        setup.Kwa(1).Hos.XrayDrName_T = u("영상의");
        auto claims = std::make_unique<TildeSuffix>();
        claims->asked = &asked;
        orv::chart::installClaimServices(std::move(claims));
    }
    void TearDown() override
    {
        // Replacing the claim services here also drops the pointer to this fixture's asked list
        // before the fixture is destroyed.
        orv::chart::installClaimServices(std::make_unique<orv::chart::ClaimServices>());
        orv::chart::installFeeEngine(std::make_unique<orv::chart::FeeEngine>());
        // Tests set this flag to act as if a chart had been found. Left on, it could keep an old
        // department and room in a later test.
        ChartModule().Finded_B = false;
    }
    static void keyFields(ChartScreen &s)
    {
        const ChartVariant v = s.variant;
        // The blanks around 100 are deliberate: the payment test expects the number without them.
        s.Mask_W_In.at(0) = QStringLiteral(" 100 ");
        s.DateCombo_W_Slip = QStringLiteral("20050610");
        // Both date fields get the same day, so the result does not depend on which of them is
        // read.
        s.Mask_W_In.at(1) = QStringLiteral("20050610");
        s.Panel_W_Kwa = u("01.내과");
        s.Panel_W_IpWe = orv::chart::ipWeState(v, 1).caption;
    }
    // An order line in grid row `row`: code, name, prescription flag, insurance and general class.
    static void line(ChartScreen &s, int row, const QString &code, const QString &name, int ps = 0, int bohum = 0,
                     int ilban = 0)
    {
        // Columns of the order grid: 1 code, 2 name, 6 prescription flag, 20 insurance class, 23
        // general class.
        s.Sp_W_Slip.setText(row, 1, code);
        s.Sp_W_Slip.setText(row, 2, name);
        s.Sp_W_Slip.setValue(row, 6, ps);
        s.Sp_W_Slip.setValue(row, 20, bohum);
        s.Sp_W_Slip.setValue(row, 23, ilban);
    }
    void toRecord(ChartScreen &s) { orv::chart::Chart_Screen_To_Record(s, ChartRec(), setup); }

    SetupRecord setup;
    QStringList asked;
};

} // namespace

TEST_P(RoomBoxParse, NameAndLicence)
{
    const RoomCase &c = GetParam();
    Class_W_Setup_User user;
    user.User_DrName_T = u("사용자");
    user.User_DrMunHer_T = QStringLiteral("U-1");
    const orv::chart::RoomBox box = orv::chart::parseRoomBox(u(c.text), user);
    EXPECT_EQ(box.set, c.set);
    EXPECT_EQ(box.room, c.room);
    EXPECT_EQ(box.drName, u(c.drName));
    EXPECT_EQ(box.drMunHer, u(c.licence));
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomBoxParse, ::testing::ValuesIn(kRooms), orvtest::caseName);

TEST_F(ScreenToRecord, RoomBoxGivesRoomAndDoctorOnlyWithTheOption)
{
    ChartScreen s(ChartVariant::Doctor);
    keyFields(s);
    s.Combo_W_Sil = u("03.김의사/L-7");
    toRecord(s);
    // The box already names room 3, but the option is off, so the user's room 4 and doctor stand.
    EXPECT_EQ(ChartRec().List.Sil_I, 4);
    EXPECT_EQ(ChartRec().List.Nm_Dr_T, u("사용자"));
    EXPECT_EQ(ChartRec().Head.DrMunHer_T, QStringLiteral("U-1"));

    setup.User.Etc_Sil_Change_Use_B = true;
    toRecord(s);
    EXPECT_EQ(ChartRec().List.Sil_I, 3);
    EXPECT_EQ(ChartRec().List.Nm_Dr_T, u("김의사"));
    EXPECT_EQ(ChartRec().Head.Sil_I, 3);
    EXPECT_EQ(ChartRec().Head.DrName_T, u("김의사"));
    EXPECT_EQ(ChartRec().Head.DrMunHer_T, QStringLiteral("L-7"));
    EXPECT_EQ(orv::chart::Bank_New().Sil_I, 3);
    EXPECT_EQ(orv::chart::Bank_New().Nm_Dr_T, u("김의사"));

    s.Combo_W_Sil = QStringLiteral("01.");
    toRecord(s);
    // "01." parses as room 1 but is not set, so the room falls back to the user's 4 and not to 1.
    EXPECT_EQ(ChartRec().List.Sil_I, 4);
    EXPECT_EQ(ChartRec().Head.DrName_T, u("사용자"));
}

TEST_F(ScreenToRecord, DepartmentKeptOnlyForAChartFoundAtLoading)
{
    setup.User.Cho_KwaSilYouJi_I = 1;
    ChartScreen s(ChartVariant::Doctor);
    keyFields(s);
    // 7 and 9 act as the values of a chart loaded earlier. They differ from the screen's
    // department 1 and the user's room 4, so it shows which side won.
    ChartRec().List.Kwa_I = 7;
    ChartRec().List.Sil_I = 9;
    toRecord(s);
    EXPECT_EQ(ChartRec().List.Kwa_I, 1);
    EXPECT_EQ(ChartRec().List.Sil_I, 4);

    // The first run has overwritten both fields, so they are set again before the found case is
    // tried.
    ChartRec().List.Kwa_I = 7;
    ChartRec().List.Sil_I = 9;
    ChartModule().Finded_B = true;
    toRecord(s);
    EXPECT_EQ(ChartRec().List.Kwa_I, 7);
    EXPECT_EQ(ChartRec().List.Sil_I, 9);
}

TEST_F(ScreenToRecord, LinesClosedUpCountedAndKinded)
{
    ChartScreen s(ChartVariant::Doctor);
    keyFields(s);
    line(s, 2, {}, u("두통 호소"));
    line(s, 4, QStringLiteral("A100"), u("경구약"), 1, 12);
    line(s, 5, QStringLiteral("J200"), u("주사"), 1, 16);
    line(s, 6, QStringLiteral("G300"), u("일반약"), 1, 30, 4);
    line(s, 7, QStringLiteral("P400"), u("처방없음"), 0, 12);
    line(s, 8, QStringLiteral("X500"), u("범위밖"), 1, 30, 6);
    line(s, 9, {}, u("비고"), 0, 62);
    line(s, 10, {}, u("참조"), 0, 63);
    line(s, 11, {}, u("비고2"), 0, 62);
    s.Sp_W_Slip.setText(4, 18, QStringLiteral("5"));
    toRecord(s);

    const ChartRecord &r = ChartRec();
    EXPECT_EQ(r.Slip(1).Sw_I, Class_W_Const::Slip_PI_I);
    EXPECT_EQ(r.Slip(1).Nm_T, u("두통 호소"));
    EXPECT_EQ(r.Slip(2).Code_T, QStringLiteral("A100"));
    EXPECT_EQ(r.Slip(2).Sw_I, Class_W_Const::Slip_Medi_I);
    EXPECT_EQ(r.Slip(2).WonBon_BunBoHum_I, 12);
    EXPECT_EQ(r.Slip(9).Nm_T, u("비고2"));
    EXPECT_EQ(r.Slip(10).Nm_T, QString());
    // Four lines of the grid carry the prescription flag besides P400, which has it at 0. X500
    // with insurance class 30 and general class 6 is not counted, while G300 with 30 and 4 is,
    // which leaves A100, J200 and G300.
    EXPECT_EQ(r.List.Count_PS_I, 3);
    // Lines of class 62 are joined in grid order with a line break, although a class 63 line
    // stands between them. That one goes to Ps_ChamJo_T.
    EXPECT_EQ(r.Head.Ps_AddYb_T, u("비고\r\n비고2"));
    EXPECT_EQ(r.Head.Ps_ChamJo_T, u("참조"));
}

TEST_F(ScreenToRecord, DiagnosesClosedUpWithChronicAndRateMarks)
{
    ChartScreen s(ChartVariant::Doctor);
    keyFields(s);
    s.Sp_W_Dis.setText(2, 1, QStringLiteral("J00"));
    s.Sp_W_Dis.setText(2, 5, QStringLiteral("26"));
    s.Sp_W_Dis.setValue(2, 15, 1);
    // The rate mark is held in the cell's colour, not in its text. In the doctor's window red text
    // gives 1, and in the administration window below a pink background gives 30.
    s.Sp_W_Dis.setForeColor(2, 1, WinColor_To_QColor(Class_W_Const::Color_Red));
    s.Sp_W_Dis.setText(5, 1, QStringLiteral("K29"));
    s.Sp_W_Dis.setText(5, 12, u("위염"));
    toRecord(s);
    const ChartRecord &r = ChartRec();
    // Diagnoses close up like order lines: grid rows 2 and 5 become entries 1 and 2, and entry 3
    // stays blank.
    EXPECT_EQ(r.Dis(1).Code_T, QStringLiteral("J00"));
    EXPECT_EQ(r.Dis(1).DisKwa_I, 26);
    EXPECT_EQ(r.Dis(1).Mansung_I, 1);
    EXPECT_EQ(r.Dis(1).YulYek_I, 1);
    EXPECT_EQ(r.Dis(2).Code_T, QStringLiteral("K29"));
    EXPECT_EQ(r.Dis(2).NmK_T, u("위염"));
    EXPECT_EQ(r.Dis(2).Mansung_I, 0);
    EXPECT_EQ(r.Dis(3).Code_T, QString());

    ChartScreen a(ChartVariant::Administration);
    keyFields(a);
    a.Sp_W_Dis.setText(1, 1, QStringLiteral("M54"));
    a.Sp_W_Dis.setValue(1, 15, 1);
    a.Sp_W_Dis.setBackColor(1, 1, WinColor_To_QColor(Class_W_Const::Color_Pinc));
    toRecord(a);
    EXPECT_EQ(ChartRec().Dis(1).YulYek_I, 30);
}

// Three lines try the limit columns 31 to 33. Only A100 is passed to the claim services: B200~
// carries its mark already, and 0.5 in column 31 does not count as a limit.
TEST_F(ScreenToRecord, FrequencySuffixOnlyWhereTheLimitsAsk)
{
    ChartScreen s(ChartVariant::Doctor);
    keyFields(s);
    line(s, 2, QStringLiteral("A100"), u("검사"));
    s.Sp_W_Slip.setValue(2, 32, 1);
    line(s, 3, QStringLiteral("B200~"), u("이미표시"));
    s.Sp_W_Slip.setValue(3, 33, 2);
    line(s, 4, QStringLiteral("C300"), u("제한없음"));
    s.Sp_W_Slip.setValue(4, 31, 0.5);

    toRecord(s);
    // The limits are in the grid, but the department's option is off, so nothing is asked and the
    // code stays as typed.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(ChartRec().Slip(1).Code_T, QStringLiteral("A100"));

    setup.Kwa(1).Ask.SugaYouhouSigi_I = 1;
    toRecord(s);
    EXPECT_EQ(asked, QStringList{QStringLiteral("A100")});
    EXPECT_EQ(ChartRec().Slip(1).Code_T, QStringLiteral("A100~"));
    // The mark is written back to the grid too. The next run then finds the code marked, as B200~
    // is here, and does not add a second one.
    EXPECT_EQ(s.Sp_W_Slip.text(2, 1), QStringLiteral("A100~"));
    EXPECT_EQ(ChartRec().Slip(2).Code_T, QStringLiteral("B200~"));
    EXPECT_EQ(ChartRec().Slip(3).Code_T, QStringLiteral("C300"));
}

TEST_F(ScreenToRecord, XrayDoctorBlankedWithoutImagingFees)
{
    ChartScreen s(ChartVariant::Doctor);
    keyFields(s);
    toRecord(s);
    // The blanked fields hold one space, not an empty string, so a comparison with an empty text
    // would not match.
    EXPECT_EQ(ChartRec().Head.XrayDrName_T, QStringLiteral(" "));
    EXPECT_EQ(ChartRec().Head.XRayDrJuMinNo_T, QStringLiteral(" "));
    EXPECT_EQ(ChartRec().List.SW_Etc5_I, 0);

    // The new engine reports 5000 as subtotal 40. That is enough to bring in the department's
    // X-ray doctor and to set SW_Etc5_I.
    orv::chart::installFeeEngine(std::make_unique<FixedSubtotals>(5000));
    toRecord(s);
    EXPECT_EQ(ChartRec().Head.XrayDrName_T, u("영상의"));
    EXPECT_EQ(ChartRec().List.SW_Etc5_I, 1);
}

TEST_F(ScreenToRecord, PaymentRowNumberedAfterThePaidRows)
{
    // The highest paid number is 3, so the new payment row has to take 4.
    orv::chart::Bank_Paid().MaxNo_I = 3;
    ChartScreen s(ChartVariant::Doctor);
    keyFields(s);
    s.Panel_W_Inf.at(0) = u("홍길동");
    // The age is taken from the record, where it must stand before the mapping runs. The name
    // comes from the panel.
    ChartRec().List.Age_T = QStringLiteral("25.05");
    toRecord(s);
    const Class_W_Bank &b = orv::chart::Bank_New();
    EXPECT_EQ(b.No_I, 4);
    EXPECT_EQ(b.ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(b.Ymd_t, QStringLiteral("20050610"));
    EXPECT_EQ(b.Kwa_I, 1);
    EXPECT_EQ(b.Nm_T, u("홍길동"));
    EXPECT_EQ(b.Age_T, QStringLiteral("25.05"));
}

TEST_F(ScreenToRecord, AdministrationChartReadsLinesPastRow151)
{
    ChartScreen s(ChartVariant::Administration);
    keyFields(s);
    line(s, 160, QStringLiteral("A100"), u("마지막"));
    ChartRec().Head.Ps_AddYb_T = u("저장된 비고");
    toRecord(s);
    EXPECT_EQ(ChartRec().Slip(1).Code_T, QStringLiteral("A100"));
    EXPECT_EQ(ChartRec().Slip(1).WonBon_BunBoHum_I, 0);
    // This window leaves the stored remark alone, whereas the doctor's window builds it from the
    // class 62 lines.
    EXPECT_EQ(ChartRec().Head.Ps_AddYb_T, u("저장된 비고"));
    EXPECT_EQ(ChartRec().Head.XrayDrName_T, u("영상의"));
}

TEST_F(ScreenToRecord, NeverPastTwoHundredLines)
{
    ChartScreen s(ChartVariant::Doctor);
    keyFields(s);
    s.Sp_W_Slip.setMaxRows(230);
    for (int row = 2; row <= 230; ++row)
        line(s, row, QStringLiteral("A%1").arg(row), u("약"));
    toRecord(s);
    EXPECT_EQ(ChartRec().Slip(200).Code_T, QStringLiteral("A201"));
}

namespace {

struct PanelStayCase {
    const char *name;
    bool doctor;
    short askKwaSu;
    const char *ymd;
    const char *start; // "" none found
    const char *end;
    short prevIllness;
    short count;
};

// Stays: column 2 department 01 from 2005-06-01 to 06-05 (discharged, illness 1);
// column 3 department 02 from 06-03, open (illness 2); column 4 department
// 01 from 06-04 to 06-06, not confirmed discharged (illness 3).
const PanelStayCase kPanelStays[] = {
    {"first_day_counts_zero", true, 1, "20050601", "20050601", "20050605", 1, 0},
    {"doctor_last_covering_wins", true, 1, "20050604", "20050604", "20050606", 3, 0},
    {"administration_first_covering_wins", false, 1, "20050604", "20050601", "20050605", 0, 3},
    {"open_end_later_day", true, 1, "20050703", "20050604", "20050606", 3, 29},
    {"administration_open_stay", false, 1, "20050703", "20050603", "", 0, 30},
    {"several_departments_own_columns", true, 2, "20050703", "20050604", "20050606", 3, 29},
    {"discharged_stay_past_its_end", false, 2, "20050620", "20050604", "20050606", 0, 16},
    {"before_every_stay", true, 1, "20050501", "", "", 0, 7},
};

class StayLookup : public ::testing::TestWithParam<PanelStayCase>
{
};

} // namespace

TEST_P(StayLookup, CoveringColumn)
{
    const PanelStayCase &c = GetParam();
    ChartScreen s(c.doctor ? ChartVariant::Doctor : ChartVariant::Administration);
    s.DateCombo_W_Slip = QString::fromLatin1(c.ymd);
    s.Mask_W_In.at(1) = QString::fromLatin1(c.ymd);
    s.Panel_W_Kwa = u("01.내과");
    s.Sp_W_IpInf.setMaxRows(68);
    s.Sp_W_IpInf.setMaxCols(6);
    const char *stays[][5] = {{"2005-06-01", "2005-06-05", "1", "01", "1"},
                              {"2005-06-03", "", "0", "02", "2"},
                              {"2005-06-04", "2005-06-06", "0", "01", "3"}};
    for (int i = 0; i < 3; ++i) {
        // The panel lies on its side: each stay is a column, and its fields are rows. Row 2 holds
        // the start, 3 the end, 19 the discharge flag, 20 the department and 67 the illness
        // number.
        s.Sp_W_IpInf.setText(2, i + 2, QString::fromLatin1(stays[i][0]));
        s.Sp_W_IpInf.setText(3, i + 2, QString::fromLatin1(stays[i][1]));
        s.Sp_W_IpInf.setText(19, i + 2, QString::fromLatin1(stays[i][2]));
        s.Sp_W_IpInf.setText(20, i + 2, QString::fromLatin1(stays[i][3]) + u(".내과"));
        s.Sp_W_IpInf.setText(67, i + 2, QString::fromLatin1(stays[i][4]));
    }
    ChartRecord rec;
    rec.Head.IpWe_I = 2;
    // Set to 7 beforehand so that the case before the first stay can show the count being left as
    // it was.
    rec.Head.IpWon_Count_I = 7;
    SetupRecord setup;
    setup.User.AskKwaSu_I = c.askKwaSu;
    IpCalcRecord stay;
    orv::chart::stayFromPanel(s, rec, setup, c.doctor, stay);
    EXPECT_EQ(stay.StartYmd_T, QString::fromLatin1(c.start));
    EXPECT_EQ(stay.EndYmd_T, QString::fromLatin1(c.end));
    EXPECT_EQ(stay.Prev_Illness_I, c.prevIllness);
    EXPECT_EQ(rec.Head.IpWon_Count_I, c.count);
}

INSTANTIATE_TEST_SUITE_P(Stays, StayLookup, ::testing::ValuesIn(kPanelStays), orvtest::caseName);

TEST(PhysicCode, FeeCodeFromTheCatalogue)
{
    ChartScreen s(ChartVariant::Doctor);
    // With an empty catalogue the look-up gives an empty code.
    EXPECT_EQ(orv::chart::PhysicCode_To_SuGa_T(s, QStringLiteral("-pa-01 ")), QString());
    s.Sp_W_PhysicSetup.setMaxRows(3);
    s.Sp_W_PhysicSetup.setMaxCols(4);
    s.Sp_W_PhysicSetup.setText(1, 1, QStringLiteral("B"));
    // Row 1 has the same number 01 under another letter, so a match on the number alone would stop
    // at the wrong row.
    s.Sp_W_PhysicSetup.setText(1, 2, QStringLiteral("01"));
    s.Sp_W_PhysicSetup.setText(2, 1, QStringLiteral("a"));
    s.Sp_W_PhysicSetup.setText(2, 2, QStringLiteral("01"));
    s.Sp_W_PhysicSetup.setText(2, 3, QStringLiteral(" MM010 "));
    s.PhysicSetupMaxRow_I = 2;
    EXPECT_EQ(orv::chart::PhysicCode_To_SuGa_T(s, QStringLiteral("-pa-01 ")), QStringLiteral("MM010"));
    // The dash between letter and number is required, and below a letter that the catalogue does
    // not have gives an empty code.
    EXPECT_EQ(orv::chart::PhysicCode_To_SuGa_T(s, QStringLiteral("-PA01")), QString());
    EXPECT_EQ(orv::chart::PhysicCode_To_SuGa_T(s, QStringLiteral("-PC-01")), QString());
}
