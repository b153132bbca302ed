/*
 * Completes grid rows that hold a code but no name by running the normal entry routine on them,
 * for a whole save or for one edited cell. enterDiagnosis and enterOrder share one pattern: copy
 * the row, run the entry, and on failure restore the row and record its grid, number and refusal
 * in the PendingLookUp. lookUpPendingCodes walks both grids up to the last row a save reads, while
 * lookUpEditedCode handles one row and words its refusal without mentioning a save.
 */
#include "chart/save/pendingcodes.h"

#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/grids/disgrid.h"
#include "chart/orders/orderentry.h"
#include "chart/orders/slipkeys.h"
#include "chart/records/chartrec.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartscreen.h"

#include <algorithm>
#include <vector>

using namespace orv::app;

namespace orv::chart {

namespace {

QString s8(const char *text) { return QString::fromUtf8(text); }

bool holdsCodeWithoutName(const SpreadModel &g, int row)
{
    return !trimSpaces(g.text(row, 1)).isEmpty() && trimSpaces(g.text(row, 2)).isEmpty();
}

// A row's cells, put back as they were when its entry did not fill it.
class KeptRow
{
public:
    // The copy is taken here, so the object must be built before the entry runs. Nothing is
    // restored on destruction; a row that was filled properly is kept simply by not calling
    // putBack.
    KeptRow(SpreadModel &g, int row) : m_grid(g), m_row(row)
    {
        const std::span<SpreadModel::Cell> cells = g.rowCells(row);
        m_cells.assign(cells.begin(), cells.end());
    }
    void putBack()
    {
        std::ranges::copy(m_cells, m_grid.rowCells(m_row).begin());
        // The cells were written straight into the row's storage, so the views have to be told.
        // Grid rows count from 1 and model rows from 0: row 5 is index 4.
        emit m_grid.dataChanged(m_grid.index(m_row - 1, 0), m_grid.index(m_row - 1, m_grid.MaxCols() - 1));
        m_grid.setActiveCell(1, m_row);
    }

private:
    SpreadModel &m_grid;
    int m_row;
    std::vector<SpreadModel::Cell> m_cells;
};

// The refusal for row `row` of `grid` ("병명", "처방"); a read that failed
// brings the database's text in front, taken from the pending failures. A
// save's refusal says that the chart was not saved.
Verdict refusal(const char *grid, int row, const QString &code, bool readFailed, bool saving)
{
    QString text = s8(grid) + s8(" %1번째 줄(코드 '%2')을 ").arg(row).arg(code);
    text += readFailed ? s8("마스터에서 읽지 못하였습니다.") : s8("입력하지 못하였습니다. 코드를 확인하십시오.");
    if (saving)
        text += QStringLiteral("\r\n\r\n") + s8("챠트를 저장하지 못하였습니다.");
    // Pending failures are taken only when the read failed; for an unknown code they are left
    // alone. The database's text then stands first, followed by the row's sentence and, for a
    // save, the not-saved sentence.
    if (readFailed)
        if (const QList<DbFailure> failures = DbFailures::take(); !failures.isEmpty())
            text = failures.first().text + QStringLiteral("\r\n\r\n") + text;
    return Verdict::refused(text, saving ? chartSaveTitle() : s8("주의!"), Msg::Information);
}

bool enterDiagnosis(ChartScreen &s, int row, const OrderEntryServices &svc, const SetupRecord &setup,
                    PendingLookUp &out, bool saving = true)
{
    SpreadModel &dis = s.Sp_W_Dis;
    KeptRow kept(dis, row);
    ++out.lookedUp;
    // Read before the entry, which may clear the cell, because the refusal has to quote what the
    // user typed.
    const QString code = trimSpaces(dis.text(row, 1));
    const Class_W_Setup_User &u = setup.User;
    const DisEntrySettings set{u.Dis_KorName_B, u.Dis_KwaRule_I, u.Dis_KwaCalc_I, u.User_Kwa_Ask_I, u.User_Kwa_I};
    dis.setActiveCell(1, row);
    Sp_W_Dis_Enter(dis, s.variant, row, s.chartYmd(), set, svc.dis);
    // The entry's outcome is judged by the grid: a name in column 2 means the row was filled.
    if (!trimSpaces(dis.text(row, 2)).isEmpty())
        return true;
    // A code the look-up could not read stays in the row; an unknown one is cleared.
    const bool readFailed = !trimSpaces(dis.text(row, 1)).isEmpty();
    // Must come after readFailed is worked out. Restoring the row brings the code back, and the
    // test above would then take every unknown code for a failed read.
    kept.putBack();
    out.ready = false;
    out.grid = PendingGrid::Diagnoses;
    out.row = row;
    out.messages << refusal("병명", row, code, readFailed, saving);
    return false;
}

bool enterOrder(ChartScreen &s, int row, const OrderEntryServices &svc, const SetupRecord &setup,
                const ChartRecord &rec, PendingLookUp &out, bool saving = true)
{
    SpreadModel &slip = s.Sp_W_Slip;
    KeptRow kept(slip, row);
    ++out.lookedUp;
    const QString code = slip.text(row, 1);
    slip.setActiveCell(1, row);
    const OrderResult entry = Slip_Code_Enter(s, row, code, OrderArgs{}, svc, setup, rec);
    // Notices are passed on for successful entries too, and stand before the refusal when there is
    // one.
    out.messages << entry.notices;
    // Unlike a diagnosis row, the result is taken from the entry's end state and not from the
    // cells; a code that ended as a diagnosis counts as handled.
    if (entry.end == OrderEnd::Entered || entry.end == OrderEnd::Diagnosis)
        return true;
    kept.putBack();
    out.ready = false;
    out.grid = PendingGrid::Orders;
    out.row = row;
    out.messages << refusal("처방", row, trimSpaces(code), entry.end == OrderEnd::NotRead, saving);
    return false;
}

} // namespace

bool codeForLookUp(PendingGrid grid, const QString &text)
{
    const QString code = trimSpaces(text);
    if (code.isEmpty() || grid == PendingGrid::None)
        return false;
    // In the diagnosis grid only a lone "?" is turned away, also with spaces around it; "?A" still
    // counts as a code.
    return grid == PendingGrid::Orders ? !slipCodeCellShortcut(code) : code != QLatin1String("?");
}

namespace {

// The last row of `grid` a save reads.
int lastCodeRow(const ChartScreen &s, PendingGrid grid)
{
    // The smaller of the grid's size and the row limit applies, so a short grid is not read past
    // its end and rows beyond the limit are not looked up.
    return grid == PendingGrid::Diagnoses ? std::min(s.Sp_W_Dis.MaxRows(), ChartRecord::kDiagnoses)
                                          : std::min(s.Sp_W_Slip.MaxRows(), kSlipMaxRows);
}

} // namespace

PendingLookUp lookUpPendingCodes(ChartScreen &s, const OrderEntryServices &svc, const SetupRecord &setup,
                                 const ChartRecord &rec)
{
    PendingLookUp out;
    // Diagnoses go before orders, and the first failure ends the walk, so the result names a
    // single row. Rows filled before it keep their entries. The last row is worked out again on
    // each pass, so a grid that grows during an entry is still covered.
    for (int row = firstCodeRow(PendingGrid::Diagnoses); row <= lastCodeRow(s, PendingGrid::Diagnoses); ++row)
        if (holdsCodeWithoutName(s.Sp_W_Dis, row) && !enterDiagnosis(s, row, svc, setup, out))
            return out;
    for (int row = firstCodeRow(PendingGrid::Orders); row <= lastCodeRow(s, PendingGrid::Orders); ++row)
        if (holdsCodeWithoutName(s.Sp_W_Slip, row) && !enterOrder(s, row, svc, setup, rec, out))
            return out;
    return out;
}

PendingLookUp lookUpEditedCode(ChartScreen &s, PendingGrid grid, int row, const OrderEntryServices &svc,
                               const SetupRecord &setup, const ChartRecord &rec)
{
    PendingLookUp out;
    if (grid == PendingGrid::None || row < firstCodeRow(grid) || row > lastCodeRow(s, grid))
        return out;
    // The return values are not needed, since a failure is already recorded in `out`. A row that
    // has its name, or no code, is left as it is.
    if (grid == PendingGrid::Diagnoses && holdsCodeWithoutName(s.Sp_W_Dis, row))
        enterDiagnosis(s, row, svc, setup, out, false);
    else if (grid == PendingGrid::Orders && holdsCodeWithoutName(s.Sp_W_Slip, row))
        enterOrder(s, row, svc, setup, rec, out, false);
    return out;
}

} // namespace orv::chart
