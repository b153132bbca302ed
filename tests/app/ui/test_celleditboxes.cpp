#include "support/cases.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"
#include "app/ui/spreadview.h"

#include <QApplication>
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
