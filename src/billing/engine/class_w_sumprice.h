#pragma once
#include "app/rules/zxdim.h"
#include "billing/engine/pricinginputs.h"

class ChartRecord;
class Class_W_Rec_Chart_Slip;

namespace orv::app {
class SpreadModel;
}

// The fee engine of a visit. SumPrice prices the chart in memory
// (ChartRec()) with the automatic fees of its date and department, the
// settings of the user's claim department and the stay in IpCalc_Record();
// Price does the same on any chart with what it reads handed in, so a claim
// run prices without a window. The engine writes no table and shows no
// message. One program-wide instance, W_SumPrice().
class Class_W_SumPrice
{
public:
    // Working fields of a calculation: lines read by the scan, last used
    // line, 1 when a chronic-disease code was ordered, sterilisation visit,
    // adult-disease screening visit, lines on an outside prescription,
    // chart date "YYYYMMDD" and age as years.months (5.11).
    short SlipCount_I = 0;
    short SlipLast_I = 0;
    short ManSung_Use_I = 0;
    bool BuLim_B = false;
    bool GumJin_B = false;
    short PsCount_I = 0;
    QString SumYmd_T;
    float SumAge_S = 0;
    // Automatic lines of the last calculation that found no free slot
    // (the chart holds 200 lines): they were not added.
    short Unplaced_Lines_I = 0;

    // Loads Zx_Dim() for the chart date and department of ChartRec() (the
    // fee table's change stamp read once, the rows of other dates taken as
    // kept under it: Zx_Read, Zx_ReadKept) and
    // prices ChartRec() with the settings of Setup_Rec()'s claim-department
    // slot (User.UserKwaTabIndex) and the stay of IpCalc_Record().
    void SumPrice();
    // Prices `chart` with `zx` (rows 1..164; a missing row is all zero),
    // the settings and the stay. The caller has cleared the head's
    // calculation fields (Clear_Calc): the engine only adds to the subtotals
    // and counters. Fills every ordered line's points, unit price and
    // amount, appends the consultation lines, fills the subtotal rows, the
    // visit's totals, shares, amount to collect and day counts.
    void Price(ChartRecord &chart, const orv::app::ZxTable &zx, const orv::billing::PricingInputs &in);

    // Shows the last calculation of ChartRec() in `grid` (the chart
    // windows' calculation grid, at least 100 rows and 51 columns): totals
    // in columns 15 and 16 of rows 1-10, subtotal rows 2-90 at grid rows
    // 12-100 (columns 14-16, zeros empty), priced lines in columns 17-51
    // from row 2, sorted by receipt item and sub-item.
    void SumSpread_In(orv::app::SpreadModel &grid) const;
    static void SumSpread_In(const ChartRecord &chart, orv::app::SpreadModel &grid);

    // Whether subtotal row HapRow_I counts as insured for insurance kind
    // BoHumBun_Index; a claim statement type AskBun_I above 0 replaces it.
    static bool TotalPrice_Hap_B(short BoHumBun_Index, short HapRow_I, short AskBun_I);

private:
    // The calculation under way.
    ChartRecord *m_chart = nullptr;
    const orv::app::ZxTable *m_zx = nullptr;
    orv::billing::PricingInputs m_in;
    // Flags of the discharge-day rules, set by information lines.
    bool m_noMedOnDischarge = false;
    int m_daysAfterDischarge = 0;
    int m_careDays = -1;

    ChartRecord &chart() const { return *m_chart; }
    Class_W_Rec_Chart_Slip &slip(short i) const;
    // Row `row` of the automatic fees; an all-zero row outside 1..164.
    const orv::app::ZxRow &zx(short row) const;
    // Points to won for claim class `claimClass` with the unit value of row 43.
    double toWon(float points, short claimClass) const;
    // The act-fee surcharge rate (fraction) of the visit's payer group; 0
    // for a kind outside the groups.
    double payerRate() const;
    // A unit price as a general inpatient of the visit pays it
    // (orv::billing::generalInpatientPrice with the user option
    // SuNap_ilbanPro_ip_S).
    double GeneralPatientPrice(double DanGa) const;
    // The next free slot cleared for an automatic line, or nullptr (and one
    // more unplaced line) when slot 200 is taken.
    Class_W_Rec_Chart_Slip *appendLine();

    // The steps of a calculation on the chart under way (Price):
    // scans its lines with the department's chronic codes, sets
    // SlipCount_I, SlipLast_I, ManSung_Use_I and BuLim_B and returns the
    // sterilisation flag;
    bool SlipScanChronic();
    // classifies line CurRow in place (orv::billing::classifyLine) with the
    // consignment institution and the usage texts of the inputs;
    void HangMok_Check(short &CurRow);
    // the uninsured row of line CurRow's class, -1 when none.
    short BoHum_To_Bi_SoGeRow_I(short CurRow) const;
    void sterilisationLoop();
    void lineLoop();
    // The per-class rules of the line loop: a table of the rules below by
    // the line's class BunBoHum_I; a class without one does nothing.
    void applyClassRule(short i);
    void oralDrugRule(short i);         // 12
    void externalDrugRule(short i);     // 13
    void outsideDrugRule(short i);      // 14, 15
    void injectionRule(short i);        // 16, 17
    void infusionRule(short i);         // 18, 19, 20
    void otherInjectionRule(short i);   // 21
    void injectionMaterialRule(short i); // 22
    void surgeryUnlessClaimClass2(short i); // 26
    void consignedDoctorRule(short i);  // 43, 44, 45: the head's consigned doctor
    void noMedicationOnDischargeRule(short i); // 67
    void daysAfterDischargeRule(short i);      // 68
    void careDaysRule(short i);                // 72
    void advanceFundRule(short i);             // 74: Price_B_De_S
    void injectionCounts(short i, int &inHouseCounter);
    static void sharpRule(Class_W_Rec_Chart_Slip &l);
    void priceLine(short i);
    void priceByColumn(Class_W_Rec_Chart_Slip &l) const;
    void slashRule(Class_W_Rec_Chart_Slip &l) const;
    void bookSubtotals(const Class_W_Rec_Chart_Slip &l);
    void dispensingReason(Class_W_Rec_Chart_Slip &l) const;
    void generalPriceDifference(short i);
    void dayCounts();

    void ConsultFeeRows();
    bool fillConsultLine(Class_W_Rec_Chart_Slip &l, int line);
    void PatientShareCalc();
    // Rate (fraction) and value I of an automatic-fee row of the shares.
    double shareRate(short row) const;
    double shareValue(short row) const;
    void sumSubtotalRows();
    double insuredOutpatientShare(double t);
    double aidOutpatientShare(double t);
    double inpatientShare(double t, bool settled);

    // Fee rules that the engine calls at their places; each is its own
    // concern (ward fee by stay, per-line surcharges, automatic lines).
    void SocialWelfareFlatFee();
    void WardFeeByStay(short i);
    // Name, insurance code and points of a ward-fee line in a band: 0 the
    // full fee, 1 and 2 the reduced bands of the visit's kind.
    struct WardBand {
        QString name;
        QString codeY;
        double points = 0;
    };
    WardBand wardBand(const Class_W_Rec_Chart_Slip &l, int band) const;
    bool addWardLine(const Class_W_Rec_Chart_Slip &entered, const WardBand &w, int days);
    void InjectionAgeSurcharge(short i);
    void AnesthesiaSurcharge(short i);
    void SurgerySurcharge(short i);
    void CastSurcharge(short i);
    void LabAgeSurcharge(short i);
    void XrayShotReadPricing(short i);
    void XrayShotPricing(short i);
    void XrayReadPricing(short i);
    void SpecialXrayPricing(short i);
    void CtMriPricing(short i);
    // True unless the visit's kind is 0-5, 12, 14, 16 or 18.
    bool InpatientKind_B() const;
    // The age of the visit row as years.months, in double precision.
    double ageInYears() const;
    // All four radiologist fields of the head non-blank.
    bool radiologistOnRecord() const;
    double xrayReadingPart(const Class_W_Rec_Chart_Slip &l) const;
    void xrayResult(Class_W_Rec_Chart_Slip &l, double points, bool reading) const;
    void imagingPricing(Class_W_Rec_Chart_Slip &l, double material);
    void DrugManagementLine(short i);
    void MealShare(short i);
    void AutoFeeLines();

    // An automatic fee line: fee row, age multiplier, name, code, CodeY_T
    // suffix, receipt item and sub-item, days, count, subtotal row.
    struct AutoFee {
        short row = 0;
        float m = 1;
        QString name;
        QString code;
        QString suffix = QStringLiteral("000");
        const char *hang = "";
        const char *mok = "";
        double day = 1;
        double dos = 1;
        short soGeRow = 0;
        short iII = 2;
        short ilBan = 5;
        // Row points as they are, without the two-decimal rounding.
        bool exactPoints = false;
    };
    void addAutoLine(const AutoFee &f);
    bool dischargeDay() const;
    int wardDays() const;
    void injectionLines();
    void dripLines();
    void inpatientDispensing();
    void drugManagement();
    bool inHouseMedication() const;
    void drugManagementBefore2002(int t);
    void drugManagementInpatient(int t, bool present, bool industrial);
    void outpatientDrugManagement(int days);
    void inpatientDrugManagement(short row, const QString &name, double day);
};

// The program-wide instance.
Class_W_SumPrice &W_SumPrice();
