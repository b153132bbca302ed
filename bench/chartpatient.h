#pragma once
// The chart benchmarks' patient: 200 patients and 20 medicines, and one
// patient ("77") who comes once a week for about ten years from 1995-01-02,
// each visit with 20 order lines of those medicines; and the clinic's other
// visit rows, 300 a day from 2020-01-01 on.
#include "app/db/adoconnection.h"

#include <QDate>
#include <QString>

namespace chartbench {

constexpr int kPatients = 200;
constexpr int kLines = 20;
// The visit rows of a large clinic, the patient's among them, and the other
// patients' visits of one day.
constexpr int kListRows = 1000000;
constexpr int kPerDay = 300;
inline const QString kPatient = QStringLiteral("77");

inline QString ymdOf(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }
// The patient's visit n.
inline QString visitDay(int n) { return ymdOf(QDate(1995, 1, 2).addDays(7 * n)); }
// The medicine of order line r (1 to kLines).
inline QString mediCode(int r) { return QStringLiteral("M%1").arg(r, 3, 10, QLatin1Char('0')); }

// The patients and the medicines, inside the caller's transaction.
inline void insertPatientsAndMedicines(orv::app::AdoConnection &db)
{
    using orv::app::Sql;
    for (int p = 1; p <= kPatients; ++p)
        db.Exec(Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, bunbohum_i) VALUES (?, 'patient', "
                    "'8001011234567', 1)",
                    {QString::number(p)}));
    for (int r = 1; r <= kLines; ++r)
        db.Exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i) VALUES ('19900101', ?, ?, 'm', 12)",
                    {mediCode(r), QStringLiteral("Y%1").arg(r)}));
}

// Order lines 1 to kLines of the patient's visit on `ymd`.
inline void insertOrderLines(orv::app::AdoConnection &db, const QString &ymd)
{
    using orv::app::Sql;
    for (int r = 1; r <= kLines; ++r)
        db.Exec(Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t, dos_s, day_s) "
                    "VALUES (?, ?, 1, 1, ?, 3, ?, 'order', 1, 3)",
                    {kPatient, ymd, r, mediCode(r)}));
}

// The `other` visit rows of the other patients in `list`, kPerDay a day from
// 2020-01-01 on (chart numbers from 1000, each day's their own), inside the
// caller's transaction.
inline void insertOtherVisits(orv::app::AdoConnection &db, int other)
{
    using orv::app::Sql;
    for (int v = 0; v < other; ++v) {
        const int n = v % kPerDay;
        const QString ymd = ymdOf(QDate(2020, 1, 1).addDays(v / kPerDay));
        db.Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, nm_t, age_t, timejubsu_t, sw_degi_i, "
                    "sw_lab_i, bunjubsu_i) VALUES (?, ?, 1, 1, ?, 'visitor', '40.01', ?, ?, ?, 0)",
                    {QString::number(v / kPerDay * kPerDay + n + 1000), ymd, 1 + n % 3,
                     QStringLiteral("%1:%2").arg(8 + n / 60, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0')),
                     1 + n % 2, n % 4}));
    }
}

} // namespace chartbench
