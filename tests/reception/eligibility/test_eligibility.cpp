/*
 * Follows an insurance eligibility request from the outgoing text to the registration panel: the
 * number is checked and packed into a datagram, a companion process is started and reached over
 * UDP, an answer file is polled, and its lines are applied to the panel's name, combo and cards.
 * The stages are tested separately, with input made up here. Questions to the user are answered by
 * scripted replies, which must be queued before apply runs.
 */
#include "reception/eligibility/eligibility.h"
#include "reception/eligibility/nhiccompanion.h"

#include "app/base/msgservice.h"
#include "app/base/programsettings.h"
#include "app/text/cp949.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;

namespace {

// The defaults form a complete answer in which the patient is also the insured, so a case names
// just the field it changes and {} means the plain answer.
struct NhicAnswer {
    const char *cardNo = "12345678901";
    const char *insured = "홍길동";
    const char *patient = "홍길동";
    const char *acquired = "20240301";
    const char *lost = "";
};

QStringList answerLines(const NhicAnswer &a)
{
    return {QStringLiteral("1"), u(a.cardNo), QStringLiteral("31100011"), u(a.insured), u(a.patient), QString(),
            u(a.acquired), u(a.lost), u("서울지사"), QString()};
}

// Insurer, number and name differ from the answer's, so a kept card cannot pass for an overwritten
// one even when the dates are equal.
JoHapCardRow dated(const char *ymd)
{
    return {u(ymd), QStringLiteral("1"), u("옛조합"), QStringLiteral("99"), u("옛사람"), QStringLiteral("x"),
            QStringLiteral("2"), QStringLiteral("1")};
}

// Takes bun before family, while the row stores family before bun: arguments "1", "0" end up as
// "0", "1".
JoHapCardRow answered(const char *jungNo, const char *bun, const char *family)
{
    return {QStringLiteral("20240301"), QStringLiteral("31100011"), u("서울지사"), u(jungNo), u("홍길동"),
            QStringLiteral(" "), QString::fromLatin1(family), QString::fromLatin1(bun)};
}

// Must stay above kApply, whose messages copy it: globals in one source file are initialised in
// order of definition.
const QString kTail = u(" 취 득  일 : 2024-03-01\r\n 조합기호 : 31100011\r\n 증 번  호 : 12345678901\r\n"
                        " 수진자명 : 홍길동\r\n 가입자명 : 홍길동");

// A combo of -1 means untouched, because the panel starts with -1. Empty messages skip the
// comparison, so they do not claim that no question was asked.
struct ApplyCase {
    const char *name;
    NhicAnswer answer;
    QList<JoHapCardRow> cards;
    QList<int> replies;
    bool changed;
    short combo;
    QList<JoHapCardRow> expected;
    QStringList messages;
};

// The answer's date, 20240301, is compared with the top card. An equal date asks whether to
// overwrite. A newer answer goes on top unasked, so five cards become six. An older one asks: Yes
// overwrites the top card, No fills the first empty row or, with five full rows, writes nothing.
// Declining still updates name and combo. Family becomes 0 when insured and patient match, and
// otherwise keeps the row's value.
const ApplyCase kApply[] = {
    {"empty_insured_changes_nothing", {.insured = ""}, {}, {}, false, -1, {}, {}},
    {"lost_insurance_general_class_no_card",
     {.lost = "20240401"}, {dated("20200101")}, {}, true, 0, {dated("20200101")}, {u("상실일이 있습니다.")}},
    {"empty_first_row_written_without_question",
     {}, {JoHapCardRow{}}, {}, true, 1, {answered("12345678901", "1", "0")}, {}},
    {"no_rows_at_all", {}, {}, {}, true, 1, {answered("12345678901", "1", "0")}, {}},
    {"medical_aid_1_no_card_number",
     {.cardNo = "의료급여1종"}, {}, {}, true, 2, {answered("", "2", "0")}, {}},
    {"medical_aid_2_no_card_number",
     {.cardNo = "의료급여2종"}, {}, {}, true, 3, {answered("", "2", "0")}, {}},
    {"same_date_yes_overwrites",
     {}, {dated("20240301")}, {Msg::Yes}, true, 1, {answered("12345678901", "1", "0")},
     {u("2024-03-01 일자에 적용할까요 ?\r\n\r\n") + kTail}},
    {"same_date_no_keeps_card",
     {}, {dated("20240301")}, {Msg::No}, true, 1, {dated("20240301")},
     {u("2024-03-01 일자에 적용할까요 ?\r\n\r\n") + kTail}},
    {"newer_card_on_top_loses_none",
     {},
     {dated("20230101"), dated("20220101"), dated("20210101"), dated("20200101"), dated("20190101")},
     {}, true, 1,
     {answered("12345678901", "1", "0"), dated("20230101"), dated("20220101"), dated("20210101"),
      dated("20200101"), dated("20190101")},
     {}},
    {"older_answer_yes_overwrites",
     {}, {dated("20250101")}, {Msg::Yes}, true, 1, {answered("12345678901", "1", "0")},
     {u("2025-01-01 일자에 적용할까요 ?\r\n\r\n [Yes] - 덮어쓰기 \r\n [No] - 추가 \r\n [Cancel] - 취소 \r\n\r\n")
      + kTail}},
    {"older_answer_no_adds_in_first_empty_row",
     {}, {dated("20250101"), JoHapCardRow{}}, {Msg::No}, true, 1,
     {dated("20250101"), answered("12345678901", "1", "0")}, {}},
    {"older_answer_no_full_grid_writes_nothing",
     {},
     {dated("20250101"), dated("20240101"), dated("20230101"), dated("20220101"), dated("20210101")},
     {Msg::No}, true, 1,
     {dated("20250101"), dated("20240101"), dated("20230101"), dated("20220101"), dated("20210101")}, {}},
    {"older_answer_cancel_writes_nothing",
     {}, {dated("20250101")}, {Msg::Cancel}, true, 1, {dated("20250101")}, {}},
    {"other_insured_keeps_relationship",
     {.insured = "홍아버지"}, {{{}, {}, {}, {}, {}, {}, QStringLiteral("2"), {}}}, {}, true, 1,
     {{QStringLiteral("20240301"), QStringLiteral("31100011"), u("서울지사"), QStringLiteral("12345678901"),
       u("홍아버지"), QStringLiteral(" "), QStringLiteral("2"), QStringLiteral("1")}},
     {}},
};

class EligibilityApply : public ::testing::TestWithParam<ApplyCase>
{};

TEST_P(EligibilityApply, AnswerIntoPanel)
{
    const ApplyCase &c = GetParam();
    Msg::Scripted &msgs = Msg::installScripted();
    for (int r : c.replies)
        msgs.answer(r);
    RegistrationPanel p;
    p.text[0] = u("이전이름");
    p.combo[0] = -1;
    p.cards = c.cards;
    const Verdict v = Eligibility::apply(p, answerLines(c.answer));
    EXPECT_EQ(v.ok, c.changed);
    EXPECT_FALSE(msgs.texts().contains(u("상실일이 있습니다."))) << "the notice comes back with the verdict";
    // apply asks its questions itself but returns the loss notice in the verdict, so without this
    // call the lost-insurance case would miss its expected message.
    Msg::show(v); // as the front desk does
    EXPECT_EQ(p.text[0], c.changed ? u(c.answer.patient) : u("이전이름"));
    EXPECT_EQ(p.combo[0], c.combo);
    EXPECT_EQ(p.cards, c.expected);
    if (!c.messages.isEmpty()) {
        EXPECT_EQ(msgs.texts(), c.messages);
    }
    for (const auto &m : msgs.shown())
        EXPECT_TRUE(m.title == u("확인") || m.text == u("상실일이 있습니다.")) << m.title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, EligibilityApply, ::testing::ValuesIn(kApply), orvtest::caseName);

// A failed ASSERT leaves this helper, not the calling test. The file is closed when f goes out of
// scope, so the text is flushed before the next poll.
void writeCp949(const QString &path, const QString &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Cp949::encode(text));
}

TEST(EligibilityPoll, StatesOfTheAnswerFile)
{
    orvtest::TempHome home;
    const QString path = Eligibility::answerFilePath();
    EXPECT_EQ(Eligibility::poll(path).state, Eligibility::Poll::Ended) << "missing file";

    // The single empty line left by a reset is what means waiting; a missing file or a first line
    // of 0 means ended.
    ASSERT_TRUE(Eligibility::resetAnswerFile(path));
    EXPECT_EQ(Cp949::readLines(path), QStringList{QString()});
    EXPECT_EQ(Eligibility::poll(path).state, Eligibility::Poll::Waiting) << "empty line after the request";

    writeCp949(path, QStringLiteral("0\r\n"));
    EXPECT_EQ(Eligibility::poll(path).state, Eligibility::Poll::Ended) << "ended without an answer";

    // Eleven lines go in and ten come out. Reading an answer also resets the file, so the same
    // answer is not delivered twice.
    writeCp949(path, u("1\r\n123\r\n311\r\n홍길동\r\n홍길동\r\n\r\n20240301\r\n\r\n서울지사\r\nx\r\n11번째\r\n"));
    Eligibility::PollResult r = Eligibility::poll(path);
    EXPECT_EQ(r.state, Eligibility::Poll::Answered);
    ASSERT_EQ(r.lines.size(), 10);
    EXPECT_EQ(r.lines[Eligibility::Insured], u("홍길동"));
    EXPECT_EQ(r.lines[Eligibility::Insurer], u("서울지사"));
    EXPECT_EQ(Cp949::readLines(path), QStringList{QString()}) << "emptied after the answer";

    writeCp949(path, u("1\r\n123\r\n"));
    r = Eligibility::poll(path);
    ASSERT_EQ(r.lines.size(), 10) << "a short file is read with empty lines";
    EXPECT_EQ(r.lines[Eligibility::Insured], QString());
}

TEST(EligibilityRequest, TextsAndBytes)
{
    // Exactly 13 digits pass; 12 and 14 are turned down.
    EXPECT_FALSE(Eligibility::requestable(QStringLiteral("800101123456")));
    EXPECT_FALSE(Eligibility::requestable(QStringLiteral("80010112345678")));
    EXPECT_TRUE(Eligibility::requestable(QStringLiteral("8001011234567")));
    // The name is sent as CP949 with two bytes per syllable, so three syllables give the six bytes
    // after the semicolon.
    EXPECT_EQ(Eligibility::datagram(QStringLiteral("8001011234567"), u("홍길동")),
              QByteArray("CH:8001011234567;\xC8\xAB\xB1\xE6\xB5\xBF"));
    EXPECT_EQ(Eligibility::clipboardText(QStringLiteral("8001011234567"), u("홍길동")),
              u("orvsql_nhic 8001011234567;홍길동"));
}

TEST(NhicCompanionProcess, StartedWithoutShellThenReachedOnLoopback)
{
    orvtest::TempHome home;
    QUdpSocket listener;
    // Port 0 lets the system pick a free port, which must be in the settings before send is
    // called.
    ASSERT_TRUE(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    ProgramSettings::setValue(QStringLiteral("nhic/port"), listener.localPort());
    // A name a shell would split or expand stays one program path.
    const QString stub = home.path() + QStringLiteral("/nhic stub;$(x).sh");
    // The stub sleeps so that isRunning finds a live process. It does not listen itself; the
    // test's own socket receives the request.
    writeCp949(stub, QStringLiteral("#!/bin/sh\nexec sleep 30\n"));
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ProgramSettings::setValue(QStringLiteral("nhic/program"), QStringLiteral("nhic stub;$(x).sh"));

    NhicCompanion companion;
    EXPECT_FALSE(companion.isRunning());
    EXPECT_GT(companion.start(), 0);
    EXPECT_TRUE(companion.isRunning());

    const QByteArray request = Eligibility::datagram(QStringLiteral("8001011234567"), u("홍길동"));
    ASSERT_TRUE(companion.send(request));
    ASSERT_TRUE(listener.waitForReadyRead(5000));
    const QNetworkDatagram d = listener.receiveDatagram();
    EXPECT_EQ(d.data(), request);
    EXPECT_TRUE(d.senderAddress().isLoopback());
}

TEST(NhicCompanionProcess, MissingProgramIsNotRunning)
{
    orvtest::TempHome home;
    NhicCompanion companion;
    // No port or program is set in this test, so the defaults apply: port 9050 and a program path
    // inside the temporary home. No program was put there, so start returns 0.
    EXPECT_EQ(companion.start(), 0);
    EXPECT_FALSE(companion.isRunning());
    EXPECT_EQ(NhicCompanion::port(), 9050);
    EXPECT_EQ(NhicCompanion::programPath(), home.path() + QStringLiteral("/orvsql_nhic.exe"));
}

} // namespace
