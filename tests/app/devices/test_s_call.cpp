/*
 * Checks the messages sent to a waiting-room display, first as text and then as UDP datagrams.
 * DisplayMessage passes fields, rows and a fixed sender to WaitingDisplayMessage_T and compares
 * the whole string. DisplaySend binds a local receiver, sets the addresses in the shared Setup_Rec
 * and reads back what SendWaitingDisplayMessage sent. Setup_Rec, the clock and the program socket
 * outlive a test, so they are put back afterwards.
 */
#include "support/cases.h"

#include "app/base/clockservice.h"
#include "app/devices/s_call.h"
#include "app/settings/setup_rec.h"
#include "app/text/cp949.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace orv::app;

using namespace S_Call;

namespace {
using orvtest::u;

// The spaces around 111 and the zero of 01 are there to be removed: the messages carry 111 and 1.
const WaitingRow kRow1{u("환자1"), u("대기"), u("01"), u("2"), u("09:00:00"), u(" 111 ")};
const WaitingRow kRow2{u("환자2"), u("대기"), u("1"), u("2"), u("09:10:00"), u("222")};
const WaitingRow kRow3{u("환자3"), u("대기"), u("11"), u("3"), u("09:20:00"), u("333")};
const WaitingRow kDone{u("환자2"), u("완료"), u("1"), u("2"), u("09:10:00"), u("222")};
// The leading space in the state is enough for the row not to count as waiting.
const WaitingRow kSpaced{u("환자3"), u(" 대기"), u("11"), u("3"), u("09:20:00"), u("333")};
const WaitingRow kNoName{u(" "), u("대기"), u("1"), u("2"), u("09:30:00"), u("444")};
const WaitingRow kNoChart{u("환자1"), u("대기"), u("1"), u("2"), u("09:00:00"), u(" ")};

// With an empty time the expected messages carry the sender's 093015; a time given to Del, such as
// 09:05:07, goes out as 090507.
WaitingDisplayFields entry(const char *chart, const char *name, const char *kwa, const char *sil, const char *time = "")
{
    return {u(chart), u(name), u(kwa), u(sil), u(time), {}};
}
WaitingDisplayFields waitingList(QList<WaitingRow> rows) { return {{}, {}, {}, {}, {}, std::move(rows)}; }
} // namespace

struct MessageCase {
    const char *name;
    const char *command;
    // Counts from 1 into the waiting rows; 0 goes with the cases that take the patient from the
    // entry fields.
    int row;
    const char *source;
    WaitingDisplayFields fields;
    const char *message;
};

// In the call of row 3, the record 333^환자3^1^3-3 takes its 1 and the 3 after the dash from the
// sender, and the 3 before the dash from the row; the row's own 11 is not sent. The other waiting
// rows follow with their own values. In these cases the message ends in two bars when there are
// several filled rows and the last one is not among those that follow, else in one. A blank chart
// number stops only the call of a list row.
const MessageCase kMessages[] = {
    {"ins1_from_entry_boxes", "Ins1", 0, "", entry(" 12345 ", " 환자 ", "01.내과", "02.제 2진료실"),
     "<A^Ins1^12345^환자^1^2^093015>"},
    {"insf_from_visit_record", "InsF", 0, "", entry("12345", "환자", "11", "0"), "<A^InsF^12345^환자^11^0^093015>"},
    {"del_room_12_and_reception_time", "Del", 0, "", entry("12345 ", "환자", "01", "12", "09:05:07"),
     "<A^Del^12345^환자^1^12^090507>"},
    {"list_has_no_record", "List", 0, "", {}, "<A^List>"},
    {"call_from_information_panel", "Call", 0, "panel", entry("12345", "환자", "", ""), "<A^Call^12345^환자^1^0-3^093015|>"},
    {"call_row_1_while_2_and_3_wait", "Call", 1, "", waitingList({kRow1, kRow2, kRow3}),
     "<A^Call^111^환자1^1^2-3^093015|222^환자2^1^2^091000|333^환자3^11^3^092000|>"},
    {"call_only_filled_row", "Call", 1, "", waitingList({kRow1}), "<A^Call^111^환자1^1^2-3^093015|>"},
    {"call_last_row_while_earlier_wait", "Call", 3, "", waitingList({kRow1, kRow2, kRow3}),
     "<A^Call^333^환자3^1^3-3^093015|111^환자1^1^2^090000|222^환자2^1^2^091000||>"},
    {"call_none_other_waiting", "Call", 1, "", waitingList({kRow1, kDone, kSpaced}), "<A^Call^111^환자1^1^2-3^093015||>"},
    {"call_filled_rows_end_at_blank_name", "Call", 1, "", waitingList({kRow1, kRow2, kNoName, kRow3}),
     "<A^Call^111^환자1^1^2-3^093015|222^환자2^1^2^091000|>"},
    {"call_row_with_blank_chart_sends_nothing", "Call", 1, "", waitingList({kNoChart, kRow2}), ""},
    {"call_row_beyond_list_sends_nothing", "Call", 5, "", waitingList({kRow1}), ""},
    {"ins1_blank_chart_still_sent", "Ins1", 0, "", entry(" ", "환자", "01.내과", "02"), "<A^Ins1^^환자^1^2^093015>"},
    {"del_blank_chart_still_sent", "Del", 0, "", entry(" ", "환자", "11.소아과", "3", "14:05:59"),
     "<A^Del^^환자^11^3^140559>"},
    {"call_panel_blank_chart_still_sent", "Call", 0, "1", entry("", "환자", "", ""), "<A^Call^^환자^1^0-3^093015|>"},
    {"unknown_command_sends_nothing", "Foo", 0, "", entry("12345", "환자", "01", "02"), ""},
};

class DisplayMessage : public ::testing::TestWithParam<MessageCase> {};
TEST_P(DisplayMessage, ByteExact)
{
    const auto &c = GetParam();
    // The 1 and the 3 match the user's values in DisplaySend::SetUp, so both groups of tests
    // expect the same numbers.
    const WaitingDisplaySender sender{u("A"), 1, 3, u("093015")};
    EXPECT_EQ(WaitingDisplayMessage_T(u(c.command), c.row, u(c.source), c.fields, sender), u(c.message));
}
INSTANTIATE_TEST_SUITE_P(Display, DisplayMessage, ::testing::ValuesIn(kMessages),
                         orvtest::caseName);

class DisplaySend : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This time is the 093015 of the expected datagrams.
        Clock::setFixed(QDateTime(QDate(2005, 3, 12), QTime(9, 30, 15)));
        Setup_Rec().User.UserKwaTabIndex = 1;
        Setup_Rec().User.User_Kwa_I = 1;
        Setup_Rec().User.User_JinRouSil_I = 3;
        // Port 0 lets the system pick a free port, which send() then passes on as the target.
        ASSERT_TRUE(receiver.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    }
    void TearDown() override
    {
        // Clears the addresses a test has set; NoAddressNoDatagram depends on finding none.
        Setup_Rec().Kwa(1).Jin = Class_W_Setup_Public_Jin{};
        Setup_Rec().User = Class_W_Setup_User{};
        Clock::reset();
    }
    Class_W_Setup_Public_Jin &jin() { return Setup_Rec().Kwa(1).Jin; }
    void send(const char *command, int row, const WaitingDisplayFields &fields)
    {
        SendWaitingDisplayMessage(u(command), row, QString(), false, fields, receiver.localPort());
    }
    QList<QByteArray> received(int waitMs = 1000)
    {
        QList<QByteArray> out;
        // The first datagram may take waitMs, each later one 200 ms; the first silence ends the
        // loop. A test that expects nothing therefore waits its full time. Pending datagrams are
        // checked before waiting, as several may have arrived at once.
        while (receiver.hasPendingDatagrams() || receiver.waitForReadyRead(out.isEmpty() ? waitMs : 200)) {
            // Sized from the waiting datagram, because what does not fit the buffer would be lost.
            QByteArray d(int(receiver.pendingDatagramSize()), '\0');
            receiver.readDatagram(d.data(), d.size());
            out << d;
        }
        return out;
    }
    QUdpSocket receiver;
};

TEST_F(DisplaySend, OnlyAddressThreeGetsOneDatagramInCp949)
{
    // The spaces must be trimmed for the address to work, and the addresses left blank must add no
    // datagram.
    jin().Call_IP_Addr3_T = u(" 127.0.0.1 ");
    send("Ins1", 0, entry("12345", "환자", "01.내과", "02"));
    const QList<QByteArray> got = received();
    ASSERT_EQ(got.size(), 1);
    // The sender's own address takes the place of the fixed A, and the bytes are compared in
    // CP949, where each Korean syllable here takes two.
    EXPECT_EQ(got.first(), Cp949::encode(u("<") + LocalIP() + u("^Ins1^12345^환자^1^2^093015>")));
}

TEST_F(DisplaySend, EachConfiguredAddressInTurn)
{
    // The same address in two places is served twice: equal addresses are not merged.
    jin().Call_IP_Addr1_T = u("127.0.0.1");
    jin().Call_IP_Addr4_T = u("127.0.0.1");
    send("List", 0, {});
    const QList<QByteArray> got = received();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got.at(0), Cp949::encode(u("<") + LocalIP() + u("^List>")));
}

TEST_F(DisplaySend, NoAddressNoDatagram)
{
    send("List", 0, {});
    EXPECT_TRUE(received(300).isEmpty());
}

TEST_F(DisplaySend, BlankChartNumberNoDatagram)
{
    // An address is set so that the silence can only come from the blank chart number.
    jin().Call_IP_Addr2_T = u("127.0.0.1");
    send("Call", 1, waitingList({kNoChart}));
    EXPECT_TRUE(received(300).isEmpty());
}

TEST_F(DisplaySend, GoesOutThroughTheProgramSocket)
{
    jin().Call_IP_Addr1_T = u("127.0.0.1");
    QUdpSocket program;
    ASSERT_TRUE(program.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    Set_Socket(&program);
    send("List", 0, {});
    // Taken back before the next assertion, which may leave the test early, so that no pointer to
    // the local socket remains once it is destroyed.
    Set_Socket(nullptr);
    ASSERT_TRUE(receiver.waitForReadyRead(1000));
    // Read as a QNetworkDatagram because received() keeps only the bytes, and the sender's port is
    // what shows which socket was used.
    const QNetworkDatagram d = receiver.receiveDatagram();
    EXPECT_EQ(d.senderPort(), int(program.localPort()));
    EXPECT_EQ(d.data(), Cp949::encode(u("<") + LocalIP() + u("^List>")));
}
