#include "payments/approval/approvalclient.h"

#include "app/text/cp949.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/cases.h"

#include <gtest/gtest.h>

using orv::payments::ApprovalCall;
using orv::payments::ProcessApprovalClient;

namespace {

// Runs the stand-in approver in a folder of its own.
class ApproverProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Has to be set before a client starts the program, because a child process takes over the
        // environment as it is at its start.
        qputenv("FAKE_APPROVER_DIR", QFile::encodeName(dir.path()));
    }
    // The folder goes away with the fixture, so the variable must not outlive it.
    void TearDown() override { qunsetenv("FAKE_APPROVER_DIR"); }

    void respond(const QStringList &lines)
    {
        QFile f(dir.filePath(QStringLiteral("responses")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Opening the file for writing empties it, so a new call replaces the answers left over.
        // The text goes out in code page 949, as calls() reads it back.
        f.write(orv::app::Cp949::encode(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')));
    }
    QString calls() const
    {
        QFile f(dir.filePath(QStringLiteral("calls")));
        return f.open(QIODevice::ReadOnly) ? orv::app::Cp949::decode(f.readAll()) : QString();
    }

    static ApprovalCall cashCall()
    {
        ApprovalCall c;
        c.sentenceKind = QStringLiteral("0200");
        c.unionNo = QStringLiteral("1234567890");
        c.tradeKind = QStringLiteral("900");
        c.tradeDateTime = QStringLiteral("050615091011");
        c.tradeNo = QString(20, QLatin1Char(' '));
        c.trackDataType = QStringLiteral("K");
        c.trackData = QStringLiteral("0101011234567=0000");
        c.quota = QStringLiteral("01");
        c.amount = 15000;
        return c;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ApproverProcess, ApproveSendsTheValuesInOrderAndAnswersTheResponse)
{
    respond({QStringLiteral("응답 00 정상")});
    ProcessApprovalClient client(orvtest::besideProgram(ORV_FAKE_APPROVER), 10000);
    EXPECT_EQ(client.Approve(cashCall()), QStringLiteral("응답 00 정상"));
    // The 1 after the trade number and the two zeros after the amount are not set by cashCall().
    // The twenty blanks of the trade number must arrive untrimmed.
    EXPECT_EQ(calls(), QStringLiteral("Approve\n0200\n1234567890\n900\n050615091011\n%1\n1\nK\n"
                                      "0101011234567=0000\n01\n15000\n0\n0\n--\n")
                           .arg(QString(20, QLatin1Char(' '))));
}

TEST_F(ApproverProcess, CancelAddsTheApprovalNumberAndTradeDate)
{
    respond({QStringLiteral("first"), QStringLiteral("second")});
    ProcessApprovalClient client(orvtest::besideProgram(ORV_FAKE_APPROVER), 10000);
    ApprovalCall call = cashCall();
    call.sentenceKind = QStringLiteral("0420");
    EXPECT_EQ(client.Approve(cashCall()), QStringLiteral("first"));
    EXPECT_EQ(client.Cancel(call, QStringLiteral("87654321"), QStringLiteral("050616")), QStringLiteral("second"));
    // The log holds the approval as well, so only its end is compared. The number and the date of
    // the cancelled approval come last, after the values an approval sends too.
    EXPECT_TRUE(calls().endsWith(QStringLiteral("Cancel\n0420\n1234567890\n900\n050615091011\n%1\n1\nK\n"
                                                "0101011234567=0000\n01\n15000\n0\n0\n87654321\n050616\n--\n")
                                     .arg(QString(20, QLatin1Char(' ')))))
        << calls().toStdString();
}

// A value holding a line break is sent on its one line: the values after it
// keep their places.
TEST_F(ApproverProcess, AValueWithALineBreakKeepsTheOthersInPlace)
{
    respond({QStringLiteral("00")});
    ProcessApprovalClient client(orvtest::besideProgram(ORV_FAKE_APPROVER), 10000);
    ApprovalCall call = cashCall();
    call.trackData = QStringLiteral("0101011234567\r\n=0000");
    EXPECT_EQ(client.Approve(call), QStringLiteral("00"));
    // Both the carriage return and the line feed are gone and the two halves of the value are
    // joined.
    EXPECT_EQ(calls(), QStringLiteral("Approve\n0200\n1234567890\n900\n050615091011\n%1\n1\nK\n"
                                      "0101011234567=0000\n01\n15000\n0\n0\n--\n")
                           .arg(QString(20, QLatin1Char(' '))));
}

TEST_F(ApproverProcess, NoProgramMissingProgramSilenceOrHangAnswerEmpty)
{
    respond({QStringLiteral("HANG")});
    EXPECT_EQ(ProcessApprovalClient(QString(), 1000).Approve(cashCall()), QString());
    EXPECT_EQ(ProcessApprovalClient(dir.filePath(QStringLiteral("no-such-approver")), 1000).Approve(cashCall()),
              QString());
    EXPECT_EQ(ProcessApprovalClient(orvtest::besideProgram(ORV_FAKE_APPROVER), 300).Approve(cashCall()), QString());
    // The responses have run out: the approver answers nothing.
    EXPECT_EQ(ProcessApprovalClient(orvtest::besideProgram(ORV_FAKE_APPROVER), 10000).Approve(cashCall()), QString());
}
