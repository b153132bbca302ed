#pragma once
#include "claims/targets/claimtarget.h"

#include <QList>
#include <QString>

// The outpatient statements of a claim month, built from day rows: the
// visits of one patient, insurer and card on one day with one elderly flag,
// summed over departments, in the order of class, chart number, insurer,
// card and date.
namespace orv::claims {

struct DayRow {
    QString group;    // claim group, as read
    short bunBoHum = 0;
    QString chartNo;
    QString name;
    QString johapNo;
    QString jungNo;
    short elderly = 0; // sw_etc3_i
    QString ymd;
    TargetAmounts amounts; // claim = total - share
};

// Builds the statements of one outpatient part. A statement is a run of
// day rows with the same class and the same trimmed chart number, insurer
// and card number.
//  - Dialysis part, and classes other than 1 in the other part: one target
//    per statement, marked "1", "0" (dialysis) or "3", "0", with the day
//    list, the first and last date and the summed amounts.
//  - Class 1 in the other part: split by the share scheme of each day into
//    a rate target (day total above `threshold`), a fixed-amount target and
//    an elderly fixed-amount target (a fixed-amount day with elderly flag 1),
//    re-marking "2", "1" / "2", "2" as a second kind of day appears. A
//    fixed-amount target keeps "3", "0" when the elderly target opens
//    beside it without a rate target.
class OutpatientStatements
{
public:
    enum class Part { Dialysis, Other };
    OutpatientStatements(Part part, double threshold);

    void add(const DayRow &day);
    const QList<ClaimTarget> &targets() const { return m_targets; }

private:
    int append(const DayRow &day, const char *scheme, const char *part);
    void addSingle(const DayRow &day, bool first);
    void addSplit(const DayRow &day, bool first);
    void mark(int index, const char *scheme, const char *part);
    void addDay(int index, const DayRow &day, bool appendDay);

    Part m_part;
    double m_threshold;
    QList<ClaimTarget> m_targets;
    QString m_key;
    QString m_prevYmd;
    qint64 m_dayTotal = 0;
    int m_rate = -1;
    int m_fixed = -1;
    int m_elderly = -1;
};

} // namespace orv::claims
