/*
 * Loads charts from a prepared test database and checks what Chart_Record_To_Screen_B puts on the
 * screen and into the record. A test fills the window's key fields, may change the stored rows
 * with SQL, then calls show() and reads grids, panels and combos. The fixture holds the setup and
 * record passed to the call, so effects on them can be checked as well. The insurance class rule
 * and the amount format are tested directly, without the database.
 */
#include "chart/support/openingdb.h"
#include "support/cases.h"

#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/screen/recordtoscreen.h"

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;

using orvtest::u;

namespace {

// One call of chartInsuranceClass: chart variant, visit state (1 outpatient, 2 inpatient) and the
// patient's registered class go in, the class to show comes out.
struct ClassCase {
    const char *name;
    ChartVariant v;
    short ipWe;
    short registered;
    int shown; // -1: the visit row's class stays
};

constexpr ChartVariant kDoc = ChartVariant::Doctor;
constexpr ChartVariant kAdm = ChartVariant::Administration;

// Inpatient 3 becomes 9 and outpatient 8 becomes 2, so the two ranges lie 6 apart, with 12 and 13
// as a separate pair. Outpatient 25 gives 5, but 26 and 29 give 12 and 18, so the twenties are not
// a plain subtraction of 20. For class 3 the variants differ: the doctor's chart sets it, the
// administration chart returns -1.
const ClassCase kClasses[] = {
    {"inpatient_insured_to_inpatient", kDoc, 2, 3, 9},
    {"inpatient_car_outpatient_to_car_inpatient", kDoc, 2, 12, 13},
    {"inpatient_other_classes_stay", kDoc, 2, 7, -1},
    {"outpatient_doctor_keeps_outpatient_class", kDoc, 1, 3, 3},
    {"outpatient_administration_leaves_visit_class", kAdm, 1, 3, -1},
    {"outpatient_from_inpatient_class", kDoc, 1, 8, 2},
    {"outpatient_from_inpatient_car", kAdm, 1, 13, 12},
    {"outpatient_from_20s", kDoc, 1, 25, 5},
    {"outpatient_26_to_12", kDoc, 1, 26, 12},
    {"outpatient_29_to_18", kDoc, 1, 29, 18},
    {"outpatient_12_stays", kDoc, 1, 12, -1},
};

class InsuranceClass : public ::testing::TestWithParam<ClassCase>
{
};

class RecordToScreen : public orvtest::OpeningDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::OpeningDb<DbTest>::SetUp();
        // A skip inside the base SetUp returns only from that function, so without this check the
        // lines below would still run.
        if (IsSkipped())
            return;
        setup.User.UserKwaTabIndex = 1;
        setup.User.User_Kwa_I = 1;
        // Room 4 differs from the visit row's room 3, so a test can tell which of the two reached
        // the screen.
        setup.User.User_JinRouSil_I = 4;
        // The blanks around the name must be gone in the room caption, which is expected as
        // "03.박의사".
        setup.Kwa(1).Hang.setDrName(3, u(" 박의사 "));
    }
    // The window's key fields: chart number, date, department 1, outpatient.
    void keyFields(ChartScreen &s, const QString &ymd)
    {
        const ChartVariant v = s.variant;
        // The chart number carries blanks, yet the tests expect chart 100 to be found, so the
        // lookup has to trim it.
        s.Mask_W_In.at(0) = QStringLiteral(" 100 ");
        // The date goes into the doctor's combo and the administration chart's mask alike, so one
        // helper serves both variants.
        s.DateCombo_W_Slip = ymd;
        s.Mask_W_In.at(1) = ymd;
        s.Panel_W_Kwa = u("01.내과");
        s.Panel_W_IpWe = orv::chart::ipWeState(v, 1).caption;
    }
    // Passes the fixture's own rec and setup, so a test can read afterwards what the call left in
    // them.
    bool show(ChartScreen &s) { return orv::chart::Chart_Record_To_Screen_B(s, {u("01.내과")}, rec, setup); }

    SetupRecord setup;
    ChartRecord rec;
};

QColor winColor(WinColor c) { return WinColor_To_QColor(c); }

} // namespace

TEST_P(InsuranceClass, ChartWithoutHead)
{
    EXPECT_EQ(orv::chart::chartInsuranceClass(GetParam().v, GetParam().ipWe, GetParam().registered),
              GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Classes, InsuranceClass, ::testing::ValuesIn(kClasses), orvtest::caseName);

TEST_P(RecordToScreen, SavedChartInTheDoctorsChart)
{
    ChartScreen s(kDoc);
    keyFields(s, QStringLiteral("20050610"));

    EXPECT_TRUE(show(s));

    EXPECT_EQ(s.Combo_W_Slip.at(1), 2);
    // The saved chart's class 1 wins over the patient's registered class 3, which shows only when
    // the chart has no head.
    EXPECT_EQ(s.Combo_W_Slip.at(2), 1);
    EXPECT_EQ(s.Combo_W_Sil, u("03.김의사/L-77"));
    EXPECT_EQ(s.Panel_W_Inf.at(0), u("홍길동"));
    EXPECT_EQ(s.Panel_W_Inf.at(1), QStringLiteral("800101-1234567"));
    EXPECT_EQ(s.Panel_W_Inf.at(2), u("남"));
    EXPECT_EQ(s.Panel_W_Inf.at(3), QStringLiteral("25.05"));
    EXPECT_EQ(s.Text_W_In.at(0), u("전달메모"));
    EXPECT_EQ(s.Text_W_In.at(1), u("환자메모"));
    EXPECT_EQ(s.Text_W_Memo, u("개인메모"));
    EXPECT_EQ(s.Option_W_In, 2);
    EXPECT_EQ(s.Combo_W_JubSuBun, 1);
    EXPECT_EQ(s.Sp_W_Slip.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(s.Sp_W_Slip.text(1, 2), QStringLiteral("2005-06-10"));
    // From 1 January 1980 to 10 June 2005 is 9292 days, which fits the limit, while the panel
    // shows the same age as 25.05.
    EXPECT_GT(rec.List.Age_ilSu_L, 9000);
    // Diagnoses of slots 1, 2 and 5 close up into rows 1 to 3; row 1 is chronic.
    EXPECT_EQ(s.Sp_W_Dis.text(1, 1), QStringLiteral("J00"));
    EXPECT_EQ(s.Sp_W_Dis.text(2, 1), QStringLiteral("K29"));
    EXPECT_EQ(s.Sp_W_Dis.text(3, 1), QStringLiteral("M54"));
    EXPECT_EQ(s.Sp_W_Dis.text(4, 1), QString());
    EXPECT_EQ(s.Sp_W_Dis.text(1, 14), QStringLiteral("1"));
    EXPECT_EQ(s.Sp_W_Dis.cell(1, 2).fore, winColor(Class_W_Const::Color_Red));
    // Only the chronic diagnosis is red; this guards against the colour spreading to the next row.
    EXPECT_NE(s.Sp_W_Dis.cell(2, 2).fore, winColor(Class_W_Const::Color_Red));
    // The symptom line as text, orders in full; kinds 1, 4 and 5 not shown.
    EXPECT_EQ(s.Sp_W_Slip.text(2, 1), QString());
    EXPECT_EQ(s.Sp_W_Slip.text(2, 2), QStringLiteral("symptom"));
    EXPECT_EQ(s.Sp_W_Slip.text(2, 18), QString());
    // The grid shows the code as entered, with its operators, although the master columns beside
    // it were found under the bare code.
    EXPECT_EQ(s.Sp_W_Slip.text(3, 1), QStringLiteral("++A100~"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 3), QStringLiteral("1"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 4), QStringLiteral("3"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 7), QStringLiteral("Y100"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 18), QStringLiteral("3"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 20), QStringLiteral("12"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 24), QStringLiteral("100"));
    EXPECT_EQ(s.Sp_W_Slip.text(4, 1), QStringLiteral("-PPT1"));
    EXPECT_EQ(s.Sp_W_Slip.text(4, 35), QStringLiteral("PT9"));
    EXPECT_EQ(s.Sp_W_Slip.text(5, 1), QStringLiteral("NOPE"));
    // Shown lines close up without gaps: with the hidden kinds left out, "last" follows straight
    // after NOPE.
    EXPECT_EQ(s.Sp_W_Slip.text(6, 2), QStringLiteral("last"));
    EXPECT_EQ(s.Sp_W_Slip.text(7, 2), QString());
}

TEST_P(RecordToScreen, AdministrationChartShowsKindFiveAndAmounts)
{
    ChartScreen s(kAdm);
    keyFields(s, QStringLiteral("20050610"));
    // Set to 0 beforehand and checked again after the call, so a change to the user's setting
    // during loading would be noticed.
    setup.User.Cho_KwaSilYouJi_I = 0;

    EXPECT_TRUE(show(s));

    EXPECT_EQ(setup.User.Cho_KwaSilYouJi_I, 0);
    // The kind 5 line takes row 5 here, which pushes NOPE from row 5 to row 6 compared with the
    // doctor's chart.
    EXPECT_EQ(s.Sp_W_Slip.text(5, 1), QStringLiteral("B200"));
    EXPECT_EQ(s.Sp_W_Slip.text(6, 1), QStringLiteral("NOPE"));
    EXPECT_EQ(s.Panel_W_Inf.at(0), u("홍길동"));
    EXPECT_EQ(s.Panel_W_Inf.at(4), QStringLiteral("15,000"));
    EXPECT_EQ(s.Panel_W_Inf.at(5), QStringLiteral("4,500"));
    // The three amounts belong together: 15,000 less 4,500 leaves 10,500.
    EXPECT_EQ(s.Panel_W_Inf.at(6), QStringLiteral("10,500"));
    // The message text and room combo, filled in the doctor's chart, stay empty in this variant.
    EXPECT_TRUE(s.Text_W_In.at(0).isEmpty());
    EXPECT_TRUE(s.Combo_W_Sil.isEmpty());
    EXPECT_EQ(s.Sp_W_Dis.activeRow(), 1);
}

TEST_P(RecordToScreen, AdministrationChartGivesANewChartTheUsersRoom)
{
    ChartScreen s(kAdm);
    keyFields(s, QStringLiteral("20050611"));

    // False means no saved chart was found for this date; the record and screen are still filled
    // for a new one.
    EXPECT_FALSE(show(s));

    // Both the visit row and the head must carry the user's room, or the two would disagree when
    // the new chart is stored.
    EXPECT_EQ(rec.List.Sil_I, 4);
    EXPECT_EQ(rec.Head.Sil_I, 4);
    EXPECT_EQ(setup.User.Cho_KwaSilYouJi_I, 0);
    EXPECT_EQ(s.Sp_W_Slip.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(s.Combo_W_Slip.at(2), 3); // the new visit row's class, taken from the patient
}

TEST_P(RecordToScreen, AdministrationChartWithoutAValidDateDoesNothing)
{
    // One date is a digit short, the other has eight digits but month 13, so a check of the length
    // alone would not do.
    for (const QString &date : {QStringLiteral("2005061"), QStringLiteral("20051310")}) {
        ChartScreen s(kAdm);
        keyFields(s, date);
        // A marker in the record: it survives only if the call returns before it loads or clears
        // anything.
        rec.List.Nm_T = QStringLiteral("kept");
        EXPECT_FALSE(show(s)) << date.toStdString();
        EXPECT_EQ(rec.List.Nm_T, QStringLiteral("kept"));
        EXPECT_TRUE(s.Panel_W_Inf.at(0).isEmpty());
    }
}

TEST_P(RecordToScreen, VisitReceivedButNeverSaved)
{
    exec(Sql("DELETE FROM chart_head"));
    AdoEngine().Close_Db();
    ChartScreen s(kDoc);
    keyFields(s, QStringLiteral("20050610"));

    // The visit row exists, but the result follows the chart head, which was deleted above.
    EXPECT_FALSE(show(s));

    EXPECT_EQ(s.Combo_W_Slip.at(1), 2);    // the reception's visit kind
    EXPECT_EQ(s.Combo_W_Slip.at(2), 3);    // the registered class, outpatient
    EXPECT_EQ(s.Combo_W_Sil, u("03.박의사")); // the visit row's room and its doctor
    EXPECT_EQ(s.Sp_W_Slip.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(s.Sp_W_Slip.text(2, 2), QString()); // lines loaded, not shown
    // The order lines are in the record although the grid stays blank, so a caller must not take
    // an empty grid for an empty record. Diagnoses, by contrast, are shown.
    EXPECT_EQ(rec.Slip(3).CodeY_T, QStringLiteral("Y100"));
    EXPECT_EQ(s.Sp_W_Dis.text(1, 1), QStringLiteral("J00"));
}

TEST_P(RecordToScreen, SavedChartWithABlankNoteReturnsFalse)
{
    exec(Sql("UPDATE chart_head SET defday_t = ' '"));
    AdoEngine().Close_Db();
    ChartScreen s(kDoc);
    keyFields(s, QStringLiteral("20050610"));

    // The false result here does not mean that nothing was shown: the head exists and its lines
    // reach the grid, but a note of blanks alone turns the result to false.
    EXPECT_FALSE(show(s));

    EXPECT_EQ(s.Sp_W_Slip.text(3, 1), QStringLiteral("++A100~"));
}

TEST_P(RecordToScreen, MissingPatientShowsBlankPanels)
{
    ChartScreen s(kDoc);
    keyFields(s, QStringLiteral("20050610"));
    s.Mask_W_In.at(0) = QStringLiteral("999");

    EXPECT_FALSE(show(s));

    EXPECT_TRUE(s.Panel_W_Inf.at(0).isEmpty());
    EXPECT_TRUE(s.Panel_W_Inf.at(1).isEmpty());
    EXPECT_EQ(s.Combo_W_Slip.at(2), 0);
    // The typed number still reaches the record, even though no patient was found and the panels
    // stay blank.
    EXPECT_EQ(rec.List.ChartNo_T, QStringLiteral("999"));
    EXPECT_EQ(s.Sp_W_Dis.text(1, 1), QString());
}

TEST(RecordToScreenTexts, Amounts)
{
    // Zero gives an empty text rather than "0", so an empty amount leaves its panel blank.
    EXPECT_EQ(orv::chart::amountText(0), QString());
    EXPECT_EQ(orv::chart::amountText(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(orv::chart::amountText(-4500), QStringLiteral("-4,500"));
    EXPECT_EQ(orv::chart::amountText(999), QStringLiteral("999"));
}

// Points as the fee engine stores them: a single-precision value, widened.
TEST_P(RecordToScreen, StoredPointsShowAsTheirSinglePrecisionValue)
{
    // The nearest single-precision value to 45.67 is about 45.669998, and widening it to double
    // keeps that error. Showing 45.67 therefore needs formatting at single precision.
    exec(Sql("UPDATE chart_slip SET jumsu_s = ? WHERE row_i = 3", {double(45.67f)}));
    AdoEngine().Close_Db();
    ChartScreen s(kDoc);
    keyFields(s, QStringLiteral("20050610"));

    EXPECT_TRUE(show(s));

    EXPECT_EQ(s.Sp_W_Slip.text(3, 1), QStringLiteral("++A100~"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 8), QStringLiteral("45.67"));
}

TEST_P(RecordToScreen, TwoHundredLinesAllShown)
{
    exec(Sql("DELETE FROM chart_slip"));
    for (int row = 1; row <= 200; ++row)
        exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t) "
                 "VALUES ('100', '20050610', 1, 1, ?, 3, 'X', ?)",
                 {row, QString::number(row)}));
    AdoEngine().Close_Db();
    ChartScreen s(kDoc);
    keyFields(s, QStringLiteral("20050610"));

    EXPECT_TRUE(show(s));

    // 200 lines plus the header row make 201, more than the 191 rows a cleared slip grid has, so
    // the grid must grow. Line n stands in grid row n + 1.
    EXPECT_EQ(s.Sp_W_Slip.MaxRows(), 201);
    EXPECT_EQ(s.Sp_W_Slip.text(201, 2), QStringLiteral("200"));
}

ORV_DB_TEST_SUITE(RecordToScreen);
