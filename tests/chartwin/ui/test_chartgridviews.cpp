/*
 * Tests the diagnosis and order grids of the chart window together with the menus, pickers, tips
 * and panels that act on them. Input goes in as a user's would, as key, drag, tip and click events
 * or as an edit committed through the cell delegate, and results are read back from the screen's
 * SpreadModel. Those models count rows and columns from 1, with row 0 as the header, while the Qt
 * view counts from 0, so index(1, 6) is row 2, column 7. Master rows, setup values and fee engines
 * are put in place before the input that needs them.
 */
#include "chartwin/ui/chartwindowfixture.h"
#include "support/answers.h"
#include "support/modalbox.h"

#include "app/base/msgservice.h"
#include "app/rules/class_w_const.h"
#include "app/rules/zxdim.h"
#include "app/ui/spreadview.h"
#include "chart/records/chartrec.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/services/feeengine.h"
#include "chartwin/ui/chartgridcontrols.h"

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

using ChartGridViews = orvtest::ChartWindowTest;

// Lists a menu's entries by object name with "-" for a separator, so one comparison covers order
// and grouping without depending on the captions.
QStringList actionNames(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? u("-") : a->objectName());
    return out;
}

TEST_P(ChartGridViews, DiagnosisMenuInItsOrder)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    const QStringList names = actionNames(w.Menu_W_Dis_Tools);
    // The checks below read entry 7, which exists only if there are at least eight.
    ASSERT_GE(names.size(), 8);
    EXPECT_EQ(names.mid(0, 7), (QStringList{u("Menu_W_Dis_Main"), u("Menu_W_Dis_Yek"), u("-"), u("Menu_W_Dis_LineDel"),
                                           u("Menu_W_Dis_LineDown"), u("Menu_W_Dis_LineUp"), u("-")}));
    EXPECT_EQ(names.at(7), u("Menu_W_Dis_Tools_L_0"));
    ChartWindow &a = open(ChartVariant::Administration);
    // The administration chart has no second entry in the first group, so the separator follows
    // the first one directly.
    EXPECT_EQ(actionNames(a.Menu_W_Dis_Tools).mid(0, 2), (QStringList{u("Menu_W_Dis_Main"), u("-")}));
}

TEST_P(ChartGridViews, EnterInTheCodeColumnFillsTheRowFromTheMaster)
{
    exec(Sql("INSERT INTO dis (code_t, codemy_t, nmk_t, nme_t, kwa_i, mansung_i) VALUES (?, ?, ?, ?, ?, ?)",
             {u("J20.9"), u("JJ"), u("급성 기관지염"), u("Acute bronchitis"), 1, 0}));
    // Makes the Korean name of the master row the one to show; the row also holds an English one.
    Setup_Rec().User.Dis_KorName_B = true;
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    SpreadView *view = w.grids.value(u("Sp_W_Dis"));
    SpreadModel &dis = w.screen().Sp_W_Dis;
    // Typed in lower case, without the dot and with a trailing minus. The master is found as
    // J20.9, the minus stays on the code and puts (좌측) before the name.
    dis.setText(1, 1, u("j209-"));
    view->setCurrentIndex(view->model()->index(0, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    EXPECT_EQ(dis.text(1, 1), u("J20.9-"));
    EXPECT_EQ(dis.text(1, 2), u("(좌측)급성 기관지염"));
    EXPECT_EQ(dis.text(1, 3), u("20050610"));
    EXPECT_EQ(view->currentIndex().row(), 1) << "the cursor moves to the next row";

    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    // Back to row 1, in column 4, since the plain Enter moved the cursor down. Ctrl+Enter then
    // leaves the same code in row 2 as well.
    view->setCurrentIndex(view->model()->index(0, 3));
    QApplication::sendEvent(view, &ctrlEnter);
    EXPECT_EQ(dis.MaxRows(), 13);
    EXPECT_EQ(dis.text(2, 1), u("J20.9-"));
}

TEST_P(ChartGridViews, DaysAndToolsRunOnTheActiveLineAndHandEnterToOrderEntry)
{
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartWindow &w = open(v);
        auto *controls = w.findChild<ChartGridControls *>(u("ChartGridControls"));
        ASSERT_NE(controls, nullptr);
        SpreadModel &slip = w.screen().Sp_W_Slip;
        slip.setText(3, 1, u("AA100/"));
        // Column 4, row 3: the days cell of the line just filled. The menu entries take their line
        // from this active cell.
        slip.setActiveCell(4, 3);
        // The entry is found by object name. Its number 24 is a place in the menu, not the days,
        // which come out as 60.
        controls->Menu_W_Slip_Days_H->findChild<QAction *>(u("Menu_W_Slip_Days_L_24"))->trigger();
        EXPECT_EQ(slip.text(3, 4), u("60"));
        EXPECT_EQ(QPoint(slip.activeCol(), slip.activeRow()), QPoint(5, 3))
            << "order entry's Enter on the days cell moves on to the next column";
        EXPECT_TRUE(msgs->shown().isEmpty());
        controls->Menu_W_Slip_Tools_H->findChild<QAction *>(u("Menu_W_Slip_Tools_L_0"))->trigger();
        // The slash at the end of the code gives way to the plus; it is not added behind it.
        EXPECT_EQ(slip.text(3, 1), u("AA100+"));
        w.close();
    }
}

TEST_P(ChartGridViews, DoctorsVaccinationPausesTheTimerAndClearsTheReturnedLine)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    SpreadModel &slip = w.screen().Sp_W_Slip;
    // A bystander line. Only the line whose code the desk returns may be emptied.
    slip.setText(2, 1, u("OTHER"));
    // Lower case here against VAC1 from the desk, so the search for the line must ignore case.
    slip.setText(4, 1, u("vac1"));
    slip.setText(4, 2, u("vaccine"));
    // The pause and the restart can only be seen if the timer is running beforehand.
    w.Timer1->start();
    bool timerRan = true;
    // Runs while the desk is open: it samples the timer and then leaves the code as the real desk
    // would on closing.
    orvtest::ChartRecordingDesk *vaccine = desk(u("frm_W_Vaccine"), [&w, &timerRan] {
        timerRan = w.Timer1->isActive();
        Public_Dim().Code_T = u("VAC1");
    });
    w.menuClicked(u("Menu_W_Vaccine_L"));
    EXPECT_EQ(vaccine->opened, 1);
    // The chart has to hand over an empty code, so that a code found afterwards can only come from
    // the desk.
    EXPECT_TRUE(vaccine->seen.Code_T.isEmpty());
    EXPECT_EQ(vaccine->seen.Ymd_T, u("2005-06-10"));
    EXPECT_FALSE(timerRan);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(slip.text(4, 1).isEmpty());
    EXPECT_TRUE(slip.text(4, 2).isEmpty()) << "order entry's Enter on the emptied code clears the line";
    EXPECT_EQ(slip.text(2, 1), u("OTHER"));
}

TEST_P(ChartGridViews, InsuranceClassColoursTheHeadRowAndDiagnosisTipsShowTheHeader)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    QComboBox *insurance = w.Combo_W_Slip[2];
    ASSERT_NE(insurance, nullptr);
    ASSERT_GT(insurance->count(), 7);
    insurance->setCurrentIndex(7);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand.
    emit insurance->activated(7);
    EXPECT_EQ(w.screen().Sp_W_Slip.cell(1, 3).back, WinColor_To_QColor(Class_W_Const::Color_Blue));
    // The combo box still stands at 7 here. The colour must therefore follow the number the signal
    // brings and not the current index.
    emit insurance->activated(1);
    EXPECT_EQ(w.screen().Sp_W_Slip.cell(1, 3).back, WinColor_To_QColor(Class_W_Const::Color_BlackWhite));

    SpreadView *view = w.grids.value(u("Sp_W_Dis"));
    // Gives the grid enough room for the name column to have a visible place the tip can point at.
    view->resize(800, 300);
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QHelpEvent tip(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &tip);
    EXPECT_EQ(view->toolTip(), u("병 명 (마우스 오른쪽 클릭 - 주상병명으로 전환)"));
}

// Takes the model's 1-based row and column and gives the point in viewport coordinates, which is
// what the tip and drag events sent to the viewport need.
QPoint cellCentre(SpreadView *view, int row, int col)
{
    return view->visualRect(view->model()->index(row - 1, col - 1)).center();
}

// A value typed into a cell of the order grid, committed as its editor would.
void commitSlipCell(SpreadView *view, int row, int col, const QString &text)
{
    // A throwaway editor that never appears. setModelData only reads its text, so the delegate's
    // commit path runs without opening an editor in the grid.
    QLineEdit editor;
    editor.setText(text);
    view->itemDelegate()->setModelData(&editor, view->model(), view->model()->index(row - 1, col - 1));
}

TEST_P(ChartGridViews, SpecialCodeCellOpensItsPickerOnlyForTheTwoTreatmentClasses)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    SpreadView *view = w.grids.value(u("Sp_W_Dis"));
    SpreadModel &dis = w.screen().Sp_W_Dis;
    orvtest::ChartRecordingDesk *tusuk = desk(u("frm_W_Tusuk"), [] { Public_Dim().Code_T = u("V027"); });
    dis.setText(2, 7, u(" v001 "));
    // Treatment class 1 is neither of the two that use the picker, so the click on the right cell
    // does nothing.
    w.screen().Combo_W_Slip.at(3) = 1;
    emit view->clicked(view->model()->index(1, 6));
    EXPECT_EQ(tusuk->opened, 0);
    for (int treatment : {5, 9}) {
        w.screen().Combo_W_Slip.at(3) = treatment;
        // The round before left V027 in the cell, so the untidy code is put back to test trimming
        // and upper-casing for both classes.
        dis.setText(2, 7, u(" v001 "));
        emit view->clicked(view->model()->index(1, 6));
        EXPECT_EQ(tusuk->seen.Code_T, u("V001")) << "trimmed and upper-cased";
        EXPECT_EQ(dis.text(2, 7), u("V027"));
    }
    EXPECT_EQ(tusuk->opened, 2);
    // Column 6 of the same row, with class 9 still set, so the column alone is what keeps the
    // picker shut.
    emit view->clicked(view->model()->index(1, 5));
    EXPECT_EQ(tusuk->opened, 2) << "another column opens nothing";
}

TEST_P(ChartGridViews, DiagnosisCompositionStartsEditing)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    SpreadView *view = w.grids.value(u("Sp_W_Dis"));
    view->setCurrentIndex(view->model()->index(0, 0));
    // Carries text still being composed and nothing committed. That is how Korean input begins,
    // with no ordinary key press to open the editor.
    QInputMethodEvent composing(u("ㄱ"), {});
    QApplication::sendEvent(view, &composing);
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr) << "the cell's editor opened for the composition";
    EXPECT_TRUE(editor->isVisibleTo(view));
}

TEST_P(ChartGridViews, DoctorsNameColumnKeepsItsTextWhenTyping)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    SpreadView *view = w.grids.value(u("Sp_W_Slip"));
    SpreadModel &slip = w.screen().Sp_W_Slip;
    slip.setText(2, 2, u("두통"));
    slip.setText(2, 3, u("1"));
    // Both columns get the same key. The name column puts x behind the old text, 두통x, while the
    // next column starts over with x alone.
    for (int col : {2, 3}) {
        view->setCurrentIndex(view->model()->index(1, col - 1));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u("x"));
        QApplication::sendEvent(view, &key);
        // An editor closed in the first round may still exist as a hidden child until its deferred
        // delete runs, so only a visible one counts.
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : view->findChildren<QLineEdit *>())
            if (e->isVisibleTo(view))
                editor = e;
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), col == 2 ? u("두통x") : u("x"));
        // Escape goes to the editor, not the grid, and closes it so that the second round starts
        // without an open editor.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &esc);
        EXPECT_FALSE(editor->isVisibleTo(view));
    }
}

TEST_P(ChartGridViews, HeadRowDateCellOpensTheNightCarePanelAndDepartmentReloadsFees)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    // A missing panel counts as not shown, so the check also works if the panel is first made when
    // it is needed.
    const auto nightPanelShown = [&w] {
        auto *p = w.findChild<QWidget *>(u("Pnl_M_Defday"));
        return p && p->isVisible();
    };
    SpreadView *view = w.grids.value(u("Sp_W_Slip"));
    // Head row, column 3. The click next to the date cell must leave the panel shut, and the one
    // in column 2 opens it.
    emit view->clicked(view->model()->index(0, 2));
    EXPECT_FALSE(nightPanelShown());
    emit view->clicked(view->model()->index(0, 1));
    EXPECT_TRUE(nightPanelShown());

    // A marker that no fee table supplies here. It can only turn to 0 if the table is read again
    // after the department changes.
    Zx_Dim()[orv::app::kZxUnitValueRow].PriceJe_S = 70.5f;
    commitSlipCell(view, 1, 1, u("13"));
    EXPECT_EQ(Zx_Dim()[orv::app::kZxUnitValueRow].PriceJe_S, 0.0f) << "the fee table was read again for the department";
}

// A fee engine that counts its pricings and gives the visit fixed totals.
class FixedFees : public orv::chart::FeeEngine
{
public:
    // Points to the test's counter, since the engine itself is handed over on installation.
    int *priced;
    explicit FixedFees(int *p) : priced(p) {}
    void SumPrice() override
    {
        ++*priced;
        // The three amounts belong together: 4500 and 10800 make 15300. Each is different, so a
        // panel showing the wrong one is noticed.
        ChartRec().List.Price_B_Tot_S = 15300;
        ChartRec().List.Price_B_Bu_S = 4500;
        ChartRec().List.Price_B_Cho_S = 10800;
    }
};

TEST_P(ChartGridViews, AdministrationEditOfDoseRepricesAndShowsTheAmounts)
{
    ChartWindow &w = open(ChartVariant::Administration);
    orvtest::showChartPatient(w);
    int priced = 0;
    // Installed after the patient is shown, so pricing done while the patient loads does not enter
    // the count.
    orv::chart::installFeeEngine(std::make_unique<FixedFees>(&priced));
    SpreadView *view = w.grids.value(u("Sp_W_Slip"));
    w.screen().Sp_W_Slip.setText(2, 1, u("AA100"));
    commitSlipCell(view, 2, 2, u("name"));
    EXPECT_EQ(priced, 0) << "the name column does not re-price";
    // Column 3 of the same line. The new value runs the whole path: the record is made from the
    // screen, the engine prices it and the panels take the totals with thousands separators.
    commitSlipCell(view, 2, 3, u("2"));
    EXPECT_EQ(priced, 1);
    EXPECT_EQ(ChartRec().List.Age_T, u("25.05"));
    EXPECT_EQ(w.Panel_W_Inf[4]->text(), u("15,300"));
    EXPECT_EQ(w.Panel_W_Inf[5]->text(), u("4,500"));
    EXPECT_EQ(w.Panel_W_Inf[6]->text(), u("10,800"));
    commitSlipCell(view, 2, 3, u("2"));
    EXPECT_EQ(priced, 1) << "an unchanged value is no change";
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // The state has to be given by hand, because a delegate ignores a toggle on a cell that is not
    // marked as enabled.
    QStyleOptionViewItem enabled;
    enabled.state |= QStyle::State_Enabled;
    // Row 2, column 6. The key goes to the delegate directly and needs no focus in the grid.
    view->itemDelegate()->editorEvent(&space, view->model(), enabled, view->model()->index(1, 5));
    EXPECT_TRUE(w.screen().Sp_W_Slip.checked(2, 6));
    EXPECT_EQ(priced, 2) << "ticking the prescription cell re-prices";
    // The record is shared by the whole program, so the fixed totals are wiped before another test
    // can read them.
    ChartRec().List = {};
    // The built-in engine back: the counting one points into this test's frame.
    orv::chart::installFeeEngine(std::make_unique<orv::chart::FeeEngine>());
}

TEST_P(ChartGridViews, DroppedCatalogueItemBecomesAMemoLineAfterTheLastLine)
{
    // The memo code's master row has empty names, so the text in the finished line can only be the
    // dropped one. Its start date lies before the chart date set below.
    exec(Sql("INSERT INTO medi (code_t, ymd_t, bunbohum_i, nmk_t, nme_t) VALUES (?, ?, ?, ?, ?)",
             {u("MEMO1"), u("20050101"), 53, u(""), u("")}));
    ChartWindow &w = open(ChartVariant::Doctor);
    w.screen().DateCombo_W_Cal = u("20050610");
    SpreadModel &slip = w.screen().Sp_W_Slip;
    slip.setText(2, 1, u("AA100"));
    // Text without a code still makes row 4 the last line. With rows 2 and 4 in use, the item goes
    // to row 5 although it is dropped on row 3.
    slip.setText(4, 2, u("note"));
    SpreadView *view = w.grids.value(u("Sp_W_Slip"));
    QMimeData mime;
    mime.setData(QLatin1String(kCatalogueItemMime), u("CBC 일반혈액").toUtf8());
    QDragEnterEvent enter(cellCentre(view, 3, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(cellCentre(view, 3, 2)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    // The line is entered only after the drop event has returned, so the row is still empty right
    // after sendEvent and has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&slip] { return !slip.text(5, 1).isEmpty(); })) << "entered once the drop returned";
    EXPECT_EQ(slip.text(5, 20), u("53")) << "order entry filled the line from the master";
    EXPECT_EQ(slip.text(5, 1), u("MEMO1"));
    EXPECT_EQ(slip.text(5, 2), u("CBC 일반혈액"));
    EXPECT_TRUE(slip.text(3, 1).isEmpty()) << "the empty row before the last line stays empty";

    QMimeData other;
    other.setText(u("plain text"));
    QDropEvent foreign(QPointF(cellCentre(view, 3, 2)), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &foreign);
    // Entry is delayed for a good item, so events must run before an empty row 6 proves that the
    // plain text was turned away.
    QApplication::processEvents();
    EXPECT_TRUE(slip.text(6, 1).isEmpty()) << "only catalogue items are taken";
    EXPECT_EQ(slip.text(5, 1), u("MEMO1"));
}

// A catalogue item dropped on the order grid whose entry asks a question
// (the month's memo code carries an age limit the patient is under): the
// question opens once the drop has returned, not inside the drag that
// brought the item, and once; OK enters the line.
TEST_P(ChartGridViews, ADroppedItemsQuestionOpensOnceTheDropHasReturned)
{
    exec(Sql("INSERT INTO medi (code_t, ymd_t, bunbohum_i, nmk_t, nme_t, durage_i, duragesw_i) "
             "VALUES ('MEMO1', '20050101', 53, '', '', 12, 3)"));
    // Turns the age check on; the limit itself sits in the master row inserted above.
    Setup_Rec().User.Etc_Dur_HakInAge_I = 1;
    ChartWindow &w = open(ChartVariant::Doctor);
    w.screen().DateCombo_W_Cal = u("20050610");
    SpreadModel &slip = w.screen().Sp_W_Slip;
    slip.setText(2, 1, u("AA100"));
    SpreadView *view = w.grids.value(u("Sp_W_Slip"));
    // The cast relies on the fixture having installed a ModalBox, whose whileOpen hook and focus
    // count the plain message service does not offer.
    auto &boxes = static_cast<orvtest::ModalBox &>(*msgs);
    bool dropping = false;
    QList<bool> openedWhileDropping;
    // Notes, each time a box opens, whether the drop event is still being handled.
    boxes.whileOpen = [&] { openedWhileDropping << dropping; };
    boxes.answer(Msg::OK);
    QMimeData mime;
    mime.setData(QLatin1String(kCatalogueItemMime), u("CBC 일반혈액").toUtf8());
    QDragEnterEvent enter(cellCentre(view, 3, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(cellCentre(view, 3, 2)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);

    // The flag is up exactly as long as sendEvent runs, so a box opened inside the drop handler
    // would add true to the list.
    dropping = true;
    QApplication::sendEvent(view->viewport(), &drop);
    dropping = false;

    ASSERT_TRUE(QTest::qWaitFor([&slip] { return !slip.text(3, 1).isEmpty(); })) << "the line is entered after OK";
    // One entry and that one false: asked once, and after the drop.
    EXPECT_EQ(openedWhileDropping, QList<bool>{false});
    EXPECT_EQ(boxes.texts(), QStringList{u("의 나이 금기가 12년미만입니다.\r\n\r\n사용하시겠습니까?")});
    EXPECT_EQ(boxes.tookTheFocus, 1);
    EXPECT_EQ(slip.text(3, 1) + u'|' + slip.text(3, 2), u("MEMO1|CBC 일반혈액"));
}

TEST_P(ChartGridViews, OrderTipsShowHeadersAndTodaysLabResults)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orv::chart::ChartScreen &s = w.screen();
    SpreadView *view = w.grids.value(u("Sp_W_Slip"));
    SpreadView *tipGrid = w.grids.value(u("Sp_W_ToolTip"));
    view->resize(900, 400);
    s.Sp_W_Slip.setText(2, 1, u("WBC"));
    s.Sp_W_Slip.setText(2, 2, u("백혈구"));
    // This entry is what sets the lab line in row 2 apart from row 3, which has none and shows
    // only the column header.
    s.Sp_W_Slip.setText(2, 5, u("L1"));
    s.Sp_W_Slip.setText(3, 1, u("AA100"));
    s.Sp_W_LabSetup.setMaxRows(3);
    s.Sp_W_LabSetup.setMaxCols(7);
    // Row 2 of the lab table is a heading and row 3 a test under it. The order's code WBC matches
    // column 3, and column 7 holds the result to show.
    s.Sp_W_LabSetup.setText(2, 2, u("*"));
    s.Sp_W_LabSetup.setText(2, 4, u("혈액"));
    s.Sp_W_LabSetup.setText(3, 3, u("WBC"));
    s.Sp_W_LabSetup.setText(3, 4, u("백혈구"));
    s.Sp_W_LabSetup.setText(3, 7, u("7.2"));
    Setup_Rec().User.Cho_AutoResult_B = true;
    // First and last row of today's results, here the heading and the one test.
    ChartModule().Lab_ToDay_St_I = 2;
    ChartModule().Lab_ToDay_Ed_I = 3;
    auto askTip = [view](int row, int col) {
        const QPoint at = cellCentre(view, row, col);
        QHelpEvent tip(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &tip);
        return view->toolTip();
    };
    // Row 0 holds the headers, so a line that is no lab line tips the name of its column.
    EXPECT_EQ(askTip(3, 1), s.Sp_W_Slip.text(0, 1));
    EXPECT_FALSE(tipGrid->isVisible());
    EXPECT_EQ(askTip(2, 2), u("7.2")) << "a lab line tips its result";
    EXPECT_TRUE(tipGrid->isVisible());
    // The heading comes out in brackets and its test three blanks further in, so the result grid
    // keeps the grouping of the lab table.
    EXPECT_EQ(s.Sp_W_ToolTip.text(1, 1), u("[ 혈액 ]"));
    EXPECT_EQ(s.Sp_W_ToolTip.text(2, 1), u("   백혈구"));
    // Same lab line but its code column: this gives the header again, so the result belongs to the
    // name cell only.
    EXPECT_EQ(askTip(2, 1), s.Sp_W_Slip.text(0, 1));
    EXPECT_FALSE(tipGrid->isVisible()) << "the next tip request hides the result grid";
    // A start row of 0 means that there is nothing from today, even though the end row still says
    // 3.
    ChartModule().Lab_ToDay_St_I = 0;
    askTip(2, 2);
    EXPECT_FALSE(tipGrid->isVisible()) << "no rows of today, no result grid";
    // The start is 0 already. The module is shared, so the end row is put back too.
    ChartModule().Lab_ToDay_Ed_I = 0;
}

TEST_P(ChartGridViews, AdministrationRibbonDeletesOwnXrayLineAndPicksUpOrders)
{
    ChartWindow &w = open(ChartVariant::Administration);
    orv::chart::ChartScreen &s = w.screen();
    // Column 0 of each paper line names the doctor who ordered it, and the match with this name
    // makes the line the user's own.
    Setup_Rec().User.User_DrName_T = u("김의사");
    SpreadModel &paper = s.Sp_W_XrayOrderPaper;
    paper.setMaxRows(2);
    paper.setMaxCols(20);
    paper.setText(1, 0, u("김의사"));
    paper.setText(1, 4, u("X1"));
    paper.setText(1, 5, u("Chest PA"));
    paper.setText(2, 0, u("김의사"));
    paper.setText(2, 4, u("X2"));
    paper.setText(2, 5, u("Skull"));
    // Column 5, row 1: the line to delete is the active one.
    paper.setActiveCell(5, 1);
    // Hides the fixture's msgs inside this test, so the Yes is given to the service installed here
    // and the question is read from it.
    Msg::Scripted &msgs = orvtest::installAnswers();
    msgs.answer(Msg::Yes);
    w.Ribbon_W_Command[8]->click();
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.shown().at(0).text, u("'Chest PA'을(를) 삭제합니다."));
    // The line is taken out and not just blanked: one row is left and X2 has moved up into it.
    EXPECT_EQ(paper.MaxRows(), 1);
    EXPECT_EQ(paper.text(1, 4), u("X2"));

    s.Sp_W_Slip.setText(2, 1, u("AA100"));
    s.Sp_W_Slip.setText(2, 2, u("진찰료"));
    s.Sp_W_OrderSheet.setMaxRows(1);
    s.Sp_W_OrderSheet.setMaxCols(10);
    w.Ribbon_W_Command[5]->click();
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 1), u("AA100"));
    // The picked-up line also carries the name of the user's doctor, which the order line itself
    // does not hold.
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 9), u("김의사"));
}

TEST_P(ChartGridViews, AdministrationXrayTabListsEarlierOrdersOnce)
{
    ChartWindow &w = open(ChartVariant::Administration);
    orvtest::showChartPatient(w);
    // The earlier orders' load empties the order paper before it lists them.
    SpreadModel &paper = w.screen().Sp_W_XrayOrderPaper;
    // Two blank rows serve as a marker: a load empties the paper, so the row count tells whether
    // one ran.
    const auto markPaper = [&paper] { paper.setMaxRows(2); };
    markPaper();
    QTabWidget *tabs = w.Tab_W_Slip;
    // Stays at -1 if no tab is the x-ray page, which the assertion after the loop catches before
    // the index is used.
    int xray = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->objectName() == u("Page_Xray"))
            xray = i;
    ASSERT_GE(xray, 0);
    // Leaves the x-ray tab first, because making the current tab current again sends no change
    // signal.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(xray);
    EXPECT_TRUE(w.screen().XrayList_Loaded_B);
    EXPECT_EQ(paper.MaxRows(), 0) << "listed";
    markPaper();
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(xray);
    // The marker survives the second visit, so the loaded flag kept the list from being fetched
    // again.
    EXPECT_EQ(paper.MaxRows(), 2) << "listed once";
}

ORV_DB_TEST_SUITE(ChartGridViews);

} // namespace
