#include "app/records/subfunction_patientdays.h"

#include "app/db/class_adoengine.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr auto kObstetricOfChart = "SELECT ymd_edc_t, ymd_lmp_t FROM ob_san WHERE chartno_t = ? LIMIT 1";
constexpr auto kInpatientMedicationDays =
    "SELECT COUNT(DISTINCT ymd_t) AS c FROM chart_soge WHERE chartno_t = ? AND ipwe_i = ?"
    " AND ymd_t >= ? AND ymd_t < ? AND row_i IN (?, ?, ?, ?, ?, ?, ?) AND he_s > ?";

// The due date of the chart's obstetric record; empty when there is none.
QString dueDate(const QString &chartNo)
{
    Class_AdoEngine &engine = AdoEngine();
    QString due;
    if (engine.Open_Rs_I(Sql(kObstetricOfChart, {chartNo})) == QueryResult::Rows) {
        due = trimSpaces(engine.Rs.Text(QStringLiteral("ymd_edc_t")));
        const QString lmp = trimSpaces(engine.Rs.Text(QStringLiteral("ymd_lmp_t")));
        if (due.isEmpty() && lmp.size() == 8)
            due = Class_W_SubFunction::LMP_To_EDC(lmp);
    }
    engine.Close_Rs();
    return due;
}

} // namespace

namespace Class_W_SubFunction {

QString OB_Ymd_T(const QString &ChartNo_T, const QString &ToDay_T)
{
    const QDate due = ymdDate(dueDate(ChartNo_T));
    const QDate today = ymdDate(ymdText(ToDay_T));
    if (!due.isValid() || !today.isValid())
        return {};
    return pregnancyWeekText(today.daysTo(due));
}

short Count_Ip_WonNe_I(const QString &ChartNo_T, const QString &Ip_St_Ymd_T, const QString &Ip_Ed_Ymd_T,
                       bool TeWonil_PoHam_B)
{
    if (TeWonil_PoHam_B && !ymdDate(ymdText(Ip_Ed_Ymd_T)).isValid())
        return 0;
    Class_AdoEngine temp;
    Ado_Set_TempAdo(temp);
    const Sql q(kInpatientMedicationDays, {ChartNo_T, 2, Ip_St_Ymd_T, Ip_Ed_Ymd_T, 19, 20, 22, 23, 24, 25, 26, 0.0});
    short days = 0;
    if (temp.Open_Rs_I(q) == QueryResult::Rows)
        days = short(temp.Rs.Int(QStringLiteral("c")));
    temp.Close_Rs();
    return days;
}

} // namespace Class_W_SubFunction
