/*
 * Checks which due dates the vaccination window shows for doses not yet given. Holidays, vaccines
 * with their intervals and a patient's doses go into the database; the setup and then the history
 * are loaded into one VaccinationScreen, and ComputeScheduledDoses adds the due dates to that same
 * grid, so it comes last. The first suite compares one opening per table row. The second removes a
 * dose from a loaded grid, schedules again, saves, and checks what a fresh screen shows.
 */
#include "treatment/vaccination/vaccinationdb.h"

#include "app/rules/class_w_const.h"
#include "treatment/vaccination/dosesave.h"
#include "treatment/vaccination/vaccinationscreen.h"

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

// One vaccine (group 01, number 1) of a patient with stored doses
// "count:YYYYMMDD:mark" (";" between them), its intervals, the Saturday
// option and today; what the opened window shows: the next dose number,
// the ten dose cells ("|" between them) and whether a due date lies in
// today's month.
struct ScheduleCase {
    const char *name;
    const char *terms;
    const char *doses;
    // When true, a due date on a Saturday moves on just as one on a Sunday does.
    bool exceptSaturday;
    const char *today;
    const char *next;
    // Nine bars make ten cells, an empty part being an empty cell; with fewer bars cells.at()
    // would run past the end of the list.
    const char *cells;
    bool highlight;
};

// An interval is two digits of months and two of days, a month counting as 30 days: 0100 from
// 2005-01-04 gives 2005-02-03. Interval k leads to dose k + 1. A due date on a Sunday or a holiday
// moves to the next open day, and the next interval counts from the moved date: 2005-01-03 plus 30
// days is the holiday 2005-02-02, hence 2005-02-03, and 15 more days give 2005-02-18. A blank
// interval leaves its cell empty and the chain goes on from the last date.
const ScheduleCase kSchedules[] = {
    {"no_doses_no_schedule", "0100", "", false, "20050610", "1", "|||||||||", false},
    {"month_interval", "0100", "1:20050104:1차", false, "20050610", "2", "2005-01-04 1차|2005-02-03 예정||||||||",
     false},
    {"day_interval", "0015", "1:20050103:1차", false, "20050610", "2", "2005-01-03 1차|2005-01-18 예정||||||||",
     false},
    {"sunday_moves_to_monday", "0100", "1:20050107:1차", false, "20050610", "2",
     "2005-01-07 1차|2005-02-07 예정||||||||", false},
    {"dated_holiday_moves_on", "0100", "1:20050103:1차", false, "20050610", "2",
     "2005-01-03 1차|2005-02-03 예정||||||||", false},
    {"yearly_holiday_moves_on", "0100", "1:20050130:1차", false, "20050610", "2",
     "2005-01-30 1차|2005-03-02 예정||||||||", false},
    {"saturday_kept_without_option", "0100", "1:20050106:1차", false, "20050610", "2",
     "2005-01-06 1차|2005-02-05 예정||||||||", false},
    {"saturday_and_sunday_skipped_with_option", "0100", "1:20050106:1차", true, "20050610", "2",
     "2005-01-06 1차|2005-02-07 예정||||||||", false},
    {"chain_of_due_dates", "0100,0015,0200", "1:20050103:1차", false, "20050610", "2",
     "2005-01-03 1차|2005-02-03 예정|2005-02-18 예정|2005-04-19 예정||||||", false},
    {"missing_interval_passed_over", "0100,,0015", "1:20050103:1차", false, "20050610", "2",
     "2005-01-03 1차|2005-02-03 예정||2005-02-18 예정||||||", false},
    {"interval_not_four_characters", "010", "1:20050103:1차", false, "20050610", "2", "2005-01-03 1차|||||||||",
     false},
    {"from_the_last_given_dose", "0100,0015", "1:20050103:1차;2:20050301:2차", false, "20050610", "3",
     "2005-01-03 1차|2005-03-01 2차|2005-03-16 예정|||||||", false},
    {"tenth_dose_given", "0100,0100,0100,0100,0100,0100,0100,0100,0100,0100", "10:20050103:10차", false,
     "20050610", "11", "|||||||||2005-01-03 10차", false},
    {"dose_without_mark_scheduled_over", "0100", "1:20050103:1차;2:20050110:", false, "20050610", "3",
     "2005-01-03 1차|2005-02-03 예정||||||||", false},
    {"due_in_current_month", "0100", "1:20050103:1차", false, "20050210", "2",
     "2005-01-03 1차|2005-02-03 예정||||||||", true},
};

class Schedules : public DbCaseTest<ScheduleCase>, protected orvtest::VaccinationDb
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return vaccinationTablesToo(); }
};

TEST_P(Schedules, OpeningShowsDueDates)
{
    const ScheduleCase &c = row();
    exec(Sql("INSERT INTO holiday (ymd_t, nm_t) VALUES ('20050202', 'dated')"));
    // The carets take the place of the year, so this holiday returns every 1 March: 2005-01-30
    // plus 30 days lands on it and moves to 2005-03-02.
    exec(Sql("INSERT INTO holiday (ymd_t, nm_t) VALUES ('^^^^0301', 'yearly')"));
    exec(vaccine("01", "1", "V1", "BCG", c.terms));
    // This vaccine has an interval but no dose to count from, so its row must stay empty whatever
    // row 1 gets.
    exec(vaccine("02", "1", "V2", "DTaP", "0100"));
    for (const QString &d : u(c.doses).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Empty parts are kept here, unlike in the outer split: "2:20050110:" still gives three
        // parts, the mark being empty.
        const QStringList f = d.split(QLatin1Char(':'));
        exec(dose("100", f.at(1).toUtf8().constData(), "01", "1", f.at(0).toInt(), f.at(2).toUtf8().constData()));
    }

    VaccinationScreen s;
    ASSERT_TRUE(LoadVaccineSetup(s).ok);
    ASSERT_TRUE(LoadVaccinationHistory(s, u("100")).ok);
    // Row 0 and column 0 ask for the whole grid. Today is handed in, so the result does not depend
    // on the clock.
    ComputeScheduledDoses(s, 0, 0, {QDate::fromString(u(c.today), u("yyyyMMdd")), c.exceptSaturday});

    const SpreadModel &list = s.Sp_M_VacList;
    ASSERT_EQ(list.MaxRows(), 2);
    EXPECT_EQ(list.text(1, VacCol::Next), u(c.next));
    EXPECT_EQ(list.text(2, VacCol::Next), u("1")) << "a vaccine without doses";
    const QStringList cells = u(c.cells).split(QLatin1Char('|'));
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(list.text(1, 6 + k), cells.at(k - 1)) << "dose " << k;
        if (isScheduledDose(cells.at(k - 1))) {
            EXPECT_EQ(list.cell(1, 6 + k).fore, WinColor_To_QColor(kScheduledGrey)) << "dose " << k;
        }
        EXPECT_EQ(list.text(2, 6 + k), QString()) << "the other vaccine, dose " << k;
    }
    const bool red = list.cell(1, VacCol::Vaccine).back == WinColor_To_QColor(Class_W_Const::Color_Red) &&
                     list.cell(1, VacCol::Vaccine).fore == WinColor_To_QColor(Class_W_Const::Color_Yellow);
    EXPECT_EQ(red, c.highlight);
    if (c.highlight) {
        // Column 8 is dose 2. Its due date 2005-02-03 is already past on 2005-02-10 but still
        // counts, as only the month is compared.
        EXPECT_EQ(std::pair(list.activeRow(), list.activeCol()), std::pair(1, 8));
    }
}

ORV_DB_CASE_TEST_SUITE(Schedules, kSchedules);

class ScheduleEdits : public DbTest, protected orvtest::VaccinationDb
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return vaccinationTablesToo(); }
    static QStringList doses(const VaccinationScreen &s)
    {
        QStringList out;
        for (int c = VacCol::FirstDose; c <= VacCol::LastDose; ++c)
            out << s.Sp_M_VacList.text(1, c);
        return out;
    }
    static QStringList expected(const char *cells) { return u(cells).split(QLatin1Char('|')); }
};

// Removing a dose in the middle of a row: the scheduled cells after it are
// emptied and the row is scheduled again only from the given doses at or
// after the clicked column; a new opening after the save schedules from
// the row's last given dose.
TEST_P(ScheduleEdits, RemovingADoseReschedulesFromTheClickedColumn)
{
    exec(Sql("INSERT INTO holiday (ymd_t, nm_t) VALUES ('20050202', 'dated')"));
    exec(vaccine("01", "1", "V1", "BCG", "0100,0100,0100"));
    exec(dose("100", "20050103", "01", "1", 1, "1차"));
    exec(dose("100", "20050210", "01", "1", 2, "2차"));
    const ScheduleRules rules{QDate(2005, 6, 10), false};
    VaccinationScreen s;
    ASSERT_TRUE(LoadVaccineSetup(s).ok);
    ASSERT_TRUE(LoadVaccinationHistory(s, u("100")).ok);
    ComputeScheduledDoses(s, 0, 0, rules);
    // Counting starts at dose 2: 2005-02-10 plus 30 days is 2005-03-12, a Saturday that stays
    // because the option is off, and 30 more days give 2005-04-11.
    EXPECT_EQ(doses(s), expected("2005-01-03 1차|2005-02-10 2차|2005-03-12 예정|2005-04-11 예정||||||"));

    s.Sp_M_VacList.setText(1, 8, QString());
    clearScheduledAfter(s, 1, 8);
    ComputeScheduledDoses(s, 1, 8, rules);
    // Dose 1 stands in column 7, before the clicked column 8, so it is no starting point and the
    // rest of the row stays empty.
    EXPECT_EQ(doses(s), expected("2005-01-03 1차|||||||||"));

    ASSERT_TRUE(SaveVaccinationList(s, {u("100"), QString(), 1, u("DR")}).verdict.ok);
    VaccinationScreen again;
    ASSERT_TRUE(LoadVaccineSetup(again).ok);
    ASSERT_TRUE(LoadVaccinationHistory(again, u("100")).ok);
    ComputeScheduledDoses(again, 0, 0, rules);
    // With dose 2 gone from the stored list the chain starts at dose 1: 2005-02-02 is the holiday,
    // so 2005-02-03, then 30 days each to 2005-03-05 and 2005-04-04.
    EXPECT_EQ(doses(again), expected("2005-01-03 1차|2005-02-03 예정|2005-03-05 예정|2005-04-04 예정||||||"));
}

ORV_DB_TEST_SUITE(ScheduleEdits);

} // namespace
