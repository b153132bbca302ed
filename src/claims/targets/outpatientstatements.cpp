/*
 * Folds day rows into claim targets as they arrive. add() compares each row's key with the last
 * one; a new key starts a statement and resets its state, and the row then goes to the single or
 * the split path. Targets are remembered by their index in one list, so that a later day can
 * extend or re-mark them. Rows have to come sorted by statement and then by date, since only the
 * last key and date are kept.
 */
#include "claims/targets/outpatientstatements.h"

#include "app/text/trimspaces.h"
#include "claims/targets/targettables.h"

using orv::app::trimSpaces;

namespace orv::claims {

namespace {

QString statementKey(const DayRow &d)
{
    // The separator keeps neighbouring fields apart: without it "12" and "3" would give the same
    // key as "1" and "23".
    return QString::number(d.bunBoHum) + QLatin1Char('\x1f') + trimSpaces(d.chartNo) + QLatin1Char('\x1f')
           + trimSpaces(d.johapNo) + QLatin1Char('\x1f') + trimSpaces(d.jungNo);
}

} // namespace

OutpatientStatements::OutpatientStatements(Part part, double threshold) : m_part(part), m_threshold(threshold) {}

void OutpatientStatements::add(const DayRow &day)
{
    const QString key = statementKey(day);
    const bool first = m_targets.isEmpty() || key != m_key;
    if (first) {
        m_key = key;
        m_prevYmd.clear();
        m_dayTotal = 0;
        // -1 means the statement has no target of that kind yet.
        m_rate = m_fixed = m_elderly = -1;
    }
    if (m_part == Part::Dialysis || day.bunBoHum != 1)
        addSingle(day, first);
    else
        addSplit(day, first);
    // Set last, because both paths compare the row with the previous date.
    m_prevYmd = day.ymd;
}

int OutpatientStatements::append(const DayRow &day, const char *scheme, const char *part)
{
    ClaimTarget t;
    t[TargetCol::ChartNo] = day.chartNo;
    t[TargetCol::Name] = day.name;
    t[TargetCol::Group] = day.group;
    t[TargetCol::Category] = claimCategory(
        m_part == Part::Dialysis ? TargetSection::Dialysis : TargetSection::OtherOutpatients, day.bunBoHum);
    t[TargetCol::Scheme] = QLatin1String(scheme);
    t[TargetCol::Part] = QLatin1String(part);
    t[TargetCol::Elderly] = QString::number(day.elderly);
    t[TargetCol::JohapNo] = day.johapNo;
    t[TargetCol::JungNo] = day.jungNo;
    t[TargetCol::Days] = dayText(day.ymd);
    t[TargetCol::ClaimStart] = day.ymd;
    m_targets << t;
    return int(m_targets.size()) - 1;
}

void OutpatientStatements::mark(int index, const char *scheme, const char *part)
{
    m_targets[index][TargetCol::Scheme] = QLatin1String(scheme);
    m_targets[index][TargetCol::Part] = QLatin1String(part);
}

void OutpatientStatements::addDay(int index, const DayRow &day, bool appendDay)
{
    ClaimTarget &t = m_targets[index];
    if (appendDay)
        t[TargetCol::Days] += QLatin1Char(',') + dayText(day.ymd);
    t[TargetCol::ClaimEnd] = day.ymd;
    t.amounts += day.amounts;
}

void OutpatientStatements::addSingle(const DayRow &day, bool first)
{
    if (first) {
        const int i = append(day, m_part == Part::Dialysis ? "1" : "3", "0");
        addDay(i, day, false);
        return;
    }
    addDay(int(m_targets.size()) - 1, day, day.ymd != m_prevYmd);
}

void OutpatientStatements::addSplit(const DayRow &day, bool first)
{
    if (first) {
        m_dayTotal = day.amounts.total;
        int i;
        if (m_dayTotal > m_threshold) {
            i = m_rate = append(day, "1", "0");
        } else {
            i = m_fixed = append(day, "3", "0");
            // Both indexes then name one target, so later fixed-amount days land in it whatever
            // their elderly flag.
            if (day.elderly > 0)
                m_elderly = i;
        }
        addDay(i, day, false);
        return;
    }
    const bool sameDate = day.ymd == m_prevYmd;
    // Rows of one date add up before the test: with a threshold of 15,000, rows of 10,000 and
    // 8,000 make 18,000, so the second counts as a rate day; exactly 15,000 stays fixed-amount.
    m_dayTotal = sameDate ? m_dayTotal + day.amounts.total : day.amounts.total;
    int target;
    bool opened = false;
    if (m_dayTotal > m_threshold) {
        if (m_rate < 0) {
            if (m_fixed >= 0) {
                mark(m_fixed, "2", "2");
                if (sameDate)
                    m_targets[m_fixed][TargetCol::Elderly] = QString::number(day.elderly);
            }
            m_rate = append(day, "2", "1");
            opened = true;
        }
        target = m_rate;
    } else {
        // A reference, so that the index of a newly opened target is stored in the member it was
        // picked from.
        int &row = day.elderly == 1 ? m_elderly : m_fixed;
        if (row < 0) {
            if (m_rate >= 0)
                mark(m_rate, "2", "1");
            row = append(day, "2", "2");
            opened = true;
        }
        target = row;
    }
    addDay(target, day, !opened && !sameDate);
}

} // namespace orv::claims
