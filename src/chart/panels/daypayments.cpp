#include "chart/panels/daypayments.h"

#include "app/db/class_adoengine.h"
#include "app/grid/keptactiverow.h"
#include "app/text/trimspaces.h"
#include "chart/screen/handover.h"

using namespace orv::app;

namespace orv::chart {

namespace {

constexpr auto kPaymentRowsOfDay =
    "SELECT nm_t, age_t, ipwe_i, kwa_i, sil_i, price_s_sunaphan_s AS sunap, price_s_tot_s AS tot,"
    " timejinrou_t, chartno_t, ymd_t FROM list_append WHERE ymd_t = ? AND delete_i = 0";
// Gives the amounts the same aliases, sunap and tot, as the payment query, so fillLines reads
// either result alike. Only this one selects new_i, which is why fillLineHead looks at it for
// visit rows alone.
constexpr auto kVisitsPaidOfDay =
    "SELECT new_i, nm_t, age_t, ipwe_i, kwa_i, sil_i, price_s_sunap_s AS sunap, price_s_tot_s AS tot,"
    " timejinrou_t, chartno_t, ymd_t FROM list WHERE ymd_t = ?";
constexpr auto kDoctorVisitAmounts = " AND (price_s_sunap_s > 0 OR price_s_tot_s > 0 OR price_s_sunapedii_s > 0)";
constexpr auto kAdminVisitAmounts = " AND (price_s_sunap_s > 0 OR price_s_tot_s > 0)";
constexpr auto kPaymentOfDepartment = " AND kwa_i = ?";
constexpr auto kPaymentOfRoom = " AND sil_i = ?";
constexpr auto kOutpatientsOnly = " AND ipwe_i = 1";
constexpr auto kOutpatientsAndReceipts = " AND (ipwe_i = 1 OR ipwe_i = 3)";
constexpr auto kByChartNo = " ORDER BY chartno_t";
constexpr auto kByTimeNewestFirst = " ORDER BY timejinrou_t DESC";

constexpr int kPaymentCols = 9;
constexpr int kColName = 1, kColInOut = 2, kColKwa = 3, kColRoom = 4, kColSunap = 5, kColTot = 6, kColTime = 7,
              kColChartNo = 8, kColYmd = 9;

// Codes 2 and 3 share one text, so paymentLineChart later takes both for inpatients. Other codes
// show blank.
QString inOutText(int ipWe) { return ipWe == 1 ? QStringLiteral("외") : (ipWe == 2 || ipWe == 3) ? QStringLiteral("입") : QString(); }

Sql paymentQuery(const PaymentListFilter &f, bool paymentRows, ChartVariant v, const SetupRecord &setup)
{
    const bool doctor = v == ChartVariant::Doctor;
    // The date fills the first placeholder; each condition added below must append its argument in
    // the same order as its question mark.
    Sql q(paymentRows ? kPaymentRowsOfDay : kVisitsPaidOfDay, {f.ymd});
    if (!paymentRows)
        q.text += QLatin1String(doctor ? kDoctorVisitAmounts : kAdminVisitAmounts);
    if (f.kwaIndex > 0) {
        q.text += QLatin1String(kPaymentOfDepartment);
        q.args << int(leadingNumber(f.kwaItem.left(2)));
    }
    if (f.roomIndex > 0) {
        q.text += QLatin1String(kPaymentOfRoom);
        q.args << f.roomIndex;
    }
    if (!f.inpatients)
        q.text += QLatin1String(kOutpatientsOnly);
    else if (!paymentRows && doctor && setup.Kwa(setup.User.UserKwaTabIndex).Jin.IpYs_After_Sunap_B)
        q.text += QLatin1String(kOutpatientsAndReceipts);
    // fillLines merges only neighbouring rows, so payment rows must come grouped by chart number.
    q.text += QLatin1String(paymentRows ? kByChartNo : kByTimeNewestFirst);
    return q;
}

void fillLineHead(SpreadModel &g, int line, const AdoRecordset &rs, bool visitRows)
{
    QString name = rs.Text(QStringLiteral("nm_t"));
    if (visitRows && rs.Int(QStringLiteral("new_i")) == 1)
        name += QStringLiteral("(신");
    g.setText(line, kColName, name);
    g.setText(line, kColInOut, inOutText(rs.Int(QStringLiteral("ipwe_i"))));
    g.setText(line, kColKwa, rs.Text(QStringLiteral("kwa_i")));
    g.setText(line, kColRoom, rs.Text(QStringLiteral("sil_i")));
    g.setText(line, kColTime, rs.Text(QStringLiteral("timejinrou_t")));
    g.setText(line, kColChartNo, rs.Text(QStringLiteral("chartno_t")));
    g.setText(line, kColYmd, dashedYmd(rs.Text(QStringLiteral("ymd_t"))));
}

struct PaymentTotals {
    double sunap = 0;
    double tot = 0;
    int lines = 0; // the last line used
};

PaymentTotals fillLines(SpreadModel &g, AdoRecordset &rs, bool paymentRows)
{
    PaymentTotals t;
    t.lines = kPaymentTotalsLine;
    QString lastChartNo;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString chartNo = rs.Text(QStringLiteral("chartno_t"));
        // The middle test makes the first row open a line even when its chart number is empty,
        // like the initial lastChartNo. A merged line keeps the name, room and time of its first
        // row.
        if (!paymentRows || t.lines == kPaymentTotalsLine || chartNo != lastChartNo) {
            ++t.lines;
            g.setMaxRows(t.lines);
            fillLineHead(g, t.lines, rs, !paymentRows);
        }
        lastChartNo = chartNo;
        const double sunap = rs.Num(QStringLiteral("sunap")), tot = rs.Num(QStringLiteral("tot"));
        g.setValue(t.lines, kColSunap, g.value(t.lines, kColSunap) + sunap);
        g.setValue(t.lines, kColTot, g.value(t.lines, kColTot) + tot);
        t.sunap += sunap;
        t.tot += tot;
    }
    return t;
}

void writeTotals(SpreadModel &g, const PaymentTotals &t, bool counted)
{
    if (t.sunap <= 0 && t.tot <= 0)
        return;
    g.setText(kPaymentTotalsLine, kColName, QStringLiteral(" -합  계-"));
    // The lines start below the totals line, so a last line of 4 means 3 entries.
    if (counted)
        g.setText(kPaymentTotalsLine, kColInOut, QString::number(t.lines - kPaymentTotalsLine) + QStringLiteral("건"));
    g.setValue(kPaymentTotalsLine, kColSunap, t.sunap);
    g.setValue(kPaymentTotalsLine, kColTot, t.tot);
}

} // namespace

void LoadPaymentList(SpreadModel &grid, const PaymentListFilter &filter, ChartVariant variant, const SetupRecord &setup,
                     AdoConnection &db)
{
    const bool doctor = variant == ChartVariant::Doctor;
    const bool paymentRows = doctor && setup.Kwa(setup.User.UserKwaTabIndex).Jin.Bank_List_Use_B;
    grid.setMaxCols(std::max(grid.MaxCols(), kPaymentCols));
    // These four columns together identify a line across reloads, and must be set before the
    // active row is remembered.
    grid.setRowKey({kColChartNo, kColYmd, kColKwa, kColInOut});
    // Created before the lines are cleared and alive until the function returns, so it spans both
    // the refill and the final sort.
    const KeptActiveRow kept(grid);
    grid.setMaxRows(0);
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, paymentQuery(filter, paymentRows, variant, setup)) == QueryResult::Rows) {
        grid.setMaxRows(kPaymentTotalsLine);
        const PaymentTotals totals = fillLines(grid, rs, paymentRows);
        writeTotals(grid, totals, doctor);
        if (doctor)
            for (int line = kPaymentTotalsLine + 1; line <= totals.lines; ++line)
                grid.setText(line, 0, QString::number(line - 1));
    }
    // Visit rows already come newest first from the query.
    if (paymentRows)
        sortPaymentLines(grid, kColTime, Qt::DescendingOrder);
}

void sortPaymentLines(SpreadModel &grid, int col, Qt::SortOrder order)
{
    // Needs at least two patient lines, and refuses the row header column 0.
    if (col >= 1 && grid.MaxRows() > kPaymentTotalsLine + 1)
        grid.sortBlock(1, kPaymentTotalsLine + 1, grid.MaxCols(), grid.MaxRows(), col, order);
}

QString paymentTip(const SpreadModel &grid, int row)
{
    if (row <= 0)
        return {};
    return QLatin1Char('[') + trimSpaces(grid.text(row, kColName)) + QStringLiteral("]") + QStringLiteral(" 수납금액: ")
           + trimSpaces(grid.text(row, kColSunap)) + QStringLiteral(" 총진료비: ") + trimSpaces(grid.text(row, kColTot));
}

PaymentLineChart paymentLineChart(const SpreadModel &grid, int row)
{
    PaymentLineChart c;
    // The totals line has no chart, and a click below the last line has none either.
    if (row <= kPaymentTotalsLine || row > grid.MaxRows())
        return c;
    const QString date = trimSpaces(grid.text(row, kColYmd));
    c.chartNo = trimSpaces(grid.text(row, kColChartNo));
    // The chart number may already be filled here, so callers must test valid and not chartNo.
    if (date.size() != 10 || c.chartNo.isEmpty())
        return c;
    // Takes year, month and day from positions 0, 5 and 8, leaving out the separators.
    c.ymd = date.left(4) + date.mid(5, 2) + date.mid(8, 2);
    c.inpatient = grid.text(row, kColInOut) == QStringLiteral("입");
    c.valid = true;
    return c;
}

} // namespace orv::chart
