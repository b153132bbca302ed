/*
 * Drives the order papers of the chart windows through clicks, menu names and ribbon buttons, then
 * checks the result in the grid models, the message boxes and the stored rows. The catalogue rows,
 * the doctor's name and the recording desks are put in place before a window opens, because
 * opening reads the catalogue. LabPaperWindow tests open a window and, where they need a patient,
 * show one themselves; the LabPaperSave test enters a chart number, since it needs a stored visit
 * that can be saved.
 */
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"

#include "chart/support/chartdb.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/session/class_w_pass.h"
#include "app/ui/spreadview.h"
#include "chart/laborders/labpapers.h"
#include "chart/records/chartrec.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

using LabPaperWindow = orvtest::ChartWindowTest;

// Stores one group, A: a heading line and two items, C1 and C2. The inserts run through the
// caller's `exec`, so both suites can share the helper.
void labCatalogueRows(orvtest::DbFixture &, const std::function<void(const Sql &)> &exec)
{
    // `row_i` sets the order the tests rely on: the heading is catalogue row 1, C1 row 2 and C2
    // row 3. The heading differs from the items by "*" in `n_t` and a blank code.
    const QStringList cols{QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t"),
                           QStringLiteral("nm_t"), QStringLiteral("row_i")};
    exec(Sql::insert(QStringLiteral("lab_setup"), cols, {QStringLiteral("A"), QStringLiteral("*"), QStringLiteral(" "), u("혈액"), 1}));
    exec(Sql::insert(QStringLiteral("lab_setup"), cols, {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"), QStringLiteral("WBC"), 2}));
    exec(Sql::insert(QStringLiteral("lab_setup"), cols, {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("C2"), QStringLiteral("RBC"), 3}));
}

// Clicks a cell of a grid view (row and column from 1).
void clickCell(SpreadView *v, int row, int col)
{
    // Emits the view's signal directly, without a mouse event, so neither the cell's visibility
    // nor the view's current cell plays a part. Model indexes count from 0, hence the subtraction:
    // row 1, column 4 becomes index (0, 3).
    emit v->clicked(v->grid()->index(row - 1, col - 1));
}

} // namespace

TEST_P(LabPaperWindow, MarkedLinesGoOutAsOrdersAndOrderLines)
{
    labCatalogueRows(*this, [this](const Sql &q) { exec(q); });
    // The order lines take their names from the master through order entry.
    for (const char *code : {"C1", "C2"})
        exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, nme_t, bunbohum_i, bunilban_i, priceje_s) "
                 "VALUES ('20050101', ?, ?, ?, ?, 12, 3, 100)",
                 {u(code), u(code), QStringLiteral("name ") + u(code), QStringLiteral("name ") + u(code)}));
    // The name must be set before the order goes out: it comes back in column 5 of the slip line
    // as "L김의사".
    Setup_Rec().User.User_DrName_T = u("김의사");
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    orv::chart::ChartScreen &s = w.screen();
    // Three stored rows give 4, one more than the number of rows.
    ASSERT_EQ(s.LabSetupMaxRow_I, 4) << "the catalogue is read when the window is set up";
    EXPECT_EQ(s.Sp_W_LabHead.MaxRows(), 2) << "the results entry and the group";
    EXPECT_EQ(w.Ribbon_W_Command[21]->text(), u("지시+슬립"));
    EXPECT_EQ(w.Ribbon_W_Command[22]->toolTip(), u("슬립에 넘기지 않고 검사지시를 합니다."));
    w.SSTab_W_Chart[1]->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("Page_Lab")));
    SpreadView *catalogue = w.grids.value(QStringLiteral("Sp_W_LabSetup"));
    ASSERT_TRUE(catalogue);

    // Row 1 is the heading, so this one click has to mark rows 2 and 3 as well; row 3, the last of
    // the group, is the one checked.
    clickCell(catalogue, 1, 4);
    EXPECT_EQ(s.Sp_W_LabSetup.cell(3, 4).back, WinColor_To_QColor(Class_W_Const::Color_Pinc))
        << "the heading marks its group";
    w.Ribbon_W_Command[21]->click();

    // The heading takes a line of its own on the paper, so two items make three lines.
    EXPECT_EQ(s.Sp_W_LabOrderPaper.MaxRows(), 3);
    // The name is "name C1" from `medi`, not "WBC" from the catalogue, which shows that the line
    // went through order entry.
    EXPECT_EQ(s.Sp_W_Slip.text(2, 1) + QLatin1Char('|') + s.Sp_W_Slip.text(2, 2) + QLatin1Char('|') + s.Sp_W_Slip.text(2, 5),
              u("C1|name C1|L김의사"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 1), QStringLiteral("C2"));
    EXPECT_EQ(orvtest::rows(Sql("SELECT listrow_i, code_t FROM lab_list ORDER BY listrow_i")),
              QStringList({QStringLiteral("1| "), QStringLiteral("2|C1"), QStringLiteral("3|C2")}));
    // The visit's laboratory flag is checked in the table and in the record in memory, as the two
    // must agree.
    EXPECT_EQ(orvtest::rows(Sql("SELECT sw_lab_i FROM list WHERE chartno_t = '100'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(ChartRec().List.SW_Lab_I, 1);
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('/')).toStdString();
}

TEST_P(LabPaperWindow, AdministrationPhysiotherapyPaperLineDeletedOnDoubleClick)
{
    ChartWindow &w = open(ChartVariant::Administration);
    orv::chart::ChartScreen &s = w.screen();
    // The lines are written straight into the grid with nothing ordered, so the test covers the
    // paper alone.
    s.Sp_W_PhysicOrderPaper.setMaxRows(2);
    s.Sp_W_PhysicOrderPaper.setText(1, 4, QStringLiteral("first"));
    s.Sp_W_PhysicOrderPaper.setText(2, 4, QStringLiteral("second"));
    w.Tab_W_Slip->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("Page_Physic")));
    SpreadView *paper = w.grids.value(QStringLiteral("Sp_W_PhysicOrderPaper"));
    ASSERT_TRUE(paper);
    // The answer has to be queued first, since the question comes up while the signal below is
    // being handled.
    msgs->answer(Msg::Yes);

    // Index (0, 3) is row 1, column 4, the cell holding "first"; after the delete "second" moves
    // up into row 1.
    emit paper->doubleClicked(s.Sp_W_PhysicOrderPaper.index(0, 3));

    EXPECT_EQ(msgs->titles(), QStringList{u("한라인 삭제")});
    EXPECT_EQ(msgs->texts(), QStringList{u("한 라인을 삭제합니다")});
    ASSERT_EQ(s.Sp_W_PhysicOrderPaper.MaxRows(), 1);
    EXPECT_EQ(s.Sp_W_PhysicOrderPaper.text(1, 4), QStringLiteral("second"));
}

TEST_P(LabPaperWindow, SetupMenuChecksTheDesksRightInTheDoctorsChart)
{
    orvtest::ChartRecordingDesk *setting = desk(QStringLiteral("frm_W_Setting_Lab"));
    ChartWindow &w = open(ChartVariant::Doctor);
    // The right is taken away after the window has opened and still counts, so it is checked when
    // the menu is clicked.
    Pass().Pass_Physic_I = 0;
    w.menuClicked(QStringLiteral("Menu_W_Setup_Physic"));
    EXPECT_EQ(setting->opened, 0);
    EXPECT_EQ(msgs->titles(), QStringList{u("사용자 권한 제한")});

    // Emptied so that the last check sees only boxes raised by the second menu.
    msgs->clear();
    w.menuClicked(QStringLiteral("Menu_W_Setup_Lab"));
    EXPECT_EQ(setting->opened, 1);
    EXPECT_EQ(setting->seen.Program_I, 1);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// Both chart windows hand the routine dialog their order paper, and the
// doctor's chart the full-screen view a private copy of the catalogue, as
// properties of the desk opened by name; the copy is there while the view is
// shown and gone afterwards.
TEST_P(LabPaperWindow, RoutineDialogAndFullViewGetThePaperAndTheCatalogueFile)
{
    labCatalogueRows(*this, [this](const Sql &q) { exec(q); });
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        SCOPED_TRACE(int(v));
        // These are filled while a desk is opening, because the catalogue copy can't be read once
        // the view has closed.
        QObject *paperSeen = nullptr;
        QString fileSeen;
        QByteArray bytesSeen;
        orvtest::ChartRecordingDesk *routine = nullptr;
        // The callback captures the pointer by reference and runs only when the desk opens, by
        // which time the assignment is done.
        routine = desk(QStringLiteral("frm_W_LabRtInsert"),
                       [&] { paperSeen = routine->property("orderPaper").value<QObject *>(); });
        orvtest::ChartRecordingDesk *full = nullptr;
        full = desk(QStringLiteral("frm_W_LabFull"), [&] {
            fileSeen = full->property("gridFile").toString();
            QFile f(fileSeen);
            if (f.open(QIODevice::ReadOnly))
                bytesSeen = f.readAll();
        });
        ChartWindow &w = open(v);
        orvtest::showChartPatient(w);
        orv::chart::ChartScreen &s = w.screen();
        QWidget *labPage = w.findChild<QWidget *>(QStringLiteral("Page_Lab"));
        ASSERT_TRUE(labPage);
        // The laboratory page sits in a different tab widget in each window.
        if (v == ChartVariant::Doctor)
            w.SSTab_W_Chart[1]->setCurrentWidget(labPage);
        else
            w.Tab_W_Slip->setCurrentWidget(labPage);
        // The button's place depends on the window, so it is looked up; the check below keeps a
        // negative result from being used as an index.
        const int element = orv::chart::paperRibbonElement(v, orv::chart::PaperKind::Lab,
                                                           orv::chart::PaperCommand::SaveRoutine);
        ASSERT_GE(element, 0);
        w.Ribbon_W_Command[element]->click();
        EXPECT_EQ(routine->opened, 1);
        // Compares addresses: the dialog gets the screen's own paper, not a copy.
        EXPECT_EQ(paperSeen, &s.Sp_W_LabOrderPaper);

        SpreadView *catalogue = w.grids.value(QStringLiteral("Sp_W_LabSetup"));
        ASSERT_TRUE(catalogue);
        emit catalogue->customContextMenuRequested(QPoint(1, 1));
        if (v == ChartVariant::Administration) {
            EXPECT_EQ(full->opened, 0) << "the full-screen view is the doctor's chart's";
            w.close();
            continue;
        }
        EXPECT_EQ(full->opened, 1);
        EXPECT_FALSE(fileSeen.isEmpty());
        EXPECT_FALSE(bytesSeen.isEmpty()) << "the catalogue was written before the view opened";
        EXPECT_FALSE(QFile::exists(fileSeen)) << "the private copy is gone once the view has closed";
        w.close();
    }
}

ORV_DB_TEST_SUITE(LabPaperWindow);

namespace {

using LabPaperSave = orvtest::OpenedPatientWindowTest;

} // namespace

// With Cho_LabToChartInsert_B on, "지시+슬립" saves the chart: a save the
// chain refuses (an inpatient class on an outpatient visit) leaves the visit
// waiting and the lab page shown, though the order has gone out; the same
// command with the visit's own class saves the chart, takes the visit off
// the waiting list and shows the chart tab.
TEST_P(LabPaperSave, TheVisitLeavesTheWaitingListOnlyWhenTheChartWasSaved)
{
    labCatalogueRows(*this, [this](const Sql &q) { exec(q); });
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunilban_i, priceje_s) "
             "VALUES ('20000101', 'C1', 'YC1', 'WBC', 12, 3, 100)"));
    // Installed before the save so that each call is recorded with its save-only flag; an empty
    // list means the save never got that far.
    orvtest::RecordingCashDesk *cashDesk = orvtest::RecordingCashDesk::install();
    Setup_Rec().User.User_DrName_T = u("김의사");
    Setup_Rec().User.Cho_LabToChartInsert_B = true;
    ChartWindow &w = open(ChartVariant::Doctor);
    enterChartNumber(w);
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    const QString waiting = QStringLiteral("SELECT sw_degi_i FROM list WHERE chartno_t = '100' AND ymd_t = '20050610'");
    ASSERT_EQ(orvtest::rows(Sql(waiting)), QStringList{QStringLiteral("1")});
    const QStringList linesBefore = stored("SELECT code_t FROM chart_slip WHERE chartno_t = '100' ORDER BY row_i");
    // Kept so that the second half can put back the class the visit was opened with.
    const int visitClass = w.Combo_W_Slip[2]->currentIndex();
    w.Combo_W_Slip[1]->setCurrentIndex(1);
    w.Combo_W_Slip[2]->setCurrentIndex(7);
    QWidget *labPage = w.findChild<QWidget *>(QStringLiteral("Page_Lab"));
    w.SSTab_W_Chart[1]->setCurrentWidget(labPage);
    SpreadView *catalogue = w.grids.value(QStringLiteral("Sp_W_LabSetup"));
    // Catalogue row 2 is C1, clicked alone, so the paper gets one line and no heading.
    clickCell(catalogue, 2, 4);
    msgs->clear();

    w.Ribbon_W_Command[21]->click();

    EXPECT_EQ(msgs->titles(), QStringList{u("챠트저장 에러")}) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(cashDesk->exitOnly.size(), 0);
    EXPECT_EQ(orvtest::rows(Sql(waiting)), QStringList{QStringLiteral("1")}) << "the visit is still waiting";
    // The refused save must leave the record in memory waiting as well, in step with the table.
    EXPECT_EQ(ChartRec().List.SW_Degi_I, 1);
    EXPECT_EQ(w.SSTab_W_Chart[1]->currentWidget(), labPage) << "not shown as saved";
    EXPECT_EQ(stored("SELECT code_t FROM chart_slip WHERE chartno_t = '100' ORDER BY row_i"), linesBefore);
    EXPECT_EQ(orvtest::rows(Sql("SELECT code_t FROM lab_list WHERE chartno_t = '100'")), QStringList{QStringLiteral("C1")})
        << "the order went out all the same";

    msgs->clear();
    w.Combo_W_Slip[2]->setCurrentIndex(visitClass);
    // A second click on the marked item takes its mark off, so the command adds no new line and
    // sends the paper as it stands; with C1 still marked it would be ordered twice.
    clickCell(catalogue, 2, 4);
    w.Ribbon_W_Command[21]->click();

    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(w.screen().Sp_W_LabOrderPaper.MaxRows(), 1) << "the item unmarked: the paper as it was sent";
    EXPECT_EQ(cashDesk->exitOnly, QList<bool>{true}) << "saved in the save-only mode";
    EXPECT_EQ(orvtest::rows(Sql(waiting)), QStringList{QStringLiteral("0")});
    EXPECT_NE(w.SSTab_W_Chart[1]->currentWidget(), labPage);
    // C1 reaches the stored slip only now, although its laboratory order was stored at the first
    // attempt.
    EXPECT_TRUE(stored("SELECT code_t FROM chart_slip WHERE chartno_t = '100' ORDER BY row_i").contains(QStringLiteral("C1")));
}

ORV_DB_TEST_SUITE(LabPaperSave);
