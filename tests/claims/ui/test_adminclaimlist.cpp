/*
 * Exercises the claim list of the claim tab: opening a row's chart, searching a patient, marking
 * rows, saving and loading the list file, selecting targets, and the tips and clicks of the
 * visit-day grid. Tests fill the list directly through target(), call a handler or press a button
 * of Command_W_AskList, and then compare the order of steps in the host's log with the cell
 * colours, totals and statement grids. The first two digits of a row's category decide how it is
 * opened and counted. The host keeps its inpatient or outpatient state between openings, so the
 * order of openings within a test matters.
 */
#include "claims/ui/adminclaimtabtest.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "chart/save/claimerrors.h"
#include "claims/claimtab/statementgrids.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace orv::app;
using claimstest::u;

namespace {

// Cell colours are compared as QColor, so the rule constants are converted once here. Green marks
// an opened row, red a row marked by right click, and white a row whose mark was taken off.
const QColor kListGreen = WinColor_To_QColor(Class_W_Const::Color_Green);
const QColor kListRed = WinColor_To_QColor(Class_W_Const::Color_Red);
const QColor kListWhite = WinColor_To_QColor(Class_W_Const::Color_White);

// A patient search that picks `chartNo` when shown.
class PickingSearch : public QDialog
{
public:
    QString chartNo;
    int shown = 0;

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        ++shown;
        // The choice is handed back through the shared Public_Dim record, not through the dialog,
        // so it has to be written before the dialog is accepted.
        Public_Dim().ChartNo_T = chartNo;
        // QDialog::exec() starts its event loop only after the show event. Accepting directly here
        // would come before that loop exists and leave it running, so the accept is queued.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

class AdminClaimList : public claimstest::ClaimPagesFixture<DbTest>
{
protected:
    void SetUp() override
    {
        claimstest::ClaimPagesFixture<DbTest>::SetUp();
        if (IsSkipped())
            return;
        // Three claim departments allow up to two retries in another department when a chart is
        // not found.
        Setup_Rec().User.AskKwaSu_I = 3;
    }
    void TearDown() override
    {
        DeskRegistry::remove(QStringLiteral("frm_W_Search_Person"));
        claimstest::ClaimPagesFixture<DbTest>::TearDown();
    }

    SpreadModel &list() { return screen.Sp_W_AskList; }
    // Row `row` of the claim list: chart number, category, visit days, claim
    // period, total 10000, claim 7000, share 3000.
    void target(int row, const char *chartNo, const char *category, const char *days = "3,10",
                const char *start = "20260103", const char *end = "20260128")
    {
        // The grid only grows here, so rows can be rewritten in any order without losing the
        // others.
        if (list().MaxRows() < row)
            list().setMaxRows(row);
        list().setText(row, 1, u(chartNo));
        list().setText(row, 2, u("환자"));
        list().setText(row, 4, u(category));
        list().setText(row, 10, u(days));
        list().setText(row, 13, u(start));
        list().setText(row, 14, u(end));
        list().setText(row, 26, QStringLiteral("10000"));
        list().setText(row, 27, QStringLiteral("7000"));
        list().setText(row, 28, QStringLiteral("3000"));
    }
    // One row for each way of opening: 12 as inpatient, 33 as outpatient although its text says
    // 입원, 46 with visit days, and 62 with the accident statement. Chart 100 stands in rows 1 and
    // 4, which lets the patient search wrap from one to the other.
    void fourRows()
    {
        target(1, "100", "12보험입원");
        target(2, "200", "33보호2장애입원");
        target(3, "300", "46보호2장애");
        target(4, "100", "62산재통원");
    }
};

} // namespace

TEST_P(AdminClaimList, OpeningRowsFollowsTheCategory)
{
    fourRows();
    // Category 12 switches the host to inpatient and opens the claim end, 20260128. The timer is
    // off from the first step to the last. Column 30 is green too, so the mark covers more than
    // the clicked cell.
    tab->askListOpen(1);
    EXPECT_EQ(host->log, (QStringList{QStringLiteral("timer off"), QStringLiteral("focus 0"), QStringLiteral("ipwe"),
                                      QStringLiteral("box0 100"), QStringLiteral("box1 20260128"),
                                      QStringLiteral("calendar 20260128"), QStringLiteral("enter 0"),
                                      QStringLiteral("enter 1"), QStringLiteral("timer on")}))
        << "an inpatient row turns the panel and opens the claim end";
    EXPECT_EQ(list().cell(1, 30).back, kListGreen);
    EXPECT_EQ(statement->grids.Sp_W_Myu.text(0, 0), QStringLiteral("17")) << "the statement rebuilt";

    host->log.clear();
    // The host is still inpatient from row 1, so "ipwe" appears again, this time switching back.
    // Outpatient rows open the claim start, 20260103, instead of the end.
    tab->askListOpen(2);
    EXPECT_TRUE(host->log.contains(QStringLiteral("ipwe"))) << "33 opens as an outpatient visit";
    EXPECT_FALSE(host->inpatient);
    EXPECT_TRUE(host->log.contains(QStringLiteral("box1 20260103")));
    EXPECT_FALSE(host->log.contains(QStringLiteral("page statement"))) << "statement not brought into view";
    EXPECT_EQ(screen.Sp_W_Day.MaxRows(), 0) << "33 marks no visit days";

    tab->Check_W_ViewMyu->setChecked(true);
    host->log.clear();
    // The host is already outpatient, so no switch is logged. The visit days "3,10" colour the
    // cells of columns 3 and 10, because a day's column equals its number. With the box checked,
    // the statement page is also brought forward.
    tab->askListOpen(3);
    EXPECT_FALSE(host->log.contains(QStringLiteral("ipwe")));
    ASSERT_GE(screen.Sp_W_Day.MaxRows(), 1) << "46 marks its visit days";
    EXPECT_EQ(screen.Sp_W_Day.text(1, 0), QStringLiteral("2026-01"));
    EXPECT_EQ(screen.Sp_W_Day.cell(1, 10).back, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));
    EXPECT_TRUE(host->log.contains(QStringLiteral("page statement")));
    EXPECT_EQ(statement->Tab_W_Myu->currentIndex(), 0);

    tab->askListOpen(4);
    EXPECT_EQ(statement->Tab_W_Myu->currentIndex(), 1) << "an accident statement shows its own tab";
    // 4 January 2026 is a Sunday.
    EXPECT_EQ(screen.Sp_W_Day.cell(1, 4).fore, WinColor_To_QColor(Class_W_Const::Color_Red)) << "the Sundays coloured";

    host->log.clear();
    // A start of seven characters is no full date, and row 0 holds the headings. Both calls have
    // to return before the first host step, so even "timer off" is absent.
    list().setText(2, 13, QStringLiteral("2026013"));
    tab->askListOpen(2);
    tab->askListOpen(0);
    EXPECT_TRUE(host->log.isEmpty()) << "an unusable claim start opens nothing";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(AdminClaimList, DepartmentsAreTriedUntilAChartIsFound)
{
    target(1, "100", "23보험외래");
    // The chart turns up after one change of department. The slice after the first "enter 1" is
    // therefore the retry alone: date box, next department, then both boxes entered again.
    host->foundAfterKwa = 1;
    tab->askListOpen(1);
    EXPECT_EQ(host->kwaClicks, 1) << "found in the second claim department";
    EXPECT_EQ(host->log.mid(host->log.indexOf(QStringLiteral("enter 1")) + 1, 6),
              (QStringList{QStringLiteral("focus 1"), QStringLiteral("box1 20260103"), QStringLiteral("kwa"),
                           QStringLiteral("enter 0"), QStringLiteral("enter 1"), QStringLiteral("timer on")}));

    host->log.clear();
    host->kwaClicks = 0;
    // With -1 the chart is never found, so the retries end at the department count less one: 3 - 1
    // = 2 here, and 1 - 1 = 0 further down.
    host->foundAfterKwa = -1;
    tab->askListOpen(1);
    EXPECT_EQ(host->kwaClicks, 2) << "every other claim department once";
    EXPECT_EQ(list().cell(1, 1).back, kListGreen) << "the row is marked all the same";

    host->kwaClicks = 0;
    Setup_Rec().User.AskKwaSu_I = 1;
    tab->askListOpen(1);
    EXPECT_EQ(host->kwaClicks, 0) << "one claim department: no retry";
}

TEST_P(AdminClaimList, PatientSearchWrapsAndRightClickMarks)
{
    fourRows();
    auto *search = new PickingSearch;
    search->chartNo = QStringLiteral("100");
    DeskRegistry::add(QStringLiteral("frm_W_Search_Person"), [search] { return search; });
    // setActiveCell takes the column first and then the row, unlike text() and cell(): this is
    // column 1 of row 4.
    list().setActiveCell(1, 4);

    // Row 4 itself holds chart 100, yet row 1 is chosen: the search starts behind the active row
    // and wraps round.
    tab->Command_W_AskList[1]->click();
    EXPECT_EQ(search->shown, 1);
    EXPECT_EQ(list().activeRow(), 1) << "from the last row the search continues at the top";
    EXPECT_EQ(list().cell(1, 1).back, kListGreen);
    for (QPushButton *b : tab->Command_W_AskList)
        EXPECT_TRUE(b->isEnabled());

    search->chartNo = QStringLiteral("999");
    host->log.clear();
    tab->Command_W_AskList[1]->click();
    EXPECT_TRUE(host->log.isEmpty()) << "a number the list does not hold opens nothing";

    // A right click turns the green row red, and a second one clears the red to white.
    tab->askListRightClick(1);
    EXPECT_EQ(list().cell(1, 1).back, kListRed);
    tab->askListRightClick(1);
    EXPECT_EQ(list().cell(1, 30).back, kListWhite);
    delete search;
}

TEST_P(AdminClaimList, ListFileKeepsRowsMarksAndTotals)
{
    QTemporaryDir dir;
    // All three departments share one folder, so the file is found there whichever department's
    // path is used.
    for (int n = 1; n <= 3; ++n)
        Setup_Rec().Kwa(n).Path.EDI_T = dir.path();
    Setup_Rec().Kwa(1).Ask.AskGroup_I = 1;
    fourRows();
    // Row 1 becomes green and row 2 red before saving, so the reload below also proves that the
    // colours travel with the file.
    tab->askListOpen(1);
    tab->askListRightClick(2);
    const QString file = orv::chart::claimListFile(Setup_Rec(), 1, QStringLiteral("202601"));
    EXPECT_EQ(tab->claimListFile(), file) << "the doctor's chart's file";

    tab->Command_W_AskList[2]->click();
    ASSERT_TRUE(QFile::exists(file));
    list().setMaxRows(0);
    tab->Command_W_AskList[3]->click();

    ASSERT_EQ(list().MaxRows(), 4);
    EXPECT_EQ(list().text(4, 4), u("62산재통원"));
    EXPECT_EQ(list().cell(1, 5).back, kListGreen);
    EXPECT_EQ(list().cell(2, 5).back, kListRed);
    EXPECT_EQ(tab->sumGrid.text(1, 1), QStringLiteral("1")) << "12 counted; 33 and 46 add nothing";
    EXPECT_EQ(tab->sumGrid.text(1, 13), QStringLiteral("1"));
    EXPECT_EQ(tab->sumGrid.text(1, 15), QStringLiteral("1"));
    // Row 1 of the totals holds counts and row 4 the claim amounts: 7000 is the claim of a single
    // row.
    EXPECT_EQ(tab->sumGrid.text(4, 15), QStringLiteral("7000"));

    QFile::remove(file);
    // Loading an absent file empties the list without a message, whereas a failed save further
    // down reports itself.
    tab->Command_W_AskList[3]->click();
    EXPECT_EQ(list().MaxRows(), 0);
    EXPECT_EQ(tab->sumGrid.text(1, 1), QString()) << "a missing file empties list and totals";
    EXPECT_TRUE(msgs->shown().isEmpty());

    fourRows();
    for (int n = 1; n <= 3; ++n)
        Setup_Rec().Kwa(n).Path.EDI_T = dir.filePath(QStringLiteral("missing/folder"));
    tab->Command_W_AskList[2]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("청구리스트를 저장하지 못하였습니다.")});
}

TEST_P(AdminClaimList, SelectionTakesTheListsAndTotals)
{
    QStringList calls;
    class Selection : public orv::chart::ClaimServices
    {
    public:
        // A local class cannot use the test's local variables, so the list is reached through a
        // pointer. The default services go back in right after the click, before that list goes
        // out of scope.
        QStringList *calls = nullptr;
        void SelectClaimTargets(SpreadModel &grid, const QString &ym, short group, orv::chart::ClaimRunContext &run,
                                const QString &type, short inOut, const QStringList &codes) override
        {
            *calls << QStringLiteral("%1 %2 %3 %4 %5").arg(ym).arg(group).arg(type).arg(inOut).arg(codes.size());
            grid.setMaxRows(1);
            // A row of category 52 with a total of 500 has to reach column 12 of the totals, which
            // shows that they are recalculated after the selection.
            grid.setText(1, 4, QStringLiteral("52"));
            grid.setText(1, 26, QStringLiteral("500"));
            run.setPercent(100);
        }
    };
    auto services = std::make_unique<Selection>();
    services->calls = &calls;
    orv::chart::installClaimServices(std::move(services));

    tab->Command_W_AskList[0]->click();
    orv::chart::installClaimServices(std::make_unique<orv::chart::ClaimServices>());

    EXPECT_EQ(calls, QStringList{QStringLiteral("202601 1 00 0 0")});
    EXPECT_EQ(tab->Panel_W_Flood->value(), 100);
    EXPECT_EQ(tab->sumGrid.text(2, 12), QStringLiteral("500"));
    EXPECT_EQ(list().text(0, 1), u("챠트번호"));
}

TEST_P(AdminClaimList, TipsAndDayCells)
{
    target(1, "100", "23보험외래");
    top->resize(900, 900);
    // The window has to be laid out before visualRect() returns usable cell positions, hence the
    // show and the event processing.
    top->show();
    tab->Tabs_W_Ask->setCurrentIndex(0);
    QApplication::processEvents();
    // Model indexes count from 0, so index(0, 2) is row 1, column 3 in the grid's own numbering.
    // The help event goes to the viewport, where item views receive their tips.
    const QRect cell = tab->Sp_W_AskList->visualRect(list().index(0, 2));
    QHelpEvent help(QEvent::ToolTip, cell.center(), tab->Sp_W_AskList->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(tab->Sp_W_AskList->viewport(), &help);
    EXPECT_TRUE(tab->Sp_W_AskList->toolTip().startsWith(u("챠트번호:100 환자성명:환자 청구그룹: 입/외:23보험외래")))
        << tab->Sp_W_AskList->toolTip().toStdString();

    SpreadModel &day = screen.Sp_W_Day;
    day.setMaxRows(1);
    // Columns 1 to 31 are the days and 32 to 62 their notes. The note of day 5 is in column 5 + 31
    // = 36 and becomes the tip of day 5's cell.
    day.setMaxCols(62);
    day.setText(1, 0, QStringLiteral("2026-04"));
    day.setText(1, 36, u("야간"));
    QApplication::processEvents();
    const QRect dayCell = dayView->visualRect(day.index(0, 4));
    QHelpEvent dayHelp(QEvent::ToolTip, dayCell.center(), dayView->viewport()->mapToGlobal(dayCell.center()));
    QApplication::sendEvent(dayView->viewport(), &dayHelp);
    EXPECT_EQ(dayView->toolTip(), u("야간"));

    host->log.clear();
    // The column comes first, then the row. The date is put together from the row heading and the
    // column: 2026-04 and 5 give 20260405, while April has no day 31.
    tab->dayDoubleClick(31, 1);
    EXPECT_TRUE(host->log.isEmpty()) << "day 31 of April opens nothing";
    tab->dayDoubleClick(5, 1);
    EXPECT_EQ(host->log, (QStringList{QStringLiteral("clear"), QStringLiteral("page order"), QStringLiteral("box1 20260405"),
                                      QStringLiteral("enter 1")}));
    EXPECT_EQ(day.cell(1, 5).fore, WinColor_To_QColor(Class_W_Const::Color_Red)) << "coloured again: a Sunday";
}

ORV_DB_TEST_SUITE(AdminClaimList);
