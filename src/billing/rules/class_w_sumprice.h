#pragma once

// The fee engine of a visit, over the chart in memory (ChartRec()). This
// part classifies order lines and opens a calculation; the pricing steps
// join it later.
class Class_W_SumPrice
{
public:
    // Working fields of a calculation: lines read by the scan, last used
    // line, 1 when a chronic-disease code was ordered, sterilisation visit.
    short SlipCount_I = 0;
    short SlipLast_I = 0;
    short ManSung_Use_I = 0;
    bool BuLim_B = false;

    // Classifies order line CurRow of ChartRec() in place
    // (orv::billing::classifyLine), with the consignment institution of the
    // chart's department and the usage texts of Yb().
    void HangMok_Check(short &CurRow);
    // The uninsured row of line CurRow's class, -1 when none.
    short BoHum_To_Bi_SoGeRow_I(short CurRow) const;
    // Whether subtotal row HapRow_I counts as insured for insurance kind
    // BoHumBun_Index; a claim statement type AskBun_I above 0 replaces it.
    static bool TotalPrice_Hap_B(short BoHumBun_Index, short HapRow_I, short AskBun_I);
    // Scans ChartRec()'s lines with the chronic codes of the chart's
    // department; sets SlipCount_I, SlipLast_I, ManSung_Use_I; returns the
    // sterilisation flag.
    bool SlipScanChronic();
    // A unit price as a general inpatient of the visit pays it
    // (orv::billing::generalInpatientPrice with the user option
    // SuNap_ilbanPro_ip_S).
    float GeneralPatientPrice(float DanGa) const;
};
