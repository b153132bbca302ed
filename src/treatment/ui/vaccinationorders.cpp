/*
 * Carries the vaccination grid's doses into the doctor's open chart as order lines. doctorChartFor
 * decides whether an open chart matches the patient and date. runOrderStep then empties the lines
 * of the catalogue's codes and enters those of the day's doses.
 */
#include "treatment/ui/vaccinationorders.h"

#include "app/ui/deskregistry.h"
#include "chart/grids/slipgrid.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/orders/orderentrywindow.h"
#include "treatment/vaccination/dosesave.h"

using namespace orv::app;
using orv::chartwin::ChartWindow;

namespace orv::treatment {

namespace {

int orderRow(ChartWindow &w, const QString &code, const SetupRecord &rec)
{
    orv::chart::ChartScreen &s = w.screen();
    return orv::chart::SlipSpread_NotInRow_I(s.Sp_W_Slip, s.variant, code, true, QString(),
                                             rec.User.Cho_DuplicateCheck_B);
}

} // namespace

ChartWindow *doctorChartFor(const PublicDimRecord &dim)
{
    const QString ymd = vaccinationDate(dim.Ymd_T);
    const QString chartNo = dim.ChartNo_T.trimmed();
    // Without this test an empty hand-over date would equal the empty result for a chart that has
    // no valid date.
    if (ymd.isEmpty() || chartNo.isEmpty())
        return nullptr;
    auto *w = qobject_cast<ChartWindow *>(DeskRegistry::openInstance(QStringLiteral("frm_W_Chart_Main")));
    if (!w)
        return nullptr;
    // Both dates go through vaccinationDate, so "20240305" and "2024-03-05" compare equal.
    const orv::chart::ChartScreen &s = w->screen();
    if (s.variant != orv::chart::ChartVariant::Doctor || !s.patientOpen() ||
        s.Mask_W_In.at(0).trimmed() != chartNo || vaccinationDate(s.chartYmd()) != ymd)
        return nullptr;
    return w;
}

void runOrderStep(const VaccinationScreen &s, const PublicDimRecord &dim, const SetupRecord &rec)
{
    ChartWindow *w = doctorChartFor(dim);
    if (!w)
        return;
    // Clearing comes before entering; the other way round it would empty the lines just written.
    // The empty code passed to Slip_Code_Enter is what clears a line.
    for (const QString &code : clearingCodes(s)) {
        const int row = orderRow(*w, code, rec);
        if (row > 0)
            orv::chartwin::Slip_Code_Enter(*w, row, QString(),
                                           orv::chartwin::orderArgsOf(0, 0, QString(), 0, QString(), 0));
    }
    for (const DoseOrderLine &line : dosesToOrder(s, dim.Ymd_T)) {
        // The row is searched anew for each dose, because the previous entry has changed the slip.
        const int row = orderRow(*w, line.code, rec);
        if (row <= 0)
            continue;
        orv::chartwin::Slip_Code_Enter(*w, row, line.code,
                                       orv::chartwin::orderArgsOf(1, 1, QString(), 0, line.name, 0));
        w->screen().Sp_W_Slip.setActiveCell(5, row + 1);
    }
}

} // namespace orv::treatment
