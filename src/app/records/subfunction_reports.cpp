#include "app/records/subfunction_reports.h"

#include "app/db/class_adoengine.h"

using namespace orv::app;

namespace {
constexpr auto kReportsOfChart =
    "SELECT ymd_t, no_i, finding_t FROM xray_report WHERE chartno_t = ? ORDER BY ymd_t DESC, no_i ASC";
} // namespace

namespace Class_W_SubFunction {

void ReportList_Search(SpreadModel &Sp, const QString &ChartNo_T)
{
    Sp.setMaxRows(0);
    AdoConnection db;
    if (!Open_TempDb_B(db))
        return;
    AdoRecordset rs;
    if (Open_TempRs_I(db, rs, Sql(kReportsOfChart, {ChartNo_T})) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = Sp.MaxRows() + 1;
            Sp.setMaxRows(row);
            Sp.setText(row, 1, rs.Text(QStringLiteral("ymd_t")));
            Sp.setText(row, 2, QString::number(rs.Int(QStringLiteral("no_i"))));
            Sp.setText(row, 3, rs.Text(QStringLiteral("finding_t")));
        }
    }
    rs.Close();
    db.Close();
}

} // namespace Class_W_SubFunction
