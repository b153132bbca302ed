/*
 * Drives the chart window's pick lists, its standing prescription panel and the modal
 * set-prescription dialog against a database, and checks both the screen's grid models and the
 * stored rows. pickRows() must run before open(), because the window loads its lists when it is
 * first activated. Tests that enter something into the chart also call showChartPatient() after
 * open(). Pass().Pass_Select_I is state shared by the windows: with 1 an edit is refused with a
 * box, with 2 it is allowed. Two tests change a row from another connection after the grid was
 * filled, so that the edit meets a stale code.
 */
#include "chartwin/ui/chartwindowfixture.h"

#include "chart/support/chartdb.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "chartwin/picklists/rtinsert.h"
#include "chartwin/picklists/selectitems.h"
#include "chartwin/picklists/standingrx.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "chartwin/ui/picklists/frm_w_rtinsert.h"
#include "chartwin/ui/picklists/picklistpage.h"
#include "chartwin/ui/picklists/standingrxpanel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTreeWidget>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

class PreparedWindows : public orvtest::ChartWindowTest
{
protected:
    // Seeds a three-level hierarchy in both tables, where '*' stands for a level that is not set:
    // ('A', '*', '*') is a large heading, ('A', 'S1', '*') a small one below it and ('A', 'S1',
    // 'COLD') an entry. The loaded grids keep this order, so the tests find the entry HT or COLD
    // in row 3, with its code in column 3.
    void pickRows()
    {
        exec(Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES"
                 " (0, 'A', '*', '*', 'History'), (0, 'A', 'S', '*', 'Past'), (0, 'A', 'S', 'HT', ?)",
                 {u("고혈압 10년")}));
        exec(Sql("INSERT INTO rt_head (ltitlecode_t, stitlecode_t, rtcode_t, titlenm_t) VALUES ('A', '*', '*', ?),"
                 " ('A', 'S1', '*', ?), ('A', 'S1', 'COLD', ?)",
                 {u("내과"), u("감기"), u("감기 3일")}));
    }
    // Runs `work` on the set-prescription dialog the window's menu opens.
    bool onRtInsert(ChartWindow &w, const std::function<void(frm_W_RtInsert &)> &work)
    {
        bool ran = false;
        // The timer is queued before the menu call because menuClicked() does not return while the
        // modal dialog is open. The dialog's own event loop then runs this lambda.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<frm_W_RtInsert *>(QApplication::activeModalWidget());
            // A fatal assertion leaves only the lambda it stands in. Here that keeps `ran` false,
            // so callers have to check the return value to learn that their work was skipped.
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->isModal());
            EXPECT_EQ(d->parentWidget(), &w);
            work(*d);
            ran = true;
            // Ends the dialog's event loop. Without it menuClicked() would never return and the
            // test would hang.
            d->reject();
        });
        w.menuClicked(QStringLiteral("Menu_W_RtInsert"));
        return ran;
    }
};

} // namespace

TEST_P(PreparedWindows, ModeSwitchRefusedWithTheUserIdThenEditsInPlace)
{
    pickRows();
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartWindow &w = open(v);
        auto *page = w.findChild<orv::chartwin::PickListPage *>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(w.screen().Sp_W_SelectList.at(0).text(3, 4), u("고혈압 10년")) << "loaded at the first activation";

        // Reset on each pass, since the second half of the loop raises the right to 2 and the
        // setting outlives the window.
        Pass().Pass_Select_I = 1;
        msgs->clear();
        // The second argument chooses the grid: true is the head grid (selectHeadEdit), false the
        // list grid (selectListEdit).
        page->headerClicked(0, true);
        ASSERT_EQ(msgs->shown().size(), 1);
        EXPECT_TRUE(msgs->shown().at(0).text.contains(QStringLiteral("'kim'")));
        EXPECT_FALSE(w.screen().selectHeadEdit.at(0));

        Pass().Pass_Select_I = 2;
        // A header click toggles the mode: this one switches editing on, and the same call further
        // down switches it off again.
        page->headerClicked(0, false);
        EXPECT_TRUE(w.screen().selectListEdit.at(0));
        EXPECT_EQ(page->Sp_W_SelectList[0]->editTriggers(), QAbstractItemView::AllEditTriggers);
        SpreadModel &list = w.screen().Sp_W_SelectList.at(0);
        // Model indexes count from 0 while text() counts from 1, so index(2, 3) is the cell read
        // above as text(3, 4), the title of HT. Setting it in edit mode writes the table at once,
        // with no separate save.
        list.setData(list.index(2, 3), u("고혈압 12년"), Qt::EditRole);
        EXPECT_EQ(orvtest::rows(Sql("SELECT titlenm_t FROM select_item WHERE code_t = 'HT'")), QStringList({u("고혈압 12년")}));
        page->headerClicked(0, false);
        EXPECT_FALSE(w.screen().selectListEdit.at(0));
        // Puts the seeded title back, because the next window checks for it when it loads.
        exec(Sql("UPDATE select_item SET titlenm_t = ? WHERE code_t = 'HT'", {u("고혈압 10년")}));
    }
}

// The chart's pick list in edit mode: another workstation gives the entry
// HT another code; a text typed into HT's row here, a cell of the grid as
// the user types it, writes nothing (HT is not made again): one box, then
// the list is read again with the grid still in edit mode.
TEST_P(PreparedWindows, AnEntryGivenAnotherCodeElsewhereIsNotMadeAgain)
{
    pickRows();
    ChartWindow &w = open(ChartVariant::Doctor);
    auto *page = w.findChild<orv::chartwin::PickListPage *>();
    ASSERT_NE(page, nullptr);
    Pass().Pass_Select_I = 2;
    page->headerClicked(0, false);
    ASSERT_TRUE(w.screen().selectListEdit.at(0));
    SpreadModel &list = w.screen().Sp_W_SelectList.at(0);
    // Fixes the starting point: row 3 must hold HT before the other workstation changes it, or the
    // stale code would never be exercised.
    ASSERT_EQ(list.text(3, 3), QStringLiteral("HT"));
    // Runs after the grid was loaded, so the row on screen still carries HT while the table
    // already has HT2.
    orvtest::execElsewhere(db, {Sql("UPDATE select_item SET code_t = 'HT2' WHERE code_t = 'HT'")});
    msgs->clear();

    w.show();
    orvtest::typeIntoCell(page->Sp_W_SelectList[0], 3, 4, QStringLiteral("x"));

    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{orv::chartwin::Picks::pickListChangedElsewhere().text});
    // The pattern 'HT%' matches both the old and the new code, so a re-created HT row would show
    // up as a second line.
    EXPECT_EQ(orvtest::rows(Sql("SELECT code_t, titlenm_t FROM select_item WHERE code_t LIKE 'HT%'")),
              QStringList({u("HT2|고혈압 10년")}));
    // Waits with the event loop running, as the list may be read again only after the box has been
    // dealt with.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.text(3, 3) == QStringLiteral("HT2"); })) << "read again";
    EXPECT_TRUE(w.screen().selectListEdit.at(0)) << "still in edit mode";
    EXPECT_EQ(page->Sp_W_SelectList[0]->editTriggers(), QAbstractItemView::AllEditTriggers);
    EXPECT_EQ(page->Sp_W_SelectList[0]->currentIndex(), list.index(2, 3)) << "the cursor on the cell typed into";
    // Counted once more after the wait, so that a second box raised while the list was read again
    // would be noticed.
    EXPECT_EQ(msgs->shown().size(), 1);
}

TEST_P(PreparedWindows, HistoryPickAndTreeOnTheDoctorsChart)
{
    pickRows();
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    auto *page = w.findChild<orv::chartwin::PickListPage *>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Tree_W_Select[0]->topLevelItemCount(), 1);
    // The path follows the seeded levels A, S and HT. The node's text is the code padded to ten
    // characters, then the title: "HT" plus eight blanks.
    EXPECT_EQ(page->Tree_W_Select[0]->topLevelItem(0)->child(0)->child(0)->text(0), u("HT        고혈압 10년"));
    page->listRowClicked(0, 3);
    EXPECT_TRUE(w.Text_W_History->toPlainText().endsWith(u("고혈압 10년")));
    auto *rx = w.findChild<orv::chartwin::StandingRxPanel *>();
    ASSERT_NE(rx, nullptr);
    EXPECT_EQ(rx->Tree_W_Select_4->topLevelItemCount(), 1);
    // The note saves itself when it loses the focus: before the window goes.
    w.Text_W_History->clearFocus();
}

// A preview line whose dose or days the doctor edited into something the
// rule of typed numbers refuses goes into the chart neither alone nor with
// its prescription: the box names the column.
TEST_P(PreparedWindows, PreviewLineTheRuleRefusesGoesNowhere)
{
    pickRows();
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    orv::chart::ChartScreen &s = w.screen();
    auto *rx = w.findChild<orv::chartwin::StandingRxPanel *>();
    ASSERT_NE(rx, nullptr);
    // Seven values for columns 1 to 7 of the preview. Only the dose in column 3 is bad: 1e300 is a
    // well-formed number but far above the upper limit of 99,999 that the box quotes.
    const char *line[7] = {"645101060", "타이레놀정", "1e300", "3", "TID", "1", "3"};
    s.Sp_W_RtList.setMaxRows(1);
    for (int c = 0; c < 7; ++c)
        s.Sp_W_RtList.setText(1, c + 1, u(line[c]));
    const QString told = u("Dos - 1일 총투약량에는 0부터 99,999까지의 숫자를 입력하세요.\n입력한 값: 1e300");
    msgs->clear();
    rx->lineClicked(1);
    EXPECT_EQ(msgs->texts(), QStringList{told});
    QTreeWidgetItem *node = rx->Tree_W_Select_4->topLevelItem(0);
    // Walks down from A over S1 to COLD, so the double click lands on a prescription and not on a
    // heading.
    while (node->childCount() > 0)
        node = node->child(0);
    // Emptied between the two attempts, so that each has to raise the box by itself.
    msgs->clear();
    rx->nodeDoubleClicked(node);
    EXPECT_EQ(msgs->texts(), QStringList{told});
    EXPECT_EQ(s.Sp_W_Slip.text(2, 1), QString()) << "nothing went into the chart";
    EXPECT_EQ(s.Sp_W_RtList.text(1, 3), QStringLiteral("1e300")) << "the preview stays as typed";
}

TEST_P(PreparedWindows, OrderGridStarCodeCopiesThePrescription)
{
    pickRows();
    // The line is stored under 'cold' although the head is seeded as 'COLD'; the code typed below
    // uses the line's spelling.
    exec(Sql("INSERT INTO rt_slip (ltitlecode_t, stitlecode_t, rtcode_t, row_i, Sw_I, Code_T, Nm_T) VALUES"
             " ('A', 'S1', 'cold', 1, 2, ' ', ?)",
             {u("충분한 휴식")}));
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    orv::chart::ChartScreen &s = w.screen();
    s.Sp_W_Slip.setText(2, 1, QStringLiteral("*cold"));
    // setActiveCell() takes the column first, the reverse of setText(): this is column 1 of row 2,
    // where the star code was just typed.
    s.Sp_W_Slip.setActiveCell(1, 2);
    Sp_W_Slip_Enter(w);
    // The star code is used up: the prescription's line takes over its row. That line has only a
    // blank code, so column 1 ends empty and the text stands in column 2.
    EXPECT_EQ(s.Sp_W_Slip.text(2, 1), QString());
    EXPECT_EQ(s.Sp_W_Slip.text(2, 2), u("충분한 휴식"));
    EXPECT_EQ(s.Sp_W_RtList.MaxRows(), 1);
}

TEST_P(PreparedWindows, DialogOpensModalOverBothWindowsWithTheChart)
{
    pickRows();
    for (ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        ChartWindow &w = open(v);
        orvtest::showChartPatient(w);
        orv::chart::ChartScreen &s = w.screen();
        s.Sp_W_Dis.setText(1, 1, QStringLiteral("J00"));
        s.Sp_W_Dis.setText(1, 2, u("급성 비인두염[감기]"));
        const char *orders[3][6] = {{"AA157", "진찰료", "1", "1", "", "0"},
                                    {"645101060", "타이레놀정", "3", "3", "TID", "1"},
                                    {"", "충분한 휴식", "", "", "", ""}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c)
                s.Sp_W_Slip.setText(r + 2, c + 1, u(orders[r][c]));
        const bool ran = onRtInsert(w, [&](frm_W_RtInsert &d) {
            EXPECT_EQ(d.windowTitle(), u("Routine Insert (Rt Code는 유일하여야 하며 오른쪽 클릭시 해당 코드)"));
            EXPECT_EQ(d.lines.text(1, 1), QStringLiteral("J00"));
            EXPECT_EQ(d.lines.text(3, 5), QStringLiteral("TID"));
            EXPECT_EQ(d.lines.text(4, 7), QStringLiteral("2"));
            // Only the doctor's window adds spare rows below the four filled lines.
            EXPECT_EQ(d.lines.MaxRows(), v == ChartVariant::Doctor ? 4 + orv::chartwin::Picks::kRtSpareRows : 4);
            EXPECT_EQ(d.Combo_W_Large->count(), 2);
            // Picking row 3, the COLD head, fills the code box and moves the small heading's combo
            // box to its entry.
            d.headPicked(3, false);
            EXPECT_EQ(d.Text_W_In[0]->text(), QStringLiteral("COLD"));
            EXPECT_EQ(d.Combo_W_Small->currentIndex(), 1);
            if (v == ChartVariant::Doctor) {
                d.resize(900, 640);
                orvtest::chartShot(&d, "rt-insert.png");
            }
        });
        EXPECT_TRUE(ran);
    }
    Pass().Pass_Select_I = 1;
    ChartWindow &w = open(ChartVariant::Administration);
    msgs->clear();
    // Called directly and not through onRtInsert(), whose timer asserts that a modal dialog is
    // open; here the refusal must keep it from opening.
    w.menuClicked(QStringLiteral("Menu_W_RtInsert"));
    ASSERT_EQ(msgs->shown().size(), 1) << "the right is checked in the administration chart too";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The set-prescription dialog's heads in edit mode: another workstation
// gives the head COLD another code; a title entered into COLD's row here
// (through the grid's model, as the dialog's other tests do) writes nothing (COLD is not made again): one box, then the heads are read
// again, the grid still in edit mode.
TEST_P(PreparedWindows, AHeadGivenAnotherCodeElsewhereIsNotMadeAgain)
{
    pickRows();
    ChartWindow &w = open(ChartVariant::Doctor);
    Pass().Pass_Select_I = 2;
    const bool ran = onRtInsert(w, [&](frm_W_RtInsert &d) {
        // Turns on edit mode for the heads; it needs the right set to 2 above.
        d.headHeaderClicked();
        ASSERT_TRUE(d.headEditMode);
        ASSERT_EQ(d.head.text(3, 3), QStringLiteral("COLD"));
        orvtest::execElsewhere(db, {Sql("UPDATE rt_head SET rtcode_t = 'COLD2' WHERE rtcode_t = 'COLD'")});
        msgs->clear();
        // Column 4, row 3. Writing through the model does not move the cursor, so it is placed by
        // hand to let the check below show that reading the heads again keeps it.
        d.head.setActiveCell(4, 3);
        d.head.setData(d.head.index(2, 3), QStringLiteral("x"), Qt::EditRole);
        ASSERT_TRUE(orvtest::boxesShown(*msgs));
        EXPECT_EQ(msgs->texts(), QStringList{orv::chartwin::Picks::rtHeadsChangedElsewhere().text});
        // Leaves out the headings, whose code is '*', so a re-created COLD would appear beside
        // COLD2.
        EXPECT_EQ(orvtest::rows(Sql("SELECT rtcode_t FROM rt_head WHERE rtcode_t <> '*'")), QStringList{"COLD2"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.head.text(3, 3) == QStringLiteral("COLD2"); })) << "read again";
        EXPECT_TRUE(d.headEditMode);
        EXPECT_EQ(QPoint(d.head.activeCol(), d.head.activeRow()), QPoint(4, 3)) << "the cursor on the cell typed into";
        EXPECT_EQ(msgs->shown().size(), 1);
    });
    EXPECT_TRUE(ran);
}

ORV_DB_TEST_SUITE(PreparedWindows);
