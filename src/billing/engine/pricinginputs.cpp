/*
 * Gathers the settings of one claim-department slot, the user's options and the stay's dates into
 * one struct, which Class_W_SumPrice::Price takes as its only source of settings.
 */
#include "billing/engine/pricinginputs.h"

#include "app/settings/setup_rec.h"
#include "chart/services/ipcalcrecord.h"

namespace orv::billing {

PricingInputs pricingInputs(const orv::app::SetupRecord &setup, int slot, const IpCalcRecord &stay)
{
    const orv::app::SetupKwaSlot &s = setup.Kwa(slot);
    // The callbacks feesOn, inHouseDays and psYb stay unset; a caller that wants them assigns them
    // before passing the result on.
    PricingInputs in;
    in.socialWelfare = s.Jin.SocialWelfare_B;
    in.chronicCodes = s.Jin.ManSungCode_T;
    in.carInsuranceDays = s.Jin.JaBo_SuGiRou_Bohum_B;
    in.wardBatch = s.Jin.IpwonBatchIn_B;
    in.roundingRule = s.Jin.SunapJulsa_I;
    in.institutionClass = s.Hos.HospitalGuBun_I;
    in.certificationMode = s.Hos.AskSwVer_I;
    in.consignmentNumber = s.Ask.SutakHospitalNumber_T;
    in.generalPriceDifference = setup.User.SuNap_ilbangaCalc_B;
    in.generalPercent = setup.User.SuNap_ilbanPro_S;
    in.generalInpatientPercent = setup.User.SuNap_ilbanPro_ip_S;
    in.stayStart = stay.StartYmd_T;
    in.stayEnd = stay.EndYmd_T;
    in.priorIllness = stay.Prev_Illness_I != 0;
    return in;
}

} // namespace orv::billing
