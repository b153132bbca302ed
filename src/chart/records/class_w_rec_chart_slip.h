#pragma once
#include <QString>

// One order line of a chart (`chart_slip`); order line n is row n + 1 of the
// order grid. Doses, days and prices are doubles (whole won for amounts).
// Only the line's own columns are stored; the drug-master data below
// `WonNeSaYou_I` is looked up again when a chart is loaded.
class Class_W_Rec_Chart_Slip
{
public:
    // 1 automatic fee line, 2 symptom or text line, 3 drug or fee line,
    // 4 and 5 kinds the fee engine sets.
    short Sw_I = 0;
    QString Code_T;
    QString Nm_T;
    double Dos_S = 0;
    double Day_S = 0;
    QString YB_T;
    short Ps_I = 0;
    short ilBan_I = 0;
    double DosAsk_S = 0;
    double PS_TuYak_S = 0;
    double PS_HeSu_S = 0;
    QString Hang_T;
    QString Mok_T;
    short BunChongGu_I = 0;
    short I_II_I = 0;
    QString CodeY_T;
    double DanGa_S = 0;
    double JumSu_S = 0;
    double Price_S = 0;
    QString SuTakHosNo_T;
    QString HakInCode_T;
    short WonNeSaYou_I = 0;
    short BunBoHum_I = 0;
    short BunHakJang_I = 0;
    short BunWonNeWe_I = 0;
    short BunILBan_I = 0;
    double PriceJe_S = 0;
    double PriceHeng_S = 0;
    double PriceIL_S = 0;
    double PriceSan_S = 0;
    double PriceJa_S = 0;
    double PriceGan_S = 0;
    QString JoGunJoJe_T;
    QString JoGunChongGu_T;
    double AskGiGan_S = 0;
    double AskWeek_S = 0;
    double AskMonth_S = 0;
    // Subtotal row 1 to 90 the fee engine assigned.
    short SoGeRow_I = 0;
    short WonBon_BunBoHum_I = 0;
    QString DurSw_T;
    // Age contraindication: limit and unit (1 weeks, 2 months, else years).
    short DurAge_I = 0;
    short DurAgeSw_I = 0;
    QString BunSungBun_T;

    // Every text empty, every number 0.
    void Clear() { *this = Class_W_Rec_Chart_Slip(); }
};
