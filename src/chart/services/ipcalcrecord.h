#pragma once
#include <QString>

#include <array>

// Inpatient interim totals of one stay or period, shared by the ward, the
// receipts, the chart saves and the fee engine. The ward sets the stay
// fields, the chart services fill the subtotal arrays and the amounts
// (Class_W_ChartModule::Ip_Mid_Calc) and the stay dates
// (Class_W_ChartModule::IpWon_St_EdYmd_Find). Money in whole won, held as
// doubles.
class IpCalcRecord
{
public:
    static constexpr int kSoGeRows = 90;

    QString ChartNo_T;
    QString Nm_T;
    short Kwa_I = 0;
    // "YYYYMMDD"; EndYmd_T one blank for a stay not yet ended.
    QString StartYmd_T;
    QString EndYmd_T;
    QString Room1_T;
    QString Room2_T;
    short BoHumBun_I = 0;
    // Stay number of the patient (`ip_inf.col_i`).
    short Col_I = 0;
    // Per fee subtotal row 1..90 the sums of `su_s`, `je_s`, `he_s`; row 0
    // is never used.
    std::array<double, kSoGeRows + 1> SoGe_Su_S{};
    std::array<double, kSoGeRows + 1> SoGe_Je_S{};
    std::array<double, kSoGeRows + 1> SoGe_He_S{};
    // The 17 amounts.
    double Price_So_1_S = 0;
    double Price_So_2_S = 0;
    double Price_CT_1_S = 0;
    double Price_CT_2_S = 0;
    double Price_GaSanYul_S = 0;
    double Price_GaSanKum_S = 0;
    double Price_B_Tot_S = 0;
    double Price_B_Cho_S = 0;
    double Price_B_Bu_S = 0;
    double Price_B_Jang_S = 0;
    double Price_B_De_S = 0;
    double Price_S_Tot_S = 0;
    double Price_S_Bi_S = 0;
    double SuNap_S = 0;
    double Jangbu_SuNap_S = 0;
    double Jangbu_DC_S = 0;
    double Card_SuNap_S = 0;
    // Consulting room (1..20) of the attending doctor, 0 when not found.
    short Sil_I = 0;
    QString DrName_T;
    short Prev_Illness_I = 0;
    short Sepa_Ask_I = 0;
};

// The one record of the process.
IpCalcRecord &IpCalc_Record();
