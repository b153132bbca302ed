#include "examdesks/lab/analyzer/ifdataparse.h"

#include "app/grid/spreadmodel.h"

#include <algorithm>

using orv::app::leadingNumber;

namespace orv::examdesks {

namespace {

constexpr QChar kEtx = QChar(0x03);

// The list row (from 0) whose sample number has the numeric value of `sno`; -1 when none.
int rowOfSample(const QList<IfListRow> &rows, const QString &sno)
{
    const double wanted = leadingNumber(sno);
    for (int i = 0; i < rows.size(); ++i)
        if (!rows.at(i).sampleNo.trimmed().isEmpty() && leadingNumber(rows.at(i).sampleNo) == wanted)
            return i;
    return -1;
}

// Characters `from` (counted from 1) to `from + count - 1` of `record`.
QString field(const QString &record, int from, int count) { return record.mid(from - 1, count); }

void readResults(const QString &record, const QList<IfChannel> &map, IfSample &s)
{
    const int n = std::min(s.count, kIfResultSlots);
    for (int j = 1; j <= n; ++j) {
        IfResult &r = s.result[j - 1];
        r.ch = field(record, 41 + 9 * j, 2);
        r.value = field(record, 43 + 9 * j, 6);
        // A blank or missing channel is no channel: it would otherwise match
        // every catalogue item that has none.
        const QString ch = r.ch.trimmed();
        const auto item = ch.isEmpty() ? map.end() : std::find_if(map.begin(), map.end(), [&](const IfChannel &c) {
            return c.ch.trimmed() == ch;
        });
        // An unmapped channel leaves no item behind: a value never goes to
        // the test an earlier record put in that slot.
        r.g = item != map.end() ? item->g : QString();
        r.n = item != map.end() ? item->n : QString();
        r.code = item != map.end() ? item->code : QString();
        r.name = item != map.end() ? item->name : QString();
    }
}

} // namespace

QList<int> IF_Data_Parse(const QString &block, const QList<IfListRow> &rows, const QList<IfChannel> &map,
                         const QString &listYmd, QList<IfSample> &samples)
{
    QList<int> received;
    if (samples.size() < rows.size())
        samples.resize(rows.size());
    QStringList pieces = block.split(kEtx);
    pieces.removeLast(); // the text after the last ETX (or the whole block without one)
    for (const QString &record : pieces) {
        const QString sno = field(record, 5, 5);
        const int row = rowOfSample(rows, sno);
        if (row < 0)
            continue;
        IfSample &s = samples[row];
        s.sno = sno;
        s.count = int(leadingNumber(field(record, 48, 2)));
        readResults(record, map, s);
        s.chartNo = rows.at(row).chartNo;
        s.ymd = listYmd;
        received << row;
    }
    return received;
}

} // namespace orv::examdesks
