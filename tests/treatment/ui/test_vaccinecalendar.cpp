/*
 * Checks the dose calendar that opens over a vaccine grid cell: where it appears, which date and
 * mark it starts with, how it moves between months, and what each way of closing it leaves in the
 * cell. The tests set the state of the vaccine window first and then build the calendar on it,
 * since the starting position, date and mark are expected from that state. Results are read back
 * from the calendar's own widgets or from the grid cell it was opened on.
 */
#include "treatment/ui/vaccinewindowfixture.h"

#include "app/organiser/subfunction_holidays.h"
#include "app/rules/class_w_const.h"
#include "app/ui/spreadview.h"
#include "treatment/ui/frm_w_vaccineorder.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

class VaccineCalendar : public orvtest::VaccineWindowTest
{
protected:
    // The calendar on dose `dose` of BCG (row 1) whose cell holds `cell`.
    frm_W_VaccineOrder &calendar(const char *cell, int dose = 2)
    {
        // The vaccine window is opened once per test, so later calls only change the cell and
        // build a new calendar on the same window.
        if (!m_vaccine) {
            handOver();
            m_vaccine = &vaccineWindow();
        }
        SpreadModel &list = m_vaccine->screen().Sp_M_VacList;
        list.setText(1, 6 + dose, u(cell));
        // setActiveCell takes column then row, the reverse of setText: dose 2 is column 8 of row
        // 1.
        list.setActiveCell(6 + dose, 1);
        // The previous calendar is destroyed here, so a reference from an earlier call must not be
        // used afterwards.
        m_calendar.reset(new frm_W_VaccineOrder(*m_vaccine));
        m_calendar->show();
        QApplication::processEvents();
        return *m_calendar;
    }
    QString cell(int dose = 2) const { return m_vaccine->screen().Sp_M_VacList.text(1, 6 + dose); }
    void TearDown() override
    {
        // The calendar was built on the vaccine window, so it goes before the base fixture tears
        // down.
        m_calendar.reset();
        orvtest::VaccineWindowTest::TearDown();
    }
    // Not owned; a test that opens the window itself must set this, as calendar() opens one only
    // while it is null.
    frm_W_Vaccine *m_vaccine = nullptr;
    std::unique_ptr<frm_W_VaccineOrder> m_calendar;
};

// A twip is 1/1440 inch: at 96 dpi, 7000 twips give 466.67, rounded to 467 pixels.
int px(float twips, const QWidget &w) { return qRound(twips * float(w.logicalDpiX()) / 1440.0f); }

} // namespace

TEST_P(VaccineCalendar, PlacedByTheLastPressOnTheVaccineGrid)
{
    handOver();
    m_vaccine = &vaccineWindow();
    struct Place {
        const char *name;
        float x, y;
        float left, top;
    };
    // The expected left is x, or x - 5000 in the row beyond 10000 (12000 gives 7000). The expected
    // top is y + 1700, or y - 2700 in the row beyond 5600 (6000 gives 3300). The last row pins
    // both bounds as still unshifted in x and placed below in y.
    const Place places[] = {
        {"far_right_and_low", 12000, 6000, 7000, 3300},
        {"near_the_top_left", 3000, 1000, 3000, 2700},
        {"on_the_bounds", 10000, 5600, 10000, 7300},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        m_vaccine->M_X = p.x;
        m_vaccine->M_Y = p.y;
        // The dialog is never shown, so its position must be set by construction alone.
        frm_W_VaccineOrder cal(*m_vaccine);
        EXPECT_EQ(cal.pos(), QPoint(px(p.left, cal), px(p.top, cal)));
    }
}

TEST_P(VaccineCalendar, AnEmptyCellOpensOnTodayAndAGivenDoseOnItsDateAndMark)
{
    frm_W_VaccineOrder &empty = calendar("");
    EXPECT_EQ(empty.windowTitle(), u("Vaccine Order"));
    EXPECT_TRUE(empty.isModal());
    EXPECT_EQ(empty.Panel_M_Setup6->text(), u(" [ 2-BCG ]"));
    EXPECT_EQ(empty.DateCombo_W_Cal->date(), QDate(2005, 6, 10)) << "the clock's today";
    EXPECT_EQ(empty.Panel_W_Date->text(), u("2005-06-10"));
    EXPECT_EQ(empty.Sp_W_Cal->text(0, 0), u("20050610"));
    ASSERT_EQ(empty.Sp_M_VacSetup->MaxRows(), 2) << "the marks copied";
    EXPECT_EQ(empty.Sp_M_VacSetup->text(2, 2), u("2차"));
    EXPECT_EQ(empty.Sp_M_VacSetup->cell(2, 3).back, WinColor_To_QColor(Class_W_Const::Color_Blue));

    frm_W_VaccineOrder &given = calendar("2005-01-03 2차");
    EXPECT_EQ(given.Panel_M_Setup6->text(), u(" 2005-01-03 2차 [ 2-BCG ]"));
    EXPECT_EQ(given.Panel_W_Date->text(), u("2005-01-03"));
    EXPECT_EQ(given.Sp_M_VacSetup->activeRow(), 2) << "the stored mark preselected";
    // Model rows count from 0 and spread rows from 1, so row 2 is index 1.
    EXPECT_EQ(given.Sp_M_VacSetupView->currentIndex().row(), 1);
}

TEST_P(VaccineCalendar, MonthButtonsRollOverTheYearAndTheGridFollows)
{
    struct Move {
        const char *name;
        QDate from;
        int button;
        QDate to;
    };
    // The month buttons land on day 1, so 31 March moves to 1 April; the today button keeps the
    // day.
    const Move moves[] = {
        {"previous_month_into_last_year", QDate(2005, 1, 20), 0, QDate(2004, 12, 1)},
        {"next_month_into_next_year", QDate(2005, 12, 20), 2, QDate(2006, 1, 1)},
        {"next_month", QDate(2005, 3, 31), 2, QDate(2005, 4, 1)},
        {"today", QDate(2004, 2, 29), 1, QDate(2005, 6, 10)},
    };
    frm_W_VaccineOrder &cal = calendar("");
    for (const Move &m : moves) {
        SCOPED_TRACE(m.name);
        cal.DateCombo_W_Cal->setDate(m.from);
        cal.Command_W_Cal[m.button]->click();
        EXPECT_EQ(cal.DateCombo_W_Cal->date(), m.to);
        EXPECT_EQ(cal.Panel_W_Date->text(), m.to.toString(u("yyyy-MM-dd")));
        EXPECT_EQ(cal.Sp_W_Cal->text(0, 0), m.to.toString(u("yyyyMMdd"))) << "the month drawn";
    }
    // Relies on the last move having left the calendar on June 2005.
    int col = 0, row = 0;
    ASSERT_TRUE(Class_W_SubFunction::Calender_Day_Cell(*cal.Sp_W_Cal, 17, col, row));
    // Calender_Day_Cell yields 1-based positions, while index() is 0-based.
    cal.Sp_W_CalView->setCurrentIndex(cal.Sp_W_Cal->index(row - 1, col - 1));
    EXPECT_EQ(cal.Panel_W_Date->text(), u("2005-06-17")) << "a day picked in the month grid";
    cal.Sp_W_CalView->setCurrentIndex(cal.Sp_W_Cal->index(0, 0));
    EXPECT_EQ(cal.Panel_W_Date->text(), u("2005-06-17")) << "the weekday headings pick nothing";
}

TEST_P(VaccineCalendar, ApplyDeleteCancelAndEsc)
{
    struct Close {
        const char *name;
        int button; // -1: Esc
        const char *after;
        QColor colour;
    };
    const QColor blue = WinColor_To_QColor(Class_W_Const::Color_Blue);
    const Close closes[] = {
        {"apply", 0, "2005-06-10 2차", blue},
        {"delete", 1, "", QColor()},
        {"cancel", 2, "2005-01-03 1차", QColor()},
        {"esc", -1, "2005-01-03 1차", QColor()},
    };
    for (const Close &c : closes) {
        SCOPED_TRACE(c.name);
        frm_W_VaccineOrder &cal = calendar("2005-01-03 1차");
        // Clears the blue left by the apply round, so a colour found below comes from this round.
        m_vaccine->screen().Sp_M_VacList.setForeColor(1, 8, QColor());
        cal.DateCombo_W_Cal->setDate(QDate(2005, 6, 10));
        // Index 1 is the second mark, so apply must change both the date and the mark of the
        // stored text.
        cal.Sp_M_VacSetupView->setCurrentIndex(cal.Sp_M_VacSetup->index(1, 0));
        if (c.button < 0)
            QTest::keyClick(&cal, Qt::Key_Escape);
        else
            cal.Ribbon_W_Command[c.button]->click();
        EXPECT_FALSE(cal.isVisible()) << "closed";
        EXPECT_EQ(cell(), u(c.after));
        EXPECT_EQ(m_vaccine->screen().Sp_M_VacList.cell(1, 8).fore, c.colour);
    }
    frm_W_VaccineOrder &noMarks = calendar("");
    noMarks.Sp_M_VacSetup->setMaxRows(0);
    noMarks.Ribbon_W_Command[0]->click();
    EXPECT_EQ(cell(), u("2005-06-10 ")) << "without marks: the date and a blank";
}

ORV_DB_TEST_SUITE(VaccineCalendar);
