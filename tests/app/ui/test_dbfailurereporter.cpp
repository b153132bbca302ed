#include "support/dbtest.h"
#include "support/modalbox.h"

#include "app/db/dbfailures.h"
#include "app/ui/dbfailurereporter.h"

#include <QCoreApplication>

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
// read behind the box) adds no second box; another failure does.
TEST_P(DbFailureReporter, TheSameFailureAddsNoBoxWhileItsBoxIsUp)
{
    auto boxes = std::make_unique<orvtest::ModalBox>();
    orvtest::ModalBox *shown = boxes.get();
    Msg::install(std::move(boxes));
    installDbFailureReporter();
    const Sql bad("SELECT nosuch FROM nowhere");
    const Sql other("SELECT other FROM elsewhere");
    shown->whileOpen = [&] {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(AdoEngine().Open_Rs_I(bad), QueryResult::Error);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(AdoEngine().Open_Rs_I(other), QueryResult::Error);
        QCoreApplication::processEvents();
    };
    EXPECT_EQ(AdoEngine().Open_Rs_I(bad), QueryResult::Error);
    const QString first = AdoEngine().Db.Errors.value(0);
    QCoreApplication::processEvents();

    ASSERT_EQ(shown->texts().size(), 2) << shown->texts().join(u'|').toStdString();
    EXPECT_EQ(shown->texts().at(0), first);
    EXPECT_NE(shown->texts().at(1), first) << "the other failure's own box";
    DbFailures::reporter().noticed = nullptr;
}

ORV_DB_TEST_SUITE(DbFailureReporter);
