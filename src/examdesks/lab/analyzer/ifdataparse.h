#pragma once
#include <QList>
#include <QString>

#include <array>

// The laboratory analyzer's records and how a received block is read into
// the samples of the interface list.
namespace orv::examdesks {

// One result slot of a sample: the channel and its value as received, and
// the catalogue item the channel map gives (empty when the channel is not
// mapped).
struct IfResult {
    QString ch, g, n, code, name, value;
    bool operator==(const IfResult &) const = default;
};

constexpr int kIfResultSlots = 50;

// What arrived for one row of the interface list.
struct IfSample {
    QString sno;     // the sample number as received (5 characters)
    int count = 0;   // the results the record announced
    QString chartNo; // the row's chart number (empty: nothing to save)
    QString ymd;     // the list date when the record arrived
    std::array<IfResult, kIfResultSlots> result;
};

// A row of the interface list (from its first data row on): its sample
// number and chart number as the list shows them.
struct IfListRow {
    QString sampleNo, chartNo;
};

// A row of the channel grid (from its first data row on).
struct IfChannel {
    QString ch, g, n, code, name;
};

// Reads the received `block` (IF_Data_Parse): each piece before an ETX
// (0x03) is one record, the text after the last ETX is dropped. A record's
// sample number (characters 5-9) finds the first list row whose sample
// number has the same numeric value (none: the record is ignored); that
// row's sample takes the sample number, the count of characters 48-49, and
// for result j (1..count, at most 50; further results are ignored) the
// channel of the 2 characters at 41 + 9j and the value of the 6 characters
// at 43 + 9j, with the item of the first channel-grid row of that channel
// (compared trimmed), or no item when no row has it or the channel is blank
// or missing; then the row's chart number and `listYmd`.
// A later record of a sample overwrites its slots. `samples` grows to the
// list's rows, keeping what it holds. Returns the list rows (from 0) that
// received a record, in the order received.
QList<int> IF_Data_Parse(const QString &block, const QList<IfListRow> &rows, const QList<IfChannel> &map,
                         const QString &listYmd, QList<IfSample> &samples);

} // namespace orv::examdesks
