#pragma once
#include "app/settings/setup_rec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QUdpSocket;

// Waiting-room display messages: one line of text per event, sent in CP949
// as a UDP datagram to port 9030 of each display address configured for
// the user's claim department (`Call_IP_Addr1_T` .. `Call_IP_Addr4_T`).
//
//   "<" LocalIP "^" command [record] ">"            Ins1, InsF, Del, List (List has no record)
//   "<" LocalIP "^Call" record ["|" waiting ...] "|>"
//   record  = "^" chart "^" name "^" department "^" room "^" HHMMSS
//   waiting = chart "^" name "^" department "^" room "^" HHMMSS, separated by "|"
namespace S_Call {

constexpr quint16 kDisplayPort = 9030;

// A row of the doctor's waiting list as shown: the texts of its columns
// 수진자, state ("대기" while waiting), 과, 실, 접수시간 and 챠트번호.
struct WaitingRow {
    QString name;
    QString state;
    QString kwa;
    QString sil;
    QString time;
    QString chartNo;
};

// The values reception and the chart hand over, as their controls show them:
//   "Ins1": chart-number box, name box, department list text ("01.내과"),
//           room list text ("02.제 2진료실"); time from the clock.
//   "InsF": the visit record's ChartNo_T, Nm_T, Kwa_I and Sil_I as texts.
//   "Del":  the selected waiting row's chart number, name, department,
//           room and reception time ("HH:MM:SS") columns.
//   "Call" with a source text: chart-number box and the information panel's name.
//   "Call" from the waiting list: `waiting`, the doctor's waiting list from row 1.
struct WaitingDisplayFields {
    QString chartNo;
    QString name;
    QString kwa;
    QString sil;
    QString time;
    QList<WaitingRow> waiting;
};

// What the sender adds from its settings and machine.
struct WaitingDisplaySender {
    QString localIp;
    short userKwa = 0;
    short userRoom = 0;
    QString now; // HHMMSS
};

// The message for `command`; empty when nothing is to be sent: an unknown
// command, or "Call" from the waiting list when the chart number of row
// `row` (counted from 1) is blank.
QString WaitingDisplayMessage_T(const QString &command, int row, const QString &source,
                                const WaitingDisplayFields &fields, const WaitingDisplaySender &sender);

// The trimmed, non-empty display addresses of the user's claim department
// in `rec`, in order.
QStringList WaitingDisplayAddresses(const orv::app::SetupRecord &rec = Setup_Rec());
// This machine's address as the displays know it: the first IPv4 address
// that is not a loopback one, else 127.0.0.1.
QString LocalIP();

// The program's UDP socket (the main window's `Winsock1`): datagrams go out
// through it while it exists, else through a socket of their own.
void Set_Socket(QUdpSocket *socket);

// Sends `bytes` as one datagram to `port` of each address (an IP address or
// a host name); an address that cannot be resolved or reached is skipped.
void SendDatagrams(const QByteArray &bytes, const QStringList &addresses, quint16 port);

// Builds the message from `fields`, the settings record `rec` (addresses,
// the user's department `User_Kwa_I` and room `User_JinRouSil_I`) and the
// clock, and sends it to every configured address. Nothing is built or sent
// when no address is configured. `flag` is not used. Errors are ignored.
// `port` is the displays' port; only tests change it.
void SendWaitingDisplayMessage(const QString &command, int row, const QString &source, bool flag,
                               const WaitingDisplayFields &fields, quint16 port = kDisplayPort,
                               const orv::app::SetupRecord &rec = Setup_Rec());

} // namespace S_Call
