/*
 * Runs the interim bill for one row of the stay list, then puts the result on the receipt sheets.
 * The run writes the stay's header into the calculation record, picks the fee ranges by stay kind,
 * has the chart services sum them, and then loads the deposits, totals them and asks for the
 * receipt numbers. The sheets are filled by a second call that reads the same record, so it has to
 * follow the run before another run overwrites that record. The outcome kept in the run decides
 * which sheets are touched.
 */
#include "ward/receipts/interimbill.h"

#include "app/rules/class_w_const.h"
#include "app/settings/subfunction_kwa.h"
#include "app/text/trimspaces.h"
#include "chart/services/class_w_chartmodule.h"
#include "ward/receipts/receiptfill.h"

using namespace orv::app;

namespace orv::ward {

// First and last are equal except for kind 9, which spans 9 to 11 and 23 to 25. Kind 3, for
// example, sums inpatient visits for class 13 and class 26. The empty result is what ends a run as
// NoBill.
std::optional<StayKindSums> stayKindSums(int kind)
{
    constexpr short in = Class_W_Const::Chart_IpWon, out = Class_W_Const::Chart_WeRe;
    switch (kind) {
    case 0: return StayKindSums{in, 6, 6, 20, 20};
    case 1: return StayKindSums{in, 7, 7, 0, 0};
    case 2: return StayKindSums{out, 12, 12, 0, 0};
    case 3: return StayKindSums{in, 13, 13, 26, 26};
    case 4: return StayKindSums{out, 14, 14, 0, 0};
    case 5: return StayKindSums{in, 15, 15, 27, 27};
    case 6: return StayKindSums{out, 16, 16, 0, 0};
    case 7: return StayKindSums{in, 17, 17, 28, 28};
    case 8: return StayKindSums{in, 8, 8, 22, 22};
    case 9: return StayKindSums{in, 9, 11, 23, 25};
    default: return std::nullopt;
    }
}

InterimRun Ip_Mid_Calc_Show(const SpreadModel &stays, int row, SpreadModel &deposits, const QDate &from, const QDate &to,
                            const QDate &today, IpCalcRecord &calc, const PublicDimRecord &dim, const LedgerNumber &ledger,
                            const SetupRecord &setup, AdoConnection &db)
{
    return Ip_Mid_Calc_Show(InterimHost::WardWindow, {dim.ChartNo_T, dim.Nm_T}, stays, row, deposits, from, to, today,
                            calc, ledger, setup, db);
}

InterimRun Ip_Mid_Calc_Show(InterimHost host, const InterimPatient &patient, const SpreadModel &stays, int row,
                            SpreadModel &deposits, const QDate &from, const QDate &to, const QDate &today,
                            IpCalcRecord &calc, const LedgerNumber &ledger, const SetupRecord &setup, AdoConnection &db)
{
    const bool ward = host == InterimHost::WardWindow;
    const DepositHost depositHost = ward ? DepositHost::WardWindow : DepositHost::Administration;
    InterimRun run;
    run.host = host;
    // Returns before the record is written, so the record still holds whatever the previous run
    // left. The panels are set to zero texts here because the totals step is not reached.
    if (row < 1 || row > stays.MaxRows()) {
        deposits.setMaxRows(0);
        run.panels = {panelAmount(0), panelAmount(0), panelAmount(0)};
        run.stayNumber = QStringLiteral("0");
        return run;
    }
    run.stayNumber = stays.text(row, 1);
    // The kind is read from the first two characters of the column, so a text starting with "10"
    // gives 10, which has no sums.
    const int kind = int(leadingNumber(stays.text(row, 2).left(2)));
    const short kwa = short(leadingNumber(stays.text(row, 9).left(2)));
    calc.ChartNo_T = trimSpaces(patient.chartNo);
    calc.Nm_T = patient.name;
    calc.Kwa_I = kwa;
    calc.StartYmd_T = from.toString(QStringLiteral("yyyyMMdd"));
    calc.EndYmd_T = to.toString(QStringLiteral("yyyyMMdd"));
    calc.Room1_T = stays.text(row, 5);
    calc.Room2_T = stays.text(row, 6);
    calc.BoHumBun_I = short(kind);
    // The deposits are looked up by this number and the chart number, so both must be in the
    // record before IpJangbu_Load.
    calc.Col_I = short(leadingNumber(run.stayNumber));
    if (ward) {
        const QString doctor = stays.text(row, 11);
        calc.DrName_T = doctor;
        calc.Sil_I = M_DefModule::DrName_To_Sil_I(kwa, doctor, setup);
    }
    const std::optional<StayKindSums> sums = stayKindSums(kind);
    // The record's header already describes this stay at this point, while the deposit grid is
    // untouched and the panels of the run are still empty strings.
    if (!sums) {
        run.outcome = InterimRun::Outcome::NoBill;
        return run;
    }
    ChartModule().Ip_Mid_Calc(calc.ChartNo_T, sums->ipWe, kwa, sums->first, sums->last, calc.StartYmd_T,
                              calc.EndYmd_T, sums->secondFirst, sums->secondLast, calc, db);
    IpJangbu_Load(deposits, calc, depositHost, today, db);
    // Besides giving the panels, this stores the deposit sums in the record, where the receipt
    // sheets read them later. It must therefore follow the load and come before the sheets are
    // filled.
    run.panels = IpJangbu_Total_Show(deposits, calc, depositHost);
    const QString todayYmd = today.toString(QStringLiteral("yyyyMMdd"));
    run.olderNumber = IpYs_Number_I(false, calc, todayYmd, ledger, db);
    if (ward)
        run.ledgerNumber = IpYs_Number_I(true, calc, todayYmd, ledger, db);
    run.outcome = InterimRun::Outcome::Calculated;
    return run;
}

void fillInterimSheets(const InterimRun &run, const IpCalcRecord &calc, const InterimSheets &sheets, const QDate &today,
                       const SetupRecord &setup)
{
    if (run.outcome == InterimRun::Outcome::NoStay) {
        if (sheets.older)
            IpYs_Spread_Clear(*sheets.older);
        return;
    }
    // With no stay chosen only the older sheet was emptied above; the current-form sheets keep
    // their content. NoBill ends here with nothing touched.
    if (run.outcome != InterimRun::Outcome::Calculated)
        return;
    const Class_W_Setup_Public_Hos &clinic = setup.Kwa(setup.User.UserKwaTabIndex).Hos;
    if (run.host == InterimHost::Administration) {
        if (sheets.older)
            IpYs_Spread_Fill(*sheets.older, calc, ReceiptIssue{run.olderNumber, today, clinic},
                             OlderSheetHost::AdministrationChart);
        return;
    }
    if (sheets.older)
        IpYs_Spread_Fill(*sheets.older, calc, ReceiptIssue{run.olderNumber, today, clinic});
    const ReceiptIssue ledger{run.ledgerNumber, today, clinic};
    if (sheets.landscape) {
        // The two copies sit side by side: the offset is added to the column numbers, and each
        // call clears and fills its own columns.
        YoungSu_Spread_Fill(*sheets.landscape, 0, calc, ledger);
        YoungSu_Spread_Fill(*sheets.landscape, 7, calc, ledger);
    }
    if (sheets.portrait)
        YoungSu_Spread_Fill(*sheets.portrait, 0, calc, ledger);
}

} // namespace orv::ward
