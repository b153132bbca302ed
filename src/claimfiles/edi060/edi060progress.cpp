/*
 * Estimates the remaining time of a claim run and builds its progress caption. after() renews the
 * estimate at every tenth statement, and caption() shows the latest one in between.
 */
#include "claimfiles/edi060/edi060progress.h"

#include "app/rules/subfunction_codes.h"

#include <cmath>

namespace orv::claimfiles::edi060 {

namespace {

constexpr int kDaySeconds = 24 * 60 * 60;

// Halves to even (the default rounding mode).
long long toEven(double v)
{
    // A tie goes to the even number: 2.5 gives 2 and 3.5 gives 4.
    return std::llrint(v);
}

} // namespace

void Edi060Progress::after(int r, int nowSecond)
{
    if (r <= 0 || r % 10 != 0)
        return;
    int elapsed = nowSecond - m_start;
    // A start at second 86390 and a reading of 20 give -86370, corrected to 30.
    if (elapsed < 0) // the run went past midnight
        elapsed += kDaySeconds;
    m_perStatement = double(elapsed) / r;
    // With 50 rows, 10 done in 30 seconds make 3 seconds each, so 120 remain, shown as "2분".
    const double left = (m_rows - r) * m_perStatement;
    m_remaining = left < 60 ? QString::number(toEven(left)) + QStringLiteral("초")
                            : QString::number(toEven(left / 60)) + QStringLiteral("분");
}

int Edi060Progress::percent(int r) const
{
    // The product is widened before the division, which drops the fraction: 2 of 3 gives 66.
    return m_rows > 0 ? int(static_cast<long long>(r) * 100 / m_rows) : 0;
}

QString Edi060Progress::caption(int r, const QString &chartNo, const QString &name) const
{
    // Built once per statement: one allocation instead of a temporary per
    // piece.
    const QString perStatement = QString::number(M_DefModule::Round_Half_Up(m_perStatement, 2), 'g', 15);
    QString out;
    out.reserve(96 + m_remaining.size() + chartNo.size() + name.size());
    out.append(u"OrvSql 청구관리 Total : ")
        .append(QString::number(m_rows))
        .append(u" Calc : ")
        .append(QString::number(r))
        .append(u" 남은시간 [")
        .append(m_remaining)
        .append(u"]  건당 처리: ")
        .append(perStatement)
        .append(u"초   챠트번호 : ")
        .append(chartNo)
        .append(u" 환자성명 : ")
        .append(name);
    return out;
}

} // namespace orv::claimfiles::edi060
