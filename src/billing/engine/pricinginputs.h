#pragma once
#include <QString>

#include "app/rules/zxdim.h"

#include <functional>

namespace orv::app {
class SetupRecord;
}
class IpCalcRecord;

namespace orv::billing {

// What the fee engine reads besides the chart and the automatic fees: the
// settings of one claim-department slot, the user's options and the stay
// that contains the chart date.
struct PricingInputs {
    // Class_W_Setup_Public_Jin
    bool socialWelfare = false;      // SocialWelfare_B
    QString chronicCodes;            // ManSungCode_T
    bool carInsuranceDays = false;   // JaBo_SuGiRou_Bohum_B
    bool wardBatch = false;          // IpwonBatchIn_B
    short roundingRule = 0;          // SunapJulsa_I
    // Class_W_Setup_Public_Hos
    short institutionClass = 0;      // HospitalGuBun_I, 0..5
    short certificationMode = 0;     // AskSwVer_I (-1 on)
    // Class_W_Setup_Public_Ask
    QString consignmentNumber;       // SutakHospitalNumber_T
    // Class_W_Setup_User
    bool generalPriceDifference = false; // SuNap_ilbangaCalc_B
    double generalPercent = 0;           // SuNap_ilbanPro_S
    double generalInpatientPercent = 0;  // SuNap_ilbanPro_ip_S
    // IpCalc_Record: "YYYYMMDD", blank when the chart lies in no stay.
    QString stayStart;
    QString stayEnd;
    bool priorIllness = false;
    // The automatic fees of the chart's department at a date "YYYYMMDD"
    // (Zx_Read); unset, the fees in hand serve every date.
    std::function<orv::app::ZxTable(const QString &ymd)> feesOn;
    // Days with in-house medication of the chart's stay in [start, end)
    // (Count_Ip_WonNe_I); unset, 0.
    std::function<short(const QString &start, const QString &end)> inHouseDays;
    // Usage text of list `col`, row `row` (Class_W_Yb::Ps_Yb_T).
    std::function<QString(int row, int col)> psYb;
};

// The inputs from slot `slot` (1..10) of `setup`, its user options and `stay`.
PricingInputs pricingInputs(const orv::app::SetupRecord &setup, int slot, const IpCalcRecord &stay);

} // namespace orv::billing
