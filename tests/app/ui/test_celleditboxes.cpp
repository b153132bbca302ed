#include "support/cases.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"
#include "app/ui/numberboxes.h"
#include "app/ui/spreadview.h"
#include "app/ui/titlebuttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace orv::app;

namespace {

using orvtest::u;

// How the user ends the edit of a cell.
enum class EditEnd { Enter, Tab, ClickOnAnotherBox, ClickOnAnotherCell, Save };

struct EndCase {
    const char *name;
    EditEnd end;
};

const EndCase kEnds[] = {
    {"enter", EditEnd::Enter},
    {"tab", EditEnd::Tab},
    {"click_on_another_box", EditEnd::ClickOnAnotherBox},
    {"click_on_another_cell", EditEnd::ClickOnAnotherCell},
    {"save_key", EditEnd::Save},
};

// Texts the amount field refuses: no number, beyond a double, a sign where
// the field takes none, a word.
const char *const kRefused[] = {"nan", "1e999", "-5", "abc"};

// A window as the desks build them: a grid whose first column takes amounts
// ("수납금액"), its first cell holding 7, and a box beside it; every box a
// real modal one.
class RefusedNumberWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        boxes = &orvtest::installModalBox();
        grid.setText(1, 1, QStringLiteral("7"));
        grid.setNumberField(-1, 1, amountField(u("수납금액")));
        auto *layout = new QVBoxLayout(&window);
        view = new SpreadView(&grid, &window);
        other = new QLineEdit(&window);
        layout->addWidget(view);
        layout->addWidget(other);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The first cell's editor opened with F2, `text` typed into it.
    QLineEdit *typeIntoFirstCell(const QString &text)
    {
        view->setFocus();
        view->setCurrentIndex(grid.index(0, 0));
        QTest::keyClick(view, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(grid.index(0, 0)));
        if (!editor)
            return nullptr;
        editor->selectAll();
        orvtest::typeText(editor, text);
        return editor;
    }

    void endEdit(EditEnd end, QLineEdit *editor)
    {
        switch (end) {
        case EditEnd::Enter: QTest::keyClick(editor, Qt::Key_Return); break;
        case EditEnd::Tab: QTest::keyClick(editor, Qt::Key_Tab); break;
        case EditEnd::ClickOnAnotherBox: QTest::mouseClick(other, Qt::LeftButton); break;
        case EditEnd::ClickOnAnotherCell:
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(grid.index(1, 0)).center());
            break;
        case EditEnd::Save: EXPECT_FALSE(endCellEdits(&window)) << "the save stops"; break;
        }
    }

    // Waits until the refusal was told and the cursor is back in `editor`.
    bool toldAndBackIn(const QPointer<QLineEdit> &editor)
    {
        return QTest::qWaitFor([&] { return !boxes->shown().isEmpty() && editor && QApplication::focusWidget() == editor; });
    }

    orvtest::ModalBox *boxes = nullptr;
    SpreadModel grid{2, 2};
    QWidget window;
    SpreadView *view = nullptr;
    QLineEdit *other = nullptr;
};

class RefusedNumbers : public RefusedNumberWindow, public ::testing::WithParamInterface<EndCase>
{
};

} // namespace

// A refused number stays in its open editor, as typed and selected, and the
// cell keeps what it held; the refusal is told once, in a box that takes the
// focus, and the cursor comes back to the editor. However the edit was
// ended, the program goes on: the text then typed over it goes into the
// cell.
TEST_P(RefusedNumbers, StayInTheirEditorAndTheCellKeepsItsValue)
{
    for (const char *typed : kRefused) {
        SCOPED_TRACE(typed);
        boxes->clear();
        boxes->tookTheFocus = 0;
        grid.setText(1, 1, QStringLiteral("7"));
        const QPointer<QLineEdit> editor = typeIntoFirstCell(QString::fromLatin1(typed));
        ASSERT_TRUE(editor);

        endEdit(GetParam().end, editor);

        ASSERT_TRUE(toldAndBackIn(editor)) << "told: " << boxes->texts().join(u'|').toStdString();
        EXPECT_EQ(boxes->texts().size(), 1) << boxes->texts().join(u'|').toStdString();
        EXPECT_TRUE(boxes->texts().value(0).startsWith(u("수납금액에는"))) << boxes->texts().value(0).toStdString();
        EXPECT_EQ(boxes->titles(), QStringList{u("입력 확인")});
        EXPECT_EQ(boxes->tookTheFocus, 1);
        EXPECT_TRUE(view->editing());
        EXPECT_EQ(view->currentIndex(), grid.index(0, 0));
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed)) << "the editor keeps what was typed";
        EXPECT_EQ(editor->selectedText(), QString::fromLatin1(typed));
        EXPECT_EQ(grid.text(1, 1), QStringLiteral("7")) << "the cell keeps its value";

        orvtest::typeText(editor, QStringLiteral("1,234"));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(view->editing());
        EXPECT_EQ(grid.text(1, 1), QStringLiteral("1,234"));
        EXPECT_EQ(boxes->texts().size(), 1) << "a number the field reads is not refused";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, RefusedNumbers, ::testing::ValuesIn(kEnds), orvtest::caseName);

// Esc after a refusal cancels the edit: the cell keeps what it held.
TEST_F(RefusedNumberWindow, EscAfterTheRefusalCancelsTheEdit)
{
    const QPointer<QLineEdit> editor = typeIntoFirstCell(QStringLiteral("nan"));
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(toldAndBackIn(editor));

    QTest::keyClick(editor, Qt::Key_Escape);

    EXPECT_FALSE(view->editing());
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("7"));
    EXPECT_EQ(boxes->texts().size(), 1);
}

// What the field reads goes into the cell as typed, told nothing.
TEST_F(RefusedNumberWindow, ReadNumbersGoIntoTheCellAsTyped)
{
    const struct {
        const char *name;
        const char *typed; // UTF-8
        double value;
    } cases[] = {{"separators", "1,234", 1234}, {"full_width_digits", "１２", 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit *editor = typeIntoFirstCell(u(c.typed));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(view->editing());
        EXPECT_EQ(grid.text(1, 1), u(c.typed));
        EXPECT_EQ(grid.typedNumber(1, 1).value, c.value);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes->shown().isEmpty());
}

// A box shown by the grid's change handler while the editor's text goes
// into its cell (a save that failed) takes the focus from the editor: its
// leaving commits nothing more and closes nothing. The handler runs once,
// its box is shown once, and Enter ends the edit once the box is closed,
// the cursor back on the grid.
TEST_F(RefusedNumberWindow, ABoxFromTheCellsChangeIsShownOnce)
{
    int changes = 0;
    int userChanges = 0;
    QObject::connect(&grid, &QAbstractItemModel::dataChanged, view, [&changes](const QModelIndex &at) {
        if (at.column() != 1)
            return;
        ++changes;
        MsgBox(u("저장하지 못하였습니다."));
    });
    watchUserCellChanges(view, [&userChanges](int, int) { ++userChanges; });
    view->setFocus();
    view->setCurrentIndex(grid.index(0, 1));
    QTest::keyClick(view, Qt::Key_F2);
    const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(view->indexWidget(grid.index(0, 1)));
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("note"));

    QTest::keyClick(editor, Qt::Key_Return);

    ASSERT_TRUE(orvtest::boxesShown(*boxes));
    EXPECT_TRUE(orvtest::focusComesTo(view));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(userChanges, 1);
    EXPECT_EQ(boxes->texts().size(), 1);
    EXPECT_EQ(boxes->tookTheFocus, 1);
    EXPECT_FALSE(view->editing());
    EXPECT_EQ(grid.text(1, 2), QStringLiteral("note"));
}

namespace {

class ChangeWatcherBoxes : public RefusedNumberWindow, public ::testing::WithParamInterface<EndCase>
{
};

const EndCase kWatchedEnds[] = {
    {"enter", EditEnd::Enter},
    {"tab", EditEnd::Tab},
    {"click_on_another_box", EditEnd::ClickOnAnotherBox},
    {"click_on_another_cell", EditEnd::ClickOnAnotherCell},
    {"save_key", EditEnd::Save},
};

} // namespace

// A box shown by a handler of the user's cell changes (watchUserCellChanges)
// takes the focus from the editor whose commit called it: however the edit
// was ended, the program goes on, the handler runs once, its box is shown
// once, the editor is closed once the commit has returned (Tab then opens
// the next cell's, as without a box) and the cell holds what was typed.
TEST_P(ChangeWatcherBoxes, AreShownOnceAndTheEditEndsAfter)
{
    int userChanges = 0;
    watchUserCellChanges(view, [&userChanges](int, int) {
        ++userChanges;
        MsgBox(u("저장하지 못하였습니다."));
    });
    const QPointer<QLineEdit> editor = typeIntoFirstCell(QStringLiteral("1,234"));
    ASSERT_TRUE(editor);
    orvtest::QtWarnings warnings;

    if (GetParam().end == EditEnd::Save)
        EXPECT_TRUE(endCellEdits(&window));
    else
        endEdit(GetParam().end, editor);

    ASSERT_TRUE(orvtest::boxesShown(*boxes));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor; })) << "the editor is gone";
    EXPECT_EQ(userChanges, 1);
    EXPECT_EQ(boxes->texts().size(), 1);
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("1,234"));
    EXPECT_TRUE(warnings.seen().isEmpty()) << warnings.seen().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ends, ChangeWatcherBoxes, ::testing::ValuesIn(kWatchedEnds), orvtest::caseName);

namespace {

// How the window goes with the edit open: its Esc turned into a close by a
// filter on the program's keys (as the master windows press their
// "종  료 (Esc)"), its title bar's close, its own title button "X" whose
// question is answered Yes, or hidden by its owner.
enum class Going { EscClosesTheWindow, CloseButton, TitleButtonAsks, Hidden };

struct GoingCase {
    const char *name;
    Going how;
    const char *typed;
    bool entered; // Enter pressed first: its refusal not yet told
};

const GoingCase kGoings[] = {
    {"esc_closes_readable", Going::EscClosesTheWindow, "12", false},
    {"esc_closes_refused", Going::EscClosesTheWindow, "abc", false},
    {"esc_closes_refused_entered", Going::EscClosesTheWindow, "nan", true},
    {"close_button_readable", Going::CloseButton, "12", false},
    {"close_button_refused_entered", Going::CloseButton, "abc", true},
    {"title_button_readable", Going::TitleButtonAsks, "12", false},
    {"title_button_refused", Going::TitleButtonAsks, "abc", false},
    {"hidden_readable", Going::Hidden, "12", false},
    {"hidden_refused", Going::Hidden, "-5", false},
};

// Turns Esc anywhere in `window` into its close, before its controls see it.
class EscCloses : public QObject
{
public:
    explicit EscCloses(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape
            || !watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        m_window->close();
        return true;
    }

private:
    QWidget *m_window;
};

class WindowGoing : public RefusedNumberWindow, public ::testing::WithParamInterface<GoingCase>
{
};

} // namespace

// A window that goes with a cell's edit open, however it goes and whatever
// the editor holds, cancels the edit: nothing is committed as it goes, and
// shown again it has no editor, the cell holds what it held, no refusal is
// told for the edit, and nothing of it is committed later.
TEST_P(WindowGoing, LeavesNoEditBehind)
{
    const GoingCase &c = GetParam();
    int committed = 0;
    watchCommittedCellEdits(view, [&committed](int, int) { ++committed; });
    EscCloses escCloses(&window);
    const QPointer<QLineEdit> editor = typeIntoFirstCell(QString::fromLatin1(c.typed));
    ASSERT_TRUE(editor);
    if (c.entered)
        QTest::keyClick(editor, Qt::Key_Return);
    const QString question = u("종료합니다.");
    const QStringList asked = c.how == Going::TitleButtonAsks ? QStringList{question} : QStringList();
    boxes->answer(Msg::Yes);

    switch (c.how) {
    case Going::EscClosesTheWindow: QTest::keyClick(editor, Qt::Key_Escape); break;
    case Going::CloseButton: window.close(); break;
    case Going::TitleButtonAsks:
        if (titleButtonClicked(&window, 2, question))
            window.close();
        break;
    case Going::Hidden: window.hide(); break;
    }

    ASSERT_FALSE(window.isVisible());
    EXPECT_FALSE(view->editing());
    EXPECT_EQ(committed, 0) << "nothing committed as the window goes";
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->editing()) << "shown again without the edit";
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("7"));
    EXPECT_EQ(boxes->texts(), asked);
    QTest::mouseClick(other, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(committed, 0) << "nor later";
    EXPECT_EQ(boxes->texts(), asked);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowGoing, ::testing::ValuesIn(kGoings), orvtest::caseName);

namespace {

struct ClosingAnswer {
    const char *name;
    int answer;
    const char *typed;
};

const ClosingAnswer kClosingAnswers[] = {
    {"no_readable", Msg::No, "12"},
    {"no_refused", Msg::No, "abc"},
    {"yes_readable", Msg::Yes, "12"},
    {"yes_refused", Msg::Yes, "abc"},
};

class ClosingQuestion : public RefusedNumberWindow, public ::testing::WithParamInterface<ClosingAnswer>
{
};

} // namespace

// The window's own title "X" clicked with the mouse while a cell is being
// typed in. No: the window is as it was, the editor open with what was
// typed and the cursor in it. Yes: the window goes and the edit with it.
// Either way nothing is committed and nothing but the question is told.
TEST_P(ClosingQuestion, TheEditFollowsTheAnswer)
{
    const ClosingAnswer &c = GetParam();
    int committed = 0;
    watchCommittedCellEdits(view, [&committed](int, int) { ++committed; });
    QAbstractButton *title[3] = {};
    makeTitleButtons(title, &window);
    window.layout()->addWidget(title[2]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return title[2]->isVisible(); }));
    const QString question = u("종료합니다.");
    QObject::connect(title[2], &QAbstractButton::clicked, &window, [&] {
        if (titleButtonClicked(&window, 2, question))
            window.close();
    });
    const QPointer<QLineEdit> editor = typeIntoFirstCell(QString::fromLatin1(c.typed));
    ASSERT_TRUE(editor);
    boxes->answer(c.answer);

    QTest::mouseClick(title[2], Qt::LeftButton);

    ASSERT_TRUE(orvtest::boxesShown(*boxes));
    if (c.answer == Msg::No) {
        EXPECT_TRUE(window.isVisible());
        ASSERT_TRUE(editor) << "the editor still open";
        ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
        EXPECT_TRUE(view->editing());
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
    } else {
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(view->editing());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("7"));
    EXPECT_EQ(committed, 0);
    EXPECT_EQ(boxes->texts(), QStringList{question});
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosingQuestion, ::testing::ValuesIn(kClosingAnswers), orvtest::caseName);

// A box's refusal found as its window goes (a save read the box, then the
// window closed before the refusal's turn): it is not told over the window
// shown again. One found in a window not shown is told all the same.
TEST_F(RefusedNumberWindow, ABoxRefusalIsDroppedWithTheWindowThatWent)
{
    other->setFocus();
    orvtest::typeText(other, QStringLiteral("abc"));
    EXPECT_FALSE(boxNumber(other, amountField(u("수납금액"))));
    window.close();
    QCoreApplication::processEvents();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes->shown().isEmpty()) << boxes->texts().join(u'|').toStdString();

    window.hide();
    EXPECT_FALSE(boxNumber(other, amountField(u("수납금액"))));
    ASSERT_TRUE(orvtest::boxesShown(*boxes)) << "found in a window not shown, told";
    EXPECT_TRUE(boxes->texts().value(0).startsWith(u("수납금액에는"))) << boxes->texts().value(0).toStdString();
}

