#pragma once
#include <QString>

// What the form-060 writer shows after each statement: the percentage,
// and in the caption the time per statement and the time left, estimated
// again every 10th statement.
namespace orv::claimfiles::edi060 {

class Edi060Progress
{
public:
    // `rows`: the chosen statements; `startSecond`: seconds since midnight
    // when the run started.
    Edi060Progress(int rows, int startSecond) : m_rows(rows), m_start(startSecond) {}

    // After statement `r` (1 on) at `nowSecond`: every 10th statement the
    // estimate is taken again; between those the last one stays.
    void after(int r, int nowSecond);

    // The whole percentage of `r` statements done.
    int percent(int r) const;
    // "30초" or "5분", halves to even; empty before the 10th statement.
    const QString &remaining() const { return m_remaining; }
    // Seconds per statement, 0 before the 10th statement.
    double perStatement() const { return m_perStatement; }
    // The window caption after statement `r` of the patient.
    QString caption(int r, const QString &chartNo, const QString &name) const;

private:
    int m_rows;
    int m_start;
    QString m_remaining;
    double m_perStatement = 0;
};

} // namespace orv::claimfiles::edi060
