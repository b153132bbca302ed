#include "support/cases.h"

#include "app/ui/textboxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace orv::app;
using orvtest::u;

namespace {

// A window with the boxes a desk has, shown (the guard takes each box as it
// is first shown), the program's guard installed as at its start.
class GuardedBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guardTextBoxes(*qApp);
        auto *v = new QVBoxLayout(&window);
        for (QWidget *box : std::initializer_list<QWidget *>{line, number, masked, memo})
            v->addWidget(box);
        number->setValidator(new QIntValidator(0, 999, number));
        masked->setInputMask(QStringLiteral("999-999"));
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Pastes `text` into `box` with Ctrl+V, as the clerk does.
    static void paste(QWidget *box, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }

    QWidget window;
    QLineEdit *line = new QLineEdit;
    QLineEdit *number = new QLineEdit;
    QLineEdit *masked = new QLineEdit;
    QPlainTextEdit *memo = new QPlainTextEdit;
};

TEST_F(GuardedBoxes, ALineBoxLeavesOutControlCharactersAndAMemoBoxKeepsItsLines)
{
    paste(line, u("가\r\n나\t다\x01\x1b"));
    EXPECT_EQ(line->text(), u("가나다"));
    paste(memo, u("가\r\n나\t다\x01"));
    EXPECT_EQ(memo->toPlainText(), u("가\n나다"));
    memo->undo();
    EXPECT_EQ(memo->toPlainText(), QString()) << "one step undoes the paste with what was left out";
    QTest::keyClicks(memo, QStringLiteral("a\tb"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab")) << "a typed tab is left out too";
}

// What a box of its own kind takes stays its own: a number box's validator
// and a masked box are left as they are.
TEST_F(GuardedBoxes, BoxesWithTheirOwnValidatorOrMaskKeepThem)
{
    EXPECT_TRUE(qobject_cast<const QIntValidator *>(number->validator()));
    EXPECT_EQ(masked->validator(), nullptr);
    QTest::keyClicks(masked, QStringLiteral("123456"));
    EXPECT_EQ(masked->text(), QStringLiteral("123-456"));
}

TEST_F(GuardedBoxes, ABoxLimitedToItsColumnTakesNoMoreBytes)
{
    limitToColumn(line, 6);
    QTest::keyClicks(line, QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(line->text(), QStringLiteral("ABCDEF"));
    line->clear();
    paste(line, u("가나\t다라"));
    EXPECT_EQ(line->text(), u("가나다")) << "the paste without its tab, cut to 6 bytes";
    limitToColumn(line, 4);
    line->setText(u("가나다라"));
    EXPECT_EQ(line->text(), u("가나")) << "a second limit replaces the first";
}

// A memo box stored with CR LF line breaks: each counts two bytes, and what
// passes the width of a paste or of typing is left out.
TEST_F(GuardedBoxes, AMemoBoxLimitedToItsColumnKeepsWhatFits)
{
    limitToColumn(memo, 6, 2);
    paste(memo, u("가나\r\n다라"));
    EXPECT_EQ(memo->toPlainText(), u("가나\n"));
    QTest::keyClicks(memo, QStringLiteral("x"));
    EXPECT_EQ(memo->toPlainText(), u("가나\n"));
    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClicks(memo, QStringLiteral("xy"));
    EXPECT_EQ(memo->toPlainText(), u("가나xy")) << "room made by deleting the line break";
}

} // namespace
