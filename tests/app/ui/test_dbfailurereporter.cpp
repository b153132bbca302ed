#include "support/celltyping.h"
#include "support/dbtest.h"
#include "support/modalbox.h"

#include "app/db/dbfailures.h"
#include "app/ui/dbfailurereporter.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <utility>

using namespace orv::app;

using DbFailureReporter = DbTest;

// A failed read that no caller took is shown once the action has returned to
// the event loop: the database's text once, never the statement.
TEST_P(DbFailureReporter, ShowsWhatNobodyTookWhenTheActionReturns)
{
    installDbFailureReporter();
    const Sql bad("SELECT nosuch FROM nowhere WHERE k = ?", {1});
    EXPECT_EQ(AdoEngine().Open_Rs_I(bad), QueryResult::Error);
    EXPECT_EQ(AdoEngine().Open_Rs_I(bad), QueryResult::Error);
    EXPECT_TRUE(msgs->shown().isEmpty()) << "not in the middle of the action";

    QCoreApplication::processEvents();

    ASSERT_EQ(msgs->texts(), QStringList{AdoEngine().Db.Errors.value(0)}) << "the same text once";
    EXPECT_FALSE(msgs->texts().first().contains(QStringLiteral("nowhere WHERE"))) << "no statement on screen";
    EXPECT_FALSE(DbFailures::pending());
    DbFailures::reporter().noticed = nullptr;
}

// What a caller takes into its verdict and what a batch holds are not shown
// by the reporter; a batch's untaken failures are shown when it ends.
TEST_P(DbFailureReporter, TakenAndHeldFailuresWait)
{
    installDbFailureReporter();
    const Sql bad("SELECT nosuch FROM nowhere");
    EXPECT_EQ(AdoEngine().Open_Rs_I(bad), QueryResult::Error);
    const Verdict v = DbFailures::takeVerdict();
    QCoreApplication::processEvents();
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the caller took it";
    EXPECT_FALSE(v.text.isEmpty());

    {
        DbFailureBatch batch;
        EXPECT_EQ(AdoEngine().Open_Rs_I(bad), QueryResult::Error);
        QCoreApplication::processEvents();
        EXPECT_TRUE(msgs->shown().isEmpty()) << "held while the batch runs";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs->texts(), QStringList{v.text}) << "left untaken by the batch";
    DbFailures::reporter().noticed = nullptr;
}

// A read that fails again the same way while its box is still up (a timer's
// read behind the box) adds no second box; another failure gets its own box
// once the first has closed, never one on top of it.
TEST_P(DbFailureReporter, TheSameFailureAddsNoBoxWhileItsBoxIsUp)
{
    orvtest::ModalBox &shown = orvtest::installModalBox();
    installDbFailureReporter();
    const Sql bad("SELECT nosuch FROM nowhere");
    const Sql other("SELECT other FROM elsewhere");
    qsizetype boxesWhileUp = -1;
    shown.whileOpen = [&] {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(AdoEngine().Open_Rs_I(bad), QueryResult::Error);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(AdoEngine().Open_Rs_I(other), QueryResult::Error);
        QCoreApplication::processEvents();
        boxesWhileUp = shown.texts().size();
    };
    EXPECT_EQ(AdoEngine().Open_Rs_I(bad), QueryResult::Error);
    const QString first = AdoEngine().Db.Errors.value(0);
    QCoreApplication::processEvents();

    ASSERT_TRUE(orvtest::boxesShown(shown, 2)) << shown.texts().join(u'|').toStdString();
    EXPECT_EQ(boxesWhileUp, 1) << "no box on top of the first";
    EXPECT_EQ(shown.texts().size(), 2) << shown.texts().join(u'|').toStdString();
    EXPECT_EQ(shown.texts().at(0), first);
    EXPECT_NE(shown.texts().at(1), first) << "the other failure's own box";
    DbFailures::reporter().noticed = nullptr;
}

// A failure nobody took while the user types in a cell of the active window
// waits for the edit to end: the editor keeps the focus and what was typed,
// nothing goes into the cell unread; once the user ends the edit the cell
// holds the text and the failure is told.
TEST_P(DbFailureReporter, WaitsWhileACellOfTheActiveWindowIsEdited)
{
    orvtest::ModalBox &shown = orvtest::installModalBox();
    installDbFailureReporter();
    SpreadModel grid(2, 2);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new SpreadView(&grid, &window);
    layout->addWidget(view);
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QPointer<QLineEdit> editor = orvtest::typeIntoOpenCell(view, grid.index(0, 0), QStringLiteral("12"));
    ASSERT_TRUE(editor);

    EXPECT_EQ(AdoEngine().Open_Rs_I(Sql("SELECT nosuch FROM nowhere")), QueryResult::Error);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    EXPECT_TRUE(shown.shown().isEmpty()) << shown.texts().join(u'|').toStdString();
    ASSERT_TRUE(editor) << "the editor is still open";
    EXPECT_EQ(QApplication::focusWidget(), editor.data());
    EXPECT_EQ(editor->text(), QStringLiteral("12"));
    EXPECT_EQ(grid.text(1, 1), QString()) << "nothing went into the cell unread";

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(orvtest::boxesShown(shown));
    EXPECT_EQ(grid.text(1, 1), QStringLiteral("12"));
    DbFailures::reporter().noticed = nullptr;
}

ORV_DB_TEST_SUITE(DbFailureReporter);
