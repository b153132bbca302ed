/*
 * Sends keys and clicks to the chart window's order grid, and to the administration chart's night
 * panel, then reads back cell text, the current cell, message boxes and saved rows. Master rows
 * and user settings are put in place before the window opens. The screen model's text calls count
 * rows and columns from 1 and Qt indexes from 0, so the helpers convert between them. msgs records
 * the boxes shown and is cleared between steps, so that a check sees only its own step's messages;
 * the Esc tests point it at a real modal box instead.
 */
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/msgservice.h"
#include "app/ui/spreadview.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "chartwin/ui/picklists/preparedentry.h"
#include "reception/ui/receptionwindows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace orv::app;
using namespace orv::chartwin;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

using OrderKeys = orvtest::ChartWindowTest;

// Makes the cell current, then delivers the press straight to the view, so it needs neither focus
// nor an active window and the handler has run on return. Row 2, column 1 becomes index(1, 0).
void pressKey(SpreadView *view, int row, int col, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    view->setCurrentIndex(view->model()->index(row - 1, col - 1));
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(view, &press);
}

// The point is (column, row), the reverse of text(row, col): QPoint(3, 2) is column 3 of row 2.
QPoint current(SpreadView *view) { return {view->currentIndex().column() + 1, view->currentIndex().row() + 1}; }

TEST_P(OrderKeys, EnterEntersTheCodeFromTheMasterAndKeysMoveTheCursor)
{
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, nme_t, bunbohum_i, bunilban_i, priceje_s) "
             "VALUES ('20050101', 'A100', 'Y100', ?, 'aspirin', 12, 3, 100)",
             {u("아스피린")}));
    AdoEngine().Close_Db();
    Setup_Rec().User.Cho_KorMedi_B = true;
    Setup_Rec().User.Cho_DuplicateCheck_B = true;
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    SpreadView *view = w.grids.value(u("Sp_W_Slip"));
    SpreadModel &slip = w.screen().Sp_W_Slip;

    pressKey(view, 1, 1, Qt::Key_Down);
    EXPECT_EQ(current(view), QPoint(1, 2)) << "out of the head row's department cell";
    pressKey(view, 1, 1, Qt::Key_Right);
    EXPECT_EQ(current(view), QPoint(2, 1));

    // Lower case on purpose: the master holds A100, so the look-up must ignore case, and the cell
    // keeps a100 as typed.
    slip.setText(2, 1, u("a100"));
    pressKey(view, 2, 1, Qt::Key_Return);
    // With Cho_KorMedi_B set the name expected is nmk_t, not the "aspirin" of nme_t; columns 7 and
    // 9 take the row's codey_t and price.
    EXPECT_EQ(slip.text(2, 2), u("아스피린"));
    EXPECT_EQ(slip.text(2, 7), u("Y100"));
    EXPECT_EQ(slip.text(2, 9), u("100"));
    EXPECT_EQ(current(view), QPoint(3, 2)) << "the cursor on the dose";

    // Typed into the cell: the Enter that ends the edit enters the code once.
    view->setCurrentIndex(view->model()->index(3, 0));
    view->edit(view->currentIndex());
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(u("A100"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // This Enter goes to the editor, not the view. Events are then pumped so that queued work
    // finishes; if the same key were handled twice, the cursor would have moved past the dose in
    // column 3.
    QApplication::sendEvent(editor, &enter);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(slip.text(4, 2), u("아스피린"));
    EXPECT_EQ(current(view), QPoint(3, 4)) << "one Enter: the cursor on the dose";

    // Ctrl+Enter inserts a blank line at row 2: the grid grows by one row and the a100 line moves
    // from row 2 to row 3.
    pressKey(view, 2, 3, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(slip.MaxRows(), orv::chart::ChartScreen::kSlipRows + 1);
    EXPECT_EQ(slip.text(3, 1), u("a100"));
    // Covers the whole test: the same drug was entered on two lines with Cho_DuplicateCheck_B set,
    // and still no box is expected.
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(OrderKeys, OrderEntryNoticesAreShownByEveryEntryOfTheWindow)
{
    // The price of 0 is what brings up the notice; the name in nmk_t is repeated in its text.
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, nme_t, bunbohum_i, bunilban_i, priceje_s) "
             "VALUES ('20050101', 'ZERO', 'Y0', ?, 'zero', 12, 3, 0)",
             {u("영원약")}));
    AdoEngine().Close_Db();
    Setup_Rec().User.Cho_KorMedi_B = true;
    Setup_Rec().User.Cho_DuplicateCheck_B = true;
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    orv::chart::ChartScreen &s = w.screen();
    const QStringList notice{u("영원약의 재료대가 '0'입니다. 삭제된 약인지 제약회사에 문의하세요.")};

    s.Sp_W_Slip.setText(2, 1, u("ZERO"));
    pressKey(w.grids.value(u("Sp_W_Slip")), 2, 1, Qt::Key_Return);
    EXPECT_EQ(msgs->texts(), notice) << "the order grid's Enter";
    EXPECT_EQ(msgs->titles(), QStringList{u("주의!")});

    msgs->clear();
    // The three ways in use rows 2, 4 and 6, so no entry overwrites another. The whole list is
    // compared, so a notice shown twice fails as well as a missing one.
    Slip_Code_Enter(w, 4, u("ZERO"), {});
    EXPECT_EQ(msgs->texts(), notice) << "a code handed to the window";

    msgs->clear();
    // This call gets only the screen, not the window, yet its notice must still reach the same
    // message recorder.
    chartEntry(s).slipCodeEnter(s, 6, u("ZERO"), 0, 0, QString(), 0, QString(), false);
    EXPECT_EQ(msgs->texts(), notice) << "a prepared item";
    EXPECT_EQ(s.Sp_W_Slip.text(6, 2), u("영원약")) << "the line stays";
}

TEST_P(OrderKeys, SlashLineGoesIntoTheHistoryNoteAndIsSaved)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    orvtest::showChartPatient(w);
    // The edit box and the screen's own copy of the note are both set, so they agree before the
    // key is pressed.
    w.Text_W_History->setPlainText(u("두통"));
    w.screen().Text_W_History = u("두통");
    SpreadView *view = w.grids.value(u("Sp_W_Slip"));
    w.screen().Sp_W_Slip.setText(2, 2, u("/기침"));
    pressKey(view, 2, 2, Qt::Key_Return);
    EXPECT_EQ(w.Text_W_History->toPlainText(), u("두통\n기침"));
    // The whole note is left selected: two characters, one paragraph separator for the line break,
    // then two more make 5.
    EXPECT_EQ(w.Text_W_History->textCursor().selectedText().size(), 5);
    // No save command is given: the Enter alone writes the row. The box separates lines with \n,
    // the stored note with \r\n.
    EXPECT_EQ(orvtest::rows(Sql("SELECT ChartNo_T, Value_T FROM history")), QStringList{u("100|두통\r\n기침")})
        << "the note saved for the patient";
    EXPECT_TRUE(w.screen().Sp_W_Slip.text(2, 2).isEmpty());
}

TEST_P(OrderKeys, AdministrationNightPanelTakesTheTimeAsTyped)
{
    ChartWindow &w = open(ChartVariant::Administration);
    SpreadModel &slip = w.screen().Sp_W_Slip;
    slip.setText(1, 2, u("2005-06-10(공휴)"));
    // Opens the panel anew for every click, since the buttons close it; the button number
    // completes the object name, as in Cmd_M_Defday_0.
    auto click = [&w](int button, const QString &time) {
        w.showNightPanel();
        w.findChild<QLineEdit *>(u("Mask_M_Defday"))->setText(time);
        w.findChild<QPushButton *>(u("Cmd_M_Defday_%1").arg(button))->click();
    };
    click(0, u("17:00"));
    // The bracketed part after the date is replaced, not added to, so the holiday mark is gone.
    EXPECT_EQ(slip.text(1, 2), u("2005-06-10(17:00심야진료)"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the time is not checked";
    click(2, u("18:00"));
    EXPECT_EQ(slip.text(1, 2), u("2005-06-10(17:00심야진료)")) << "the other buttons only close the panel";
    // An empty time with button 0 takes the brackets away and leaves the bare date.
    click(0, QString());
    EXPECT_EQ(slip.text(1, 2), u("2005-06-10"));
}

// Esc in the order grid, pressed as a user presses it, with the question up
// as a real box (taking the focus, running its own event loop) and answered
// 취소: one question, the edit cancelled, the chart and its patient kept.
// The front desk, opened first, watches the program's keys before the chart.
struct EscCase {
    const char *name;
    bool frontDesk;    // opened before the chart
    bool editing;      // the cell's editor opened with a double click
    const char *typed; // into the editor
};

const EscCase kEscapes[] = {
    {"typing_in_an_open_cell", false, true, "TYL"},
    {"typing_in_an_open_cell_front_desk_open", true, true, "TYL"},
    {"on_a_cell", false, false, ""},
};

TEST_P(OrderKeys, EscInTheOrderGridAsksOnceAndCancelKeepsTheChart)
{
    auto boxes = std::make_unique<orvtest::ModalBox>();
    // The raw pointer is taken before the box is moved into Msg::install, which then owns it; msgs
    // and box both refer to that installed object.
    orvtest::ModalBox *box = boxes.get();
    msgs = box;
    Msg::install(std::move(boxes));
    orv::reception::registerWindows();
    for (const EscCase &c : kEscapes) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        box->tookTheFocus = 0;
        if (c.frontDesk)
            DeskRegistry::open(u("frm_W_Person_Main"), false);
        ChartWindow &w = open(ChartVariant::Doctor);
        orvtest::showChartPatient(w);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        SpreadView *view = w.grids.value(u("Sp_W_Slip"));
        // Index (1, 0) is row 2, column 1, the first order line below the head row.
        const QPoint cell = view->visualRect(view->model()->index(1, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
        if (c.editing)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
        ASSERT_EQ(view->editing(), c.editing);
        // Keys go to whatever widget holds the focus: the cell's editor after a double click,
        // otherwise whatever the single click left focused.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString::fromLatin1(c.typed));
        // The answer is set before Esc because the box runs its own event loop, and the key call
        // may not return until it is answered.
        msgs->answer(Msg::Cancel);

        QTest::keyClick(focus, Qt::Key_Escape);

        ASSERT_TRUE(QTest::qWaitFor([&] { return !msgs->shown().isEmpty(); }, 5000));
        // Lets further events run after the first box, so that a second question would be recorded
        // and fail the exact comparison below.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(msgs->texts(), QStringList{u("챠트를 종료합니다.")});
        EXPECT_EQ(box->tookTheFocus, 1);
        EXPECT_FALSE(view->editing());
        EXPECT_EQ(w.screen().Sp_W_Slip.text(2, 1), QString()) << "Esc cancels the edit";
        EXPECT_EQ(DeskRegistry::instance(u("frm_W_Chart_Main")), &w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.screen().Mask_W_In.at(0), u(" 100")) << "the patient stays on screen";
        // The window goes before the next round, so that each case starts with a new chart and
        // without the front desk of the one before.
        delete &w;
        delete DeskRegistry::openInstance(u("frm_W_Person_Main"));
    }
    for (const char *name : {"frm_W_Person_Main", "frm_W_Search_Person", "frm_W_JubPrint", "frm_W_Chart_Print", "frm_W_Reserve_II"})
        DeskRegistry::remove(u(name));
}

// A dose or days typed into the order grid's editor of a line, in either
// chart: a text the cell refuses, entered with Enter, is told in a real box
// and stays in the editor; Esc then cancels it as it cancels a readable
// text not yet entered: the editor closes, the line keeps its number, and
// the chart's question follows, answered 취소.
struct RefusedEsc {
    const char *name;
    ChartVariant variant;
    int col;
    const char *typed;
    bool entered; // Enter pressed (and its refusal answered) before Esc
};

// The entry "5" is valid but never entered, so Esc must leave the line's 3 in the days cell just
// as it does after a refusal.
const RefusedEsc kRefusedEscapes[] = {
    {"days_word", ChartVariant::Doctor, 4, "abc", true},
    {"days_nan", ChartVariant::Doctor, 4, "nan", true},
    {"dose_negative", ChartVariant::Doctor, 3, "-5", true},
    {"days_readable_not_entered", ChartVariant::Doctor, 4, "5", false},
    {"administration_days_word", ChartVariant::Administration, 4, "abc", true},
};

TEST_P(OrderKeys, EscCancelsARefusedDoseOrDaysAsAReadableOne)
{
    orvtest::ModalBox &boxes = orvtest::installModalBox();
    msgs = &boxes;
    for (const RefusedEsc &c : kRefusedEscapes) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        ChartWindow &w = open(c.variant);
        orvtest::showChartPatient(w);
        SpreadModel &slip = w.screen().Sp_W_Slip;
        slip.setText(2, 1, u("TYL"));
        slip.setText(2, 3, u("2"));
        slip.setText(2, 4, u("3"));
        const QString before = slip.text(2, c.col);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        SpreadView *view = w.grids.value(u("Sp_W_Slip"));
        // A QPointer, because closing the edit destroys the editor: it turns null then, which the
        // wait after Esc relies on, where a plain pointer would dangle.
        const QPointer<QLineEdit> editor =
            orvtest::typeIntoOpenCell(view, view->model()->index(1, c.col - 1), QString::fromLatin1(c.typed));
        ASSERT_TRUE(editor);
        if (c.entered) {
            QTest::keyClick(editor, Qt::Key_Return);
            ASSERT_TRUE(orvtest::boxesShown(boxes));
            ASSERT_TRUE(editor) << "the refused text stays in its editor";
            ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
            EXPECT_TRUE(boxes.texts().value(0).contains(u("에는"))) << boxes.texts().value(0).toStdString();
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(slip.text(2, c.col), before) << "the refused text stays out of the cell";
            // Drops the refusal, so that the list checked after Esc holds the closing question
            // alone.
            boxes.clear();
        }
        boxes.answer(Msg::Cancel);

        QTest::keyClick(editor, Qt::Key_Escape);

        ASSERT_TRUE(orvtest::boxesShown(boxes));
        EXPECT_EQ(boxes.texts(), QStringList{u("챠트를 종료합니다.")});
        EXPECT_FALSE(view->editing());
        // Waits instead of checking at once, since the editor may be destroyed only when later
        // events are processed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); })) << "the editor is gone";
        EXPECT_EQ(slip.text(2, c.col), before) << "the line keeps its number";
        EXPECT_TRUE(w.isVisible());
        delete &w;
    }
}

ORV_DB_TEST_SUITE(OrderKeys);

} // namespace
