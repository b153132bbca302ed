/*
 * Checks the note window frm_W_Yejin as opened from the chart's menu and from the front desk:
 * saving, copying into the order grid, deleting, loading a patient and picking phrases. The window
 * is modal, so each test hands its steps to onYejin, which runs them inside the window's event
 * loop and closes the window afterwards. Anything needed later has to be copied out of those
 * steps. The shared Public_Dim values choose the patient and the mode and must be set before the
 * window opens. Results are read from the yejin and select_item tables, the order grid and the
 * recorded message boxes.
 */
#include "chart/support/chartdb.h"
#include "chartwin/ui/openedpatientfixture.h"

#include "app/base/publicstate.h"
#include "app/db/class_w_dimpublic.h"
#include "app/ui/spreadview.h"
#include "chart/grids/slipgrid.h"
#include "app/session/class_w_pass.h"
#include "chartwin/picklists/selectitems.h"
#include "chartwin/ui/notes/frm_w_yejin.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include <QHeaderView>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

class Yejin : public orvtest::OpenedPatientWindowTest
{
protected:
    // Gives each stored note line as one text with its columns joined by "|", such as
    // "100|20050610|2|fever 38". The ORDER BY keeps the result comparable with a fixed list.
    QStringList stored()
    {
        return orvtest::rows(Sql("SELECT chartno_t, ymd_t, row_i, yejin_t FROM yejin ORDER BY chartno_t, ymd_t, row_i"));
    }
    // The doctor's chart with patient 100 open.
    ChartWindow &openChart()
    {
        ChartWindow &w = open(ChartVariant::Doctor);
        // The chart is opened the way a user does it: focus on the number field, the number typed,
        // then key 13, which is Enter.
        w.chartNumberFocused();
        w.Mask_W_In[0]->setText(QStringLiteral("100"));
        w.Mask_W_In_KeyDown(0, 13);
        return w;
    }
    // Opens the registered window modally from the chart's menu (or, with
    // `chart` null, as the front desk does) and runs `work` on it.
    void onYejin(ChartWindow *chart, const std::function<void(frm_W_Yejin &)> &work)
    {
        // Stays false when an ASSERT in the timer's function leaves it early, since such an ASSERT
        // returns from that function only and not from the test.
        bool ran = false;
        // The timer must be started before the window opens: the modal call below does not return
        // until the window closes, and the timer fires in the event loop it runs meanwhile.
        QTimer::singleShot(0, [&] {
            auto *y = qobject_cast<frm_W_Yejin *>(DeskRegistry::instance(QStringLiteral("frm_W_Yejin")));
            ASSERT_NE(y, nullptr);
            ASSERT_TRUE(y->isVisible());
            // Kept so that a test can see after the call whether the window object still exists.
            m_window = y;
            work(*y);
            ran = true;
            // Work that has not closed the window would leave the modal call waiting for ever.
            // Work that saved successfully has closed it already.
            if (y->isVisible())
                y->reject();
        });
        if (chart)
            chart->menuClicked(QStringLiteral("Menu_W_YeJin_L"));
        else
            DeskRegistry::open(QStringLiteral("frm_W_Yejin"), true);
        EXPECT_TRUE(ran);
    }
    // A QPointer turns null by itself when the window is destroyed.
    QPointer<frm_W_Yejin> m_window;
};

// Writes list entry 0 into note row 1 and so on. Rows past the list keep their text, and an empty
// entry blanks its row.
void typeNote(frm_W_Yejin &y, const QStringList &lines)
{
    for (int r = 1; r <= lines.size(); ++r)
        y.note.setText(r, 1, lines.at(r - 1));
}

} // namespace

TEST_P(Yejin, ChartModeSavesCopiesIntoTheOpenChartAndCloses)
{
    ChartWindow &w = openChart();
    // The order grid's last used row before the save; copied lines are expected from the next row
    // on.
    const int last = orv::chart::SlipSpread_LastRow_I(w.screen().Sp_W_Slip);
    bool insertFocused = false;
    onYejin(&w, [&](frm_W_Yejin &y) {
        // Read here because the window is closed, and its focus gone, once onYejin returns.
        insertFocused = y.focusWidget() == y.Com_W_Insert;
        EXPECT_EQ(y.Mask_W_In->text(), QStringLiteral("100"));
        EXPECT_EQ(y.Panel_W_Inf[0]->text(), u("홍길동"));
        typeNote(y, {u("두통"), QString(), QStringLiteral("fever 38")});
        y.Com_W_Insert->click();
        EXPECT_FALSE(y.isVisible());
    });
    EXPECT_TRUE(insertFocused) << "the chart mode focuses the save button";
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("100|20050610|1|") + u("두통"), QStringLiteral("100|20050610|2|fever 38")}));
    const orv::app::SpreadModel &slip = w.screen().Sp_W_Slip;
    EXPECT_EQ(slip.text(last + 1, 2), u("두통"));
    // A copied note line fills column 2 only and leaves column 1 empty.
    EXPECT_EQ(slip.text(last + 1, 1), QString());
    EXPECT_EQ(slip.text(last + 2, 2), QStringLiteral("fever 38"));
    // The cursor ends on the row after the two copied lines, ready for the next entry.
    EXPECT_EQ(slip.activeRow(), last + 3);
    // A deferred delete waits for its event to be delivered, so the event is sent by hand before
    // looking at the pointer.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_window.isNull()) << "every opening is a fresh window";
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(Yejin, ReceptionModeNeverTouchesTheChartAndABlankChartNumberStillCopies)
{
    ChartWindow &w = openChart();
    const int last = orv::chart::SlipSpread_LastRow_I(w.screen().Sp_W_Slip);
    Public_Dim().ChartNo_T = QStringLiteral("100");
    // The chart window is open throughout; Program_I alone tells the two halves apart. With 1 the
    // note is stored and the order grid stays untouched, with Program_Chart_I the note is copied.
    Public_Dim().Program_I = 1;
    onYejin(nullptr, [&](frm_W_Yejin &y) {
        typeNote(y, {QStringLiteral("front desk")});
        y.Com_W_Insert->click();
    });
    EXPECT_EQ(stored(), QStringList{QStringLiteral("100|20050610|1|front desk")});
    EXPECT_EQ(orv::chart::SlipSpread_LastRow_I(w.screen().Sp_W_Slip), last);

    Public_Dim().ChartNo_T.clear();
    Public_Dim().Program_I = Class_W_Const::Program_Chart_I;
    onYejin(nullptr, [&](frm_W_Yejin &y) {
        typeNote(y, {QStringLiteral("unsaved")});
        y.Com_W_Insert->click();
    });
    // The one line left is the front desk's from the first half.
    EXPECT_EQ(stored().size(), 1) << "an empty chart number stores nothing";
    // The first half added nothing to the grid, so last + 1 is still the next free row.
    EXPECT_EQ(w.screen().Sp_W_Slip.text(last + 1, 2), QStringLiteral("unsaved"));
}

// The front desk's note window read patient 100's note; a nurse's
// workstation then stored another note for the day. The window's save asks
// first: No writes nothing and shows the stored note with the window still
// open, Yes stores the window's note.
TEST_P(Yejin, ANoteStoredElsewhereSinceTheWindowReadItAsksFirst)
{
    const struct {
        const char *name;
        int answer;
        const char *stored;
    } cases[] = {
        {"no_shows_the_stored_note", Msg::No, "nurse"},
        {"yes_keeps_this_windows_note", Msg::Yes, "front desk"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one database, so each starts again from the single line "old".
        exec(Sql("DELETE FROM yejin"));
        exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', '20050610', 1, 'old')"));
        Public_Dim().ChartNo_T = QStringLiteral("100");
        Public_Dim().Program_I = 1;
        msgs->clear();
        // The answer has to be waiting before the click, because the box comes up while the save
        // is running.
        msgs->answer(c.answer);
        bool open = false;
        QString shown;
        onYejin(nullptr, [&](frm_W_Yejin &y) {
            // Makes sure the window has read "old" before the other workstation writes; otherwise
            // it would have no earlier state to compare with.
            ASSERT_EQ(y.note.text(1, 1), u("old"));
            orvtest::execElsewhere(db, {Sql("UPDATE yejin SET yejin_t = 'nurse' WHERE chartno_t = '100'")});
            typeNote(y, {QStringLiteral("front desk")});
            y.Com_W_Insert->click();
            // Taken before onYejin closes the window itself, which would hide the difference
            // between No and Yes.
            open = y.isVisible();
            shown = y.note.text(1, 1);
        });
        EXPECT_EQ(msgs->titles(), QStringList{u("다른 곳에서 바뀐 예진")}) << msgs->texts().join(u'|').toStdString();
        // value(0) gives an empty text when no box was shown, so the check fails instead of
        // reading past the list.
        EXPECT_TRUE(msgs->texts().value(0).contains(u("챠트번호 : 100\r\n예진일 : 2005-06-10\r\n")));
        EXPECT_EQ(stored(), QStringList{QStringLiteral("100|20050610|1|") + u(c.stored)});
        EXPECT_EQ(open, c.answer == Msg::No) << "No keeps the window open";
        if (c.answer == Msg::No) {
            EXPECT_EQ(shown, u("nurse")) << "showing the stored note";
        }
    }
}

TEST_P(Yejin, ChartNumberEnterLoadsThePatientAndHisNote)
{
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', '20050610', 1, ?)", {u("두통, 어지러움")}));
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', '20050610', 2, ?)", {u("발열 38.5도")}));
    // Leaves no patient behind, so the window opens with an empty chart number and has to load by
    // Enter.
    Class_W_SubFunction::Public_Dim_Clear();
    onYejin(nullptr, [&](frm_W_Yejin &y) {
        EXPECT_EQ(y.Mask_W_In->text(), QString());
        y.Mask_W_In->setText(QStringLiteral("100"));
        y.chartNumberEnter();
        EXPECT_EQ(y.Panel_W_Inf[0]->text(), u("홍길동"));
        EXPECT_EQ(y.Panel_W_Inf[2]->text(), u("남"));
        EXPECT_EQ(y.Panel_W_Inf[3]->text(), QStringLiteral("25.05"));
        EXPECT_EQ(y.note.text(2, 1), u("발열 38.5도"));
        // One heading row with the date and one row for each of the two note lines, which are
        // indented by two blanks.
        ASSERT_EQ(y.history.MaxRows(), 3);
        EXPECT_EQ(y.history.text(1, 1), QStringLiteral("2005-06-10"));
        EXPECT_EQ(y.history.text(2, 1), u("  두통, 어지러움"));
        y.resize(900, 620);
        orvtest::chartShot(&y, "yejin.png");

        // An unknown number empties the note and the list of stored notes, though the name stays
        // on display.
        y.Mask_W_In->setText(QStringLiteral("999"));
        y.chartNumberEnter();
        EXPECT_EQ(y.Panel_W_Inf[0]->text(), u("홍길동")) << "no such patient: captions kept";
        EXPECT_EQ(y.note.text(1, 1), QString());
        EXPECT_EQ(y.history.MaxRows(), 0);
    });
}

TEST_P(Yejin, DeleteAsksThenEmptiesTheNoteOrSaysItFailed)
{
    exec(Sql("INSERT INTO yejin (chartno_t, ymd_t, row_i, yejin_t) VALUES ('100', '20050610', 1, 'stored')"));
    Public_Dim().ChartNo_T = QStringLiteral("100");
    onYejin(nullptr, [&](frm_W_Yejin &y) {
        // No answer has been set for this click. The box has to offer No as its default button,
        // and the note has to survive.
        y.Com_W_Delete->click();
        ASSERT_EQ(msgs->shown().size(), 1);
        EXPECT_EQ(msgs->shown().at(0).text, u("삭제합니다."));
        EXPECT_EQ(msgs->shown().at(0).title, u("삭제"));
        EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
        EXPECT_EQ(stored().size(), 1) << "No is the default";

        msgs->answer(Msg::Yes);
        y.Com_W_Delete->click();
        EXPECT_TRUE(stored().isEmpty());
        EXPECT_EQ(y.note.text(1, 1), QString());
        // The emptied note is a full blank grid of 50 rows to type into, not one without rows.
        EXPECT_EQ(y.note.MaxRows(), 50);
        // The two rows are the date heading and the line "stored", although that line has left the
        // table by now.
        EXPECT_EQ(y.history.MaxRows(), 2) << "the stored-note list is not reloaded";

        // Without its table the delete must fail. The question still comes first, so two boxes are
        // expected in this order.
        exec(Sql("DROP TABLE yejin"));
        msgs->clear();
        msgs->answer(Msg::Yes);
        y.Com_W_Delete->click();
        EXPECT_EQ(msgs->texts(), (QStringList{u("삭제합니다."), u("삭제하지 못하였습니다.")}));
    });
}

TEST_P(Yejin, PicksOfListOneGoIntoTheNote)
{
    // Group G has one phrase and no heading row, so it takes row 1 of the list and moves the
    // heading of group H to row 2.
    exec(Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES (1, 'G', 'S', 'E1', ?)",
             {u("가려움")}));
    // A group of list 1 after the first: its heading row and two phrases.
    for (const char *row : {"*|small", "E2|itch", "E3|rash"}) {
        // "*|small" splits into code "*" and text "small"; the code "*" is what marks a heading
        // row.
        const QStringList f = QString::fromUtf8(row).split(QLatin1Char('|'));
        exec(Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES (1, 'H', 'T', ?, ?)",
                 {f.at(0), f.at(1)}));
    }
    Public_Dim().ChartNo_T = QStringLiteral("100");
    onYejin(nullptr, [&](frm_W_Yejin &y) {
        ASSERT_EQ(y.selectList.text(2, 4), QStringLiteral("small")) << "list 1 loads at the first activation";
        // Row 1 of the note stays empty on purpose: picks go after the last filled row, so the
        // first lands in row 3 and not in row 1.
        y.note.setText(2, 1, QStringLiteral("typed"));
        // Row 2 is the heading "small"; clicking it brings in both phrases of its group.
        y.listRowClicked(1, 2);
        EXPECT_EQ(y.note.text(3, 1), QStringLiteral("itch"));
        EXPECT_EQ(y.note.text(4, 1), QStringLiteral("rash"));
        y.editMode[1] = true;
        y.listRowClicked(1, 3);
        // Row 3 of the list is "itch". The next free note row is still 5, so the click added
        // nothing.
        EXPECT_EQ(y.SlipSpread_NotInRow_I(), 5) << "no picks in edit mode";
        y.Tab_W_ABC_1->tabBarClicked(1);
        ASSERT_EQ(y.selectAbc.MaxRows(), 1);
        // List 6 still gives its pick, although the test has not taken back the edit mode set for
        // list 1.
        y.listRowClicked(6, 1);
        EXPECT_EQ(y.note.text(5, 1), u("가려움"));
    });
}

// The window's own list 1 read, then another workstation deletes a group
// and gives an entry another code. Switching the grids to edit mode by
// their header writes nothing (the group and the entry are not made
// again, no box); a text typed into the entry's row is refused with one
// box, and the list is read again, its grid still in edit mode.
TEST_P(Yejin, AListRowChangedElsewhereIsNotMadeAgain)
{
    exec(Sql("INSERT INTO select_item (selectno_i, ltitlecode_t, stitlecode_t, code_t, titlenm_t) VALUES"
             " (1, 'G', 'S', '*', 'group'), (1, 'G', 'S', 'E1', 'itch')"));
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Pass().Pass_Select_I = 2;
    onYejin(nullptr, [&](frm_W_Yejin &y) {
        // Heading and entry are in the window's grid now, so the changes that follow leave it
        // showing outdated rows.
        ASSERT_EQ(y.selectList.text(2, 3), QStringLiteral("E1"));
        orvtest::execElsewhere(db, {Sql("DELETE FROM select_item WHERE code_t = '*'"),
                                    Sql("UPDATE select_item SET code_t = 'E2' WHERE code_t = 'E1'")});
        // The header signals are emitted directly. Each of these clicks turns on the edit mode of
        // its own grid, as the two flags below show.
        y.Sp_W_SelectHead_1->horizontalHeader()->sectionClicked(2);
        y.Sp_W_SelectList_1->horizontalHeader()->sectionClicked(3);
        ASSERT_TRUE(y.editMode[0] && y.editMode[1]);
        // A window that wrote its rows back on the switch would show here as a second row "*" or
        // as the code "E1".
        EXPECT_EQ(orvtest::rows(Sql("SELECT code_t FROM select_item")), QStringList{QStringLiteral("E2")});
        EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();

        orvtest::typeIntoCell(y.Sp_W_SelectList_1, 2, 4, QStringLiteral("rash"));
        ASSERT_TRUE(orvtest::boxesShown(*msgs));
        EXPECT_EQ(msgs->texts(), QStringList{orv::chartwin::Picks::pickListChangedElsewhere().text});
        // Neither the typed "rash" nor the old code "E1" has reached the table.
        EXPECT_EQ(orvtest::rows(Sql("SELECT code_t, titlenm_t FROM select_item")), QStringList{QStringLiteral("E2|itch")});
        // The list may be read again only after the box has closed, so the test keeps the event
        // loop running until it shows. With the heading gone, "E2" moves up to row 1.
        EXPECT_TRUE(QTest::qWaitFor([&] { return y.selectList.text(1, 3) == QStringLiteral("E2"); })) << "read again";
        EXPECT_TRUE(y.editMode[1]);
        EXPECT_EQ(y.Sp_W_SelectList_1->editTriggers(), QAbstractItemView::AllEditTriggers);
        // index() counts from 0: (1, 3) is row 2, column 4, the cell typed into above.
        EXPECT_EQ(y.Sp_W_SelectList_1->currentIndex(), y.selectList.index(1, 3)) << "the cursor on the cell typed into";
    });
}

ORV_DB_TEST_SUITE(Yejin);
