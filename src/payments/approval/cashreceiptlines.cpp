/*
 * Writes or empties the cash-receipt lines for each copy the receipt layout carries. Layout and
 * action are both settled before the approval log is queried, so an unknown value of either costs
 * no read and touches no cell.
 */
#include "payments/approval/cashreceiptlines.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"

#include <vector>

using namespace orv::app;

namespace {
constexpr auto kApprovalOfVisit =
    "SELECT approvalno_t, juminno_t FROM aprvlog WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
} // namespace

namespace Class_W_SubFunction {

void Set_hyunkumYS(SpreadModel &CtlSp, const QString &Pgubun, const QString &s_chartno, const QString &s_ymd,
                   short s_kwa, short s_ipwe, const QString &D_gubun, AdoConnection &db)
{
    std::vector<int> firstColumns; // the column of the approval lines in each copy
    if (Pgubun == QLatin1String("G"))
        firstColumns = {6, 13};
    else if (Pgubun == QLatin1String("S"))
        firstColumns = {6};
    const bool print = D_gubun == QLatin1String("Print");
    if (firstColumns.empty() || (!print && D_gubun != QLatin1String("Clear")))
        return;

    QString approvalNo;
    QString juminNo;
    AdoRecordset rs;
    // Clear stops at `print` and does not query. When Print finds no row, both strings stay empty
    // and the labels are written without values.
    if (print && Open_TempRs_I(db, rs, Sql(kApprovalOfVisit, {s_chartno, s_ymd, s_kwa, s_ipwe})) == QueryResult::Rows) {
        approvalNo = rs.Text(QStringLiteral("approvalno_t"));
        juminNo = rs.Text(QStringLiteral("juminno_t"));
    }
    // For "G" the caption goes to columns 7 and 14, the two numbers to 6 and 13.
    for (const int col : firstColumns) {
        CtlSp.setText(1, col + 1, print ? QStringLiteral("현금(소득공제)") : QString());
        CtlSp.setText(34, col, print ? QStringLiteral("[승인번호] ") + approvalNo : QString());
        // The seven asterisks are fixed text, whatever the length of the stored number.
        CtlSp.setText(35, col, print ? QStringLiteral("[신분확인] ") + juminNo.left(8) + QStringLiteral("*******")
                                     : QString());
    }
}

} // namespace Class_W_SubFunction
