/*
 * Checks how VisitType_Surcharge_Set derives the visit kind and the date note from the clock, the
 * clinic hours, the holiday check, the chronic classes and the earlier visits. A table of cases
 * drives one parameterised test: each case is spread over a fixed clock, a setup record, a screen
 * with its day list and a visit row, then the function writes its result back to the screen, where
 * it is compared. Two plain tests cover the note for a typed time and a call with an empty visit
 * row. The fixed clock is shared state, so it has to be reset after each use.
 */
#include "support/cases.h"

#include "app/base/clockservice.h"
#include "chart/orders/visitkind.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace orv::app;
using namespace orv::chart;
using orvtest::u;

namespace {

// An earlier visit of the day list: date, days of medication, insurance
// class, department, claim group.
struct Earlier {
    // A null date marks an unused slot. The default initialiser of the array leaves it null, and
    // the test skips such entries.
    const char *ymd;
    int medication;
    int insurance;
    int kwa;
    int group;
};

// The defaults describe a plain first visit on a weekday at noon, received at 11:50, so a table
// entry sets only what it wants to differ.
struct VisitCase {
    const char *name;
    ChartVariant variant = ChartVariant::Doctor;
    const char *ymd = "20050822"; // a Monday; 2005-08-15 is the holiday of the fixture
    const char *now = "12:00";
    const char *reception = "11:50:00";
    int insurance = 0;
    int chronicMain = 0;
    int chronicOther = 0;
    Earlier earlier[2] = {};
    const char *saturdayEnd = "13:00";
    // Counts the interval from the last day of medication instead of the visit day. With 7 days
    // from 07-16 the last day is 07-22, which is 31 days before 08-22.
    bool fromMedicationEnd = false;
    bool inpatientsCount = false;
    const char *autoKwa = "";
    // Goes into BunNeWon_I. In the doctor variant 30 and 31 give the kinds 17 and 18 with an empty
    // note, while the administration variant with 30 stays at kind 1.
    int exception = 0;
    // expected
    const char *note = "";
    int kind = 0;
};

VisitCase visitCase(const char *name, const char *note, int kind)
{
    VisitCase c;
    c.name = name;
    c.note = note;
    c.kind = kind;
    return c;
}

std::vector<VisitCase> visitCases()
{
    std::vector<VisitCase> v;
    auto add = [&](VisitCase c) { v.push_back(c); };
    add(visitCase("weekday_in_hours_first_visit", "2005-08-22", 1));
    {
        // The end of the hours is inclusive: at 18:00 sharp the visit still has the daytime kind
        // and a bare date.
        VisitCase c = visitCase("clinic_end_included", "2005-08-22", 1);
        c.now = "18:00";
        add(c);
    }
    {
        // The clock is a minute past the end, but the reception at 17:50 lies within the hours and
        // decides.
        VisitCase c = visitCase("after_hours_received_in_hours", "2005-08-22", 1);
        c.now = "18:01";
        c.reception = "17:50:00";
        add(c);
    }
    {
        // Once the reception itself is late, the note carries the reception time with its seconds
        // and the 접수 mark, not the clock's 18:40.
        VisitCase c = visitCase("received_after_the_end", "2005-08-22(18:30:00심야진료-접수)", 2);
        c.now = "18:40";
        c.reception = "18:30:00";
        add(c);
    }
    {
        // Before the start the note takes the clock's 08:30, although a reception time of 08:20 is
        // there.
        VisitCase c = visitCase("before_the_start", "2005-08-22(08:30심야진료)", 2);
        c.now = "08:30";
        c.reception = "08:20:00";
        add(c);
    }
    {
        VisitCase c = visitCase("after_hours_no_reception_time", "2005-08-22(19:00심야진료)", 2);
        c.now = "19:00";
        c.reception = "";
        add(c);
    }
    {
        VisitCase c = visitCase("saturday_received_in_hours", "2005-08-20", 1);
        c.ymd = "20050820";
        c.now = "13:30";
        c.reception = "12:50:00";
        add(c);
    }
    {
        VisitCase c = visitCase("saturday_without_reception_time", "2005-08-20(13:30심야진료)", 2);
        c.ymd = "20050820";
        c.now = "13:30";
        c.reception = "";
        add(c);
    }
    {
        // With a blank Saturday end the weekday end of 18:00 applies, so 13:30 is within the
        // hours. The case before it has the same time with an end of 13:00 and gets kind 2.
        VisitCase c = visitCase("saturday_blank_setting_takes_clinic_end", "2005-08-20", 1);
        c.ymd = "20050820";
        c.now = "13:30";
        c.reception = "";
        c.saturdayEnd = "";
        add(c);
    }
    {
        // A Sunday gets the holiday mark even at 23:00, without a night note.
        VisitCase c = visitCase("sunday_whatever_the_time", "2005-08-21(공휴)", 3);
        c.ymd = "20050821";
        c.now = "23:00";
        add(c);
    }
    {
        // 2005-08-15 is a Monday, so the mark can come only from the holiday check. The chronic
        // class turns the holiday kind 3 into 6, as it turns 1 into 4 on a weekday.
        VisitCase c = visitCase("holiday_row", "2005-08-15(공휴)", 6);
        c.ymd = "20050815";
        c.chronicMain = 1;
        add(c);
    }
    // Classes 1, 2, 5 and 6 in the main row make a return visit by themselves. Classes 3 and 4 do
    // not, as they only lengthen the allowed interval. Index 0 of the names is a filler because
    // the loop starts at 1.
    for (int cls = 1; cls <= 6; ++cls) {
        static const char *names[] = {"", "main_chronic_1", "main_chronic_2", "main_class_3_not_return",
                                      "main_class_4_not_return", "main_class_5", "main_class_6"};
        VisitCase c = visitCase(names[cls], "2005-08-22", cls == 3 || cls == 4 ? 1 : 4);
        c.chronicMain = cls;
        add(c);
    }
    {
        VisitCase c = visitCase("other_row_class_2", "2005-08-22", 4);
        c.chronicOther = 2;
        add(c);
    }
    {
        VisitCase c = visitCase("other_row_class_1_does_not_count", "2005-08-22", 1);
        c.chronicOther = 1;
        add(c);
    }
    {
        // From 07-23 to 08-22 is 30 days, the last interval that still counts as a return. One day
        // more, in the next case, makes a first visit.
        VisitCase c = visitCase("earlier_30_days_return", "2005-08-22", 4);
        c.earlier[0] = {"20050723", 0, 0, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("earlier_31_days_first", "2005-08-22", 1);
        c.earlier[0] = {"20050722", 0, 0, 1, 1};
        add(c);
    }
    {
        // From 06-01 to 08-22 is 82 days: over 30 but within the 90 of class 3. The next case has
        // 94 days and falls outside.
        VisitCase c = visitCase("class_3_limit_90", "2005-08-22", 4);
        c.chronicMain = 3;
        c.earlier[0] = {"20050601", 0, 0, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("class_4_other_row_limit_90_passed", "2005-08-22", 1);
        c.chronicOther = 4;
        c.earlier[0] = {"20050520", 0, 0, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("medication_end_interval_31", "2005-08-22", 1);
        c.fromMedicationEnd = true;
        c.earlier[0] = {"20050716", 7, 0, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("medication_end_interval_30", "2005-08-22", 4);
        c.fromMedicationEnd = true;
        c.earlier[0] = {"20050717", 7, 0, 1, 1};
        add(c);
    }
    {
        // The first entry is skipped for its class, so the second decides: 82 days are more than
        // 30, hence a first visit.
        VisitCase c = visitCase("newest_counting_visit_decides", "2005-08-22", 1);
        c.earlier[0] = {"20050820", 0, 7, 1, 1};  // inpatient class: passed over
        c.earlier[1] = {"20050601", 0, 0, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("other_department_passed_over", "2005-08-22", 1);
        c.earlier[0] = {"20050815", 0, 0, 2, 1};
        add(c);
    }
    {
        // The listed department 2 now counts like the own one. The list is read with the blank
        // after its comma.
        VisitCase c = visitCase("other_department_listed", "2005-08-22", 4);
        c.earlier[0] = {"20050815", 0, 0, 2, 1};
        c.autoKwa = "3, 2";
        add(c);
    }
    {
        VisitCase c = visitCase("same_day_counts_for_general", "2005-08-22", 4);
        c.earlier[0] = {"20050822", 0, 0, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("other_class_same_day_does_not_count", "2005-08-22", 1);
        c.insurance = 1;
        c.earlier[0] = {"20050822", 0, 1, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("other_class_general_visit_passed_over", "2005-08-22", 1);
        c.insurance = 1;
        c.earlier[0] = {"20050815", 0, 0, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("other_class_inpatient_stay_passed_over", "2005-08-22", 1);
        c.insurance = 1;
        c.earlier[0] = {"20050815", 0, 7, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("other_class_inpatient_stay_counts", "2005-08-22", 4);
        c.insurance = 1;
        c.inpatientsCount = true;
        c.earlier[0] = {"20050815", 0, 7, 1, 1};
        add(c);
    }
    {
        // The same earlier visit did not count two blocks above its stay cases; inpatientsCount
        // also lets a visit of the same day through for class 1.
        VisitCase c = visitCase("other_class_same_day_counts_with_stays", "2005-08-22", 4);
        c.insurance = 1;
        c.inpatientsCount = true;
        c.earlier[0] = {"20050822", 0, 1, 1, 1};
        add(c);
    }
    {
        VisitCase c = visitCase("inpatient_class_date_alone", "2005-08-22", 0);
        c.insurance = 7;
        c.now = "23:00";
        add(c);
    }
    {
        VisitCase c = visitCase("no_consultation_physiotherapy", "", 17);
        c.exception = 30;
        add(c);
    }
    {
        VisitCase c = visitCase("no_consultation_prescription", "", 18);
        c.exception = 31;
        add(c);
    }
    {
        VisitCase c = visitCase("admin_no_consultation_kinds", "2005-08-22", 1);
        c.variant = ChartVariant::Administration;
        c.exception = 30;
        add(c);
    }
    {
        // The screen's class box stays 0 in this variant, so kind 0 shows that the 7 was read from
        // the visit row.
        VisitCase c = visitCase("admin_class_from_the_visit_row", "2005-08-22", 0);
        c.variant = ChartVariant::Administration;
        c.insurance = 7;
        add(c);
    }
    {
        // Class 1 is judged here like class 0: an earlier visit of class 0 on the same day counts.
        VisitCase c = visitCase("admin_other_class_as_general", "2005-08-22", 4);
        c.variant = ChartVariant::Administration;
        c.insurance = 1;
        c.earlier[0] = {"20050822", 0, 0, 1, 1};
        add(c);
    }
    return v;
}

class VisitKind : public ::testing::TestWithParam<VisitCase>
{
protected:
    // Runs after failed checks too, so a fixed time cannot leak into later tests.
    void TearDown() override { Clock::reset(); }
};

TEST_P(VisitKind, KindAndNote)
{
    const VisitCase &c = GetParam();
    const QDate day = QDate::fromString(QString::fromLatin1(c.ymd), QStringLiteral("yyyyMMdd"));
    Clock::setFixed(QDateTime(day, QTime::fromString(QString::fromLatin1(c.now), QStringLiteral("HH:mm"))));
    SetupRecord setup;
    // Must name the same entry as Kwa(1) below, which holds the hours of the case.
    setup.User.UserKwaTabIndex = 1;
    Class_W_Setup_Public_Jin &jin = setup.Kwa(1).Jin;
    jin.TimeJinrouStart_T = QStringLiteral("09:00");
    jin.TimeJinrouEnd_T = QStringLiteral("18:00");
    jin.TimeSimyaSaturday_T = QString::fromLatin1(c.saturdayEnd);
    jin.ToYakilSuChoJeJin_B = c.fromMedicationEnd;
    jin.ChoJeJin_Ip_PoHam_B = c.inpatientsCount;
    jin.AutoChoje_Kwa = QString::fromLatin1(c.autoKwa);

    ChartScreen s(c.variant);
    s.Panel_W_Kwa = u("01.내과");
    s.Panel_W_IpWe = ipWeState(c.variant, 1).caption;
    // Only the doctor variant gets the class through the screen; the visit row below carries it
    // for both.
    s.Combo_W_Slip.at(2) = c.variant == ChartVariant::Doctor ? c.insurance : 0;
    s.Sp_W_Dis.setValue(1, 14, c.chronicMain);
    s.Sp_W_Dis.setValue(3, 14, c.chronicOther);
    for (const Earlier &e : c.earlier) {
        if (!e.ymd)
            continue;
        // Rows are appended in array order, so a case has to give its newest visit first.
        const int r = s.Sp_W_DayList.MaxRows() + 1;
        s.Sp_W_DayList.setMaxRows(r);
        s.Sp_W_DayList.setMaxCols(11);
        s.Sp_W_DayList.setText(r, 1, QString::fromLatin1(e.ymd));
        s.Sp_W_DayList.setValue(r, 2, e.medication);
        s.Sp_W_DayList.setValue(r, 5, e.insurance);
        s.Sp_W_DayList.setValue(r, 8, e.kwa);
        s.Sp_W_DayList.setValue(r, 11, e.group);
    }
    Class_W_Rec_List visit;
    visit.Ymd_t = QString::fromLatin1(c.ymd);
    visit.TimeJubSu_T = QString::fromLatin1(c.reception);
    visit.BunNeWon_I = short(c.exception);
    visit.BunBoHum_I = short(c.insurance);
    // Knows the one holiday and no Sundays, which the function has to recognise by itself.
    const HolidayCheck holiday = [](const QString &ymd) { return ymd == QLatin1String("20050815"); };

    VisitType_Surcharge_Set(s, visit, holiday, setup);

    EXPECT_EQ(s.Sp_W_Slip.text(1, 2), u(c.note));
    EXPECT_EQ(s.Combo_W_Slip.at(1), c.kind);
}
INSTANTIATE_TEST_SUITE_P(Visits, VisitKind, ::testing::ValuesIn(visitCases()), orvtest::caseName);

TEST(AdminNightNote, TimeBoxAsTyped)
{
    // A bracket already in the note is replaced, not added to. An unfilled time mask removes it,
    // and 99:99 goes in as typed, without a check of its range.
    EXPECT_EQ(adminNightNote(u("2005-08-22(공휴)"), QStringLiteral("21:30")), u("2005-08-22(21:30심야진료)"));
    EXPECT_EQ(adminNightNote(u("2005-08-22(21:30심야진료)"), QStringLiteral("__:__")), u("2005-08-22"));
    EXPECT_EQ(adminNightNote(QStringLiteral("2005-08-22"), QStringLiteral("99:99")), u("2005-08-22(99:99심야진료)"));
}

} // namespace

namespace {

TEST(VisitKindWithoutVisitRow, NoteTakesTheChartDate)
{
    Clock::setFixed(QDateTime(QDate(2005, 8, 22), QTime(12, 0)));
    SetupRecord setup;
    setup.User.UserKwaTabIndex = 1;
    setup.Kwa(1).Jin.TimeJinrouStart_T = QStringLiteral("09:00");
    setup.Kwa(1).Jin.TimeJinrouEnd_T = QStringLiteral("18:00");
    ChartScreen s(ChartVariant::Administration);
    // The clock says Monday the 22nd and the chart Sunday the 21st, so the expected date and kind
    // 3 can come only from the chart date.
    s.Mask_W_In.at(1) = QStringLiteral("20050821");
    VisitType_Surcharge_Set(s, Class_W_Rec_List(), [](const QString &) { return false; }, setup);
    // No fixture resets the clock here, so the test does it itself before its checks.
    Clock::reset();
    EXPECT_EQ(s.Sp_W_Slip.text(1, 2), u("2005-08-21(공휴)"));
    EXPECT_EQ(s.Combo_W_Slip.at(1), 3);
}

} // namespace
