#pragma once
#include "support/answers.h"
#include "support/processreset.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvtest {

// Runs what the test before left waiting for the event loop. A test that
// ended the program (the main window's exit calls QCoreApplication::exit
// outside of any loop) leaves every event loop started later returning at
// once, the modal boxes' loops among them; the application's own loop run
// once starts them again.
inline void settleEventLoop()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    if (probe.exec() == 0)
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
}

// Resets the process state before each test starts (before its fixture is
// built), then installs the program's kind of answers (support/answers.h).
class ProcessReset : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        settleEventLoop();
        resetProcessState();
        installAnswers();
    }
};

// Runs every test, each from the program's start state.
inline int runAllTests(int &argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessReset);
    return RUN_ALL_TESTS();
}

} // namespace orvtest
