/*
 * Builds the text lines for the waiting-room displays and sends them as UDP datagrams.
 * SendWaitingDisplayMessage gathers the addresses, then the sender's values, has
 * WaitingDisplayMessage_T compose the text without touching the network, and passes the encoded
 * bytes to SendDatagrams. An empty address list or an empty message ends the path early. The one
 * shared state is the program's socket, which Set_Socket registers and SendDatagrams looks up at
 * each call.
 */
#include "app/devices/s_call.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/cp949.h"
#include "app/text/trimspaces.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QPointer>
#include <QUdpSocket>

using namespace orv::app;

namespace {

// callFromList compares a row's state with this text exactly, without trimming.
const QString kWaiting = QStringLiteral("대기");

QString number(const QString &text) { return QString::number(qint64(leadingNumber(text))); }
// The department list text "01.내과" is cut to "01" and then becomes "1", so leading zeros are not
// sent.
QString numberOfFirstTwo(const QString &text) { return number(text.left(2)); }

// A time of day "HH:MM:SS" (or "H:M:S") as HHMMSS.
QString hhmmss(const QString &time)
{
    // "9:5" becomes 090500: a missing or unreadable part counts as 0, and parts after the third
    // are ignored. A text without a colon is returned trimmed but otherwise unchanged.
    const QStringList parts = trimSpaces(time).split(QLatin1Char(':'));
    if (parts.size() < 2)
        return trimSpaces(time);
    QString out;
    for (int i = 0; i < 3; ++i)
        out += QStringLiteral("%1").arg(i < parts.size() ? parts.at(i).toInt() : 0, 2, 10, QLatin1Char('0'));
    return out;
}

// The fields stand in the order they are sent; the brace initialisers below depend on it.
struct Record {
    QString chartNo, name, kwa, sil, time;
    QString joined() const { return QStringList{chartNo, name, kwa, sil, time}.join(QLatin1Char('^')); }
};

// The record of a command other than "Call" from the waiting list.
Record recordOf(const QString &command, const S_Call::WaitingDisplayFields &f, const S_Call::WaitingDisplaySender &s)
{
    if (command == QLatin1String("Ins1"))
        return {trimSpaces(f.chartNo), trimSpaces(f.name), numberOfFirstTwo(f.kwa), numberOfFirstTwo(f.sil), s.now};
    // Unlike Ins1, the chart number and name are passed on untrimmed, and the department and room
    // are read from the whole text.
    if (command == QLatin1String("InsF"))
        return {f.chartNo, f.name, number(f.kwa), number(f.sil), s.now};
    // The one command here that sends the row's reception time instead of the clock's.
    if (command == QLatin1String("Del"))
        return {trimSpaces(f.chartNo), trimSpaces(f.name), numberOfFirstTwo(f.kwa), number(f.sil), hhmmss(f.time)};
    // Left for "Call" with a source text: department and room come from the sender, not from the
    // fields, and room 3 is sent as "0-3".
    return {f.chartNo, f.name, QString::number(s.userKwa), QStringLiteral("0-") + QString::number(s.userRoom), s.now};
}

Record waitingRecord(const S_Call::WaitingRow &w)
{
    return {trimSpaces(w.chartNo), trimSpaces(w.name), number(w.kwa), number(w.sil), hhmmss(w.time)};
}

// "Call" from the waiting list: the called row, then the other waiting rows.
QString callFromList(const QString &head, int row, const S_Call::WaitingDisplayFields &f,
                     const S_Call::WaitingDisplaySender &s)
{
    // A row outside the list yields an empty WaitingRow, whose blank chart number then ends the
    // call with no message.
    const S_Call::WaitingRow called = row >= 1 && row <= f.waiting.size() ? f.waiting.at(row - 1) : S_Call::WaitingRow{};
    if (trimSpaces(called.chartNo).isEmpty())
        return {};
    // The room joins the row's own room and the caller's: "2" called from room 3 gives "2-3". The
    // time is that of the call, not of the reception.
    const Record rec{trimSpaces(called.chartNo), trimSpaces(called.name), QString::number(s.userKwa),
                     number(called.sil) + QLatin1Char('-') + QString::number(s.userRoom), s.now};
    QString msg = head + QLatin1Char('^') + rec.joined();
    int filled = 0;
    // The list ends at the first blank name; rows after it are not sent even when filled.
    while (filled < f.waiting.size() && !trimSpaces(f.waiting.at(filled).name).isEmpty())
        ++filled;
    if (filled > 1)
        msg += QLatin1Char('|');
    // The called row and rows in another state are left out. With three waiting rows and row 1
    // called, the text after the called record is "|", row 2, "|", row 3, "|>".
    for (int k = 1; k <= filled; ++k) {
        if (k == row || f.waiting.at(k - 1).state != kWaiting)
            continue;
        msg += waitingRecord(f.waiting.at(k - 1)).joined();
        if (k != filled)
            msg += QLatin1Char('|');
    }
    return msg + QStringLiteral("|>");
}

// A QPointer turns null when its socket is destroyed, so SendDatagrams falls back to its own
// socket instead of using a dangling pointer.
QPointer<QUdpSocket> &programSocket()
{
    static QPointer<QUdpSocket> socket;
    return socket;
}

QHostAddress resolve(const QString &address)
{
    QHostAddress host(address);
    if (!host.isNull())
        return host;
    // Reached for host names, as a literal address needs no lookup. fromName blocks the calling
    // thread until the lookup ends. IPv4 is preferred, and a null address reports that nothing was
    // found.
    const QList<QHostAddress> found = QHostInfo::fromName(address).addresses();
    for (const QHostAddress &a : found)
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a;
    return found.isEmpty() ? QHostAddress() : found.first();
}

} // namespace

namespace S_Call {

QString WaitingDisplayMessage_T(const QString &command, int row, const QString &source,
                                const WaitingDisplayFields &fields, const WaitingDisplaySender &sender)
{
    const QString head = QLatin1Char('<') + sender.localIp + QLatin1Char('^') + command;
    if (command == QLatin1String("List"))
        return head + QLatin1Char('>');
    const bool call = command == QLatin1String("Call");
    // The source text itself is not sent; whether it is empty decides where the record of a call
    // comes from.
    if (call && source.isEmpty())
        return callFromList(head, row, fields, sender);
    if (!call && command != QLatin1String("Ins1") && command != QLatin1String("InsF") && command != QLatin1String("Del"))
        return {};
    const Record rec = recordOf(command, fields, sender);
    return head + QLatin1Char('^') + rec.joined() + (call ? QStringLiteral("|>") : QStringLiteral(">"));
}

QStringList WaitingDisplayAddresses(const SetupRecord &rec)
{
    // The addresses go by UserKwaTabIndex, whereas the department written into a call's record is
    // User_Kwa_I.
    const Class_W_Setup_Public_Jin &jin = rec.Kwa(rec.User.UserKwaTabIndex).Jin;
    QStringList out;
    for (const QString &a : {jin.Call_IP_Addr1_T, jin.Call_IP_Addr2_T, jin.Call_IP_Addr3_T, jin.Call_IP_Addr4_T})
        if (!trimSpaces(a).isEmpty())
            out << trimSpaces(a);
    return out;
}

QString LocalIP()
{
    // With several network addresses the result depends on the order in which the system lists
    // them.
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

void Set_Socket(QUdpSocket *socket) { programSocket() = socket; }

void SendDatagrams(const QByteArray &bytes, const QStringList &addresses, quint16 port)
{
    QUdpSocket own;
    QUdpSocket *socket = programSocket() ? programSocket().data() : &own;
    for (const QString &address : addresses) {
        const QHostAddress host = resolve(address);
        if (!host.isNull())
            socket->writeDatagram(bytes, host, port);
    }
}

void SendWaitingDisplayMessage(const QString &command, int row, const QString &source, bool,
                               const WaitingDisplayFields &fields, quint16 port, const SetupRecord &rec)
{
    // Checked first, so that without displays neither the local address nor the clock is read.
    const QStringList addresses = WaitingDisplayAddresses(rec);
    if (addresses.isEmpty())
        return;
    const Class_W_Setup_User &user = rec.User;
    const WaitingDisplaySender sender{LocalIP(), user.User_Kwa_I, user.User_JinRouSil_I,
                                      Clock::now().toString(QStringLiteral("HHmmss"))};
    const QString msg = WaitingDisplayMessage_T(command, row, source, fields, sender);
    if (!msg.isEmpty())
        SendDatagrams(Cp949::encodeLine(msg), addresses, port);
}

} // namespace S_Call
