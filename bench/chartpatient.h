#pragma once
// The chart benchmarks' patient: 200 patients and 20 medicines, and one
// patient ("77") who comes once a week for about ten years from 1995-01-02,
// each visit with 20 order lines of those medicines.
#include "app/db/adoconnection.h"

#include <QDate>
#include <QString>

namespace chartbench {

constexpr int kPatients = 200;
constexpr int kLines = 20;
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

} // namespace chartbench
