// A clinic run by a social-welfare facility charges its outpatients one flat
// fee a visit in place of the fees of the ordered lines.
#include "billing/engine/class_w_sumprice.h"

#include "app/rules/class_w_const.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "billing/engine/kindsets.h"
#include "billing/rules/class_w_zxconst.h"
#include "billing/rules/lineclass.h"
#include "chart/records/chartrec.h"

using namespace orv::billing;
using Z = Class_W_ZxConst;

namespace {

// Lines a flat-fee visit still classifies: a sterilisation surgery, an
// information line, a line on the outside prescription.
bool keptOnFlatFee(const Class_W_Rec_Chart_Slip &l)
{
    // Class 27 is kept only with detail class 13.
    const short c = l.BunBoHum_I;
    return (c == 27 && l.BunHakJang_I == 13) || inRange(c, 43, 45) || c == 53 || inRange(c, 57, 61) || l.Ps_I == 1;
}

} // namespace

// Stands in for the remaining steps of Price, which returns right after it, so the state those
// steps would set is set here.
void Class_W_SumPrice::SocialWelfareFlatFee()
{
    Class_W_Rec_List &v = chart().List;
    v.TooYakNebok_I = 0;
    v.TooYakJoosa_I = 0;
    PsCount_I = 0;
    ManSung_Use_I = 0;
    // A value left from an earlier sterilisation visit would make PatientShareCalc drop the
    // surcharge of medical-aid outpatients.
    BuLim_B = false;
    GumJin_B = false;
    SumYmd_T = chart().Head.Ymd_t;
    SumAge_S = float(orv::app::leadingNumber(v.Age_T));
    const LineScan scan = scanLines(chart().Slips(), 0, QString());
    SlipCount_I = SlipLast_I = scan.count;
    for (short i = 1; i <= SlipCount_I; ++i) {
        Class_W_Rec_Chart_Slip &l = slip(i);
        if (!keptOnFlatFee(l)) {
            // An empty Hang_T takes the line out of the calculation grid, since SumSpread_In skips
            // such lines.
            l.Hang_T.clear();
            l.Mok_T.clear();
            continue;
        }
        // The count decides which prescription copay aidOutpatientShare uses.
        if (l.Ps_I == 1)
            ++PsCount_I;
        HangMok_Check(i);
    }

    Class_W_Rec_Chart_Slip *l = appendLine();
    // With every order line taken there is no fee line; appendLine counts it as unplaced and the
    // shares are still worked out.
    if (l) {
        const bool aid = inRange(v.BunBoHum_I, 2, 5);
        const short row = aid ? Z::J_SocialWelfareBo_P : Z::J_SocialWelfare_P;
        l->Sw_I = Class_W_Const::Slip_AutoSuGa_I;
        l->BunChongGu_I = 1;
        l->BunILBan_I = 1;
        l->Day_S = l->Dos_S = l->DosAsk_S = 1;
        l->Hang_T = QStringLiteral("01");
        l->Mok_T = QStringLiteral("02");
        l->I_II_I = 1;
        l->Nm_T = QString::fromUtf8("사회복지시설개설의원외래진료비");
        l->Code_T = QStringLiteral("zx%1").arg(row);
        l->CodeY_T = zx(row).CodeY_T;
        l->JumSu_S = zx(row).PriceJe_S;
        l->DanGa_S = toWon(float(l->JumSu_S), 1);
        l->Price_S = l->DanGa_S;
        l->SoGeRow_I = 3;
        Class_W_Rec_Chart_Head &h = chart().Head;
        // This line never goes through priceLine, so its price is added to the subtotal here,
        // before PatientShareCalc reads the rows. Row 3's Je amount bears no payer surcharge.
        h.setSoGe_Je_S(3, h.SoGe_Je_S(3) + l->Price_S);
    }
    PatientShareCalc();
    // The flat-fee path does not reach dayCounts, so the care days are fixed here.
    v.YouYangilSu_I = 1;
}
