// A text the desk's fields refuse, typed at the cash desk of a doctor's
// chart save and ended as the clerk ends an edit, on both databases: the
// refusal is told once in a real box, the program goes on, the text stays
// in its editor and the cell keeps its amount, which is all the save stores.
#include "billing/ui/deskwindowsave.h"
#include "support/cases.h"
#include "support/celltyping.h"
#include "support/modalbox.h"
#include "support/whenready.h"

#include "app/ui/qtmessageservice.h"
#include "app/ui/spreadview.h"
#include "billing/ui/frm_w_price.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

enum class End { Enter, Tab, PrintKey };

struct RefusedCase {
    const char *name;
    bool bill;         // the bill's amount (수납금액); else the cash collected (수납금액(현금))
    const char *typed;
    End end;
    const char *field; // the field the refusal names
};

// The amount takes a percentage down to -100, the cash no sign.
const RefusedCase kRefused[] = {
    {"nan_by_enter", true, "nan", End::Enter, "수납금액"},
    {"nan_by_tab", true, "nan", End::Tab, "수납금액"},
    {"nan_by_print_key", true, "nan", End::PrintKey, "수납금액"},
    {"beyond_double_by_enter", true, "1e999", End::Enter, "수납금액"},
    {"beyond_double_by_tab", true, "1e999", End::Tab, "수납금액"},
    {"beyond_double_by_print_key", true, "1e999", End::PrintKey, "수납금액"},
    {"word_by_enter", true, "abc", End::Enter, "수납금액"},
    {"word_by_tab", true, "abc", End::Tab, "수납금액"},
    {"word_by_print_key", true, "abc", End::PrintKey, "수납금액"},
    {"negative_cash_by_enter", false, "-5", End::Enter, "수납금액(현금)"},
    {"negative_cash_by_tab", false, "-5", End::Tab, "수납금액(현금)"},
    {"negative_cash_by_print_key", false, "-5", End::PrintKey, "수납금액(현금)"},
};

class CashDeskRefusals : public orvtest::DeskWindowSave<DbCaseTest<RefusedCase>>
{
protected:
    void SetUp() override
    {
        orvtest::DeskWindowSave<DbCaseTest<RefusedCase>>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        boxes = &orvtest::installModalBox();
        msgs = boxes;
    }

    // The clerk's work at the open desk: the text typed into the cell's
    // editor, the edit ended, then, after the refusal, the cell's amount
    // typed over it and Esc. What it saw is checked on the way.
    void refuse(frm_W_Price *desk, const RefusedCase &c)
    {
        SpreadView *view = c.bill ? desk->Sp_W_InPrice : desk->Sp_W_SuNap;
        const int col = c.bill ? 2 : 4;
        const QString before = view->grid()->text(5, col);
        desk->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
        view->setFocus();
        view->setCurrentIndex(view->grid()->index(4, col - 1));
        QTest::keyClick(view, Qt::Key_F2);
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(view->indexWidget(view->currentIndex()));
        ASSERT_TRUE(editor);
        editor->selectAll();
        orvtest::typeText(editor, QString::fromLatin1(c.typed));
        const int key = c.end == End::Enter ? Qt::Key_Return : c.end == End::Tab ? Qt::Key_Tab : Qt::Key_Insert;

        QTest::keyClick(editor, Qt::Key(key));

        ASSERT_TRUE(orvtest::boxesShown(*boxes));
        ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
        EXPECT_TRUE(desk->isVisible()) << "the desk stays open";
        EXPECT_TRUE(view->editing());
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed)) << "the editor keeps what was typed";
        EXPECT_EQ(view->grid()->text(5, col), before) << "the cell keeps its amount";
        EXPECT_EQ(boxes->tookTheFocus, 1);
        editor->selectAll();
        orvtest::typeText(editor, before);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(view->editing());
        QTest::keyClick(view, Qt::Key_Escape);
    }

    orvtest::ModalBox *boxes = nullptr;
};

} // namespace

TEST_P(CashDeskRefusals, AreToldOnceAndTheDeskKeepsItsAmount)
{
    const RefusedCase &c = row();
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    bool closed = false;
    const orvtest::WhenReady whenOpen([] { return openDesk() && openDesk()->isVisible(); }, [&] {
        if (frm_W_Price *desk = openDesk()) {
            refuse(desk, c);
            closed = !desk->isVisible();
            if (!closed)
                desk->QDialog::done(QDialog::Rejected);
        }
    });

    EXPECT_TRUE(orv::chart::Chart_Save(s, 0, ChartRec(), Setup_Rec()).saved);

    EXPECT_TRUE(closed) << "Esc closes the desk";
    int refusals = 0;
    for (const QString &text : msgs->texts())
        refusals += text.startsWith(u(c.field) + u("에는")) ? 1 : 0;
    EXPECT_EQ(refusals, 1) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(storedVisitAmounts(), QStringLiteral("10000|0")) << "the visit collects its amount, no discount";
}

ORV_DB_CASE_TEST_SUITE(CashDeskRefusals, kRefused);

namespace {

// The program's own boxes, their texts kept.
class CountedBoxes : public QtMessageService
{
public:
    int show(const QString &text, int style, const QString &title) override
    {
        texts << text;
        return QtMessageService::show(text, style, title);
    }
    QStringList texts;
};

// Keys through the X server, to the window that has its focus.
void xdotool(const QStringList &args) { QProcess::execute(QStringLiteral("xdotool"), args); }

// The root window's picture as `file` in the folder ORVSQL_SHOTS_DIR names.
void screenShot(const QString &file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(file));
}

class CashDeskOnAScreen : public orvtest::DeskWindowSave<DbTest>
{
protected:

    // The clerk at the desk, by the keyboard: "nan" and Enter into the
    // amount cell, Enter on the box that comes. What it saw is checked.
    void typeNanAndAnswerTheBox(frm_W_Price *desk, const CountedBoxes &boxes)
    {
        SpreadView *bill = desk->Sp_W_InPrice;
        bill->setFocus();
        bill->setCurrentIndex(bill->grid()->index(4, 1));
        // Enter on every box that is the active window, a second one too,
        // and again on a box still up a while after it.
        QTimer clerk;
        QPointer<QMessageBox> answered;
        QElapsedTimer sinceAnswer;
        QObject::connect(&clerk, &QTimer::timeout, &clerk, [&answered, &sinceAnswer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeWindow());
            if (!box || (box == answered && !sinceAnswer.hasExpired(500)))
                return;
            if (!answered)
                screenShot(QStringLiteral("cash-desk-refusal.png"));
            answered = box;
            sinceAnswer.start();
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        });
        clerk.start(20);
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("nan")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.isEmpty() && QApplication::activeWindow() == desk; }, 20000))
            << "the desk is active again after the box";
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(bill->indexWidget(bill->currentIndex()));
        ASSERT_TRUE(editor) << "the amount's editor is still open";
        EXPECT_TRUE(orvtest::focusComesTo(editor));
        EXPECT_EQ(editor->text(), QStringLiteral("nan"));
        EXPECT_EQ(bill->grid()->text(5, 2), QStringLiteral("10,000")) << "the cell keeps its amount";
        EXPECT_EQ(boxes.texts.size(), 1) << boxes.texts.join(u'|').toStdString();
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("10000"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(bill, Qt::Key_Escape);
    }
};

} // namespace

// On a real X screen with a window manager (scripts/wm-check.sh runs it;
// skipped elsewhere): the clerk types "nan" into the cash desk's amount at a
// doctor's chart save and answers the program's refusal box with Enter; the
// program goes on with the text in its editor, and the chart is saved.
TEST_P(CashDeskOnAScreen, NanTypedAndItsBoxAnsweredByKeysLeavesTheProgramRunning)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qEnvironmentVariableIsSet("ORVSQL_WM_CHECK"))
        GTEST_SKIP() << "needs an X screen with a window manager (scripts/wm-check.sh)";
    auto service = std::make_unique<CountedBoxes>();
    const CountedBoxes *boxes = service.get();
    Msg::install(std::move(service));
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    bool closed = false;
    const orvtest::WhenReady whenOpen([] { return openDesk() && QApplication::activeWindow() == openDesk(); }, [&] {
        if (frm_W_Price *desk = openDesk()) {
            typeNanAndAnswerTheBox(desk, *boxes);
            closed = !desk->isVisible();
            if (!closed)
                desk->QDialog::done(QDialog::Rejected);
        }
    });

    EXPECT_TRUE(orv::chart::Chart_Save(s, 0, ChartRec(), Setup_Rec()).saved);

    EXPECT_TRUE(whenOpen.ran() && !whenOpen.timedOut()) << "the desk became the active window";
    EXPECT_TRUE(closed);
}

ORV_DB_TEST_SUITE(CashDeskOnAScreen);
