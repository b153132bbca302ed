/*
 * Works out two figures for a patient's chart: the pregnancy-week text for a given day, and the
 * number of distinct days with matching inpatient chart rows in a period.
 */
#include "app/records/subfunction_patientdays.h"

#include "app/db/class_adoengine.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr auto kObstetricOfChart = "SELECT ymd_edc_t, ymd_lmp_t FROM ob_san WHERE chartno_t = ? LIMIT 1";
// Several matching rows on one day count once, and the end date itself is left out: "20240301" to
// "20240305" gives at most 4.
constexpr auto kInpatientMedicationDays =
    "SELECT COUNT(DISTINCT ymd_t) AS c FROM chart_soge WHERE chartno_t = ? AND ipwe_i = ?"
    " AND ymd_t >= ? AND ymd_t < ? AND row_i IN (?, ?, ?, ?, ?, ?, ?) AND he_s > ?";

// The due date of the chart's obstetric record; empty when there is none.
QString dueDate(const QString &chartNo, AdoConnection &db)
{
    QString due;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kObstetricOfChart, {chartNo})) == QueryResult::Rows) {
        due = trimSpaces(rs.Text(QStringLiteral("ymd_edc_t")));
        const QString lmp = trimSpaces(rs.Text(QStringLiteral("ymd_lmp_t")));
        // The stored due date wins; the other date is converted only when that is blank and this
        // has eight characters.
        if (due.isEmpty() && lmp.size() == 8)
            due = Class_W_SubFunction::LMP_To_EDC(lmp);
    }
    return due;
}

} // namespace

namespace Class_W_SubFunction {

QString OB_Ymd_T(const QString &ChartNo_T, const QString &ToDay_T, AdoConnection &db)
{
    const QDate due = ymdDate(dueDate(ChartNo_T, db));
    const QDate today = ymdDate(ymdText(ToDay_T));
    // A chart without an obstetric record has a blank due date, which ends here as an empty text.
    if (!due.isValid() || !today.isValid())
        return {};
    // The day count turns negative once the due date has passed.
    return pregnancyWeekText(today.daysTo(due));
}

short Count_Ip_WonNe_I(const QString &ChartNo_T, const QString &Ip_St_Ymd_T, const QString &Ip_Ed_Ymd_T,
                       bool TeWonil_PoHam_B, AdoConnection &db)
{
    if (TeWonil_PoHam_B && !ymdDate(ymdText(Ip_Ed_Ymd_T)).isValid())
        return 0;
    // The values follow the placeholders in order: four for chart, kind and period, seven for
    // row_i, then the limit he_s must exceed.
    const Sql q(kInpatientMedicationDays, {ChartNo_T, 2, Ip_St_Ymd_T, Ip_Ed_Ymd_T, 19, 20, 22, 23, 24, 25, 26, 0.0});
    AdoRecordset rs;
    return Open_TempRs_I(db, rs, q) == QueryResult::Rows ? short(rs.Int(QStringLiteral("c"))) : short(0);
}

} // namespace Class_W_SubFunction
