/*
 * Reads the injected drugs of a period, summed and classed by the database, and lays them out in a
 * grid. A failed read gives nullopt, while a period without drugs gives an empty list. The grid
 * code relies on the query's order by class.
 */
#include "treatment/injections/drugreport.h"

#include "app/db/directquery.h"
#include "app/rules/class_w_const.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

// The join on MAX(ymd_t) picks the newest medi version of a code. DISTINCT on vac_setup keeps the
// sum right: with three rows for one code, a dose of 2 would otherwise add up to 6. The CASE takes
// the first match, so a vaccine with bunmayak_i above 0 stays in class 1.
constexpr auto kInjectionDrugs =
    "SELECT CASE WHEN v.code_t IS NOT NULL THEN 1 WHEN m.bunmayak_i > 0 THEN 2 "
    "WHEN m.bunbohum_i BETWEEN 18 AND 20 THEN 3 ELSE 4 END AS drug_class, s.code_t, s.nm_t, SUM(s.dos_s) "
    "FROM chart_slip s "
    "INNER JOIN list l ON s.chartno_t = l.chartno_t AND s.ymd_t = l.ymd_t AND s.kwa_i = l.kwa_i "
    "AND s.ipwe_i = l.ipwe_i "
    "INNER JOIN (SELECT m1.code_t, m1.bunbohum_i, m1.bunilban_i, m1.bunmayak_i FROM medi m1 "
    "INNER JOIN (SELECT code_t, MAX(ymd_t) AS ymd_t FROM medi GROUP BY code_t) m2 "
    "ON m1.code_t = m2.code_t AND m1.ymd_t = m2.ymd_t) m ON s.code_t = m.code_t "
    "LEFT OUTER JOIN (SELECT DISTINCT code_t FROM vac_setup) v ON s.code_t = v.code_t "
    "WHERE l.sw_etc2_i > 10 AND ((m.bunbohum_i BETWEEN 16 AND 22) OR m.bunilban_i = 5) "
    "AND l.ymd_t BETWEEN ? AND ? "
    "GROUP BY drug_class, s.code_t, s.nm_t ORDER BY drug_class, s.code_t";

constexpr WinColor kClassRowGrey = 15658734;

} // namespace

QString injectionClassText(int drugClass)
{
    static const char *const kClasses[] = {"1.예방접종", "2.향정신성약품", "3.수액제", "4.기타약제"};
    return drugClass >= 1 && drugClass <= 4 ? QString::fromUtf8(kClasses[drugClass - 1]) : QString();
}

std::optional<QList<InjectionDrug>> BuildInjectionDrugReport(const QString &from, const QString &to, AdoConnection &db)
{
    DirectQuery q(db);
    if (q.Open(Sql(kInjectionDrugs, {from, to})) == QueryResult::Error)
        return std::nullopt;
    QList<InjectionDrug> out;
    for (; !q.Eof(); q.MoveNext())
        out << InjectionDrug{q.Int(0), q.Text(1).trimmed(), q.Text(2).trimmed(), q.Num(3)};
    return out;
}

QString injectionReportTitle(const QString &from, const QString &to)
{
    return QStringLiteral("주사실 투약 현황 (") + (from == to ? from : from + u'~' + to) + u')';
}

void fillInjectionReport(SpreadModel &grid, const QString &title, const QList<InjectionDrug> &drugs)
{
    // Going down to 0 first drops the rows of an earlier report; rows 2 and 3 then stay blank
    // below the title.
    grid.setMaxRows(0);
    grid.setMaxRows(3);
    grid.setText(1, 1, title);
    int lastClass = 0;
    for (const InjectionDrug &d : drugs) {
        // No class is 0, so the first drug also opens a class row. Classes 1, 1, 4 give class rows
        // 4 and 7 and drug rows 5, 6 and 8.
        if (d.drugClass != lastClass) {
            const int at = grid.MaxRows() + 1;
            grid.setMaxRows(at);
            grid.setBackColor(at, 1, WinColor_To_QColor(kClassRowGrey));
            grid.setBackColor(at, 2, WinColor_To_QColor(kClassRowGrey));
            grid.setText(at, 1, injectionClassText(d.drugClass));
            lastClass = d.drugClass;
        }
        const int at = grid.MaxRows() + 1;
        grid.setMaxRows(at);
        grid.setText(at, 1, QString(10, u' ') + d.nm + QStringLiteral(" (") + d.code + u')');
        grid.setValue(at, 2, d.dos);
    }
}

} // namespace orv::treatment
