/*
 * Ties the engine to the running program: gathers the settings and the stay into PricingInputs,
 * adds callbacks for usage texts, other dates' fees and in-house days, and hands them to Price
 * with the chart and its fee table. The remaining calls pass straight on.
 */
#include "billing/engine/class_w_sumprice.h"

#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "app/records/subfunction_patientdays.h"
#include "app/rules/subfunction_codes.h"
#include "billing/rules/lineclass.h"
#include "chart/records/chartrec.h"
#include "chart/services/ipcalcrecord.h"
#include "masterdata/usage/class_w_yb.h"

using namespace orv::billing;

namespace {

QString usageText(int row, int col) { return Yb().Ps_Yb_T(row, col); }

} // namespace

Class_W_SumPrice &W_SumPrice()
{
    static Class_W_SumPrice engine;
    return engine;
}

void Class_W_SumPrice::SumPrice()
{
    const ChartRecord &c = ChartRec();
    // Must run before Price, which is given the Zx_Dim() loaded here.
    Class_W_SubFunction::Zx_Read(c.Head.Ymd_t, c.Head.Kwa_I);
    PricingInputs in = pricingInputs(Setup_Rec(), Setup_Rec().User.UserKwaTabIndex, IpCalc_Record());
    in.psYb = usageText;
    // Copied, so that the callback keeps this department without referring to the chart.
    const short kwa = c.Head.Kwa_I;
    // The fee table's stamp was read for the chart date just now.
    in.feesOn = [kwa](const QString &ymd) {
        // Loads into the shared Zx_Dim(), so the caller must ask for the chart date again
        // afterwards.
        Class_W_SubFunction::Zx_ReadKept(ymd, kwa);
        return Zx_Dim();
    };
    const QString chartNo = c.Head.ChartNo_T;
    in.inHouseDays = [chartNo](const QString &start, const QString &end) {
        return Class_W_SubFunction::Count_Ip_WonNe_I(chartNo, start, end, false);
    };
    Price(ChartRec(), Zx_Dim(), in);
}

void Class_W_SumPrice::SumSpread_In(orv::app::SpreadModel &grid) const { SumSpread_In(ChartRec(), grid); }

bool Class_W_SumPrice::TotalPrice_Hap_B(short BoHumBun_Index, short HapRow_I, short AskBun_I)
{
    return insuredRow(BoHumBun_Index, HapRow_I, AskBun_I);
}
