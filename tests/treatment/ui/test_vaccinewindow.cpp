/*
 * Drives the vaccination window by clicks, keys and direct cell edits, then checks its grids, the
 * message boxes, the stored rows and the code left in Public_Dim(). The tests fill Public_Dim()
 * with a patient before they create the window, except the last one, where the doctor's chart does
 * the hand-over. A modal window blocks the call that opens it, so the steps to take inside it are
 * queued on a zero timer beforehand. Database failures are provoked by renaming a table, which
 * gets its name back before the outcome is checked.
 */
#include "treatment/ui/vaccinewindowfixture.h"

#include "app/rules/class_w_const.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/chartgridcontrols.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "treatment/ui/frm_w_vaccineorder.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace orv::app;
using namespace orv::treatment;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

using VaccineWindow = orvtest::VaccineWindowTest;

// Looks the button up by its object name. findChild gives null for a name the window lacks and the
// callers use the result at once, so the names here must match those set by the window.
QPushButton *button(QWidget &w, const char *name) { return w.findChild<QPushButton *>(QString::fromLatin1(name)); }

// Runs `act` on the calendar once it is shown modally.
void onCalendar(std::function<void(frm_W_VaccineOrder &)> act)
{
    QTimer::singleShot(0, [act] {
        auto *cal = qobject_cast<frm_W_VaccineOrder *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda. The test body still continues after the opening
        // call and reports its own expectations.
        ASSERT_NE(cal, nullptr);
        act(*cal);
    });
}

} // namespace

TEST_P(VaccineWindow, OpensOnThePatientWithItsDosesAndSchedule)
{
    exec(Sql("INSERT INTO vac_list (chartno_t, ymd_t, g_t, n_t, code_t, nm_t, count_i, order_t, color_l, kwa_i, "
             "drname_t) VALUES ('100', '20050510', '01', '1', 'V1', 'BCG', 1, ?, 192, 1, 'DR')",
             {u("1차")}));
    Public_Dim().ChartNo_T = QStringLiteral("8001011234567");
    handOver();
    Public_Dim().ChartNo_T = QStringLiteral("100");
    frm_W_Vaccine &w = vaccineWindow();
    EXPECT_EQ(w.windowTitle(), u("백신 처방 (예방접종)"));
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.Panel_M_Vac[0]->text(), u("100"));
    EXPECT_EQ(w.Panel_M_Vac[1]->text(), u("홍길동"));
    QStringList tabs;
    for (int i = 0; i < w.Tab_M_Vac->count(); ++i)
        tabs << w.Tab_M_Vac->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u("Vaccine Order"), u("Vaccine List"), u("Setting"), u("E x i t")}));
    const SpreadModel &list = w.screen().Sp_M_VacList;
    EXPECT_EQ(list.text(1, 7), u("2005-05-10 1차"));
    // The interval 0100 counts as 30 days and not as a calendar month: 10 May plus 30 days is 9
    // June.
    EXPECT_EQ(list.text(1, 8), u("2005-06-09 예정")) << "due in the clock's month";
    EXPECT_EQ(list.cell(1, VacCol::Vaccine).back, WinColor_To_QColor(Class_W_Const::Color_Red));
    // text() and cell() count rows and columns from 1, while index() and the view count from 0.
    // Index (0, 7) is therefore the cell (1, 8) checked above, and the hidden column below is
    // FirstLoaded less one.
    EXPECT_EQ(w.Sp_M_VacListView->currentIndex(), list.index(0, 7)) << "the due cell of this month is active";
    EXPECT_TRUE(w.Sp_M_VacListView->isColumnHidden(VacCol::FirstLoaded - 1));
    EXPECT_EQ(w.Tree_M_List->topLevelItemCount(), 1);
    EXPECT_EQ(w.Tree_M_List->topLevelItem(0)->child(0)->text(0), u("2005-05-10(1차)"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
    orvtest::chartShot(&w, "vaccination.png");
}

TEST_P(VaccineWindow, ADoubleClickedDoseIsDatedAndTheRowRescheduled)
{
    exec(Sql("INSERT INTO holiday (ymd_t, nm_t) VALUES ('20050202', 'h')"));
    handOver();
    frm_W_Vaccine &w = vaccineWindow();
    SpreadModel &list = w.screen().Sp_M_VacList;
    QTest::mousePress(w.Sp_M_VacListView->viewport(), Qt::LeftButton, {}, QPoint(30, 12));
    // M_X is the press position in 1/1440 inch: pixels divided by the dots per inch, times 1440.
    // At 96 dpi the 30 pixels give 450.
    EXPECT_FLOAT_EQ(w.M_X, 30.0f * 1440.0f / float(w.Sp_M_VacListView->logicalDpiX()));
    onCalendar([](frm_W_VaccineOrder &cal) {
        cal.DateCombo_W_Cal->setDate(QDate(2005, 1, 3));
        // Row index 1 is the second mark, "2차". It goes into the column of dose 1 below, which
        // shows that the mark is a free label and the dose number comes from the column alone.
        cal.Sp_M_VacSetupView->setCurrentIndex(cal.Sp_M_VacSetup->index(1, 1));
        cal.Ribbon_W_Command[0]->click();
    });
    w.Sp_M_VacList_DblClick(1, 7);
    EXPECT_EQ(list.text(1, 7), u("2005-01-03 2차"));
    EXPECT_EQ(list.cell(1, 7).fore, WinColor_To_QColor(Class_W_Const::Color_Blue)) << "the mark's colour";
    // 3 January plus 30 days is 2 February, the holiday inserted above, so the dose moves to the
    // 3rd.
    EXPECT_EQ(list.text(1, 8), u("2005-02-03 예정")) << "past the holiday";
    // Counted from the moved date: 3 February plus 30 days is 5 March. Counting from the holiday
    // itself would give 4 March.
    EXPECT_EQ(list.text(1, 9), u("2005-03-05 예정")) << "a Saturday without the option";
}

TEST_P(VaccineWindow, SaveOnlyWritesTheDosesAndHandsBackARemovedDoseOfTheChartDate)
{
    exec(Sql("INSERT INTO vac_list (chartno_t, ymd_t, g_t, n_t, code_t, nm_t, count_i, order_t, color_l, kwa_i, "
             "drname_t) VALUES ('100', '20050610', '02', '1', 'v2', 'DTaP', 1, ?, 192, 1, 'DR')",
             {u("1차")}));
    handOver();
    Setup_Rec().User.User_DrName_T = u("김의사");
    // The window may be deleted once it closes, so a QPointer is held and both a null pointer and
    // a hidden window count as closed.
    QPointer<frm_W_Vaccine> w = &vaccineWindow();
    w->screen().Sp_M_VacList.setText(1, 7, u("2005-06-10 1차"));
    // Emptying the cell removes the stored DTaP dose. Its date equals the hand-over date,
    // 2005-06-10, which is what makes the save hand its code back.
    w->screen().Sp_M_VacList.setText(2, 7, QString());
    button(*w, "Ribbon_W_Command_2")->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "closed after the save";
    // One dose stored before, the BCG dose added and the DTaP dose removed leave one row. A save
    // that skipped either half would leave two or none.
    EXPECT_EQ(storedDoseCount(), 1);
    EXPECT_EQ(Public_Dim().Code_T, u("V2")) << "the removed dose's code in capitals";
}

TEST_P(VaccineWindow, AFailedDoseSaveKeepsTheWindowAndTheTypedDoses)
{
    handOver();
    frm_W_Vaccine &w = vaccineWindow();
    w.screen().Sp_M_VacList.setText(1, 7, u("2005-06-10 1차"));
    // Renaming the table makes the save's statements fail while the rows survive.
    exec(Sql("ALTER TABLE vac_list RENAME TO vac_list_away"));
    button(w, "Ribbon_W_Command_1")->click();
    exec(Sql("ALTER TABLE vac_list_away RENAME TO vac_list"));
    EXPECT_TRUE(w.isVisible());
    // Rejected is also the result a dialog has before it is finished, so this shows that the
    // failed save did not accept the window.
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    ASSERT_EQ(msgs->shown().size(), 1) << "the database's error";
    EXPECT_EQ(w.screen().Sp_M_VacList.text(1, 7), u("2005-06-10 1차"));
    EXPECT_EQ(Public_Dim().Code_T, QString());
}

// Opened with no patient loaded (the front desk's "백신접종" before a
// patient is called up): a dose dated on the calendar and "저 장 만" are
// refused with a box that names the missing patient, and the window stays.
TEST_P(VaccineWindow, SaveWithoutAPatientIsRefusedAndKeepsTheWindow)
{
    handOver();
    // Cleared after handOver(), which sets both fields, and before the window is created, so that
    // it never sees a patient.
    Public_Dim().ChartNo_T.clear();
    Public_Dim().Nm_T.clear();
    frm_W_Vaccine &w = vaccineWindow();
    SpreadView &view = *w.Sp_M_VacListView;
    onCalendar([](frm_W_VaccineOrder &cal) {
        cal.DateCombo_W_Cal->setDate(QDate(2005, 6, 10));
        cal.Sp_M_VacSetupView->setCurrentIndex(cal.Sp_M_VacSetup->index(0, 1));
        QTest::mouseClick(cal.Ribbon_W_Command[0], Qt::LeftButton);
    });
    const QRect cell = view.visualRect(w.screen().Sp_M_VacList.index(0, 6));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    // An ASSERT, because without a dose on the grid the refusal and the empty table checked below
    // would prove nothing.
    ASSERT_TRUE(w.screen().Sp_M_VacList.text(1, 7).startsWith(u("2005-06-10"))) << "a dose entered";
    QTest::mouseClick(button(w, "Ribbon_W_Command_2"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible()) << "kept after the refusal";
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_TRUE(msgs->texts().first().contains(u("환자"))) << msgs->texts().first().toStdString();
    EXPECT_EQ(storedDoseCount(), 0);
    EXPECT_TRUE(w.screen().Sp_M_VacList.text(1, 7).startsWith(u("2005-06-10"))) << "the dose kept on the screen";
}

TEST_P(VaccineWindow, CatalogueSaveClosesAndAFailureKeepsTheWindowOpen)
{
    handOver();
    frm_W_Vaccine &w = vaccineWindow();
    // Row 3 is the first spare row below the two catalogue vaccines, so this adds a vaccine and
    // leaves the others as they are.
    w.screen().Sp_M_VacSetup0.setText(3, 1, u("03"));
    w.screen().Sp_M_VacSetup0.setText(3, 2, u("1"));
    w.screen().Sp_M_VacSetup0.setText(3, 3, u("V3"));
    // The marks table is the one broken because the catalogue is written before the marks. The
    // failure then comes after the new vaccine was written, and the count of 2 below shows that
    // this write was rolled back.
    exec(Sql("ALTER TABLE vac_order RENAME TO vac_order_away"));
    button(w, "Ribbon_W_Command_0")->click();
    exec(Sql("ALTER TABLE vac_order_away RENAME TO vac_order"));
    EXPECT_TRUE(w.isVisible()) << "open after the failure";
    ASSERT_EQ(msgs->shown().size(), 1);
    // A separate screen loaded from the tables, since the window's own grid still shows the typed
    // row whatever was stored.
    VaccinationScreen stored;
    ASSERT_TRUE(LoadVaccineSetup(stored).ok);
    EXPECT_EQ(stored.Sp_M_VacList.MaxRows(), 2) << "the old catalogue kept";

    QPointer<frm_W_Vaccine> open = &w;
    // Nothing is typed again before this second click. The third vaccine found afterwards shows
    // that the failed save left the edits in the grid.
    button(w, "Ribbon_W_Command_0")->click();
    QApplication::processEvents();
    EXPECT_TRUE(open.isNull() || !open->isVisible()) << "closed after the save";
    ASSERT_TRUE(LoadVaccineSetup(stored).ok);
    EXPECT_EQ(stored.Sp_M_VacList.MaxRows(), 3);
}

TEST_P(VaccineWindow, CodeLookUpOnEnterAndTheMarkColourChoice)
{
    handOver();
    frm_W_Vaccine &w = vaccineWindow();
    w.Tab_M_Vac->setCurrentIndex(2);
    SpreadModel &setup = w.screen().Sp_M_VacSetup0;
    // The blanks around the code must not hinder the look-up. The name expected is the one in the
    // master, which differs from the catalogue's "DTaP", so it cannot have come from the
    // catalogue.
    setup.setText(3, 3, u(" V2 "));
    w.Sp_M_VacSetupView[0]->setFocus();
    w.Sp_M_VacSetupView[0]->setCurrentIndex(setup.index(2, 2));
    QTest::keyClick(w.Sp_M_VacSetupView[0], Qt::Key_Return);
    EXPECT_EQ(setup.text(3, 4), u("디티에이피"));
    setup.setText(3, 3, u("NOPE"));
    QTest::keyClick(w.Sp_M_VacSetupView[0], Qt::Key_Return);
    EXPECT_EQ(setup.text(3, 4), QString()) << "a code the master lacks empties the name";

    struct Pick {
        const char *name;
        QColor chosen;
        QColor shown;
    };
    const QColor red = WinColor_To_QColor(Class_W_Const::Color_Red);
    // An invalid QColor stands for a cancelled dialog. Black is refused as a choice, so in both
    // cases the cell keeps its red, and only the green replaces it.
    const Pick picks[] = {
        {"cancel_keeps", QColor(), red},
        {"black_cannot_be_chosen", QColor(Qt::black), red},
        {"a_colour", QColor(0, 128, 0), QColor(0, 128, 0)},
    };
    SpreadModel &marks = w.screen().Sp_M_VacSetup1;
    for (const Pick &p : picks) {
        SCOPED_TRACE(p.name);
        marks.setBackColor(1, 3, red);
        // Starts as red so that finding black afterwards proves the dialog was called and what it
        // was given.
        QColor preset(Qt::red);
        // Takes the place of the colour dialog, which would otherwise wait for a user. It captures
        // locals of this round by reference, so each round sets its own.
        w.Dialog_M_Vac = [&preset, &p](const QColor &given) {
            preset = given;
            return p.chosen;
        };
        QTest::mouseClick(w.Sp_M_VacSetupView[1]->viewport(), Qt::LeftButton, {},
                          w.Sp_M_VacSetupView[1]->visualRect(marks.index(0, 2)).center());
        EXPECT_EQ(preset, QColor(Qt::black)) << "the dialog opens on colour 0";
        EXPECT_EQ(marks.cell(1, 3).back, p.shown);
    }
}

// Intervals typed as a person types them into the setup grid's cells under
// "99M99D": the letters stay letters, so four digits fill the cell, a fifth
// finds no place, an emptied cell is stored blank, Enter always ends the
// edit, and the intervals typed schedule the doses.
TEST_P(VaccineWindow, IntervalsTypedUnderTheMaskAreStoredAsTheirDigitsAndSchedule)
{
    handOver();
    frm_W_Vaccine &w = vaccineWindow();
    w.Tab_M_Vac->setCurrentIndex(2);
    SpreadView *view = w.Sp_M_VacSetupView[0];
    SpreadModel &setup = w.screen().Sp_M_VacSetup0;
    struct Typed {
        const char *name;
        int col; // of the DTaP row: 5 term1 ("0015" stored), 6 term2, 7 term3
        const char *keys;
        const char *stored;
    };
    // Column 5 starts with four digits and ends blank, while columns 6 and 7 start without digits.
    // Of "01005" the last 5 is dropped, not the first digit.
    const Typed typed[] = {
        {"four_digits", 6, "0100", "0100"},
        {"a_fifth_digit_finds_no_place", 7, "01005", "0100"},
        {"emptied", 5, "", ""},
    };
    for (const Typed &t : typed) {
        SCOPED_TRACE(t.name);
        view->setFocus();
        view->setCurrentIndex(setup.index(1, t.col - 1));
        QTest::keyClick(view, Qt::Key_F2);
        ASSERT_TRUE(view->editing());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // One Backspace has to clear the whole content: the "emptied" case types nothing more and
        // expects "0015" to be gone.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QString::fromLatin1(t.keys));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(view->editing()) << "Enter ends the edit";
        EXPECT_EQ(setup.text(2, t.col), QString::fromLatin1(t.stored));
    }

    onCalendar([](frm_W_VaccineOrder &cal) {
        cal.DateCombo_W_Cal->setDate(QDate(2005, 1, 3));
        cal.Sp_M_VacSetupView->setCurrentIndex(cal.Sp_M_VacSetup->index(1, 1));
        cal.Ribbon_W_Command[0]->click();
    });
    // Nothing was saved, so the schedule has to come from the intervals in the setup grid.
    // Interval n lies between dose n and dose n+1: starting at dose 2 uses the second and third
    // intervals and passes over the emptied first one. 3 January plus 30 days is 2 February, and
    // 30 more is 4 March.
    w.Sp_M_VacList_DblClick(2, 8);
    const SpreadModel &list = w.screen().Sp_M_VacList;
    EXPECT_EQ(list.text(2, 8), u("2005-01-03 2차"));
    EXPECT_EQ(list.text(2, 9), u("2005-02-02 예정")) << "dose 3 one typed interval (30 days) later";
    EXPECT_EQ(list.text(2, 10), u("2005-03-04 예정")) << "dose 4 one more";
}

TEST_P(VaccineWindow, ListSortsByTheClickedHeaderAndTheWindowClosesByExitAndEsc)
{
    exec(Sql("INSERT INTO vac_list (chartno_t, ymd_t, g_t, n_t, code_t, nm_t, count_i, order_t, color_l, kwa_i, "
             "drname_t) VALUES ('100', '20050510', '01', '1', 'V1', 'BCG', 1, 'a', 192, 1, 'DR'), "
             "('100', '20050520', '02', '1', 'V2', 'DTaP', 1, 'b', 192, 1, 'DR')"));
    handOver();
    QPointer<frm_W_Vaccine> w = &vaccineWindow();
    SpreadModel &list = w->screen().Sp_M_List;
    EXPECT_EQ(list.text(1, 1), u("2005-05-20")) << "newest first";
    // False puts the lowest value first and true the highest. The date click leaves BCG on top, so
    // finding DTaP there after the next click shows a real re-sort.
    w->Sp_M_List_HeaderClick(1, false);
    EXPECT_EQ(list.text(1, 1), u("2005-05-10"));
    w->Sp_M_List_HeaderClick(2, true);
    EXPECT_EQ(list.text(1, 2), u("DTaP"));
    // Selecting this tab is itself the command to close. It has no page to work on.
    w->Tab_M_Vac->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "E x i t";

    QPointer<frm_W_Vaccine> again = &vaccineWindow();
    QTest::keyClick(again, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(again.isNull() || !again->isVisible()) << "Esc";
    EXPECT_EQ(storedDoseCount(), 2) << "closing saves nothing";
}

// The doctor's chart's "백신 처방": the window opened by name on the chart's
// patient and date; "저장+오더" with a dose given today and the DTaP dose of
// the chart date removed: the BCG line entered and the removed dose's line
// cleared when the window has closed.
TEST_P(VaccineWindow, DoctorsChartMenuOrdersAndClearsTheHandedBackCode)
{
    exec(Sql("INSERT INTO vac_list (chartno_t, ymd_t, g_t, n_t, code_t, nm_t, count_i, order_t, color_l, kwa_i, "
             "drname_t) VALUES ('100', '20050610', '02', '1', 'V2', 'DTaP', 1, ?, 192, 1, 'DR')",
             {u("1차")}));
    Setup_Rec().User.Cho_DuplicateCheck_B = true;
    ChartWindow &chart = openChart();
    orv::chart::ChartScreen &s = chart.screen();
    const int free = orv::chart::SlipSpread_NotInRow_I(s.Sp_W_Slip, s.variant, u("V2"), false, QString(), false);
    // Enters a V2 line first, so that its absence at the end shows it was cleared and not merely
    // never there.
    orv::chartwin::Slip_Code_Enter(chart, free, u("V2"), orv::chartwin::orderArgsOf(1, 1, QString(), 0, QString(), 0));
    QTimer::singleShot(0, [] {
        auto *w = qobject_cast<frm_W_Vaccine *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // handOver() is not called in this test, so the date found here was put there by the
        // chart.
        EXPECT_EQ(Public_Dim().Ymd_T, u("2005-06-10"));
        w->screen().Sp_M_VacList.setText(1, 7, u("2005-06-10 1차"));
        w->screen().Sp_M_VacList.setText(2, 7, QString());
        w->Ribbon_W_Command[1]->click();
    });
    orv::chartwin::ChartGridControls::controlsOf(s)->vaccination();
    bool bcg = false, dtap = false;
    // Both codes are searched for over the rows, so the test does not depend on which row an order
    // line takes.
    for (int r = 2; r <= s.Sp_W_Slip.MaxRows(); ++r) {
        bcg = bcg || s.Sp_W_Slip.text(r, 1) == u("V1");
        dtap = dtap || s.Sp_W_Slip.text(r, 1) == u("V2");
    }
    EXPECT_TRUE(bcg);
    EXPECT_FALSE(dtap) << "the handed-back code's line cleared by the chart";
    EXPECT_EQ(storedDoseCount(), 1);
}

ORV_DB_TEST_SUITE(VaccineWindow);
