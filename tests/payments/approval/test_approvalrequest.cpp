#include "payments/approval/approvalclient.h"
#include "payments/approval/approvallist.h"
#include "payments/approval/approvalrecord.h"
#include "payments/approval/approvalrequest.h"
#include "payments/approval/cashreceiptlines.h"

#include "app/grid/spreadmodel.h"
#include "payments/support/paymentsdb.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/settings/setup_rec.h"
#include "app/text/cp949.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

using namespace orv::app;
using orv::payments::ApprovalCall;
using orv::payments::ApprovalHooks;
using orv::payments::ApprovalRequest;
using orv::payments::Timer_Approval_Timer;

namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// An approver response with the three fields in place.
QString answer(const QString &approvalNo, const QString &code, const QString &message = {})
{
    QString text(300, QLatin1Char('.'));
    text.replace(215, 8, approvalNo.leftJustified(8, QLatin1Char(' ')));
    text.replace(235, 2, code);
    // Without a message the field is 30 blanks, which the log row later gives back as an empty
    // text.
    text.replace(237, 30, message.leftJustified(30, QLatin1Char(' ')));
    return text;
}

// The approver the tests script: one response per call, in order; the calls
// it received, one line each.
struct ScriptedApprover {
    // Taken from the front. Once the list is empty, further calls get an empty response, which a
    // request treats as a failed attempt.
    QStringList responses;
    QStringList calls;
};

// Keeps a reference to the fixture's script instead of a copy, so answers and recorded calls carry
// on when the factory makes another client.
class Approver : public orv::payments::ApprovalClient
{
public:
    explicit Approver(ScriptedApprover &s) : m_s(s) {}
    QString Approve(const ApprovalCall &c) override { return take(QStringLiteral("Approve ") + line(c)); }
    QString Cancel(const ApprovalCall &c, const QString &no, const QString &date) override
    {
        return take(QStringLiteral("Cancel ") + line(c) + QLatin1Char('|') + no + QLatin1Char('|') + date);
    }

private:
    static QString line(const ApprovalCall &c)
    {
        // The field order here is the one the expected call strings follow; Cancel appends the
        // approval number and the cancel date after the tax.
        return QStringList{c.sentenceKind, c.unionNo, c.tradeKind, c.tradeDateTime, c.tradeNo,
                           QString::number(c.tradeCount), c.trackDataType, c.trackData, c.quota,
                           QString::number(c.amount), QString::number(c.serviceAmount), QString::number(c.tax)}
            .join(QLatin1Char('|'));
    }
    QString take(const QString &call)
    {
        // Recorded before the answer is looked up, so a call without a scripted answer still
        // counts.
        m_s.calls << call;
        return m_s.responses.isEmpty() ? QString() : m_s.responses.takeFirst();
    }
    ScriptedApprover &m_s;
};

class CashReceipts : public orvtest::PaymentsDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::PaymentsDb<DbTest>::SetUp();
        // A skip in the base SetUp returns from that function only. Without this check the insert
        // below would run without a usable database.
        if (IsSkipped())
            return;
        exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, ?, ?)",
                 {QStringLiteral("100"), QStringLiteral("홍길동"), QStringLiteral("7001011234567")}));
        // Set again for each test, so a test that raises the number of attempts does not affect
        // the next one in this fixture.
        Setup_Rec().User.AprEtc_RetryCnt = 1;
        Setup_Rec().User.AprEtc_UnionNo = QStringLiteral("1234567890");
        // Request times follow from this: 09:10:11 plus the one-second pause makes 091012.
        Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 10, 11)));
        orv::payments::setApprovalClientFactory([this] { return std::make_unique<Approver>(approver); });
        hooks.status = [this](const QString &s) { statuses << s; };
        // The windows' pause before the attempts, on the fixed clock.
        hooks.pause = [] { Clock::advance(1000); };
    }

    Verdict request(const QString &gubun, float amount = 15000)
    {
        // The identity number differs from the one stored for the person, so the log shows which
        // of the two a request uses. The patient's name is not passed; the logged name comes from
        // the person table.
        ApprovalRequest r{gubun, QStringLiteral("100"), QStringLiteral("20050615"), 1, 1,
                          QStringLiteral("0101011234567"), amount, QStringLiteral("20050615-00001")};
        return Timer_Approval_Timer(r, hooks);
    }

    // The visit's log row: sentence kind, cancel date, approval number, code, message.
    QStringList logRow()
    {
        // Looks the row up by the visit's four keys and returns an empty list when there is none.
        // Callers therefore read single fields with value(), which gives an empty text instead of
        // failing on a missing row.
        Class_AdoEngine &e = AdoEngine();
        QStringList row;
        if (e.Open_Rs_I(Sql("SELECT * FROM aprvlog WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?",
                            {QStringLiteral("100"), QStringLiteral("20050615"), 1, 1})) == QueryResult::Rows)
            for (const char *c : {"sentencekind_t", "canceldate_t", "approvalno_t", "approvalcode_t", "approvalmsg_t"})
                row << e.Rs.Text(QString::fromLatin1(c));
        e.Close_Rs();
        return row;
    }

    ScriptedApprover approver;
    ApprovalHooks hooks;
    // Filled through hooks.status, in the order in which the request reports its attempts.
    QStringList statuses;
};

const QString kSpaces20(20, QLatin1Char(' '));

} // namespace

// Takes one visit through approval, refusal, cancellation, refusal and a new approval. The
// sentence kind in the log decides each step: 0200 blocks another approval, 0420 blocks another
// cancellation.
TEST_P(CashReceipts, ApproveCancelAndApproveAgainFollowTheLog)
{
    // First approval: a new row.
    approver.responses << answer(QStringLiteral("11112222"), QStringLiteral("00"), QStringLiteral("정상승인"));
    Verdict v = request(QStringLiteral("0200"));
    EXPECT_TRUE(v.ok) << v.text.toStdString();
    EXPECT_EQ(v, Verdict::told(QStringLiteral("현금영수증 승인요청이 완료하였습니다."), QStringLiteral("확인"),
                               Msg::Information));
    ASSERT_EQ(approver.calls.size(), 1);
    // Reads as sentence kind, merchant number, trade kind, date with time, a trade number of 20
    // blanks, count, track type, track data, quota, amount, service amount and tax.
    EXPECT_EQ(approver.calls[0], QStringLiteral("Approve 0200|1234567890|900|050615091012|%1|1|K|"
                                                "0101011234567=0000|01|15000|0|0")
                                     .arg(kSpaces20));
    EXPECT_EQ(logRow(), (QStringList{"0200", "", "11112222", "00", "정상승인"}));
    {
        Class_AdoEngine &e = AdoEngine();
        // No key is needed, as the first approval has written the one row in the table.
        ASSERT_EQ(e.Open_Rs_I(Sql("SELECT * FROM aprvlog", {})), orv::app::QueryResult::Rows);
        EXPECT_EQ(e.Rs.Text(QStringLiteral("tradeno_t")), kSpaces20);
        EXPECT_EQ(e.Rs.Text(QStringLiteral("name_t")), QStringLiteral("홍길동"));
        EXPECT_EQ(e.Rs.Text(QStringLiteral("juminno_t")), QStringLiteral("0101011234567"));
        EXPECT_EQ(e.Rs.Text(QStringLiteral("quota_t")), QStringLiteral("01"));
        EXPECT_EQ(e.Rs.Text(QStringLiteral("tradecount_t")), QStringLiteral("1"));
        EXPECT_EQ(e.Rs.Text(QStringLiteral("ysprint_t")), QStringLiteral("20050615-00001"));
        EXPECT_EQ(e.Rs.Text(QStringLiteral("tradedate_t")), QStringLiteral("050615"));
        // After the one-second pause before the attempts.
        EXPECT_EQ(e.Rs.Text(QStringLiteral("tradetime_t")), QStringLiteral("091012"));
        EXPECT_EQ(e.Rs.Num(QStringLiteral("tradeprice_i")), 15000.0);
        EXPECT_EQ(e.Rs.Text(QStringLiteral("resposemsg_t")),
                  answer(QStringLiteral("11112222"), QStringLiteral("00"), QStringLiteral("정상승인")));
        e.Close_Rs();
    }

    // Approving again is refused without a call.
    v = request(QStringLiteral("0200"));
    EXPECT_EQ(v.text, QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 있습니다.") + kCrLf2 +
                          QStringLiteral("재발행을 원하시면 먼저 승인 취소를 하신 후 재발행 하십시오."));
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(approver.calls.size(), 1);

    // A day later the cancellation sends the number cut from the stored
    // response and today's date.
    Clock::setFixed(QDateTime(QDate(2005, 6, 16), QTime(8, 0, 0)));
    // The answer carries a new number, so the 11112222 expected in the call can only come from the
    // earlier approval.
    approver.responses << answer(QStringLiteral("33334444"), QStringLiteral("00"));
    v = request(QStringLiteral("0420"));
    EXPECT_EQ(v.text, QStringLiteral("현금영수증 승인취소요청이 완료하였습니다."));
    ASSERT_EQ(approver.calls.size(), 2);
    EXPECT_EQ(approver.calls[1], QStringLiteral("Cancel 0420|1234567890|900|050616080001|%1|1|K|"
                                                "0101011234567=0000|01|15000|0|0|11112222|050616")
                                     .arg(kSpaces20));
    // The cancellation's own number replaces the earlier one in the visit's row. The visit date
    // that finds the row stays 20050615, while the cancel date is the day of the request.
    EXPECT_EQ(logRow(), (QStringList{"0420", "050616", "33334444", "00", ""}));

    // Cancelling again is refused without a call.
    v = request(QStringLiteral("0420"));
    EXPECT_EQ(v.text, QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 없습니다.") + kCrLf2);
    EXPECT_EQ(approver.calls.size(), 2);

    // A new approval keeps the cancel date.
    approver.responses << answer(QStringLiteral("55556666"), QStringLiteral("00"));
    // Allowed because the row now says 0420; the new approval sets it to 0200 again.
    EXPECT_TRUE(request(QStringLiteral("0200")).ok);
    EXPECT_EQ(logRow(), (QStringList{"0200", "050616", "55556666", "00", ""}));
}

TEST_P(CashReceipts, CancelWithoutARowIsRefusedWithoutACall)
{
    const Verdict v = request(QStringLiteral("0420"));
    EXPECT_EQ(v, Verdict::refused(QStringLiteral("이 환자는 현재 날짜로 현금영수증 발행 내역이 없습니다.") + kCrLf2,
                                  QStringLiteral("확인"), Msg::Information));
    EXPECT_TRUE(approver.calls.isEmpty());
    // A refusal must not leave a log row either, as a later request would be judged by it.
    EXPECT_TRUE(logRow().isEmpty());
}

TEST_P(CashReceipts, AttemptsStopAtTheFirstGrantAndShowTheirNumbers)
{
    Setup_Rec().User.AprEtc_RetryCnt = 3;
    // Code 14 is a refusal and 00 a grant, so the second attempt ends the loop and the third is
    // not made.
    approver.responses << answer({}, QStringLiteral("14")) << answer(QStringLiteral("12345678"), QStringLiteral("00"));
    EXPECT_TRUE(request(QStringLiteral("0200")).ok);
    EXPECT_EQ(approver.calls.size(), 2);
    // The number is shown for a failed attempt, so the granted second one adds no status.
    EXPECT_EQ(statuses, QStringList{QStringLiteral("1 번째 인증시도중...")});

    statuses.clear();
    approver.calls.clear();
    Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(10, 0, 0)));
    // The last code differs from the first two to show which one is told: the verdict has the text
    // for 93, not for 14.
    approver.responses << answer({}, QStringLiteral("14")) << answer({}, QStringLiteral("14"))
                       << answer({}, QStringLiteral("93"));
    const Verdict v = request(QStringLiteral("0420"));
    EXPECT_EQ(approver.calls.size(), 3);
    EXPECT_EQ(statuses, (QStringList{"1 번째 인증시도중...", "2 번째 인증시도중...", "3 번째 인증시도중..."}));
    EXPECT_EQ(v.text, QStringLiteral("현금영수증 승인취소요청이 실패하였습니다. ") + kCrLf2 +
                          QStringLiteral("[93]전화요망 - 충7북"));
    // A failed cancellation leaves the approval in force, so the row keeps 0200.
    EXPECT_EQ(logRow().value(0), QStringLiteral("0200"));
}

TEST_P(CashReceipts, AnswersThatAreNotGrantsFailAndLogNothing)
{
    // The calls field is the number of requests the approver should receive, which is 0 when no
    // attempts are allowed.
    struct AnswerCase {
        const char *name;
        short retries;
        QString response;
        const char *text;
        int calls;
    };
    // The short response has a whole approval number but half a code, and without a code nothing
    // is granted. With no attempts, the waiting grant is never fetched and the verdict is the
    // general system text.
    const AnswerCase cases[] = {
        {"listed code", 1, answer({}, QStringLiteral("14")), "[14]카드번호 오류", 1},
        {"issuer code", 1, answer({}, QStringLiteral("70")), "[70]전화요망 - 비씨", 1},
        {"unlisted code", 1, answer({}, QStringLiteral("99")), "[시스템 장애]", 1},
        {"empty response", 1, QString(), "[시스템 장애]", 1},
        {"short response", 1, answer(QStringLiteral("12345678"), QStringLiteral("00")).left(236), "[시스템 장애]", 1},
        {"no attempts", 0, answer(QStringLiteral("12345678"), QStringLiteral("00")), "[시스템 장애]", 0},
    };
    for (const AnswerCase &c : cases) {
        // Empties the script in place, so the call count starts at 0 for each case and no unused
        // answer reaches the next one.
        approver = {};
        Setup_Rec().User.AprEtc_RetryCnt = c.retries;
        approver.responses << c.response;
        const Verdict v = request(QStringLiteral("0200"));
        EXPECT_FALSE(v.ok) << c.name;
        EXPECT_EQ(v.text, QStringLiteral("현금영수증 승인요청이 실패하였습니다. ") + kCrLf2 + QString::fromUtf8(c.text))
            << c.name;
        EXPECT_EQ(approver.calls.size(), c.calls) << c.name;
        EXPECT_TRUE(logRow().isEmpty()) << c.name;
    }
}

TEST_P(CashReceipts, ABatchShowsNothing)
{
    // A value of -1 marks a running batch, in which grants and refusals come back without text and
    // the caller has only v.ok to go by.
    Class_W_SubFunction::All_Approval = -1;
    approver.responses << answer(QStringLiteral("12345678"), QStringLiteral("00"));
    Verdict v = request(QStringLiteral("0200"));
    EXPECT_TRUE(v.ok);
    EXPECT_TRUE(v.text.isEmpty());
    v = request(QStringLiteral("0200"));
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.isEmpty());
    // The flag is static; left at -1 it would empty the texts that later tests compare.
    Class_W_SubFunction::All_Approval = 0;
}

TEST_P(CashReceipts, AGrantTheLogCannotKeepIsToldWithItsNumber)
{
    // The first write fails, the second succeeds.
    int writes = 0;
    // Runs before each attempt to write the log. Renaming the table makes the first write fail,
    // and renaming it back lets the second succeed.
    hooks.beforeLogWrite = [&] {
        ++writes;
        exec(Sql(writes == 1 ? "ALTER TABLE aprvlog RENAME TO aprvlog_away" : "ALTER TABLE aprvlog_away RENAME TO aprvlog", {}));
    };
    approver.responses << answer(QStringLiteral("12345678"), QStringLiteral("00"));
    EXPECT_TRUE(request(QStringLiteral("0200")).ok);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(logRow().value(2), QStringLiteral("12345678"));

    // Both writes fail: the grant is told with its approval number, also in a batch.
    writes = 0;
    // Renames on the first write only, so the table is still away for the second. The request's
    // own read of the log comes earlier and still finds the 0200 row, which a cancellation needs.
    hooks.beforeLogWrite = [&] {
        if (++writes == 1)
            exec(Sql("ALTER TABLE aprvlog RENAME TO aprvlog_away", {}));
    };
    Class_W_SubFunction::All_Approval = -1;
    approver.responses << answer(QStringLiteral("87654321"), QStringLiteral("00"));
    const Verdict v = request(QStringLiteral("0420"));
    Class_W_SubFunction::All_Approval = 0;
    // The approver has granted the cancellation, yet the verdict is not ok because no record of it
    // was kept. The number in the text is the trace that remains.
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(v.text.startsWith(QStringLiteral("현금영수증 승인취소가 되었으나 기록을 저장하지 못했습니다. (승인번호 87654321)")))
        << v.text.toStdString();
    exec(Sql("ALTER TABLE aprvlog_away RENAME TO aprvlog", {}));
    // The row still shows the earlier approval, since neither write reached it.
    EXPECT_EQ(logRow().value(0), QStringLiteral("0200"));
}

// A log that cannot be read ends the request before any call, with the
// database's error, which a batch is told as well.
TEST_P(CashReceipts, ALogThatCannotBeReadEndsTheRequestWithItsError)
{
    // Moved away before the request starts, so the read that decides whether a call is allowed
    // already fails.
    exec(Sql("ALTER TABLE aprvlog RENAME TO aprvlog_away", {}));
    Class_W_SubFunction::All_Approval = -1;
    const Verdict v = request(QStringLiteral("0200"));
    Class_W_SubFunction::All_Approval = 0;
    exec(Sql("ALTER TABLE aprvlog_away RENAME TO aprvlog", {}));
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty());
    EXPECT_TRUE(approver.calls.isEmpty());
    // The error has gone into the verdict, so none may stay pending to be told a second time.
    // TimerChecking must be 0 on this early exit as well.
    EXPECT_FALSE(DbFailures::pending());
    EXPECT_EQ(Class_W_SubFunction::TimerChecking, 0);
}

// The approver as the configured outside program: the stand-in grants, or
// the program is missing, or it hangs past the time-out (each attempt
// answers empty).
TEST_P(CashReceipts, TheConfiguredApproverProgramGrantsOrFailsAsASystemFault)
{
    struct ProgramCase {
        const char *name;
        bool missing;
        QString response;
        int timeoutMs;
        bool granted;
        int calls; // what the program received
    };
    // The missing program receives nothing, while the hanging one receives both calls, each given
    // up after 1500 ms. Both failures must end in the same text.
    const ProgramCase cases[] = {
        {"granted", false, answer(QStringLiteral("24681357"), QStringLiteral("00"), orvtest::u("정상")), 10000, true, 1},
        {"missing", true, {}, 10000, false, 0},
        {"hanging", false, QStringLiteral("HANG"), 1500, false, 2},
    };
    // An empty factory makes requests use the program named in the settings instead of the
    // scripted client.
    orv::payments::setApprovalClientFactory({});
    Setup_Rec().User.AprEtc_RetryCnt = 2;
    for (const ProgramCase &c : cases) {
        // The granted case leaves a 0200 row, which would have the next case refused before its
        // program is started.
        exec(Sql("DELETE FROM aprvlog", {}));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        qputenv("FAKE_APPROVER_DIR", QFile::encodeName(dir.path()));
        QFile responses(dir.filePath(QStringLiteral("responses")));
        ASSERT_TRUE(responses.open(QIODevice::WriteOnly));
        // Holds the response twice, one per line, to cover both attempts, in the CP949 encoding
        // that the received calls are decoded with as well.
        responses.write(Cp949::encode(c.response + QStringLiteral("\n") + c.response + QStringLiteral("\n")));
        responses.close();
        // The folder is new and empty but for the responses, so the missing program's path cannot
        // exist by chance.
        ProgramSettings::setValue(QStringLiteral("approval/program"),
                                  c.missing ? dir.filePath(QStringLiteral("no-such-approver"))
                                            : orvtest::besideProgram(ORV_FAKE_APPROVER));
        ProgramSettings::setValue(QStringLiteral("approval/timeout_ms"), c.timeoutMs);
        statuses.clear();

        const Verdict v = request(QStringLiteral("0200"));
        qunsetenv("FAKE_APPROVER_DIR");
        EXPECT_EQ(v.ok, c.granted) << c.name;
        QFile calls(dir.filePath(QStringLiteral("calls")));
        const QString received = calls.open(QIODevice::ReadOnly) ? Cp949::decode(calls.readAll()) : QString();
        // Each received call ends with a line of two dashes, so counting these lines counts the
        // calls. A calls file that was never written reads as empty and gives 0.
        EXPECT_EQ(received.count(QStringLiteral("--\n")), c.calls) << c.name;
        if (c.granted) {
            EXPECT_EQ(logRow(), (QStringList{"0200", "", "24681357", "00", orvtest::u("정상")})) << c.name;
            // The time ends in 12 because this case runs first: the pause moves the fixed clock on
            // by a second per request, and the loop does not set it back.
            EXPECT_TRUE(received.startsWith(QStringLiteral("Approve\n0200\n1234567890\n900\n050615091012\n")))
                << received.toStdString();
            continue;
        }
        EXPECT_EQ(v.text, QStringLiteral("현금영수증 승인요청이 실패하였습니다. ") + kCrLf2 + QStringLiteral("[시스템 장애]"))
            << c.name;
        EXPECT_EQ(statuses, (QStringList{"1 번째 인증시도중...", "2 번째 인증시도중..."})) << c.name;
        EXPECT_TRUE(logRow().isEmpty()) << c.name;
    }
}

ORV_DB_TEST_SUITE(CashReceipts);

namespace {

// One row of the table below: a layout and an action, whether the visit has a log row, and the
// cells that should differ afterwards.
struct LinesCase {
    const char *name;
    const char *layout;
    const char *action;
    bool logged;
    // (row, column, text) of the cells that change; every other cell keeps "x".
    std::vector<std::tuple<int, int, const char *>> cells;
};

// Layout G holds two copies side by side, the second 7 columns to the right, so 6 and 7 become 13
// and 14; layout S has the left one only. The identity number keeps its first 8 digits and gets 7
// stars, so 0101011234567 prints as 01010112*******; with no log row the stars stand alone. An
// unknown layout, or an action in other case such as "print", changes nothing.
const LinesCase kLines[] = {
    {"print_two_copies", "G", "Print", true,
     {{1, 7, "현금(소득공제)"},
      {1, 14, "현금(소득공제)"},
      {34, 6, "[승인번호] 12345678"},
      {34, 13, "[승인번호] 12345678"},
      {35, 6, "[신분확인] 01010112*******"},
      {35, 13, "[신분확인] 01010112*******"}}},
    {"print_one_copy", "S", "Print", true,
     {{1, 7, "현금(소득공제)"}, {34, 6, "[승인번호] 12345678"}, {35, 6, "[신분확인] 01010112*******"}}},
    {"print_without_a_log_row", "G", "Print", false,
     {{1, 7, "현금(소득공제)"},
      {1, 14, "현금(소득공제)"},
      {34, 6, "[승인번호] "},
      {34, 13, "[승인번호] "},
      {35, 6, "[신분확인] *******"},
      {35, 13, "[신분확인] *******"}}},
    {"clear_two_copies", "G", "Clear", true, {{1, 7, ""}, {1, 14, ""}, {34, 6, ""}, {34, 13, ""}, {35, 6, ""}, {35, 13, ""}}},
    {"clear_one_copy", "S", "Clear", true, {{1, 7, ""}, {34, 6, ""}, {35, 6, ""}}},
    {"other_layout", "X", "Print", true, {}},
    {"other_action", "G", "print", true, {}},
};

class CashReceiptLines : public orvtest::PaymentsDb<DbCaseTest<LinesCase>>
{
};

} // namespace

TEST_P(CashReceiptLines, WritesOrClearsTheLayoutsCells)
{
    if (row().logged)
        exec(Sql("INSERT INTO aprvlog (chartno_t, ymd_t, kwa_i, ipwe_i, tradeno_t, approvalno_t, juminno_t)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {QStringLiteral("100"), QStringLiteral("20050615"), 1, 1, kSpaces20, QStringLiteral("12345678"),
                  QStringLiteral("0101011234567")}));
    // Each cell starts as "x", so a stray write or clear anywhere shows up. The 14 columns just
    // reach the last cell of the second copy.
    SpreadModel grid(40, 14);
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c <= 14; ++c)
            grid.setText(r, c, QStringLiteral("x"));
    Class_W_SubFunction::Set_hyunkumYS(grid, QString::fromLatin1(row().layout), QStringLiteral("100"),
                                       QStringLiteral("20050615"), 1, 1, QString::fromLatin1(row().action));
    for (int r = 1; r <= 40; ++r) {
        for (int c = 1; c <= 14; ++c) {
            // A cell not listed in the case must still hold its "x"; an empty text in the list
            // means that it was cleared.
            QString expected = QStringLiteral("x");
            for (const auto &[cr, cc, text] : row().cells)
                if (cr == r && cc == c)
                    expected = QString::fromUtf8(text);
            EXPECT_EQ(grid.text(r, c), expected) << "(" << r << ", " << c << ")";
        }
    }
}

ORV_DB_CASE_TEST_SUITE(CashReceiptLines, kLines);

namespace {

// The day's visits: 100 approved, 101 cancelled, 102 without a log row, 103
// with a cash part of 4,000, 104 on another day.
class CashReceiptDay : public CashReceipts
{
protected:
    void SetUp() override
    {
        CashReceipts::SetUp();
        if (IsSkipped())
            return;
        // The cash part is collected minus card: 20000 - 5000 = 15000 for 100, and 9000 - 5000 =
        // 4000 for 103. A null kind means that the visit gets no log row.
        const struct {
            const char *chartNo, *ymd;
            double collected, card;
            const char *kind;
        } visits[] = {{"100", "20050615", 20000, 5000, "0200"},
                      {"101", "20050615", 30000, 0, "0420"},
                      {"102", "20050615", 10000, 0, nullptr},
                      {"103", "20050615", 9000, 5000, nullptr},
                      {"104", "20050614", 50000, 0, nullptr}};
        for (const auto &v : visits) {
            // The base SetUp has already inserted person 100.
            if (QLatin1String(v.chartNo) != QLatin1String("100"))
                exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t) VALUES (?, ?, ?)",
                         {QString::fromLatin1(v.chartNo), QStringLiteral("환자"), QStringLiteral("8001011234567")}));
            exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, price_s_sunapedii_s,"
                     " price_s_sunapii_s) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {QString::fromLatin1(v.chartNo), QString::fromLatin1(v.ymd), 1, 1, 2, v.collected, v.card}));
            if (v.kind)
                exec(Sql("INSERT INTO aprvlog (chartno_t, ymd_t, kwa_i, ipwe_i, tradeno_t, sentencekind_t,"
                         " resposemsg_t) VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {QString::fromLatin1(v.chartNo), QString::fromLatin1(v.ymd), 1, 1, kSpaces20,
                          QString::fromLatin1(v.kind), answer(QStringLiteral("11112222"), QStringLiteral("00"))}));
        }
    }

    QStringList listed(orv::payments::ApprovalFilter filter, double minimum)
    {
        QList<orv::payments::ApprovalListRow> rows;
        EXPECT_EQ(orv::payments::loadApprovalList(QStringLiteral("20050615"), filter, minimum, rows), Verdict::done());
        QStringList out;
        for (const auto &r : rows)
            out << r.chartNo + QLatin1Char(':') + QString::number(r.cash) + QLatin1Char(':') +
                       orv::payments::approvalStateText(r.sentenceKind);
        // Sorted as text, so the comparisons do not depend on the order in which the list is
        // loaded.
        out.sort();
        return out;
    }
};

} // namespace

TEST_P(CashReceiptDay, FiltersAndTheMinimumAmountChooseTheRows)
{
    using F = orv::payments::ApprovalFilter;
    EXPECT_EQ(listed(F::All, 0), (QStringList{"100:15000:승인완료", "101:30000:승인취소", "102:10000:", "103:4000:"}));
    // The minimum is inclusive and applies to the cash part: 102 with exactly 10000 stays, 103
    // with 4000 goes.
    EXPECT_EQ(listed(F::All, 10000), (QStringList{"100:15000:승인완료", "101:30000:승인취소", "102:10000:"}));
    EXPECT_EQ(listed(F::Approved, 0), (QStringList{"100:15000:승인완료"}));
    EXPECT_EQ(listed(F::Cancelled, 0), (QStringList{"101:30000:승인취소"}));
    // Open means that there is no approval state at all; the cancelled 101 does not count as open.
    EXPECT_EQ(listed(F::Open, 0), (QStringList{"102:10000:", "103:4000:"}));
    EXPECT_EQ(listed(F::Open, 5000), (QStringList{"102:10000:"}));
}

TEST_P(CashReceiptDay, ABatchSendsTickedRowsWithAStateAndTalliesThem)
{
    using orv::payments::ApprovalBatchRow;
    // The third row is ticked but its state is only blanks, and the fourth has a state but no
    // tick, so neither is sent.
    const QList<ApprovalBatchRow> rows = {
        {true, QStringLiteral("승인완료"), QStringLiteral("100"), 1, 1, QStringLiteral("7001011234567"), 15000, {}},
        {true, QStringLiteral("승인취소"), QStringLiteral("101"), 1, 1, QStringLiteral("8001011234567"), 30000, {}},
        {true, QStringLiteral("  "), QStringLiteral("102"), 1, 1, QStringLiteral("8001011234567"), 10000, {}},
        {false, QStringLiteral("승인완료"), QStringLiteral("103"), 1, 1, QStringLiteral("8001011234567"), 4000, {}},
    };
    // One answer is enough: 101 is turned down from its log row before the approver is asked.
    approver.responses << answer(QStringLiteral("99998888"), QStringLiteral("00"));
    QStringList progress;
    const auto tally = orv::payments::ApprovalBatch(rows, QStringLiteral("0420"), QStringLiteral("20050615"),
                                                    [&](const QString &p) { progress << p; }, hooks);
    // 100 is cancelled; 101 is refused (already cancelled) without a call.
    EXPECT_EQ(tally.requests, 2);
    EXPECT_EQ(tally.granted, 1);
    EXPECT_EQ(approver.calls.size(), 1);
    // Progress is reported for each row, skipped ones included, with the number of requests so
    // far. The count therefore stays at 2 for the last two rows.
    EXPECT_EQ(progress, (QStringList{"1 건 진행중...", "2 건 진행중...", "2 건 진행중...", "2 건 진행중..."}));
    // Failures are requests less grants, 2 - 1 = 1, so a refusal without a call counts as one.
    EXPECT_EQ(orv::payments::approvalTallyText(tally),
              QStringLiteral("총 승인요청건수 : 2 건, 승인완료건수 : 1 건, 승인실패 : 1 건"));
    // The batch must end its own marking, or single requests after it would come back without
    // text.
    EXPECT_EQ(Class_W_SubFunction::All_Approval, 0);
}

// Every row failing alike is told once, after the batch, beside the tally.
TEST_P(CashReceiptDay, ABatchGathersItsFailuresToTellThemOnce)
{
    using orv::payments::ApprovalBatchRow;
    const QList<ApprovalBatchRow> rows = {
        {true, QStringLiteral("승인완료"), QStringLiteral("100"), 1, 1, QStringLiteral("7001011234567"), 15000, {}},
        {true, QStringLiteral("승인취소"), QStringLiteral("101"), 1, 1, QStringLiteral("8001011234567"), 30000, {}},
    };
    // With the log away both rows fail on the same read, which gives two equal errors to gather.
    exec(Sql("ALTER TABLE aprvlog RENAME TO aprvlog_away", {}));
    // The progress callback may be empty.
    const auto tally = orv::payments::ApprovalBatch(rows, QStringLiteral("0420"), QStringLiteral("20050615"), {}, hooks);
    exec(Sql("ALTER TABLE aprvlog_away RENAME TO aprvlog", {}));
    EXPECT_EQ(tally.requests, 2);
    EXPECT_EQ(tally.granted, 0);
    // Two failed requests leave a single notice, because equal texts are kept once.
    ASSERT_EQ(tally.notices.size(), 1);
    EXPECT_FALSE(tally.notices.first().isEmpty());
    EXPECT_TRUE(approver.calls.isEmpty());
    // The batch itself shows no message; the caller gets the notice with the tally. Nothing may
    // stay pending either, or the same error would be told again.
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_FALSE(DbFailures::pending());
}

ORV_DB_TEST_SUITE(CashReceiptDay);
